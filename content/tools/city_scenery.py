"""The city's street furniture, in the six groups the performance settings switch on and off:
traffic lights ("TrafikSistemi"), trees ("Agaclar"), benches and picnic tables ("Masalar"),
road signs ("TrafikTabelalari"), road-works cones ("Koniler") and street lamps ("SokakLambalari").

The city is a grid of 14 m streets every 90 m with 60 m blocks between them; the furniture
stands on the 8 m pavements. The parking lot in the middle stays clear. Placement is fixed (no
randomness), so every build of the scene is the same.
"""

STREET_STEP = 90
STREET_OFFSET = -45      # streets run along x = i*90-45 and z = 20 + i*90-45
CITY_Z = 20
LOT_HALF = 100           # the open square round the parking lot
PAVEMENT = 10.5          # distance of the furniture line from a street's centre line

TRUNK = "#6B4A2E"
LEAVES = ["#3E7D32", "#4F8F3A", "#2F6B2A"]
METAL = "#8A8F96"
LAMP_GLOW = {"color": "#FFF2C0", "shader": "unlit"}
WOOD = "#A0703E"
CONE = "#FF7A1A"
SIGN_FACES = ["#D62828", "#1F5FA8", "#F2C12E"]


def _r(v):
    return [round(float(x), 3) for x in v]


def _part(name, pos, size, material, shape="box", rot=None):
    obj = {"name": name, "position": _r(pos), "components": [
        {"type": "MeshRenderer", "shape": shape, "size": _r(size), "materials": [material]}]}
    if rot:
        obj["rotation"] = _r(rot)
    return obj


def _in_lot(x, z):
    return abs(x) < LOT_HALF and abs(z - CITY_Z) < LOT_HALF


def _street_lines():
    xs = [i * STREET_STEP + STREET_OFFSET for i in range(-4, 6)]
    zs = [CITY_Z + i * STREET_STEP + STREET_OFFSET for i in range(-4, 6)]
    return xs, zs


def _pavement_spots(spacing, phase):
    """Points along both pavements of every street, `spacing` metres apart, skipping crossings."""
    xs, zs = _street_lines()
    spots = []
    for z in zs:
        for side in (-1, 1):
            x = -400 + phase
            while x <= 400:
                near_crossing = min(abs(x - sx) for sx in xs) < 12
                if not near_crossing and not _in_lot(x, z + side * PAVEMENT):
                    spots.append((x, z + side * PAVEMENT, 90 if side < 0 else -90))
                x += spacing
    for x in xs:
        for side in (-1, 1):
            z = CITY_Z - 400 + phase
            while z <= CITY_Z + 400:
                near_crossing = min(abs(z - sz) for sz in zs) < 12
                if not near_crossing and not _in_lot(x + side * PAVEMENT, z):
                    spots.append((x + side * PAVEMENT, z, 0 if side < 0 else 180))
                z += spacing
    return spots


def _tree(i, x, z):
    h = 3.0 + (i % 3) * 0.8
    return {"name": "Tree%03d" % i, "position": _r([x, 0, z]), "children": [
        _part("Trunk", [0, h / 2, 0], [0.35, h, 0.35], TRUNK, "cylinder"),
        _part("Crown", [0, h + 1.1, 0], [3.0 + (i % 2) * 0.6, 0, 0], LEAVES[i % 3], "sphere")]}


def _lamp(i, x, z, heading):
    return {"name": "Lamp%03d" % i, "position": _r([x, 0, z]), "rotation": [0, heading, 0], "children": [
        _part("Pole", [0, 3.0, 0], [0.18, 6.0, 0.18], METAL, "cylinder"),
        _part("Arm", [0, 5.9, 0.6], [0.12, 0.12, 1.3], METAL),
        _part("Light", [0, 5.8, 1.2], [0.45, 0.15, 0.6], LAMP_GLOW)]}


def _bench(i, x, z, heading):
    return {"name": "Bench%03d" % i, "position": _r([x, 0, z]), "rotation": [0, heading, 0], "children": [
        _part("Top", [0, 0.75, 0], [1.8, 0.08, 0.9], WOOD),
        _part("SeatLeft", [0, 0.45, -0.75], [1.8, 0.06, 0.35], WOOD),
        _part("SeatRight", [0, 0.45, 0.75], [1.8, 0.06, 0.35], WOOD),
        _part("Legs", [0, 0.37, 0], [1.4, 0.74, 0.12], "#5A3D22")]}


def _road_sign(i, x, z, heading):
    face = SIGN_FACES[i % 3]
    return {"name": "Sign%03d" % i, "position": _r([x, 0, z]), "rotation": [0, heading, 0], "children": [
        _part("Post", [0, 1.3, 0], [0.1, 2.6, 0.1], METAL, "cylinder"),
        _part("Plate", [0, 2.7, 0.06], [0.8, 0.8, 0.05], face, "cylinder" if i % 2 else "box",
              rot=[90, 0, 0] if i % 2 else None)]}


def _cone_row(i, x, z, heading):
    """Road works: a short row of cones on the kerb."""
    return {"name": "Works%02d" % i, "position": _r([x, 0, z]), "rotation": [0, heading, 0], "children": [
        _part("Cone%d" % k, [0, 0.4, (k - 2) * 1.2], [0.4, 0.8, 0.4], CONE, "cylinder") for k in range(5)]}


def _traffic_light(i, x, z, heading):
    return {"name": "Signal%02d" % i, "position": _r([x, 0, z]), "rotation": [0, heading, 0], "children": [
        _part("Pole", [0, 2.0, 0], [0.16, 4.0, 0.16], "#2A2A2A", "cylinder"),
        _part("Head", [0, 4.3, 0], [0.35, 1.0, 0.3], "#1A1A1A"),
        _part("Red", [0, 4.62, 0.16], [0.2, 0.2, 0.02], {"color": "#E02020", "shader": "unlit"}),
        _part("Amber", [0, 4.3, 0.16], [0.2, 0.2, 0.02], "#5A4A10"),
        _part("Green", [0, 3.98, 0.16], [0.2, 0.2, 0.02], "#103A10")]}


def scenery_groups():
    """The six groups, named as the performance settings expect, each a list of furniture."""
    trees = [_tree(i, x, z) for i, (x, z, _) in enumerate(_pavement_spots(30, 15)[::3])]
    lamps = [_lamp(i, x, z, h) for i, (x, z, h) in enumerate(_pavement_spots(45, 0)[::3])]
    benches = [_bench(i, x, z, h) for i, (x, z, h) in enumerate(_pavement_spots(90, 35)[::5])]
    signs = [_road_sign(i, x, z, h) for i, (x, z, h) in enumerate(_pavement_spots(90, 70)[::4])]
    works = [_cone_row(i, x, z, h) for i, (x, z, h) in enumerate(_pavement_spots(90, 55)[::11])]
    xs, zs = _street_lines()
    signals = []
    for x in xs[::2]:
        for z in zs[::2]:
            if not _in_lot(x, z):
                signals.append(_traffic_light(len(signals), x + 8.5, z + 8.5, 225))
    return [
        {"name": "TrafikSistemi", "children": signals},
        {"name": "Agaclar", "children": trees},
        {"name": "Masalar", "children": benches},
        {"name": "TrafikTabelalari", "children": signs},
        {"name": "Koniler", "children": works},
        {"name": "SokakLambalari", "children": lamps},
    ]
