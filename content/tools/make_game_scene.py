#!/usr/bin/env python3
"""Builds the career's game scene "GameScene": the mega-ramp course (20 sky tracks), the parking
course (15 cone courses ending in a marked bay), the free ride city (city.py), the driving camera and the
level HUD (start lights, end screen, fail panel, countdown, reposition, popups).

Every level is a short list of segments below; `MegaTrack` and `ParkingCourse` walk a cursor
(position and heading) along it and drop the pieces. Levels get longer, narrower and their gaps
wider along the career. Only the selected level is switched on when the scene starts, so all
levels of a course share the same place in the world.
Run from the repository root: python3 content/tools/make_game_scene.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ground_surfaces import surfaces  # noqa: E402
from hud import driving_hud, parking_sensor_panel, pause_glyph, plated  # noqa: E402
import map_panel  # noqa: E402
import city  # noqa: E402
import city_police  # noqa: E402
import city_quests  # noqa: E402
from ad_panels import native_card, native_fields  # noqa: E402
from content_folder import write_json  # noqa: E402
from roads import write_roads  # noqa: E402
import mission_courses  # noqa: E402
import traffic_objects  # noqa: E402
from menu_texts import translate_labels  # noqa: E402

# ---------------------------------------------------------------------------------------------
# Mega-ramp levels. Segments (lengths in metres):
#   ("down", L, drop)    a slope losing `drop` over L (negative climbs)
#   ("flat", L)          plain road
#   ("kick", L, h)       a kicker wedge rising h over L at the end of the road
#   ("gap", L, drop)     open air; the next piece starts L further on and `drop` lower
#   ("pad", L)           a wide landing pad
#   ("turn", degrees)    a curve; positive turns right
#   ("width", w)         the road width from here on
#   ("cp",)              a checkpoint across the road
#   ("bridge", L, w)     a narrow bridge of width w
# Each level starts on a start platform and ends on the finish platform.
# The cars' extra gravity pulls them down faster than the world's alone: the gaps as listed are
# flown at the world's gravity, and scaled to what a car pressed down that hard clears.
GAP_SCALE = 0.65
MEGA_LEVELS = [
    # 1: a straight run with one small jump.
    [("width", 14), ("down", 40, 10), ("flat", 30), ("kick", 6, 1.0), ("gap", 6, 1), ("pad", 50)],
    # 2: a longer straight, two small jumps.
    [("width", 14), ("down", 40, 10), ("flat", 25), ("kick", 6, 1.0), ("gap", 8, 1), ("pad", 45), ("cp",),
     ("flat", 20), ("kick", 6, 1.0), ("gap", 8, 1), ("pad", 50)],
    # 3: a gentle right turn between the jumps.
    [("width", 13), ("down", 40, 10), ("flat", 20), ("kick", 6, 1.2), ("gap", 10, 1.5), ("pad", 45), ("cp",),
     ("turn", 45), ("flat", 25), ("kick", 6, 1.2), ("gap", 10, 1.5), ("pad", 50)],
    # 4: a narrower road and a climb.
    [("width", 12), ("down", 45, 12), ("flat", 20), ("kick", 6, 1.2), ("gap", 11, 1.5), ("pad", 45), ("cp",),
     ("down", 20, 4), ("flat", 20), ("down", 20, -3), ("kick", 6, 1.2), ("gap", 10, 1.5), ("pad", 50)],
    # 5: the first bridge.
    [("width", 12), ("down", 45, 12), ("flat", 20), ("kick", 6, 1.3), ("gap", 12, 2), ("pad", 45), ("cp",),
     ("bridge", 35, 7), ("width", 12), ("flat", 10), ("kick", 6, 1.3), ("gap", 12, 2), ("pad", 50)],
    # 6: left then right.
    [("width", 11), ("down", 45, 12), ("kick", 6, 1.3), ("gap", 12, 2), ("pad", 45), ("cp",),
     ("turn", -45), ("flat", 25), ("kick", 6, 1.3), ("gap", 12, 2), ("pad", 40), ("cp",),
     ("turn", 45), ("flat", 20), ("kick", 6, 1.3), ("gap", 12, 2), ("pad", 50)],
    # 7: a long drop into a bigger jump.
    [("width", 11), ("down", 55, 16), ("flat", 15), ("kick", 7, 1.6), ("gap", 15, 3), ("pad", 45), ("cp",),
     ("bridge", 40, 6.5), ("width", 11), ("down", 20, 5), ("kick", 6, 1.3), ("gap", 12, 2), ("pad", 50)],
    # 8: a right-angle corner.
    [("width", 10), ("down", 50, 14), ("kick", 7, 1.5), ("gap", 14, 2.5), ("pad", 45), ("cp",),
     ("turn", 90), ("flat", 15), ("down", 25, 6), ("kick", 7, 1.5), ("gap", 14, 2.5), ("pad", 50)],
    # 9: three jumps.
    [("width", 10), ("down", 50, 14), ("kick", 7, 1.5), ("gap", 15, 2.5), ("pad", 40), ("cp",),
     ("down", 20, 5), ("kick", 7, 1.5), ("gap", 15, 2.5), ("pad", 40), ("cp",),
     ("turn", -45), ("down", 25, 6), ("kick", 7, 1.5), ("gap", 14, 2.5), ("pad", 50)],
    # 10: a long bridge over the void.
    [("width", 10), ("down", 50, 14), ("kick", 7, 1.6), ("gap", 16, 3), ("pad", 40), ("cp",),
     ("bridge", 60, 6), ("width", 10), ("down", 25, 7), ("kick", 7, 1.6), ("gap", 16, 3), ("pad", 50)],
    # 11: zig-zag.
    [("width", 9), ("down", 50, 14), ("kick", 7, 1.6), ("gap", 16, 3), ("pad", 40), ("cp",),
     ("turn", 45), ("flat", 20), ("turn", -90), ("flat", 20), ("turn", 45), ("down", 25, 7),
     ("kick", 7, 1.6), ("gap", 16, 3), ("pad", 50)],
    # 12: climbs between jumps.
    [("width", 9), ("down", 55, 16), ("kick", 7, 1.7), ("gap", 17, 3), ("pad", 40), ("cp",),
     ("down", 25, 8), ("flat", 10), ("down", 20, -3), ("kick", 7, 1.6), ("gap", 15, 3), ("pad", 40), ("cp",),
     ("down", 25, 7), ("kick", 7, 1.6), ("gap", 16, 3), ("pad", 50)],
    # 13: a bridge after a corner.
    [("width", 9), ("down", 55, 16), ("kick", 7, 1.7), ("gap", 17, 3), ("pad", 40), ("cp",),
     ("turn", 90), ("bridge", 40, 5.5), ("width", 9), ("down", 25, 8), ("kick", 7, 1.7), ("gap", 17, 3),
     ("pad", 50)],
    # 14: four jumps.
    [("width", 8.5), ("down", 55, 16), ("kick", 7, 1.7), ("gap", 18, 3.5), ("pad", 40), ("cp",),
     ("down", 20, 6), ("kick", 7, 1.7), ("gap", 16, 3), ("pad", 40), ("cp",),
     ("turn", -45), ("down", 20, 6), ("kick", 7, 1.7), ("gap", 16, 3), ("pad", 40), ("cp",),
     ("turn", 45), ("down", 25, 7), ("kick", 7, 1.7), ("gap", 17, 3), ("pad", 50)],
    # 15: a U in the sky.
    [("width", 8.5), ("down", 55, 16), ("kick", 7, 1.8), ("gap", 18, 3.5), ("pad", 40), ("cp",),
     ("turn", 90), ("flat", 20), ("turn", 90), ("down", 30, 9), ("kick", 7, 1.8), ("gap", 18, 3.5), ("pad", 50)],
    # 16: narrow bridges in a row.
    [("width", 8), ("down", 55, 16), ("kick", 7, 1.8), ("gap", 18, 3.5), ("pad", 40), ("cp",),
     ("bridge", 35, 5), ("width", 8), ("flat", 10), ("bridge", 35, 5), ("width", 8), ("down", 25, 8),
     ("kick", 7, 1.8), ("gap", 18, 3.5), ("pad", 50)],
    # 17: corners and a big jump.
    [("width", 8), ("down", 60, 18), ("kick", 8, 2.0), ("gap", 20, 4), ("pad", 40), ("cp",),
     ("turn", -90), ("flat", 15), ("down", 30, 9), ("kick", 7, 1.8), ("gap", 18, 3.5), ("pad", 40), ("cp",),
     ("turn", 90), ("down", 25, 8), ("kick", 7, 1.8), ("gap", 18, 3.5), ("pad", 50)],
    # 18: a long course.
    [("width", 7.5), ("down", 60, 18), ("kick", 8, 2.0), ("gap", 20, 4), ("pad", 40), ("cp",),
     ("bridge", 40, 5), ("width", 7.5), ("down", 25, 8), ("kick", 7, 1.8), ("gap", 18, 3.5), ("pad", 40), ("cp",),
     ("turn", 45), ("flat", 15), ("turn", 45), ("down", 25, 8), ("kick", 7, 1.8), ("gap", 18, 3.5), ("pad", 40),
     ("cp",), ("turn", -90), ("down", 25, 7), ("kick", 7, 1.8), ("gap", 18, 3.5), ("pad", 50)],
    # 19: narrow, high and long.
    [("width", 7), ("down", 60, 18), ("kick", 8, 2.0), ("gap", 21, 4), ("pad", 40), ("cp",),
     ("turn", 90), ("bridge", 45, 4.5), ("width", 7), ("down", 25, 8), ("kick", 8, 2.0), ("gap", 20, 4),
     ("pad", 40), ("cp",), ("turn", -90), ("flat", 10), ("turn", -90), ("down", 30, 9), ("kick", 8, 2.0),
     ("gap", 20, 4), ("pad", 50)],
    # 20: everything at once, hard but fair.
    [("width", 7), ("down", 65, 20), ("kick", 8, 2.1), ("gap", 22, 4.5), ("pad", 40), ("cp",),
     ("bridge", 45, 4.5), ("width", 7), ("down", 25, 8), ("kick", 8, 2.0), ("gap", 20, 4), ("pad", 40), ("cp",),
     ("turn", 90), ("flat", 10), ("turn", -90), ("bridge", 35, 4.5), ("width", 7), ("down", 25, 8),
     ("kick", 8, 2.0), ("gap", 20, 4), ("pad", 40), ("cp",), ("turn", -45), ("down", 30, 9), ("kick", 8, 2.1),
     ("gap", 22, 4.5), ("pad", 50)],
]

# ---------------------------------------------------------------------------------------------
# Parking levels. Segments:
#   ("lane", L, w)       a corridor of cones L long and w wide
#   ("slalom", n, step)  n cones on the centre line to weave round, `step` apart
#   ("turn", degrees)    a corner in a coned square; positive turns right
#   ("uturn", w)         a tight 180-degree turn inside a coned pocket w wide
#   ("gate", w)          a pair of barriers leaving a gap w wide
#   ("ramp", L, h)       a ramp up onto a deck h high (a car park level)
#   and last the bay: ("bay", kind, w, depth) with kind "forward", "reverse" or "parallel".
PARKING_LEVELS = [
    [("lane", 30, 7), ("bay", "forward", 3.6, 6.0)],
    [("lane", 25, 6.5), ("gate", 4.0), ("lane", 15, 6.5), ("bay", "forward", 3.4, 5.8)],
    [("lane", 25, 6.5), ("slalom", 3, 9), ("lane", 10, 6.5), ("bay", "forward", 3.3, 5.6)],
    [("lane", 30, 6.5), ("bay", "reverse", 3.6, 6.0)],
    [("lane", 20, 6), ("turn", 90), ("lane", 20, 6), ("bay", "forward", 3.2, 5.6)],
    [("lane", 35, 6.5), ("bay", "parallel", 2.8, 8.0)],
    [("lane", 20, 6), ("slalom", 4, 8), ("turn", -90), ("lane", 15, 6), ("bay", "reverse", 3.4, 5.8)],
    [("lane", 25, 6), ("uturn", 11), ("lane", 25, 6), ("bay", "forward", 3.1, 5.5)],
    [("lane", 20, 6), ("ramp", 14, 2.5), ("lane", 25, 6), ("bay", "forward", 3.1, 5.5)],
    [("lane", 20, 5.5), ("gate", 3.5), ("turn", 90), ("lane", 15, 5.5), ("bay", "parallel", 2.7, 7.5)],
    [("lane", 20, 5.5), ("slalom", 5, 7.5), ("uturn", 10.5), ("lane", 20, 5.5), ("bay", "reverse", 3.2, 5.6)],
    [("lane", 15, 5.5), ("ramp", 14, 2.5), ("turn", 90), ("lane", 15, 5.5), ("bay", "reverse", 3.1, 5.5)],
    [("lane", 15, 5.2), ("turn", -90), ("slalom", 4, 7), ("turn", 90), ("gate", 3.3), ("lane", 10, 5.2),
     ("bay", "parallel", 2.6, 7.2)],
    [("lane", 15, 5.2), ("ramp", 14, 2.5), ("lane", 10, 5.2), ("ramp", 14, 2.5), ("turn", 90), ("lane", 12, 5.2),
     ("bay", "forward", 2.9, 5.3)],
    [("lane", 15, 5), ("ramp", 14, 2.5), ("slalom", 4, 7), ("uturn", 10), ("gate", 3.2), ("turn", -90),
     ("lane", 12, 5), ("bay", "reverse", 2.9, 5.3)],
]

MEGA_START_HEIGHT = 90.0
FAIL_ZONE_HEIGHT = 4.0
MAX_MID_SLOPE = 0.12  # drop per metre of the slopes past the start
MAX_KICK_SLOPE = 0.16  # rise per metre of a kicker
TURN_RADIUS = 45.0
PARKING_ORIGIN = (0.0, 0.0, 0.0)

# Where a second online player's car drops in when another car stands on the drawn spot, in the
# spawn point's axes (x right, z ahead), a car's length (5 m) apart. Mega-ramp: beside the
# spawn and one car ahead, inside the narrowest start platform (+-7 m wide, 6 m behind the
# spawn to 18 m ahead). Parking: behind the start line and to its right, clear of the gantry's
# posts, the first lane's cones and the u-turn levels' way back on the left. Free ride: the two drawn spots, beside them and a car before and behind,
# on the open ground by the parking lot.
MEGA_DROP_IN_SPOTS = [[5, 0, 0], [-5, 0, 0], [0, 0, 6], [5, 0, 6], [-5, 0, 6]]
PARKING_DROP_IN_SPOTS = [[0, 0, -6], [5.5, 0, -6], [0, 0, -12], [5.5, 0, -12]]
FREE_RIDE_DROP_IN_SPOTS = [[0, 0, 0], [10, 0, 0], [-6, 0, 0], [16, 0, 0], [0, 0, -8], [10, 0, -8],
                           [0, 0, 8], [10, 0, 8]]

ROAD = "#3A3D46"
PAD = "#2F6FB5"
KICK = "#F08A24"
BRIDGE = "#C9A25A"
EDGE = "#F2F2F2"
RAIL = "#E23C3C"
CONE = "#FF7A1A"
BARRIER = ["#E8E8E8", "#D43A2F"]
PARKED = ["#3C7DD9", "#D9493C", "#3CB371", "#E0C040", "#8E5CC8", "#EDEDED"]


# --- primitives ------------------------------------------------------------------------------

def r(v):
    return [round(float(x), 3) for x in v]


def hdg(degrees):
    """A heading in (-180, 180]: the respawn reads a checkpoint's turn from its rotation."""
    d = (degrees + 180.0) % 360.0 - 180.0
    return round(180.0 if d == -180.0 else d, 3)


