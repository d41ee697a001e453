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
