"""The free ride city of the game scene, about 1.5 km a side, and its road network.

A grid of two-lane streets every 90 m, closed by a four-lane ring road; a six-lane highway runs
past the north side and meets the ring at both ends, and a country road leaves its east end for
a farm village in the north-east. The districts, by block: downtown towers round the open square
in the middle (the parking course's lot, kept clear), midtown blocks, houses in the west and the
north, a park, the industrial south-east with the drag strip (a street left without crossings
for 450 m), the dirt area with the ground surfaces, and the harbour on the sea to the south.

Everything is placed from fixed formulas (a hash of the block's place stands in for chance), so
every build of the scene is the same. The buildings wear facades painted from recipes (the
"windows" picture), repeated every few metres over their faces; the furniture of the streets
comes from city_scenery.py in the six groups the performance settings switch.
"""
import math

import road_pieces as rp
from city_scenery import scenery_groups
from roads import RoadNetwork
from scene_parts import hanging_crate, r, solid, visual

STEP = 90
XS = [i * STEP - 45 for i in range(-10, 6)]        # -945 .. 495, west to east
ZS = [20 + i * STEP - 45 for i in range(-8, 9)]    # -745 .. 695, south to north
RING_X = (XS[0], XS[-1])
RING_Z = (ZS[0], ZS[-1])
STREET_WIDTH = 10.0    # two 3.5 m lanes and their margins
RING_WIDTH = 17.0      # four lanes
PAVEMENT = 4.5         # the pavement strip along every block
HIGHWAY_Z = 830.0
HIGHWAY_X = (-1080.0, 640.0)
HIGHWAY_LANE = 3.75
HIGHWAY_WIDTH = 2 * 3 * HIGHWAY_LANE + 3.0
COUNTRY_WIDTH = 8.0
VILLAGE = (1000.0, 1300.0)
QUAY_Z = -800.0        # the harbour's edge: the sea lies south of it

SQUARE = (-135, 135, -115, 155)     # x0, x1, z0, z1: the open square round the parking lot
PLAZA = (-135, 45, 155, 335)        # the paved plazas north of it, open for the cars that drop in
PARK = (-405, -225, 335, 515)
DIRT = (405, 495, -115, 65)
DRAG_Z = ZS[1]                      # the drag strip's street, -655
DRAG_X = (45, 495)

# Street segments left out: the park's paths, the dirt area and the drag strip's side streets.
OMITTED = {((-315, 335), (-315, 425)), ((-315, 425), (-315, 515)), ((-405, 425), (-315, 425)),
           ((-315, 425), (-225, 425)), ((405, -25), (495, -25))}
for _x in (135, 225, 315, 405):
    OMITTED |= {((_x, ZS[0]), (_x, ZS[1])), ((_x, ZS[1]), (_x, ZS[2]))}

GRASS = "#6FA84E"
PAVING = "#8E8A82"
# Flat roofs: gravel in squares of roofing felt, painted every 4 m.
ROOF = {"texture": {"pattern": "checker", "colors": ["#5E6066", "#676A70"], "count": 4, "size": 32}}
ROOF_METRES = 4.0
PARK_GRASS = "#5E9A45"
PATH = "#CDB88A"
WATER = "#2E6C9C"
CONCRETE = "#A9A59C"


def _hash(*values):
    """A fixed pseudo-random number 0..1 from integers."""
    h = 2166136261
    for v in values:
        h = ((h ^ (int(v) & 0xFFFFFFFF)) * 16777619) & 0xFFFFFFFF
    return (h % 10007) / 10007.0


def inside(box, x, z):
    return box[0] < x < box[1] and box[2] < z < box[3]


def district(cx, cz):
    if inside(SQUARE, cx, cz):
        return "square"
    if inside(PLAZA, cx, cz):
        return "plaza"
    if inside(PARK, cx, cz):
        return "park"
    if inside(DIRT, cx, cz):
        return "dirt"
    if cx > 45 and cz < -385:
        return "industrial"
    if cx < -495 or cz > 515:
        return "residential"
    if -315 < cx < 225 and -295 < cz < 515:
        return "downtown"
    return "midtown"


def on_ring(a, b):
    return (a[0] == b[0] and a[0] in RING_X) or (a[1] == b[1] and a[1] in RING_Z)


def street_segments():
    """Every street stretch of the grid between neighbouring crossings, as ((x, z), (x, z))."""
    out = []
    for x in XS:
        for z0, z1 in zip(ZS, ZS[1:]):
            out.append(((x, z0), (x, z1)))
    for z in ZS:
        for x0, x1 in zip(XS, XS[1:]):
            out.append(((x0, z), (x1, z)))
    return [s for s in out if s not in OMITTED]