def visual(name, pos, size, color, rot=None, shape="box"):
    obj = {"name": name, "position": r(pos), "components": [
        {"type": "MeshRenderer", "shape": shape, "size": r(size), "materials": [color]}]}
    if rot:
        obj["rotation"] = [round(rot[0], 3), hdg(rot[1]), round(rot[2], 3)]
    return obj


def solid(name, pos, size, color, rot=None, shape="box"):
    obj = visual(name, pos, size, color, rot, shape)
    obj["components"].append({"type": "BoxCollider", "size": r(size)})
    return obj


def wedge(name, pos, size, color, heading):
    """A wedge climbing towards its local +Z, its base centred on `pos`, with a matching collider."""
    x, y, z = size[0] / 2, size[1] / 2, size[2] / 2
    vertices = [[-x, -y, -z], [x, -y, -z], [-x, -y, z], [x, -y, z], [-x, y, z], [x, y, z]]
    triangles = [0, 1, 5, 0, 5, 4, 2, 4, 5, 2, 5, 3, 0, 2, 3, 0, 3, 1, 0, 4, 2, 1, 3, 5]
    return {"name": name, "position": r([pos[0], pos[1] + y, pos[2]]), "rotation": [0, hdg(heading), 0],
            "components": [{"type": "MeshRenderer", "shape": "wedge", "size": r(size), "materials": [color]},
                           {"type": "MeshCollider", "vertices": [r(v) for v in vertices], "triangles": triangles}]}


