#!/usr/bin/env python3
"""Builds the eight car prefabs "Golf-1" ... "Golf-8" from the table below.

Every car shares one hierarchy (the game's rules find parts by these names):
  Golf-N                      Rigidbody, VehicleController, engine AudioSource
    Body/BodyCollider         the body's collider, tagged "Araba"
    Body/...                  bonnet, cabin, boot, windows, lights, bumpers
    Colliders/DriverCollider  the driver's seat zone
    HornSound                 AudioSource "horn"
    Wheels/FL|FR|RL|RR        WheelCollider at the top of the suspension
      wheel                   turned and spun by the car; holds the tyre and rim meshes
    Siren                     PoliceSiren with red and blue lights (off unless police)
Run from the repository root: python3 content/tools/make_vehicles.py
"""
import json
import os

# number, look, size (width, body height, length), colour, mass kg, torque N·m, top km/h,
# wheel radius m, suspension travel m, spring N/m, cabin length share, drive train
CARS = [
    dict(n=1, kind="hatchback", w=1.75, h=0.62, l=3.9, color="#D8342C", mass=1100, torque=1800, top=170,
         r=0.32, travel=0.18, spring=54000, cabin=0.48, cabin_h=0.55, drive=0),
    dict(n=2, kind="sedan", w=1.8, h=0.62, l=4.5, color="#2E6FD8", mass=1300, torque=2100, top=185,
         r=0.33, travel=0.18, spring=75000, cabin=0.42, cabin_h=0.52, drive=1),
    dict(n=3, kind="coupe", w=1.82, h=0.55, l=4.3, color="#F2C12E", mass=1250, torque=2500, top=205,
         r=0.33, travel=0.15, spring=72000, cabin=0.36, cabin_h=0.44, drive=1),
    dict(n=4, kind="estate", w=1.82, h=0.64, l=4.7, color="#3C9A52", mass=1400, torque=2200, top=190,
         r=0.33, travel=0.19, spring=68000, cabin=0.58, cabin_h=0.55, drive=2),
    dict(n=5, kind="muscle", w=1.9, h=0.66, l=4.8, color="#EE7A22", mass=1500, torque=3000, top=215,
         r=0.35, travel=0.17, spring=75000, cabin=0.36, cabin_h=0.46, drive=1),
    dict(n=6, kind="supercar", w=1.95, h=0.5, l=4.4, color="#8E3CC8", mass=1350, torque=3600, top=250,
         r=0.34, travel=0.14, spring=86000, cabin=0.32, cabin_h=0.38, drive=2),
    dict(n=7, kind="interceptor", w=1.88, h=0.64, l=4.8, color="#1F2430", mass=1500, torque=3200, top=230,
         r=0.35, travel=0.17, spring=77000, cabin=0.42, cabin_h=0.5, drive=2),
    dict(n=8, kind="offroad", w=1.85, h=0.7, l=4.5, color="#5A7F9E", mass=1500, torque=2900, top=165,
         r=0.46, travel=0.34, spring=48000, cabin=0.42, cabin_h=0.55, drive=2, raised=0.35),
]

GLASS = {"color": "#22303CB0", "transparent": True}
HEADLIGHT = {"color": "#FFF6D0", "shader": "unlit"}
TAILLIGHT = {"color": "#D01010", "shader": "unlit"}
TYRE = "#1A1A1A"
RIM = "#C8CCD0"
TRIM = "#2A2A2A"


def box(name, pos, size, material, rot=None, extra=None):
    obj = {"name": name, "position": pos,
           "components": [{"type": "MeshRenderer", "shape": "box", "size": size, "materials": [material]}]}
    if rot:
        obj["rotation"] = rot
    if extra:
        obj["components"][0].update(extra)
    return obj


def wedge(name, pos, size, material, rot=None):
    obj = box(name, pos, size, material, rot)
    obj["components"][0]["shape"] = "wedge"
    return obj


