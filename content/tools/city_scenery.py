"""The city's street furniture, in the six groups the performance settings switch on and off:
traffic lights ("TrafikSistemi"), trees ("Agaclar"), benches and picnic tables ("Masalar"),
road signs ("TrafikTabelalari"), road-works cones ("Koniler") and street lamps ("SokakLambalari").

The furniture stands on the pavements of the city's streets (city.py), clear of the crossings;
the park gets its trees, benches and lamps among its lawns, the highway its lamps on the verge.
Placement is fixed (no randomness), so every build of the scene is the same.
"""
import math

TRUNK = "#6B4A2E"
LEAVES = ["#3E7D32", "#4F8F3A", "#2F6B2A"]
METAL = "#8A8F96"
LAMP_GLOW = {"color": "#FFF2C0", "shader": "unlit"}
WOOD = "#A0703E"
CONE = "#FF7A1A"
SIGN_FACES = ["#D62828", "#1F5FA8", "#F2C12E"]
KERB_SIDE = 2.2   # from the asphalt's edge onto the pavement


def _r(v):
    return [round(float(x), 3) for x in v]


def pavement_spots(city, spacing, phase, kinds):
    """Points along the pavements of the city's streets, `spacing` metres apart from `phase`,
    beside blocks of the given districts, clear of the crossings: (x, z, heading to the street)."""
    import city as layout
    spots = []
    for seg in city.segments:
        a, b = seg
        length = math.dist(a, b)
        ux, uz = (b[0] - a[0]) / length, (b[1] - a[1]) / length
        half = layout.width_of(seg) / 2
        for side in (-1, 1):
            nx, nz = uz * side, -ux * side   # to this side of the street
            t = phase
            while t < length:
                clear = min(t, length - t) > 14
                x = a[0] + ux * t + nx * (half + KERB_SIDE)
                z = a[1] + uz * t + nz * (half + KERB_SIDE)
                inner_x, inner_z = x + nx * 18, z + nz * 18
                within = layout.RING_X[0] < inner_x < layout.RING_X[1] and layout.RING_Z[0] < inner_z < layout.RING_Z[1]
                if clear and within and layout.district(inner_x, inner_z) in kinds:
                    spots.append((x, z, math.degrees(math.atan2(-nx, -nz))))
                t += spacing
    return spots


def _piece(pos, size, shape="box", rot=None, segments=None):
    part = {"shape": shape, "size": _r(size), "position": _r(pos)}
    if rot:
        part["rotation"] = _r(rot)
    if segments:
        part["segments"] = segments
    return part


def assembly(name, pos, heading, looks):
    """One renderer for a piece of furniture: `looks` pairs a material with the parts drawn in
    it, each look a sub-mesh. One object a piece keeps the thousands of them quick to load."""
    parts, materials = [], []
    for material, pieces in looks:
        for p in pieces:
            parts.append(dict(p, subMesh=len(materials)))
        materials.append(material)
    obj = {"name": name, "position": _r([pos[0], 0, pos[1]]), "components": [
        {"type": "MeshRenderer", "mesh": {"parts": parts}, "materials": materials}]}
    if heading:
        obj["rotation"] = [0, round(heading, 3), 0]
    return obj


def tree(i, x, z, scale=1.0):
    h = (3.0 + (i % 3) * 0.8) * scale
    crown = (3.0 + (i % 2) * 0.6) * scale
    return assembly("Tree%03d" % i, (x, z), 0, [
        (TRUNK, [_piece([0, h / 2, 0], [0.35 * scale, h, 0.35 * scale], "cylinder", segments=6)]),
        (LEAVES[i % 3], [_piece([0, h + 1.1 * scale, 0], [crown, crown, crown], "sphere", segments=8)])])


def lamp(i, x, z, heading, height=6.0):
    return assembly("Lamp%03d" % i, (x, z), heading, [
        (METAL, [_piece([0, height / 2, 0], [0.18, height, 0.18], "cylinder", segments=6),
                 _piece([0, height - 0.1, 0.6], [0.12, 0.12, 1.3])]),
        (LAMP_GLOW, [_piece([0, height - 0.2, 1.2], [0.45, 0.15, 0.6])])])


def bench(i, x, z, heading, name="Bench"):
    return assembly("%s%03d" % (name, i), (x, z), heading, [
        (WOOD, [_piece([0, 0.75, 0], [1.8, 0.08, 0.9]), _piece([0, 0.45, -0.75], [1.8, 0.06, 0.35]),
                _piece([0, 0.45, 0.75], [1.8, 0.06, 0.35])]),
        ("#5A3D22", [_piece([0, 0.37, 0], [1.4, 0.74, 0.12])])])


def road_sign(i, x, z, heading):
    plate = _piece([0, 2.7, 0.06], [0.8, 0.05, 0.8], "cylinder", rot=[90, 0, 0], segments=12) if i % 2 else \
        _piece([0, 2.7, 0.06], [0.8, 0.8, 0.05])
    return assembly("Sign%03d" % i, (x, z), heading, [
        (METAL, [_piece([0, 1.3, 0], [0.1, 2.6, 0.1], "cylinder", segments=6)]),
        (SIGN_FACES[i % 3], [plate])])