def glow(color):
    return {"color": color, "shader": "unlit", "transparent": True}


# Thrown over the finish as the player's car reaches it (LevelFinish): cards of every colour
# that flutter down. Shot from just past the zone, so they rise into the top of the chase
# camera's view, over the end screen, and rain down round the car.
CONFETTI = {"name": "Confetti", "position": [0, 1, 5], "components": [
    {"type": "ParticleEmitter", "emitting": False, "rate": 0, "maxParticles": 160, "shape": "card",
     "randomHue": True, "lifetime": 4, "lifetimeRandom": 0.3, "startSpeed": 12, "speedRandom": 0.5,
     "spread": 45, "startSize": 0.3, "endSize": 0.3, "startColor": "#FF4040FF", "endColor": "#FF404000",
     "gravity": [0, -5, 0], "drag": 1.2}]}


def trigger(name, pos, size, heading, components, color=None):
    obj = {"name": name, "position": r(pos), "rotation": [0, hdg(heading), 0],
           "components": [{"type": "BoxCollider", "isTrigger": True, "size": r(size)}] + components}
    if color:
        obj["components"].insert(1, {"type": "MeshRenderer", "shape": "box", "size": r(size),
                                     "materials": [glow(color)]})
    return obj


def sign(name, pos, heading, text, width, board="#1F5FA8", height=5.0):
    """A gantry across the road; the text faces the approaching driver."""
    half = width / 2 + 0.6
    return {"name": name, "position": r(pos), "rotation": [0, hdg(heading), 0], "children": [
        visual("PostLeft", [-half, height / 2, 0], [0.4, height, 0.4], "#8A8F96"),
        visual("PostRight", [half, height / 2, 0], [0.4, height, 0.4], "#8A8F96"),
        visual("Board", [0, height, 0], [width + 1.6, 1.6, 0.2], board),
        {"name": "Text", "position": [0, height, -0.12], "components": [
            {"type": "TextMesh", "text": text, "fontSize": 96, "characterSize": 0.011}]}]}


class Cursor:
    """Where the next piece starts: a point on the road surface and a heading (degrees, 0 = +Z)."""

    def __init__(self, x, y, z, yaw=0.0):
        self.x, self.y, self.z, self.yaw = x, y, z, yaw

    def fwd(self):
        a = math.radians(self.yaw)
        return math.sin(a), math.cos(a)

    def at(self, along, side=0.0, up=0.0):
        fx, fz = self.fwd()
        # Right of the heading is (fz, -fx).
        return [self.x + fx * along + fz * side, self.y + up, self.z + fz * along - fx * side]

    def advance(self, along, drop=0.0):
        fx, fz = self.fwd()
        self.x += fx * along
        self.z += fz * along
        self.y -= drop


# --- mega-ramp tracks ------------------------------------------------------------------------

class MegaTrack:
    def __init__(self, number, segments):
        self.number = number
        self.segments = segments
        self.c = Cursor(0, MEGA_START_HEIGHT, 0)
        self.width = 14.0
        self.pieces = []
        self.checkpoints = []
        self.lowest = MEGA_START_HEIGHT
        self.rails = number <= 6  # the first levels keep the car on the road with low rails
        self.count = 0

    def name(self, kind):
        self.count += 1
        return "%02d_%s" % (self.count, kind)

    def slab(self, kind, length, width, color, drop=0.0, rails=None, extra=0.0):
        """A road piece from the cursor, `length` along and losing `drop`; thickness 1 m."""
        c = self.c
        pitch = math.degrees(math.atan2(drop, length))
        span = math.hypot(length, drop) + 2 * extra
        mid = c.at(length / 2, 0, -drop / 2)
        # The slab's top face runs through the cursor line: shift it down half a thickness along its normal.
        n = math.cos(math.radians(pitch))
        mid[1] -= 0.5 * n
        fx, fz = c.fwd()
        s = 0.5 * math.sin(math.radians(pitch))
        mid[0] -= fx * s
        mid[2] -= fz * s
        piece = {"name": self.name(kind), "position": r(mid), "rotation": [round(pitch, 3), hdg(c.yaw), 0],
                 "components": [{"type": "MeshRenderer", "shape": "box", "size": r([width, 1, span]),
                                 "materials": [color]},
                                {"type": "BoxCollider", "size": r([width, 1, span])}],
                 "children": [visual("EdgeL", [-width / 2 + 0.3, 0.51, 0], [0.25, 0.02, span], glow(EDGE)),
                              visual("EdgeR", [width / 2 - 0.3, 0.51, 0], [0.25, 0.02, span], glow(EDGE))]}
        if rails if rails is not None else self.rails:
            for side, sx in (("RailL", -1), ("RailR", 1)):
                piece["children"].append({"name": side, "position": r([sx * (width / 2 + 0.2), 0.9, 0]),
                                          "components": [
                                              {"type": "MeshRenderer", "shape": "box", "size": r([0.4, 0.8, span]),
                                               "materials": [RAIL]},
                                              {"type": "BoxCollider", "size": r([0.4, 0.8, span])}]})
        self.pieces.append(piece)
        c.advance(length, drop)
        self.lowest = min(self.lowest, c.y)

    def checkpoint(self):
        c = self.c
        index = len(self.checkpoints) + 1
        name = "Checkpoint%d" % index
        w = self.width
        cp = trigger(name, c.at(0, 0, 1.0), [w + 2, 6, 2], c.yaw, [
            {"type": "CheckPoint"}, {"type": "CheckpointWithHide"},
            map_panel.map_icon("Level%02d_%s" % (self.number, name), "Checkpoint")])
        cp["children"] = [
            visual("PostL", [-w / 2 - 0.4, 2, 0], [0.5, 6, 0.5], glow("#30E0FF")),
            visual("PostR", [w / 2 + 0.4, 2, 0], [0.5, 6, 0.5], glow("#30E0FF")),
            visual("Band", [0, 4.6, 0], [w + 1.3, 0.5, 0.3], glow("#30E0FFB0")),
        ]
        self.checkpoints.append(name)
        self.pieces.append(cp)

    def build(self):
        c = self.c
        w = self.width
        # Start platform: wide, with the spawn point and a start gantry.
        start = 24.0
        self.pieces.append(solid("StartPlatform", c.at(start / 2 - 6, 0, -1), [w + 6, 2, start], "#505A68",
                                 rot=[0, c.yaw, 0]))
        spawn = {"name": "SpawnPoint", "position": r(c.at(0, 0, 0.2)), "rotation": [0, hdg(c.yaw), 0],
                 "components": [{"type": "SpawnLevel", "megaRampDropInSpots": MEGA_DROP_IN_SPOTS}]}
        self.pieces.append(sign("StartSign", c.at(8), c.yaw, "LEVEL %d" % self.number, w + 4, "#2F7D3A"))
        c.advance(start - 6)
        for seg in self.segments:
            kind = seg[0]
            if kind == "width":
                self.width = w = seg[1]
            elif kind == "down":
                length, drop = seg[1], seg[2]
                if self.pieces[-1]["name"] != "StartSign" and drop > 0:
                    # A car coming fast over the crest flies before it lands on the slope: keep
                    # the slopes after the start gentle enough to land on well before their end.
                    length = max(length, drop / MAX_MID_SLOPE)
                self.slab("Slope", length, w, ROAD, drop=drop)
            elif kind == "flat":
                self.slab("Road", seg[1], w, ROAD)
            elif kind == "bridge":
                self.slab("Bridge", seg[1], seg[2], BRIDGE, rails=False)
            elif kind == "pad":
                self.slab("Landing", seg[1], w + 4, PAD, rails=False)
            elif kind == "kick":
                length, h = seg[1], seg[2]
                if self.pieces[-1]["name"].endswith("_Slope"):
                    # Straight off a slope into a kicker is a hard kink at speed: level out first.
                    self.slab("Road", 10, w, ROAD)
                length = max(length, h / MAX_KICK_SLOPE)
                base = c.at(length / 2)
                self.pieces.append(wedge(self.name("Kicker"), base, [w, h, length], KICK, c.yaw))
                c.advance(length)
                c.y += h
            elif kind == "gap":
                c.advance(seg[1] * GAP_SCALE, seg[2])
                # The landing lies below the kicker's lip; the lip height is not part of the road.
            elif kind == "turn":
                # A curve of radius TURN_RADIUS in steps of at most 15 degrees; each step's slab
                # reaches past its ends so the outer edge has no notch.
                steps = max(1, math.ceil(abs(seg[1]) / 15.0))
                step = seg[1] / steps
                length = TURN_RADIUS * math.radians(abs(step))
                overlap = w * math.tan(math.radians(abs(step) / 2))
                for _ in range(steps):
                    c.yaw += step / 2
                    self.slab("Curve", length, w, ROAD, extra=overlap)
                    c.yaw += step / 2
            elif kind == "cp":
                self.checkpoint()
            else:
                raise ValueError("unknown mega-ramp segment %r" % (seg,))
        # The finish platform, its glowing zone and gantry.
        self.slab("FinishRoad", 10, w + 6, "#505A68", rails=False)
        finish_len = 30.0
        self.pieces.append(solid("FinishPlatform", c.at(finish_len / 2, 0, -1), [w + 10, 2, finish_len], "#505A68",
                                 rot=[0, c.yaw, 0]))
        zone = trigger("FinishZone", c.at(8, 0, 2.0), [w + 8, 4, 6], c.yaw, [
            {"type": "LevelFinish", "level": {"ref": "GameManager"}, "CheckCheckpoints": True,
             "Checkpoints": [{"ref": self.path + "/" + n} for n in self.checkpoints],
             "confetti": {"ref": self.path + "/FinishZone/Confetti", "type": "ParticleEmitter"}}])
        # The zone glows on the road only: the car stops in it, and a glowing box as tall as the
        # zone would hold the chase camera and tint the whole view.
        zone["children"] = [visual("Glow", [0, -1.96, 0], [w + 8, 0.06, 6], glow("#40FF6A90")), CONFETTI]
        self.pieces.append(zone)
        self.pieces.append(solid("EndWall", c.at(finish_len - 0.5, 0, 0.75), [w + 10, 1.5, 1], RAIL,
                                 rot=[0, c.yaw, 0]))
        self.pieces.append(sign("FinishSign", c.at(8), c.yaw, "FINISH", w + 8, "#C8302A", height=6))
        for i, sx in enumerate((-1, 1)):
            self.pieces.append(visual("FinishLight%d" % i, c.at(8, sx * (w / 2 + 4.5), 3), [0.6, 6, 0.6],
                                      glow("#FFE040")))
        assert self.lowest > FAIL_ZONE_HEIGHT + 15, "level %d runs too low" % self.number
        return [spawn] + self.pieces

    @property
    def path(self):
        return "MegaRamp/Level%02d" % self.number


