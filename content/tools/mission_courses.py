"""The thirty mission courses of the game scene, the detection objects that ride with the car,
and the mission HUD and panels, all from the table in missions.py; two courses have a show
camera over their most watchable stretch (SHOW_CAMERAS).

Every course has its own lot east of the city: a fenced platform with the course on it. The
lots' ground and fences stay in the city (they are scenery); what the mission runs (the timer,
the finish gate, the objects to collect, the ball) sits under "Missions", the mission objects
that the scene switches on only in mission mode, and goes when the mission ends.
"""
import math

import make_game_scene as g
from missions import COLLECT_KINDS, MISSIONS

MISSIONS_ROOT = "Missions"
HUD = "Canvas/MissionHud"
COMPLETE = "Canvas/MissionComplete"
TIME_UP = "Canvas/TimeUp"
CONTROLS = "Canvas/UiCanvas"
PAUSE_BUTTON = "Canvas/UiCanvas/PauseButton"
# The car is spawned under the free ride's spawn point; moving the point moves the car.
CAR = "City/FreeRide/SpawnPoint"
CAMERA = "VehicleCamera"
CARS = 8

LOT_SIZE = (220.0, 200.0)  # x, z of each course's platform
ASPHALT = "#2E3138"
ROAD_LIFT = 0.03  # a road piece's origin over the platform
PLATFORM = "#596270"
FENCE = ["#E8E8E8", "#D43A2F"]
# The kerb walls that line a course's road, so the car follows it: low enough to see over,
# each piece's pair in the other fence colour from the last, red and white down the road.
WALL_HEIGHT = 1.0
WALL_THICK = 0.5


