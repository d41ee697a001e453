#!/usr/bin/env python3
"""Builds the main menu scene "Menu" (main page, career levels, missions, garage, shop, car
selection, customization, settings, about and the popups) and the name screen "NameScreen".

The garage is the menu's backdrop: the eight cars stand on a turntable under a turning sky, one
shown at a time, and the camera orbits it when the player drags anywhere off a button. Pages
are switched by the menu's own panel switches; where a button must show or hide something the
menu does not switch, it uses the scene's switches (see ui_kit.Switches).

Each car's page panel (name, speed, buy, select, customize) lives inside that car's model, so
it comes and goes with the car the gallery shows. Its buy button covers the select and
customize buttons until the car is owned: the shop hides the buy buttons of owned cars.

Layout: a phone in landscape, 1280x720 reference, touch targets of 96 px or more, nothing
within 36 px of an edge. Run from the repository root: python3 content/tools/make_menu.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from content_folder import content_dir, write_json  # noqa: E402
from menu_texts import tr, translate_labels, word_texts  # noqa: E402
from missions import BUILT_MISSIONS, MISSIONS  # noqa: E402
from ui_kit import (Switches, at, button, call, camera, canvas, fill_label, group, image, label,  # noqa: E402
                    panel, prefixed, rect, stretch)

# The eight cars in garage order (the order of the gallery's models and of every car list):
# number, key suffix ("22" for the off-road car 8), shop item code, price in coins, name and
# top speed in km/h. A fresh installation has 1000 coins and each career level pays 1000, so
# the prices follow the cars' worth along the career's 35 levels: the sedan after two levels,
# the supercar, dearest of all, after about two thirds of the career.
CARS = [
    dict(n=1, key="1", code="golf1", price=0, name="HATCHBACK", top=170),
    dict(n=2, key="2", code="golf2", price=3000, name="SEDAN", top=185),
    dict(n=3, key="3", code="golf3", price=10000, name="COUPÉ", top=205),
    dict(n=4, key="4", code="golf4", price=5000, name="ESTATE", top=190),
    dict(n=5, key="5", code="golf5", price=14000, name="MUSCLE CAR", top=215),
    dict(n=6, key="6", code="golf6", price=25000, name="SUPERCAR", top=250),
    dict(n=7, key="7", code="golf7", price=19000, name="INTERCEPTOR", top=230),
    dict(n=8, key="22", code="golf22", price=8000, name="SEDAN OFF-ROAD", top=165),
]
# The order in which the shop and the car selection list their fields: 1, 2, off-road, 3 ... 7.
SHOP_ORDER = ["1", "2", "22", "3", "4", "5", "6", "7"]
SELECT_METHOD = {"1": "Golf1Sec", "2": "Golf2Sec", "22": "Golf2offroadSec", "3": "Golf3Sec", "4": "Golf4Sec",
                 "5": "Golf5Sec", "6": "Golf6Sec", "7": "Golf7Sec"}

ENGINE_TORQUE = [50, 100, 150]  # N·m each engine level adds on the road


def catalogue_sizes():
    """How many entries of each kind the shop lists: the car prefabs' own catalogues, which
    every car shares in length (the entries, prices and pictures are each car's)."""
    fields = ("printsCollection", "stickersCollection", "wheelsCollection", "spoilerCollection",
              "engineCollection")
    sizes = None
    for car in CARS:
        with open(os.path.join(content_dir(), "prefabs", "Golf-%d.json" % car["n"])) as f:
            prefab = json.load(f)
        custom = next((c for c in prefab.get("components", []) if c.get("type") == "CarCustomization"), None)
        if custom is None:
            raise SystemExit("make_menu: Golf-%d has no CarCustomization" % car["n"])
        these = tuple(len(custom.get(field, [])) for field in fields)
        if sizes is not None and these != sizes:
            raise SystemExit("make_menu: Golf-%d's catalogues differ in length from Golf-1's" % car["n"])
        sizes = these
    return dict(zip(("print", "sticker", "wheel", "spoiler", "engine"), sizes))


SIZES = catalogue_sizes()

MENU = "Menu"
SHOP = "Shop"
GALLERY = "Gallery"
TURNTABLE = "Garage/Turntable"
COIN = "●"

# Colours.
GREEN, ORANGE, BLUE, PURPLE, RED, SLATE = "#2EAF5A", "#F0A030", "#2F7BD8", "#8A4FD0", "#D24A3A", "#3A4A5E"
GOLD = "#FFD23C"
PAGE = "#0E1A28E0"
CARD = "#15243ADD"
DIM = "#000000A8"

S = Switches()


def menu(method, arg=None):
    return call(MENU, "AnaMenu." + method, arg)


def car_panel_path(car):
    return "%s/Golf-%d/ArabaUIAc%s" % (TURNTABLE, car["n"], car["key"])


def show_car_panels():
    return S.show(*[car_panel_path(c) for c in CARS])


def hide_car_panels():
    return S.hide(*[car_panel_path(c) for c in CARS])


def header(title, back_calls):
    """A page's back button and title, top left."""
    return [button("Back", tr("BACK"), back_calls, (0, 0), (64, 40), (200, 96), SLATE, 30, pivot=(0, 0)),
            label("Title", title, 52, (0, 0), (284, 40), (640, 96), "MiddleLeft", pivot=(0, 0))]


# ---------------------------------------------------------------------------------------------
# The 3D garage

def garage_world():
    """Floor, turntable, a showroom backdrop and the eight cars, each held in place."""
    floor = {"name": "Floor", "position": [0, -0.05, 0], "components": [
        {"type": "MeshRenderer", "shape": "box", "size": [80, 0.1, 80], "materials": ["#2A3340"]}]}
    disc = {"name": "Disc", "position": [0, 0.02, 0], "components": [
        {"type": "MeshRenderer", "shape": "cylinder", "size": [6.4, 0.08, 6.4], "segments": 48,
         "materials": ["#46505E"]}]}
    ring = {"name": "Ring", "position": [0, 0.01, 0], "components": [
        {"type": "MeshRenderer", "shape": "cylinder", "size": [6.8, 0.06, 6.8], "segments": 48,
         "materials": [{"color": "#F0A030", "shader": "unlit"}]}]}
    scenery = garage_scenery()
    cars = [garage_car(c) for c in CARS]
    return {"name": "Garage", "children": [floor, ring, disc] + scenery + [
        {"name": "Turntable", "children": [
            {"name": "Focus", "position": [0, 0.55, 0]}] + cars}]}


def box(name, pos, size, color, shape="box", rot=None):
    obj = {"name": name, "position": [round(v, 3) for v in pos], "components": [
        {"type": "MeshRenderer", "shape": shape, "size": size, "materials": [color]}]}
    if rot:
        obj["rotation"] = rot
    return obj


def ring_points(count, radius, offset=0.0):
    """`count` points evenly round the deck: index, x, z."""
    for i in range(count):
        a = math.radians(offset + i * 360.0 / count)
        yield i, radius * math.sin(a), radius * math.cos(a)


def garage_scenery():
    """The deck's surroundings, one group per scenery switch of the performance settings, so
    the menu itself shows what the switches do (and keeps their icons right)."""
    lamp = {"color": "#FFF1C0", "shader": "unlit"}
    lamps = []
    for i, x, z in ring_points(10, 11):
        lamps += [box("Post%d" % i, (x, 1.6, z), [0.3, 3.2, 0.3], "#394556"),
                  box("Light%d" % i, (x, 3.3, z), [0.7, 0.2, 0.7], lamp)]
    trees = []
    for i, x, z in ring_points(7, 17, 20):
        trees += [box("Trunk%d" % i, (x, 1.0, z), [0.5, 2.0, 0.5], "#6B4A2E", "cylinder"),
                  box("Crown%d" % i, (x, 3.0, z), [2.6, 2.8, 2.6], "#3E8E4A", "sphere")]
    cones = []
    for i, x, z in ring_points(8, 4.0, 22.5):
        cones += [box("Cone%d" % i, (x, 0.2, z), [0.22, 0.4, 0.22], "#F26B1D", "cylinder"),
                  box("Band%d" % i, (x, 0.24, z), [0.24, 0.08, 0.24], "#F4F4F4", "cylinder")]
    tables = []
    for i, (x, z, yaw) in enumerate([(8.5, -7, 30), (-8.5, -7, -30)]):
        tables += [box("Top%d" % i, (x, 0.75, z), [1.8, 0.08, 0.9], "#B58552", rot=[0, yaw, 0]),
                   box("Bench%dA" % i, (x + 0.6 * math.cos(math.radians(yaw)), 0.45,
                                       z - 0.6 * math.sin(math.radians(yaw))), [1.8, 0.06, 0.35], "#A0744A",
                       rot=[0, yaw, 0]),
                   box("Leg%d" % i, (x, 0.37, z), [0.2, 0.74, 0.2], "#5A4632")]
    signs = []
    for i, (x, z, yaw, text, color) in enumerate([(6.5, 8, 200, "STOP", "#C8102E"), (-6.5, 8, 160, "50", "#F4F4F4")]):
        signs += [box("Pole%d" % i, (x, 1.1, z), [0.1, 2.2, 0.1], "#8A8F96"),
                  box("Board%d" % i, (x, 2.3, z), [0.8, 0.8, 0.05], color, "cylinder", rot=[90, yaw, 0]),
                  {"name": "Text%d" % i, "position": [x, 2.3, z], "rotation": [0, yaw, 0], "components": [
                      {"type": "TextMesh", "text": text, "fontSize": 96, "characterSize": 0.0035,
                       "color": "#FFFFFF" if text == "STOP" else "#1B1B1B"}]}]
    traffic = [box("LightPole", (-10, 1.5, -3), [0.2, 3.0, 0.2], "#2A2F36"),
               box("LightHead", (-10, 3.3, -3), [0.45, 1.2, 0.35], "#1B1E22"),
               box("Red", (-9.8, 3.65, -3), [0.05, 0.28, 0.28], {"color": "#FF3030", "shader": "unlit"}),
               box("Amber", (-9.8, 3.3, -3), [0.05, 0.28, 0.28], {"color": "#FFB020", "shader": "unlit"}),
               box("Green", (-9.8, 2.95, -3), [0.05, 0.28, 0.28], {"color": "#30E060", "shader": "unlit"})]
    return [{"name": "StreetLamps", "children": lamps}, {"name": "Trees", "children": trees},
            {"name": "Cones", "children": cones}, {"name": "Tables", "children": tables},
            {"name": "TrafficSigns", "children": signs}, {"name": "Traffic", "children": traffic}]


def garage_car(car):
    # Shown by the gallery only; held still: no gravity, no driver, no engine note, no sensors.
    return {"prefab": "Golf-%d" % car["n"], "active": False, "position": [0, 0.1, 0], "rotation": [0, 0, 0],
            "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                           {"type": "VehicleController", "canControl": False},
                           {"type": "AudioSource", "playOnAwake": False, "volume": 0}],
            # A parked show car has no driving screen to light and nothing to beep at.
            "overrides": [{"path": "ParkingSensors", "active": False}],
            "children": [car_panel(car)]}