# Map pictures: each career level's own (its course and what lies round it), the city's, drawn by
# the map-picture tool from the jobs written beside them (maps/GameScene.areas.json).
MAP_JOBS = []
LEVEL_PICTURE = 512
CITY_MAP = {"centre": (0, 315), "extent": (2200, 2200), "size": (1024, 1024)}


def positions(objects):
    for o in objects:
        if "position" in o:
            yield o["position"]
        for p in positions(o.get("children", [])):
            yield p


def with_map(level, area, levels, hidden=(), shown_with=()):
    """Gives a level the settings of its own map picture: a square round its pieces."""
    points = [p for p in positions(level["children"])]
    xs, zs = [p[0] for p in points], [p[2] for p in points]
    side = math.ceil((max(max(xs) - min(xs), max(zs) - min(zs)) + 120) / 10) * 10
    centre = (round((min(xs) + max(xs)) / 2, 1), round((min(zs) + max(zs)) / 2, 1))
    picture = "%s_%s.png" % (area, level["name"])
    level["components"] = [map_panel.area_settings(picture, centre, (side, side))]
    path = area + "/" + level["name"]
    MAP_JOBS.append({"out": picture, "centre": list(centre), "extent": [side, side],
                     "size": [LEVEL_PICTURE, LEVEL_PICTURE], "show": [area, path] + list(shown_with),
                     "hide": [area + "/" + o for o in levels if o != level["name"]] + list(hidden)})
    return level


def mega_level(number, segments):
    track = MegaTrack(number, segments)
    children = track.build()
    return {"name": "Level%02d" % number, "active": False, "children": children}


# --- parking courses -------------------------------------------------------------------------

