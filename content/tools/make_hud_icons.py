#!/usr/bin/env python3
"""Paints the driving HUD's pictures (content/hud/*.png): white glyphs with a dark rim for the
controls (pedals, arrows, steering wheel, handbrake, boost, pause, horn, siren, the car door,
jump and use on foot), a coin and a clock, the plates the buttons stand on, the speed dial's
face, arc and needle, the end screen's stars and the streaks that rush past while the boost
burns. Glyphs are white so a button's own colour shows
round them; plates and the dial's arc are white too and take the colour the HUD gives them."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from content_folder import content_dir, write_png  # noqa: E402
from make_map_icons import box, circle, grown, hexcolour, polygon, rounded  # noqa: E402

SAMPLES = 3
WHITE = hexcolour("#FFFFFF")
RIM = hexcolour("#0C1218B0")


def paint(layers, width, height):
    """Layers (shape, colour) from the bottom up into RGBA rows; a colour may be a function of the
    point (a gradient). x runs -aspect..aspect and y -1..1 (up), so shapes keep their proportions."""
    aspect = width / height
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (((px + (sx + 0.5) / SAMPLES) / width) * 2 - 1) * aspect
                    y = 1 - ((py + (sy + 0.5) / SAMPLES) / height) * 2
                    colour = None
                    for shape, c in reversed(layers):  # the topmost shape under the point wins
                        if shape(x, y):
                            colour = c(x, y) if callable(c) else c
                            break
                    if colour:
                        a = colour[3] / 255.0
                        for i in range(3):
                            acc[i] += colour[i] * a
                        acc[3] += a
            alpha = acc[3] / (SAMPLES * SAMPLES)
            row += [round(acc[i] / acc[3]) for i in range(3)] + [round(alpha * 255)] if alpha > 0 else [0, 0, 0, 0]
        rows.append(row)
    return rows


def glyph(*shapes, rim=0.07):
    """White shapes over one dark rim round all of them, readable on any plate or on the road."""
    def anything(x, y):
        return any(s(x, y) for s in shapes)
    return [(grown(anything, rim), RIM), (anything, WHITE)]


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def bar(ax, ay, bx, by, half_width):
    """A straight stroke from a to b with round ends."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    x0, x1 = min(ax, bx) - half_width, max(ax, bx) + half_width
    y0, y1 = min(ay, by) - half_width, max(ay, by) + half_width

    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= half_width * half_width
    return inside


