#!/usr/bin/env python3
"""Builds the test area scene "TestAlani": flat ground with lane markings, a ramp, a 15-degree
slope, trigger zones that report the car, the driving HUD and the player's car.
Run from the repository root: python3 content/tools/make_test_area.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from content_folder import write_json  # noqa: E402
from ground_surfaces import surfaces  # noqa: E402
from hud import driving_hud, pause_menu, pause_menu_owner  # noqa: E402
from menu_texts import translate_labels  # noqa: E402
from roads import RoadNetwork, write_roads  # noqa: E402
from scene_parts import hanging_crate  # noqa: E402
import traffic_objects  # noqa: E402


def solid(name, pos, size, color, rot=None, shape="box"):
    obj = {"name": name, "position": pos, "components": [
        {"type": "MeshRenderer", "shape": shape, "size": size, "materials": [color]},
        {"type": "BoxCollider", "size": size}]}
    if rot:
        obj["rotation"] = rot
    return obj


def ramp(name, pos, size, color):
    """A wedge climbing towards +Z, standing on `pos`, with a collider of the same shape."""
    x, y, z = size[0] / 2, size[1] / 2, size[2] / 2
    vertices = [[-x, -y, -z], [x, -y, -z], [-x, -y, z], [x, -y, z], [-x, y, z], [x, y, z]]
    triangles = [0, 1, 5, 0, 5, 4,   # slope
                 2, 4, 5, 2, 5, 3,   # back
                 0, 2, 3, 0, 3, 1,   # bottom
                 0, 4, 2, 1, 3, 5]   # sides
    return {"name": name, "position": [pos[0], pos[1] + y, pos[2]], "components": [
        {"type": "MeshRenderer", "shape": "wedge", "size": size, "materials": [color]},
        {"type": "MeshCollider", "vertices": vertices, "triangles": triangles}]}


def sign_gantry(name, z, text, board="#1F5FA8"):
    """A gantry over the road with a sign board; its text faces the approaching driver."""
    return {"name": name, "position": [0, 0, z], "children": [
        solid("PostLeft", [-8, 3, 0], [0.4, 6, 0.4], "#8A8F96"),
        solid("PostRight", [8, 3, 0], [0.4, 6, 0.4], "#8A8F96"),
        {"name": "Board", "position": [0, 5.6, 0], "components": [
            {"type": "MeshRenderer", "shape": "box", "size": [12, 1.8, 0.2], "materials": [board]}]},
        {"name": "Text", "position": [0, 5.6, -0.12], "components": [
            {"type": "TextMesh", "text": text, "fontSize": 96, "characterSize": 0.011}]}]}


def zone(name, pos, size, color):
    return {"name": name, "position": pos, "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": size},
        {"type": "MeshRenderer", "shape": "box", "size": size, "materials": [{"color": color, "transparent": True}]},
        {"type": "ZoneReporter", "zoneName": name}]}


# West of the track: a loop of streets round two blocks with a crossing in the middle under
# lights and three junctions without. Nodes on a grid of 60 x 80 m.
LOOP_XS = [-200, -140, -80]
LOOP_ZS = [-40, 40, 120]
ROAD_WIDTH = 8


def road_loop():
    """The loop's road network and its objects: asphalt, centre lines, the signal heads, five
    traffic cars, two police cars that wander it (and chase a racer who comes close) and the
    thief's car parked on the track for the police player to catch."""
    net = RoadNetwork()
    n = {(x, z): net.node([x, z]) for x in LOOP_XS for z in LOOP_ZS}
    ids = {}
    for i, x in enumerate(LOOP_XS):
        for j, z in enumerate(LOOP_ZS):
            if i + 1 < 3:
                ids[((x, z), (LOOP_XS[i + 1], z))] = net.road(n[(x, z)], n[(LOOP_XS[i + 1], z)], speed=40)
            if j + 1 < 3:
                ids[((x, z), (x, LOOP_ZS[j + 1]))] = net.road(n[(x, z)], n[(x, LOOP_ZS[j + 1])], speed=40)
    middle = (-140, 40)
    east_west = [ids[((-200, 40), middle)], ids[(middle, (-80, 40))]]
    north_south = [ids[((-140, -40), middle)], ids[(middle, (-140, 120))]]
    heads = traffic_objects.signal_with_heads(net, n[middle], [east_west, north_south], "Traffic", 6.5,
                                              green=10.0, amber=2.5, all_red=1.5)
    write_roads("TestAlani", net)
    asphalt = []
    for r in net.roads:
        a, b = net.nodes[r["from"]]["position"], net.nodes[r["to"]]["position"]
        cx, cz = (a[0] + b[0]) / 2, (a[2] + b[2]) / 2
        along_x = abs(b[0] - a[0]) > abs(b[2] - a[2])
        length = abs(b[0] - a[0]) + abs(b[2] - a[2]) + ROAD_WIDTH
        size = [length, 0.02, ROAD_WIDTH] if along_x else [ROAD_WIDTH, 0.02, length]
        line = [length - 2 * ROAD_WIDTH, 0.02, 0.15] if along_x else [0.15, 0.02, length - 2 * ROAD_WIDTH]
        asphalt.append({"name": "Road%d" % r["id"], "position": [cx, 0.012, cz], "components": [
            {"type": "MeshRenderer", "shape": "box", "size": size, "materials": ["#3A3D42"]}]})
        asphalt.append({"name": "Line%d" % r["id"], "position": [cx, 0.026, cz], "components": [
            {"type": "MeshRenderer", "shape": "box", "size": line, "materials": [{"color": "#E8E8E8", "shader": "unlit"}]}]})
    police = [traffic_objects.lane_spot(net, ids[((-200, -40), (-200, 40))], 0.5),
              traffic_objects.lane_spot(net, ids[((-80, 40), (-80, 120))], 0.5, backward=True)]
    # The thief waits on the track ahead of the start, engine running, going nowhere.
    thief = ([0, 0.4, 22], 0)
    chases = traffic_objects.chase_groups("TestAlani", [thief], police,
                                          completed_panel="Canvas/MobileHud/CarChaseMissionCompleted")
    parked = next(c for c in chases if c["name"] == "AiCars")["children"][0]
    parked["components"] = [{"type": "AiDriver", "cruiseKmh": 0, "awareDistance": 0}]
    for group in chases:
        for car in group.get("children", []):
            if car["name"].startswith("Police"):
                car["components"][0]["awareDistance"] = 50
    return [{"name": "Roads", "children": asphalt},
            traffic_objects.traffic_system("TestAlani", count=5, near=0, far=500, gone=600, children=heads)] + chases


