"""The native ad card the game lays out itself (the first screen, the loading screen and the
pause menu): an icon, the ad-choices mark, headline, advertiser and call to action, filled in by
the game's native ad panels (NativeAdLoading, NativeAdPause) when an ad arrives."""
from ui_kit import Texts, at, image, label, rect

AD_TAG = Texts("AD", "REKLAM", "ANZEIGE", "ANNUNCIO", "PUB", "ANÚNCIO")


def native_card(name, anchor, pos, size=(760, 150), active=False):
    """The card, hidden until an ad fills it; its widgets' paths are native_fields()."""
    width, height = size
    icon_side = height - 30
    text_x = 15 + icon_side + 20
    text_width = width - text_x - 260
    card = {"name": name, "components": [at(anchor, pos, size), {"type": "Image", "color": "#F4F7FB"}],
            "children": [
                {"name": "Icon", "components": [at((0, 0.5), (15, 0), (icon_side, icon_side), pivot=(0, 0.5)),
                                                {"type": "RawImage"}]},
                {"name": "AdChoices", "components": [at((1, 0), (-6, 6), (28, 28), pivot=(1, 0)),
                                                     {"type": "RawImage"}]},
                image("Tag", (0, 0), (text_x, 14), (160, 34), "#F0A030", pivot=(0, 0),
                      children=[label("Text", AD_TAG, 24, box=(160, 34), color="#1B2A3A")]),
                {"name": "Headline", "components": [
                    rect((0, 0), (0, 0), (text_x, 54), (text_width, 44), pivot=(0, 0)),
                    {"type": "Text", "text": "", "fontSize": 32, "alignment": "MiddleLeft", "color": "#1B2A3A",
                     "wrap": False}]},
                {"name": "Advertiser", "components": [
                    rect((0, 0), (0, 0), (text_x, 100), (text_width, 36), pivot=(0, 0)),
                    {"type": "Text", "text": "", "fontSize": 24, "alignment": "MiddleLeft", "color": "#4A5A6E",
                     "wrap": False}]},
                image("CallToAction", (1, 0.5), (-20, 0), (220, 90), "#2EAF5A", pivot=(1, 0.5), children=[
                    {"name": "Text", "components": [rect((0, 0), (1, 1), (0, 0), (-12, 0)),
                                                    {"type": "Text", "text": "", "fontSize": 28,
                                                     "color": "#FFFFFF"}]}]),
            ]}
    if not active:
        card["active"] = False
    return card


def native_fields(card_path):
    """The native ad panel's fields for a card at `card_path` (a path in the scene)."""
    return {"adNativePanel": {"ref": card_path}, "adIcon": {"ref": card_path + "/Icon"},
            "adChoices": {"ref": card_path + "/AdChoices"}, "adHeadline": {"ref": card_path + "/Headline"},
            "adCallToAction": {"ref": card_path + "/CallToAction/Text"},
            "adAdvertiser": {"ref": card_path + "/Advertiser"}}