def arc(cx, cy, r_out, r_in, start, end):
    """Part of a ring, angles in degrees clockwise from straight up."""
    def inside(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if not r_in * r_in <= d2 <= r_out * r_out:
            return False
        a = math.degrees(math.atan2(x - cx, y - cy)) % 360
        return start <= a <= end if start <= end else (a >= start or a <= end)
    return inside


def boxed(points):
    """A polygon that first asks its bounding box: the streaks are thin and many."""
    inside = polygon(points)
    x0, x1 = min(p[0] for p in points), max(p[0] for p in points)
    y0, y1 = min(p[1] for p in points), max(p[1] for p in points)
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1 and inside(x, y)


def minus(shape, cut):
    return lambda x, y: shape(x, y) and not cut(x, y)


def pedal(width, ridges):
    plate = rounded(-width, -0.8, width, 0.8, 0.2)
    grooves = [box(-width + 0.14, y - 0.045, width - 0.14, y + 0.045) for y in ridges]
    return [(grown(plate, 0.07), RIM), (plate, WHITE)] + [(g, hexcolour("#0C1218A0")) for g in grooves]


def controls():
    """The control glyphs, 96 px square."""
    arrow_left = polygon([(-0.78, 0), (0.1, 0.7), (0.1, 0.3), (0.72, 0.3), (0.72, -0.3), (0.1, -0.3), (0.1, -0.7)])
    arrow_right = polygon([(0.78, 0), (-0.1, 0.7), (-0.1, 0.3), (-0.72, 0.3), (-0.72, -0.3), (-0.1, -0.3), (-0.1, -0.7)])
    flame = polygon([(0, 0.9), (0.36, 0.28), (0.42, -0.2), (0.26, -0.6), (0, -0.78), (-0.26, -0.6), (-0.42, -0.2),
                     (-0.36, 0.28), (-0.14, 0.1), (-0.1, 0.5)])
    inner_flame = polygon([(0.02, 0.3), (0.2, -0.1), (0.16, -0.42), (0, -0.56), (-0.16, -0.42), (-0.2, -0.1)])
    door = minus(rounded(-0.62, -0.82, 0.3, 0.82, 0.1), rounded(-0.46, 0.12, 0.14, 0.66, 0.06))
    door_arrow = polygon([(0.86, -0.16), (0.5, 0.16), (0.5, -0.02), (0.12, -0.02), (0.12, -0.3), (0.5, -0.3),
                          (0.5, -0.48)])
    # A horn's trumpet flaring to the right, with its sound going out of it.
    bell = polygon([(-0.8, 0.12), (-0.34, 0.12), (0.1, 0.52), (0.1, -0.52), (-0.34, -0.12), (-0.8, -0.12)])
    dome = lambda x, y: (y >= -0.2 and x * x + (y + 0.2) ** 2 <= 0.45 ** 2)  # noqa: E731
    return {
        "Gas": pedal(0.44, [0.45, 0.15, -0.15, -0.45]),
        "Brake": pedal(0.7, [0.3, 0, -0.3]),
        "Left": glyph(arrow_left),
        "Right": glyph(arrow_right),
        # The rim with three spokes and a hub, as a car's wheel.
        "Wheel": glyph(ring(0, 0, 0.92, 0.7), circle(0, 0, 0.24), bar(-0.8, 0.08, 0.8, 0.08, 0.1),
                       bar(0, 0, 0, -0.8, 0.11)),
        # The lever between the seats, pulled up, with its release button.
        "Handbrake": glyph(bar(-0.6, -0.6, 0.5, 0.5, 0.16), circle(0.56, 0.56, 0.2), box(-0.85, -0.82, 0.3, -0.62)),
        "Nos": [(grown(flame, 0.07), RIM), (flame, WHITE), (inner_flame, hexcolour("#3A9CFF"))],
        "Pause": glyph(rounded(-0.5, -0.62, -0.14, 0.62, 0.08), rounded(0.14, -0.62, 0.5, 0.62, 0.08)),
        "Horn": glyph(bell, circle(-0.8, 0, 0.2), arc(0.1, 0, 0.44, 0.32, 50, 130), arc(0.1, 0, 0.7, 0.58, 45, 135)),
        "Siren": glyph(dome, box(-0.62, -0.42, 0.62, -0.22), bar(0, 0.5, 0, 0.86, 0.07), bar(0.5, 0.36, 0.74, 0.6, 0.07),
                       bar(-0.5, 0.36, -0.74, 0.6, 0.07)),
        "Door": glyph(door, door_arrow),
        "Jump": glyph(polygon([(0, 0.8), (0.66, 0.06), (0.26, 0.06), (0.26, -0.7), (-0.26, -0.7), (-0.26, 0.06),
                               (-0.66, 0.06)])),
        "Hand": glyph(rounded(-0.5, -0.8, 0.5, 0.2, 0.3), *[rounded(x - 0.1, -0.1, x + 0.1, 0.72, 0.1)
                                                           for x in (-0.38, -0.12, 0.14, 0.4)]),
        # The level's time on the end screen: a clock face.
        "Clock": glyph(ring(0, 0, 0.86, 0.66), bar(0, 0, 0, 0.5, 0.08), bar(0, 0, 0.34, -0.16, 0.08)),
        # A gold coin with a star struck in it.
        "Coin": [(circle(0, 0, 0.94), hexcolour("#8A5A00")), (circle(0, 0, 0.82), hexcolour("#FFC83A")),
                 (ring(0, 0, 0.7, 0.62), hexcolour("#E09A10")),
                 (polygon([(0.5 * math.cos(math.pi / 2 + i * math.pi / 5) * (1 if i % 2 == 0 else 0.45),
                            0.5 * math.sin(math.pi / 2 + i * math.pi / 5) * (1 if i % 2 == 0 else 0.45))
                           for i in range(10)]), hexcolour("#FFF0B0"))],
    }


def stars():
    """The end screen's stars (128 px): a gold one with a bright face, the dim slot of a star not
    won, and the warm glow the row stands in."""
    def star_shape(r_out, r_in):
        return polygon([(r_out * math.cos(math.pi / 2 + i * math.pi / 5) if i % 2 == 0 else
                         r_in * math.cos(math.pi / 2 + i * math.pi / 5),
                         (r_out * math.sin(math.pi / 2 + i * math.pi / 5) if i % 2 == 0 else
                          r_in * math.sin(math.pi / 2 + i * math.pi / 5)) - 0.04) for i in range(10)])
    outer, inner = star_shape(0.96, 0.44), star_shape(0.74, 0.33)
    def glow(x, y):
        fade = max(0.0, 1 - math.hypot(x, y))
        return [255, 206, 84, round(170 * fade * fade)]
    return {"Glow": [(circle(0, 0, 1), glow)],
            "Star": [(outer, hexcolour("#A86A00")), (inner, shade("#FFF07A", "#FFB000"))],
            "StarEmpty": [(outer, hexcolour("#0A0F16A0")), (inner, hexcolour("#FFFFFF30"))]}


def shade(top, bottom):
    """A colour falling from `top` at the shape's top to `bottom` at its foot."""
    a, b = hexcolour(top), hexcolour(bottom)
    return lambda x, y: [round(a[i] + (b[i] - a[i]) * (1 - y) / 2) for i in range(4)]


def plates():
    """The white plates the buttons stand on, lit from above, with a bright rim (square, 128 px)."""
    return {
        "PlateRound": [(circle(0, 0, 0.98), hexcolour("#FFFFFFE0")), (circle(0, 0, 0.88), shade("#FFFFFFB8", "#B4B4B4B0"))],
        "PlateSquare": [(rounded(-0.98, -0.98, 0.98, 0.98, 0.34), hexcolour("#FFFFFFE0")),
                        (rounded(-0.9, -0.9, 0.9, 0.9, 0.27), shade("#FFFFFFB8", "#B4B4B4B0"))],
    }


def dial():
    """The speed dial (256 px): a dark face with ticks round 240 degrees, the gap at the bottom for
    the number; the arc the speed fills; the needle, pointing up from the picture's foot."""
    face = [(circle(0, 0, 0.99), hexcolour("#0A0F16F4")), (ring(0, 0, 0.99, 0.93), hexcolour("#FFFFFF60")),
            (arc(0, 0, 0.86, 0.72, 240, 120), hexcolour("#FFFFFF22"))]
    for i in range(13):
        a = math.radians(240 + i * 20)
        long_tick = i % 2 == 0
        r0, r1 = (0.58, 0.7) if long_tick else (0.63, 0.7)
        face.append((bar(r0 * math.sin(a), r0 * math.cos(a), r1 * math.sin(a), r1 * math.cos(a),
                         0.022 if long_tick else 0.014), hexcolour("#FFFFFFD0" if long_tick else "#FFFFFF90")))
    # The last stretch, where only the boost takes the car, is marked red.
    face.append((arc(0, 0, 0.9, 0.87, 80, 120), hexcolour("#FF4030C0")))
    arc_shape = [(arc(0, 0, 0.86, 0.72, 240, 120), WHITE)]
    needle = [(polygon([(-0.09, -1), (0.09, -1), (0.02, 0.98), (-0.02, 0.98)]), hexcolour("#FF5030"))]
    return {"DialFace": (face, 256, 256), "DialArc": (arc_shape, 256, 256), "DialNeedle": (needle, 16, 128)}


def streaks(seed):
    """White streaks pointing out from the middle of a 16:9 screen, the middle left clear (256 x 144)."""
    rnd = seed
    shapes = []
    for i in range(26):
        rnd = (rnd * 1103515245 + 12345) % (1 << 31)
        angle = (i + (rnd % 1000) / 1000.0) * 2 * math.pi / 26
        rnd = (rnd * 1103515245 + 12345) % (1 << 31)
        inner = 0.5 + (rnd % 1000) / 1000.0 * 0.35
        dx, dy = math.cos(angle) * 1.78, math.sin(angle)
        shapes.append(boxed([(dx * inner, dy * inner), (dx * 1.5 - dy * 0.035, dy * 1.5 + dx * 0.02),
                             (dx * 1.5 + dy * 0.035, dy * 1.5 - dx * 0.02)]))
    return [(s, hexcolour("#FFFFFFA0")) for s in shapes]


def pictures():
    out = {name: (layers, 96, 96) for name, layers in controls().items()}
    out.update({name: (layers, 128, 128) for name, layers in plates().items()})
    out.update({name: (layers, 128, 128) for name, layers in stars().items()})
    out.update(dial())
    out["SpeedLinesA"] = (streaks(7), 256, 144)
    out["SpeedLinesB"] = (streaks(23), 256, 144)
    return out


def main():
    folder = os.path.join(content_dir(), "hud")
    os.makedirs(folder, exist_ok=True)
    for name, (layers, width, height) in pictures().items():
        write_png(os.path.join(folder, name + ".png"), paint(layers, width, height), width, height)
    print("wrote", len(pictures()), "HUD pictures into", folder)


if __name__ == "__main__":
    main()