def width_of(segment):
    return RING_WIDTH if on_ring(*segment) else STREET_WIDTH


# --- the road network -------------------------------------------------------------------------

class City:
    def __init__(self):
        self.net = RoadNetwork()
        self.segments = street_segments()
        self.road_of = {}        # segment -> road id
        self.widths = {}         # node position -> (x extent, z extent) of its crossing
        for seg in self.segments:
            ring = on_ring(*seg)
            lanes = (2, 2) if ring else (1, 1)
            self.road_of[seg] = self.net.road(list(seg[0]), list(seg[1]), lanes, 60 if ring else 50, 3.5)
            w = width_of(seg)
            for end in seg:
                wx, wz = self.widths.get(end, (0.0, 0.0))
                if seg[0][0] == seg[1][0]:
                    wx = max(wx, w)   # a north-south street is w wide in x
                else:
                    wz = max(wz, w)
                self.widths[end] = (wx, wz)
        self.degree = {}
        for seg in self.segments:
            for end in seg:
                self.degree[end] = self.degree.get(end, 0) + 1
        self._outer_roads()

    def _outer_roads(self):
        """The highway past the north side, its links to the ring's corners and the country road."""
        net = self.net
        west, east = [HIGHWAY_X[0], HIGHWAY_Z], [HIGHWAY_X[1], HIGHWAY_Z]
        self.highway = net.road(west, east, (3, 3), 110, HIGHWAY_LANE)
        self.links = [
            ("LinkWest", [west, [RING_X[0] - 60, RING_Z[1] + 60], [RING_X[0], RING_Z[1]]]),
            ("LinkEast", [east, [RING_X[1] + 60, RING_Z[1] + 60], [RING_X[1], RING_Z[1]]]),
        ]
        for _, pts in self.links:
            net.road(pts[0], pts[-1], (1, 1), 60, 3.5, points=pts[1:-1])
        self.country = [east, [760, 900], [880, 1000], [960, 1120], [VILLAGE[0], 1200]]
        net.road(self.country[0], self.country[-1], (1, 1), 80, 3.5, points=self.country[1:-1])
        # The village: a loop round its green, so traffic can turn back.
        vx, vz = VILLAGE
        self.village_loop = [[vx, 1200], [vx + 80, 1200], [vx + 80, 1380], [vx - 80, 1380], [vx - 80, 1200]]
        loop = self.village_loop + [self.village_loop[0]]
        for a, b in zip(loop, loop[1:]):
            net.road(a, b, (1, 1), 40, 3.5)

    def signalled_nodes(self):
        """Crossings of four streets inside the ring, every second one each way."""
        out = []
        for ix, x in enumerate(XS[1:-1], 1):
            for iz, z in enumerate(ZS[1:-1], 1):
                if ix % 2 == 0 and iz % 2 == 0 and self.degree.get((x, z)) == 4 and not inside(SQUARE, x, z):
                    out.append((x, z))
        return out


# --- streets -----------------------------------------------------------------------------------

def street_objects(city, signals):
    objects = []
    for i, seg in enumerate(city.segments):
        a, b = seg
        wa = city.widths[a][0 if a[1] == b[1] else 1]  # the crossing street's width at each end
        wb = city.widths[b][0 if a[1] == b[1] else 1]
        along = [b[0] - a[0], b[1] - a[1]]
        n = math.hypot(*along)
        ux, uz = along[0] / n, along[1] / n
        pa = [a[0] + ux * wa / 2, a[1] + uz * wa / 2]
        pb = [b[0] - ux * wb / 2, b[1] - uz * wb / 2]
        ring = on_ring(a, b)
        cross = tuple(not ring and city.degree.get(e, 0) >= 3 and wa > 0 for e in seg)
        stops = tuple(e in signals for e in seg)
        objects.append(rp.stretch("Street%03d" % i, pa, pb, width_of(seg), (2, 2) if ring else (1, 1),
                                  crossings=cross, stops=stops))
    for (x, z), (wx, wz) in sorted(city.widths.items()):
        if wx and wz:
            objects.append(rp.patch("Crossing_%d_%d" % (x, z), [x, z], [wx, wz]))
    # The highway, its links and the country road.
    objects.append(rp.stretch("Highway", [HIGHWAY_X[0], HIGHWAY_Z], [HIGHWAY_X[1], HIGHWAY_Z], HIGHWAY_WIDTH, (3, 3),
                              HIGHWAY_LANE))
    objects.append(median(HIGHWAY_X, HIGHWAY_Z))
    for name, pts in city.links:
        objects += rp.polyline(name, pts, 9.0)
    objects += rp.polyline("CountryRoad", city.country, COUNTRY_WIDTH)
    loop = city.village_loop + [city.village_loop[0]]
    objects += rp.polyline("VillageLane", loop, COUNTRY_WIDTH)
    return {"name": "Streets", "children": objects}