class ParkingCourse:
    def __init__(self, number, segments):
        self.number = number
        self.segments = segments
        self.c = Cursor(*PARKING_ORIGIN)
        self.items = []
        self.count = 0
        self.width = 7.0

    def name(self, kind):
        self.count += 1
        return "%02d_%s" % (self.count, kind)

    def cone(self, pos):
        self.items.append({"name": self.name("Cone"), "position": r(pos), "children": [
            solid("Cone", [0, 0.4, 0], [0.4, 0.8, 0.4], CONE, shape="cylinder"),
            visual("Base", [0, 0.03, 0], [0.6, 0.06, 0.6], "#202020")]})

    def barrier(self, pos, heading, length=2.0):
        self.items.append({"name": self.name("Barrier"), "position": r(pos), "rotation": [0, hdg(heading), 0],
                           "children": [
                               solid("Block", [0, 0.5, 0], [length, 1.0, 0.5], BARRIER[0]),
                               visual("Stripe", [0, 0.7, 0], [length + 0.02, 0.2, 0.52], BARRIER[1])]})

    def parked_car(self, pos, heading, color):
        self.items.append({"name": self.name("ParkedCar"), "position": r(pos), "rotation": [0, hdg(heading), 0],
                           "children": [
                               solid("Body", [0, 0.7, 0], [1.8, 0.9, 4.2], color),
                               visual("Cabin", [0, 1.45, -0.2], [1.6, 0.6, 2.2], "#26313D"),
                               visual("Shadow", [0, 0.02, 0], [2.0, 0.02, 4.4], "#1A1A1A80")]})

    def paint(self, pos, heading, size, color=EDGE):
        self.items.append(visual(self.name("Line"), [pos[0], 0.03 + pos[1], pos[2]], [size[0], 0.02, size[1]],
                                 {"color": color, "shader": "unlit"}, rot=[0, heading, 0]))

    def lane(self, length, width):
        c = self.c
        n = max(2, int(length / 4))
        for i in range(n + 1):
            along = length * i / n
            self.cone(c.at(along, -width / 2))
            self.cone(c.at(along, width / 2))
        self.paint(c.at(length / 2), c.yaw, [0.15, length * 0.9], "#F0D040")
        c.advance(length)

    def slalom(self, n, step):
        c = self.c
        w = self.width + 3
        for i in range(n):
            self.cone(c.at(step * (i + 0.5)))
            self.cone(c.at(step * (i + 0.5), (-1 if i % 2 else 1) * 0.6))
        total = step * n
        for i in range(int(total / 4) + 1):
            self.cone(c.at(min(total, i * 4), -w / 2))
            self.cone(c.at(min(total, i * 4), w / 2))
        c.advance(total)

    def turn(self, degrees):
        c = self.c
        w = self.width
        side = w + 4
        # Cones on the outer sides of the corner square.
        sign = 1 if degrees > 0 else -1
        for i in range(5):
            t = side * i / 4
            self.cone(c.at(t, -sign * side / 2))       # outer side wall
            self.cone(c.at(side, -sign * side / 2 + sign * t))  # far wall
        c.advance(side / 2)
        c.yaw += degrees
        c.advance(side / 2)

    def uturn(self, width):
        """A pocket opening to the left: drive in, turn round and come back in a lane beside."""
        c = self.c
        w = self.width
        offset = max(width, 2 * w + 0.5) - w  # between the two lanes' centres
        depth = 12.0
        left, right = -(offset + w / 2), w / 2
        n = 8
        for i in range(n + 1):
            t = i / n
            self.cone(c.at(depth, left + (right - left) * t))  # far wall
            self.cone(c.at(depth * t, left))                    # outer wall
            self.cone(c.at(depth * t, right))                   # inner wall
        # A barrier splits the way in from the way back.
        self.barrier(c.at(-3, -offset / 2), c.yaw + 90, 6)
        back = c.at(0, -offset)
        c.x, c.z = back[0], back[2]
        c.yaw += 180

    def gate(self, gap):
        c = self.c
        w = self.width
        side = (w - gap) / 2 + 1.0
        self.barrier(c.at(1, -(gap / 2 + side / 2)), c.yaw, side)
        self.barrier(c.at(1, gap / 2 + side / 2), c.yaw, side)
        c.advance(3)

    def ramp(self, length, height):
        """A ramp up onto a car-park deck; the course goes on on the deck."""
        c = self.c
        w = self.width
        self.items.append(wedge(self.name("Ramp"), c.at(length / 2), [w, height, length], "#9AA3AD", c.yaw))
        c.advance(length)
        c.y += height
        deck = 70.0
        self.items.append(solid(self.name("Deck"), c.at(deck / 2, 0, -0.5), [deck, 1, deck], "#7E8791",
                                rot=[0, c.yaw, 0]))
        for along, side, size in ((deck / 2, -deck / 2, [0.4, 1, deck]), (deck / 2, deck / 2, [0.4, 1, deck]),
                                  (deck, 0, [deck, 1, 0.4])):
            self.items.append(solid(self.name("DeckWall"), c.at(along, side, 0.5), size, "#B0B8C0",
                                    rot=[0, c.yaw, 0]))
        for along in (0, deck):
            for side in (-deck / 2 + 1, deck / 2 - 1):
                self.items.append(solid(self.name("Pillar"), c.at(along + (1 if along == 0 else -1), side, -c.y / 2 - 0.5),
                                        [1, max(0.5, c.y - 1), 1], "#6A737D", rot=[0, c.yaw, 0]))

    def bay(self, kind, bw, depth):
        c = self.c
        w = self.width
        colors = PARKED[self.number % len(PARKED):] + PARKED[:self.number % len(PARKED)]
        if kind == "forward":
            centre_along = 2 + depth / 2
            centre = c.at(centre_along)
            yaw = c.yaw
            label = "PARK"
        elif kind == "reverse":
            # The bay opens onto the lane from the right; drive past and back in.
            c.advance(2)
            centre_along = 4
            centre = c.at(centre_along, w / 2 + depth / 2)
            yaw = c.yaw - 90  # the bay's own forward points back out onto the lane
            label = "REVERSE"
        else:
            # A kerbside gap between two parked cars on the right.
            centre_along = 4 + depth / 2
            centre = c.at(centre_along, w / 2 - bw / 2 + 0.3)
            yaw = c.yaw
            label = "PARALLEL"
        cb = Cursor(centre[0], centre[1], centre[2], yaw)
        # Bay markings and a tinted floor; a forward bay closes ahead, a reverse bay away from the lane.
        end = -1 if kind == "reverse" else 1
        if kind == "parallel":
            self.paint(cb.at(0, bw / 2), yaw, [0.15, depth])
            self.paint(cb.at(depth / 2), yaw, [bw, 0.15])
            self.paint(cb.at(-depth / 2), yaw, [bw, 0.15])
        else:
            self.paint(cb.at(0, -bw / 2), yaw, [0.15, depth])
            self.paint(cb.at(0, bw / 2), yaw, [0.15, depth])
            self.paint(cb.at(end * depth / 2), yaw, [bw, 0.15])
        self.items.append(visual("BayFloor", [centre[0], centre[1] + 0.025, centre[2]], [bw - 0.2, 0.01, depth - 0.2],
                                 glow("#30C0FF50"), rot=[0, yaw, 0]))
        self.items.append({"name": "BayLabel", "position": r(cb.at(-end * (depth / 2 - 1.0), 0, 0.06)),
                           "rotation": [90, hdg(yaw if end > 0 else yaw + 180), 0], "components": [
                               {"type": "TextMesh", "text": label, "fontSize": 96, "characterSize": 0.008}]})
        # Neighbours.
        if kind == "parallel":
            self.parked_car(cb.at(depth / 2 + 2.6), yaw, colors[0])
            self.parked_car(cb.at(-depth / 2 - 2.6), yaw, colors[1])
            for i in range(6):
                self.cone(cb.at(-depth / 2 - 5 + (depth + 10) * i / 5, bw / 2 + 0.6))
            self.barrier(cb.at(depth / 2 + 6, -w / 2 + bw / 2), yaw, w + 2)
        else:
            for i, side in enumerate((-1, 1)):
                self.parked_car(cb.at(0, side * (bw + 0.4)), yaw, colors[i])
            self.barrier(cb.at(end * (depth / 2 + 0.8)), yaw, bw + 2 * (bw + 0.4))
        if kind == "reverse":
            # The lane ends past the bay.
            self.barrier(c.at(centre_along + 6), c.yaw, w + 1)
        zone = trigger("StopZone", [centre[0], centre[1] + 1.0, centre[2]], [bw - 0.4, 2, depth - 0.6], yaw,
                       [{"type": "CheckPointScript"}], color="#40FF6A40")
        self.items.append(zone)
        self.items.append(visual("BayLight", [centre[0], centre[1] + 3.2, centre[2]], [0.5, 0.5, 0.5],
                                 glow("#40FF6A"), shape="sphere"))

    def build(self):
        c = self.c
        spawn = {"name": "SpawnPoint", "position": r(c.at(0, 0, 0.2)), "rotation": [0, hdg(c.yaw), 0],
                 "components": [{"type": "SpawnLevel", "parkingDropInSpots": PARKING_DROP_IN_SPOTS}]}
        self.paint(c.at(-3), c.yaw, [self.width, 0.4], "#FFFFFF")
        self.items.append(sign("StartSign", c.at(1.5), c.yaw, "PARKING %d" % self.number, self.width + 2, "#2F7D3A"))
        c.advance(4)
        for seg in self.segments:
            kind = seg[0]
            if kind == "lane":
                self.width = seg[2]
                self.lane(seg[1], seg[2])
            elif kind == "slalom":
                self.slalom(seg[1], seg[2])
            elif kind == "turn":
                self.turn(seg[1])
            elif kind == "uturn":
                self.uturn(seg[1])
            elif kind == "gate":
                self.gate(seg[1])
            elif kind == "ramp":
                self.ramp(seg[1], seg[2])
            elif kind == "bay":
                self.bay(seg[1], seg[2], seg[3])
            else:
                raise ValueError("unknown parking segment %r" % (seg,))
        return [spawn] + self.items


def parking_level(number, segments):
    return {"name": "Level%02d" % number, "active": False, "children": ParkingCourse(number, segments).build()}


# --- areas -----------------------------------------------------------------------------------

def mega_ramp_area():
    levels = [mega_level(i + 1, segs) for i, segs in enumerate(MEGA_LEVELS)]
    names = [lv["name"] for lv in levels]
    for lv in levels:
        with_map(lv, "MegaRamp", names, hidden=["City", "Parking"])
    ground = [
        {"name": "Ground", "position": [0, -0.5, 300], "components": [
            {"type": "MeshRenderer", "shape": "box", "size": [3000, 1, 3000], "materials": ["#5E9E48"]},
            {"type": "BoxCollider", "size": [3000, 1, 3000]}]},
        # Falling off any track ends here: the fail panel offers the respawn.
        trigger("FailZone", [0, FAIL_ZONE_HEIGHT, 300], [3000, 6, 3000], 0, [
            {"type": "PlayerReposition", "canvasFail": {"ref": "Canvas/ContinueOffer"}}]),
    ]
    # Scenery far below: hills and towers give the height a scale.
    for i in range(24):
        a = i * 2.4
        d = 120 + (i * 37) % 260
        x, z = math.sin(a) * d, 250 + math.cos(a) * d
        h = 8 + (i * 13) % 30
        ground.append(visual("Tower%02d" % i, [x, h / 2, z], [10 + i % 3 * 4, h, 10 + i % 4 * 3],
                             ["#D9D2C5", "#BFC7D1", "#E6C9A8", "#A9C2B0"][i % 4]))
    return {"name": "MegaRamp", "active": False, "children": ground + levels}


def parking_area():
    levels = [parking_level(i + 1, segs) for i, segs in enumerate(PARKING_LEVELS)]
    names = [lv["name"] for lv in levels]
    # The parking levels lie in the city's square, which plays round them.
    for lv in levels:
        with_map(lv, "Parking", names, hidden=["MegaRamp"], shown_with=["City"])
    lot = [visual("Lot", [0, 0.01, 20], [140, 0.02, 140], "#4A4D55")]
    return {"name": "Parking", "active": False, "children": lot + levels}


