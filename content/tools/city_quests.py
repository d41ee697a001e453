"""Free ride's activities in the city of "GameScene": the quest zones (the mega-ramp and parking
careers played as quests, and the drag race) with their glowing gates, the quest screen, gift
boxes over the city with the gift panel, and the bus route with its stops.

Everything here is free ride's only: the roots carry HideOnMission, so the career levels, which
share the city, start without them. `add_to(city, hud)` puts the objects into the city and the
panels into the level's canvas.
"""
import city as c
from map_panel import map_icon
from scene_parts import r, visual

CANVAS = "Canvas/"
QUEST_SCREEN = CANVAS + "QuestScreen"
GIFT_PANEL = CANVAS + "GiftPanel"
BUS_ROUTE_POPUP = CANVAS + "BusRoutePopup"
ROOT = "City/Quests/"

GOLD = "#FFC83A"
QUEST_GLOW = "#FF8A1A"
DRAG_GLOW = "#FF5A3A"
PARKING_GLOW = "#5AFF7A"
BUS_GLOW = "#FFE040"


def glow(color, alpha="FF"):
    return {"color": color + alpha, "shader": "unlit", "transparent": alpha != "FF"}


def sign_text(text, pos, size=0.011, rot=None):
    obj = {"name": "Text", "position": r(pos), "components": [
        {"type": "TextMesh", "text": text, "fontSize": 96, "characterSize": size}]}
    if rot:
        obj["rotation"] = r(rot)
    return obj


def zone(name, pos, heading, size, behaviour, color, title):
    """A trigger across the street with a gate the player sees from far off: a ring of light on
    the road, two glowing pillars at the kerbs and a board between them. The road's own middle
    stays clear, so the chase camera never sits inside a tinted volume."""
    w, h, length = size
    half = w / 2 + 0.6
    return {"name": name, "position": r(pos), "rotation": [0, heading, 0], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": r([w, h, length]), "center": [0, h / 2, 0]},
        behaviour, map_icon(name, "Quest")],
        "children": [
            visual("Ring", [0, 0.05, 0], [w + 2, 0.04, w + 2], glow(color, "50"), "cylinder", segments=32),
            visual("PillarLeft", [-half, 6, 0], [1.4, 12, 1.4], glow(color), "cylinder", segments=12),
            visual("PillarRight", [half, 6, 0], [1.4, 12, 1.4], glow(color), "cylinder", segments=12),
            visual("BeamLeft", [-half, 27, 0], [0.7, 30, 0.7], glow(color, "90"), "cylinder", segments=8),
            visual("BeamRight", [half, 27, 0], [0.7, 30, 0.7], glow(color, "90"), "cylinder", segments=8),
            {"name": "Board", "position": [0, 10.5, 0], "children": [
                visual("Panel", [0, 0, 0], [2 * half - 0.6, 2.6, 0.3], "#0E1A28"),
                visual("Trim", [0, -1.38, 0], [2 * half - 0.6, 0.2, 0.34], glow(color)),
                # Towards the car driving in along the zone's forward.
                sign_text(title, [0, 0, -0.17], 0.015)]},
        ]}


def quest_zones():
    mega = zone("MegaRampQuest", [-45, 0, 205], 0, [14, 6, 16],
                {"type": "QuestEnter", "isParkingQuest": False, "QuestScreenUi": {"ref": QUEST_SCREEN}},
                QUEST_GLOW, "MEGA RAMP QUEST")
    # By the police station's block.
    parking = zone("ParkingQuest", [-135, 0, 205], 180, [14, 6, 16],
                   {"type": "QuestEnter", "isParkingQuest": True, "QuestScreenUi": {"ref": QUEST_SCREEN}},
                   PARKING_GLOW, "PARKING QUEST")
    # West of the drag strip's first junction: PLAY DRAG puts the car on the start line.
    drag = zone("DragRace", [0, 0, c.DRAG_Z], 90, [14, 6, 16],
                {"type": "DraqQuestEnter", "QuestScreenUi": {"ref": QUEST_SCREEN}}, DRAG_GLOW, "DRAG RACE")
    start_x = c.DRAG_X[0] + 30  # the strip's start line
    # Behind the line, facing down the strip; the three drop places lie 5 m apart along it.
    start = {"name": "DragStartPoint", "position": r([start_x - 9, 0.2, c.DRAG_Z]), "rotation": [0, 90, 0]}
    return [mega, parking, drag, start]


