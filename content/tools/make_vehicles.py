#!/usr/bin/env python3
"""Builds the eight car prefabs "Golf-1" ... "Golf-8" from the table below.

Every car shares one hierarchy (the game's rules find parts by these names):
  Golf-N                      Rigidbody, VehicleController, CarCustomization, engine AudioSource
    Body/BodyCollider         the body's collider, tagged "Araba"
    Body/Paint                the body in one mesh: its side outline pushed across the car (bonnet,
                              wheel arches, waist, boot or tailgate, bevelled all round), the roof over
                              the glass, the pillars and the mirrors; its one material is the paint and
                              its texture coordinates carry a print over every face
    Body/Windows              the glasshouse, one bevelled outline whose sides lean in to the roof,
                              the glass material
    Body/...                  bumpers, grille, lights, the dashboard and seats seen through the glass,
                              and the look of each kind of car (SHAPES gives each kind's side view)
    Body/Stickers/...         decal quads on the doors and bonnet (clear until a sticker is fitted)
    Body/Spoilers/...         the three spoilers of the shop, hidden until fitted
    Colliders/DriverCollider  the driver's seat zone
    HornSound                 AudioSource "horn"
    Wheels/FL|FR|RL|RR        WheelCollider at the top of the suspension
      wheel                   turned and spun by the car; its mesh is the rim (material 0, the
                              rim colour) and the tyre (material 1)
    Body/PoliceLivery         the police panels and markings over the paint (shown only on police cars)
    Siren                     the light bar: PoliceSiren with red and blue lights (shown only on police cars)
    HealthBar                 the online health bar over the roof (a Slider 0..1 shown as a bar)
    PoliceCollider            the police car's detection zone, a trigger (hidden unless police)
    ParkingSensors/Front|Back the parking sensors: a trigger past each bumper, a SensorScript with three
                              looping beeps (Near, Mid, Far), a SensorConnector to the car and a
                              SensorSpeedLimit (on only below 15 km/h)
Every car's shop catalogues have the same lengths, so one shop list serves them all: prints 4,
stickers 5 (1 is the police decal), wheels 4 (0 looks like the car's own rims), spoilers 3,
engine levels 3, suspension 1. Pictures and textures are painted by the game from recipes.
Run from the repository root: python3 content/tools/make_vehicles.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from content_folder import write_json  # noqa: E402

# number, look, size (width, body height, length), colour, mass kg, engine peak torque N·m,
# top km/h, wheel radius m, suspension travel m, spring N/m, cabin length share, drive train.
# The engine's tuning (TUNING below) is apart from the look.
CARS = [
    dict(n=1, kind="hatchback", w=1.75, h=0.62, l=3.9, color="#D8342C", mass=1100, top=170,
         r=0.32, travel=0.18, spring=54000, cabin=0.48, cabin_h=0.55, drive=0),
    dict(n=2, kind="sedan", w=1.8, h=0.62, l=4.5, color="#2E6FD8", mass=1300, top=185,
         r=0.33, travel=0.18, spring=75000, cabin=0.42, cabin_h=0.52, drive=1),
    dict(n=3, kind="coupe", w=1.82, h=0.55, l=4.3, color="#F2C12E", mass=1250, top=205,
         r=0.33, travel=0.15, spring=72000, cabin=0.36, cabin_h=0.44, drive=1),
    dict(n=4, kind="estate", w=1.82, h=0.64, l=4.7, color="#3C9A52", mass=1400, top=190,
         r=0.33, travel=0.19, spring=68000, cabin=0.58, cabin_h=0.55, drive=2),
    dict(n=5, kind="muscle", w=1.9, h=0.66, l=4.8, color="#EE7A22", mass=1500, top=215,
         r=0.35, travel=0.17, spring=75000, cabin=0.36, cabin_h=0.46, drive=1),
    dict(n=6, kind="supercar", w=1.95, h=0.5, l=4.4, color="#8E3CC8", mass=1350, top=250,
         r=0.34, travel=0.14, spring=86000, cabin=0.32, cabin_h=0.38, drive=2),
    dict(n=7, kind="interceptor", w=1.88, h=0.64, l=4.8, color="#1F2430", mass=1500, top=230,
         r=0.35, travel=0.17, spring=77000, cabin=0.42, cabin_h=0.5, drive=2),
    dict(n=8, kind="offroad", w=1.85, h=0.7, l=4.5, color="#5A7F9E", mass=1500, top=165,
         r=0.46, travel=0.34, spring=48000, cabin=0.42, cabin_h=0.55, drive=2, raised=0.35),
]

# How each engine pulls: peak torque N·m (the garage's engine levels add 50, 100 and 150 to it,
# the careers another 150), rev limit, final drive, gear ratios, and the air's drag N per (m/s)².
# The top gear leaves room over the car's top speed for the careers' extra 100 km/h.
TUNING = {
    1: dict(torque=215, rpm=7000, final=3.9, gears=[3.3, 2.2, 1.6, 1.25, 0.98, 0.78], air=0.28),
    2: dict(torque=260, rpm=6800, final=3.9, gears=[3.3, 2.2, 1.6, 1.25, 0.98, 0.8], air=0.28),
    3: dict(torque=290, rpm=7500, final=3.8, gears=[3.2, 2.2, 1.6, 1.25, 1.0, 0.8], air=0.26),
    4: dict(torque=270, rpm=6800, final=3.9, gears=[3.3, 2.2, 1.6, 1.25, 0.98, 0.8], air=0.3),
    5: dict(torque=370, rpm=6800, final=3.5, gears=[3.0, 2.1, 1.55, 1.2, 0.95, 0.76], air=0.27),
    6: dict(torque=430, rpm=8500, final=3.6, gears=[3.1, 2.2, 1.65, 1.3, 1.05, 0.86], air=0.25),
    7: dict(torque=400, rpm=7500, final=3.6, gears=[3.1, 2.1, 1.55, 1.22, 0.98, 0.8], air=0.27),
    8: dict(torque=330, rpm=6500, final=4.4, gears=[3.4, 2.3, 1.65, 1.25, 0.98, 0.8], air=0.36),
}

GLASS = {"color": "#22303CB0", "transparent": True}
HEADLIGHT = {"color": "#FFF6D0", "shader": "unlit"}
TAILLIGHT = {"color": "#D01010", "shader": "unlit"}
TYRE = "#1A1A1A"
RIM = "#C8CCD0"
TRIM = "#2A2A2A"
INTERIOR = "#1B1D21"
CLEAR = "#00000000"
# A sticker spot shows nothing until a sticker is fitted.
STICKER_SPOT = {"color": CLEAR, "transparent": True}

# The second colour of each car's prints and stickers, so the shop lists differ from car to car.
ACCENTS = {1: "#1E3A8A", 2: "#C81E1E", 3: "#111111", 4: "#F2C12E", 5: "#111111", 6: "#F4F4F4",
           7: "#2050FF", 8: "#E86A10"}
# Police liveries. Family cars go out in white with a blue roof and blue-and-yellow checks along
# the sides; the fast cars in black with white doors and roof and a blue pinstripe.
POLICE_SCHEME = {1: "checks", 2: "checks", 3: "black-white", 4: "checks", 5: "black-white", 6: "black-white",
                 7: "black-white", 8: "checks"}
POLICE_PAINT = {"checks": "#F2F4F7", "black-white": "#14171D"}
POLICE_WHITE = "#F4F6F8"
POLICE_BLUE = "#1747C9"
POLICE_YELLOW = "#F7D117"
# A livery panel stands this far proud of the body, under the sticker spots (0.012 m).
LIVERY_PROUD = 0.004
# A print repeats every this many metres over the body.
PRINT_TILE_M = 1.6


def box(name, pos, size, material, rot=None, extra=None, bevel=0):
    shape = {"shape": "box", "size": [round(v, 4) for v in size]}
    if bevel:
        shape["bevel"] = bevel
    obj = {"name": name, "position": [round(v, 4) for v in pos],
           "components": [{"type": "MeshRenderer", "mesh": shape, "materials": [material]}]}
    if rot:
        obj["rotation"] = rot
    if extra:
        obj["components"][0].update(extra)
    return obj


def part(shape, pos, size, rot=None, sub=0, segments=None, uv_metres=None, bevel=0, outline=None):
    p = {"shape": shape, "size": [round(v, 4) for v in size], "position": [round(v, 4) for v in pos]}
    if rot:
        p["rotation"] = rot
    if sub:
        p["subMesh"] = sub
    if segments:
        p["segments"] = segments
    if uv_metres:
        p["uvMetres"] = uv_metres
    if bevel:
        p["bevel"] = bevel
    if outline:
        p["outline"] = [[round(v, 4) for v in corner] for corner in outline]
    return p


def strut(a, b, thick, sub=0, uv_metres=None):
    """A thin box from point a to point b (a pillar): its length along its own y, turned by a
    roll then a pitch so that y runs from a to b."""
    d = [b[i] - a[i] for i in range(3)]
    length = math.sqrt(sum(v * v for v in d))
    roll = math.degrees(math.asin(-d[0] / length))
    pitch = math.degrees(math.atan2(d[2], d[1]))
    mid = [(a[i] + b[i]) / 2 for i in range(3)]
    return part("box", mid, [thick, length, thick], rot=[round(pitch, 3), 0, round(roll, 3)], sub=sub,
                uv_metres=uv_metres)


def mesh_object(name, parts, materials, pos=None, active=True, cast_shadow=False):
    renderer = {"type": "MeshRenderer", "mesh": {"parts": parts}, "materials": materials}
    if cast_shadow:
        renderer["castShadow"] = True
    obj = {"name": name, "components": [renderer]}
    if pos:
        obj["position"] = pos
    if not active:
        obj["active"] = False
    return obj


def image(pattern, colors, size=64, **extra):
    picture = {"pattern": pattern, "colors": colors, "size": size}
    picture.update(extra)
    return picture


def dims(c):
    w, h, l = c["w"], c["h"], c["l"]
    base = c["r"] * 0.9 + c.get("raised", 0)  # underside above the ground
    y = base + h / 2
    cabin_l = l * c["cabin"]
    cabin_z = -l * 0.06 if c["kind"] != "estate" else -l * 0.1
    bonnet_l = (l / 2 + cabin_z - cabin_l / 2)
    return w, h, l, base, y, cabin_l, c["cabin_h"], cabin_z, bonnet_l


# Each kind's side view, in shares of the body's length from the tail (0) to the nose (1) and of
# its height from the sills (0) to the waist (1):
#   glass: where the glasshouse meets the waist at the back, its roof's back and front ends,
#          and where the windscreen meets the waist;
#   nose:  the height of the nose's top, and how far the bonnet's front stands below the waist;
#   tail:  the height of the tail's top; tumble: how far the roof's sides stand in (metres).
SHAPES = {
    "hatchback": dict(glass=(0.03, 0.09, 0.55, 0.72), nose=0.74, drop=0.16, tail=0.92, tumble=0.12),
    "sedan": dict(glass=(0.2, 0.33, 0.64, 0.77), nose=0.74, drop=0.12, tail=0.95, tumble=0.12),
    "coupe": dict(glass=(0.14, 0.4, 0.6, 0.76), nose=0.62, drop=0.2, tail=0.9, tumble=0.14),
    "estate": dict(glass=(0.025, 0.045, 0.63, 0.76), nose=0.74, drop=0.12, tail=0.95, tumble=0.1),
    "muscle": dict(glass=(0.18, 0.3, 0.52, 0.64), nose=0.92, drop=0.02, tail=1.0, tumble=0.12),
    "supercar": dict(glass=(0.24, 0.36, 0.53, 0.78), nose=0.5, drop=0.3, tail=0.95, tumble=0.16),
    "interceptor": dict(glass=(0.17, 0.28, 0.63, 0.75), nose=0.86, drop=0.05, tail=0.98, tumble=0.1),
    "offroad": dict(glass=(0.2, 0.33, 0.64, 0.77), nose=0.82, drop=0.08, tail=0.95, tumble=0.1),
}
BODY_BEVEL = 0.06
GLASS_BEVEL = 0.05


def axle_z(c):
    return c["l"] / 2 - max(0.72, c["r"] * 2.1)


def arch_radius(c):
    return c["r"] + (0.08 if c["kind"] == "offroad" else 0.04)


def body_bevel(c):
    """As round as the body allows: a low car keeps enough flank over its arches for the bevel."""
    w, h, l, base, y, cabin_l, cabin_h, cabin_z, bonnet_l = dims(c)
    return round(min(BODY_BEVEL, max(0.025, (base + h - c["r"] - arch_radius(c)) * 0.4)), 4)


def side_view(c):
    """The body's lines in metres: the waist's height, the glasshouse's corners (z at the waist
    behind, the roof's back and front, z at the waist ahead), the nose's and the tail's tops and
    the bonnet's front height."""
    w, h, l, base, y, cabin_l, cabin_h, cabin_z, bonnet_l = dims(c)
    s = SHAPES[c["kind"]]
    belt = base + h
    z = lambda share: -l / 2 + share * l  # noqa: E731
    glass = [z(v) for v in s["glass"]]
    return dict(belt=belt, roof=belt + cabin_h, glass=glass, nose=base + h * s["nose"], bonnet=belt - h * s["drop"],
                tail=base + h * s["tail"], tumble=s["tumble"])


