#!/usr/bin/env python3
"""Builds the three highway scenes "HighwaySunny", "HighwayNight" and "HighwayRainy" and their
road networks: a six-lane highway laid out as a long loop (two 2.4 km straights joined by wide
bends) through open country, with a median barrier and guard rails on the straights, lamps,
gantry signs, a bridge over it and trees on the verges. The car starts on the east straight in
the lane nearest the verge. The sunny scene has a clear sky; the night scene a dark sky, low
light and lit lamps that throw a pool of light on the road; the rainy one grey fog, a wet dark
road with puddles, dimmed light and streaks of rain falling before the camera.
Run from the repository root: python3 content/tools/make_highways.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import road_pieces as rp  # noqa: E402
from content_folder import write_json  # noqa: E402
from hud import driving_hud, pause_menu, pause_menu_owner  # noqa: E402
from menu_texts import translate_labels  # noqa: E402
from roads import RoadNetwork, write_roads  # noqa: E402
from scene_parts import r, solid, visual  # noqa: E402
import traffic_objects  # noqa: E402
import map_panel  # noqa: E402

HALF_GAP = 150.0        # the straights run along x = +-150
STRAIGHT = 1200.0       # from z = -1200 to +1200
LANE = 3.75
WIDTH = 2 * 3 * LANE + 3.0
BEND_STEPS = 12
SPAWN = [HALF_GAP + 2.5 * LANE, 0.6, -1100.0]

WEATHER = {
    "HighwaySunny": {
        "fog": ("#CFE3F5", 200, 1100), "sky": ("#3D7CC9", "#CFE3F5", "#8FA7B8", "#FFF2C0", 45),
        "sun": ("#FFF4E0", 1.1, "#6A7890"), "asphalt": rp.ASPHALT, "lit": False, "puddles": False},
    "HighwayNight": {
        "fog": ("#0B1224", 60, 420), "sky": ("#02040C", "#0E1A33", "#05070D", "#C8D4FF", -20),
        "sun": ("#8EA0D0", 0.25, "#1A2238"), "asphalt": "#2C2F36", "lit": True, "puddles": False},
    "HighwayRainy": {
        "fog": ("#7C858F", 20, 260), "sky": ("#59626D", "#8A939C", "#5A6068", "#8A939C", -30),
        "sun": ("#C8D0D8", 0.55, "#56606C"), "asphalt": "#25282D", "lit": False, "puddles": True},
}


def loop_points():
    """The loop's four pieces: east straight north, north bend, west straight south, south bend."""
    east = [[HALF_GAP, -STRAIGHT], [HALF_GAP, STRAIGHT]]
    north = rp.arc([0, STRAIGHT], HALF_GAP, 90, -90, BEND_STEPS)
    west = [[-HALF_GAP, STRAIGHT], [-HALF_GAP, -STRAIGHT]]
    south = rp.arc([0, -STRAIGHT], HALF_GAP, -90, -270, BEND_STEPS)
    return [east, north, west, south]


def network():
    net = RoadNetwork()
    for i, pts in enumerate(loop_points()):
        net.road(pts[0], pts[-1], (3, 3), 110 if i % 2 == 0 else 90, LANE, points=pts[1:-1])
    return net


# The map's picture of the loop: 1.8 m a pixel, its bends and the land beside it.
MAP_SIZE = (288, 1600)
MAP_EXTENT = (522, 2900)


def map_job(name):
    return {"scene": name, "areas": [{"out": name + ".png", "centre": [0, 0], "extent": list(MAP_EXTENT),
                                      "size": list(MAP_SIZE), "show": [], "hide": []}]}


def road(asphalt):
    objects = []
    for i, pts in enumerate(loop_points()):
        objects += rp.polyline("Road%d" % i, pts, WIDTH, (3, 3), LANE, asphalt)
    for name, x in (("MedianEast", HALF_GAP), ("MedianWest", -HALF_GAP)):
        objects.append(solid(name, [x, 0.4, 0], [0.5, 0.8, 2 * STRAIGHT], "#A9A59C"))
    for name, x in (("RailEast", HALF_GAP + WIDTH / 2 + 0.5), ("RailWest", -HALF_GAP - WIDTH / 2 - 0.5),
                    ("RailInnerEast", HALF_GAP - WIDTH / 2 - 0.5), ("RailInnerWest", -HALF_GAP + WIDTH / 2 + 0.5)):
        objects.append(solid(name, [x, 0.45, 0], [0.3, 0.9, 2 * STRAIGHT], "#C8CCD0"))
    return {"name": "Highway", "children": objects}


