"""Police work in free ride's city of GameScene: speed-camera posts on the ring road and the
highway, the radar post with its view and panels, the two parking streets of the parking mission
(one by the police station, one in the village) with their correctly and wrongly parked cars, and
the HUD's mission panel that starts the parking mission, radar duty and the car chase.

add_police(objects) takes the scene's object list as make_game_scene.py built it and adds all of
this to it: the world objects under City/Police, the panels under the level HUD's UiCanvas, and
the fields of the city's MissionsData."""
import math

import city
import ui_kit as kit
from map_panel import map_icon
from menu_texts import lookup
from scene_parts import r, solid, visual

ROOT = "City/Police/"
UI = "Canvas/UiCanvas/"
HUD = UI + "MobileHud/"
PANELS = UI + "PolicePanels/"
MISSIONS_DATA = "City/Chases/MissionsData"

POLE = "#8A8F96"
WHITE_LINE = {"color": "#F2F2F2", "shader": "unlit"}
YELLOW_LINE = {"color": "#F2C12E", "shader": "unlit"}
ASPHALT = "#3A3D46"
KERB = "#B4B0A8"
SPOT = {"color": "#3C8CFF59", "shader": "unlit", "transparent": True}


def tr(text):
    """The six texts of a label; every label of the police work is in the table."""
    texts = lookup(text)
    if texts is None:
        raise SystemExit("city_police: no translations for %r" % text)
    return texts


def _hdg(degrees):
    return round((degrees + 180.0) % 360.0 - 180.0, 3)