def median(xs, z):
    """The concrete barrier between the highway's two directions, open near its ends."""
    length = xs[1] - xs[0] - 40
    size = [0.5, 0.8, length]
    return {"name": "HighwayMedian", "position": r([(xs[0] + xs[1]) / 2, 0.4, z]), "rotation": [0, 90, 0],
            "components": [{"type": "MeshRenderer", "shape": "box", "size": r(size), "materials": [CONCRETE]},
                           {"type": "BoxCollider", "size": r(size)}]}


# --- buildings ---------------------------------------------------------------------------------

def facade(wall, glass, sill, panes=2):
    return {"texture": {"pattern": "windows", "colors": [wall, glass, sill], "count": panes, "size": 64}}


TOWER_FACADES = [facade("#8FA3B8", "#2C4A6B", "#B8C4D0"), facade("#C9CED6", "#30506E", "#E6E9EE"),
                 facade("#6E7E8C", "#1E3550", "#9AA8B5"), facade("#D8CFC0", "#3A5570", "#EEE6D8")]
MID_FACADES = [facade("#B5654A", "#2E3F52", "#E0D6C6"), facade("#D9C9A8", "#34495E", "#F2EADB"),
               facade("#A8B8A0", "#2E4050", "#E4E8DC"), facade("#C98F6B", "#2B3B4C", "#EBDDCB")]
HOUSE_FACADES = [facade("#EDE3CF", "#3E5A74", "#FFFFFF", 1), facade("#F2D7B0", "#3A5670", "#FFFFFF", 1),
                 facade("#D7E3EC", "#3A5670", "#FFFFFF", 1), facade("#E8C8C0", "#3A5670", "#FFFFFF", 1)]
SHED_FACADE = {"texture": {"pattern": "stripes", "colors": ["#9AA3AA", "#838C94"], "count": 8, "angle": 0,
                           "size": 32}}
# Tiled roofs: rows of tiles, a shadow line under each, a row every half metre.
HOUSE_ROOFS = [{"texture": {"pattern": "stripes", "colors": [tile, shade], "count": 4, "angle": 90, "size": 16}}
               for tile, shade in (("#A8432F", "#86331F"), ("#5B4A44", "#463833"), ("#7A3B2E", "#5E2C22"),
                                   ("#44505C", "#343E48"))]
TILE_METRES = 2.0


def building(name, x, z, w, d, h, wall, roof_parts=(), uv=7.0, roof=ROOF):
    """A block of `w` x `d` footprint and `h` tall standing on (x, z): the facade repeats every
    `uv` metres; the roof parts (sub-mesh 1) sit in the building's own axes, from its foot."""
    parts = [{"shape": "box", "size": r([w, h, d]), "position": r([0, h / 2, 0]), "uvMetres": uv},
             {"shape": "box", "size": r([w + 0.6, 0.7, d + 0.6]), "position": r([0, h + 0.35, 0]), "subMesh": 1,
              "uvMetres": ROOF_METRES}]
    parts += [dict(p, subMesh=1, uvMetres=ROOF_METRES) for p in roof_parts]
    return {"name": name, "position": r([x, 0, z]), "components": [
        {"type": "MeshRenderer", "mesh": {"parts": parts}, "materials": [wall, roof]},
        {"type": "BoxCollider", "center": r([0, h / 2, 0]), "size": r([w, h, d])}]}


def roof_plant(w, d, h, seed):
    """Lift rooms, air-conditioning boxes and now and then a mast on a flat roof."""
    parts = [{"shape": "box", "size": r([w * 0.35, 3.0, d * 0.3]), "position": r([w * 0.12, h + 2.2, -d * 0.1])}]
    for k in range(2):
        parts.append({"shape": "box", "size": [2.2, 1.4, 2.2],
                      "position": r([-w * 0.25 + k * 3.2, h + 1.4, d * 0.25])})
    if seed > 0.7:
        parts.append({"shape": "cylinder", "size": [0.5, 12, 0.5], "segments": 6,
                      "position": r([w * 0.12, h + 9.7, -d * 0.1])})
    return parts