def arch(c, zc, base, ahead):
    """The wheel arch over a wheel at zc: an arc round the hub, from the sill on one side to the
    sill on the other, in the order the outline runs (towards the nose when `ahead`)."""
    r, ra = c["r"], arch_radius(c)
    low = math.asin(max(-1.0, min(1.0, (base - r) / ra)))
    steps = 7
    points = []
    for k in range(steps + 1):
        a = (math.pi - low) + (2 * low - math.pi) * k / steps
        points.append([zc + ra * math.cos(a), max(base, r + ra * math.sin(a))])
    return points if ahead else points[::-1]


def body_outline(c):
    """The lower body seen from the left: along the sills (round both wheel arches), up the nose,
    over the bonnet to the windscreen, along the waist under the glass and down the tail."""
    w, h, l, base, y, cabin_l, cabin_h, cabin_z, bonnet_l = dims(c)
    v = side_view(c)
    axle = axle_z(c)
    front, rear = l / 2, -l / 2
    belt, inset = v["belt"], 0.02
    points = [[rear + 0.06, base]]
    points += arch(c, -axle, base, True)
    points += arch(c, axle, base, True)
    points += [[front - 0.06, base], [front, base + 0.1], [front, v["nose"]], [front - 0.12, v["bonnet"], inset]]
    # A low nose rises to a wing over the front wheel, clear of its arch.
    over = c["r"] + arch_radius(c) + 2.6 * body_bevel(c)
    z0, y0, z1 = front - 0.12, v["bonnet"], v["glass"][3]
    if y0 + (belt - y0) * (z0 - axle) / (z0 - z1) < over:
        points += [[axle, over, inset]]
    points += [[v["glass"][3], belt, inset], [v["glass"][0], belt, inset]]
    if v["glass"][0] - rear > 0.3:  # a boot: its deck runs back at the waist to the tail
        points += [[rear + 0.12, belt - 0.02, inset]]
    points += [[rear, v["tail"]], [rear, base + 0.1]]
    return points


def glass_outline(c):
    v = side_view(c)
    g, belt, roof, t = v["glass"], v["belt"], v["roof"], v["tumble"]
    # The glass starts a little under the waist so no seam shows between them.
    return [[g[0], belt - 0.03], [g[3], belt - 0.03], [g[2], roof, t], [g[1], roof, t]]