def city_area():
    """The free ride city (city.py) round the parking lot, with the ground surfaces in its dirt
    area, and its road network, which it writes beside the scene."""
    objects, network = city.city_objects()
    write_roads("GameScene", network)
    city_root = {"name": "City", "components": [
        map_panel.area_settings("City.png", CITY_MAP["centre"], CITY_MAP["extent"])], "children": objects + [
        # In the dirt area east of downtown: mud, a ford, a dirt track and sand to try a car on.
        surfaces(450, -40, "City/")]}
    MAP_JOBS.append({"out": "City.png", "centre": list(CITY_MAP["centre"]), "extent": list(CITY_MAP["extent"]),
                     "size": list(CITY_MAP["size"]), "show": ["City"], "hide": ["MegaRamp", "Parking"]})
    free_ride = {"name": "FreeRide", "active": False, "children": [
        {"name": "SpawnPoint", "position": [-45, 0.2, 120], "components": [
            {"type": "SpawnLevel", "freeRideDropInSpots": FREE_RIDE_DROP_IN_SPOTS}]},
        # Where the navigator leads a free ride until something else wants the player: the
        # crossroads in the heart of downtown, up the start's street.
        {"name": "CityCentre", "position": [-45, 0, 515]}]}
    return city_root, free_ride, network


# --- the level HUD ---------------------------------------------------------------------------

def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill_rect():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def text(name, value, size, anchor=(0.5, 0.5), pos=(0, 0), box=(600, 70)):
    return {"name": name, "components": [rect(anchor, pos, box),
                                         {"type": "Text", "text": value, "fontSize": size, "alignment": "MiddleCenter",
                                          "raycastTarget": False}]}


def button(name, label, calls, anchor, pos, size=(260, 110), color="#F0A030", font=34):
    return {"name": name, "components": [
        rect(anchor, pos, size), {"type": "Image", "color": color},
        {"type": "Button", "onClick": [dict(target={"ref": t}, call=m, **({"arg": a} if a is not None else {}))
                                       for t, m, a in calls]}],
        "children": [{"name": "Label", "components": [
            fill_rect(), {"type": "Text", "text": label, "fontSize": font, "alignment": "MiddleCenter",
                          "raycastTarget": False}]}]}


def panel(name, size, color, children, active=False, pos=(0, 0), anchor=(0.5, 0.5)):
    return {"name": name, "active": active, "components": [rect(anchor, pos, size), {"type": "Image", "color": color}],
            "children": children}


def closer(path):
    """The two calls a close button makes on the panel's switch: on, then off hides the panel."""
    return [(path, "Toggle.SetIsOn", True), (path, "Toggle.SetIsOn", False)]


def end_screen_result():
    """The reward under the end screen's title: three stars in a warm glow (the middle one
    raised, each lit as won), then the level's time beside a clock and the coins beside a coin."""
    def picture(name, size, pos, file, active=True):
        return {"name": name, "active": active, "components": [
            rect((0.5, 0), pos, (size, size)),
            {"type": "Image", "color": "#FFFFFF", "sprite": {"file": "hud/%s.png" % file}, "raycastTarget": False}]}
    fill = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    glow = {"name": "Glow", "components": [
        rect((0.5, 0), (0, 150), (420, 190)),
        {"type": "Image", "color": "#FFFFFF", "sprite": {"file": "hud/Glow.png"}, "raycastTarget": False}]}
    stars = []
    for i, (x, y, size) in enumerate([(-112, 160, 88), (0, 146, 108), (112, 160, 88)]):
        star = picture("Star%d" % (i + 1), size, (x, y), "StarEmpty")
        star["children"] = [{"name": "Lit", "active": False, "components": [
            fill, {"type": "Image", "color": "#FFFFFF", "sprite": {"file": "hud/Star.png"}, "raycastTarget": False}]}]
        stars.append(star)
    # A strip along the panel's top edge: its stars are placed from there, as the title is.
    row = {"name": "Stars", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
                                            "pivot": [0.5, 0], "sizeDelta": [0, 0]}], "children": stars}
    time_chip = panel("TimeChip", (210, 58), "#FFFFFF18", [
        picture("Clock", 44, (-70, 29), "Clock"),
        text("Time", "0:00", 34, (0.5, 0), (24, 29), (140, 50)),
    ], active=True, pos=(-145, 248), anchor=(0.5, 0))
    coin_chip = panel("CoinChip", (330, 58), "#FFC83A28", [picture("Coin", 44, (-134, 29), "Coin")],
                      active=True, pos=(150, 248), anchor=(0.5, 0))
    reward = text("Reward", "+1000 COINS", 30, (0.5, 0), (174, 248), (270, 50))
    return [glow, row, time_chip, coin_chip, reward]


def level_hud():
    # The driving controls come up with the rest of the in-level UI once the lights go green.
    hud = driving_hud("Canvas/UiCanvas/MobileHud/")
    mobile = hud["children"][0]
    gm = "GameManager"
    # The map is up from the scene's start, so whatever shows itself on it finds it there; its
    # button comes with the controls.
    navigator, map_button = map_panel.navigator("Canvas/", "roads/GameScene.roads.json",
                                                target="City/FreeRide/CityCentre")
    ui_canvas = {"name": "UiCanvas", "active": False, "components": [fill_rect()], "children": [
        mobile, map_button,
        plated(button("Reposition", "FLIP", [(gm, "EndLevelScript.RepositionPlayer", None)], (0, 0), (160, 120),
                      (180, 110), "#FFFFFF50", font=28)),
        pause_glyph(button("PauseButton", "II", [(gm, "EndLevelScript.Pause", None),
                                                 ("PauseSwitch", "Toggle.SetIsOn", True)],
                           (1, 0), (-150, 120), (120, 110), "#FFFFFF50")),
        {"name": "CountingScreen", "components": [rect((0.5, 0.5), (0, -140), (200, 160))], "children": [
            {"name": "Count", "components": [fill_rect(), {"type": "Text", "text": "", "fontSize": 120,
                                                           "alignment": "MiddleCenter", "raycastTarget": False}]}]},
    ]}
    # The start lights stay up top, small: red until "Go" lights the green lamp.
    lights = panel("StartLights", (190, 66), "#181C22E0", [
        panel("RedLamp", (50, 50), "#E02A2A", [], active=True, pos=(-60, 0)),
        panel("YellowOff", (50, 50), "#4A4220", [], active=True, pos=(0, 0)),
        panel("GreenOff", (50, 50), "#1E4424", [], active=True, pos=(60, 0)),
    ], active=True, pos=(0, 80), anchor=(0.5, 0))
    ready = panel("Ready", (50, 50), "#F0C020", [], pos=(0, 80), anchor=(0.5, 0))
    go = {"name": "Go", "active": False, "components": [rect((0.5, 0), (0, 80), (190, 66))], "children": [
        panel("GreenLamp", (50, 50), "#30E050", [], active=True, pos=(60, 0)),
        text("GoText", "GO", 24, (0.5, 0.5), (60, 0), (76, 50)),
    ]}
    end_screen = panel("EndScreen", (720, 470), "#101820E8", [
        text("Title", "LEVEL COMPLETE!", 52, (0.5, 0), (0, 58), (700, 70)),
    ] + end_screen_result() + [
        button("Next", "NEXT", [(gm, "EndLevelScript.NextLevel", None)], (0.5, 1), (230, -100), (220, 120),
               "#3CC050"),
        button("Restart", "REPLAY", [(gm, "EndLevelScript.RestartLevel", None)], (0.5, 1), (0, -100),
               (200, 120)),
        button("Menu", "MENU", [(gm, "EndLevelScript.GoGarage", None)], (0.5, 1), (-230, -100), (200, 120),
               "#5A7AA0"),
    ], pos=(-160, 0))
    end_screen["components"] += [{"type": "EndScreenFunctions"}, hud_cover()]
    fail_panel = panel("FailPanel", (580, 400), "#3A1014E8", [
        text("Title", "YOU FELL!", 60, (0.5, 0), (0, 80), (600, 90)),
        text("Hint", "Back to the last checkpoint?", 30, (0.5, 0), (0, 160), (640, 60)),
        button("Respawn", "RESPAWN", [(gm, "EndLevelScript.RespawnPlayer", None)] + closer("FailSwitch"),
               (0.5, 1), (125, -90), (270, 120), "#3CC050"),
        button("Restart", "RESTART", [(gm, "EndLevelScript.RestartLevel", None)], (0.5, 1), (-150, -90),
               (220, 120)),
    ], pos=(-160, 0))
    fail_panel["components"] += [{"type": "RampsLevelPopup",
                                  "UnlockAllLevelsPopup": {"ref": "Canvas/UnlockAllLevelsPopup"}}, hud_cover()]
    # A fall first offers to go on for a watched video (when one is ready), else the fail panel.
    continue_offer = panel("ContinueOffer", (580, 400), "#14324AF4", [
        text("Title", "CONTINUE?", 60, (0.5, 0), (0, 80), (560, 90)),
        text("Hint", "Watch a video to go on from the last checkpoint.", 28, (0.5, 0), (0, 170), (540, 90)),
        button("Watch", "▶ WATCH", [("Canvas/ContinueOffer", "RewardedAds.StartContinue", None)], (0.5, 1),
               (125, -90), (270, 120), "#3CC050"),
        button("NoThanks", "NO THANKS", [("Canvas/ContinueOffer", "RewardedAds.ForceShowLose", None)], (0.5, 1),
               (-150, -90), (250, 120), "#5A7AA0", font=30),
    ])
    continue_offer["components"] += [{"type": "RewardedAds", "els": {"ref": gm, "type": "EndLevelScript"},
                                      "endLevel": {"ref": "Canvas/FailPanel"},
                                      "counterAnimationPanel": {"ref": "Canvas/ContinueOffer"},
                                      "noInternetPopup": {"ref": "Canvas/NoVideoPopup"}, "HudCanvas": {"ref": gm}},
                                     hud_cover()]
    no_video = panel("NoVideoPopup", (520, 300), "#2A2060F0", [
        text("Title", "NO VIDEO RIGHT NOW", 34, (0.5, 0), (0, 60), (500, 70)),
        text("Hint", "Try again in a moment.", 28, (0.5, 0), (0, 130), (480, 60)),
        button("Ok", "OK", closer("NoVideoSwitch") + [("Canvas/ContinueOffer", "RewardedAds.ForceShowLose", None)],
               (0.5, 1), (0, -70), (220, 100), "#5A7AA0"),
    ])
    pause_panel = panel("PausePanel", (620, 420), "#101820E8", [
        text("Title", "PAUSED", 60, (0.5, 0), (0, 70), (560, 90)),
        button("Resume", "RESUME", [(gm, "EndLevelScript.ResumePause", None), ("PauseSwitch", "Toggle.SetIsOn", False)],
               (0.5, 0.5), (0, 0), (300, 110), "#3CC050"),
        button("Replay", "RESTART", [("Canvas/EndScreen", "EndScreenFunctions.Reply", None)], (0.5, 1), (-150, -80),
               (260, 110)),
        button("Home", "MENU", [("Canvas/EndScreen", "EndScreenFunctions.GoHome", None)], (0.5, 1), (150, -80),
               (260, 110), "#5A7AA0"),
        # A native ad under the menu, once one has come.
        native_card("NativeAd", (0.5, 1), (0, 90), (760, 130)),
    ], pos=(0, -70))
    pause_panel["components"].append(dict(type="NativeAdPause", **native_fields("Canvas/PausePanel/NativeAd")))
    cars_popup = panel("UnlockAllCarsPopup", (360, 290), "#2A2060F0", [
        text("Title", "ALL CARS?", 30, (0.5, 0), (0, 56), (340, 84)),
        text("Body", "Unlock every car", 24, (0.5, 0), (0, 132), (340, 64)),
        button("Close", "LATER", closer("CarsPopupSwitch"), (0.5, 1), (0, -70), (220, 100), "#5A7AA0"),
    ], pos=(-250, 0), anchor=(1, 0.5))
    levels_popup = panel("UnlockAllLevelsPopup", (360, 290), "#2A2060F0", [
        text("Title", "ALL LEVELS?", 30, (0.5, 0), (0, 56), (340, 84)),
        text("Body", "Unlock every level", 24, (0.5, 0), (0, 132), (340, 64)),
        button("Close", "LATER", closer("LevelsPopupSwitch"), (0.5, 1), (0, -70), (220, 100), "#5A7AA0"),
    ], pos=(-250, 0), anchor=(1, 0.5))
    # The connection panel comes last, over everything else.
    # The parking sensors' lights stay up with the controls hidden, under every panel.
    hud["children"] = [lights, ready, go, ui_canvas, navigator, parking_sensor_panel(), online_hud(), frame_counter(), end_screen,
                       fail_panel, continue_offer, no_video, pause_panel, cars_popup, levels_popup] + mission_courses.mission_panels() + [
                       map_panel.full_map([hud_cover()]),
                       reconnecting_banner(), connection_panel()]
    hud["components"].append(map_panel.opener())
    return hud