def house(name, x, z, w, d, seed):
    """Two storeys under a gable roof: two wedges back to back."""
    h = 6.0
    rise = 3.0
    roof = [{"shape": "wedge", "size": r([w + 0.8, rise, d / 2 + 0.4]), "position": r([0, h + rise / 2, -d / 4 - 0.2])},
            {"shape": "wedge", "size": r([w + 0.8, rise, d / 2 + 0.4]), "position": r([0, h + rise / 2, d / 4 + 0.2]),
             "rotation": [0, 180, 0]}]
    parts = [{"shape": "box", "size": r([w, h, d]), "position": r([0, h / 2, 0]), "uvMetres": 3.0}] + \
        [dict(p, subMesh=1, uvMetres=TILE_METRES) for p in roof]
    return {"name": name, "position": r([x, 0, z]), "rotation": [0, 90 if seed > 0.5 else 0, 0], "components": [
        {"type": "MeshRenderer", "mesh": {"parts": parts},
         "materials": [HOUSE_FACADES[int(seed * 97) % 4], HOUSE_ROOFS[int(seed * 31) % 4]]},
        {"type": "BoxCollider", "center": r([0, h / 2, 0]), "size": r([w, h, d])}]}


def block_extent(ix, iz):
    """The block between grid lines ix, ix+1 and iz, iz+1, out to the asphalt's edges."""
    x0, x1, z0, z1 = XS[ix], XS[ix + 1], ZS[iz], ZS[iz + 1]
    hw = lambda v, ring: (RING_WIDTH if v in ring else STREET_WIDTH) / 2  # noqa: E731
    return (x0 + hw(x0, RING_X), x1 - hw(x1, RING_X), z0 + hw(z0, RING_Z), z1 - hw(z1, RING_Z))


def cells(extent, nx, nz, gap):
    """The block's plot (inside its pavement) cut into nx x nz cells: (x, z, w, d) each."""
    x0, x1, z0, z1 = extent[0] + PAVEMENT, extent[1] - PAVEMENT, extent[2] + PAVEMENT, extent[3] - PAVEMENT
    w = (x1 - x0 - gap * (nx - 1)) / nx
    d = (z1 - z0 - gap * (nz - 1)) / nz
    return [(x0 + w / 2 + i * (w + gap), z0 + d / 2 + k * (d + gap), w, d) for i in range(nx) for k in range(nz)]


def downtown_block(name, ext, ix, iz):
    out = []
    for n, (x, z, w, d) in enumerate(cells(ext, 2, 2, 6)):
        s = _hash(ix, iz, n)
        h = 34 + s * 80
        fw, fd = w * (0.75 + 0.2 * _hash(n, ix)), d * (0.75 + 0.2 * _hash(iz, n))
        out.append(building("%s_Tower%d" % (name, n), x, z, fw, fd, round(h, 1), TOWER_FACADES[int(s * 53) % 4],
                            roof_plant(fw, fd, h, s)))
    return out


def midtown_block(name, ext, ix, iz):
    out = []
    for n, (x, z, w, d) in enumerate(cells(ext, 3, 2, 4)):
        s = _hash(ix, iz, n, 7)
        h = 10 + s * 22
        out.append(building("%s_Building%d" % (name, n), x, z, w, d * 0.9, round(h, 1), MID_FACADES[int(s * 41) % 4],
                            roof_plant(w, d * 0.9, h, s * 0.8) if s > 0.4 else (), uv=6.0))
    return out


def residential_block(name, ext, ix, iz):
    out = []
    for n, (x, z, w, d) in enumerate(cells(ext, 3, 3, 6)):
        s = _hash(ix, iz, n, 3)
        out.append(house("%s_House%d" % (name, n), x, z, min(w, d) * 0.62, min(w, d) * 0.75, s))
        # A garden hedge along the plot's street side.
        out.append(visual("%s_Hedge%d" % (name, n), [x, 0.5, z - d / 2 + 0.6], [w * 0.9, 1.0, 0.8], "#3F7A34"))
    return out


def industrial_block(name, ext, ix, iz):
    out = []
    for n, (x, z, w, d) in enumerate(cells(ext, 2, 1, 8)):
        s = _hash(ix, iz, n, 11)
        if s < 0.3:
            # A tank farm: three round tanks.
            for k in range(3):
                out.append(solid("%s_Tank%d_%d" % (name, n, k), [x, 5, z - d / 3 + k * d / 3], [12, 10, 12],
                                 "#D6D2C8", "cylinder", segments=16))
        else:
            h = 9 + s * 6
            out.append(building("%s_Shed%d" % (name, n), x, z, w * 0.9, d * 0.7, round(h, 1), SHED_FACADE,
                                [{"shape": "cylinder", "size": [2.4, 20, 2.4], "segments": 8,
                                  "position": r([w * 0.3, h + 10, d * 0.2])}] if s > 0.75 else (), uv=8.0))
    return out


