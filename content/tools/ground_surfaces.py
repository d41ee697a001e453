"""Soft and wet ground for the driving scenes: a mud pit and a ford that cut the tyres' grip
(and splash while the car moves through), a dirt track whose surface takes the tyres' ruts, and
a sand patch, a small terrain, that sinks under the wheels. The mud pit also has a camera that
comes on while the player is in it."""


def mud(name, pos, size, path):
    return {"name": name, "tag": "Mud", "position": pos, "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [size[0], 2, size[1]]},
        {"type": "MeshRenderer", "shape": "box", "size": [size[0], 0.04, size[1]], "materials": ["#5C4128"]},
        {"type": "MudCameraController", "mudCamera": {"ref": path + name + "/MudCamera"}}],
        "children": [{"name": "MudCamera", "active": False, "position": [size[0] / 2 + 6, 5, 0],
                      "rotation": [30, -90, 0], "components": [
                          {"type": "Camera", "fieldOfView": 50, "nearClip": 0.2, "farClip": 600, "depth": 2}]}]}


def water(name, pos, size):
    return {"name": name, "tag": "Water", "position": pos, "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [size[0], 2, size[1]]},
        {"type": "MeshRenderer", "shape": "box", "size": [size[0], 0.06, size[1]],
         "materials": [{"color": "#3C8FD8B0", "transparent": True}]}]}


def dirt_track(name, pos, size):
    """A fine mesh pressed down where a tyre passes (the cars' rear tyres are tagged DirtRoad)."""
    return {"name": name, "position": pos, "components": [
        {"type": "MeshRenderer", "shape": "plane", "size": [size[0], 1, size[1]], "segments": 48,
         "materials": ["#8A6A45"]},
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.8, 0], "size": [size[0], 1.6, size[1]]},
        {"type": "DeformableGO", "maxDeformDelta": 0.004, "radius": 0.45}]}


def sand_patch(name, corner, side=20.0, resolution=33):
    """A terrain a little proud of the ground, its edge level with it: 6 cm of sand to sink."""
    heights = []
    for z in range(resolution):
        for x in range(resolution):
            edge = x in (0, resolution - 1) or z in (0, resolution - 1)
            heights.append(0.5 if edge else 0.7)
    return {"name": name, "position": [corner[0], -0.15, corner[1]], "components": [
        {"type": "TerrainCollider", "resolution": resolution, "size": [side, 0.3, side], "heights": heights},
        {"type": "MeshRenderer", "materials": ["#D9C28A"]},
        {"type": "Terrain"}]}


def surfaces(x, z, parent=""):
    """The four one after another along +Z from (x, z), a lane 14 m wide, each 20 m long with
    5 m of plain ground between; `parent` is the path of the object they go under."""
    path = parent + "GroundSurfaces/"
    return {"name": "GroundSurfaces", "children": [
        mud("MudPit", [x, 0.02, z + 10], (14, 20), path),
        water("Ford", [x, 0.02, z + 35], (14, 20)),
        dirt_track("DirtTrack", [x, 0.03, z + 60], (12, 20)),
        sand_patch("SandPatch", (x - 10, z + 75)),
    ]}