def body_parts(c):
    w, h, l = c["w"], c["h"], c["l"]
    base = c["r"] * 0.9 + c.get("raised", 0)  # underside above the ground
    y = base + h / 2
    cabin_l = l * c["cabin"]
    cabin_h = c["cabin_h"]
    cabin_z = -l * 0.06 if c["kind"] != "estate" else -l * 0.1
    bonnet_l = (l / 2 + cabin_z - cabin_l / 2)
    parts = [
        box("Chassis", [0, y, 0], [w, h, l], c["color"], extra={"castShadow": True}),
        box("Cabin", [0, y + h / 2 + cabin_h / 2, cabin_z], [w * 0.86, cabin_h, cabin_l], c["color"]),
        # The windscreen and rear window lean over the cabin's ends.
        wedge("Windscreen", [0, y + h / 2 + cabin_h / 2, cabin_z + cabin_l / 2 + 0.18],
              [w * 0.84, cabin_h * 0.98, 0.36], GLASS, rot=[0, 180, 0]),
        wedge("RearWindow", [0, y + h / 2 + cabin_h / 2, cabin_z - cabin_l / 2 - 0.14],
              [w * 0.84, cabin_h * 0.98, 0.28], GLASS),
        box("SideWindows", [0, y + h / 2 + cabin_h * 0.55, cabin_z], [w * 0.87, cabin_h * 0.55, cabin_l * 0.8], GLASS),
        box("Bonnet", [0, y + h / 2 + 0.02, cabin_z + cabin_l / 2 + bonnet_l / 2], [w * 0.9, 0.04, bonnet_l * 0.95],
            c["color"]),
        box("FrontBumper", [0, base + 0.12, l / 2 + 0.05], [w * 1.01, 0.22, 0.14], TRIM),
        box("RearBumper", [0, base + 0.12, -l / 2 - 0.05], [w * 1.01, 0.22, 0.14], TRIM),
        box("HeadlightLeft", [-w * 0.34, y + h * 0.2, l / 2 + 0.01], [w * 0.2, 0.12, 0.04], HEADLIGHT),
        box("HeadlightRight", [w * 0.34, y + h * 0.2, l / 2 + 0.01], [w * 0.2, 0.12, 0.04], HEADLIGHT),
        box("TaillightLeft", [-w * 0.36, y + h * 0.2, -l / 2 - 0.01], [w * 0.18, 0.12, 0.04], TAILLIGHT),
        box("TaillightRight", [w * 0.36, y + h * 0.2, -l / 2 - 0.01], [w * 0.18, 0.12, 0.04], TAILLIGHT),
    ]
    if c["kind"] in ("muscle", "supercar", "coupe"):
        parts.append(box("Stripe", [0, y + h / 2 + 0.045, cabin_z + cabin_l / 2 + bonnet_l / 2],
                         [w * 0.18, 0.01, bonnet_l * 0.9], "#F4F4F4"))
    if c["kind"] == "interceptor":
        parts.append(box("DoorPanelLeft", [-w / 2 - 0.005, y, 0], [0.01, h * 0.7, l * 0.4], "#F4F4F4"))
        parts.append(box("DoorPanelRight", [w / 2 + 0.005, y, 0], [0.01, h * 0.7, l * 0.4], "#F4F4F4"))
    if c["kind"] == "offroad":
        parts.append(box("RoofRack", [0, y + h / 2 + cabin_h + 0.06, cabin_z], [w * 0.8, 0.06, cabin_l * 0.9], TRIM))
        parts.append(box("SkidPlate", [0, base - 0.02, l / 2 - 0.3], [w * 0.7, 0.06, 0.6], TRIM))
    collider = {"name": "BodyCollider", "tag": "Araba", "layer": 8,
                "components": [{"type": "BoxCollider", "center": [0, y + cabin_h / 2 - 0.05, 0],
                                "size": [w, h + cabin_h, l]}]}
    return [collider] + parts, y, base, cabin_z, cabin_h


def tyre_width(c):
    return 0.26 if c["kind"] != "offroad" else 0.36


def wheel(name, x, z, c):
    r = c["r"]
    width = tyre_width(c)
    top = r * 0.9 + c.get("raised", 0) + c["travel"] * 0.5
    friction_side = {"extremumSlip": 1.5, "extremumValue": 1.05, "asymptoteSlip": 4.0, "asymptoteValue": 0.75,
                     "stiffness": 1.0}
    friction_forward = {"extremumSlip": 2.0, "extremumValue": 1.1, "asymptoteSlip": 5.0, "asymptoteValue": 0.6,
                        "stiffness": 1.0}
    return {"name": name, "position": [x, top, z], "components": [{
        "type": "WheelCollider", "radius": r, "suspensionDistance": c["travel"],
        "suspensionSpring": {"spring": c["spring"], "damper": c["spring"] * 0.09, "targetPosition": 0.5},
        "forwardFriction": friction_forward, "sidewaysFriction": friction_side, "groundLayerMask": -257}],
        "children": [{"name": "wheel", "children": [
            {"name": "Tyre", "rotation": [0, 0, 90], "components": [{
                "type": "MeshRenderer", "shape": "cylinder", "size": [r * 2, width, r * 2], "segments": 14,
                "materials": [TYRE]}]},
            {"name": "Rim", "rotation": [0, 0, 90], "components": [{
                "type": "MeshRenderer", "shape": "cylinder", "size": [r * 1.25, width + 0.02, r * 1.25],
                "segments": 10, "materials": [RIM]}]}]}]}