def park_area():
    x0, x1, z0, z1 = PARK[0] + STREET_WIDTH / 2, PARK[1] - STREET_WIDTH / 2, PARK[2] + STREET_WIDTH / 2, \
        PARK[3] - STREET_WIDTH / 2
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    return [
        visual("ParkLawn", [cx, 0.01, cz], [x1 - x0, 0.02, z1 - z0], PARK_GRASS),
        visual("ParkPathNS", [cx, 0.03, cz], [5, 0.02, z1 - z0], PATH),
        visual("ParkPathEW", [cx, 0.03, cz], [x1 - x0, 0.02, 5], PATH),
        visual("Pond", [cx + 45, 0.04, cz + 45], [50, 0.02, 36], WATER, "cylinder", segments=24),
        visual("Fountain", [cx, 0.5, cz], [8, 1.0, 8], CONCRETE, "cylinder", segments=16),
        visual("FountainWater", [cx, 1.02, cz], [7, 0.04, 7], "#5FA8E0", "cylinder", segments=16),
    ]


def drag_strip():
    """The drag strip on its long straight: start and finish lines, a gantry at each and distance boards."""
    z = DRAG_Z
    start_x, finish_x = DRAG_X[0] + 30, DRAG_X[0] + 30 + 402
    checker = {"texture": {"pattern": "checker", "colors": ["#F4F4F4", "#1A1A1A"], "count": 8, "size": 32,
                           "smooth": False}}
    out = [visual("StartLine", [start_x, 0.035, z], [2, 0.01, STREET_WIDTH - 1], checker),
           visual("FinishLine", [finish_x, 0.035, z], [2, 0.01, STREET_WIDTH - 1], checker)]
    for name, x, text in (("StartGantry", start_x, "DRAG START"), ("FinishGantry", finish_x, "FINISH")):
        # Its text towards the cars that run the strip eastwards.
        out.append({"name": name, "position": r([x, 0, z]), "rotation": [0, 90, 0], "children": [
            visual("PostLeft", [-6.5, 3, 0], [0.5, 6, 0.5], "#8A8F96"),
            visual("PostRight", [6.5, 3, 0], [0.5, 6, 0.5], "#8A8F96"),
            visual("Board", [0, 6, 0], [14, 1.6, 0.3], "#B02020"),
            {"name": "Text", "position": [0, 6, -0.17], "components": [
                {"type": "TextMesh", "text": text, "fontSize": 96, "characterSize": 0.012}]}]})
    for k in range(1, 4):
        out.append(visual("Board%d" % (k * 100), [start_x + k * 100.5, 1.2, z - STREET_WIDTH / 2 - 1.5],
                          [1.6, 1.6, 0.15], "#F2C12E"))
    # A grandstand along the north side.
    out.append(solid("Grandstand", [start_x + 200, 2.5, z + STREET_WIDTH / 2 + 12], [120, 5, 10], "#8C929A",
                     "wedge", rot=[0, 180, 0]))
    return {"name": "DragStrip", "children": out}


