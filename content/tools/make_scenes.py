#!/usr/bin/env python3
"""Builds the small scenes of the game's spine: the first screen and the loading screens. The
name screen and the menu come from make_menu.py, the highway scenes from make_highways.py.
Run from the repository root: python3 content/tools/make_scenes.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ad_panels import native_card, native_fields  # noqa: E402
from content_folder import write_json  # noqa: E402
from menu_texts import translate_labels  # noqa: E402
from ui_kit import at, button as kit_button, call, camera, canvas, label, rect  # noqa: E402


def button(name, text, target, method, anchor, pos, size=(300, 100), color="#F0A030"):
    return kit_button(name, text, [call(target, method)], anchor, pos, size, color)


def first_screen():
    """The language screen of the first launch; the name screen follows."""
    languages = [("Türkçe", "TurkceButon", "#C8102E"), ("English", "IngilizceButon", "#012169"),
                 ("Deutsch", "AlmancaButon", "#2B2B2B"), ("Italiano", "ItalyancaButon", "#008C45"),
                 ("Français", "FransizcaButon", "#0055A4"), ("Português", "PortekizButon", "#006600")]
    buttons = [button(method.replace("Buton", ""), text, "LanguageScreen", "ilkEkranDil." + method, (0.5, 0.5),
                      (-340 + (i % 3) * 340, -20 + (i // 3) * 140), size=(300, 110), color=color)
               for i, (text, method, color) in enumerate(languages)]
    loading = {"name": "Loading", "active": False, "components": [rect((0, 0), (1, 1), size=(0, 0)),
                                                                  {"type": "Image", "color": "#0B1420F0"}],
               "children": [label("Text", "LOADING...", 44)]}
    # The native ad under the flags: its panel wakes a second after the screen opens.
    native = {"name": "NativeAd", "active": False, "components": [rect((0, 0), (1, 1)),
                                                                  dict(type="NativeAdPause",
                                                                       **native_fields("Canvas/NativeAd/Card"))],
              "children": [native_card("Card", (0.5, 1), (0, -112), (760, 130))]}
    return {"objects": [
        {"name": "IlkAcilisKodu", "components": [{"type": "ilkBaslangicKod", "ilkAcilisKodu": {"ref": "."}}]},
        ads_manager(),
        {"name": "LanguageScreen", "components": [
            {"type": "ilkEkranDil", "YuklenecekScene": "NameScreen", "Loading": {"ref": "Canvas/Loading"},
             "NativeScript": {"ref": "Canvas/NativeAd"}}]},
        camera(),
        canvas([label("Title", "Ramp City", 64, (0.5, 0), (0, 90)),
                label("Subtitle", "Dil seç · Choose your language", 30, (0.5, 0), (0, 160))] + buttons +
               [native, loading])]}


def ads_manager():
    """The game's ad service: started on the first screen, it lives for the whole run."""
    units = {"androidEcpmAdId": "house-interstitial", "androidAdUnitIdBanner": "house-banner",
             "androidRewarded": "house-rewarded", "androidAppOpen": "house-app-open",
             "androidNativeId": "house-native", "androidRewardedInterstitial": "house-rewarded-interstitial",
             "iOSEcpmAdId": "house-ios-interstitial", "iOSAdUnitIdBanner": "house-ios-banner",
             "iOSAdRewarded": "house-ios-rewarded", "iOSAppOpen": "house-ios-app-open",
             "iosNativeId": "house-ios-native", "iOSRewardedInterstitial": "house-ios-rewarded-interstitial"}
    return {"name": "AdsManager", "components": [dict(type="AdsManager", **units)]}


def load_screen():
    """The loading screen: its bar, and a native ad card that holds the screen while ads run."""
    return {"objects": [camera(), canvas([
        label("Title", "LOADING...", 44, pos=(0, -40)), loading_bar(),
        native_card("NativeAd", (0.5, 1), (0, -130))]),
        {"name": "NativeAdLoading", "components": [dict(type="NativeAdLoading", **native_fields("Canvas/NativeAd"))]}]}


def loading_bar():
    # The slider stretches its fill to the progress made.
    return {"name": "ProgressBar", "components": [at((0.5, 0.5), (0, 80), (700, 36)),
                                                  {"type": "Image", "color": "#FFFFFF30"},
                                                  {"type": "Slider", "minValue": 0, "maxValue": 1,
                                                   "fillRect": {"ref": "./Fill"}},
                                                  {"type": "ProgressBar"}],
            "children": [{"name": "Fill", "components": [rect((0, 0), (1, 1)),
                                                          {"type": "Image", "color": "#F0A030",
                                                           "raycastTarget": False}]}]}


def main():
    scenes = {
        "FirstScreen": first_screen(),
        "LoadScreen": load_screen(),
        "LoadScreenPressToContinue": {"objects": [camera(), canvas([
            label("Title", "LOADING...", 44), loading_bar(),
            {"name": "PressAnyKey", "components": [at((0.5, 0.5), (0, 200), (900, 80)),
                                                   {"type": "Text", "text": "Press any key to continue", "fontSize": 36},
                                                   {"type": "PressAnyKeyToContinue"}]}])]},
        "BigScene": {"objects": [camera(), canvas([label("Title", "Big Scene", 48)]),
                                 {"name": "City", "children": [
                                     {"name": "Block %d" % i, "position": [(i % 10) * 40, 0, (i // 10) * 40]}
                                     for i in range(100)]}]},
    }
    for name, doc in scenes.items():
        translate_labels(doc["objects"])
        write_json(os.path.join("scenes", name + ".json"), doc)
    print("wrote", len(scenes), "scenes")


if __name__ == "__main__":
    main()