def car(c):
    parts, y, base, cabin_z, cabin_h = body_parts(c)
    w, l = c["w"], c["l"]
    axle = l / 2 - max(0.72, c["r"] * 2.1)
    # The tyres stand a few centimetres proud of the body, so they show from behind and the side.
    track = w / 2 - tyre_width(c) / 2 + 0.05
    wheels = [wheel("FL", -track, axle, c), wheel("FR", track, axle, c),
              wheel("RL", -track, -axle, c), wheel("RR", track, -axle, c)]
    root_name = "Golf-%d" % c["n"]
    siren_y = y + c["h"] / 2 + cabin_h + 0.08
    # A raised car lifts its body, not its weight: keeping the centre of mass low keeps the
    # offroader on its wheels through a fast slalom.
    mass_y = base + 0.15 - c.get("raised", 0) * 0.75
    return {
        "name": root_name, "tag": "Player", "layer": 8,
        "_": "%s, car %d" % (c["kind"], c["n"]),
        "components": [
            {"type": "Rigidbody", "mass": c["mass"], "drag": 0.01, "angularDrag": 0.4,
             "centerOfMass": [0, round(mass_y, 4), 0.05], "interpolation": 1},
            {"type": "AudioSource", "clip": "engine", "loop": True, "volume": 0.5, "spatialBlend": 0.8},
            {"type": "NetworkCarSync", "CarId": c["n"] - 1},
            {"type": "VehicleController", "engineTorque": c["torque"], "maxspeed": c["top"],
             "driveTrain": c["drive"], "brakeTorque": c["mass"] * 2.2, "handbrakeTorque": c["mass"] * 4.5,
             "FrontLeftWheelCollider": {"ref": "Wheels/FL"}, "FrontRightWheelCollider": {"ref": "Wheels/FR"},
             "RearLeftWheelCollider": {"ref": "Wheels/RL"}, "RearRightWheelCollider": {"ref": "Wheels/RR"},
             "engineSound": {"ref": "", "type": "AudioSource"}},
        ],
        "children": [
            {"name": "Body", "children": parts},
            {"name": "Colliders", "children": [
                {"name": "DriverCollider", "components": [
                    {"type": "BoxCollider", "isTrigger": True, "center": [-0.4, y + 0.3, cabin_z],
                     "size": [0.6, 0.9, 0.9]}]}]},
            {"name": "HornSound", "components": [{"type": "AudioSource", "clip": "horn", "spatialBlend": 0.8}]},
            {"name": "Wheels", "children": wheels},
            {"name": "Siren", "components": [
                {"type": "AudioSource", "clip": "siren", "loop": True, "spatialBlend": 0.8},
                {"type": "PoliceSiren", "redLights": [{"ref": "Siren/Red"}], "blueLights": [{"ref": "Siren/Blue"}],
                 "sirenSound": {"ref": "Siren", "type": "AudioSource"}}],
             "children": [
                 box("Bar", [0, siren_y, cabin_z], [w * 0.6, 0.08, 0.22], TRIM),
                 dict(box("Red", [-w * 0.16, siren_y + 0.07, cabin_z], [w * 0.26, 0.08, 0.2],
                          {"color": "#FF2020", "shader": "unlit"}), active=False),
                 dict(box("Blue", [w * 0.16, siren_y + 0.07, cabin_z], [w * 0.26, 0.08, 0.2],
                          {"color": "#2050FF", "shader": "unlit"}), active=False)]},
        ],
    }


def main():
    out = os.path.join(os.path.dirname(__file__), "..", "prefabs")
    for c in CARS:
        path = os.path.join(out, "Golf-%d.json" % c["n"])
        with open(path, "w") as f:
            json.dump(car(c), f, indent=1)
            f.write("\n")
    print("wrote", len(CARS), "cars")


if __name__ == "__main__":
    main()