def lot_origin(number):
    """The centre of mission `number`'s lot: five lots a row, east of the city."""
    i = number - 1
    return (700.0 + (i % 5) * 240.0, 0.0, -520.0 + (i // 5) * 220.0)


def world(origin, local):
    return [origin[0] + local[0], origin[1] + local[1], origin[2] + local[2]]


# --- the course pieces -----------------------------------------------------------------------

def road(name, c, length, width):
    """A straight road from the cursor, painted on the platform, with glowing edges."""
    mid = c.at(length / 2, 0, ROAD_LIFT)
    return {"name": name, "position": g.r(mid), "rotation": [0, g.hdg(c.yaw), 0], "components": [
        {"type": "MeshRenderer", "shape": "box", "size": g.r([width, 0.04, length]), "materials": [ASPHALT]}],
        "children": [g.visual("EdgeL", [-width / 2 + 0.3, 0.03, 0], [0.3, 0.02, length], g.glow("#F2F2F2")),
                     g.visual("EdgeR", [width / 2 - 0.3, 0.03, 0], [0.3, 0.02, length], g.glow("#F2F2F2"))]}


def kerb(name, x, z, size_x, size_z, color, base, height=WALL_HEIGHT):
    """A kerb wall in a piece's own axes (x across, z along, the piece's origin at `base` above
    the platform), standing on the platform."""
    return g.solid(name, [x, height / 2 - base, z], [size_x, height, size_z], color)


def side_walls(piece, length, width, color, base, height=WALL_HEIGHT, back=0.0, front=0.0):
    """A wall down each side of a piece `length` long and `width` wide, centred on its origin;
    `back` and `front` run them on past its ends (to close a corner with the next wall)."""
    t = WALL_THICK
    z = (front - back) / 2
    for name, sx in (("WallL", -1), ("WallR", 1)):
        piece["children"].append(kerb(name, sx * (width + t) / 2, z, t, length + back + front, color, base, height))


def step_walls(piece, z, narrow, wide, color, base):
    """Where the road changes width at `z`, a short wall on each side across the step, from the
    narrow road's edge to the wide one's wall: no gap to slip out by."""
    t = WALL_THICK
    span = (wide - narrow) / 2 + t
    for name, sx in (("StepL", -1), ("StepR", 1)):
        piece["children"].append(kerb(name, sx * (narrow / 2 + span / 2), z, span, t, color, base))


SLALOM_GAP = 4.5  # the narrowest way past a slalom arm, for a car about 2 m wide


def bollard(name, pos):
    return {"name": name, "position": g.r(pos), "children": [
        g.solid("Post", [0, 0.6, 0], [0.6, 1.2, 0.6], "#FF7A1A", shape="cylinder"),
        g.visual("Band", [0, 0.9, 0], [0.62, 0.2, 0.62], g.glow("#FFFFFF"))]}


def barrier(name, pos, heading, length):
    return {"name": name, "position": g.r(pos), "rotation": [0, g.hdg(heading), 0], "children": [
        g.solid("Block", [0, 0.6, 0], [length, 1.2, 0.6], FENCE[0]),
        g.visual("Stripe", [0, 0.85, 0], [length + 0.02, 0.25, 0.62], FENCE[1])]}


# The courses with a show camera: a side view of one stretch that takes over from the car camera
# while the car is on it (the car's detection object carries the switch, KameraTespit). Each
# names its stretch: "kicker" from just before the first kicker to past its landing, "goal" the
# run-in to the ball's goal mouth.
SHOW_CAMERAS = {8: "kicker", 14: "goal"}


def look_at(pos, target):
    """Euler angles (pitch down, heading) that turn a camera at `pos` towards `target`."""
    dx, dy, dz = (target[i] - pos[i] for i in range(3))
    return [round(math.degrees(math.atan2(-dy, math.hypot(dx, dz))), 3),
            g.hdg(math.degrees(math.atan2(dx, dz))), 0]


class FinishCourse:
    """A road of segments from the start to the finish gate (see missions.py), lined with kerb
    walls from the start pad's back to the end wall: the car keeps to the road."""

    def __init__(self, number, segments, ball):
        self.number, self.segments, self.ball = number, segments, ball
        self.c = g.Cursor(0, 0, 0)
        self.width = 14.0
        self.ground = []  # static: stays with the lot
        self.live = []    # goes with the mission
        self.count = 0
        self.lined = 0
        self.color = FENCE[0]
        self.show = SHOW_CAMERAS.get(number)

    def name(self, kind):
        self.count += 1
        return "%02d_%s" % (self.count, kind)

    def wall_color(self):
        """The next piece's wall colour (`self.color` keeps it for its cross walls)."""
        self.lined += 1
        self.color = FENCE[self.lined % 2]
        return self.color

    def lay(self, piece, length, width, base=ROAD_LIFT, **walls):
        """Puts a piece of the road on the lot with a wall down each side (side_walls)."""
        side_walls(piece, length, width, self.wall_color(), base, **walls)
        self.ground.append(piece)
        return piece

    def build(self):
        c, w = self.c, self.width
        for seg in self.segments:
            if seg[0] == "width":
                self.width = w = seg[1]
        # The start pad: the car stands 2 m in, the barrier holds it for the countdown. The car
        # faces the course, a wall closes the pad behind it.
        c.advance(-6)
        t, length = WALL_THICK, 14
        pad = self.lay(road(self.name("Start"), c, length, w + 4), length, w + 4, back=t)
        pad["children"].append(kerb("WallBack", 0, -length / 2 - t / 2, w + 4 + 2 * t, t, self.color, ROAD_LIFT))
        step_walls(pad, length / 2, w, w + 4, self.color, ROAD_LIFT)
        c.advance(8)
        start = c.at(0)
        # Across the pad from wall to wall.
        self.barrier = barrier("Barrier", c.at(4), c.yaw, w + 4)
        if self.ball:
            self.live.append(ball("Ball", c.at(9, 0, 0.8)))
        c.advance(6)
        for seg in self.segments:
            kind = seg[0]
            if kind == "width":
                self.width = w = seg[1]
            elif kind == "road":
                self.lay(road(self.name("Road"), c, seg[1], w), seg[1], w)
                c.advance(seg[1])
            elif kind == "turn":
                self.corner(seg[1])
                c.advance(w / 2)
                c.yaw += seg[1]
                c.advance(w / 2)
            elif kind == "slalom":
                n, step = seg[1], 13.0
                self.lay(road(self.name("Slalom"), c, n * step + 6, w), n * step + 6, w)
                for i in range(n):
                    side = 1 if i % 2 else -1
                    if self.ball:
                        # The ball is steered round posts alone: an arm would trap it.
                        self.ground.append(bollard(self.name("Bollard"), c.at(6 + i * step, side * w / 4)))
                        continue
                    # An arm from one wall past the middle leaves the way open on the other
                    # side only, the next from the other wall: the car has to weave.
                    gap = max(SLALOM_GAP, w / 2)
                    arm = w - gap
                    post = bollard(self.name("Bollard"), c.at(6 + i * step, side * (w / 2 - arm)))
                    at, mid = c.at(6 + i * step, side * (w / 2 - arm)), c.at(6 + i * step, side * (w / 2 - arm / 2))
                    post["children"].append(barrier("Arm", [mid[0] - at[0], 0, mid[2] - at[2]], c.yaw, arm))
                    self.ground.append(post)
                c.advance(n * step + 6)
            elif kind == "gate":
                gap = seg[1]
                self.lay(road(self.name("Gate"), c, 8, w), 8, w)
                side = (w - gap) / 2 + 1
                for sx in (-1, 1):
                    self.ground.append(barrier(self.name("GateBlock"), c.at(4, sx * (gap / 2 + side / 2)), c.yaw, side))
                c.advance(8)
            elif kind == "kicker":
                h = seg[1]
                length = h / 0.16
                if self.show == "kicker":
                    self.show_camera(-6, length + 22)
                # Its walls stand a wall's height over the lip, so a car leaving the ramp
                # askew still comes down on the landing road.
                kicker = g.wedge(self.name("Kicker"), c.at(length / 2), [w, h, length], g.KICK, c.yaw)
                kicker["children"] = []
                self.lay(kicker, length, w, base=h / 2, height=h + WALL_HEIGHT)
                c.advance(length)
            else:
                raise ValueError("unknown mission segment %r" % (seg,))
        self.finish()
        return start, c

    def corner(self, turn):
        """A w x w square: walls on the side away from the turn and across the far end, the two
        sides the road neither enters nor leaves; they run on to meet the roads' walls."""
        c, w, t = self.c, self.width, WALL_THICK
        piece = road(self.name("Corner"), c, w, w)
        color = self.wall_color()
        out = -1 if turn > 0 else 1
        piece["children"] += [kerb("WallOut", out * (w + t) / 2, t / 2, t, w + t, color, ROAD_LIFT),
                              kerb("WallFar", 0, (w + t) / 2, w + 2 * t, t, color, ROAD_LIFT)]
        self.ground.append(piece)

    def show_camera(self, start, end, stand=0.85, look=0.55):
        """The show-camera zone over the stretch from `start` to `end` metres along the cursor,
        tall enough for a car in the air, and the camera beside it at the share `stand` of the
        way, looking at the road at the share `look`: beside the far end looking back at the
        middle, the car comes towards it and goes past."""
        c, w = self.c, self.width
        self.show = None
        zone = g.trigger("ShowCameraZone", c.at((start + end) / 2, 0, 4), [w, 8, end - start], c.yaw, [])
        zone["tag"] = "KameraTespit"
        span = end - start
        pos = c.at(start + span * stand, w / 2 + 8, 3.5)
        target = c.at(start + span * look, 0, 1.0)
        camera = {"name": "ShowCamera", "active": False, "position": g.r(pos), "rotation": look_at(pos, target),
                  "components": [{"type": "Camera", "fieldOfView": 55, "nearClip": 0.2, "farClip": 900, "depth": 1}]}
        self.live += [zone, camera]

    def finish(self):
        c, w = self.c, self.width
        if self.show == "goal":
            # From the side of the run-in towards the goal mouth, with the finish sign's posts
            # out of the way: the ball is seen going in.
            self.show_camera(-25, 14, stand=0.15, look=0.95)
        # The walls run on into the end wall; the step from the road closes at the start.
        length = 20
        finish = self.lay(road(self.name("FinishRoad"), c, length, w + 4), length, w + 4, front=0.5)
        step_walls(finish, -length / 2, w, w + 4, self.color, ROAD_LIFT)
        self.ground.append(g.sign("FinishSign", c.at(8), c.yaw, "FINISH", w + 6, "#C8302A", height=6))
        self.ground.append(barrier("EndWall", c.at(20.5), c.yaw, w + 6))
        if self.ball:
            # A goal mouth narrower than any car: only the ball gets in.
            mouth = 1.6
            side = (w + 4 - mouth) / 2
            for sx in (-1, 1):
                self.ground.append(barrier(self.name("GoalWall"), c.at(12, sx * (mouth / 2 + side / 2)), c.yaw, side))
            zone = g.trigger("Finish", c.at(16, 0, 1.0), [w + 4, 2, 6], c.yaw, [self.finish_script()])
        else:
            zone = g.trigger("Finish", c.at(10, 0, 2.0), [w + 4, 4, 6], c.yaw, [self.finish_script()])
        zone["children"] = [g.visual("Glow", [0, -zone_half_height(zone) + 0.06, 0], [w + 4, 0.06, 6],
                                     g.glow("#40FF6A90"))]
        self.live.append(zone)

    def finish_script(self):
        return dict(finish_fields(self.number), type="FinishScript")


def zone_half_height(zone):
    return zone["components"][0]["size"][1] / 2


def ball(name, pos):
    return {"name": name, "tag": "Top", "position": g.r(pos), "components": [
        {"type": "MeshRenderer", "shape": "sphere", "size": [1.4, 1.4, 1.4], "materials": ["#F4F4F4"]},
        {"type": "SphereCollider", "radius": 0.7},
        {"type": "Rigidbody", "mass": 25, "drag": 0.3, "angularDrag": 0.4}]}


def finish_fields(number):
    """What a won mission does: the panel, the course switched off (its timer with it; the
    detection objects stay, so the score label shows the winning score), the next mission's lock
    key opened, the reward."""
    reward = MISSIONS[number - 1][3]
    return {"GörevTamamlandi": {"ref": COMPLETE},
            "DevredekiGorevObjesi": {"ref": "%s/Gorev%d" % (MISSIONS_ROOT, number)},
            "ArabaKontrolCanvasi": {"ref": CONTROLS}, "PauseMenuButonKaldir": {"ref": PAUSE_BUTTON},
            "ParaOdulu": reward, "SonrakiGorevKoduPrefsi": "gorevkilit%d" % min(number + 1, len(MISSIONS)),
            "SonrakiGorevAcikKapaliDegeri": 1, "rewardLabel": {"ref": COMPLETE + "/Reward", "type": "Text"}}


# --- collecting courses ----------------------------------------------------------------------

def collectible(kind, index, pos, heading=0.0):
    """One object to collect: a trigger with the kind's tag and a look that says what it is."""
    tag = COLLECT_KINDS[kind][1]
    looks = {
        "stunt": ([2.4, 2.4, 0.6], [g.visual("Star", [0, 0, 0], [2.0, 2.0, 0.3], g.glow("#FFD23C"), shape="sphere")], 2.0),
        "traffic": ([2.2, 1.8, 4.6], [g.visual("Body", [0, -0.2, 0], [1.8, 0.9, 4.2], "#3C7DD9"),
                                      g.visual("Cabin", [0, 0.5, -0.2], [1.6, 0.6, 2.2], "#26313D")], 0.9),
        "chairs": ([1.0, 1.2, 1.0], [g.visual("Seat", [0, -0.1, 0], [0.6, 0.08, 0.6], "#C9A25A"),
                                     g.visual("Back", [0, 0.25, -0.27], [0.6, 0.7, 0.06], "#C9A25A")], 0.6),
        "sand": ([3.0, 1.4, 3.0], [g.visual("Pile", [0, -0.2, 0], [3.0, 1.2, 3.0], "#E2C07A", shape="sphere")], 0.7),
        "cones": ([0.8, 1.0, 0.8], [g.visual("Cone", [0, -0.1, 0], [0.45, 0.8, 0.45], g.CONE, shape="cylinder"),
                                    g.visual("Band", [0, 0.0, 0], [0.47, 0.12, 0.47], g.glow("#FFFFFF"))], 0.5),
        "boxes": ([1.3, 1.3, 1.3], [g.visual("Crate", [0, 0, 0], [1.2, 1.2, 1.2], "#B07A3C")], 0.65),
        "signs": ([1.2, 3.0, 0.6], [g.visual("Pole", [0, -0.2, 0], [0.12, 2.6, 0.12], "#8A8F96"),
                                    g.visual("Board", [0, 1.0, -0.08], [0.9, 0.9, 0.06], "#E23C3C")], 1.5),
        "lamps": ([0.8, 4.4, 0.8], [g.visual("Pole", [0, 0, 0], [0.18, 4.4, 0.18], "#5A6068"),
                                    g.visual("Lamp", [0, 2.2, 0], [0.6, 0.35, 0.6], g.glow("#FFF2B0"))], 2.2),
    }
    size, parts, lift = looks[kind]
    obj = {"name": "%s%02d" % (kind.capitalize(), index), "tag": tag, "position": g.r([pos[0], lift, pos[2]]),
           "rotation": [0, g.hdg(heading), 0],
           "components": [{"type": "BoxCollider", "isTrigger": True, "size": g.r(size)}], "children": parts}
    return obj


def plane(index, pos):
    """An aeroplane on stands over the way, and under it the marker the car passes through."""
    marker = {"name": "Marker%02d" % index, "tag": COLLECT_KINDS["planes"][1], "position": g.r([pos[0], 1.5, pos[2]]),
              "components": [{"type": "BoxCollider", "isTrigger": True, "size": [8, 3, 5]},
                             {"type": "MeshRenderer", "shape": "box", "size": [8, 0.06, 5],
                              "materials": [g.glow("#30C0FF70")]}]}
    body = {"name": "Plane%02d" % index, "position": g.r([pos[0], 0, pos[2]]), "children": [
        g.visual("Fuselage", [0, 6.5, 0], [2.6, 2.6, 16], "#F2F4F8", shape="cylinder",
                 rot=[90, 0, 0]),
        g.visual("Wings", [0, 6.3, 0.5], [22, 0.4, 3.4], "#D8DDE4"),
        g.visual("Tail", [0, 8.4, -7], [0.4, 3.0, 2.2], "#2F6FB5"),
        g.visual("Stripe", [0, 6.5, 0], [2.66, 0.5, 12], "#2F6FB5", shape="cylinder", rot=[90, 0, 0]),
        g.solid("StandL", [-6, 2.6, 0.5], [0.6, 5.2, 0.6], "#8A8F96"),
        g.solid("StandR", [6, 2.6, 0.5], [0.6, 5.2, 0.6], "#8A8F96")]}
    return [body, marker]


def collect_layout(kind, count):
    """Where the objects lie on the lot, in the lot's axes (start at z -88 heading +z). Early
    courses line them up ahead of the start; the bigger ones spread them over the lot."""
    if kind == "cones":
        # A line down the lot, 4 m apart, each a little off the centre line.
        return [((-0.9 if i % 2 else 0.9), -70.0 + i * 4.0, 0) for i in range(count)]
    if kind == "planes":
        return [(0.0, -55.0 + i * 36.0, 0) for i in range(count)]
    if kind == "chairs":
        # Seats set out for an audience in four blocks of two rows: a run along a block takes
        # both its rows at once.
        blocks = [(-45.0, -50.0), (45.0, -15.0), (-45.0, 25.0), (45.0, 60.0)]
        per_block = math.ceil(count / len(blocks))
        per_row = math.ceil(per_block / 2)
        spots = []
        for i in range(count):
            block, k = divmod(i, per_block)
            row, col = divmod(k, per_row)
            bx, bz = blocks[block]
            spots.append((bx + (col - (per_row - 1) / 2) * 1.6, bz + row * 1.4, 0))
        return spots
    # Three rows across the lot, each row a little offset, to weave through.
    rows = [-45.0, 15.0, 70.0]
    per_row = math.ceil(count / len(rows))
    spots = []
    for i in range(count):
        row, col = divmod(i, per_row)
        span = 150.0
        x = -span / 2 + span * (col + 0.5) / per_row
        spots.append((x if row % 2 == 0 else -x, rows[row] + (3.0 if col % 2 else -3.0), 0))
    return spots


def collect_course(number, kind, count):
    live, ground = [], []
    start = [0, 0, -88]
    if kind == "planes":
        for i, (x, z, _) in enumerate(collect_layout(kind, count)):
            body, marker = plane(i + 1, [x, 0, z])
            ground.append(body)
            live.append(marker)
    else:
        for i, (x, z, heading) in enumerate(collect_layout(kind, count)):
            live.append(collectible(kind, i + 1, [x, 0, z], heading))
    if kind == "stunt":
        # A hump before each row of stars: its kicker sends the car through them, and its back
        # slope lets a car that missed one come back for it.
        for z in (-45.0, 15.0, 70.0):
            ground.append(g.wedge("Kicker%d" % int(z + 100), [0, 0, z - 14], [150, 1.2, 7.5], g.KICK, 0))
            ground.append(g.wedge("Back%d" % int(z + 100), [0, 0, z - 6.5], [150, 1.2, 7.5], g.KICK, 180))
    ground.append(road("StartPad", g.Cursor(0, 0, -96), 16, 18))
    return start, live, ground


# --- the course object -----------------------------------------------------------------------

def footprint(piece):
    """Where the solid parts of a piece (its children with a collider: walls, blocks, posts) reach
    on the platform: the corners of each, in the lot's axes."""
    yaw = math.radians(piece.get("rotation", [0, 0, 0])[1])
    cos, sin = math.cos(yaw), math.sin(yaw)
    px, _, pz = piece["position"]
    for child in piece.get("children", []):
        box = next((comp for comp in child.get("components", []) if comp["type"] == "BoxCollider"), None)
        if not box:
            continue
        for sx in (-1, 1):
            for sz in (-1, 1):
                # Local +x is the piece's right, +z its heading.
                lx = child["position"][0] + sx * box["size"][0] / 2
                lz = child["position"][2] + sz * box["size"][2] / 2
                yield px + lx * cos + lz * sin, pz - lx * sin + lz * cos


def course(number):
    _, title, seconds, reward, kind = MISSIONS[number - 1]
    origin = lot_origin(number)
    heading = 0.0
    if kind[0] in ("finish", "ball"):
        fc = FinishCourse(number, kind[1], kind[0] == "ball")
        start, _ = fc.build()
        # Centre the course on its lot.
        xs = [p["position"][0] for p in fc.ground]
        zs = [p["position"][2] for p in fc.ground]
        shift = [-(min(xs) + max(xs)) / 2, 0, -(min(zs) + max(zs)) / 2]
        for piece in fc.ground + fc.live + [fc.barrier]:
            piece["position"] = g.r(world(shift, piece["position"]))
        for p in fc.ground:
            assert abs(p["position"][0]) < LOT_SIZE[0] / 2 - 4 and abs(p["position"][2]) < LOT_SIZE[1] / 2 - 4, \
                "mission %d leaves its lot at %r" % (number, p["position"])
            for x, z in footprint(p):
                assert abs(x) < LOT_SIZE[0] / 2 - 1 and abs(z) < LOT_SIZE[1] / 2 - 1, \
                    "a wall of mission %d goes through the fence at %r" % (number, [x, z])
        start = world(shift, start)
        live, ground, gate = fc.live, fc.ground, fc.barrier
    else:
        start, live, ground = collect_course(number, kind[1], kind[2])
        gate = barrier("Barrier", [0, 0, start[2] + 4], 0, 18)
    start_world = world(origin, start)
    spot = g.Cursor(start[0], 0, start[2], heading)
    run = {"type": "GorevScripti", "timer": seconds, "Engel": {"ref": "%s/Gorev%d/Barrier" % (MISSIONS_ROOT, number)},
           "Kamera": {"ref": CAMERA}, "GorevSuresi": {"ref": HUD + "/Time/Value", "type": "Text"},
           "geriSayacObje": {"ref": HUD + "/Countdown"}, "GorevSistemiKomple": {"ref": MISSIONS_ROOT},
           "ArabaKontrolCanvasi": {"ref": CONTROLS}, "PauseMenuButonKaldir": {"ref": PAUSE_BUTTON},
           "SureBittiCanvas": {"ref": TIME_UP}, "Araba": {"ref": CAR},
           "PozisyonXdegeri": start_world[0], "PozisyonYdegeri": start_world[1], "PozisyonZdegeri": start_world[2],
           "RotasyonXdegeri": 0, "RotasyonYdegeri": heading, "RotasyonZdegeri": 0}
    camera_spot = {"name": "CameraSpot", "position": g.r(spot.at(-9, 0, 4.2)), "rotation": [14, g.hdg(heading), 0],
                   "components": [{"type": "CameraSpot", "Kamera": {"ref": CAMERA}}]}
    components = [run]
    if number in SHOW_CAMERAS:
        components.append({"type": "CourseShowCamera",
                           "Kamera": {"ref": "%s/Gorev%d/ShowCamera" % (MISSIONS_ROOT, number)},
                           "Tespitler": [{"ref": "%s/Detector%d" % (MISSIONS_ROOT, car), "type": "KameraTespit"}
                                         for car in range(1, CARS + 1)]})
    live_course = {"name": "Gorev%d" % number, "active": False, "position": g.r(origin), "components": components,
                   "children": [gate, camera_spot] + live}
    lot = lot_ground(number, origin, ground)
    return live_course, lot


def lot_ground(number, origin, pieces):
    """The lot's platform, its fence and the course's road: scenery of the city."""
    w, d = LOT_SIZE
    fence = []
    for name, pos, size in (("FenceN", [0, 0.6, d / 2], [w, 1.2, 0.5]), ("FenceS", [0, 0.6, -d / 2], [w, 1.2, 0.5]),
                            ("FenceE", [w / 2, 0.6, 0], [0.5, 1.2, d]), ("FenceW", [-w / 2, 0.6, 0], [0.5, 1.2, d])):
        fence.append(g.solid(name, pos, size, FENCE[(len(fence)) % 2]))
    board = g.sign("LotSign", [0, 0, -d / 2 + 2], 0, "%d" % number, 10, "#2F7D3A", height=4)
    return {"name": "Lot%02d" % number, "position": g.r(origin), "children": [
        g.visual("Platform", [0, 0.01, 0], [w, 0.02, d], PLATFORM)] + fence + [board] + pieces}


# --- what rides with the car -----------------------------------------------------------------

def detectors():
    """Eight trigger volumes, one per car; each carries every scoring kind, disabled until the
    chosen mission enables its own, and a sound source for the pick-up."""
    by_kind = {}
    for number, _, _, _, kind in MISSIONS:
        if kind[0] == "collect":
            by_kind[kind[1]] = number
    out = []
    for car in range(1, CARS + 1):
        scorers = []
        for kind, (type_name, _) in COLLECT_KINDS.items():
            fields = dict(finish_fields(by_kind[kind]))
            scoring = {"type": type_name, "enabled": False,
                       "PuanText": {"ref": "%s/Score/Value%d" % (HUD, car), "type": "Text"},
                       "topladiginda": "coin", "SkorTexti": {"ref": HUD + "/Score"}}
            scoring.update(fields)
            scorers.append(scoring)
        out.append({"name": "Detector%d" % car, "layer": 8, "position": [0, -300 - 10 * car, 0], "components": [
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.8, 0], "size": [2.8, 2.2, 5.8]},
            {"type": "AudioSource", "clip": "coin", "volume": 0.7},
            {"type": "FollowsPlayerCar", "carNumber": car, "carLabel": {"ref": "%s/Score/Value%d" % (HUD, car)}},
            # The course that is on hands over its show camera (CourseShowCamera).
            {"type": "KameraTespit", "carCamera": {"ref": CAMERA}},
        ] + scorers})
    return out