def with_map(highway, name):
    highway["components"] = [map_panel.area_settings(name + ".png", (0, 0), MAP_EXTENT)]
    return highway


def lamps(lit):
    glow = {"color": "#FFE7A0" if lit else "#F4EEDC", "shader": "unlit"}
    out = []
    for side, x in (("E", HALF_GAP + WIDTH / 2 + 2), ("W", -HALF_GAP - WIDTH / 2 - 2)):
        facing = -90 if x > 0 else 90
        for k in range(int(2 * STRAIGHT / 60) + 1):
            z = -STRAIGHT + k * 60
            parts = [{"shape": "cylinder", "size": [0.25, 10, 0.25], "segments": 6, "position": [0, 5, 0]},
                     {"shape": "box", "size": [0.15, 0.15, 3.2], "position": [0, 9.9, 1.5]}]
            light = [{"shape": "box", "size": [0.6, 0.2, 1.0], "position": [0, 9.8, 3.0], "subMesh": 1}]
            out.append({"name": "Lamp%s%02d" % (side, k), "position": r([x, 0, z]), "rotation": [0, facing, 0],
                        "components": [{"type": "MeshRenderer", "mesh": {"parts": parts + light},
                                        "materials": ["#8A8F96", glow]}]})
            if lit:
                # The pool of light the lamp throws on the lanes below it.
                out.append(visual("Pool%s%02d" % (side, k), [x - math.copysign(6, x), 0.035, z], [14, 0.01, 14],
                                  {"color": "#FFD98A40", "shader": "unlit", "transparent": True}, "cylinder",
                                  segments=16))
    return {"name": "SokakLambalari", "children": out}


def gantry(name, z, x, text, board):
    """A sign over one carriageway's lanes, its text towards the traffic on them: northbound on
    the east straight, southbound on the west."""
    half = WIDTH / 2 + 0.8
    return {"name": name, "position": r([x, 0, z]), "rotation": [0, 0 if x > 0 else 180, 0], "children": [
        visual("PostLeft", [-half, 3.5, 0], [0.5, 7, 0.5], "#8A8F96"),
        visual("PostRight", [half, 3.5, 0], [0.5, 7, 0.5], "#8A8F96"),
        visual("Beam", [0, 7, 0], [WIDTH + 2, 0.5, 0.5], "#8A8F96"),
        visual("Board", [0, 8.2, 0], [12, 2.2, 0.25], board),
        {"name": "Text", "position": [0, 8.2, -0.15], "components": [
            {"type": "TextMesh", "text": text, "fontSize": 96, "characterSize": 0.014}]}]}


def signs():
    return {"name": "TrafikTabelalari", "children": [
        gantry("GantryCity", -800, HALF_GAP, "CITY CENTRE 5", "#1F5FA8"),
        gantry("GantryExit", 200, HALF_GAP, "HARBOUR 12", "#2F7D3A"),
        gantry("GantrySouth", 700, -HALF_GAP, "VILLAGE 8", "#1F5FA8"),
    ] + [visual("Limit%d" % i, [HALF_GAP + WIDTH / 2 + 3, 2.0, -1000 + i * 500], [1.0, 0.06, 1.0], "#D62828",
                "cylinder", rot=[90, 0, 0], segments=16) for i in range(5)]}


def trees():
    out = []
    for i in range(90):
        side = 1 if i % 2 else -1
        x = side * (HALF_GAP + WIDTH / 2 + 14 + (i * 7) % 25)
        if i % 4 < 2:
            x = side * (HALF_GAP - WIDTH / 2 - 20 - (i * 11) % 60)
        z = -STRAIGHT + (i * 53) % (2 * int(STRAIGHT))
        h = 4 + (i % 3)
        out.append({"name": "Tree%02d" % i, "position": r([x, 0, z]), "components": [
            {"type": "MeshRenderer", "mesh": {"parts": [
                {"shape": "cylinder", "size": [0.5, h, 0.5], "segments": 6, "position": r([0, h / 2, 0])},
                {"shape": "sphere", "size": [4, 5, 4], "segments": 8, "position": r([0, h + 1.5, 0]), "subMesh": 1}]},
             "materials": ["#6B4A2E", ["#3E7D32", "#4F8F3A", "#2F6B2A"][i % 3]]}]})
    return {"name": "Agaclar", "children": out}