def car_panel(car):
    """The car's own page panel, drawn over the garage pages (sort order 1)."""
    panel_path = car_panel_path(car)
    customize = ([menu("ModifiyeAC")] + hide_car_panels() + S.show("Canvas/ModifiyePaneli",
                                                                    "Canvas/ModifiyePaneli/MiniSubCateg")
                 + category_calls("PAINT"))
    price = "%d" % car["price"]
    children = [
        {"name": "Info", "components": [at((0.5, 0), (0, 150), (600, 116), pivot=(0.5, 0)),
                                        {"type": "Image", "color": "#0B1420B0", "raycastTarget": False}],
         "children": [
             label("Name", tr(car["name"]), 46, (0.5, 0), (0, 36), (580, 62)),
             label("TopSpeedLabel", tr("TOP SPEED"), 26, (0.5, 0), (-12, 88), (290, 36), "MiddleRight", color=GOLD,
                   pivot=(1, 0.5)),
             label("TopSpeed", "%d km/h" % car["top"], 26, (0.5, 0), (12, 88), (270, 36), "MiddleLeft", color=GOLD,
                   pivot=(0, 0.5))]},
        button("Select", tr("SELECT"), [call(MENU + "/CarSelection", "ArabaSecimi." + SELECT_METHOD[car["key"]])],
               (0.5, 1), (-132, -136), (250, 110), GREEN, 32),
        # Over the select button while this is the selected car; taps still reach the button.
        {"name": "Selected", "active": False, "components": [
            at((0.5, 1), (-132, -136), (250, 110)), {"type": "Image", "color": "#1E8A45", "raycastTarget": False}],
         "children": [fill_label(prefixed("✓ ", tr("SELECTED")), 28)]},
        button("Customize", tr("CUSTOMIZE"), customize, (0.5, 1), (132, -136), (250, 110), PURPLE, 28),
        # Drawn last, over the two buttons it hides until the car is bought.
        {"name": "Buy", "components": [
            at((0.5, 1), (0, -136), (520, 118)), {"type": "Image", "color": ORANGE},
            {"type": "Button", "onClick": [call(SHOP, "ShopManager.BuyItem", car["code"])]}],
         "children": [label("Label", tr("BUY"), 36, (0, 0.5), (24, 0), (230, 90), "MiddleLeft", pivot=(0, 0.5)),
                      label("Price", COIN + " " + price, 36, (1, 0.5), (-24, 0), (230, 90), "MiddleRight",
                            color="#1B1B1B", pivot=(1, 0.5))]},
    ]
    return {"name": panel_path.rsplit("/", 1)[1], "active": False,
            "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "sortOrder": 1}],
            "children": children}


def gallery():
    models = [{"ref": "%s/Golf-%d" % (TURNTABLE, c["n"])} for c in CARS]
    return [
        {"name": GALLERY, "components": [{"type": "ArabaGaleri", "YetersizParaPaneli": {"ref": "Popups/YetersizParaPanel"},
                                          "models": models}]},
    ]


def arrows():
    """Previous and next car, at the screen's sides."""
    return [button("Previous", "◀", [call(GALLERY, "ArabaGaleri.OncekiAraba")], (0, 0.5), (124, -20), (120, 160),
                   "#00000070", 56),
            button("Next", "▶", [call(GALLERY, "ArabaGaleri.SonrakiAraba")], (1, 0.5), (-124, -20), (120, 160),
                   "#00000070", 56)]


# ---------------------------------------------------------------------------------------------
# Pages

def main_page():
    left = [("Play", tr("PLAY"), [call("Canvas/LevelSelection", "LevelSelection.StartFreeRide"), menu("Basla")],
             GREEN, 120, 46),
            ("Career", tr("CAREER"), S.show("Canvas/LevelSelection") + S.hide("Canvas/AnaMenu1"), ORANGE, 100, 34),
            ("Missions", tr("MISSIONS"), [menu("GoreveMenusuAc")], ORANGE, 100, 34),
            ]
    buttons = []
    y = 176
    for name, text, calls, color, height, font in left:
        buttons.append(button(name, text, calls, (0, 0), (64, y), (420, height), color, font, pivot=(0, 0)))
        y += height + 16
    # The test area and the highways share the last row.
    buttons += [button("TestArea", tr("TEST AREA"), [menu("TestAlanii")], (0, 0), (64, y), (202, 100), SLATE, 24,
                       pivot=(0, 0)),
                button("Highway", tr("HIGHWAY"), S.show(HIGHWAY_PAGE) + S.hide("Canvas/AnaMenu1"), (0, 0), (282, y),
                       (202, 100), SLATE, 24, pivot=(0, 0))]
    right = [("Garage", tr("GARAGE"), [menu("GarajiAC")] + show_car_panels(), BLUE, 110, 36),
             ("Shop", tr("SHOP"), [menu("MarketiAc")], BLUE, 100, 34),
             ("Settings", tr("SETTINGS"), [menu("AyarlarAc"), menu("Grafik")] + mark_tab(SETTINGS_TABS, SETTINGS_TABS[0]),
              SLATE, 100, 30)]
    y = 176
    for name, text, calls, color, height, font in right:
        buttons.append(button(name, text, calls, (1, 0), (-64, y), (360, height), color, font, pivot=(1, 0)))
        y += height + 16
    buttons += [button("About", tr("ABOUT"), [menu("HakkindaAc")], (1, 0), (-242, y), (172, 100), SLATE, 28,
                       pivot=(1, 0)),
                button("Quit", tr("QUIT"), [menu("Cikis")], (1, 0), (-64, y), (172, 100), RED, 28, pivot=(1, 0))]
    return group("AnaMenu1", [
        label("Title", "RAMP CITY", 64, (0, 0), (64, 36), (640, 84), "MiddleLeft", pivot=(0, 0)),
        label("PlayerName", "", 30, (0, 0), (68, 118), (520, 44), "MiddleLeft", pivot=(0, 0)),
    ] + buttons)


HIGHWAY_PAGE = "Canvas/HighwaySelection"


def highway_page():
    """The three highway scenes, sunny, at night and in the rain: TrafficModeController loads the
    one picked."""
    back = S.hide(HIGHWAY_PAGE) + [menu("Geri")]
    choices = [("Sunny", tr("SUNNY"), 1, "#E0A020"), ("Night", tr("NIGHT"), 2, "#2A3F7A"),
               ("Rainy", tr("RAIN"), 3, "#5A7A90")]
    buttons = [button(name, text, [call(HIGHWAY_PAGE, "TrafficModeController.SelectLevel", level)], (0.5, 0.5),
                      (-370 + i * 370, 20), (350, 160), color, 36) for i, (name, text, level, color) in enumerate(choices)]
    return panel("HighwaySelection", header(tr("HIGHWAY"), back) + buttons, color=PAGE,
                 extra=[{"type": "TrafficModeController"}])