# Gifts in the middle of streets all over town, the first on the free ride's way into downtown.
GIFT_SPOTS = [(-45, 145), (45, 290), (-225, 110), (135, -70), (-315, -160), (225, 380), (-495, 470),
              (315, -430), (-135, -520), (405, 200), (-585, 20)]


def gift(index, x, z):
    name = "Gift%02d" % (index + 1)
    path = ROOT + "Gifts/" + name
    ribbon = glow("#FFF2A0")
    # The box carries the map's icon, followed as the chase cars' are, so that it leaves the map
    # with the box once taken; its own name tells it from the other boxes' icons.
    box_name = "MysteryBox%02d" % (index + 1)
    box = {"name": box_name, "position": [0, 1.2, 0], "rotation": [0, 25 + index * 17, 0],
           "components": [map_icon(name, "Gift", enemy=True)], "children": [
        visual("Box", [0, 0, 0], [1.3, 1.3, 1.3], ["#D8324A", "#E04A5E", "#B82A40"][index % 3]),
        visual("RibbonX", [0, 0, 0], [1.34, 1.34, 0.24], ribbon),
        visual("RibbonZ", [0, 0, 0], [0.24, 1.34, 1.34], ribbon),
        visual("Bow", [0, 0.78, 0], [0.5, 0.3, 0.5], ribbon, "sphere"),
        visual("Halo", [0, -1.15, 0], [4, 0.04, 4], glow(GOLD, "60"), "cylinder", segments=24),
        visual("Beam", [0, 5, 0], [0.35, 10, 0.35], glow(GOLD, "70"), "cylinder", segments=8)]}
    return {"name": name, "position": r([x, 0, z]), "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [4.5, 3, 4.5], "center": [0, 1.5, 0]},
        {"type": "GiftReward", "GiftUi": {"ref": GIFT_PANEL}, "MysteryBox": {"ref": path + "/" + box_name}}],
        "children": [box]}


# The bus route runs east along the street south of the square; each stop's bay lies on the
# eastbound lane (the street's south half), its shelter on the pavement beside it.
BUS_Z = -205
BUS_LANE = BUS_Z - 1.75
BUS_STOPS = [-360, -180, 0, 180, 360]