def harbour():
    """The quay along the south, its cranes, containers and sheds, the sea and a few boats."""
    width = RING_X[1] - RING_X[0] + 400
    cx = (RING_X[0] + RING_X[1]) / 2
    quay_mid = (RING_Z[0] - RING_WIDTH / 2 + QUAY_Z) / 2
    out = [
        visual("Quay", [cx, 0.02, quay_mid], [width, 0.04, RING_Z[0] - RING_WIDTH / 2 - QUAY_Z], CONCRETE),
        solid("QuayBarrier", [cx, 0.45, QUAY_Z + 0.6], [width, 0.9, 0.5], "#E0B020"),
        visual("QuayWall", [cx, -3, QUAY_Z - 0.5], [width, 6, 1], "#8D8A84"),
        visual("Sea", [cx, -1.2, QUAY_Z - 400], [width + 800, 0.1, 800], WATER),
        solid("Seabed", [cx, -6.5, QUAY_Z - 400], [width + 800, 1, 800], "#3B5A5E"),
    ]
    colors = ["#C83C2C", "#2C6EC8", "#2FA05A", "#E0A020", "#7A4AB0"]
    for i in range(8):
        x = RING_X[0] + 80 + i * 170
        out.append({"name": "Crane%d" % i, "position": r([x, 0, QUAY_Z + 14]), "children": [
            visual("LegW", [-5, 14, 0], [1.2, 28, 1.2], "#E8A020"), visual("LegE", [5, 14, 0], [1.2, 28, 1.2], "#E8A020"),
            visual("Boom", [0, 29, -14], [2, 2, 52], "#E8A020"),
            visual("Cab", [0, 26.5, 0], [4, 3, 4], "#D0D0D0")]
            # A load on the hook over the quay: tapped, it drops.
            + hanging_crate("Load", "City/Harbour/Crane%d/Load" % i, [0, 18, 8], 8.8, 2.4)})
        for k in range(4):
            s = _hash(i, k, 5)
            out.append(solid("Containers%d_%d" % (i, k), [x + 35 + k * 14, 1.3 + (1.3 if s > 0.6 else 0), QUAY_Z + 30],
                             [12, 2.6 * (2 if s > 0.6 else 1), 2.5], colors[int(s * 17) % 5]))
        out.append(visual("Boat%d" % i, [x + 40, -0.6, QUAY_Z - 30 - (i % 3) * 25], [12, 2.4, 36], colors[i % 5]))
        out.append(visual("BoatCabin%d" % i, [x + 40, 1.6, QUAY_Z - 38 - (i % 3) * 25], [8, 3, 8], "#EEEEEE"))
    out.append(visual("Lighthouse", [RING_X[1] + 140, 12, QUAY_Z - 60], [6, 24, 6], "#F2F2F2", "cylinder",
                      segments=12))
    out.append(visual("LighthouseTop", [RING_X[1] + 140, 25.5, QUAY_Z - 60], [4, 3, 4], "#D62828", "cylinder",
                      segments=12))
    out.append(solid("Breakwater", [RING_X[1] + 80, 0.5, QUAY_Z - 60], [120, 3, 8], "#8D8A84"))
    return {"name": "Harbour", "children": out}


def village():
    """The farm village at the country road's end: fields, barns, a silo and farmhouses."""
    vx, vz = VILLAGE
    field_colours = ["#C9B44A", "#8DB04A", "#A8874F", "#B9C860"]
    out = []
    for i in range(6):
        fx = vx - 260 + (i % 3) * 260
        fz = 1560 if i < 3 else 1040
        if i == 4:
            continue  # the road comes in there
        out.append(visual("Field%d" % i, [fx, 0.01, fz], [220, 0.02, 160],
                          {"texture": {"pattern": "stripes", "colors": [field_colours[i % 4], "#7A6A3A"], "count": 16,
                                       "angle": 0, "size": 32}}))
    for i, (x, z, heading) in enumerate([(vx - 40, 1240, 0), (vx + 40, 1340, 90), (vx - 40, 1340, 180),
                                         (vx + 40, 1240, 270)]):
        obj = house("Farmhouse%d" % i, x, z, 12, 10, 0.2 + i * 0.2)
        out.append(obj)
    out.append(building("Barn", vx + 140, 1300, 24, 16, 8, "#A8322A", [
        {"shape": "wedge", "size": [24.6, 5, 8.6], "position": [0, 10.5, -4]},
        {"shape": "wedge", "size": [24.6, 5, 8.6], "position": [0, 10.5, 4], "rotation": [0, 180, 0]}], roof="#5B4A44"))
    out.append(solid("Silo", [vx + 175, 9, 1325], [7, 18, 7], "#C8CCD0", "cylinder", segments=14))
    out.append(visual("VillageGreen", [vx, 0.01, 1290], [150, 0.02, 170], "#7DBA55"))
    return {"name": "Village", "children": out}


def places():
    """Empty marks for the activities that start somewhere in the city: the parking mission's two
    start places (the police station's yard and the village) and the free ride's landmarks."""
    def mark(name, pos, heading):
        return {"name": name, "position": r(pos), "rotation": [0, heading, 0]}
    station = building("PoliceStation", -180, 200, 40, 26, 12, facade("#E8ECF2", "#23406A", "#1F4F9A"),
                       [{"shape": "box", "size": [14, 2.4, 0.4], "position": [0, 13.6, -13.4]}])
    return {"name": "Places", "children": [
        station,
        visual("PoliceYard", [-180, 0.03, 170], [40, 0.02, 24], "#565A62"),
        mark("PoliceParkingSpawnCity", [-180, 0.3, 170], 90),
        mark("PoliceParkingSpawnCountry", [VILLAGE[0], 0.3, 1290], 0),
    ]}