def bridge():
    """A road bridge over the loop's middle: piers on the verges and in the middle, and its deck."""
    span = 2 * HALF_GAP + WIDTH + 40
    return {"name": "Bridge", "position": [0, 0, 300], "children": [
        visual("Deck", [0, 7.5, 0], [span, 1.2, 12], "#B0AAA0"),
        visual("ParapetN", [0, 8.6, 5.8], [span, 1.0, 0.4], "#C8C2B8"),
        visual("ParapetS", [0, 8.6, -5.8], [span, 1.0, 0.4], "#C8C2B8")] + [
        solid("Pier%d" % i, [x, 3.5, 0], [2.0, 7, 6], "#9C968C")
        for i, x in enumerate((-HALF_GAP - WIDTH / 2 - 4, -HALF_GAP + WIDTH / 2 + 4, HALF_GAP - WIDTH / 2 - 4,
                               HALF_GAP + WIDTH / 2 + 4))]}


def landscape():
    out = [{"name": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "MeshRenderer", "shape": "box", "size": [2400, 1, 3600], "materials": ["#6FA84E"]},
        {"type": "BoxCollider", "size": [2400, 1, 3600]}]}]
    for i in range(10):
        side = 1 if i % 2 else -1
        out.append(visual("Hill%d" % i, [side * (600 + (i * 97) % 300), -10, -1400 + i * 320],
                          [420, 90 + (i % 3) * 30, 300], "#6D9C4E", "sphere", segments=10))
    # A town on the horizon beyond the north bend.
    for i in range(12):
        h = 20 + (i * 13) % 40
        out.append(visual("Town%d" % i, [-300 + i * 55, h / 2, 1650 + (i % 3) * 40], [30, h, 30],
                          ["#BFC7D1", "#D9D2C5", "#A9B4C2"][i % 3]))
    return out


def puddles():
    out = []
    for i in range(40):
        x = (HALF_GAP if i % 2 else -HALF_GAP) + ((i * 5) % 9 - 4) * 2.2
        z = -STRAIGHT + 30 + (i * 61) % int(2 * STRAIGHT - 60)
        out.append(visual("Puddle%02d" % i, [x, 0.034, z], [3 + (i % 3), 0.01, 5 + (i % 4)],
                          {"color": "#8FA3B880", "shader": "unlit", "transparent": True}, "cylinder", segments=14))
    return {"name": "Puddles", "children": out}


RAIN_CLIP = "rain.fall.clip.json"
RAIN_CONTROLLER = "rain.controller.json"
RAIN_DROP = 12.0     # metres a sheet of streaks falls in one turn
RAIN_SECONDS = 0.6


def rain_sheet(name, seed):
    """Forty streaks of rain in the view ahead of the camera, one renderer."""
    parts = []
    for i in range(40):
        k = i * 7 + seed * 13
        x = ((k * 37) % 160) / 10.0 - 8.0
        y = ((k * 53) % 100) / 10.0 - 2.0
        z = 2.5 + ((k * 29) % 120) / 10.0
        parts.append({"shape": "box", "size": [0.025, 1.1, 0.025], "position": r([x, y, z]), "rotation": [0, 0, 8]})
    return {"name": name, "components": [{"type": "MeshRenderer", "mesh": {"parts": parts},
                                          "materials": [{"color": "#D0DCE855", "shader": "unlit", "transparent": True}]}]}


def rain():
    """Rain before the camera: two sheets of streaks falling in turn, half a turn apart, each
    jumping back up once it has fallen through the view."""
    return {"name": "Rain", "components": [{"type": "Animator", "controller": RAIN_CONTROLLER}],
            "children": [rain_sheet("SheetA", 1), rain_sheet("SheetB", 2)]}