def body_parts(c):
    w, h, l, base, y, cabin_l, cabin_h, cabin_z, bonnet_l = dims(c)
    v = side_view(c)
    g, belt, roof, tumble = v["glass"], v["belt"], v["roof"], v["tumble"]
    glass_w = w * 0.88
    kind = c["kind"]
    # The painted shell is one mesh so one material paints it all and a print runs over it:
    # the lower body, the roof over the glass, the pillars and the mirrors.
    roof_len = g[2] - g[1]
    shell = [
        part("outline", [0, 0, 0], [w, 1, 1], uv_metres=PRINT_TILE_M, bevel=body_bevel(c), outline=body_outline(c)),
        part("outline", [0, 0, 0], [glass_w - 2 * tumble + 0.04, 1, 1], uv_metres=PRINT_TILE_M, bevel=0.02, outline=[
            [g[1] - 0.03, roof - 0.03], [g[2] + 0.03, roof - 0.03], [g[2] - 0.02, roof + 0.035],
            [g[1] + 0.02, roof + 0.035]]),
    ]
    side_at = lambda height: glass_w / 2 - tumble * (height - belt) / (roof - belt) + 0.004  # noqa: E731
    for sx in (-1, 1):
        # Pillars: the windscreen's, the one behind the front doors and the rearmost.
        shell.append(strut([sx * side_at(belt), belt, g[3]], [sx * side_at(roof), roof, g[2]], 0.06,
                           uv_metres=PRINT_TILE_M))
        b_z = g[1] + roof_len * (0.42 if kind in ("hatchback", "estate", "offroad", "sedan", "interceptor") else 0.7)
        shell.append(strut([sx * side_at(belt), belt, b_z], [sx * side_at(roof), roof, b_z - 0.04], 0.07,
                           uv_metres=PRINT_TILE_M))
        shell.append(strut([sx * side_at(belt), belt, g[0] + 0.04], [sx * side_at(roof), roof, g[1] + 0.02], 0.09,
                           uv_metres=PRINT_TILE_M))
        # A mirror at the windscreen's foot.
        shell.append(part("box", [sx * (w / 2 + 0.07), belt + 0.09, g[3] - 0.12], [0.14, 0.09, 0.12],
                          uv_metres=PRINT_TILE_M))
    if kind == "muscle":  # a scoop on the bonnet
        shell.append(part("box", [0, v["bonnet"] + (belt - v["bonnet"]) * 0.5 + 0.04, (g[3] + l / 2) / 2],
                          [w * 0.32, 0.1, (l / 2 - g[3]) * 0.5], uv_metres=PRINT_TILE_M, bevel=0.03))
    if kind == "supercar":  # side intakes behind the doors
        for sx in (-1, 1):
            shell.append(part("box", [sx * (w / 2 - 0.01), base + h * 0.45, g[0] - 0.05], [0.06, h * 0.4, 0.5],
                              uv_metres=PRINT_TILE_M, bevel=0.02))
    paint = mesh_object("Paint", shell, [c["color"]], cast_shadow=True)
    windows = mesh_object("Windows", [part("outline", [0, 0, 0], [glass_w, 1, 1], bevel=GLASS_BEVEL,
                                           outline=glass_outline(c))], [GLASS])
    front, rear = l / 2, -l / 2
    nose, tail = v["nose"], v["tail"]
    lamp_y = nose - 0.07 if kind != "supercar" else nose - 0.05
    tail_y = tail - 0.09
    bumper_colour = "#C8CCD0" if kind == "muscle" else TRIM
    parts = [
        paint,
        windows,
        box("FrontBumper", [0, base + 0.1, front + 0.03], [w * 0.98, 0.18, 0.16], bumper_colour, bevel=0.05),
        box("RearBumper", [0, base + 0.1, rear - 0.03], [w * 0.98, 0.18, 0.16], bumper_colour, bevel=0.05),
        box("Grille", [0, (base + 0.2 + lamp_y) / 2, front + 0.005], [w * 0.4, max(0.06, lamp_y - base - 0.22), 0.03],
            "#15171A"),
        # Small parts stay plain boxes: forty cars in the city draw them, and a bevel this small
        # would not show.
        box("HeadlightLeft", [-w * 0.33, lamp_y, front + 0.01], [w * 0.22, 0.09, 0.04], HEADLIGHT),
        box("HeadlightRight", [w * 0.33, lamp_y, front + 0.01], [w * 0.22, 0.09, 0.04], HEADLIGHT),
        box("TaillightLeft", [-w * 0.35, tail_y, rear - 0.01], [w * 0.2, 0.1, 0.04], TAILLIGHT),
        box("TaillightRight", [w * 0.35, tail_y, rear - 0.01], [w * 0.2, 0.1, 0.04], TAILLIGHT),
        # Seen through the glass: a dark dashboard and the seats' backs, not the body's paint.
        box("Dashboard", [0, belt + 0.04, g[3] - 0.25], [glass_w - 0.12, 0.1, 0.3], INTERIOR),
        box("Seats", [0, belt + 0.12, (g[1] + g[2]) / 2 - 0.1], [glass_w - 0.2, 0.3, 0.14], INTERIOR),
    ]
    if kind in ("muscle", "supercar", "coupe"):
        parts.append(box("Stripe", [0, belt + 0.004, (g[3] + front) / 2], [w * 0.18, 0.01, (front - g[3]) * 0.8],
                         "#F4F4F4"))
    if kind == "interceptor":
        parts.append(box("DoorPanelLeft", [-w / 2 - 0.005, base + h * 0.55, (g[1] + g[3]) / 2 - 0.2],
                         [0.01, h * 0.55, (g[3] - g[1]) * 0.75], "#F4F4F4"))
        parts.append(box("DoorPanelRight", [w / 2 + 0.005, base + h * 0.55, (g[1] + g[3]) / 2 - 0.2],
                         [0.01, h * 0.55, (g[3] - g[1]) * 0.75], "#F4F4F4"))
        parts.append(box("PushBar", [0, base + 0.28, front + 0.12], [w * 0.5, 0.34, 0.06], TRIM, bevel=0.02))
    if kind == "offroad":
        parts.append(box("RoofRack", [0, roof + 0.09, (g[1] + g[2]) / 2], [glass_w - 2 * tumble, 0.05, roof_len * 0.9],
                         TRIM, bevel=0.015))
        parts.append(box("SkidPlate", [0, base - 0.03, front - 0.35], [w * 0.7, 0.06, 0.6], "#8A8F96", bevel=0.02))
    parts.append(police_livery(c))
    parts.append(stickers(c))
    parts.append(spoilers(c))
    collider = {"name": "BodyCollider", "tag": "Araba", "layer": 8,
                "components": [{"type": "BoxCollider", "center": [0, y + cabin_h / 2 - 0.05, 0],
                                "size": [w, h + cabin_h, l]}]}
    return [collider] + parts


STICKER_NAMES = ["DoorLeft", "DoorRight", "Bonnet"]


def bonnet_slope(c):
    """The bonnet's middle (z, y) and its pitch in degrees (it rises towards the windscreen;
    pitching a flat piece by this much lays it on the bonnet) and its length."""
    v = side_view(c)
    z0, y0 = c["l"] / 2 - 0.12, v["bonnet"]
    z1, y1 = v["glass"][3], v["belt"]
    pitch = math.degrees(math.atan2(y1 - y0, z0 - z1))
    return (z0 + z1) / 2, (y0 + y1) / 2, pitch, math.hypot(z0 - z1, y1 - y0)


