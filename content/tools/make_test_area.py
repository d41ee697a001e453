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
    ]
    return {"objects": translate_labels(objects)}


def main():
    path = write_json(os.path.join("scenes", "TestAlani.json"), scene())
    print("wrote", path)


if __name__ == "__main__":
    main()