def mission_objects():
    """The mission objects (switched on in mission mode only) and the lots for the city."""
    courses, lots = zip(*[course(n) for n, *_ in MISSIONS])
    secim = {"type": "GorevSecimi", "Loading": {"ref": "Canvas/MissionLoading"}}
    for car in range(1, CARS + 1):
        secim["TespitObjesi%d" % car] = {"ref": "%s/Detector%d" % (MISSIONS_ROOT, car)}
    for n, *_ in MISSIONS:
        secim["Gorev%d" % n] = {"ref": "%s/Gorev%d" % (MISSIONS_ROOT, n)}
    switch = {"name": "CourseSwitch", "components": [
        secim, {"type": "NextMissionButton", "Secim": {"ref": MISSIONS_ROOT + "/CourseSwitch", "type": "GorevSecimi"}}]}
    missions = {"name": MISSIONS_ROOT, "active": False, "children": [switch] + detectors() + list(courses)}
    w = 5 * 240.0 + 40
    ground = {"name": "MissionGround", "position": [700 + 2 * 240, -0.5, -520 + 2.5 * 220], "components": [
        {"type": "MeshRenderer", "shape": "box", "size": [w, 1, 6 * 220 + 40], "materials": ["#6FA84E"]},
        {"type": "BoxCollider", "size": [w, 1, 6 * 220 + 40]}]}
    return missions, {"name": "MissionLots", "children": [ground] + list(lots)}