def stickers(c):
    """Decal quads just proud of the doors and the bonnet. A plane faces up with v along +z; the
    rotations turn each one outwards with the picture's top up (doors) or forwards (bonnet)."""
    w, h, l, base, y, cabin_l, cabin_h, cabin_z, bonnet_l = dims(c)
    v = side_view(c)
    side = min(h - 2 * body_bevel(c) - 0.02, 0.5)
    proud = 0.012  # clear of the interceptor's door panels too
    bz, by, pitch, blen = bonnet_slope(c)
    top = min(blen * 0.6, w * 0.42)
    door_z = (v["glass"][1] + v["glass"][3]) / 2 - 0.15
    lift = 0.006  # over the bonnet, along its normal
    rad = math.radians(pitch)

    def spot(name, pos, rot, size):
        return {"name": name, "position": [round(v, 4) for v in pos], "rotation": rot, "components": [{
            "type": "MeshRenderer", "mesh": {"shape": "plane", "size": [size, 1, size], "segments": 1,
                                             "uv": [0, 1, 1, 0]},
            "materials": [STICKER_SPOT]}]}

    return {"name": "Stickers", "children": [
        spot("DoorLeft", [-w / 2 - proud, base + h / 2, door_z], [-90, 0, 90], side),
        spot("DoorRight", [w / 2 + proud, base + h / 2, door_z], [-90, 0, -90], side),
        spot("Bonnet", [0, by + lift * math.cos(rad), bz + lift * math.sin(rad)], [round(pitch, 3), 0, 0], top),
    ]}


SPOILER_NAMES = ["Ducktail", "Wing", "GTWing"]


def spoilers(c):
    """Three looks for the boot: a low ducktail, a wing on two stands, a tall wing with end plates.
    Only looks: no colliders, so handling is the same with any of them."""
    w, h, l, base, y, cabin_l, cabin_h, cabin_z, bonnet_l = dims(c)
    v = side_view(c)
    top = y + h / 2
    z = -l / 2 + 0.22
    if v["glass"][0] + l / 2 < 0.3:  # no boot: the spoiler stands on the roof's back edge
        top, z = v["roof"] + 0.035, v["glass"][1] + 0.12
    stands = lambda height: [part("box", [x, top + height / 2, z], [0.05, height, 0.09]) for x in (-w * 0.3, w * 0.3)]
    return {"name": "Spoilers", "children": [
        mesh_object("Ducktail", [part("wedge", [0, top + 0.04, z - 0.06], [w * 0.8, 0.08, 0.3], rot=[0, 180, 0])],
                    ["#1E1E1E"], active=False),
        mesh_object("Wing", stands(0.2) + [part("box", [0, top + 0.22, z - 0.03], [w * 0.9, 0.04, 0.3])],
                    ["#B8BCC2"], active=False),
        mesh_object("GTWing", stands(0.36) + [
            part("box", [0, top + 0.38, z - 0.05], [w * 1.0, 0.05, 0.4]),
            part("box", [-w / 2, top + 0.34, z - 0.05], [0.03, 0.2, 0.44], sub=1),
            part("box", [w / 2, top + 0.34, z - 0.05], [0.03, 0.2, 0.44], sub=1)],
            ["#2B2B30", "#D02020"], active=False),
    ]}


def police_livery(c):
    """The police look laid over the paint: panels a few millimetres proud of the body's flat
    sides, between the wheel arches' tops and the waist, and on the roof, so the police car reads
    as one from any side and from above."""
    w, h, l, base, y, cabin_l, cabin_h, cabin_z, bonnet_l = dims(c)
    v = side_view(c)
    g, belt, roof = v["glass"], v["belt"], v["roof"]
    scheme = POLICE_SCHEME[c["n"]]
    side_x = w / 2 + LIVERY_PROUD
    roof_w = w * 0.88 - 2 * v["tumble"] + 0.04
    roof_panel = part("box", [0, roof + 0.038, (g[1] + g[2]) / 2], [roof_w * 0.9, 0.008, (g[2] - g[1]) * 0.85])
    waist = belt - body_bevel(c) - 0.012  # the flat side's top
    arch_top = c["r"] + arch_radius(c) + 0.02
    axle, ra = axle_z(c), arch_radius(c)
    parts = []
    if scheme == "checks":
        # Two rows of squares along the doors and the rear quarter, blue and yellow in turn.
        square = min((waist - arch_top) / 2, 0.11)
        top = waist
        z0, z1 = -l / 2 + 0.2, g[3] + 0.05
        columns = int((z1 - z0) / square)
        start = z0 + ((z1 - z0) - columns * square) / 2
        for sx in (-side_x, side_x):
            for col in range(columns):
                for row in range(2):
                    parts.append(part("box", [sx, top - (row + 0.5) * square, start + (col + 0.5) * square],
                                      [0.006, square, square], sub=(col + row) % 2))
        parts.append(part("box", roof_panel["position"], roof_panel["size"]))  # the blue roof
        materials = [POLICE_BLUE, POLICE_YELLOW]
    else:
        # White doors, white roof, a blue stripe under the windows.
        door0, door1 = -axle + ra + 0.06, axle - ra - 0.06
        sill = base + body_bevel(c) + 0.012
        for sx in (-side_x, side_x):
            parts.append(part("box", [sx, (sill + waist) / 2, (door0 + door1) / 2], [0.006, waist - sill, door1 - door0]))
        parts.append(roof_panel)
        for sx in (-side_x * 1.001, side_x * 1.001):
            parts.append(part("box", [sx, waist - 0.05, (g[3] - l / 2 + 0.15) / 2], [0.006, 0.04, g[3] + l / 2 - 0.15],
                              sub=1))
        # Seen from the chase behind it, a white panel between the tail lights over a blue line.
        tail_z = -l / 2 - LIVERY_PROUD
        tail_top = v["tail"] - 0.03
        parts.append(part("box", [0, (tail_top + base + 0.24) / 2, tail_z], [w * 0.44, tail_top - base - 0.24, 0.006]))
        parts.append(part("box", [0, base + 0.21, tail_z], [w - 2 * body_bevel(c), 0.04, 0.006], sub=1))
        materials = [POLICE_WHITE, POLICE_BLUE]
    return mesh_object("PoliceLivery", parts, materials, active=False)


def light_bar(c):
    """The light bar on the roof: dark red and blue lenses that the siren's lights cover while
    they flash."""
    w, h, l, base, y, cabin_l, cabin_h, cabin_z, bonnet_l = dims(c)
    v = side_view(c)
    siren_y = v["roof"] + 0.08
    cabin_z = (v["glass"][1] + v["glass"][2]) / 2  # the roof's middle
    return [
        box("Bar", [0, siren_y, cabin_z], [w * 0.6, 0.08, 0.22], TRIM),
        box("LensRed", [-w * 0.16, siren_y + 0.06, cabin_z], [w * 0.25, 0.06, 0.19], "#8A1414"),
        box("LensBlue", [w * 0.16, siren_y + 0.06, cabin_z], [w * 0.25, 0.06, 0.19], "#14309A"),
        dict(box("Red", [-w * 0.16, siren_y + 0.07, cabin_z], [w * 0.26, 0.08, 0.2],
                 {"color": "#FF2020", "shader": "unlit"}), active=False),
        dict(box("Blue", [w * 0.16, siren_y + 0.07, cabin_z], [w * 0.26, 0.08, 0.2],
                 {"color": "#2050FF", "shader": "unlit"}), active=False),
    ]


def tyre_width(c):
    return 0.26 if c["kind"] != "offroad" else 0.36


