#!/usr/bin/env python3
"""Paints the map's icons (content/maps/icons/*.png): flat shapes with a dark rim, readable at
the 45 pixels the map draws them, over the picture of the city or a course. Each is drawn by a
function telling how much of a point a shape covers, sampled 4 x 4 per pixel for soft edges."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from content_folder import content_dir, write_png  # noqa: E402

SIZE = 64
SAMPLES = 4


def hexcolour(text):
    text = text.lstrip("#")
    return [int(text[i:i + 2], 16) for i in (0, 2, 4)] + [255 if len(text) == 6 else int(text[6:8], 16)]


# Shapes on the square from -1 to 1, y up: each tells whether a point is inside.
def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(points):
    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def star(cx, cy, r_out, r_in, points=5):
    corners = []
    for i in range(points * 2):
        a = math.pi / 2 + i * math.pi / points
        r = r_out if i % 2 == 0 else r_in
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(corners)


def grown(shape, by):
    """The shape and a band `by` wide round it: its rim."""
    offsets = [(by * math.cos(a), by * math.sin(a)) for a in [i * math.pi / 4 for i in range(8)]] + [(0, 0)]
    return lambda x, y: any(shape(x + dx, y + dy) for dx, dy in offsets)


def paint(layers):
    """Layers (shape, colour) from the bottom up, into RGBA rows."""
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = ((px + (sx + 0.5) / SAMPLES) / SIZE) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / SAMPLES) / SIZE) * 2
                    colour = None
                    for shape, c in layers:
                        if shape(x, y):
                            colour = c
                    if colour:
                        a = colour[3] / 255.0
                        for i in range(3):
                            acc[i] += colour[i] * a
                        acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                row += [round(acc[i] / acc[3]) for i in range(3)] + [round(alpha * 255)]
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    return rows


RIM = hexcolour("#10161EE0")
WHITE = hexcolour("#FFFFFF")


def with_rim(shape, colour, rim=0.09):
    return [(grown(shape, rim), RIM), (shape, hexcolour(colour))]


def icons():
    arrow = polygon([(0, 0.86), (0.62, -0.66), (0, -0.34), (-0.62, -0.66)])
    car_body = rounded(-0.42, -0.72, 0.42, 0.72, 0.22)
    return {
        # The player: an arrow pointing the way the car faces (up when the car heads north).
        "Player": with_rim(arrow, "#2F8CFF", 0.12) + [(polygon([(0, 0.5), (0.3, -0.3), (0, -0.16)]), hexcolour("#8CC4FF"))],
        # The route's target: a pin with a white heart.
        "Target": with_rim(lambda x, y: circle(0, 0.22, 0.58)(x, y) or polygon([(-0.5, 0.0), (0.5, 0.0), (0, -0.9)])(x, y),
                           "#E8343A") + [(circle(0, 0.22, 0.24), WHITE)],
        # A checkpoint: a cyan ring round a white centre, like the glowing gates.
        "Checkpoint": with_rim(circle(0, 0, 0.78), "#22C8F0") + [(circle(0, 0, 0.42), WHITE),
                                                                 (circle(0, 0, 0.2), hexcolour("#22C8F0"))],
        # A quest zone: a yellow disc with a white star.
        "Quest": with_rim(circle(0, 0, 0.82), "#F5B400") + [(star(0, 0.02, 0.6, 0.26), WHITE)],
        # A gift: a pink box tied with a white ribbon.
        "Gift": with_rim(box(-0.7, -0.72, 0.7, 0.48), "#F0508C") +
        [(box(-0.14, -0.72, 0.14, 0.48), WHITE), (box(-0.7, -0.05, 0.7, 0.18), WHITE),
         (grown(box(-0.82, 0.34, 0.82, 0.6), 0.06), RIM), (box(-0.82, 0.34, 0.82, 0.6), hexcolour("#F0508C")),
         (box(-0.14, 0.34, 0.14, 0.6), WHITE)],
        # A speed camera: a grey body with a lens and a red lamp.
        "SpeedCamera": with_rim(rounded(-0.8, -0.5, 0.8, 0.5, 0.18), "#4A5562") +
        [(circle(-0.12, 0, 0.32), WHITE), (circle(-0.12, 0, 0.17), hexcolour("#1A2028")),
         (circle(0.52, 0.22, 0.14), hexcolour("#FF3030"))],
        # A bus stop: a blue sign with a white bus seen from the side.
        "BusStop": with_rim(rounded(-0.8, -0.8, 0.8, 0.8, 0.22), "#2466D0") +
        [(rounded(-0.56, -0.36, 0.56, 0.42, 0.12), WHITE), (box(-0.44, 0.05, 0.44, 0.3), hexcolour("#2466D0")),
         (circle(-0.3, -0.4, 0.13), WHITE), (circle(0.3, -0.4, 0.13), WHITE)],
        # Chase cars, followed as they drive: a thief in red, a police car in blue and red.
        "ChaseThief": with_rim(car_body, "#E83A2A") + [(box(-0.3, 0.1, 0.3, 0.4), hexcolour("#3A1A18"))],
        "ChasePolice": with_rim(car_body, "#1E4FD8") + [(box(-0.3, 0.1, 0.3, 0.4), hexcolour("#15224A")),
                                                        (box(-0.3, -0.12, 0, 0.02), hexcolour("#FF3030")),
                                                        (box(0, -0.12, 0.3, 0.02), hexcolour("#30A0FF"))],
        # Another player's car, online: green.
        "OtherPlayer": with_rim(car_body, "#2CB24A") + [(box(-0.3, 0.1, 0.3, 0.4), hexcolour("#123A1C"))],
        # The round joint the route line has at every turn.
        "RouteJoint": [(circle(0, 0, 0.98), WHITE)],
    }


def main():
    folder = os.path.join(content_dir(), "maps", "icons")
    os.makedirs(folder, exist_ok=True)
    for name, layers in icons().items():
        write_png(os.path.join(folder, name + ".png"), paint(layers), SIZE, SIZE)
    print("wrote", len(icons()), "map icons into", folder)


if __name__ == "__main__":
    main()