def cone_row(i, x, z, heading):
    """Road works: a short row of cones on the kerb."""
    return assembly("Works%02d" % i, (x, z), heading + 90, [
        (CONE, [_piece([0, 0.4, (k - 2) * 1.2], [0.4, 0.8, 0.4], "cylinder", segments=8) for k in range(5)])])


def park_furniture(park):
    """Rows of trees round the lawns, benches along the paths and lamps at the crossing."""
    x0, x1, z0, z1 = park
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    trees, benches, lamps = [], [], []
    for k in range(10):
        t = x0 + 14 + k * (x1 - x0 - 28) / 9
        trees += [(t, z0 + 12), (t, z1 - 12)]
        u = z0 + 14 + k * (z1 - z0 - 28) / 9
        trees += [(x0 + 12, u), (x1 - 12, u)]
    for k in range(4):
        benches.append((cx + 5, cz - 60 + k * 34, -90))
        benches.append((cx - 60 + k * 34, cz + 5, 180))
    lamps = [(cx + 4, cz + 4, 225), (cx - 4, cz - 4, 45), (cx + 4, cz - 40, -90), (cx - 4, cz + 40, 90)]
    return trees, benches, lamps


def plaza_trees(plaza, streets_z):
    """Rows of trees down the plazas' sides, clear of the middle where cars may cross them and of
    the streets between the plazas."""
    x0, x1, z0, z1 = plaza
    out = []
    for x in (x0 + 12, x1 - 12):
        z = z0 + 14
        while z < z1 - 10:
            if min(abs(z - s) for s in streets_z) > 10:
                out.append((x, z))
            z += 16
    return out


def roadside(points, offset, spacing):
    """Spots `offset` metres either side of a bent road's centre line, `spacing` apart."""
    out = []
    for a, b in zip(points, points[1:]):
        length = math.dist(a, b)
        ux, uz = (b[0] - a[0]) / length, (b[1] - a[1]) / length
        t = spacing / 2
        while t < length:
            for side in (-1, 1):
                out.append((a[0] + ux * t + uz * offset * side, a[1] + uz * t - ux * offset * side))
            t += spacing
    return out


def scenery_groups(city, signals):
    """The six groups, named as the performance settings expect, each a list of furniture;
    `signals` are the traffic lights city.py placed at its signalled crossings."""
    import city as layout
    green = ("residential", "midtown", "downtown", "industrial")
    tree_spots = [(x, z) for x, z, _ in pavement_spots(city, 24, 10, ("residential", "midtown"))]
    park_trees, park_benches, park_lamps = park_furniture(layout.PARK)
    # Along the highway's north verge, and round the village green.
    verge = [(x, layout.HIGHWAY_Z + layout.HIGHWAY_WIDTH / 2 + 9) for x in range(-1060, 640, 40)]
    village = [(layout.VILLAGE[0] - 60 + k * 20, 1290 + (k % 2) * 30 - 15) for k in range(7)]
    plaza = plaza_trees(layout.PLAZA, layout.ZS)
    country = roadside(city.country, layout.COUNTRY_WIDTH / 2 + 6, 32)
    trees = [tree(i, x, z) for i, (x, z) in enumerate(tree_spots[::2] + park_trees + village + plaza + country)]
    trees += [tree(len(trees) + i, x, z, 1.6) for i, (x, z) in enumerate(verge)]

    lamp_spots = pavement_spots(city, 45, 22, green)
    lamps = [lamp(i, x, z, h) for i, (x, z, h) in enumerate(lamp_spots[::2])]
    n = len(lamps)
    lamps += [lamp(n + i, x, z, h) for i, (x, z, h) in enumerate(park_lamps)]
    n = len(lamps)
    south = layout.HIGHWAY_Z - layout.HIGHWAY_WIDTH / 2 - 2
    lamps += [lamp(n + i, x, south, 0, 10) for i, x in enumerate(range(-1040, 640, 60))]

    bench_spots = pavement_spots(city, 90, 45, ("downtown", "midtown"))
    benches = [bench(i, x, z, h + 90) for i, (x, z, h) in enumerate(bench_spots[::3])]
    benches += [bench(i, x, z, h, "ParkBench") for i, (x, z, h) in enumerate(park_benches)]

    sign_spots = pavement_spots(city, 90, 16, green)
    signs = [road_sign(i, x, z, h + 90) for i, (x, z, h) in enumerate(sign_spots[::3])]
    works = [cone_row(i, x, z, h) for i, (x, z, h) in enumerate(pavement_spots(city, 90, 60, green)[::23])]
    return [
        {"name": "TrafikSistemi", "children": signals},
        {"name": "Agaclar", "children": trees},
        {"name": "Masalar", "children": benches},
        {"name": "TrafikTabelalari", "children": signs},
        {"name": "Koniler", "children": works},
        {"name": "SokakLambalari", "children": lamps},
    ]
