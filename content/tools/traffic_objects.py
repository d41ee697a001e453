"""What a scene needs for its traffic and chases, next to its road network (roads.py):

- traffic_system(): the object whose TrafficSystem spawns the "Trafik Arabalar" cars round the
  player and lights the signals' lamps;
- signal_head(): a lamp head with the children "Red", "Amber" and "Green" the system lights;
- chase_groups(): the thieves' cars ("AiCars") and the police cars ("AiPoliceCars") on the lanes,
  and the MissionsData object that shows one group or the other by "PlayAsCop";
- pedestrian(): a figure walking a loop of points, who stops when a car hits him;
- city_traffic(): all of it for free ride's city in GameScene, with the road file of today's
  grid of streets (the city's own generator writes the real one in its place).
"""
import math

from map_panel import map_icon

CAR_NUMBERS = range(1, 9)
LAMP_LIT = {"Red": "#FF2A1A", "Amber": "#FFB020", "Green": "#2AFF5A"}
LAMP_DARK = "#202020"

def _r(v):
    return [round(float(x), 3) for x in v]


def _box(name, pos, size, material, active=True):
    obj = {"name": name, "position": _r(pos), "components": [
        {"type": "MeshRenderer", "shape": "box", "size": _r(size), "materials": [material]}]}
    if not active:
        obj["active"] = False
    return obj


def roads_file(scene):
    return "roads/%s.roads.json" % scene


def traffic_system(scene, count=40, near=70, far=240, gone=280, children=(), shown_with=None):
    """The traffic of `scene`: `count` cars kept between `near` and `far` metres of the player,
    taken away past `gone`. `children`: objects of its own (the signal heads). `shown_with`: the
    scenery switch's object the cars are shown and hidden with."""
    system = {"type": "TrafficSystem", "roadsFile": roads_file(scene),
              "carPrefabs": ["TrafficCar-%d" % n for n in CAR_NUMBERS],
              "carCount": count, "minSpawnDistance": near, "maxSpawnDistance": far, "despawnDistance": gone}
    if shown_with:
        system["shownWith"] = {"ref": shown_with}
    return {"name": "Traffic", "components": [system], "children": list(children)}


def signal_head(name, pos, heading):
    """A pole with three lamps facing `heading` (degrees; 0 faces +z). The dark lenses always
    show; the system shows the lit lamp in front of its lens."""
    # The pole, the head and the dark lenses are one mesh; only the lit lamp is an object more.
    body = [{"shape": "box", "position": [0, 2.0, 0], "size": [0.16, 4.0, 0.16]},
            {"shape": "box", "position": [0, 4.3, 0], "size": [0.36, 1.02, 0.3], "subMesh": 1}]
    body += [{"shape": "box", "position": [0, y, 0.16], "size": [0.22, 0.22, 0.02], "subMesh": 2}
             for y in (4.62, 4.3, 3.98)]
    lamps = [_box(colour, [0, y, 0.18], [0.22, 0.22, 0.02], {"color": LAMP_LIT[colour], "shader": "unlit"},
                  active=False) for colour, y in (("Red", 4.62), ("Amber", 4.3), ("Green", 3.98))]
    return {"name": name, "position": _r(pos), "rotation": [0, round(heading, 3), 0], "components": [
        {"type": "MeshRenderer", "mesh": {"parts": body}, "materials": ["#2A2A2A", "#151515", LAMP_DARK]}],
        "children": lamps}


def signal_with_heads(network, node, phases, path, kerb, **timing):
    """A signal at `node` with a head for each road that leads in: on the right of the
    approach, `kerb` metres from the centre of the junction along and across it. Returns the
    head objects; `path` is where they will sit in the scene (e.g. "Traffic")."""
    centre = next(n["position"] for n in network.nodes if n["id"] == node)
    heads, objects = [], []
    for road_id in network.roads_at(node):
        road = next(r for r in network.roads if r["id"] == road_id)
        # The approach's direction into the node: from the last point before it.
        if road["to"] == node:
            before = road["points"][-1] if road["points"] else next(n["position"] for n in network.nodes if n["id"] == road["from"])
        else:
            before = road["points"][0] if road["points"] else next(n["position"] for n in network.nodes if n["id"] == road["to"])
        dx, dz = centre[0] - before[0], centre[2] - before[2]
        length = math.hypot(dx, dz)
        dx, dz = dx / length, dz / length
        right = (dz, -dx)
        pos = [centre[0] - dx * kerb + right[0] * kerb, 0, centre[2] - dz * kerb + right[1] * kerb]
        heading = math.degrees(math.atan2(-dx, -dz))  # the lamps face the oncoming traffic
        name = "Signal%d_%d" % (node, road_id)
        objects.append(signal_head(name, pos, heading))
        heads.append((road_id, path + "/" + name))
    network.signal(node, phases, heads, **timing)
    return objects


def lane_spot(network, road_id, along=0.5, backward=False):
    """A place on the first lane of a road, `along` of the way, and the heading of its traffic."""
    road = next(r for r in network.roads if r["id"] == road_id)
    a = next(n["position"] for n in network.nodes if n["id"] == road["from"])
    b = next(n["position"] for n in network.nodes if n["id"] == road["to"])
    if backward:
        a, b = b, a
    dx, dz = b[0] - a[0], b[2] - a[2]
    length = math.hypot(dx, dz)
    ux, uz = dx / length, dz / length
    offset = road["laneWidth"] * 0.5
    x, z = a[0] + dx * along + uz * offset, a[2] + dz * along - ux * offset
    return [round(x, 2), 0.4, round(z, 2)], round(math.degrees(math.atan2(ux, uz)), 2)