def rim_parts(c, style):
    """A wheel's mesh: sub-mesh 0 the rim (tinted by the rim colour), 1 the tyre. The axle is x."""
    r, width = c["r"], tyre_width(c)
    axle = [0, 0, 90]
    # Rounded shoulders, so the tyre reads as rubber rather than a disc.
    tyre = part("cylinder", [0, 0, 0], [r * 2, width, r * 2], rot=axle, sub=1, segments=12, bevel=round(r * 0.16, 3))
    if style == "stock":
        return [part("cylinder", [0, 0, 0], [r * 1.25, width + 0.02, r * 1.25], rot=axle, segments=8), tyre]
    hub = part("cylinder", [0, 0, 0], [r * 0.45, width + 0.04, r * 0.45], rot=axle, segments=8)
    if style == "spokes":
        count, length, thick, ring = 5, r * 0.6, 0.07, r * 1.2
    elif style == "dish":
        count, length, thick, ring = 8, r * 0.7, 0.04, r * 1.45
    else:  # turbine
        count, length, thick, ring = 12, r * 0.55, 0.03, r * 1.1
    parts = [hub, part("cylinder", [0, 0, 0], [ring, width + 0.01, ring], rot=axle, segments=16)]
    for k in range(count):
        angle = 360.0 * k / count
        a = math.radians(angle)
        # Pitching a spoke by the angle swings its length from +y towards +z.
        centre = [math.cos(a) * length / 2, math.sin(a) * length / 2]
        for x in (-(width / 2 + 0.02), width / 2 + 0.02):
            parts.append(part("box", [x, centre[0], centre[1]], [0.025, length, thick], rot=[round(angle, 3), 0, 0]))
    return parts + [tyre]


def wheel(name, x, z, c):
    r = c["r"]
    top = r * 0.9 + c.get("raised", 0) + c["travel"] * 0.5
    friction_side = {"extremumSlip": 1.5, "extremumValue": 1.05, "asymptoteSlip": 4.0, "asymptoteValue": 0.75,
                     "stiffness": 1.0}
    friction_forward = {"extremumSlip": 2.0, "extremumValue": 1.1, "asymptoteSlip": 5.0, "asymptoteValue": 0.6,
                        "stiffness": 1.0}
    return {"name": name, "position": [x, top, z], "components": [{
        "type": "WheelCollider", "radius": r, "suspensionDistance": c["travel"],
        "suspensionSpring": {"spring": c["spring"], "damper": c["spring"] * 0.09, "targetPosition": 0.5},
        "forwardFriction": friction_forward, "sidewaysFriction": friction_side, "groundLayerMask": -257}],
        "children": [{"name": "wheel", "components": [{
            "type": "MeshRenderer", "mesh": {"parts": rim_parts(c, "stock")}, "materials": [RIM, TYRE]}]}]}


def catalogues(c):
    """The car's shop lists. Prices follow the economy: a career level pays 1000 coins."""
    n, accent, paint = c["n"], ACCENTS[c["n"]], c["color"]
    # Prints multiply the paint: white lets it show, the accent lays a second colour over it.
    print_recipes = [
        image("stripes", ["#FFFFFF", "#FFFFFF", accent], 128, count=6, angle=90),
        image("checker", ["#FFFFFF", accent], 128, count=8),
        image("flames", ["#FFFFFF", "#FF5A00", "#FFD200"], 128, count=5),
        image("chevrons", ["#FFFFFF", accent], 128, count=4),
    ]
    prints = [{"PrintImage": r, "PrintTexture": r, "Price": p}
              for r, p in zip(print_recipes, [0, 300 + 20 * n, 500 + 20 * n, 640 + 20 * n])]
    # Stickers are tinted by the sticker colour, so most are drawn in white.
    sticker_recipes = [
        image("star", [CLEAR, "#FFFFFF"], 128),
        image("badge", [CLEAR, "#1A3C8C", "#FFFFFF"], 128, text="POLICE"),
        image("badge", [CLEAR, "#FFFFFF", accent], 128, text=str(n)),
        image("flames", [CLEAR, "#FF4000", "#FFC000"], 128, count=3),
        image("checker", ["#FFFFFF", "#111111"], 128, count=4),
    ]
    stickers = [{"StickerImage": r, "StickerTexture": None, "Price": p}
                for r, p in zip(sticker_recipes, [0, 150, 200, 300, 400])]
    wheels = []
    for style, colour, price, icon in [
            ("stock", RIM, 0, image("badge", [CLEAR, RIM, "#333333"], 64, text="S")),
            ("spokes", "#3A3D42", 400 + 20 * n, image("star", [CLEAR, "#3A3D42"], 64, count=5)),
            ("dish", "#D4AF37", 600 + 20 * n, image("dots", [CLEAR, "#D4AF37"], 64, count=3)),
            ("turbine", "#202020", 740 + 20 * n, image("star", [CLEAR, "#202020"], 64, count=12))]:
        wheels.append({"WheelMesh": {"parts": rim_parts(c, style)}, "MaterialReplace1": colour,
                       "MaterialReplace2": TYRE, "WheelImage": icon, "Price": price})
    spoilers = [{"Price": p, "SpoilerImage": image("chevrons", [CLEAR, colour], 64, count=k, angle=90),
                 "SpoilerTexture": None}
                for p, colour, k in [(500, "#1E1E1E", 1), (800, "#B8BCC2", 2), (1200, "#D02020", 3)]]
    engines = [{"EngineImage": image("badge", [CLEAR, "#E8E8E8", "#C81E1E"], 64, text=t), "EngineTexture": None,
                "Price": p} for t, p in [("I", 1500), ("II", 3000), ("III", 5000)]]
    return {"printsCollection": prints, "stickersCollection": stickers, "wheelsCollection": wheels,
            "spoilerCollection": spoilers, "engineCollection": engines, "suspensionCollection": [{"Price": 800}]}


def health_bar(c):
    """Hidden unless shown: over a racer's roof while it can be hit online."""
    w, h, l, base, y, cabin_l, cabin_h, cabin_z, bonnet_l = dims(c)
    return {"name": "HealthBar", "active": False, "position": [0, round(y + h / 2 + cabin_h + 0.55, 4), cabin_z],
            "components": [
                # It only holds the health: as a live widget it would take the screen's touches
                # from the driving controls, a world object laid out as a screen-wide one.
                {"type": "Slider", "enabled": False, "minValue": 0, "maxValue": 1, "value": 1},
                {"type": "HealthBarDisplay", "fill": {"ref": "HealthBar/Fill"}, "fullWidth": 1.0}],
            "children": [
                box("Back", [0, 0, 0], [1.06, 0.16, 0.04], {"color": "#1A1A1A", "shader": "unlit"}),
                box("Fill", [0, 0, 0], [1.0, 0.1, 0.06], {"color": "#33D940", "shader": "unlit"})]}


def police_collider(c):
    """The police car's detection zone around it: a trigger on the car's own layer, so it neither
    pushes nor is felt by the car's wheels, and no part of the body's mass."""
    w, h, l, base, y, cabin_l, cabin_h, cabin_z, bonnet_l = dims(c)
    return {"name": "PoliceCollider", "active": False, "layer": 8, "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, round(y, 4), 0], "size": [w + 3, 2.5, l + 4]},
        {"type": "PoliceCollider", "CarCustomizer": {"ref": ""}}]}


def catch_zone(c):
    """A box a little larger than the body: each time a computer-driven car's body comes into it,
    one contact of the chase. The CarCollider asks the physics what is inside it each step; it is
    no trigger on the car's body, which every zone the car passes would reach a second time."""
    w, h, l, base, y, cabin_l, cabin_h, cabin_z, bonnet_l = dims(c)
    return {"name": "CatchZone", "components": [
        {"type": "CarCollider", "car": {"ref": ""}, "zoneCenter": [0, round(y + cabin_h / 2, 4), 0],
         "zoneSize": [round(w + 0.6, 3), round(h + cabin_h, 3), round(l + 0.8, 3)]}]}


# Where each parking-sensor level comes on, in metres past the bumper, nearest first: the
# sensor lights the first level an obstacle is within, so the order runs from near to far.
SENSOR_REACH = [("Near", 0.4, 1.35), ("Mid", 0.9, 1.1), ("Far", 1.6, 0.9)]  # name, metres, beep pitch