def rain_clip():
    half, t = RAIN_DROP / 2, RAIN_SECONDS
    fall = [[0.0, [0, half, 0]], [t, [0, -half, 0]]]
    # The second sheet starts half-way down, falls to the bottom, jumps to the top and goes on.
    late = [[0.0, [0, 0, 0]], [t / 2, [0, -half, 0]], [t / 2 + 0.001, [0, half, 0]], [t, [0, 0, 0]]]
    return {"_": "written by content/tools/make_highways.py", "name": "Fall", "length": t, "loop": True,
            "tracks": {"SheetA": {"position": fall}, "SheetB": {"position": late}}}


def rain_controller():
    return {"_": "written by content/tools/make_highways.py", "parameters": [],
            "layers": [{"name": "Base Layer", "defaultState": "Fall",
                        "states": [{"name": "Fall", "clip": RAIN_CLIP, "speed": 1, "transitions": []}]}]}


def scene(name):
    w = WEATHER[name]
    fog, sky, sun = w["fog"], w["sky"], w["sun"]
    hud = driving_hud()
    hud["children"] += pause_menu("PauseMenu", "RestartThisScene")
    navigator, map_button = map_panel.navigator("Canvas/", "roads/%s.roads.json" % name)
    hud["children"] += [navigator, map_button, map_panel.full_map()]
    hud["components"].append(map_panel.opener())
    scenery = [lamps(w["lit"]), signs(), trees()]
    objects = [
        {"name": "RenderSettings", "components": [
            {"type": "RenderSettings", "fog": True, "fogColor": fog[0], "fogStart": fog[1], "fogEnd": fog[2],
             "skyMaterial": {"shader": "sky", "colors": {"_TopColor": sky[0], "_HorizonColor": sky[1],
                                                         "_GroundColor": sky[2], "_SunColor": sky[3]},
                             "floats": {"_SunHeight": sky[4], "_Rotation": 30, "_SunSize": 4}}}]},
        {"name": "Sun", "rotation": [50, 30, 0], "components": [
            {"type": "DirectionalLight", "color": sun[0], "intensity": sun[1], "ambientColor": sun[2]}]},
        {"name": "VehicleCamera", "position": [SPAWN[0], 4, SPAWN[2] - 10], "components": [
            {"type": "Camera", "fieldOfView": 60, "nearClip": 0.2, "farClip": 1500},
            {"type": "VehicleCamera"},
            {"type": "AudioListener"}], **({"children": [rain()]} if w["puddles"] else {})},
        {"name": "VehicleSceneManager", "components": [
            {"type": "VehicleSceneManager", "activePlayerCamera": {"ref": "VehicleCamera", "type": "VehicleCamera"}}]},
        # Far below the ground: a car that leaves the world comes back to the start.
        {"name": "WorldFloor", "components": [{"type": "WorldFloor", "floorHeight": -50}]},
    ] + landscape() + [
        with_map(road(w["asphalt"]), name), bridge(),
        {"name": "Scenery", "children": scenery + ([puddles()] if w["puddles"] else [])},
        {"name": "SpawnPoint", "position": SPAWN, "components": [{"type": "TestAreaSpawner"}]},
        # Cars on all six lanes ahead of and behind the player, out to where the fog hides them.
        traffic_objects.traffic_system(name, count=30, near=80, far=420, gone=480),
        # The stored quality (with its view distance) and control scheme; the pause menu is the
        # way out, also on Escape and the phone's back key.
        {"name": "Settings", "components": [{"type": "Grafik", "Kamera": {"ref": "VehicleCamera"}},
                                            {"type": "Kontroller"}]},
        pause_menu_owner(),
        hud,
    ]
    return {"objects": translate_labels(objects)}


def main():
    for name in WEATHER:
        write_json(os.path.join("scenes", name + ".json"), scene(name))
        write_roads(name, network())
        write_json(os.path.join("maps", name + ".areas.json"), map_job(name))
    write_json(os.path.join("anim", RAIN_CLIP), rain_clip())
    write_json(os.path.join("anim", RAIN_CONTROLLER), rain_controller())
    print("wrote", ", ".join(WEATHER), "and their road networks")


if __name__ == "__main__":
    main()