def bus_stop(index, x):
    name = "BusStop%d" % (index + 1)
    path = ROOT + "BusRoute/" + name
    bay = [3.2, 9.0]  # width across the lane, length along it
    # On the road, just over the tinted box; its trigger reaches 2.4 m up.
    area = {"name": "Area", "position": [0, 0.03, 0], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [bay[0], 2.4, bay[1]], "center": [0, 1.2, 0]},
        # The bay's outline, shown while the car is in it off the mark.
        {"type": "MeshRenderer", "shape": "box", "size": [bay[0] + 0.3, 0.02, bay[1] + 0.3],
         "materials": [glow("#FFFFFF", "40")]},
        {"type": "BusStopAreaScript", "tolarance": {"x": 2.5, "y": 1.0}, "maxSpeed": 1.5, "areaFriction": 0.03,
         "tolaranceAreaFriction": 0.25, "showOnEnter": True,
         "entercolor": "#40FF6A90", "exitcolor": BUS_GLOW + "A0",
         "markerTransform": {"ref": path + "/Marker"},
         "endLevel": {"ref": "GameManager", "type": "EndLevelScript"}}]}
    cube = {"name": "Cube", "position": [0, 0.04, 0], "components": [
        {"type": "MeshRenderer", "shape": "box", "size": [bay[0], 0.03, bay[1]], "materials": [glow(BUS_GLOW, "A0")]}],
        "children": [area]}
    # Floating over the bay until the car arrives in it.
    marker = {"name": "Marker", "position": [0, 4.2, 0], "children": [
        visual("Diamond", [0, 0, 0], [1.6, 1.6, 1.6], glow(BUS_GLOW, "E0"), rot=[0, 0, 45]),
        visual("Ring", [0, -3.9, 0], [3.0, 0.05, 3.0], glow(BUS_GLOW, "90"), "cylinder", segments=24)]}
    # On the pavement right of the lane, open towards the road.
    shelter = {"name": "Shelter", "position": r([c.STREET_WIDTH / 2 - 1.75 + 2.6, 0, 0]), "children": [
        visual("PostFront", [-0.9, 1.3, -2], [0.15, 2.6, 0.15], "#5C6670"),
        visual("PostBack", [-0.9, 1.3, 2], [0.15, 2.6, 0.15], "#5C6670"),
        visual("Back", [0.8, 1.4, 0], [0.1, 2.2, 4.2], glow("#BFE4FF", "90")),
        visual("Roof", [0, 2.7, 0], [2.2, 0.15, 4.6], "#2C6FB0"),
        visual("Bench", [0.4, 0.5, 0], [0.5, 0.1, 3.0], "#9A6A3A"),
        visual("Pole", [-1.4, 1.6, -2.8], [0.12, 3.2, 0.12], "#8A8F96", "cylinder", segments=8),
        # Towards the bus coming up the lane.
        {"name": "Sign", "position": [-1.4, 3.3, -2.8], "children": [
            visual("Plate", [0, 0, 0], [1.2, 0.8, 0.08], "#F0C020"),
            sign_text("BUS", [0, 0, -0.05], 0.009)]},
        {"name": "Name", "position": [0.74, 2.2, 0], "rotation": [0, 90, 0], "children": [
            sign_text("BUS STOP", [0, 0, 0], 0.006)]}]}
    start = {"name": "StartPoint", "position": [0, 0.3, -25]}
    # The stop faces east, down the route: its x is the bay's length, its z the lane's width.
    return {"name": name, "position": r([x, 0, BUS_LANE]), "rotation": [0, 90, 0], "components": [
        {"type": "BusStopScript", "startPoint": {"ref": path + "/StartPoint"}, "id": index + 1},
        map_icon(name, "BusStop")],
        "children": [cube, marker, shelter, start]}


def bus_route():
    stops = [bus_stop(i, x) for i, x in enumerate(BUS_STOPS)]
    # Where the route begins, the player learns what it asks.
    info = {"name": "RouteStart", "position": r([BUS_STOPS[0] - 60, 0, BUS_LANE]), "rotation": [0, 90, 0],
            "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [6, 4, 8], "center": [0, 2, 0]},
                {"type": "QuestEnterDirectPopup", "QuestScreenUi": {"ref": BUS_ROUTE_POPUP}}],
            "children": [visual("Ring", [0, 0.05, 0], [6, 0.04, 6], glow(BUS_GLOW, "50"), "cylinder", segments=24)]}
    return {"name": "BusRoute", "children": [info] + stops}


def world_objects():
    return {"name": "Quests", "components": [{"type": "HideOnMission"}], "children": quest_zones() + [
        {"name": "Gifts", "children": [gift(i, x, z) for i, (x, z) in enumerate(GIFT_SPOTS)]},
        bus_route()]}


# --- panels ------------------------------------------------------------------------------------

def rect(anchor, pos, size):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def label(name, text, size, pos, box, color="#F4F7FB", anchor=(0.5, 0)):
    return {"name": name, "components": [rect(anchor, pos, box), {
        "type": "Text", "text": text, "fontSize": size, "alignment": "MiddleCenter", "color": color,
        "raycastTarget": False}]}


def button(name, text, call, pos, color, active=True):
    obj = {"name": name, "components": [
        rect((0.5, 0.5), pos, (214, 96)), {"type": "Image", "color": color},
        {"type": "Button", "onClick": [{"target": {"ref": QUEST_SCREEN}, "call": call}]}],
        "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-16, -16]},
            {"type": "Text", "text": text, "fontSize": 26, "alignment": "MiddleCenter", "raycastTarget": False}]}]}
    if not active:
        obj["active"] = False
    return obj