def parking_sensor(c, front):
    """A parking sensor on one bumper. The sensor measures from the car body's collider object,
    which stands at the car's root (the middle of the car, on the ground), to the obstacle's
    point nearest the sensor, at bumper height; each level's rate is its reach past the bumper
    over that distance, as a share of the farthest reach (`maxdistance`). The trigger box starts
    at the bumper, covers the car's width and stays clear of the road, so a flat street is no
    obstacle. Nearer levels beep higher and faster (the same pip, played at a higher pitch)."""
    w, h, l, base, y, cabin_l, cabin_h, cabin_z, bonnet_l = dims(c)
    side = "Front" if front else "Back"
    ahead = 1 if front else -1
    far = SENSOR_REACH[-1][1]

    def from_root(reach):
        return math.hypot(l / 2 + reach, y)

    maxdistance = from_root(far)
    beeps = [{"name": name, "components": [
        {"type": "AudioSource", "clip": "beep", "loop": True, "pitch": pitch, "volume": 0.6,
         "playOnAwake": False, "spatialBlend": 0}]} for name, _, pitch in SENSOR_REACH]
    levels = [{"AS": {"ref": "ParkingSensors/%s/%s" % (side, name), "type": "AudioSource"},
               "rate": round(from_root(reach) / maxdistance, 4)} for name, reach, _ in SENSOR_REACH]
    return {"name": side, "layer": 8, "position": [0, round(y, 4), round(ahead * l / 2, 4)], "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0, round(ahead * far / 2, 4)],
         "size": [round(w, 4), round(h * 0.8, 4), far]},
        {"type": "SensorScript", "levels": levels, "maxdistance": round(maxdistance, 4), "isFront": front},
        {"type": "SensorConnector", "carController": {"ref": "", "type": "VehicleController"}},
        # Only while parking: a car driving on takes ramps and kickers without a beep.
        {"type": "SensorSpeedLimit", "carController": {"ref": "", "type": "VehicleController"}, "maxSpeed": 15}],
        "children": beeps}


# The driver's side: the car's left, where the seated driver sits and the walking avatar gets
# out. Positions are from the car's root, which stands on the ground.
def driver_parts(c):
    """The seated driver, the walking avatar and the police officer parked at the driver's door
    with their camera, the driver rig the avatar takes the seat with, the door it interacts
    with, the arrow over the roof, the brake lights, the mud and water splashes and the tyre
    probes that leave tracks in soft ground."""
    w, h, l, base, y, cabin_l, cabin_h, cabin_z, bonnet_l = dims(c)
    # The seat's cushion; a figure's hips stand 0.9 m over its soles.
    seat_x, seat_y = round(-w * 0.22, 3), round(base + 0.35, 3)
    door_x = round(-(w / 2 + 0.9), 3)
    spawn = "AvatarSpawnLocation"
    walker = [{"type": "AvatarController", "viewCamera": {"ref": spawn + "/AvatarCamera"}},
              {"type": "AvatarIK"}, {"type": "DriveAbility"}, {"type": "VerifyIfMoving"}]
    avatar = {"prefab": "Avatar", "name": "Avatar", "tag": "PlayerCollider", "active": False, "components": walker}
    police = {"prefab": "PoliceMan", "name": "PoliceMan", "tag": "PlayerCollider", "active": False,
              "components": [dict(x) for x in walker]}
    camera = {"name": "AvatarCamera", "active": False, "position": [0, 2.2, -4.5], "components": [
        {"type": "Camera", "fieldOfView": 60, "nearClip": 0.1, "farClip": 1200},
        {"type": "AvatarCamera", "character": {"ref": spawn + "/Avatar"}}, {"type": "AudioListener"}]}
    limbs = [("LeftHand", [-0.2, 0.55, 0.45]), ("RightHand", [0.2, 0.55, 0.45]),
             ("LeftElbow", [-0.35, 0.35, 0.15]), ("RightElbow", [0.35, 0.35, 0.15]),
             ("LeftFoot", [-0.12, -0.35, 0.75]), ("RightFoot", [0.12, -0.35, 0.75]),
             ("LeftKnee", [-0.15, 0.2, 0.55]), ("RightKnee", [0.15, 0.2, 0.55])]
    rig_fields = {"%sIKTarget" % goal: {"ref": "DriverRig/" + goal} for goal, _ in limbs}
    rig = {"name": "DriverRig", "position": [seat_x, seat_y, round(cabin_z - 0.1, 3)], "components": [
        dict({"type": "VehicleDriverRig", "FollowTemplate": "SeatFollow", "drivePosition": {"ref": "DriverRig/Seat"},
              "lookPosition": {"ref": "DriverRig/Look"}}, **rig_fields)],
        "children": [{"name": "Seat", "position": [0, -0.9, 0]}, {"name": "Look", "position": [0, 0, 6]}] +
        [{"name": goal, "position": pos, "components": [{"type": "IkTargetMarker", "goal": goal}]} for goal, pos in limbs]}
    door = {"name": "InteractLocation", "layer": 8, "position": [door_x, 0, round(cabin_z, 3)], "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.2, 0], "size": [0.8, 1.2, 0.8]},
        {"type": "Interactable"}]}
    arrow = {"name": "Arrow", "active": False, "position": [0, round(base + h + 1.0, 3), 0],
             "components": [{"type": "ArrowCar"}], "children": [
        {"name": "Shaft", "position": [0, 0, -0.3], "components": [
            {"type": "MeshRenderer", "shape": "box", "size": [0.25, 0.12, 0.9], "materials": [ARROW]}]},
        {"name": "Head", "position": [0, 0, 0.35], "rotation": [90, 0, 0], "components": [
            {"type": "MeshRenderer", "shape": "wedge", "size": [0.7, 0.5, 0.12], "materials": [ARROW]}]}]}
    brake = {"name": "BrakeLights", "active": False, "children": [
        {"name": side, "position": [sx * w * 0.36, round(y + h * 0.2, 3), round(-l / 2 - 0.03, 3)], "components": [
            {"type": "MeshRenderer", "shape": "box", "size": [round(w * 0.19, 3), 0.13, 0.03],
             "materials": [{"color": "#FF2020", "shader": "unlit"}]}]} for side, sx in (("Left", -1), ("Right", 1))]}
    # On while the car splashes through mud or water (SlowDownInMud switches them); the spray
    # itself comes from the car's effects, so it settles after the splash is off.
    splash = lambda name: {"name": name, "active": False, "position": [0, 0.2, round(-l / 2 + 0.4, 3)]}  # noqa: E731
    axle = l / 2 - max(0.72, c["r"] * 2.1)
    track = w / 2 - tyre_width(c) / 2 + 0.05
    # At the rear hubs, clear of the ground: what presses soft ground into tracks.
    # On the car's own layer, which its wheels' rays pass through.
    tyres = [{"name": "Tyre" + side, "tag": "DirtRoad", "layer": 8, "position": [sx * track, round(c["r"], 3), round(-axle, 3)], "components": [
        {"type": "SphereCollider", "radius": 0.1, "isTrigger": True}, {"type": "TerrainDeformation"}]}
        for side, sx in (("L", -1), ("R", 1))]
    children = [
        {"prefab": "SeatedDriver", "name": "SeatedDriver", "position": [seat_x, round(seat_y - 0.85, 3), round(cabin_z - 0.1, 3)],
         "scale": [0.92, 0.92, 0.92]},
        {"name": spawn, "layer": 8, "position": [door_x, 0, round(cabin_z, 3)], "components": [
            # The door's reach: as far as a player on foot would still call being at the car.
            {"type": "BoxCollider", "isTrigger": True, "center": [0.3, 1.0, 0], "size": [3.0, 2.0, 4.4]},
            {"type": "AvatarSpawnLocation", "activeCarObject": {"ref": ""}}],
         "children": [avatar, police, camera]},
        rig, door, arrow, brake, splash("MudSplash"), splash("WaterSplash"),
        {"name": "Tyres", "children": tyres}, effects(c),
    ]
    components = [
        {"type": "CarGravity", "AvatarToHide": {"ref": "SeatedDriver"},
         "AdventureAvatarToHide": {"ref": spawn + "/Avatar"}, "AdventureAvatarCamera": {"ref": spawn + "/AvatarCamera"},
         "AvatarSpawnLocation": {"ref": spawn}, "PoliceMan": {"ref": spawn + "/PoliceMan"}, "ArrowCarObj": {"ref": "Arrow"}},
        {"type": "SlowDownInMud", "mudSplash": {"ref": "MudSplash"}, "waterSplash": {"ref": "WaterSplash"}, "CarObj": {"ref": ""}},
        {"type": "Arabaisiksistmei", "Stoplar": {"ref": "BrakeLights"}},
        dict({"type": "CarEffects", "car": {"ref": "", "type": "VehicleController"},
              "mudSplash": {"ref": "MudSplash"}, "waterSplash": {"ref": "WaterSplash"}},
             **{field: {"ref": "Effects/" + name, "type": "ParticleEmitter"} for field, name in EFFECT_FIELDS}),
    ]
    return components, children