def hud_cover():
    """On a panel that takes the screen: the driving controls and the room list go while it shows."""
    return {"type": "DrivingHudCover", "covered": [{"ref": "Canvas/UiCanvas"}, {"ref": "Canvas/OnlineHud"},
                                                   {"ref": "Canvas/MapHolder"}]}


def back_key():
    """Escape and the phone's back key: the open panel's close button, else the pause button.
    The end screen, the fail panel, the mission panels and the connection panel wait for one of their own buttons."""
    panels = [("Canvas/NoVideoPopup", "Ok"), ("Canvas/ContinueOffer", "NoThanks"),
              ("Canvas/FailPanel", None), ("Canvas/EndScreen", None), ("Canvas/PausePanel", "Resume"),
              ("Canvas/UnlockAllCarsPopup", "Close"), ("Canvas/UnlockAllLevelsPopup", "Close"),
              ("Canvas/MissionComplete", None), ("Canvas/TimeUp", None), ("Canvas/FullMap", "Close"),
              ("Canvas/ConnectionPanel", None)]
    return {"name": "BackKey", "components": [{
        "type": "BackKey", "panels": [{"ref": p} for p, _ in panels],
        "closeButtons": [{"ref": p + "/" + b} if b else None for p, b in panels],
        "pauseButton": {"ref": "Canvas/UiCanvas/PauseButton"}}]}


def frame_counter():
    """Frames per second in the corner, for players who switched it on in the settings."""
    # Hidden and blank until the settings show it and it has counted: a drive never starts on
    # a stray "0 FPS".
    obj = text("FrameCounter", "", 24, (0, 0), (144, 54), (160, 36))
    obj["components"].append({"type": "FrameCounter"})
    obj["active"] = False
    return obj


def settings_objects():
    """The player's settings, applied as the scene starts: the scenery switches and frame
    counter, the quality level with its view distance, and whether a mission runs."""
    groups = {"TrafikSistemi": "TrafikSistemi", "Agaclar": "Agaclar", "Masalar": "Masalar",
              "TrafikTabelalari": "TrafikTabelalari", "Koniler": "Koniler", "SokakLambalari": "SokakLambalari"}
    performance = {"type": "Performans", "FPSsayaci": {"ref": "Canvas/FrameCounter"}}
    performance.update({field: {"ref": "City/Scenery/" + name} for field, name in groups.items()})
    return [
        {"name": "Settings", "components": [
            performance,
            {"type": "Grafik", "Kamera": {"ref": "VehicleCamera"}},
            {"type": "Kontroller"}]},
        # Created before the settings apply, so a mission's scenery is all shown.
        {"name": "MissionSwitch", "components": [
            {"type": "OyunModuSecimi", "GorevGeriSayaci": {"ref": mission_courses.HUD},
             "GorevTespitObjesi": {"ref": mission_courses.MISSIONS_ROOT}}]},
    ]


# --- online play -----------------------------------------------------------------------------

# The online texts in the six languages: Turkish, English, German, Italian, French, Portuguese.
LANGUAGE_FIELDS = ["MetinTurkce", "MetinIngilizce", "MetinAlmanca", "MetinItalyanca", "MetinFransizca",
                   "MetinPortekizce"]
ONLINE_TEXTS = {
    "online": ["ÇEVRİMİÇİ", "ONLINE", "ONLINE", "ONLINE", "EN LIGNE", "ONLINE"],
    "title": ["BAĞLANTI YOK", "NO CONNECTION", "KEINE VERBINDUNG", "NESSUNA CONNESSIONE", "PAS DE CONNEXION",
              "SEM CONEXÃO"],
    "could_not_connect": ["Çevrimiçi oyun sunucusuna ulaşılamadı.", "Could not reach the online game server.",
                          "Der Online-Spielserver ist nicht erreichbar.",
                          "Impossibile raggiungere il server di gioco online.",
                          "Impossible de joindre le serveur de jeu en ligne.",
                          "Não foi possível acessar o servidor do jogo online."],
    "connection_lost": ["Çevrimiçi oyunla bağlantı koptu.", "The connection to the online game was lost.",
                        "Die Verbindung zum Online-Spiel wurde unterbrochen.",
                        "La connessione al gioco online si è interrotta.",
                        "La connexion au jeu en ligne a été perdue.",
                        "A conexão com o jogo online foi perdida."],
    "saved": ["İlerlemen kaydedildi.", "Your progress is saved.", "Dein Fortschritt ist gespeichert.",
              "I tuoi progressi sono salvati.", "Ta progression est enregistrée.", "Seu progresso está salvo."],
    "menu": ["MENÜ", "MENU", "MENÜ", "MENU", "MENU", "MENU"],
    "reconnecting": ["Bağlantı koptu, yeniden bağlanılıyor...", "Connection lost, reconnecting...",
                     "Verbindung verloren, neuer Versuch...", "Connessione persa, riconnessione...",
                     "Connexion perdue, reconnexion...", "Conexão perdida, reconectando..."],
}