def _trigger(name, pos, size, heading, components):
    return {"name": name, "position": r(pos), "rotation": [0, _hdg(heading), 0],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": r(size)}] + components}


def _switch(name, panel):
    """Shows and hides a panel for its buttons: off then on opens it, on then off closes it."""
    return {"name": name, "active": False, "components": [{"type": "Toggle", "isOn": False, "graphic": {"ref": panel}}]}


def _opens(switch):
    return [kit.call(switch, "Toggle.SetIsOn", False), kit.call(switch, "Toggle.SetIsOn", True)]


def _closes(switch):
    return [kit.call(switch, "Toggle.SetIsOn", True), kit.call(switch, "Toggle.SetIsOn", False)]


def _news(name, text, color, seconds=3, pos=(60, 350), box=(560, 100), font=30):
    """A panel that tells the player something and goes by itself: in the middle of the screen,
    below the row of in-car buttons and above the pedals, clear of the parking sensors' lights."""
    return kit.panel(name, [kit.fill_label(tr(text) if isinstance(text, str) else text, font)], color=color,
                     box=box, anchor=(0.5, 0), pos=pos, extra=[{"type": "AutoHide", "secondsToHide": seconds}])


# --- speed cameras -----------------------------------------------------------------------------

def speed_camera(name, centre, heading, width, posted, side):
    """A camera post at the roadside with its posted speed on a round sign, facing both ways, and
    the trigger across the road that measures who passes. `heading`: the road's direction;
    `side` (+1 or -1): which side of the road the post stands on."""
    path = ROOT + "SpeedCameras/" + name + "/"
    offset = side * (width / 2 + 1.2)
    sign_y = 3.6
    faces = []
    for face, turn, z in (("Front", 0, -0.09), ("Back", 180, 0.09)):
        faces.append({"name": "Speed" + face, "position": [0, sign_y, z], "rotation": [0, turn, 0], "components": [
            {"type": "TextMesh", "text": str(posted), "fontSize": 96, "characterSize": 0.0085, "color": "#111111"}]})
    post = [
        visual("Pole", [offset, 2, 0], [0.22, 4, 0.22], POLE, "cylinder", segments=10),
        visual("Housing", [offset, 4.5, 0], [0.7, 0.55, 0.9], "#E8E8E8"),
        visual("Lens", [offset, 4.5, -0.47], [0.34, 0.34, 0.05], "#101418"),
        visual("Flash", [offset, 4.85, -0.3], [0.5, 0.12, 0.1], {"color": "#FFF6B0", "shader": "unlit"}),
        # The posted speed: a white disc in a red ring, its number read from both directions.
        {"name": "Sign", "position": [offset, 0, 0], "children": [
            visual("Ring", [0, sign_y, 0], [1.3, 0.08, 1.3], "#D32020", "cylinder", rot=[90, 0, 0], segments=24),
            visual("Disc", [0, sign_y, 0], [1.04, 0.12, 1.04], "#FFFFFF", "cylinder", rot=[90, 0, 0], segments=24),
        ] + faces},
        visual("Stripe", [0, 0.075, 0], [width, 0.01, 0.5], WHITE_LINE),
    ]
    post_obj = _trigger(name, [centre[0], 2, centre[1]], [width, 4, 4], heading, [
        {"type": "SpeedCamera", "SpeedToBeat": posted, "SpeedCameraUi": {"ref": PANELS + "SpeedCameraUi"},
         "SpeedTxt": {"ref": path + "Sign/SpeedFront", "type": "TextMesh"},
         "SpeedTxt2": {"ref": path + "Sign/SpeedBack", "type": "TextMesh"}},
        # Followed, so that a camera that has paid and gone leaves the map with it.
        map_icon(name, "SpeedCamera", enemy=True)])
    # The parts stand on the ground, below the trigger's middle.
    for part in post:
        part["position"] = [part["position"][0], round(part["position"][1] - 2, 3), part["position"][2]]
    post_obj["children"] = post
    return post_obj


def speed_cameras():
    ring_w, ring_e = city.RING_X
    ring_s, ring_n = city.RING_Z
    hw = city.HIGHWAY_Z
    return {"name": "SpeedCameras", "children": [
        # The ring's north side where the avenue north from the square meets it.
        speed_camera("RingNorth", [-45, ring_n], 90, city.RING_WIDTH + 2, 80, 1),
        speed_camera("RingEast", [ring_e, -300], 0, city.RING_WIDTH + 2, 80, 1),
        speed_camera("RingWest", [ring_w, 200], 0, city.RING_WIDTH + 2, 80, -1),
        speed_camera("RingSouth", [-500, ring_s], 90, city.RING_WIDTH + 2, 80, -1),
        speed_camera("HighwayWest", [-600, hw], 90, city.HIGHWAY_WIDTH + 2, 120, 1),
        speed_camera("HighwayEast", [250, hw], 90, city.HIGHWAY_WIDTH + 2, 120, -1),
    ]}


# --- radar duty --------------------------------------------------------------------------------

RADAR_POST = (12.0, 251.8)   # on the pavement north of the street z = 245, east of the avenue
RADAR_STREET_Z = 245.0


def radar_post():
    """The radar booth by the street: a tripod radar gun and its signs, always there; under
    RadarParent, shown on duty only, the radar's view and its trigger across the street."""
    x, z = RADAR_POST
    booth = [
        visual("Booth", [x + 2.2, 1.3, z + 1.2], [2.2, 2.6, 1.8], "#24406E"),
        visual("BoothRoof", [x + 2.2, 2.7, z + 1.2], [2.6, 0.2, 2.2], "#E8ECF2"),
        visual("BoothBand", [x + 2.2, 2.2, z + 0.28], [2.2, 0.3, 0.05], {"color": "#F2F2F2", "shader": "unlit"}),
        visual("TripodLeg0", [x - 0.2, 0.6, z], [0.06, 1.2, 0.06], "#303030", "cylinder", rot=[0, 0, 12]),
        visual("TripodLeg1", [x + 0.2, 0.6, z], [0.06, 1.2, 0.06], "#303030", "cylinder", rot=[0, 0, -12]),
        visual("TripodLeg2", [x, 0.6, z + 0.2], [0.06, 1.2, 0.06], "#303030", "cylinder", rot=[12, 0, 0]),
        visual("RadarGun", [x, 1.35, z - 0.05], [0.36, 0.3, 0.6], "#F2C12E"),
        visual("RadarLens", [x, 1.35, z - 0.37], [0.26, 0.22, 0.05], "#101418"),
        {"name": "LimitSign", "position": [x - 30, 0, z - 1.2], "children": [
            visual("Pole", [0, 1.4, 0], [0.12, 2.8, 0.12], POLE, "cylinder", segments=8),
            visual("Ring", [0, 2.9, 0], [0.9, 0.06, 0.9], "#D32020", "cylinder", rot=[90, 0, 0], segments=24),
            visual("Disc", [0, 2.9, 0], [0.72, 0.1, 0.72], "#FFFFFF", "cylinder", rot=[90, 0, 0], segments=24),
            {"name": "Text", "position": [0, 2.9, -0.06], "components": [
                {"type": "TextMesh", "text": "50", "fontSize": 96, "characterSize": 0.006, "color": "#111111"}]}]},
    ]
    # The view: from the booth's roof down the street to the west, where the cars come past.
    eye = [x + 1.0, 4.2, z + 0.5]
    target = [x - 22.0, 0.6, RADAR_STREET_Z]
    dx, dy, dz = target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    radar = {"name": "RadarParent", "children": [
        {"name": "RadarCamera", "active": False, "position": r(eye), "rotation": r([pitch, yaw, 0]), "components": [
            {"type": "Camera", "fieldOfView": 50, "nearClip": 0.2, "farClip": 900}, {"type": "AudioListener"}]},
        dict(_trigger("RadarCollider", [x - 16, 1.5, RADAR_STREET_Z], [16, 3, city.STREET_WIDTH], 0,
                      [{"type": "RadarCollider"}]), active=False),
    ]}
    return {"name": "RadarPost", "children": [{"name": "Booth", "children": booth}, radar]}


def radar_panels():
    """The radar's screen and popups, over the HUD."""
    corner = "#7CFF9C"
    # A viewfinder round the middle of the view, where the radar's beam crosses the street.
    brackets = []
    for i, (sx, sy) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        cx, cy = sx * 280, sy * 110 + 60
        brackets.append(kit.image("CornerH%d" % i, (0.5, 0.5), (cx - sx * 40, cy), (88, 6), corner))
        brackets.append(kit.image("CornerV%d" % i, (0.5, 0.5), (cx, cy - sy * 30), (6, 66), corner))
    reticle = [kit.image("ReticleH", (0.5, 0.5), (0, 60), (90, 4), corner),
               kit.image("ReticleV", (0.5, 0.5), (0, 60), (4, 90), corner)]
    # On duty the pedals and the steering are put away: the radar's words and buttons take the
    # bottom corners.
    overlay = kit.panel("RadarOverlay", brackets + reticle + [
        kit.label("Title", tr("RADAR"), 36, (0, 1), (90, -150), (300, 60), "MiddleLeft", corner, pivot=(0, 0.5)),
        kit.label("Limit", tr("LIMIT 50 km/h"), 30, (0, 1), (90, -95), (360, 50), "MiddleLeft", corner,
                  pivot=(0, 0.5)),
        kit.button("Leave", tr("LEAVE"), [kit.call(MISSIONS_DATA, "MissionsData.ExitSpeedCamera")], (1, 1),
                   (-185, -110), (230, 110), "#5A7AA0", font=26),
        kit.button("GiveUp", tr("GIVE UP"), [kit.call(MISSIONS_DATA, "MissionsData.ExitSpeedCameraWithFail")],
                   (1, 1), (-430, -110), (230, 110), "#A04040", font=26),
    ], color=None)
    speed = kit.label("RadarCurrentSpeed", "", 56, (0.5, 1), (0, -100), (360, 80), color="#FFE14D",
                      active=False)
    fine_popup = kit.panel("RadarQuickPopup", [
        kit.label("Title", tr("SPEEDING!"), 30, (0.5, 0), (0, 50), (440, 60), color="#FF6A5A"),
        kit.button("Fine", tr("FINE"), [kit.call(MISSIONS_DATA, "MissionsData.IssueRadarNormalFine")], (0.5, 1),
                   (-100, -70), (180, 100), "#E0A020", font=32),
        kit.button("LetGo", tr("LET GO"), _closes(PANELS + "RadarQuickPopupSwitch"), (0.5, 1), (100, -70),
                   (180, 100), "#5A7AA0", font=28),
    ], color="#101820E8", box=(460, 240), anchor=(1, 0.5), pos=(-300, 60))
    return [
        overlay, speed, fine_popup,
        _news("RadarMsg", "RADAR DUTY: FINE THE CARS OVER 50 KM/H", "#14324AE8", 4),
        _news("RadarGiftNormalFine", "+200 COINS", "#2A6A30E8", 2, pos=(60, 455), box=(300, 80)),
        _news("RadarMissionCompleted", "RADAR DUTY COMPLETE! +2000 COINS", "#2A6A30F0", 4),
        _news("RadarMissionFail", "RADAR DUTY FAILED", "#6A2020F0", 3),
        _news("SpeedCameraUi", "SPEED CAMERA! +200 COINS", "#2A6A30E8", 3),
    ]


# --- the parking mission -----------------------------------------------------------------------

CAR_COLOURS = ["#C0392B", "#2E86C1", "#F1C40F", "#27AE60", "#ECF0F1", "#8E44AD", "#E67E22", "#34495E",
               "#16A085", "#D35400", "#7F8C8D", "#2C3E50"]


def parked_car(name, pos, heading, colour, tilt=0.0):
    """A parked car: body, cabin and glass, wheels, lights, and the body's outline for the
    inspection. `tilt`: a roll in degrees, for a car with two wheels up on a kerb."""
    glass = {"color": "#22303CE0", "transparent": True}
    wheel = "#1C1C1C"
    parts = [
        solid("Body", [0, 0.62, 0], [1.8, 0.7, 4.3], colour),
        visual("Cabin", [0, 1.22, -0.15], [1.62, 0.52, 2.2], glass),
        visual("Roof", [0, 1.5, -0.15], [1.5, 0.06, 1.9], colour),
        visual("Bonnet", [0, 0.99, 1.45], [1.7, 0.06, 1.2], colour),
        visual("HeadLeft", [-0.62, 0.7, 2.16], [0.34, 0.14, 0.03], {"color": "#FFF8D8", "shader": "unlit"}),
        visual("HeadRight", [0.62, 0.7, 2.16], [0.34, 0.14, 0.03], {"color": "#FFF8D8", "shader": "unlit"}),
        visual("TailLeft", [-0.62, 0.72, -2.16], [0.3, 0.14, 0.03], {"color": "#C01818", "shader": "unlit"}),
        visual("TailRight", [0.62, 0.72, -2.16], [0.3, 0.14, 0.03], {"color": "#C01818", "shader": "unlit"}),
        visual("Shadow", [0, 0.085, 0], [2.0, 0.01, 4.5], {"color": "#10101073", "transparent": True}),
    ]
    for wx in (-0.86, 0.86):
        for wz in (-1.4, 1.4):
            parts.append(visual("Wheel", [wx, 0.33, wz], [0.66, 0.24, 0.66], wheel, "cylinder", rot=[0, 0, 90],
                                segments=14))
    return {"name": name, "position": r(pos), "rotation": [0, _hdg(heading), round(tilt, 2)], "children": parts}


def parking_street(name, start, along, left, verdicts, path):
    """A row of parallel bays beside a walking line, a parked car in each and an inspection spot
    on the line in front of each car. `start`: the line's first spot [x, z]; `along`: the unit
    direction the player walks; `left`: the unit direction from the line to the bays. Each
    verdict is "ok", "line" (over the bay's line), "kerb" (two wheels up on the kerb) or
    "noparking" (in the hatched bay where no one may park)."""
    spacing, bay_len = 6.2, 6.2
    ax, az = along
    lx, lz = left
    heading = math.degrees(math.atan2(ax, az))
    bay_off, kerb_off = 3.6, 5.3  # from the walking line to the bay's middle and to the kerb's
    children = []

    def at(s, t, y):
        return [start[0] + ax * s + lx * t, y, start[1] + az * s + lz * t]

    length = spacing * len(verdicts) + 4
    mid = spacing * (len(verdicts) - 1) / 2
    children.append(visual("Lane", at(mid, 1.2, 0.07), [7.4, 0.02, length], ASPHALT, rot=[0, heading, 0]))
    children.append(solid("Kerb", at(mid, kerb_off + 0.6, 0.09), [1.2, 0.18, length], KERB, rot=[0, heading, 0]))
    children.append(visual("BayEdge", at(mid, bay_off + 1.2, 0.085), [0.12, 0.01, length - 2], WHITE_LINE,
                           rot=[0, heading, 0]))
    for i, verdict in enumerate(verdicts):
        s = i * spacing
        children.append(visual("BayLine%d" % i, at(s - bay_len / 2, bay_off, 0.085), [2.4, 0.01, 0.12], WHITE_LINE,
                               rot=[0, heading, 0]))
        if verdict == "noparking":
            # A yellow box with a cross through it, and its words on the road.
            for k, turn in enumerate((21, -21)):
                children.append(visual("NoParkingCross%d_%d" % (i, k), at(s, bay_off, 0.086), [0.14, 0.01, 6.4],
                                       YELLOW_LINE, rot=[0, heading + turn, 0]))
            for k, (ds, dt, w, d) in enumerate(((0, -1.2, 0.14, bay_len), (0, 1.2, 0.14, bay_len),
                                                (-bay_len / 2, 0, 2.4, 0.14), (bay_len / 2, 0, 2.4, 0.14))):
                children.append(visual("NoParkingBox%d_%d" % (i, k), at(s + ds, bay_off + dt, 0.087), [w, 0.01, d],
                                       YELLOW_LINE, rot=[0, heading, 0]))
            children.append({"name": "NoParkingText%d" % i, "position": r(at(s, bay_off - 1.6, 0.1)),
                             "rotation": [90, _hdg(heading - 90), 0], "components": [
                                 {"type": "TextMesh", "text": "NO PARKING", "fontSize": 96, "characterSize": 0.004,
                                  "color": "#F2C12E"}]})
        car_s, car_t, turn, tilt, y = s, bay_off, 0.0, 0.0, 0.0
        if verdict == "line":
            car_s += 2.2       # half over the line into the next bay
            car_t -= 0.5
            turn = 6
        elif verdict == "kerb":
            car_t += 1.05      # the outer wheels up on the kerb
            turn = -5
            tilt = 4.5 if _bays_on_the_left(along, left) else -4.5
            y = 0.09
        car = "Car%d" % i
        children.append(parked_car(car, at(car_s, car_t, y), heading + turn, CAR_COLOURS[(i * 5 + len(name)) % 12],
                                   tilt=tilt))
        body = path + name + "/" + car + "/Body"
        children[-1]["children"][0]["components"].append(
            {"type": "OutlineHighlight", "enabled": False, "target": {"ref": path + name + "/" + car}})
        children.append(_trigger("Inspect%d" % i, at(s, 0, 1.0), [3.0, 2.0, 3.0], heading, [
            {"type": "PoliceParkingDetector", "CarBody": {"ref": body}, "isParkedCorrectly": verdict == "ok"}]))
        children.append(visual("Spot%d" % i, at(s, 0, 0.09), [2.6, 0.01, 2.6], SPOT, "cylinder", segments=24))
    return {"name": name, "children": children}


def _bays_on_the_left(along, left):
    # Which hand the bays lie on as the player walks: the roll that lifts a car's kerb side
    # turns one way or the other with it.
    return along[0] * left[1] - along[1] * left[0] > 0


def parking_streets():
    # By the police station: the player gets out facing east, the bays on the left (north).
    station = parking_street("CityParkingStreet", [-174.5, 171.9], (1, 0), (0, 1),
                             ["ok", "line", "ok", "kerb", "noparking", "ok"], ROOT)
    # On the village green: out facing north, the bays on the left (west).
    village = parking_street("CountryParkingStreet", [998.1, 1295.5], (0, 1), (-1, 0),
                             ["ok", "noparking", "ok", "line", "ok", "kerb"], ROOT)
    return [station, village]


def parking_panels():
    """The prompt by a parked car, the inspection popup (in the HUD, where the detectors find
    them) and the parking mission's messages."""
    prompt = kit.button("CheckParkingPopup", tr("INSPECT CAR"),
                        _closes(PANELS + "CheckParkingSwitch") + _opens(PANELS + "PoliceParkingSwitch"),
                        (0.5, 1), (0, -240), (380, 110), "#2F6FB5", font=32, active=False)
    popup_path = HUD + "PoliceParkingPopup/"
    slider = {"name": "Progress", "components": [
        kit.at((0.5, 0), (0, 122), (460, 26)), {"type": "Image", "color": "#FFFFFF30"},
        {"type": "Slider", "minValue": 0, "maxValue": 1, "interactable": False,
         "fillRect": {"ref": popup_path + "Progress/Fill"}}],
        "children": [{"name": "Fill", "components": [kit.rect((0, 0), (1, 1)),
                                                      {"type": "Image", "color": "#3CC0F0", "raycastTarget": False}]}]}
    popup = kit.panel("PoliceParkingPopup", [
        kit.label("Title", tr("PARKING INSPECTION"), 34, (0.5, 0), (0, 48), (560, 60)),
        kit.label("Checking", tr("Checking the parking..."), 24, (0.5, 0), (0, 88), (560, 40), color="#B8C8D8"),
        slider,
        kit.label("ParkedCorrectly", tr("PARKED CORRECTLY"), 34, (0.5, 0), (0, 178), (560, 60), color="#5CE07A",
                  active=False),
        kit.label("ParkedInCorrectly", tr("PARKED WRONGLY"), 34, (0.5, 0), (0, 178), (560, 60), color="#FF6A5A",
                  active=False),
        kit.button("LetGo", tr("LET GO"), [kit.call(HUD + "PoliceParkingPopup", "PoliceParkingPopup.NormalParkingCheck")],
                   (0.5, 1), (-205, -62), (190, 96), "#5A7AA0", font=28),
        kit.button("Fine", tr("FINE"), [kit.call(HUD + "PoliceParkingPopup", "PoliceParkingPopup.IssueNormalFine")],
                   (0.5, 1), (0, -62), (190, 96), "#E0A020", font=30),
        kit.button("DoubleFine", tr("▶ FINE x2"), [kit.call(HUD + "PoliceParkingPopup", "PoliceParkingPopup.WatchAd")],
                   (0.5, 1), (205, -62), (190, 96), "#8A40D0", font=28),
    ], color="#101820EE", box=(680, 360), pos=(0, 0), extra=[{
        "type": "PoliceParkingPopup", "sliderObj": {"ref": popup_path + "Progress", "type": "Slider"},
        "ParkedCorrectly": {"ref": popup_path + "ParkedCorrectly"},
        "ParkedInCorrectly": {"ref": popup_path + "ParkedInCorrectly"},
        "GiftNormalFine": {"ref": PANELS + "ParkingGiftNormalFine"},
        "GiftDoubleFine": {"ref": PANELS + "ParkingGiftDoubleFine"},
        "PopupMissionCompleted": {"ref": PANELS + "ParkingMissionCompleted"}}])
    news = [
        _news("PoliceParkingMsg", "PARKING MISSION: INSPECT THE PARKED CARS", "#14324AE8", 4),
        _news("ParkingGiftNormalFine", "+200 COINS", "#2A6A30E8", 2, pos=(60, 455), box=(300, 80)),
        _news("ParkingGiftDoubleFine", "+400 COINS", "#6A3AA0E8", 2, pos=(60, 455), box=(300, 80)),
        _news("ParkingMissionCompleted", "PARKING MISSION COMPLETE! +2000 COINS", "#2A6A30F0", 4),
    ]
    return prompt, popup, news


# --- the mission panel -------------------------------------------------------------------------

def mission_panel():
    """The HUD's MISSIONS button, top left between the flip button and the drive train, and the
    panel it opens with free ride's three police quests."""
    switch = PANELS + "MissionsPanelSwitch"
    button = kit.button("MissionsBtnObj", tr("MISSIONS"), _opens(switch), (0, 0), (380, 120), (200, 100),
                        "#2F6FB5C0", font=28)
    button["components"].append({"type": "HideOnMission"})  # free ride's quests only

    def quest(name, text, method, y, color):
        return kit.button(name, tr(text), _closes(switch) + [kit.call(MISSIONS_DATA, "MissionsData." + method)],
                          (0.5, 0), (0, y), (400, 90), color, font=30)
    panel = kit.panel("MissionsPanel", [
        kit.label("Title", tr("MISSIONS"), 38, (0.5, 0), (0, 50), (480, 60)),
        quest("ParkingMission", "PARKING MISSION", "GoToParkingMission", 130, "#2F6FB5"),
        quest("RadarDuty", "RADAR DUTY", "GoToSpeedCamera", 235, "#E0A020"),
        quest("CarChase", "CAR CHASE", "StartCarChase", 340, "#C04040"),
        kit.button("Close", "✕", _closes(switch), (1, 0), (-45, 45), (70, 70), "#FFFFFF30", font=34),
    ], color="#101820EE", box=(480, 420))
    return button, panel


# --- putting it into the scene -----------------------------------------------------------------

def _child(obj, name):
    return next(c for c in obj["children"] if c["name"] == name)


def add_police(objects):
    by_name = {o["name"]: o for o in objects}
    city_root = by_name["City"]
    ui = _child(by_name["Canvas"], "UiCanvas")
    mobile = _child(ui, "MobileHud")

    city_root["children"].append({"name": "Police", "children": [
        speed_cameras(), radar_post()] + parking_streets()})

    prompt, popup, parking_news = parking_panels()
    button, panel = mission_panel()
    # The HUD's own placeholders of these panels give way to the real ones.
    replaced = {"CheckParkingPopup": prompt, "PoliceParkingPopup": popup, "MissionsBtnObj": button}
    mobile["children"] = [replaced.get(c["name"], c) for c in mobile["children"]]
    switches = [_switch("MissionsPanelSwitch", PANELS + "MissionsPanel"),
                _switch("RadarQuickPopupSwitch", PANELS + "RadarQuickPopup"),
                _switch("CheckParkingSwitch", HUD + "CheckParkingPopup"),
                _switch("PoliceParkingSwitch", HUD + "PoliceParkingPopup")]
    ui["children"].append(kit.group("PolicePanels", radar_panels() + parking_news + [panel] + switches))

    data = next(c for c in _child(_child(city_root, "Chases"), "MissionsData")["components"]
                if c["type"] == "MissionsData")
    radar = ROOT + "RadarPost/RadarParent/"
    data.update({
        "PoliceParkingSpawnCity": {"ref": "City/Places/PoliceParkingSpawnCity"},
        "PoliceParkingSpawnCountry": {"ref": "City/Places/PoliceParkingSpawnCountry"},
        "PoliceParkingMsg": {"ref": PANELS + "PoliceParkingMsg"},
        "RadarParent": {"ref": ROOT + "RadarPost/RadarParent"},
        "RadarCamera": {"ref": radar + "RadarCamera"},
        "RadarCollider": {"ref": radar + "RadarCollider"},
        "RadarMsg": {"ref": PANELS + "RadarMsg"},
        "RadarOverlay": {"ref": PANELS + "RadarOverlay"},
        "RadarQuickPopup": {"ref": PANELS + "RadarQuickPopup"},
        "RadarCurrentSpeed": {"ref": PANELS + "RadarCurrentSpeed"},
        "GiftNormalFine": {"ref": PANELS + "RadarGiftNormalFine"},
        "RadarMissionCompleted": {"ref": PANELS + "RadarMissionCompleted"},
        "RadarMissionFail": {"ref": PANELS + "RadarMissionFail"},
    })
    return objects