# The car's particles: emitters that CarEffects turns on and off (and moves to the tyres).
def emitter(**fields):
    return dict({"type": "ParticleEmitter", "emitting": False}, **fields)


SMOKE = emitter(rate=30, maxParticles=80, lifetime=1.6, lifetimeRandom=0.3, startSpeed=1.2, speedRandom=0.5,
                direction=[0, 1, -0.3], spread=50, startSize=0.8, endSize=3.4, sizeRandom=0.3,
                startColor="#DCDCDC78", endColor="#EEEEEE00", gravity=[0, 0.8, 0], drag=1.2, inheritVelocity=0.25)
DUST = emitter(rate=25, maxParticles=60, lifetime=1.3, lifetimeRandom=0.3, startSpeed=1.5, speedRandom=0.5,
               direction=[0, 1, -0.5], spread=45, startSize=0.7, endSize=3.0, sizeRandom=0.3,
               startColor="#D2BC96B4", endColor="#DCC8A400", gravity=[0, 0.2, 0], drag=1.5, inheritVelocity=0.3)
FLAME = emitter(worldSpace=False, additive=True, shape="streak", rate=90, maxParticles=30, lifetime=0.2,
                lifetimeRandom=0.4, startSpeed=6, speedRandom=0.3, direction=[0, 0.08, -1], spread=8,
                startSize=0.6, endSize=0.15, startColor="#FFE08CFF", endColor="#FF3C1000")
SPARKS = emitter(additive=True, shape="streak", rate=0, maxParticles=60, lifetime=0.45, lifetimeRandom=0.5,
                 startSpeed=6, speedRandom=0.6, spread=65, startSize=0.1, endSize=0.05,
                 startColor="#FFC860FF", endColor="#FF602000", gravity=[0, -9.81, 0], drag=0.3)
MUD_SPRAY = emitter(rate=60, maxParticles=80, lifetime=1.0, lifetimeRandom=0.3, startSpeed=6, speedRandom=0.5,
                    direction=[0, 1, -0.5], spread=55, startSize=0.5, endSize=0.9, sizeRandom=0.4,
                    startColor="#94704AF0", endColor="#7A583600", gravity=[0, -9.81, 0], inheritVelocity=0.4)
WATER_SPRAY = emitter(rate=80, maxParticles=100, lifetime=0.9, lifetimeRandom=0.3, startSpeed=5, speedRandom=0.5,
                      direction=[0, 1, -0.5], spread=55, startSize=0.4, endSize=1.1, sizeRandom=0.4,
                      startColor="#E6F4FFD8", endColor="#F2FAFF00", gravity=[0, -9.81, 0], inheritVelocity=0.4)
EFFECT_FIELDS = [("smokeLeft", "SmokeL"), ("smokeRight", "SmokeR"), ("dustLeft", "DustL"), ("dustRight", "DustR"),
                 ("boostFlame", "BoostFlame"), ("sparks", "Sparks"), ("mudSpray", "MudSpray"),
                 ("waterSpray", "WaterSpray")]


def effects(c):
    w, h, l, base, y, cabin_l, cabin_h, cabin_z, bonnet_l = dims(c)
    axle = l / 2 - max(0.72, c["r"] * 2.1)
    track = w / 2 - tyre_width(c) / 2 + 0.05
    seeded = lambda look, k: dict(look, seed=c["n"] * 10 + k)  # noqa: E731
    tyre = lambda name, sx, look, k: {"name": name, "position": [round(sx * track, 3), 0.12, round(-axle, 3)],  # noqa: E731
                                      "components": [seeded(look, k)]}
    rear = [0, 0.3, round(-axle - 0.3, 3)]
    return {"name": "Effects", "children": [
        tyre("SmokeL", -1, SMOKE, 1), tyre("SmokeR", 1, SMOKE, 2), tyre("DustL", -1, DUST, 3), tyre("DustR", 1, DUST, 4),
        # Out of the exhaust under the rear bumper, on the right.
        {"name": "BoostFlame", "position": [round(w * 0.28, 3), round(base + 0.1, 3), round(-l / 2 - 0.15, 3)],
         "components": [seeded(FLAME, 5)]},
        {"name": "Sparks", "components": [seeded(SPARKS, 6)]},
        {"name": "MudSpray", "position": rear, "components": [seeded(MUD_SPRAY, 7)]},
        {"name": "WaterSpray", "position": rear, "components": [seeded(WATER_SPRAY, 8)]}]}


ARROW = {"color": "#FFD23C", "shader": "unlit"}