def career_page():
    """The career's mode buttons and level grid, kept from the first menu: LevelSelection finds
    its grid as the child "LevelsGrid" and the cells come from the resource "cell"."""
    page = "Canvas/LevelSelection"
    modes = [
        ("StartCareer", tr("CAREER MODE"), "StartCareer", None), ("StartFreeRide", tr("FREE RIDE"), "StartFreeRide", None),
        ("StartFreeRideMulti", tr("FREE RIDE ONLINE"), "StartFreeRideMulti", None),
        ("StartMegaRampMulti", tr("MEGA RAMP ONLINE"), "StartMegaRampMulti", None),
        ("PlayAsCop", tr("PLAY AS POLICE"), "PlayAsCop", None), ("PlayAsRacer", tr("PLAY AS RACER"), "PlayAsRacer", None),
        ("MegaRampLevels", tr("MEGA RAMP LEVELS"), "SetGameplayType", 0),
        ("ParkingLevels", tr("PARKING LEVELS"), "SetGameplayType", 1), ("Play", tr("PLAY"), "LoadGameScene", None),
    ]
    # The grid's two world tabs; the lit one is the world whose levels show.
    worlds = [page + "/GridScreen/MegaRampWorld", page + "/GridScreen/ParkingWorld"]
    buttons = []
    for i, (name, text, method, arg) in enumerate(modes):
        col, row = i % 3, i // 3
        calls = [call(page, "LevelSelection." + method, arg)]
        if name in ("MegaRampLevels", "ParkingLevels"):
            calls += S.show(page + "/GridScreen", page + "/LevelsGrid")  # these open the grid too
            calls += mark_tab(worlds, worlds[arg])
        color = GREEN if name == "Play" else ORANGE
        buttons.append(button(name, text, calls, (0.5, 0.5), (-370 + col * 370, -90 + row * 136), (350, 112),
                              color, 28))
    grid_screen = panel("GridScreen", [
        label("Title", tr("CHOOSE A LEVEL"), 48, (0.5, 0), (0, 84), (800, 70)),
        button("MegaRampWorld", tr("MEGA RAMP"), [call(page, "LevelSelection.SetGameplayType", 0)]
               + mark_tab(worlds, worlds[0]), (0.5, 0), (-180, 176), (340, 100), "#E07A2F", 30,
               children=[tab_mark(340, True)]),
        button("ParkingWorld", tr("PARKING"), [call(page, "LevelSelection.SetGameplayType", 1)]
               + mark_tab(worlds, worlds[1]), (0.5, 0), (180, 176), (340, 100), "#2F8AE0", 30,
               children=[tab_mark(340, False)]),
        button("Previous", "◀", [call(page, "LevelSelection.PreviousPage")], (0.5, 0.5), (-120, 276), (160, 100),
               SLATE, 44),
        button("Next", "▶", [call(page, "LevelSelection.NextPage")], (0.5, 0.5), (120, 276), (160, 100), SLATE, 44),
        button("Back", tr("BACK"), S.hide(page + "/GridScreen", page + "/LevelsGrid"), (0, 0), (64, 40), (200, 96),
               SLATE, 30, pivot=(0, 0)),
    ], color="#0E1A28")
    selection = {"type": "LevelSelection", "previous_btn": {"ref": page + "/GridScreen/Previous"},
                 "next_btn": {"ref": page + "/GridScreen/Next"}}
    back = S.hide(page + "/GridScreen", page + "/LevelsGrid", page) + [menu("Geri")]
    return panel("LevelSelection", header(tr("CAREER"), back) + [
        label("Hint", tr("Pick a mode and press PLAY, or choose a level."), 28, (0.5, 0), (0, 176), (1100, 50)),
    ] + buttons + [grid_screen, {"name": "LevelsGrid", "active": False,
                                 "components": [at((0.5, 0.5), (0, 60), (1100, 320))]}],
        color=PAGE, extra=[selection])


MISSIONS_PAGE = "Canvas/GorevlerMenu"
MISSIONS_PER_PAGE = 10
MISSION_PAGES = (len(MISSIONS) + MISSIONS_PER_PAGE - 1) // MISSIONS_PER_PAGE


def mission_page_path(page):
    return "%s/Page%d" % (MISSIONS_PAGE, page)


def mission_entry_path(number):
    page = (number - 1) // MISSIONS_PER_PAGE + 1
    return "%s/Slot%02d/Gorev%d" % (mission_page_path(page), number, number)


def mission_slot(number, title, seconds, col, row):
    """One mission on the list: a locked card, and over it the mission's button. The lock system
    hides the button of a locked mission, which leaves the card showing; a mission whose course
    is not in the game yet has its button off from the start."""
    size = (216, 150)
    pos = (-464 + col * 232, 238 + row * 166)
    entry = button("Gorev%d" % number, None,
                   [call("Canvas/LevelSelection", "LevelSelection.StartFreeRide"),
                    call(MISSIONS_PAGE + "/Selection", "GorevSecimi.Gorev%dSec" % number)],
                   (0.5, 0), (0, 0), size, ORANGE if number % 2 else "#E8892A", active=number in BUILT_MISSIONS,
                   children=[label("Number", str(number), 40, (0, 0), (14, 10), (100, 50), "MiddleLeft", pivot=(0, 0)),
                             label("Title", title, 24, (0.5, 0), (0, 96), (204, 64)),
                             label("Time", "%d:%02d" % divmod(seconds, 60), 24, (1, 0), (-12, 10), (90, 50), "MiddleRight",
                                   pivot=(1, 0))])
    entry["components"][0] = stretch()
    locked = label("Locked", tr("LOCKED"), 26, (0.5, 0), (0, 100), (200, 50), color="#9AA6B4")
    return {"name": "Slot%02d" % number, "components": [at((0.5, 0), pos, size), {"type": "Image",
                                                                                  "color": "#26303CE0"}],
            "children": [label("Number", str(number), 40, (0.5, 0), (0, 40), (200, 50), color="#6A7684"), locked,
                         entry]}