def _chase_car(prefab, name, spot, scene):
    pos, heading = spot
    # Followed on the map while it drives.
    look = "ChasePolice" if prefab.startswith("AiPolice") else "ChaseThief"
    return {"prefab": prefab, "name": name, "position": pos, "rotation": [0, heading, 0],
            "components": [{"type": "AiDriver", "roadsFile": roads_file(scene)}, map_icon(name, look, enemy=True)]}


def chase_groups(scene, thief_spots, police_spots, path="", completed_panel=None):
    """The two chase groups on the given lane spots, and MissionsData that shows the thieves when
    the player is police and the police cars otherwise. `path`: where these objects sit."""
    prefix = path + "/" if path else ""
    thieves = [_chase_car("ThiefCar-%d" % (i % 8 + 1), "Thief%d" % i, s, scene) for i, s in enumerate(thief_spots)]
    police = [_chase_car("AiPoliceCar-%d" % (i % 8 + 1), "Police%d" % i, s, scene) for i, s in enumerate(police_spots)]
    data = {"type": "MissionsData", "AiCars": {"ref": prefix + "AiCars"},
            "AiPoliceCars": {"ref": prefix + "AiPoliceCars"},
            "AiCarsList": [{"ref": prefix + "AiCars/" + c["name"]} for c in thieves]}
    if completed_panel:
        data["CarChaseMissionCompleted"] = {"ref": completed_panel}
    return [
        {"name": "MissionsData", "components": [data]},
        {"name": "AiCars", "active": False, "children": thieves},
        {"name": "AiPoliceCars", "active": False, "children": police},
    ]


def pedestrian(name, points, speed=1.4, path=""):
    """A figure walking the loop of `points` ([x, z] on the ground) at `speed` m/s, and its walk
    points. Struck by the player's car or a traffic car, he stops for good."""
    prefix = path + "/" if path else ""
    block = {"name": name + "Points", "children": [
        {"name": "P%d" % i, "position": _r([x, 0, z])} for i, (x, z) in enumerate(points)]}
    figure = {"prefab": "Avatar", "name": name, "position": _r([points[0][0], 0, points[0][1]]), "components": [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8},
        {"type": "AudioSource", "clip": "impact", "spatialBlend": 0.9},
        {"type": "PedestrianController", "m_blok": {"ref": prefix + block["name"]}, "speed": speed},
        {"type": "TrafikCarpisma", "obje": {"ref": prefix + name}, "impact": "impact"}]}
    return [block, figure]


# --- free ride's city in GameScene -------------------------------------------------------------

def city_traffic(city, spawn, net):
    """Adds free ride's traffic, chases and pedestrians to the city object of GameScene, whose
    road network (lamps included) is `net`. `spawn`: where free ride starts ([x, y, z]). The
    cars come after the player's car in the scene, so whatever looks for "the" car finds the
    player's first."""
    # Online the city is the players' own: this device's traffic and walkers would stop a
    # player's car where the others see nothing, so they are single play's only.
    single_play_only = {"type": "HideObjOnMulti"}
    traffic = traffic_system("GameScene", shown_with="City/Scenery/TrafikSistemi")
    traffic["components"].append(dict(single_play_only))
    city["children"].append(traffic)
    # The chase cars start on the streets round the free ride's start, 150 to 300 m out.
    by_distance = sorted(range(len(net.roads)), key=lambda r: abs(_road_distance(net, r, spawn) - 220))
    picks = [r for r in by_distance if 120 < _road_distance(net, r, spawn) < 320][:16]
    thieves = [lane_spot(net, r, 0.5, backward=i % 2 == 1) for i, r in enumerate(picks[:8])]
    police = [lane_spot(net, r, 0.5, backward=i % 2 == 0) for i, r in enumerate(picks[8:])]
    life = {"name": "Chases", "children": chase_groups(
        "GameScene", thieves, police, "City/Chases", completed_panel="Canvas/UiCanvas/MobileHud/CarChaseMissionCompleted")}
    walkers = {"name": "Pedestrians", "components": [dict(single_play_only)], "children": []}
    for i, (x, z) in enumerate([(-90, 110), (0, 290), (-180, -70), (90, -160)]):
        # Round a block on its pavement, between the buildings and the kerb (the city's blocks
        # reach 40 m from their middle, their pavement 4.5 m wide).
        loop = [(x + dx, z + dz) for dx, dz in ((-37.5, -37.5), (37.5, -37.5), (37.5, 37.5), (-37.5, 37.5))]
        walkers["children"] += pedestrian("Pedestrian%d" % i, loop, 1.4, "City/Pedestrians")
    # Now and then a horn or the murmur of a crowd somewhere in town.
    ambience = {"name": "Ambience", "position": [-45, 2, 110], "components": [
        {"type": "AudioSource", "spatialBlend": 0, "volume": 0.35},
        {"type": "OneshotSoundRandomizer", "Clips": ["crowd", "horn"], "MinWaitDuration": 6, "MaxWaitDuration": 14}]}
    city["children"] += [life, walkers, ambience]


def _road_distance(net, road_id, point):
    road = net.roads[road_id]
    a = net.nodes[road["from"]]["position"]
    b = net.nodes[road["to"]]["position"]
    return math.hypot((a[0] + b[0]) / 2 - point[0], (a[2] + b[2]) / 2 - point[2])
