#!/usr/bin/env python3
"""Builds the walking figure: the prefabs "Avatar" (casual clothes) and "PoliceMan" (a police
officer in a dark-blue uniform, cap and badge), and their animations in content/anim/: the
controller avatar.controller.json and the clips Idle, Walk, Run, Jump and Seated (see
avatar_clips.py).

Both figures share one skeleton of child objects, each a joint with its piece of the body
hanging from it (the clips turn these by name):
  Avatar                       Animator; the soles at y = 0, facing +z, about 1.8 m tall
    Hips                       the pelvis, 0.95 m up
      Torso                    bends at the waist
        Head
        ArmL/ForearmL/HandL    shoulder, elbow, wrist (L is the figure's left, -x)
        ArmR/ForearmR/HandR
      LegL/ShinL/FootL         hip, knee, ankle
      LegR/ShinR/FootR
Run from the repository root: python3 content/tools/make_avatar.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import avatar_clips  # noqa: E402
from avatar_clips import HIPS_Y, TORSO_Y  # noqa: E402
from content_folder import content_dir, write_json  # noqa: E402

CONTROLLER = "avatar.controller.json"
SEATED_CONTROLLER = "avatar.seated.controller.json"  # the driver figure, seated from the start

SKIN = "#E2B48E"
CASUAL = {"shirt": "#E4674A", "sleeve": "#E4674A", "forearm": SKIN, "trousers": "#3D5A80", "belt": "#5C3B1E",
          "buckle": "#C9CED6", "shoes": "#F0F0EC", "soles": "#2E2E2E", "hair": "#4A2E1B"}
POLICE = {"shirt": "#1C2B4A", "sleeve": "#1C2B4A", "forearm": "#1C2B4A", "trousers": "#162238", "belt": "#111111",
          "buckle": "#D8B44A", "shoes": "#141414", "soles": "#0A0A0A", "hair": "#2B1D12", "cap": "#17233D",
          "visor": "#0C0C0C", "badge": "#E2BE4E", "holster": "#121212", "collar": "#22345A"}

# Joints, from their parent (metres).
SHOULDER = [0.225, 0.42, 0]
NECK = [0, 0.5, 0]
HIP = [0.095, -0.04, 0]
UPPER_ARM, FOREARM = 0.29, 0.25
THIGH, SHIN = 0.43, 0.41


def part(shape, size, pos, color, rot=None):
    """A shape of the body; a sphere's size is its diameter, a cylinder's [diameter, height]."""
    if shape == "sphere":
        size = [size[0]] * 3
    elif shape == "cylinder":
        size = [size[0], size[1], size[0]]
    p = {"shape": shape, "size": [round(v, 4) for v in size], "position": [round(v, 4) for v in pos], "color": color}
    if rot:
        p["rotation"] = rot
    return p


def bone(name, pos, parts, children=(), shadow=False):
    """A joint at `pos` with its piece of the body: the parts in one mesh, one sub-mesh per
    colour."""
    colors = []
    mesh = []
    for p in parts:
        color = p.pop("color")
        if color not in colors:
            colors.append(color)
        if colors.index(color):
            p["subMesh"] = colors.index(color)
        if p["shape"] != "box":
            p["segments"] = 10
        mesh.append(p)
    renderer = {"type": "MeshRenderer", "mesh": {"parts": mesh}, "materials": colors}
    if shadow:
        renderer["castShadow"] = True
    obj = {"name": name, "position": [round(v, 4) for v in pos], "components": [renderer]}
    if children:
        obj["children"] = list(children)
    return obj


def head(look, police):
    parts = [
        part("sphere", [0.21, 0, 0], [0, 0.12, 0], SKIN),
        part("cylinder", [0.09, 0.08, 0], [0, 0.0, 0], SKIN),  # the neck
        part("sphere", [0.045, 0, 0], [-0.104, 0.11, -0.005], SKIN),
        part("sphere", [0.045, 0, 0], [0.104, 0.11, -0.005], SKIN),
        part("box", [0.03, 0.045, 0.03], [0, 0.105, 0.103], "#D39E78"),  # nose
        part("box", [0.028, 0.022, 0.01], [-0.042, 0.135, 0.098], "#2A2A2A"),
        part("box", [0.028, 0.022, 0.01], [0.042, 0.135, 0.098], "#2A2A2A"),
        part("box", [0.06, 0.012, 0.01], [0, 0.06, 0.098], "#A8584A"),  # mouth
        part("sphere", [0.218, 0, 0], [0, 0.158, -0.022], look["hair"]),
    ]
    if police:
        parts += [
            part("cylinder", [0.232, 0.075, 0], [0, 0.235, -0.005], look["cap"]),
            part("cylinder", [0.25, 0.025, 0], [0, 0.285, -0.005], look["cap"]),
            part("box", [0.19, 0.014, 0.1], [0, 0.205, 0.135], look["visor"], rot=[12, 0, 0]),
            part("box", [0.045, 0.045, 0.01], [0, 0.245, 0.118], look["badge"]),
        ]
    return bone("Head", NECK, parts)


def arm(side, look):
    x = -1 if side == "L" else 1
    hand = bone("Hand" + side, [0, -FOREARM, 0], [
        part("box", [0.035, 0.1, 0.08], [0, -0.05, 0.005], SKIN),
        part("box", [0.025, 0.05, 0.025], [-x * 0.012, -0.025, 0.05], SKIN),  # thumb, forwards
    ])
    forearm = bone("Forearm" + side, [0, -UPPER_ARM, 0], [
        part("sphere", [0.082, 0, 0], [0, 0, 0], look["forearm"]),
        part("cylinder", [0.076, FOREARM - 0.02, 0], [0, -FOREARM / 2, 0], look["forearm"]),
    ] + ([part("cylinder", [0.082, 0.03, 0], [0, -FOREARM + 0.03, 0], look["shirt"])] if look is POLICE else []),
        [hand])
    sleeve = UPPER_ARM * (1.0 if look is POLICE else 0.55)
    parts = [
        part("sphere", [0.115, 0, 0], [0, 0, 0], look["shirt"]),
        part("cylinder", [0.1, sleeve, 0], [0, -sleeve / 2, 0], look["sleeve"]),
    ]
    if sleeve < UPPER_ARM:
        parts.append(part("cylinder", [0.082, UPPER_ARM - sleeve, 0], [0, -(sleeve + UPPER_ARM) / 2, 0], SKIN))
    return bone("Arm" + side, [x * SHOULDER[0], SHOULDER[1], SHOULDER[2]], parts, [forearm])


def leg(side, look):
    x = -1 if side == "L" else 1
    ankle = HIPS_Y + HIP[1] - THIGH - SHIN  # the ankle's height over the soles
    foot = bone("Foot" + side, [0, -SHIN, 0], [
        part("box", [0.1, 0.075, 0.25], [0, -ankle + 0.0575, 0.055], look["shoes"]),
        part("box", [0.106, 0.02, 0.262], [0, -ankle + 0.01, 0.055], look["soles"]),
    ])
    shin = bone("Shin" + side, [0, -THIGH, 0], [
        part("sphere", [0.125, 0, 0], [0, 0, 0], look["trousers"]),
        part("cylinder", [0.118, SHIN - 0.02, 0], [0, -SHIN / 2, 0], look["trousers"]),
    ], [foot])
    return bone("Leg" + side, [x * HIP[0], HIP[1], HIP[2]], [
        part("sphere", [0.155, 0, 0], [0, 0, 0], look["trousers"]),
        part("cylinder", [0.15, THIGH, 0], [0, -THIGH / 2, 0], look["trousers"]),
    ], [shin])


def torso(look, police):
    parts = [
        part("box", [0.3, 0.22, 0.18], [0, 0.1, 0], look["shirt"]),
        part("box", [0.39, 0.27, 0.21], [0, 0.33, 0], look["shirt"]),
        part("box", [0.3, 0.05, 0.18], [0, 0.47, 0], look["shirt"]),
    ]
    if police:
        parts += [
            part("box", [0.14, 0.03, 0.16], [0, 0.5, 0.01], look["collar"]),
            part("box", [0.05, 0.06, 0.01], [-0.095, 0.37, 0.108], look["badge"]),      # on the left breast
            part("box", [0.07, 0.02, 0.006], [0.095, 0.39, 0.106], "#E8E8E8"),         # name plate
            part("box", [0.012, 0.26, 0.006], [0, 0.33, 0.106], "#111A2E"),            # the shirt's placket
            part("box", [0.1, 0.02, 0.2], [-0.15, 0.465, 0], look["collar"]),          # epaulettes
            part("box", [0.1, 0.02, 0.2], [0.15, 0.465, 0], look["collar"]),
        ]
    return bone("Torso", [0, TORSO_Y, 0], parts, [head(look, police), arm("L", look), arm("R", look)])


def hips(look, police):
    parts = [
        part("box", [0.32, 0.2, 0.19], [0, -0.01, 0], look["trousers"]),
        part("box", [0.33, 0.04, 0.2], [0, 0.09, 0], look["belt"]),
        part("box", [0.05, 0.035, 0.01], [0, 0.09, 0.102], look["buckle"]),
    ]
    if police:
        parts.append(part("box", [0.05, 0.14, 0.1], [0.185, 0.02, -0.02], look["holster"]))
    return bone("Hips", [0, HIPS_Y, 0], parts, [torso(look, police), leg("L", look), leg("R", look)], shadow=True)


def figure(name, look, police=False, note="", controller=CONTROLLER):
    return {
        "name": name,
        "_": note,
        "components": [{"type": "Animator", "controller": controller}],
        "children": [hips(look, police)],
    }


def main():
    os.makedirs(os.path.join(content_dir(), "anim"), exist_ok=True)
    write_json(os.path.join("prefabs", "Avatar.json"),
               figure("Avatar", CASUAL, note="the walking figure in casual clothes; written by make_avatar.py"))
    write_json(os.path.join("prefabs", "PoliceMan.json"),
               figure("PoliceMan", POLICE, police=True, note="the walking figure as a police officer; written by make_avatar.py"))
    for name, make in avatar_clips.CLIPS.items():
        write_json(os.path.join("anim", avatar_clips.clip_file(name)), make().doc())
    write_json(os.path.join("anim", CONTROLLER), avatar_clips.controller())
    write_json(os.path.join("prefabs", "SeatedDriver.json"),
               figure("SeatedDriver", CASUAL, note="the driver seated in every car; written by make_avatar.py",
                      controller=SEATED_CONTROLLER))
    write_json(os.path.join("anim", SEATED_CONTROLLER), avatar_clips.controller(seated=True))
    print("wrote Avatar, PoliceMan and", len(avatar_clips.CLIPS), "clips")


if __name__ == "__main__":
    main()