def blocks(city):
    out = []
    for ix in range(len(XS) - 1):
        for iz in range(len(ZS) - 1):
            ext = block_extent(ix, iz)
            cx, cz = (ext[0] + ext[1]) / 2, (ext[2] + ext[3]) / 2
            kind = district(cx, cz)
            name = "Block_%d_%d" % (ix, iz)
            if kind in ("square", "park", "dirt"):
                continue
            children = [visual("Pavement", [cx, 0.03, cz], [ext[1] - ext[0], 0.06, ext[3] - ext[2]], PAVING)]
            if kind == "downtown":
                if inside((-230, -130, 150, 250), cx, cz):
                    pass  # the police station's block
                else:
                    children += downtown_block(name, ext, ix, iz)
            elif kind == "midtown":
                children += midtown_block(name, ext, ix, iz)
            elif kind == "plaza":
                children[0] = visual("Pavement", [cx, 0.03, cz], [ext[1] - ext[0], 0.06, ext[3] - ext[2]], "#9A8F80")
                children += [visual("PlazaFountain", [cx, 0.45, cz + 20], [10, 0.9, 10], CONCRETE, "cylinder",
                                    segments=16),
                             visual("PlazaWater", [cx, 0.92, cz + 20], [9, 0.04, 9], "#5FA8E0", "cylinder", segments=16)]
            elif kind == "residential":
                children += residential_block(name, ext, ix, iz)
                children[0] = visual("Pavement", [cx, 0.03, cz], [ext[1] - ext[0], 0.06, ext[3] - ext[2]], "#86B060")
                children.insert(0, pavement_ring(ext))
            elif kind == "industrial":
                if not 0 < cz - DRAG_Z < 60:  # north of the strip: the grandstand and its open ground
                    children += industrial_block(name, ext, ix, iz)
                else:
                    children[0] = visual("Pavement", [cx, 0.03, cz], [ext[1] - ext[0], 0.06, ext[3] - ext[2]],
                                         "#8F8F86")
            # The children stand in world coordinates: the block object stays at the origin.
            out.append({"name": name, "children": children})
    return {"name": "Blocks", "children": out}


def pavement_ring(ext):
    """The pavement round a block of gardens: four strips."""
    x0, x1, z0, z1 = ext
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    p = PAVEMENT
    return {"name": "Kerb", "components": [{"type": "MeshRenderer", "mesh": {"parts": [
        {"shape": "box", "size": r([x1 - x0, 0.07, p]), "position": r([cx, 0.035, z0 + p / 2])},
        {"shape": "box", "size": r([x1 - x0, 0.07, p]), "position": r([cx, 0.035, z1 - p / 2])},
        {"shape": "box", "size": r([p, 0.07, z1 - z0 - 2 * p]), "position": r([x0 + p / 2, 0.035, cz])},
        {"shape": "box", "size": r([p, 0.07, z1 - z0 - 2 * p]), "position": r([x1 - p / 2, 0.035, cz])}]},
        "materials": [PAVING]}]}


def world_edges():
    """A concrete barrier round the land (the quay's own barrier holds the south) and across the
    highway's dead end: nothing drives or is pushed off the edge of the world."""
    h, t, grey = 1.2, 0.8, "#9A9A9A"
    west, east, north, country_x, country_z = -1120.0, 560.0, 1700.0, 1320.0, 690.0

    def wall(name, a, b):
        (x0, z0), (x1, z1) = a, b
        size = [abs(x1 - x0) + t, h, t] if z0 == z1 else [t, h, abs(z1 - z0) + t]
        return solid(name, [(x0 + x1) / 2, h / 2, (z0 + z1) / 2], size, grey)
    edges = [wall("West", (west, QUAY_Z), (west, north)), wall("North", (west, north), (country_x, north)),
             wall("CountryEast", (country_x, country_z), (country_x, north)),
             wall("CountrySouth", (east, country_z), (country_x, country_z)),
             wall("East", (east, QUAY_Z), (east, country_z))]
    # The highway's west end is a dead end; its east end goes on into the country road.
    edges.append(solid("HighwayEnd", [HIGHWAY_X[0] - 25, 0.6, HIGHWAY_Z], [1.0, 1.2, HIGHWAY_WIDTH + 6],
                       {"texture": {"pattern": "stripes", "colors": ["#D62828", "#F2F2F2"], "count": 8,
                                    "angle": 45, "size": 32}}))
    return {"name": "WorldEdge", "children": edges}


