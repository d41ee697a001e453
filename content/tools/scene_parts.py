"""Small scene pieces the generated scenery is built from: a shape that is only seen, and one the
cars run into."""


def r(v):
    return [round(float(x), 3) for x in v]


def visual(name, pos, size, material, shape="box", rot=None, segments=None):
    """A shape drawn in `material`: box and wedge sizes are width, height, length; a cylinder's
    size is its diameter and height; a sphere's its diameter."""
    comp = {"type": "MeshRenderer", "shape": shape, "size": r(size), "materials": [material]}
    if segments:
        comp["segments"] = segments
    obj = {"name": name, "position": r(pos), "components": [comp]}
    if rot:
        obj["rotation"] = r(rot)
    return obj


def solid(name, pos, size, material, shape="box", rot=None, segments=None):
    """A shape that stops a car: a box collider of its size, or a capsule round a cylinder."""
    obj = visual(name, pos, size, material, shape, rot, segments)
    if shape == "cylinder":
        obj["components"].append({"type": "CapsuleCollider", "radius": size[0] / 2, "height": size[1]})
    else:
        obj["components"].append({"type": "BoxCollider", "size": r(size)})
    return obj


def hanging_crate(name, path, pos, rope, size=1.2):
    """A wooden crate held on a rope `rope` metres long, `pos` its centre: tapped, it thuds and
    drops under physics. `path` is where the crate object will sit in the scene, for its body's
    reference."""
    crate = solid(name, pos, [size, size, size],
                  {"color": "#A87440", "texture": {"pattern": "stripes", "colors": ["#B8844C", "#8E5E30"],
                                                   "count": 4, "angle": 0, "size": 32}})
    crate["components"] += [
        {"type": "Rigidbody", "mass": 60, "isKinematic": True},
        {"type": "AudioSource", "clip": "impact", "spatialBlend": 0.9},
        {"type": "TiklaPatlat", "rb": {"ref": path, "type": "Rigidbody"},
         "audioSource": {"ref": path, "type": "AudioSource"}}]
    top = pos[1] + size / 2
    return [visual(name + "Rope", [pos[0], top + rope / 2, pos[2]], [0.06, rope, 0.06], "#3A3A3A"), crate]