def translate(obj, path, key):
    """Gives a label of the scene its six texts; the English one is the scene's own."""
    texts = ONLINE_TEXTS[key]
    label = next(c for c in obj["components"] if c["type"] == "Text")
    label["text"] = texts[1]
    obj["components"].append(dict({"type": "DilSistemim1", "uiTextDosyasi": {"ref": path, "type": "Text"}},
                                  **dict(zip(LANGUAGE_FIELDS, texts))))
    return obj


def online_hud():
    """Shown once the room is joined: who is in it."""
    base = "Canvas/OnlineHud/"
    players = text("Players", "", 24, (0.5, 0), (0, 102), (220, 120))
    players["components"][1]["alignment"] = "UpperLeft"
    players["components"].append({"type": "RoomPlayerList", "label": {"ref": base + "Players", "type": "Text"}})
    # At the top, between the MISSIONS button and the coins: the left edge's middle is the
    # navigator's.
    return panel("OnlineHud", (240, 170), "#10182090", [
        translate(text("Title", "", 28, (0.5, 0), (0, 22), (220, 36)), base + "Title", "online"),
        players,
    ], pos=(-38, 100), anchor=(0.5, 0))


def reconnecting_banner():
    """Across the top while a dropped connection is being got back; play goes on under it."""
    label = translate(text("Label", "", 28, (0.5, 0.5), (0, 0), (600, 56)), "Canvas/Reconnecting/Label",
                      "reconnecting")
    return panel("Reconnecting", (640, 64), "#5A3A10D0", [label], pos=(0, 60), anchor=(0.5, 0))


def connection_panel():
    """Shown when the server cannot be reached or the connection goes."""
    base = "Canvas/ConnectionPanel/"
    could_not = translate(text("CouldNotConnect", "", 30, (0.5, 0), (0, 165), (640, 90)), base + "CouldNotConnect",
                          "could_not_connect")
    lost = translate(text("ConnectionLost", "", 30, (0.5, 0), (0, 165), (640, 90)), base + "ConnectionLost",
                     "connection_lost")
    could_not["active"] = lost["active"] = False
    menu = button("Menu", "", [("NetworkManager", "NetworkManager.BackToMenu", None)], (0.5, 1), (0, -75),
                  (260, 100), "#5A7AA0")
    translate(menu["children"][0], base + "Menu/Label", "menu")
    return panel("ConnectionPanel", (680, 400), "#3A1014F0", [
        translate(text("Title", "", 44, (0.5, 0), (0, 70), (640, 80)), base + "Title", "title"),
        could_not, lost,
        translate(text("Saved", "", 26, (0.5, 0), (0, 225), (640, 40)), base + "Saved", "saved"),
        menu,
    ])


def network_manager():
    return {"name": "NetworkManager", "components": [{
        "type": "NetworkManager", "joinedRoomObject": {"ref": "Canvas/OnlineHud"},
        "connectionPanel": {"ref": "Canvas/ConnectionPanel"},
        "couldNotConnectMessage": {"ref": "Canvas/ConnectionPanel/CouldNotConnect"},
        "connectionLostMessage": {"ref": "Canvas/ConnectionPanel/ConnectionLost"},
        "reconnectingMessage": {"ref": "Canvas/Reconnecting"},
        "timeoutSeconds": 8, "reconnectSeconds": 20}]}


def switch(name, path):
    # Shows and hides a panel for its buttons (SetIsOn true, then false, closes it). It stays
    # inactive, so it never re-applies its own state over a panel the game opened itself.
    return {"name": name, "active": False, "components": [{"type": "Toggle", "isOn": False, "graphic": {"ref": path}}]}


def scene():
    mega = mega_ramp_area()
    parking = parking_area()
    city, free_ride, roads = city_area()
    levels = ["MegaRamp/" + lv["name"] for lv in mega["children"] if lv["name"].startswith("Level")]
    parking_levels = ["Parking/" + lv["name"] for lv in parking["children"] if lv["name"].startswith("Level")]
    city["children"].append(free_ride)
    traffic_objects.city_traffic(city, free_ride["children"][0]["position"], roads)
    missions, lots = mission_courses.mission_objects()
    city["children"].append(lots)
    objects = [
        {"name": "RenderSettings", "components": [
            {"type": "RenderSettings", "fog": True, "fogColor": "#CFE3F5", "fogStart": 150, "fogEnd": 900,
             "skyMaterial": {"shader": "sky", "colors": {"_TopColor": "#3D7CC9", "_HorizonColor": "#CFE3F5",
                                                         "_GroundColor": "#8FA7B8", "_SunColor": "#FFF2C0"},
                             "floats": {"_SunHeight": 40, "_Rotation": 30, "_SunSize": 4}}}]},
        {"name": "Sun", "rotation": [50, 30, 0], "components": [
            {"type": "DirectionalLight", "color": "#FFF4E0", "intensity": 1.1, "ambientColor": "#6A7890"}]},
        {"name": "VehicleCamera", "position": [0, 95, -12], "components": [
            {"type": "Camera", "fieldOfView": 60, "nearClip": 0.2, "farClip": 1500},
            {"type": "VehicleCamera"},
            {"type": "AudioListener"}]},
        {"name": "VehicleSceneManager", "components": [
            {"type": "VehicleSceneManager", "activePlayerCamera": {"ref": "VehicleCamera", "type": "VehicleCamera"}}]},
        {"name": "CareerManager", "components": [career_manager()]},
        {"name": "CheckPointManager", "components": [{"type": "CheckPointManager"}]},
        # Far below the ground: a car that leaves the world comes back to the course.
        {"name": "WorldFloor", "components": [{"type": "WorldFloor", "floorHeight": -50}]},
        {"name": "GameManager", "components": [
            {"type": "EndLevelScript", "starFiller": {"ref": "Canvas/EndScreen/Stars"},
             "LevelTimer": {"ref": "Canvas/EndScreen/TimeChip/Time"}, "countingScreen": {"ref": "Canvas/UiCanvas/CountingScreen"},
             "countScreenText": {"ref": "Canvas/UiCanvas/CountingScreen/Count", "type": "Text"},
             "endScreen": {"ref": "Canvas/EndScreen"},
             "unlockAllCarsPopup": {"ref": "Canvas/UnlockAllCarsPopup"}},
            {"type": "StartLevel", "levels": [{"ref": p} for p in levels],
             "ParkingLevels": [{"ref": p} for p in parking_levels],
             "ParkingParent": {"ref": "Parking"}, "MegaRampParent": {"ref": "MegaRamp"},
             "CityParent": {"ref": "City"}, "CityLevel": {"ref": "City/FreeRide"}},
            {"type": "StartSemaphore", "HudCanvas": {"ref": "Canvas"}, "Semaphore": {"ref": "Canvas/StartLights"}}]},
        network_manager(),
        back_key(),
    ] + settings_objects() + [
        switch("FailSwitch", "Canvas/FailPanel"),
        switch("NoVideoSwitch", "Canvas/NoVideoPopup"),
        switch("PauseSwitch", "Canvas/PausePanel"),
        switch("CarsPopupSwitch", "Canvas/UnlockAllCarsPopup"),
        switch("LevelsPopupSwitch", "Canvas/UnlockAllLevelsPopup"),
        city, mega, parking, missions,
        level_hud(),
    ]
    city_quests.add_to(city, objects[-1])
    city_police.add_police(objects)
    return {"objects": objects}


def career_manager():
    """The career's world table; the menu carries the same one."""
    return {"type": "CareerManager", "WorldsPrefsIds": ["A", "P", "C"], "WorldsLevelsNumber": [20, 15, 0],
            "WorldsSceneName": ["GameScene", "GameScene", "GameScene"]}


def main():
    doc = scene()
    translate_labels(doc["objects"])
    path = write_json(os.path.join("scenes", "GameScene.json"), doc)
    write_json(os.path.join("maps", "GameScene.areas.json"), {"scene": "GameScene", "areas": MAP_JOBS})
    print("wrote", path, "with", len(MEGA_LEVELS), "mega-ramp and", len(PARKING_LEVELS), "parking levels")


if __name__ == "__main__":
    main()
