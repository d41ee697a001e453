#!/usr/bin/env python3
"""Builds the small scenes of the game's spine: the first screen, the name screen, the menu's
level-selection panel, the loading screens and the placeholders later content replaces.
Run from the repository root: python3 content/tools/make_scenes.py
"""
import json
import os

SCENES = os.path.join(os.path.dirname(__file__), "..", "scenes")
BACKDROP = "#1B2A3A"


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def at(anchor, pos, size):
    return rect(anchor, anchor, pos, size)


def label(name, text, size, anchor=(0.5, 0.5), pos=(0, 0), box=(900, 80), align="MiddleCenter"):
    return {"name": name, "components": [at(anchor, pos, box),
                                         {"type": "Text", "text": text, "fontSize": size, "alignment": align}]}


def fill_label(text, size):
    return {"name": "Label", "components": [rect((0, 0), (1, 1)),
                                            {"type": "Text", "text": text, "fontSize": size,
                                             "alignment": "MiddleCenter", "raycastTarget": False}]}


def button(name, text, target, call, anchor, pos, size=(300, 100), arg=None, color="#F0A030"):
    binding = {"target": {"ref": target}, "call": call}
    if arg is not None:
        binding["arg"] = arg
    return {"name": name, "components": [at(anchor, pos, size), {"type": "Image", "color": color},
                                         {"type": "Button", "onClick": [binding]}],
            "children": [fill_label(text, 30)]}


def camera():
    return {"name": "Camera", "position": [0, 2, -10],
            "components": [{"type": "Camera", "clearColor": BACKDROP}, {"type": "AudioListener"}]}


def canvas(children):
    return {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
            "children": children}


def placeholder(title):
    return {"objects": [camera(), canvas([label("Title", title, 48)])]}


def menu():
    panel = "Canvas/LevelSelection"
    modes = [
        ("StartCareer", "Career", "StartCareer", None), ("StartFreeRide", "Free Ride", "StartFreeRide", None),
        ("StartFreeRideMulti", "Free Ride Online", "StartFreeRideMulti", None),
        ("StartMegaRampMulti", "Mega Ramp Online", "StartMegaRampMulti", None),
        ("PlayAsCop", "Play as Police", "PlayAsCop", None), ("PlayAsRacer", "Play as Racer", "PlayAsRacer", None),
        ("MegaRampLevels", "Mega Ramp Levels", "SetGameplayType", 0),
        ("ParkingLevels", "Parking Levels", "SetGameplayType", 1), ("Play", "Play", "LoadGameScene", None),
    ]
    buttons = []
    for i, (name, text, method, arg) in enumerate(modes):
        col, row = i % 3, i // 3
        buttons.append(button(name, text, panel, "LevelSelection." + method, (0.5, 0.5),
                              (-340 + col * 340, -150 + row * 130), arg=arg))
    # The level grid screen: opened by the two career buttons over the mode buttons, three cells
    # a page, page arrows, a tab per career and a way back. The grid itself must stay a direct
    # child of the panel; its cells come from the resource "cell".
    grid_screen = {"name": "GridScreen", "active": False, "components": [
        rect((0, 0), (1, 1)), {"type": "Image", "color": "#0E1A28"}], "children": [
        label("Title", "Choose a level", 48, (0.5, 0), (0, 80), (800, 70)),
        button("MegaRampWorld", "Mega Ramp", panel, "LevelSelection.SetGameplayType", (0.5, 0), (-170, 170),
               (320, 100), arg=0, color="#E07A2F"),
        button("ParkingWorld", "Parking", panel, "LevelSelection.SetGameplayType", (0.5, 0), (170, 170),
               (320, 100), arg=1, color="#2F8AE0"),
        button("Previous", "<", panel, "LevelSelection.PreviousPage", (0.5, 0.5), (-120, 270), (160, 100)),
        button("Next", ">", panel, "LevelSelection.NextPage", (0.5, 0.5), (120, 270), (160, 100)),
        closing_button("Back", "Back", ["GridScreen", "LevelsGrid"], (0, 1), (190, -100), (220, 100), "#5A7AA0"),
    ]}
    for name in ("MegaRampLevels", "ParkingLevels"):
        # These two open the grid as well as choosing its career.
        entry = next(b for b in buttons if b["name"] == name)
        entry["components"][2]["onClick"] += [{"target": {"ref": "Switches/" + p}, "call": "Toggle.SetIsOn", "arg": True}
                                              for p in ("GridScreen", "LevelsGrid")]
    buttons.append(grid_screen)
    buttons.append({"name": "LevelsGrid", "active": False, "components": [at((0.5, 0.5), (0, 60), (1100, 320))]})
    # Panel switches: kept inactive, the buttons call them to show or hide the grid screen.
    switches = {"name": "Switches", "children": [
        {"name": n, "active": False, "components": [{"type": "Toggle", "isOn": False,
                                                     "graphic": {"ref": panel + "/" + n}}]}
        for n in ("GridScreen", "LevelsGrid")]}
    career = {"name": "CareerManager", "components": [
        {"type": "CareerManager", "WorldsPrefsIds": ["A", "P", "C"], "WorldsLevelsNumber": [20, 15, 0],
         "WorldsSceneName": ["GameScene", "GameScene", "GameScene"]}]}
    demo = {"name": "LoadingDemo", "active": False, "components": [rect((0, 0), (1, 1)), {"type": "Example"}],
            "children": [button("LoadBigScene", "Load", "Canvas/LoadingDemo", "Example.Loadlevel", (0.5, 0.5), (-170, 250)),
                         button("LoadBigSceneAndWait", "Load and wait", "Canvas/LoadingDemo", "Example.Loadlevel2",
                                (0.5, 0.5), (170, 250))]}
    selection = {"type": "LevelSelection", "previous_btn": {"ref": panel + "/GridScreen/Previous"},
                 "next_btn": {"ref": panel + "/GridScreen/Next"}}
    return {"objects": [camera(), career, switches, canvas([
        label("Title", "Main Menu", 56, (0.5, 0), (0, 70)),
        {"name": "LevelSelection", "components": [rect((0, 0), (1, 1)), selection],
         "children": buttons},
        demo])]}