# --- the mission HUD and panels --------------------------------------------------------------

def mission_hud():
    """Time left and score at the top, the 3-2-1 over the road; shown in mission mode only."""
    # Over the road ahead, under the time and score, clear of the car below.
    countdown = {"name": "Countdown", "active": False, "components": [g.rect((0.5, 0.5), (0, -130), (150, 150))],
                 "children": []}
    # The numbers stack: "3" on top hides after a second, then "2"; "1" goes with the countdown.
    for digit, hide in (("1", None), ("2", 2.0), ("3", 1.0)):
        obj = g.panel("Digit" + digit, (150, 150), "#101820", [g.text("Text", digit, 110, (0.5, 0.5), (0, 0),
                                                                          (150, 150))], active=True)
        if hide:
            obj["components"].append({"type": "AutoHide", "secondsToHide": hide})
        countdown["children"].append(obj)
    # The time left is written in full ("0.0013330318" near the end): one line, wide enough.
    value = g.text("Value", "", 34, (0.5, 0), (0, 64), (290, 52))
    value["components"][1]["wrap"] = False
    time = g.panel("Time", (300, 100), "#101820B0", [
        g.text("Title", "TIME", 24, (0.5, 0), (0, 20), (280, 30)), value], active=True, pos=(-160, 86),
        anchor=(0.5, 0))
    score_values = [dict(g.text("Value%d" % car, "0", 40, (0.5, 0), (0, 64), (280, 52)), active=False)
                    for car in range(1, CARS + 1)]
    score = g.panel("Score", (300, 100), "#101820B0", [g.text("Title", "SCORE", 24, (0.5, 0), (0, 20), (280, 30))]
                    + score_values, pos=(160, 86), anchor=(0.5, 0))
    hud = {"name": "MissionHud", "active": False, "components": [g.fill_rect()], "children": [time, score, countdown]}
    return hud


