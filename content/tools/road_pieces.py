"""Road surfaces as scene objects: asphalt, lane markings, crossings and stop lines, each straight
stretch one renderer whose mesh carries every part (so a street costs one object and merges into
the scenery's few big meshes). Used by the city and the highway scenes; the road network of
roads.py says where the lanes are, these pieces only paint them where the network puts them.
"""
import math

from scene_parts import r

ASPHALT = "#3A3D46"
MARK = {"color": "#ECECEC", "shader": "unlit"}
YELLOW = {"color": "#E8C030", "shader": "unlit"}
# A dashed line: 3 m of paint, 6 m of asphalt, repeated down the road.
DASH_PERIOD = 9.0
def dash(asphalt=ASPHALT):
    return {"texture": {"pattern": "stripes", "colors": ["#ECECEC", asphalt, asphalt], "count": 3, "angle": 90,
                        "size": [4, 48], "smooth": False}}


# Zebra crossing bands, half a metre of paint and half a metre of asphalt.
def zebra(asphalt=ASPHALT):
    return {"texture": {"pattern": "stripes", "colors": ["#ECECEC", asphalt], "count": 2, "angle": 0,
                        "size": [32, 4], "smooth": False}}
LIFT = 0.02   # the asphalt's height over the ground
PAINT = 0.03  # the markings'


def plane(size_x, size_z, pos, sub, uv=None):
    part = {"shape": "plane", "size": r([size_x, 1, size_z]), "segments": 1, "position": r(pos), "subMesh": sub}
    if uv:
        part["uv"] = r(uv)
    return part


def heading(a, b):
    """Degrees from +Z towards +X of the direction a -> b ([x, z] points)."""
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def stretch(name, a, b, width, lanes=(1, 1), lane_width=3.5, crossings=(False, False), stops=(False, False),
            edge_lines=True, y=0.0, asphalt=ASPHALT):
    """A straight road from a to b ([x, z]), `width` wide: asphalt, the centre line (dashed between
    two single lanes, a double yellow line between multi-lane directions), dashed lines between
    lanes of one direction, edge lines, and at each end a zebra crossing and the stop line of the
    lanes arriving there when asked. Traffic keeps right, as in roads.py."""
    length = math.dist(a, b)
    parts = [plane(width, length, [0, LIFT, 0], 0)]
    marks, dashes, yellows = [], [], []
    band = 3.0
    start = (band + 1.0) if crossings[0] else 0.0
    end = (band + 1.0) if crossings[1] else 0.0
    line_len = length - start - end
    mid = (start - end) / 2
    if line_len > 1:
        if lanes[0] == 1 and lanes[1] == 1:
            dashes.append(plane(0.15, line_len, [0, PAINT, mid], 1, [0, 0, 1, line_len / DASH_PERIOD]))
        elif lanes[0] and lanes[1]:
            for side in (-0.15, 0.15):
                yellows.append(plane(0.12, line_len, [side, PAINT, mid], 3))
        for direction, count in ((1, lanes[0]), (-1, lanes[1])):
            for i in range(1, count):
                dashes.append(plane(0.15, line_len, [direction * i * lane_width, PAINT, mid], 1,
                                    [0, 0, 1, line_len / DASH_PERIOD]))
        if edge_lines:
            half = (lanes[0] * lane_width + 0.25)
            other = (lanes[1] * lane_width + 0.25)
            marks.append(plane(0.2, line_len, [half, PAINT, mid], 2))
            marks.append(plane(0.2, line_len, [-other, PAINT, mid], 2))
    zebras = []
    for end_index, (cross, stop) in enumerate(zip(crossings, stops)):
        sign = -1 if end_index == 0 else 1
        z = sign * (length / 2 - band / 2)
        if cross:
            zebras.append(plane(width - 1.0, band, [0, PAINT, z], 4, [0, 0, (width - 1.0) / 1.0, 1]))
        if stop:
            # The lanes arriving at this end: forward lanes (right of a -> b) arrive at b.
            z_stop = sign * (length / 2 - (band + 0.6 if cross else 0.6))
            count = lanes[0] if end_index == 1 else lanes[1]
            side = 1 if end_index == 1 else -1
            w = count * lane_width
            marks.append(plane(w, 0.4, [side * w / 2, PAINT, z_stop], 2))
    # Sub-meshes are numbered without gaps: only the looks this piece uses, in a fixed order.
    groups = [(parts, asphalt), (dashes, dash(asphalt)), (marks, MARK), (yellows, YELLOW), (zebras, zebra(asphalt))]
    all_parts, materials = [], []
    for group, material in groups:
        if not group:
            continue
        sub = len(materials)
        for p in group:
            p["subMesh"] = sub
        all_parts += group
        materials.append(material)
    centre = [(a[0] + b[0]) / 2, y, (a[1] + b[1]) / 2]
    return {"name": name, "position": r(centre), "rotation": [0, round(heading(a, b), 3), 0], "components": [
        {"type": "MeshRenderer", "mesh": {"parts": all_parts}, "materials": materials}]}


def patch(name, centre, size, heading_deg=0.0, y=0.0):
    """A plain square of asphalt where roads meet."""
    obj = {"name": name, "position": r([centre[0], y + LIFT, centre[1]]), "components": [
        {"type": "MeshRenderer", "shape": "plane", "size": r([size[0], 1, size[1]]), "segments": 1,
         "materials": [ASPHALT]}]}
    if heading_deg:
        obj["rotation"] = [0, round(heading_deg, 3), 0]
    return obj


def joint(name, centre, width, asphalt=ASPHALT):
    """A round patch that fills the outside of a bend between two stretches."""
    return {"name": name, "position": r([centre[0], LIFT - 0.004, centre[1]]), "components": [
        {"type": "MeshRenderer", "shape": "cylinder", "size": r([width, 0.01, width]), "segments": 16,
         "materials": [asphalt]}]}


def polyline(name, points, width, lanes=(1, 1), lane_width=3.5, asphalt=ASPHALT):
    """Stretches along a bent road (its centre line through `points`), with a round joint at each bend."""
    pieces = []
    for i in range(len(points) - 1):
        pieces.append(stretch("%s_%02d" % (name, i), points[i], points[i + 1], width, lanes, lane_width,
                              asphalt=asphalt))
    for i in range(1, len(points) - 1):
        pieces.append(joint("%s_Bend%02d" % (name, i), points[i], width, asphalt))
    return pieces


def arc(centre, radius, start_deg, end_deg, steps):
    """Points on a circle round `centre` ([x, z]) from one heading to another (0 = +Z)."""
    out = []
    for i in range(steps + 1):
        a = math.radians(start_deg + (end_deg - start_deg) * i / steps)
        out.append([centre[0] + math.sin(a) * radius, centre[1] + math.cos(a) * radius])
    return out