def car(c):
    parts = body_parts(c)
    w, h, l, base, y, cabin_l, cabin_h, cabin_z, bonnet_l = dims(c)
    axle = l / 2 - max(0.72, c["r"] * 2.1)
    # The tyres stand a few centimetres proud of the body, so they show from behind and the side.
    track = w / 2 - tyre_width(c) / 2 + 0.05
    wheels = [wheel("FL", -track, axle, c), wheel("FR", track, axle, c),
              wheel("RL", -track, -axle, c), wheel("RR", track, -axle, c)]
    root_name = "Golf-%d" % c["n"]
    # A raised car lifts its body, not its weight: keeping the centre of mass low keeps the
    # offroader on its wheels through a fast slalom.
    mass_y = base + 0.15 - c.get("raised", 0) * 0.75
    # A front-driven car carries its engine over the driven wheels, so they keep their grip as
    # the weight shifts back under power.
    mass_z = 0.25 if c["drive"] == 0 else 0.05
    customization = {
        "type": "CarCustomization", "CarId": c["n"] - 1,
        "CarBodyColor": {"ref": "Body/Paint"}, "CarBodyTextureNbr": 0, "FullPaintCarBody": True,
        "CarWindowsColor": {"ref": "Body/Windows"},
        "Wheels": [{"ref": "Wheels/" + name} for name in ("FL", "FR", "RL", "RR")],
        "Stickers": [{"ref": "Body/Stickers/" + name} for name in STICKER_NAMES],
        "Spoilers": [{"ref": "Body/Spoilers/" + name} for name in SPOILER_NAMES],
        "PoliceSiren": {"ref": "Siren"}, "HealthBar": {"ref": "HealthBar"},
        "PoliceCollider": {"ref": "PoliceCollider"},
        "PoliceBodyColor": POLICE_PAINT[POLICE_SCHEME[c["n"]]], "PoliceLivery": {"ref": "Body/PoliceLivery"},
    }
    customization.update(catalogues(c))
    driver_components, driver_children = driver_parts(c)
    return {
        "name": root_name, "tag": "Player", "layer": 8,
        "_": "%s, car %d" % (c["kind"], c["n"]),
        "components": [
            {"type": "Rigidbody", "mass": c["mass"], "drag": 0, "angularDrag": 0.4,
             "centerOfMass": [0, round(mass_y, 4), mass_z], "interpolation": 1},
            {"type": "AudioSource", "clip": "engine", "loop": True, "volume": 0.5, "spatialBlend": 0.8},
            {"type": "NetworkCarSync", "CarId": c["n"] - 1},
            # Online, other players' copies show on the map and follow their cars there; the own
            # car shows as the player's arrow (single play switches this off).
            {"type": "ObjectToDrawOnMap", "mapId": "OtherPlayer", "icon": {"file": "maps/icons/OtherPlayer.png"}},
            # Other players' copies glide between the owner's streamed poses, wheels included.
            {"type": "MotionSmoother", "children": [{"ref": "Wheels/%s/wheel" % w} for w in ("FL", "FR", "RL", "RR")]},
            {"type": "VehicleController", "engineTorque": TUNING[c["n"]]["torque"], "maxspeed": c["top"],
             "engineMaxRpm": TUNING[c["n"]]["rpm"], "finalDriveRatio": TUNING[c["n"]]["final"],
             "gearRatios": TUNING[c["n"]]["gears"], "airDrag": TUNING[c["n"]]["air"],
             "driveTrain": c["drive"], "brakeTorque": c["mass"] * 2.2, "handbrakeTorque": c["mass"] * 4.5,
             "FrontLeftWheelCollider": {"ref": "Wheels/FL"}, "FrontRightWheelCollider": {"ref": "Wheels/FR"},
             "RearLeftWheelCollider": {"ref": "Wheels/RL"}, "RearRightWheelCollider": {"ref": "Wheels/RR"},
             "engineSound": {"ref": "", "type": "AudioSource"}},
            *driver_components,
            customization,
        ],
        "children": [
            {"name": "Body", "children": parts},
            {"name": "Colliders", "children": [
                {"name": "DriverCollider", "components": [
                    {"type": "BoxCollider", "isTrigger": True, "center": [-0.4, y + 0.3, cabin_z],
                     "size": [0.6, 0.9, 0.9]}]}]},
            {"name": "HornSound", "components": [{"type": "AudioSource", "clip": "horn", "spatialBlend": 0.8}]},
            {"name": "Wheels", "children": wheels},
            {"name": "Siren", "active": False, "components": [
                {"type": "AudioSource", "clip": "siren", "loop": True, "spatialBlend": 0.8},
                {"type": "PoliceSiren", "redLights": [{"ref": "Siren/Red"}], "blueLights": [{"ref": "Siren/Blue"}],
                 "sirenSound": {"ref": "Siren", "type": "AudioSource"}}],
             "children": light_bar(c)},
            health_bar(c),
            police_collider(c),
            {"name": "ParkingSensors", "children": [parking_sensor(c, True), parking_sensor(c, False)]},
        ] + driver_children + [catch_zone(c)],
    }


# The cars the game drives itself: the player's car of the same number, body, wheels, tuning and
# controller alike, without what only a player's car needs (the driver and his avatars, the
# garage's parts, the online sync, the parking sensors), so forty of them cost little.
def driven_car(c, role):
    player = car(c)
    keep_components = ("Rigidbody", "AudioSource", "VehicleController")
    components = [dict(x) for x in player["components"] if x["type"] in keep_components]
    body = next(ch for ch in player["children"] if ch["name"] == "Body")
    wheels = next(ch for ch in player["children"] if ch["name"] == "Wheels")
    # No garage parts, and the police livery only on the police cars.
    dropped = ("Stickers", "Spoilers") + (() if role == "police" else ("PoliceLivery",))
    parts = [dict(p) for p in body["children"] if p["name"] not in dropped]
    collider = parts[0]
    # The small boxes (bumpers, lamps, stripes) as one mesh: forty cars' worth of renderers less.
    trim = [p for p in parts if len(p.get("components", [])) == 1 and "shape" in p["components"][0].get("mesh", {})
            and not p.get("children")]
    if trim:
        materials = []
        merged = []
        for p in trim:
            r = p["components"][0]
            if r["materials"][0] not in materials:
                materials.append(r["materials"][0])
            merged.append(dict(r["mesh"], position=p["position"], **({"rotation": p["rotation"]} if "rotation" in p else {}),
                               **({"subMesh": materials.index(r["materials"][0])} if materials.index(r["materials"][0]) else {})))
        parts = [p for p in parts if p not in trim] + [mesh_object("Trim", merged, materials)]
    if role == "traffic":
        name, tag = "TrafficCar-%d" % c["n"], "Trafik Arabalar"
        collider["tag"] = tag
        children = [{"name": "Body", "children": parts}, wheels]
    else:
        name, tag = ("AiPoliceCar-%d" if role == "police" else "ThiefCar-%d") % c["n"], "AiCar"
        collider["tag"] = tag
        collider["components"] = collider["components"] + [
            {"type": "AiHealthManager", "AiCar": {"ref": ""}, "HealthBar": {"ref": "HealthBar"},
             "AiCarRigidBody": {"ref": ""}},
            {"type": "OutlineHighlight", "enabled": False, "target": {"ref": "Body"}}]
        if role == "police":
            # Painted and lit as the police: the livery on, the light bar flashing.
            paint = next(p for p in parts if p["name"] == "Paint")
            paint["components"] = [dict(x, materials=[POLICE_PAINT[POLICE_SCHEME[c["n"]]]]) if x["type"] == "MeshRenderer"
                                   else x for x in paint["components"]]
            livery = next(p for p in parts if p["name"] == "PoliceLivery")
            livery["active"] = True
        siren = next(ch for ch in player["children"] if ch["name"] == "Siren")
        if role == "police":
            siren = dict(siren, active=True)
            siren["components"] = [dict(x, sirenOn=True) if x["type"] == "PoliceSiren" else x for x in siren["components"]]
        health = next(ch for ch in player["children"] if ch["name"] == "HealthBar")
        children = [{"name": "Body", "children": parts}, wheels, siren, health,
                    {"name": "SkidSound", "components": [
                        {"type": "AudioSource", "clip": "skid", "loop": True, "volume": 0, "spatialBlend": 0.9}]}]
        components.append({"type": "SkidMarks"})
        components.append({"type": "AiDriver", "chases": role == "police", "cruiseKmh": 50,
                           "chaseKmh": 115 if role == "police" else 105, "seed": c["n"],
                           "skidSound": {"ref": "SkidSound", "type": "AudioSource"}})
    return {"name": name, "tag": tag, "layer": 8, "_": "%s, car %d, driven by the game" % (c["kind"], c["n"]),
            "components": components, "children": children}


# What the seated avatar rides: made by each car's driver rig at its seat, and kept there.
SEAT_FOLLOW = {"name": "SeatFollow", "_": "written by make_vehicles.py", "components": [
    {"type": "Rigidbody", "isKinematic": True, "useGravity": False}, {"type": "FollowVehiclePosition"}]}


def main():
    write_json(os.path.join("prefabs", "SeatFollow.json"), SEAT_FOLLOW)
    for c in CARS:
        write_json(os.path.join("prefabs", "Golf-%d.json" % c["n"]), car(c), ensure_ascii=True)
        for role in ("traffic", "thief", "police"):
            prefab = driven_car(c, role)
            write_json(os.path.join("prefabs", prefab["name"] + ".json"), prefab, ensure_ascii=True)
    print("wrote", len(CARS), "cars, each also as a traffic car, a thief's car and a police car")


if __name__ == "__main__":
    main()