def mission_panel(name, title, hint, color, extra=()):
    buttons = [
        g.button("Next", "NEXT", [(MISSIONS_ROOT + "/CourseSwitch", "NextMissionButton.SelectNext", None)], (0.5, 1),
                 (230, -90), (220, 120), "#3CC050"),
        g.button("Retry", "RETRY", [("Canvas/EndScreen", "EndScreenFunctions.Reply", None)], (0.5, 1), (0, -90),
                 (200, 120)),
        g.button("Menu", "MENU", [("Canvas/EndScreen", "EndScreenFunctions.GoHome", None)], (0.5, 1), (-230, -90),
                 (200, 120), "#5A7AA0"),
    ]
    # Below the time and score, which stay up to show how the run ended.
    obj = g.panel(name, (720, 440), color, [
        g.text("Title", title, 56, (0.5, 0), (0, 64), (700, 80)),
        g.text("Hint", hint, 30, (0.5, 0), (0, 150), (660, 90))] + list(extra) + buttons, pos=(0, 46))
    obj["components"].append(g.hud_cover())
    return obj


def reward_line():
    """What the win paid, under the hint: the caption and the coins, which the win writes."""
    amount = g.text("Reward", "+0", 44, (0.5, 0), (110, 238), (240, 60))
    amount["components"][1]["color"] = "#FFD23C"
    return [g.text("RewardTitle", "REWARD", 30, (0.5, 0), (-110, 238), (240, 60)), amount]


def mission_panels():
    loading = g.panel("MissionLoading", (1280, 720), "#0B1420F0", [g.text("Text", "LOADING...", 48)])
    return [mission_hud(),
            mission_panel("MissionComplete", "MISSION COMPLETE!", "Reward paid. The next mission is open.",
                          "#101820E8", reward_line()),
            mission_panel("TimeUp", "TIME'S UP!", "Try the course again?", "#3A1014E8"),
            loading]