def grounds():
    """The grass under the city and the highway, and under the country road and the village."""
    x0, x1, z0, z1 = -1120.0, 560.0, QUAY_Z, 900.0
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    country = (560.0, 1320.0, 690.0, 1700.0)
    ccx, ccz = (country[0] + country[1]) / 2, (country[2] + country[3]) / 2
    north = (-1120.0, 560.0, 900.0, 1700.0)
    ncx, ncz = (north[0] + north[1]) / 2, (north[2] + north[3]) / 2
    return [
        {"name": "Ground", "position": r([cx, -0.5, cz]), "components": [
            {"type": "MeshRenderer", "shape": "box", "size": r([x1 - x0, 1, z1 - z0]), "materials": [GRASS]},
            {"type": "BoxCollider", "size": r([x1 - x0, 1, z1 - z0])}]},
        {"name": "CountryGround", "position": r([ccx, -0.501, ccz]), "components": [
            {"type": "MeshRenderer", "shape": "box", "size": r([country[1] - country[0], 1, country[3] - country[2]]),
             "materials": [GRASS]},
            {"type": "BoxCollider", "size": r([country[1] - country[0], 1, country[3] - country[2]])}]},
        # Hills beyond the highway: what the north shows on the horizon.
        {"name": "NorthGround", "position": r([ncx, -0.502, ncz]), "components": [
            {"type": "MeshRenderer", "shape": "box", "size": r([north[1] - north[0], 1, north[3] - north[2]]),
             "materials": ["#79A856"]},
            {"type": "BoxCollider", "size": r([north[1] - north[0], 1, north[3] - north[2]])}]},
    ] + [visual("Hill%d" % i, [-1000 + i * 220, -8, 1250 + (i % 3) * 120], [260, 60, 200], "#6D9C4E", "sphere",
                segments=10) for i in range(7)]


def signal_heads(city, signals):
    """The traffic lights: at every signalled crossing, a post on the right-hand kerb before the
    crossing facing each approach, its head with the three lamps the traffic lights up. The lamps
    are dark until then. Returns the scenery group's children and fills the network's signals."""
    dark = {"Red": "#4A1414", "Amber": "#4A3C12", "Green": "#123A16"}
    junctions = []
    for j, node in enumerate(signals):
        node_id = city.net.node(list(node))
        approaches = [(seg, city.road_of[seg]) for seg in city.segments if node in seg]
        posts, heads = [], []
        ns, ew = [], []
        for k, (seg, road) in enumerate(approaches):
            other = seg[1] if seg[0] == node else seg[0]
            dx, dz = other[0] - node[0], other[1] - node[1]
            n = math.hypot(dx, dz)
            dx, dz = dx / n, dz / n          # from the crossing out along the approach
            hx, hz = -dx, -dz                 # the arriving driver's heading
            rx, rz = hz, -hx                  # the driver's right
            wx, wz = city.widths[node]
            cross_half = (wx if dz == 0 else wz) / 2
            back = cross_half + 4.5
            side = STREET_WIDTH / 2 + 1.0
            pos = [node[0] + dx * back + rx * side, 0, node[1] + dz * back + rz * side]
            facing = math.degrees(math.atan2(dx, dz))
            name = "Lamp%d" % k
            path = "City/Scenery/TrafikSistemi/Junction%02d/%s/Head" % (j, name)
            heads.append((road, path))
            (ns if dx == 0 else ew).append(road)
            posts.append({"name": name, "position": r(pos), "rotation": [0, round(facing, 3), 0], "children": [
                visual("Pole", [0, 2.0, 0], [0.16, 4.0, 0.16], "#2A2A2A", "cylinder", segments=8),
                {"name": "Head", "position": [0, 4.3, 0], "components": [
                    {"type": "MeshRenderer", "shape": "box", "size": [0.35, 1.0, 0.3], "materials": ["#1A1A1A"]}],
                 "children": [visual(lamp, [0, y, 0.16], [0.2, 0.2, 0.02], {"color": dark[lamp]})
                              for lamp, y in (("Red", 0.32), ("Amber", 0.0), ("Green", -0.32))]}]})
        city.net.signal(node_id, [ns, ew], heads, offset=float((j * 5) % 18))
        junctions.append({"name": "Junction%02d" % j, "children": posts})
    return junctions


def city_objects():
    """The city's objects (for the scene's "City" area) and its road network."""
    city = City()
    signals = city.signalled_nodes()
    lights = signal_heads(city, signals)
    objects = grounds() + [world_edges(), street_objects(city, set(signals)), blocks(city), {"name": "Park", "children": park_area()},
                           drag_strip(), harbour(), village(), places(),
                           {"name": "Scenery", "children": scenery_groups(city, lights)}]
    return objects, city.net