def closing_button(name, text, switches, anchor, pos, size, color):
    """A button that hides panels through their switches: on, then off."""
    calls = [{"target": {"ref": "Switches/" + n}, "call": "Toggle.SetIsOn", "arg": flag}
             for n in switches for flag in (True, False)]
    return {"name": name, "components": [at(anchor, pos, size), {"type": "Image", "color": color},
                                         {"type": "Button", "onClick": calls}],
            "children": [fill_label(text, 30)]}


def first_screen():
    """The language screen of the first launch; the menu follows (the name screen comes later)."""
    languages = [("Türkçe", "TurkceButon", "#C8102E"), ("English", "IngilizceButon", "#012169"),
                 ("Deutsch", "AlmancaButon", "#2B2B2B"), ("Italiano", "ItalyancaButon", "#008C45"),
                 ("Français", "FransizcaButon", "#0055A4"), ("Português", "PortekizButon", "#006600")]
    buttons = [button(method.replace("Buton", ""), text, "LanguageScreen", "ilkEkranDil." + method, (0.5, 0.5),
                      (-340 + (i % 3) * 340, -20 + (i // 3) * 140), size=(300, 110), color=color)
               for i, (text, method, color) in enumerate(languages)]
    loading = {"name": "Loading", "active": False, "components": [rect((0, 0), (1, 1), size=(0, 0)),
                                                                  {"type": "Image", "color": "#0B1420F0"}],
               "children": [label("Text", "Loading...", 44)]}
    native = {"name": "NativeAd", "active": False, "components": [at((0.5, 1), (0, -70), (640, 90)),
                                                                  {"type": "Image", "color": "#FFFFFF18"}],
              "children": [label("Text", "Ramp City", 28, box=(600, 80))]}
    return {"objects": [
        {"name": "IlkAcilisKodu", "components": [{"type": "ilkBaslangicKod", "ilkAcilisKodu": {"ref": "."}}]},
        {"name": "LanguageScreen", "components": [
            {"type": "ilkEkranDil", "YuklenecekScene": "Menu", "Loading": {"ref": "Canvas/Loading"},
             "NativeScript": {"ref": "Canvas/NativeAd"}}]},
        camera(),
        canvas([label("Title", "Ramp City", 64, (0.5, 0), (0, 90)),
                label("Subtitle", "Dil seç · Choose your language", 30, (0.5, 0), (0, 160))] + buttons +
               [native, loading])]}


def loading_bar():
    return {"name": "ProgressBar", "components": [at((0.5, 0.5), (0, 80), (700, 36)),
                                                  {"type": "Image", "color": "#FFFFFF30"},
                                                  {"type": "Slider", "minValue": 0, "maxValue": 1},
                                                  {"type": "ProgressBar"}],
            "children": [{"name": "Fill", "components": [rect((0, 0), (1, 1)),
                                                          {"type": "Image", "color": "#F0A030", "fillMethod": "Horizontal",
                                                           "fillAmount": 0}]}]}


def main():
    scenes = {
        "FirstScreen": first_screen(),
        "NameScreen": placeholder("Enter your name"),
        "Menu": menu(),
        "HighwaySunny": placeholder("Highway - Sunny"),
        "HighwayNight": placeholder("Highway - Night"),
        "HighwayRainy": placeholder("Highway - Rainy"),
        "LoadScreen": {"objects": [camera(), canvas([label("Title", "Loading...", 44), loading_bar()])]},
        "LoadScreenPressToContinue": {"objects": [camera(), canvas([
            label("Title", "Loading...", 44), loading_bar(),
            {"name": "PressAnyKey", "components": [at((0.5, 0.5), (0, 200), (900, 80)),
                                                   {"type": "Text", "text": "Press any key to continue", "fontSize": 36},
                                                   {"type": "PressAnyKeyToContinue"}]}])]},
        "BigScene": {"objects": [camera(), canvas([label("Title", "Big Scene", 48)]),
                                 {"name": "City", "children": [
                                     {"name": "Block %d" % i, "position": [(i % 10) * 40, 0, (i // 10) * 40]}
                                     for i in range(100)]}]},
    }
    for name, doc in scenes.items():
        with open(os.path.join(SCENES, name + ".json"), "w") as f:
            json.dump(doc, f, indent=1, ensure_ascii=False)
            f.write("\n")
    print("wrote", len(scenes), "scenes")


if __name__ == "__main__":
    main()