def test_dummies():
    """Beside the start: a pedestrian pacing the track behind it (reverse into him) and the stick
    figure to walk with the arrow keys, off to the east."""
    walker = traffic_objects.pedestrian("Pedestrian", [(0, -14), (0, -26)], 1.4)
    stick = {"prefab": "Avatar", "name": "StickMan", "position": [25, 0, -20], "rotation": [0, 90, 0], "components": [
        {"type": "Rigidbody", "mass": 70, "constraints": 80},  # upright: no tipping over X or Z
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8},
        {"type": "StickManController", "Physic": {"ref": "StickMan", "type": "Rigidbody"},
         "Animation": {"ref": "StickMan", "type": "Animator"}}]}
    return walker + [stick]


def scene():
    hud = driving_hud()
    hud["children"] += pause_menu("PauseMenu", "YenidenBaslaTestAlani")
    objects = [
        {"name": "RenderSettings", "components": [
            {"type": "RenderSettings", "fog": True, "fogColor": "#C9DDF0", "fogStart": 120, "fogEnd": 600}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [
            {"type": "DirectionalLight", "color": "#FFF4E0", "intensity": 1.1, "ambientColor": "#6A7890"}]},
        {"name": "VehicleCamera", "position": [0, 4, -10], "components": [
            {"type": "Camera", "fieldOfView": 60, "nearClip": 0.2, "farClip": 1200},
            {"type": "VehicleCamera"},
            {"type": "AudioListener"}]},
        {"name": "VehicleSceneManager", "components": [
            {"type": "VehicleSceneManager", "activePlayerCamera": {"ref": "VehicleCamera", "type": "VehicleCamera"}}]},
        # Far below the ground: a car driven off its edge comes back to the start.
        {"name": "WorldFloor", "components": [{"type": "WorldFloor", "floorHeight": -50}]},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [
            {"type": "MeshRenderer", "shape": "box", "size": [600, 1, 600], "materials": ["#6FA84E"]},
            {"type": "BoxCollider", "size": [600, 1, 600]}]},
        {"name": "Track", "children": [
            {"name": "Asphalt", "position": [0, 0.01, 60], "components": [
                {"type": "MeshRenderer", "shape": "box", "size": [14, 0.02, 260], "materials": ["#3A3D42"]}]},
        ] + [
            {"name": "Marking%d" % i, "position": [0, 0.03, -60 + i * 12], "components": [
                {"type": "MeshRenderer", "shape": "box", "size": [0.25, 0.02, 5], "materials": [
                    {"color": "#F2F2F2", "shader": "unlit"}]}]} for i in range(20)
        ]},
        # A kicker ramp on the straight, and a long 15-degree slope beside it.
        ramp("Ramp", [0, 0, 95], [8, 1.6, 9], "#E07A2F"),
        solid("Slope", [40, 2.58, 40], [10, 0.4, 20], "#B9A27A", rot=[-15, 0, 0]),
        solid("SlopeTop", [40, 5.0, 59.5], [10, 0.4, 20], "#B9A27A"),
        solid("Wall", [-30, 1, 40], [1, 2, 30], "#9A9A9A"),
        sign_gantry("WelcomeSign", 28, "TEST AREA"),
        # Tap it: it falls onto the track.
        {"name": "Props", "children": hanging_crate("DropCrate", "Props/DropCrate", [4, 3.2, 28], 0.9)},
        sign_gantry("SpeedSign", 120, "NO SPEED LIMIT", "#2F7D3A"),
        # Mud, a ford, a dirt track and sand straight on past the end of the track.
        surfaces(0, 195),
        {"name": "Zones", "children": [
            zone("StartZone", [0, 1, 15], [10, 2, 4], "#30C0FF40"),
            zone("MidZone", [0, 1, 60], [10, 2, 4], "#FFD03040"),
            zone("SlopeZone", [40, 6.5, 62], [10, 2, 4], "#FF503040"),
        ]},
        {"name": "SpawnPoint", "position": [0, 0.6, 0], "components": [
            {"type": "TestAreaSpawner"}]},
        # The stored control scheme, and the way out: the pause menu, also on Escape and the
        # phone's back key.
        {"name": "Settings", "components": [{"type": "Kontroller"}]},
        pause_menu_owner(),
        hud,
    ] + road_loop() + test_dummies()
    return {"objects": translate_labels(objects)}


def main():
    path = write_json(os.path.join("scenes", "TestAlani.json"), scene())
    print("wrote", path)


if __name__ == "__main__":
    main()