def mission_pages():
    pages = []
    for page in range(1, MISSION_PAGES + 1):
        rows = MISSIONS[(page - 1) * MISSIONS_PER_PAGE: page * MISSIONS_PER_PAGE]
        slots = [mission_slot(n, title, seconds, i % 5, i // 5) for i, (n, title, seconds, _, _) in enumerate(rows)]
        others = [mission_page_path(p) for p in range(1, MISSION_PAGES + 1) if p != page]
        turn = []
        if page > 1:
            turn.append(button("Previous", "◀", S.show(mission_page_path(page - 1)) + S.hide(mission_page_path(page)),
                               (0.5, 1), (-150, -90), (160, 100), SLATE, 44))
        if page < MISSION_PAGES:
            turn.append(button("Next", "▶", S.show(mission_page_path(page + 1)) + S.hide(mission_page_path(page)),
                               (0.5, 1), (150, -90), (160, 100), SLATE, 44))
        assert others  # every page can reach another
        pages.append(group("Page%d" % page, slots + turn + [
            label("PageNumber", "%d / %d" % (page, MISSION_PAGES), 30, (0.5, 1), (0, -90), (120, 60))],
            active=page == 1))
    return pages


def missions_page():
    """The thirty missions, ten to a page. A button picks the mission as free play in the city
    (its courses are laid out there) and loads the game scene in mission mode."""
    back = S.show(mission_page_path(1)) + S.hide(*[mission_page_path(p) for p in range(2, MISSION_PAGES + 1)])
    locks = {"type": "GorevKilitSistemi"}
    locks.update({"Gorev%d" % n: {"ref": mission_entry_path(n)} for n, *_ in MISSIONS})
    selection = {"name": "Selection", "active": False, "components": [
        {"type": "GorevSecimi", "Loading": {"ref": "Popups/Loading"}}]}
    return panel("GorevlerMenu", header(tr("MISSIONS"), back + [menu("Geri")]) + [selection] + mission_pages(),
                 color=PAGE, extra=[locks])


def hint(text):
    """A short help text in the bottom-left corner, beside the car's buttons."""
    return {"name": "Hint", "components": [at((0, 1), (64, -40), (300, 150), pivot=(0, 1)),
                                           {"type": "Image", "color": "#0B1420A0", "raycastTarget": False}],
            "children": [fill_label(text, 24, name="Text", inset=10)]}


def garage_page():
    return group("GarajAcMenu", header(tr("GARAGE"), [menu("Geri")]) + [
        hint(tr("Drag to turn the car")),
    ] + arrows(), active=False)


def car_selection_page():
    return group("ArabaSecimMenusu", header(tr("CHOOSE YOUR CAR"), [menu("Geri")]) + [
        hint(tr("Buy a car or select one you own, then press PLAY.")),
    ] + arrows(), active=False)


def saved_toast():
    # Shown when the player comes back from the customization; hides itself.
    return {"name": "GarajAC", "active": False, "components": [
        at((0.5, 1), (0, -232), (700, 64)), {"type": "Image", "color": "#2EAF5AE0", "raycastTarget": False},
        {"type": "AutoHide", "secondsToHide": 2.5}],
        "children": [fill_label(tr("CHANGES SAVED"), 32)]}


def shop_page():
    cards = [
        ("Cars", tr("CARS"), tr("Seven cars and an off-road beast, from the hatchback to the supercar."), tr("GARAGE"),
         [menu("GarajiAC")] + show_car_panels(), BLUE),
        ("Coins", tr("COINS"), tr("Every career level you finish pays 1000 coins."), tr("CAREER"),
         S.hide("Canvas/Market") + S.show("Canvas/LevelSelection"), ORANGE),
        ("UnlockAll", tr("UNLOCK ALL"), tr("Every level and every car at once."), tr("MORE"),
         S.show("Popups/UnlockAllPopup"), PURPLE),
        # Coins for a rewarded video: paid only once the video has run to its end.
        ("FreeCoins", tr("FREE COINS"), tr("Watch a video to the end for 200 coins."), tr("WATCH"),
         [call("Canvas/Market/FreeCoins", "ReklamRewardedVideo.OdulluReklamGoster")], GREEN),
    ]
    children = []
    for i, (name, title, text, action, calls, color) in enumerate(cards):
        card = {"name": name, "components": [at((0.5, 0.5), (-435 + i * 290, 50), (270, 430)),
                                             {"type": "Image", "color": CARD}],
                "children": [
                    image("Band", (0.5, 0), (0, 10), (270, 20), color, pivot=(0.5, 0)),
                    label("Title", title, 28, (0.5, 0), (0, 80), (260, 80)),
                    label("Text", text, 24, (0.5, 0), (0, 220), (256, 190)),
                    button("Go", action, calls, (0.5, 1), (0, -70), (250, 100), color, 30)]}
        if name == "FreeCoins":
            card["components"].append({"type": "ReklamRewardedVideo"})
        children.append(card)
    return panel("Market", header(tr("SHOP"), [menu("Geri")]) + children, color=PAGE)


# ---------------------------------------------------------------------------------------------
# Customization

# Category button -> (tab method, sub-panel shown). The tabs group the sub-panels: the paint
# tab the four colours, the spoiler tab the parts, the plate tab the licence plate.
CATEGORIES = [
    ("PAINT", "ModifiyeRenk", "BodyPaintMini"), ("WHEELS", "ModifiyeRenk", "WheelsPaintMini"),
    ("WINDOWS", "ModifiyeRenk", "WindowsPaintMini"), ("STICKERS", "ModifiyeRenk", "StickersPaintMini"),
    ("SPOILERS", "ModifiyeSpoiler", "SpoilersMini"), ("ENGINE", "ModifiyeSpoiler", "EngineMini"),
    ("SUSPENSION", "ModifiyeSpoiler", "SuspensionMini"), ("PLATE", "ModifiyePlaka", None),
]
TAB_OF = {"ModifiyeRenk": "RenkModifiyesi", "ModifiyeSpoiler": "SpoilerModifiyesi", "ModifiyePlaka": "PlakaModifiyesi"}
CUSTOM = "Canvas/ModifiyePaneli"


def mini_path(mini):
    tab = next(TAB_OF[m] for _, m, n in CATEGORIES if n == mini)
    return "%s/%s/%s" % (CUSTOM, tab, mini)


def tab_mark(width, shown):
    """The lit bar along a tab's foot: the tab whose page shows."""
    mark = {"name": "Mark", "components": [at((0.5, 1), (0, -6), (width - 24, 8), pivot=(0.5, 1)),
                                           {"type": "Image", "color": GOLD, "raycastTarget": False}]}
    if not shown:
        mark["active"] = False
    return mark


def mark_tab(tab_paths, lit):
    """The calls that light the mark of the tab at `lit` and put out the others'."""
    return S.show(lit + "/Mark") + S.hide(*[p + "/Mark" for p in tab_paths if p != lit])


def category_path(name):
    return CUSTOM + "/MiniSubCateg/" + name.capitalize()


def category_calls(name):
    _, method, shown = next(c for c in CATEGORIES if c[0] == name)
    others = [mini_path(n) for _, _, n in CATEGORIES if n and n != shown]
    calls = [menu(method)] + S.hide(*others)
    if shown:
        calls += S.show(mini_path(shown))
    return calls + mark_tab([category_path(c[0]) for c in CATEGORIES], category_path(name))


# The areas of a sub-panel: the side box (the panel's controls; a paint picker is wider, see
# PICKER_BOX) and the list strip along the bottom. The car shows between them and the category
# buttons.
SIDE_BOX = ((1, 0), (-64, 156), (372, 292))
STRIP = ((1, 1), (-64, -36), (760, 226))


def strip(name, title, children):
    anchor, pos, size = STRIP
    return {"name": name, "components": [at(anchor, pos, size, pivot=(1, 1)), {"type": "Image", "color": CARD}],
            "children": [label("Title", title, 26, (0, 0), (16, 4), (600, 40), "MiddleLeft", pivot=(0, 0))] + children}


def slider(name, pos, color, maximum=1.0, minimum=0.0, width=236, height=36):
    return {"name": name, "components": [
        at((0, 0), pos, (width, height), pivot=(0, 0)), {"type": "Image", "color": "#FFFFFF30"},
        {"type": "Slider", "minValue": minimum, "maxValue": maximum, "fillRect": {"ref": "./Fill"},
         "handleRect": {"ref": "./Handle"}}],
        "children": [
            {"name": "Fill", "components": [rect((0, 0), (1, 1)), {"type": "Image", "color": color,
                                                                     "raycastTarget": False}]},
            {"name": "Handle", "components": [rect((0, 0), (0, 1), (0, 0), (22, 4)),
                                              {"type": "Image", "color": "#FFFFFF", "raycastTarget": False}]}]}


# The paint picker's box, beside the car and above the list strip (it ends 10 px above it).
PICKER_BOX = ((1, 0), (-64, 136), (480, 312))
# Its slider rows: the first three belong to the shown tab, the last (opacity) to both.
PICKER_ROWS = [116, 164, 212, 260]
PICKER_TABS = {
    # tab: the tab's label and its three sliders (name, letter, the picker's field, fill colour)
    "Hsv": ("HSV", [("Hue", "H", "hueSlider", "#E8ECF2"), ("Saturation", "S", "saturationSlider", "#8AB4F8"),
                    ("Value", "V", "valueSlider", "#F8E08A")]),
    "Rgb": ("RGB", [("Red", "R", "redSlider", "#E04848"), ("Green", "G", "greenSlider", "#3DBE5A"),
                    ("Blue", "B", "blueSlider", "#3D7BE0")]),
}
PICKER_FIRST_TAB = "Hsv"


def picker_row(name, letter, y, color):
    """One slider of the picker with its channel's letter in front."""
    return [label(name + "Letter", tr(letter), 26, (0, 0), (16, y), (30, 40), pivot=(0, 0)),
            slider(name, (52, y), color, width=340, height=40)]


def color_picker(kind, title, mini):
    """A paint picker (0 body, 1 rims, 2 windows, 3 stickers), the whole widget in a box that
    leaves the car in view: a swatch and the hex code; two tabs, HSV (hue, saturation, value)
    and RGB (red, green, blue), each three sliders, with opacity under both; and a tall strip of
    every hue to tap or drag along. The picker keeps every control in step, shown or not."""
    path = mini_path(mini) + "/Picker"
    refs = {"type": "ColorPicker", "PickerTypeSelect": kind, "CompareLook": [{"ref": "./Swatch"}],
            "hueGradient": {"ref": "./HueStrip"}, "hueGradientVertical": True, "hexField": {"ref": "./Hex"},
            "alphaSlider": {"ref": "./Alpha"}}
    tabs, groups = [], []
    for i, (tab, (text, rows)) in enumerate(PICKER_TABS.items()):
        shown = tab == PICKER_FIRST_TAB
        others = [t for t in PICKER_TABS if t != tab]
        calls = (S.show(path + "/" + tab, path + "/" + tab + "Tab/Mark")
                 + S.hide(*[path + "/" + t for t in others] + [path + "/" + t + "Tab/Mark" for t in others]))
        # The lit bar under a tab says which sliders show.
        mark = {"name": "Mark", "components": [at((0.5, 1), (0, -4), (72, 6), pivot=(0.5, 1)),
                                               {"type": "Image", "color": GOLD, "raycastTarget": False}]}
        if not shown:
            mark["active"] = False
        tabs.append(button(tab + "Tab", tr(text), calls, (0, 0), (264 + i * 104, 48), (96, 56), SLATE, 24,
                           pivot=(0, 0), children=[mark]))
        sliders = []
        for (name, letter, field, color), y in zip(rows, PICKER_ROWS):
            sliders += picker_row(name, letter, y, color)
            refs[field] = {"ref": "./%s/%s" % (tab, name)}
        groups.append(group(tab, sliders, active=shown))
    controls = [
        label("Title", title, 24, (0, 0), (16, 6), (448, 36), "MiddleLeft", pivot=(0, 0)),
        {"name": "Swatch", "components": [at((0, 0), (16, 48), (56, 56), pivot=(0, 0)),
                                          {"type": "Image", "color": "#FFFFFF", "raycastTarget": False}]},
        {"name": "Hex", "components": [at((0, 0), (80, 48), (176, 56), pivot=(0, 0)),
                                       {"type": "Image", "color": "#F4F7FB"},
                                       {"type": "InputField", "text": "#FFFFFF", "fontSize": 26, "characterLimit": 9,
                                        "alignment": "MiddleCenter"}]},
    ] + tabs + groups + picker_row("Alpha", "A", PICKER_ROWS[3], "#C8C8C8")
    # The strip stands beside the four slider rows, as tall as they are.
    strip_height = PICKER_ROWS[3] + 40 - PICKER_ROWS[0]
    controls.append({"name": "HueStrip", "components": [
        at((0, 0), (408, PICKER_ROWS[0]), (56, strip_height), pivot=(0, 0)),
        {"type": "Image", "color": "#FFFFFF", "raycastTarget": True}]})
    anchor, pos, size = PICKER_BOX
    place = at(anchor, pos, size, pivot=(1, 0))
    return {"name": "Picker", "components": [place, {"type": "Image", "color": CARD}, refs], "children": controls}


SHOP_KINDS = {
    "print": dict(type="PrintShopItem", nbr="PrintNbr", picture="PrintImage", tap="ChangeCarPrint", buy="BuyCarPrint",
                  title="PRINTS", none=True),
    "sticker": dict(type="StickersShopItem", nbr="StickerNbr", picture="StickerImage", tap="ChangeCarSticker",
                    buy="BuyCarSticker", title="STICKERS", none=True),
    "wheel": dict(type="WheelsShopItem", nbr="WheelsNbr", picture="WheelImage", tap="ChangeCarWheels",
                  buy="BuyCarWheels", title="RIMS", none=False),
    "spoiler": dict(type="SpoilersShopItem", nbr="SpoilerNbr", picture="SpoilerImage", tap="ChangeCarSpoiler",
                    buy="BuyCarSpoilers", title="SPOILERS", none=True),
}


def shop_list(kind, mini):
    """One card per catalogue entry (and the "none" entry): a tap tries the look on, the
    price button buys or uses it."""
    k = SHOP_KINDS[kind]
    list_name = kind.capitalize() + "List"
    numbers = ([-1] if k["none"] else []) + list(range(SIZES[kind]))
    width = min(170, (STRIP[2][0] - 32 - 10 * (len(numbers) - 1)) // len(numbers))
    cards = []
    for i, nbr in enumerate(numbers):
        name = "None" if nbr < 0 else "%s%d" % (kind.capitalize(), nbr)
        card_path = "%s/%s/%s" % (mini_path(mini), list_name, name)
        item = {"type": k["type"], k["nbr"]: nbr, "Price": {"ref": "./Buy/Price"}, k["picture"]: {"ref": "./Picture"},
                "SelectedObj": {"ref": "./InUse"}, "PriceObj": {"ref": "./Buy"}, "CoinObj": {"ref": "./Buy/Coin"}}
        children = [
            {"name": "Picture", "components": [at((0.5, 0), (0, 8), (width - 16, 70), pivot=(0.5, 0)),
                                               {"type": "Image", "color": "#FFFFFF", "raycastTarget": False}]},
        ]
        if nbr < 0:
            children.append(label("NoneLabel", tr("NONE"), 24, (0.5, 0), (0, 43), (width - 8, 40), color="#1B1B1B"))
        children += [
            {"name": "Buy", "components": [
                at((0.5, 1), (0, -8), (width - 8, 90), pivot=(0.5, 1)), {"type": "Image", "color": ORANGE},
                {"type": "Button", "onClick": [call(card_path, k["type"] + "." + k["buy"])]}],
             "children": [
                 # The price is centred on the whole button, so a word ("USE", which needs no coin)
                 # has the full width in every language; a number stays clear of the coin.
                 label("Coin", COIN, 24, (0, 0.5), (2, 0), (18, 40), color="#1B1B1B", pivot=(0, 0.5)),
                 {"name": "Price", "components": [rect((0, 0), (1, 1), (10, 0), (-22, 0)),
                                                  {"type": "Text", "text": "USE", "fontSize": 24,
                                                   "color": "#1B1B1B", "raycastTarget": False},
                                                  word_texts("USE")]}]},
            {"name": "InUse", "active": False, "components": [
                at((0.5, 1), (0, -8), (width - 8, 90), pivot=(0.5, 1)),
                {"type": "Image", "color": GREEN, "raycastTarget": False}],
             "children": [fill_label(tr("IN USE"), 24, inset=4)]},
        ]
        x = 16 + i * (width + 10)
        cards.append({"name": name, "components": [
            at((0, 0), (x, 46), (width, 172), pivot=(0, 0)), {"type": "Image", "color": "#24364F"},
            {"type": "Button", "onClick": [call(card_path, k["type"] + "." + k["tap"])]}, item],
            "children": children})
    return strip(list_name, tr(k["title"]), cards)


def engine_list():
    cards = []
    width = 236
    if SIZES["engine"] > len(ENGINE_TORQUE):
        raise SystemExit("make_menu: the cars sell more engine levels than the applier knows")
    for level in range(SIZES["engine"]):
        card_path = "%s/EngineList/Stage%d" % (mini_path("EngineMini"), level + 1)
        item = {"type": "EngineShopItem", "EngineNbr": level, "Price": {"ref": "./Buy/Price"},
                "EngineImage": {"ref": "./Picture"}, "SelectedObj": {"ref": "./Owned"}, "PriceObj": {"ref": "./Buy"},
                "CoinObj": {"ref": "./Buy/Coin"}, "UpgradedObj": {"ref": "./Included"}}
        mark = lambda name, text, color: {"name": name, "active": False, "components": [  # noqa: E731
            at((0.5, 1), (0, -8), (width - 16, 90), pivot=(0.5, 1)),
            {"type": "Image", "color": color, "raycastTarget": False}], "children": [fill_label(tr(text), 26, inset=4)]}
        cards.append({"name": "Stage%d" % (level + 1), "components": [
            at((0, 0), (16 + level * (width + 10), 46), (width, 172), pivot=(0, 0)), {"type": "Image", "color": "#24364F"},
            {"type": "Button", "onClick": [call(card_path, "EngineShopItem.ChangeCarEngineBtns")]}, item],
            "children": [
                {"name": "Picture", "components": [at((0, 0), (8, 8), (64, 64), pivot=(0, 0)),
                                                   {"type": "Image", "color": "#FFFFFF", "raycastTarget": False}]},
                label("Name", tr("STAGE %d" % (level + 1)), 28, (0, 0), (80, 6), (150, 36), "MiddleLeft", pivot=(0, 0)),
                label("Torque", "+%d N·m" % ENGINE_TORQUE[level], 26, (0, 0), (80, 42), (150, 32), "MiddleLeft",
                      color=GOLD, pivot=(0, 0)),
                {"name": "Buy", "components": [
                    at((0.5, 1), (0, -8), (width - 16, 90), pivot=(0.5, 1)), {"type": "Image", "color": ORANGE},
                    {"type": "Button", "onClick": [call(card_path, "EngineShopItem.BuyCarEngine")]}],
                 "children": [label("Coin", COIN, 30, (0, 0.5), (20, 0), (40, 60), color="#1B1B1B", pivot=(0, 0.5)),
                              {"name": "Price", "components": [rect((0, 0), (1, 1), (30, 0), (-76, 0)),
                                                               {"type": "Text", "text": "", "fontSize": 32,
                                                                "color": "#1B1B1B", "raycastTarget": False}]}]},
                mark("Owned", "OWNED", GREEN), mark("Included", "INCLUDED", "#3D7A52")]})
    hint = label("Hint", tr("More torque for every drive."), 24, (1, 0), (-16, 4), (420, 40), "MiddleRight",
                 color=GOLD, pivot=(1, 0))
    return strip("EngineList", tr("ENGINE"), [hint] + cards)


def suspension_panel():
    """Front and rear travel with step buttons, shown on the car at once; buying keeps them."""
    owner = mini_path("SuspensionMini") + "/Controls"

    def row(name, y, minus, plus, title):
        return [label(name + "Label", title, 26, (0, 0), (16, y), (330, 36), "MiddleLeft", pivot=(0, 0)),
                button(name + "Minus", "−", [call(owner, "SuspensionShopItem." + minus)], (0, 0), (16, y + 40),
                       (96, 96), SLATE, 44, pivot=(0, 0)),
                slider(name + "Slider", (124, y + 70), "#8AB4F8", maximum=0.45, minimum=0.05, width=124),
                button(name + "Plus", "+", [call(owner, "SuspensionShopItem." + plus)], (0, 0), (260, y + 40),
                       (96, 96), SLATE, 44, pivot=(0, 0))]
    anchor, pos, size = SIDE_BOX
    box = {"name": "Controls", "components": [
        at(anchor, pos, (size[0], 520), pivot=(1, 0)), {"type": "Image", "color": CARD},
        {"type": "SuspensionShopItem", "SuspensionNbr": 0, "PriceObj": {"ref": "./Buy"}, "CoinObj": {"ref": "./Buy/Coin"},
         "Price": {"ref": "./Buy/Price"}, "MainSliderFront": {"ref": "./FrontSlider"},
         "MainSliderRear": {"ref": "./RearSlider"}}],
        "children": [label("Title", tr("SUSPENSION"), 26, (0, 0), (16, 6), (340, 40), "MiddleLeft", pivot=(0, 0))]
        + row("Front", 52, "MinusValFront", "PlusValFront", tr("FRONT"))
        + row("Rear", 196, "MinusValRear", "PlusValRear", tr("REAR")) + [
            label("Hint", tr("Set the travel, then buy to keep it."), 24, (0, 0), (16, 342), (340, 60), pivot=(0, 0)),
            {"name": "Buy", "components": [
                at((0.5, 1), (0, -12), (340, 96), pivot=(0.5, 1)), {"type": "Image", "color": ORANGE},
                {"type": "Button", "onClick": [call(owner, "SuspensionShopItem.BuyCarSuspension")]}],
             # The word, the coin and the price each keep their own room, in every language.
             "children": [label("Label", tr("BUY"), 28, (0, 0.5), (20, 0), (146, 80), "MiddleLeft", color="#1B1B1B",
                                pivot=(0, 0.5)),
                          label("Coin", COIN, 30, (1, 0.5), (-130, 0), (40, 80), color="#1B1B1B", pivot=(1, 0.5)),
                          {"name": "Price", "components": [at((1, 0.5), (-20, 0), (110, 80), pivot=(1, 0.5)),
                                                           {"type": "Text", "text": "", "fontSize": 32,
                                                            "alignment": "MiddleRight", "color": "#1B1B1B",
                                                            "raycastTarget": False}]}]}]}
    return box


def plate_panel():
    anchor, pos, size = SIDE_BOX
    return {"name": "PlakaModifiyesi", "active": False, "components": [stretch()], "children": [
        {"name": "Box", "components": [at(anchor, pos, size, pivot=(1, 0)), {"type": "Image", "color": CARD}],
         "children": [
             label("Title", tr("LICENCE PLATE"), 26, (0, 0), (16, 6), (340, 40), "MiddleLeft", pivot=(0, 0)),
             {"name": "Plate", "components": [at((0.5, 0), (0, 50), (330, 72), pivot=(0.5, 0)),
                                              {"type": "Image", "color": "#F4F7FB", "raycastTarget": False}],
              "children": [{"name": "Text", "components": [stretch(6), {"type": "Text", "text": "", "fontSize": 40,
                                                                        "color": "#1B2A3A", "raycastTarget": False}]}]},
             label("Hint", tr("Shown on your car and as your name online."), 24, (0, 0), (16, 126), (340, 56),
                   pivot=(0, 0)),
             button("Edit", tr("EDIT"), S.show("Popups/PlakaPopup"), (0.5, 1), (0, -10), (330, 96), ORANGE, 30,
                    pivot=(0.5, 1))]}]}


def customization_page():
    cats = []
    for i, (name, _, _) in enumerate(CATEGORIES):
        col, row = i // 4, i % 4
        cats.append(button(name.capitalize(), tr(name), category_calls(name), (0, 0),
                           (64 + col * 206, 150 + row * 112), (196, 100), SLATE, 24, pivot=(0, 0),
                           children=[tab_mark(196, i == 0)]))
    minis = {
        "BodyPaintMini": [color_picker(0, tr("BODY COLOUR"), "BodyPaintMini"), shop_list("print", "BodyPaintMini")],
        "WheelsPaintMini": [color_picker(1, tr("RIM COLOUR"), "WheelsPaintMini"),
                            shop_list("wheel", "WheelsPaintMini")],
        "WindowsPaintMini": [color_picker(2, tr("WINDOW TINT"), "WindowsPaintMini")],
        "StickersPaintMini": [color_picker(3, tr("STICKER COLOUR"), "StickersPaintMini"),
                              shop_list("sticker", "StickersPaintMini")],
        "SpoilersMini": [shop_list("spoiler", "SpoilersMini")],
        "EngineMini": [engine_list()],
        "SuspensionMini": [suspension_panel()],
    }
    tabs = {}
    for _, method, mini in CATEGORIES:
        if mini:
            tabs.setdefault(TAB_OF[method], []).append(
                {"name": mini, "active": False, "components": [stretch()], "children": minis[mini]})
    back = [menu("BackToCarSelect")] + S.hide(CUSTOM) + show_car_panels()
    return {"name": "ModifiyePaneli", "active": False, "components": [stretch()],
            "children": header(tr("CUSTOMIZE"), back) + [
                group("MiniSubCateg", cats, active=False),
                group("RenkModifiyesi", tabs["RenkModifiyesi"], active=False),
                group("SpoilerModifiyesi", tabs["SpoilerModifiyesi"], active=False),
                plate_panel()]}


# ---------------------------------------------------------------------------------------------
# Settings

SETTINGS = "Canvas/AyarlarMenu"
SETTINGS_TABS = [SETTINGS + "/" + name for name in ("Graphics", "Performance", "Controls", "Language")]
# The settings' behaviours live outside the (hidden) settings page, so the stored choices are
# applied, and their marks and icons set, as soon as the menu opens.
SETTINGS_OWNER = MENU + "/Settings"


def choice_row(owner_path, choices, y, width=320, height=130):
    """Big choice buttons in a row, each with a mark under it that its behaviour shows."""
    items = []
    total = len(choices) * width + (len(choices) - 1) * 30
    for i, (name, text, method, mark) in enumerate(choices):
        x = -total / 2 + width / 2 + i * (width + 30)
        items.append(button(name, text, [call(owner_path, method)], (0.5, 0), (x, y), (width, height), SLATE, 32))
        items.append({"name": mark, "active": False, "components": [
            at((0.5, 0), (x, y + height / 2 + 14), (width, 12)), {"type": "Image", "color": GREEN,
                                                                 "raycastTarget": False}]})
    return items


def settings_page():
    tabs = [("Graphics", tr("GRAPHICS"), "Grafik"), ("Performance", tr("PERFORMANCE"), "Performans"),
            ("Controls", tr("CONTROLS"), "Kontrol"), ("Language", tr("LANGUAGE"), "Dil")]
    tab_buttons = [button(name, text, [menu(method)] + mark_tab(SETTINGS_TABS, SETTINGS + "/" + name), (0, 0),
                          (64 + i * 282, 150), (270, 96), BLUE, 28, pivot=(0, 0), children=[tab_mark(270, i == 0)])
                   for i, (name, text, method) in enumerate(tabs)]
    graphics = panel("GrafikAyari", choice_row(SETTINGS_OWNER, [
        ("Low", tr("LOW"), "Grafik.Dusuk", "LowMark"), ("Medium", tr("MEDIUM"), "Grafik.Orta", "MediumMark"),
        ("High", tr("HIGH"), "Grafik.Yuksek", "HighMark")], 370) + [
        label("Hint", tr("Lower quality runs smoother on older phones."), 28, (0.5, 0), (0, 490), (1000, 50))],
        color=None)
    controls = panel("KontrolAyari", choice_row(SETTINGS_OWNER, [
        ("Buttons", tr("BUTTONS"), "Kontroller.DokunmatikKontrol1", "ButtonsMark"),
        ("SteeringWheel", tr("STEERING WHEEL"), "Kontroller.DireksiyonKontrol2", "SteeringWheelMark"),
        ("Tilt", tr("TILT"), "Kontroller.SensorKontol3", "TiltMark")], 370, width=340) + [
        label("Hint", tr("How you steer in the car."), 28, (0.5, 0), (0, 490), (1000, 50))],
        color=None)
    languages = [("Türkçe", "TurkceButon", "#C8102E"), ("English", "IngilizceButon", "#012169"),
                 ("Deutsch", "AlmancaButon", "#2B2B2B"), ("Italiano", "ItalyancaButon", "#008C45"),
                 ("Français", "FransizcaButon", "#0055A4"), ("Português", "PortekizButon", "#006600")]
    language = panel("DilAyari", [
        button(method.replace("Buton", ""), text, [call(SETTINGS + "/DilAyari", "DilSecimi." + method)], (0.5, 0),
               (-370 + (i % 3) * 370, 330 + (i // 3) * 136), (340, 112), color, 32)
        for i, (text, method, color) in enumerate(languages)], color=None,
        extra=[{"type": "DilSecimi", "YuklenecekScene": "Menu"}])
    return panel("AyarlarMenu", header(tr("SETTINGS"), [menu("Geri")]) + tab_buttons + [
        graphics, performance_tab(), controls, language], color=PAGE)


def settings_behaviours():
    tab = lambda name: SETTINGS + "/" + name + "/"  # noqa: E731
    refs = {"type": "Performans", "FPSsayaci": {"ref": "Canvas/FrameCounter"}}
    for _, _, _, stem, group_name in SCENERY:
        if group_name:
            refs[stem] = {"ref": "Garage/" + group_name}
        refs[stem + "AcikIkon"] = {"ref": tab("PerformansAyari") + stem + "/OnIcon"}
        refs[stem + "KapaliIkon"] = {"ref": tab("PerformansAyari") + stem + "/OffIcon"}
    return {"name": "Settings", "components": [
        {"type": "Grafik", "DusukKaliteSecili": {"ref": tab("GrafikAyari") + "LowMark"},
         "OrtaKaliteSecili": {"ref": tab("GrafikAyari") + "MediumMark"},
         "YuksekKaliteSecili": {"ref": tab("GrafikAyari") + "HighMark"}, "Kamera": {"ref": "Camera"}},
        refs,
        {"type": "Kontroller", "NormalKontrolSecili": {"ref": tab("KontrolAyari") + "ButtonsMark"},
         "DireksiyonKontrolSecili": {"ref": tab("KontrolAyari") + "SteeringWheelMark"},
         "SensorKontrolSecili": {"ref": tab("KontrolAyari") + "TiltMark"}}]}


# Scenery switch rows: label, off and on methods, the group field (also the icons' stem) and
# the garage's group it switches.
SCENERY = [
    ("TRAFFIC", "TrafikSistemiKapat", "TrafikSistemiAc", "TrafikSistemi", "Traffic"),
    ("TREES", "AgaclarKapat", "AgaclarAc", "Agaclar", "Trees"),
    ("TABLES", "MasalariKapat", "MasalariAc", "Masalar", "Tables"),
    ("TRAFFIC SIGNS", "TrafikTabelaKapat", "TrafikTabelaAc", "TrafikTabelalari", "TrafficSigns"),
    ("CONES", "KonileriKapat", "MKonileriAc", "Koniler", "Cones"),
    ("STREET LAMPS", "SokaklambalariKapat", "SokaklambalariAc", "SokakLambalari", "StreetLamps"),
    ("FPS COUNTER", "FPSsayaciKapat", "FPSsayaciAc", "FPSsayaci", None),
]


def performance_tab():
    rows = []
    for i, (text, off, on, stem, _) in enumerate(SCENERY):
        col, row = i // 4, i % 4
        x, y = 64 + col * 586, 272 + row * 104
        name = stem
        rows.append({"name": name, "components": [at((0, 0), (x, y), (566, 96), pivot=(0, 0)),
                                                  {"type": "Image", "color": CARD}],
                     "children": [
                         label("Label", tr(text), 26, (0, 0.5), (16, 0), (270, 80), "MiddleLeft", pivot=(0, 0.5)),
                         # The lit frame behind a button says which way the switch stands.
                         image("OnIcon", (1, 0.5), (-148, 0), (136, 96), GREEN, active=False, pivot=(1, 0.5)),
                         image("OffIcon", (1, 0.5), (-4, 0), (136, 96), RED, active=False, pivot=(1, 0.5)),
                         button("On", tr("ON"), [call(SETTINGS_OWNER, "Performans." + on)], (1, 0.5), (-154, 0), (124, 84),
                                SLATE, 24, pivot=(1, 0.5)),
                         button("Off", tr("OFF"), [call(SETTINGS_OWNER, "Performans." + off)], (1, 0.5), (-10, 0), (124, 84),
                                SLATE, 24, pivot=(1, 0.5))]})
    rows.append(label("Hint", tr("Changes apply from your next drive."), 26, (1, 0), (-64, 592), (560, 60),
                      pivot=(1, 0)))
    return panel("PerformansAyari", rows, color=None)


# ---------------------------------------------------------------------------------------------
# Popups, drawn over everything (sort order 2)

def popup(name, title, text, buttons, box=(760, 420)):
    return {"name": name, "active": False, "components": [stretch(), {"type": "Image", "color": DIM}], "children": [
        {"name": "Box", "components": [at((0.5, 0.5), (0, 0), box), {"type": "Image", "color": "#16263C"}],
         "children": [label("Title", title, 44, (0.5, 0), (0, 60), (box[0] - 40, 70), color=GOLD),
                      label("Text", text, 30, (0.5, 0), (0, 160), (box[0] - 80, 120))] + buttons}]}


def popups():
    no_car = popup("ArabaSecmedin", tr("NO CAR YET"), tr("Buy a car and select it in the garage before you drive."), [
        button("Garage", tr("GARAGE"), [menu("ArabaSecmedinPanelButon"), menu("ArabaSecimPaneli")] + show_car_panels(),
               (0.5, 1), (-170, -80), (300, 100), BLUE, 32),
        button("Ok", tr("OK"), [menu("ArabaSecmedinPanelButon")], (0.5, 1), (170, -80), (300, 100), SLATE, 32)])
    coins = popup("YetersizParaPanel", tr("NOT ENOUGH COINS"), tr("Finish career levels to earn more coins."), [
        button("Ok", tr("OK"), [call(GALLERY, "ArabaGaleri.YetersizParaPaneliKapat")], (0.5, 1), (0, -80), (300, 100),
               SLATE, 32)])
    unlock = popup("UnlockAllPopup", tr("UNLOCK ALL"), tr(
        "Unlocking everything at once comes in a later update. Until then, finish career levels to open them one by one."),
        [button("Ok", tr("OK"), S.hide("Popups/UnlockAllPopup"), (0.5, 1), (0, -60), (300, 100), SLATE, 32)],
        box=(860, 480))
    unlock["children"][0]["children"][1]["components"][0]["sizeDelta"] = [780, 200]
    unlock["children"][0]["children"][1]["components"][0]["anchoredPosition"] = [0, 200]
    plate = popup("PlakaPopup", tr("YOUR LICENCE PLATE"), tr("Shown on your car and as your name online."), [
        {"name": "Input", "components": [at((0.5, 0), (0, 262), (560, 90)), {"type": "Image", "color": "#F4F7FB"},
                                         {"type": "InputField", "placeholder": "34 RC 2024", "fontSize": 40,
                                          "characterLimit": 12, "alignment": "MiddleCenter"}]},
        button("Save", tr("SAVE"), [call(MENU + "/Plate", "Plaka.PlakaOnayla")], (0.5, 1), (0, -60), (320, 100), GREEN,
               32)], box=(760, 500))
    plate["children"][0]["children"][1]["components"][0]["sizeDelta"] = [680, 80]
    plate["children"][0]["children"][1]["components"][0]["anchoredPosition"] = [0, 150]
    about = popup("Hakkinda", "RAMP CITY", tr("A driving game of mega ramps, parking courses and an open city."), [
        label("Credits", tr("Built with SDL2, OpenGL ES, Bullet Physics, ENet and SQLite."), 26, (0.5, 0), (0, 270),
              (780, 70)),
        label("Version", tr("VERSION 1.0"), 24, (0.5, 0), (0, 330), (780, 40), color="#9FB0C4"),
        button("Close", tr("OK"), [menu("HakkindaKapat")], (0.5, 1), (0, -50), (300, 100), SLATE, 32)], box=(860, 520))
    loading = {"name": "Loading", "active": False, "components": [stretch(), {"type": "Image", "color": "#0B1420F0"}],
               "children": [label("Text", tr("LOADING..."), 44)]}
    return canvas([saved_toast(), no_car, coins, unlock, plate, about, loading], name="Popups", sort_order=2)


# ---------------------------------------------------------------------------------------------

def top_bar():
    """The coin balance, on every page."""
    return {"name": "TopBar", "components": [stretch()], "children": [
        {"name": "Coins", "components": [at((1, 0), (-64, 40), (260, 80), pivot=(1, 0)),
                                         {"type": "Image", "color": "#0B1420C8", "raycastTarget": False}],
         "children": [label("Icon", COIN, 44, (0, 0.5), (14, 0), (50, 70), color=GOLD, pivot=(0, 0.5)),
                      {"name": "Amount", "components": [rect((0, 0), (1, 1), (28, 0), (-88, 0)),
                                                        {"type": "Text", "text": "0", "fontSize": 38,
                                                         "alignment": "MiddleRight", "color": "#FFFFFF",
                                                         "raycastTarget": False}]}]}]}


def frame_counter():
    return {"name": "FrameCounter", "active": False, "components": [
        at((1, 0), (-64, 122), (260, 32), pivot=(1, 0)), {"type": "Text", "text": "", "fontSize": 24,
                                                          "alignment": "MiddleRight", "color": "#A0FFA0",
                                                         "raycastTarget": False},
        {"type": "FrameCounter"}]}


def menu_behaviours():
    panels = {
        "YetersizParaPanel": "Popups/YetersizParaPanel", "ArabaSecmedin": "Popups/ArabaSecmedin",
        "AnaMenu1": "Canvas/AnaMenu1", "GarajAC": "Popups/GarajAC", "GorevlerMenu": "Canvas/GorevlerMenu",
        "AyarlarMenu": SETTINGS, "Hakkinda": "Popups/Hakkinda", "Market": "Canvas/Market", "Loading": "Popups/Loading",
        "GrafikAyari": SETTINGS + "/GrafikAyari", "PerformansAyari": SETTINGS + "/PerformansAyari",
        "KontrolAyari": SETTINGS + "/KontrolAyari", "DilAyari": SETTINGS + "/DilAyari",
        "GarajAcMenu": "Canvas/GarajAcMenu", "ModifiyePaneli": CUSTOM, "ArabaSecimMenusu": "Canvas/ArabaSecimMenusu",
        "RenkModifiyesi": CUSTOM + "/RenkModifiyesi", "PlakaModifiyesi": CUSTOM + "/PlakaModifiyesi",
        "SpoilerModifiyesi": CUSTOM + "/SpoilerModifiyesi", "UnlockAllPopup": "Popups/UnlockAllPopup",
        "MiniSubCateg": CUSTOM + "/MiniSubCateg",
    }
    for c in CARS:
        panels["ArabaUIAc" + c["key"]] = car_panel_path(c)
    for _, _, mini in CATEGORIES:
        if mini:
            panels[mini] = mini_path(mini)
    ana = {"type": "AnaMenu"}
    ana.update({field: {"ref": path} for field, path in panels.items()})

    by_key = {c["key"]: c for c in CARS}
    shop = {"type": "ShopManager", "SatinAlmaSesi": "coin", "DahiliParaText": {"ref": "Canvas/TopBar/Coins/Amount"},
            "YetersizParaPaneli": {"ref": "Popups/YetersizParaPanel"}}
    selection = {"type": "ArabaSecimi", "SatinAlmaSesi": "coin"}
    for key in SHOP_ORDER:
        c = by_key[key]
        shop["Arac%sAdi" % key] = c["code"]
        shop["Arac%sFiyati" % key] = c["price"]
        shop["SatinAlButonu%s" % key] = {"ref": car_panel_path(c) + "/Buy"}
        suffix = "2offroad" if key == "22" else key
        selection["ArabaGolf" + suffix] = {"ref": "%s/Golf-%d" % (TURNTABLE, c["n"])}
        selection["Golf%sSatinAlButon" % key] = {"ref": car_panel_path(c) + "/Buy"}
        selection["Golf%sSecili" % key] = {"ref": car_panel_path(c) + "/Selected"}
    plate = {"type": "Plaka", "PlayerName": {"ref": "Canvas/AnaMenu1/PlayerName"},
             "PlakaGoster": {"ref": CUSTOM + "/PlakaModifiyesi/Box/Plate/Text"},
             "PlakaVarible": {"ref": "Popups/PlakaPopup/Box/Input"}, "PlakaPopup": {"ref": "Popups/PlakaPopup"}}
    return [
        {"name": MENU, "components": [ana, {"type": "reklamkaldir"},
                                      {"type": "CarCustomizationMenu",
                                       "NotEnoughCoinsPopup": {"ref": "Popups/YetersizParaPanel"}}], "children": [
            {"name": "Plate", "components": [plate]},
            settings_behaviours(),
            {"name": "CarSelection", "components": [selection, {"type": "AudioSource", "clip": "coin", "volume": 0.7}]},
        ]},
        {"name": SHOP, "components": [shop, {"type": "AudioSource", "clip": "coin", "volume": 0.7}]},
    ]


def menu_scene():
    # The pitch stays above the deck: below about 3 degrees the camera would dip under the floor.
    orbit = {"type": "OrbitCamera", "Target": {"ref": TURNTABLE + "/Focus"}, "Distance": 7.2, "yMinLimit": 3,
             "yMaxLimit": 60,
             "SR": {"ref": "Canvas/DragArea", "type": "SmoothRotator"}}
    world = [
        {"name": "RenderSettings", "components": [
            {"type": "RenderSettings", "fog": True, "fogColor": "#B9CDE0", "fogStart": 25, "fogEnd": 120,
             "skyMaterial": {"shader": "sky", "colors": {"_TopColor": "#3D7BD6", "_HorizonColor": "#D9E8F5",
                                                        "_GroundColor": "#5B6470", "_SunColor": "#FFF1C8"},
                             "floats": {"_Rotation": 0, "_SunHeight": 28, "_SunSize": 5}}}]},
        {"name": "Sun", "rotation": [48, -35, 0], "components": [
            {"type": "DirectionalLight", "color": "#FFF4E0", "intensity": 1.15, "ambientColor": "#6F7C92"}]},
        camera((0, 2.4, 7), extra=[orbit], rotation=(13, 215, 0), clear="#9CB8D4"),
        {"name": "CareerManager", "components": [
            {"type": "CareerManager", "WorldsPrefsIds": ["A", "P", "C"], "WorldsLevelsNumber": [20, 15, 0],
             "WorldsSceneName": ["GameScene", "GameScene", "GameScene"]}]},
        garage_world(),
    ] + gallery() + menu_behaviours()
    demo = {"name": "LoadingDemo", "active": False, "components": [stretch(), {"type": "Example"}],
            "children": [button("LoadBigScene", "Load", [call("Canvas/LoadingDemo", "Example.Loadlevel")], (0.5, 0.5),
                                (-170, 250)),
                         button("LoadBigSceneAndWait", "Load and wait",
                                [call("Canvas/LoadingDemo", "Example.Loadlevel2")], (0.5, 0.5), (170, 250))]}
    drag = {"name": "DragArea", "components": [stretch(), {"type": "Image", "color": "#00000000"},
                                               {"type": "SmoothRotator", "camScript": {"ref": "Camera",
                                                                                       "type": "OrbitCamera"}}]}
    ui = canvas([drag, main_page(), career_page(), highway_page(), missions_page(), garage_page(), car_selection_page(),
                 shop_page(), customization_page(), settings_page(), top_bar(), demo, frame_counter()])
    popup_canvas = popups()
    # Built last: the switches are known only once every page has asked for its own.
    return {"objects": world + [S.build(), ui, popup_canvas]}


def name_screen():
    return {"objects": [
        {"name": "NameScreen", "components": [
            {"type": "Isim", "IsimGoster": {"ref": "Canvas/Box/Current"}, "IsimVarible": {"ref": "Canvas/Box/Input"}}]},
        camera(),
        canvas([
            label("Title", "RAMP CITY", 56, (0.5, 0), (0, 70), (900, 80), color=GOLD),
            {"name": "Box", "components": [at((0.5, 0.5), (0, 40), (880, 480)), {"type": "Image", "color": CARD}],
             "children": [
                 label("Question", tr("WHAT'S YOUR NAME, DRIVER?"), 44, (0.5, 0), (0, 60), (840, 70)),
                 label("Hint", tr("Type your name below and tap CONTINUE."), 28, (0.5, 0), (0, 130), (840, 50),
                       color="#C8D4E0"),
                 {"name": "Current", "components": [at((0.5, 0), (0, 180), (840, 40)),
                                                    {"type": "Text", "text": "", "fontSize": 28, "color": GOLD,
                                                     "raycastTarget": False}]},
                 {"name": "Input", "components": [at((0.5, 0), (0, 268), (640, 100)),
                                                  {"type": "Image", "color": "#F4F7FB"},
                                                  {"type": "InputField", "fontSize": 44, "characterLimit": 20,
                                                   "alignment": "MiddleCenter"}]},
                 button("Continue", tr("CONTINUE"), [call("NameScreen", "Isim.IsimOnayla")], (0.5, 1), (0, -70),
                        (400, 110), GREEN, 36)]}])]}


def main():
    scenes = {"Menu": menu_scene(), "NameScreen": name_screen()}
    for name, doc in scenes.items():
        # The garage's road signs, like every sign, in the player's language.
        translate_labels(doc["objects"])
        write_json(os.path.join("scenes", name + ".json"), doc)
    print("wrote", ", ".join(scenes))


if __name__ == "__main__":
    main()