# The quest titles the zones write on the screen, in the order of the language setting's
# fields; the title label carries both, and the screen picks the one it shows.
TITLES = {
    "Police Mega Ramp": ["Polis Mega Rampa", "Police Mega Ramp", "Polizei-Megarampe", "Mega rampa polizia",
                         "Méga rampe de police", "Mega rampa policial"],
    "Drag Race": ["Drag Yarışı", "Drag Race", "Dragrennen", "Gara di accelerazione", "Course de dragsters",
                  "Corrida de arrancada"],
}
LANGUAGE_FIELDS = ["MetinTurkce", "MetinIngilizce", "MetinAlmanca", "MetinItalyanca", "MetinFransizca",
                   "MetinPortekizce"]


def quest_screen():
    """A banner at the top, in the gap between the MISSIONS and MAP buttons and over the in-car
    buttons' row, so the player keeps every control while it shows: it closes as the car leaves
    the zone."""
    title = label("Title", "Police Mega Ramp", 30, (0, 30), (430, 44), GOLD)
    title["components"] += [dict({"type": "DilSistemim", "uiTextDosyasi": {"ref": QUEST_SCREEN + "/Title",
                                                                           "type": "Text"}},
                                 **dict(zip(LANGUAGE_FIELDS, words))) for words in TITLES.values()]
    reward = {"name": "Reward", "components": [rect((0.5, 0), (-112, 104), (206, 88)),
                                               {"type": "Image", "color": "#FFFFFF18", "raycastTarget": False}],
              "children": [label("Caption", "REWARD", 24, (0, 24), (200, 34), "#C8D4E0"),
                           label("Coins", "+1000 COINS", 24, (0, 60), (200, 36), GOLD)]}
    play = button("PlayQuest", "PLAY QUEST", "QuestScreen.LoadQuest", (112, 24), "#3CC050")
    drag = button("PlayDrag", "PLAY DRAG", "QuestScreen.GoToDrag", (112, 24), "#F0702A", active=False)
    # The gap runs from x 480 to 950 of the 1280 px wide layout: its middle is 75 px right of the
    # screen's.
    return {"name": "QuestScreen", "active": False, "components": [
        rect((0.5, 0), (75, 96), (454, 160)), {"type": "Image", "color": "#0E1A28E0"},
        {"type": "QuestScreen", "GameplayType": 0, "GameTypeTxt": {"ref": QUEST_SCREEN + "/Title", "type": "Text"},
         "RewardObj": {"ref": QUEST_SCREEN + "/Reward"}, "PlayQuestBtn": {"ref": QUEST_SCREEN + "/PlayQuest"},
         "PlayDragBtn": {"ref": QUEST_SCREEN + "/PlayDrag"},
         "DragStartPoint": {"ref": ROOT + "DragStartPoint"}}],
        "children": [visual_bar(), title, reward, play, drag]}


def visual_bar():
    return {"name": "Accent", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
         "anchoredPosition": [0, 0], "sizeDelta": [0, 8]},
        {"type": "Image", "color": QUEST_GLOW, "raycastTarget": False}]}


def gift_panel():
    """News, not a question: it goes by itself."""
    return {"name": "GiftPanel", "active": False, "components": [
        rect((0.5, 0), (0, 150), (460, 170)), {"type": "Image", "color": "#3A1030E0"},
        {"type": "AutoHide", "secondsToHide": 3}],
        "children": [label("Title", "GIFT!", 44, (0, 52), (420, 64), GOLD),
                     label("Coins", "+200 COINS", 34, (0, 118), (420, 56))]}


def bus_route_popup():
    return {"name": "BusRoutePopup", "active": False, "components": [
        rect((0.5, 0), (0, 150), (760, 170)), {"type": "Image", "color": "#0E1A28E0"}],
        "children": [label("Title", "BUS ROUTE", 40, (0, 50), (720, 60), BUS_GLOW),
                     label("Hint", "Stop the bus in a marked bay.", 26, (0, 115), (720, 56))]}


def add_to(city_root, hud):
    """Free ride's activities into the city, and their panels into the canvas, under the panels
    that must cover them (the end screen and those after it)."""
    city_root["children"].append(world_objects())
    children = hud["children"]
    at = next(i for i, o in enumerate(children) if o["name"] == "EndScreen")
    children[at:at] = [quest_screen(), gift_panel(), bus_route_popup()]
