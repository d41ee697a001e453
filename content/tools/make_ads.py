#!/usr/bin/env python3
"""Builds the game's own advertisements: the catalogue of house creatives (ads/HouseAds.json)
and the screens the ad network draws them in over the game (prefabs "AdPromotion",
"AdRewardedVideo", "AdBanner") and the consent form ("ConsentForm").
Run from the repository root: python3 content/tools/make_ads.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ad_panels import AD_TAG  # noqa: E402
from content_folder import content_dir, write_json  # noqa: E402
from ui_kit import Texts, at, button, call, image, label, rect, stretch, text_components  # noqa: E402

# Full-screen ads and the consent form draw over every screen of the game and take its touches.
AD_SORT_ORDER = 100
CONSENT_SORT_ORDER = 110

PROMOTIONS = [
    {"id": "promo-supercar", "headline": "THE SUPERCAR IS WAITING", "body":
     "The fastest car in Ramp City is in the garage. Finish career levels, save your coins and take it home.",
     "callToAction": "OPEN THE GARAGE", "color": "#7A1E2C", "accent": "#F0A030"},
    {"id": "promo-missions", "headline": "THIRTY MISSIONS AGAINST THE CLOCK", "body":
     "Cones, ramps and a runway under the wings: beat the timer in every mission of the city.",
     "callToAction": "PLAY MISSIONS", "color": "#1E4A7A", "accent": "#3CC050"},
    {"id": "promo-police", "headline": "PATROL THE CITY AS POLICE", "body":
     "Fine the speeders on radar duty, inspect the parked cars and chase down the racers.",
     "callToAction": "FREE RIDE", "color": "#202A44", "accent": "#3A8CFF"},
]
VIDEOS = [
    {"id": "video-megaramp", "headline": "MEGA RAMP CAREER", "body":
     "Twenty sky tracks, jumps over the sea and a finish platform high above the clouds.",
     "callToAction": "PLAY CAREER", "color": "#14324A", "accent": "#F0A030"},
    {"id": "video-offroad", "headline": "THE OFF-ROAD BEAST", "body":
     "Raised, big tyres, long suspension: car 8 takes the mud pit without slowing down.",
     "callToAction": "SEE IT", "color": "#3A2A14", "accent": "#8CC83C"},
]
NATIVE = [
    {"id": "native-garage", "headline": "Paint it your way", "advertiser": "Ramp City Garage",
     "callToAction": "CUSTOMIZE", "color": "#C8102E", "accent": "#FFFFFF"},
    {"id": "native-parking", "headline": "Can you park it blind?", "advertiser": "Ramp City Parking",
     "callToAction": "PLAY", "color": "#2EAF5A", "accent": "#F4F7FB"},
    {"id": "native-online", "headline": "Race friends online", "advertiser": "Ramp City Online",
     "callToAction": "JOIN", "color": "#3A6CD8", "accent": "#F0A030"},
]
BANNERS = [
    {"id": "banner-career", "headline": "RAMP CITY · 20 MEGA RAMP LEVELS"},
    {"id": "banner-garage", "headline": "RAMP CITY · EIGHT CARS TO TUNE"},
]

CLOSE = "✕"
SKIP = Texts("SKIP", "GEÇ", "ÜBERSPRINGEN", "SALTA", "PASSER", "PULAR")
REWARD_HINT = Texts("Watch to the end for your reward", "Ödül için sonuna kadar izle",
                    "Bis zum Ende ansehen für deine Belohnung", "Guarda fino alla fine per il premio",
                    "Regarde jusqu'au bout pour ta récompense", "Assista até o fim para ganhar")


def screen_root(name, sort_order, fields, children):
    return {"name": name, "components": [{"type": "Canvas", "referenceResolution": [1280, 720],
                                          "sortOrder": sort_order}, fields],
            "children": children}


def promotion_art():
    """The creative's backdrop in its colour, an accent band along the foot, the game's name and
    the ad tag."""
    return [
        {"name": "Backdrop", "components": [stretch(), {"type": "Image", "color": "#202A44", "raycastTarget": True}]},
        {"name": "Band", "components": [rect((0, 1), (1, 1), (0, 0), (0, 36), pivot=(0.5, 1)),
                                        {"type": "Image", "color": "#F0A030", "raycastTarget": False}]},
        label("Brand", "RAMP CITY", 30, (0.5, 0), (0, 90), (600, 50), color="#FFFFFFB0"),
        image("Tag", (0, 0), (64, 40), (180, 44), "#0B1420C8", pivot=(0, 0),
              children=[label("Text", AD_TAG, 26, box=(180, 44), color="#FFFFFF")]),
    ]


def view_fields(rewarded):
    fields = {"type": "AdScreenView", "background": {"ref": "Backdrop"}, "accent": {"ref": "Band"},
              "headline": {"ref": "Headline"}, "body": {"ref": "Body"},
              "callToAction": {"ref": "CallToAction/Label"}, "closeButton": {"ref": "Close"},
              "countdown": {"ref": "Countdown"}}
    if rewarded:
        fields.update({"progress": {"ref": "Progress"}, "skipButton": {"ref": "Skip"}, "rewardedVideo": True})
    return fields


def headline_and_body(top):
    return [
        {"name": "Headline", "components": [at((0.5, 0), (0, top), (1100, 90)), {
            "type": "Text", "text": "", "fontSize": 60, "color": "#FFFFFF"}]},
        {"name": "Body", "components": [at((0.5, 0), (0, top + 120), (960, 130)), {
            "type": "Text", "text": "", "fontSize": 32, "color": "#DCE4EE"}]},
        {"name": "CallToAction", "components": [at((0.5, 0), (0, top + 250), (420, 100)),
                                                {"type": "Image", "color": "#2EAF5A", "raycastTarget": False}],
         "children": [{"name": "Label", "components": [stretch(8), {"type": "Text", "text": "", "fontSize": 32,
                                                                     "color": "#FFFFFF"}]}]},
    ]


def close_button():
    return button("Close", CLOSE, [call("", "AdScreenView.Close")], (1, 0), (-64, 40), (100, 100), "#0B1420C8",
                  font=48, pivot=(1, 0), active=False)


def countdown():
    """The seconds left, where the close button comes up."""
    return {"name": "Countdown", "components": [at((1, 0), (-64, 40), (100, 100), pivot=(1, 0)),
                                                {"type": "Text", "text": "", "fontSize": 44, "color": "#FFFFFF"}]}


def promotion():
    return screen_root("AdPromotion", AD_SORT_ORDER, view_fields(False),
                       promotion_art() + headline_and_body(200) + [countdown(), close_button()])


def rewarded_video():
    progress = {"name": "Progress", "components": [at((0.5, 1), (0, -140), (1000, 28)),
                                                   {"type": "Image", "color": "#FFFFFF30", "raycastTarget": False},
                                                   {"type": "Slider", "minValue": 0, "maxValue": 1,
                                                    "fillRect": {"ref": "./Fill"}}],
                "children": [{"name": "Fill", "components": [rect((0, 0), (1, 1)), {
                    "type": "Image", "color": "#F0A030", "raycastTarget": False}]}]}
    hint = {"name": "Hint", "components": [at((0.5, 1), (0, -90), (1000, 44))] +
            text_components(REWARD_HINT, 28, color="#DCE4EE")}
    skip = button("Skip", SKIP, [call("", "AdScreenView.Skip")], (1, 0), (-184, 40), (240, 100), "#0B1420C8",
                  font=32, pivot=(1, 0))
    return screen_root("AdRewardedVideo", AD_SORT_ORDER, view_fields(True),
                       promotion_art() + headline_and_body(180) + [progress, hint, countdown(), skip, close_button()])


def banner():
    bar = {"name": "Bar", "components": [at((0.5, 1), (0, 0), (800, 70), pivot=(0.5, 1)),
                                         {"type": "Image", "color": "#F4F7FBF2", "raycastTarget": True}],
           "children": [image("Tag", (0, 0.5), (10, 0), (160, 40), "#F0A030", pivot=(0, 0.5),
                              children=[label("Text", AD_TAG, 24, box=(160, 40), color="#1B2A3A")]),
                        {"name": "Text", "components": [rect((0, 0), (1, 1), (90, 0), (-200, 0)), {
                            "type": "Text", "text": "", "fontSize": 28, "color": "#1B2A3A", "wrap": False}]}]}
    return {"name": "AdBanner", "components": [{"type": "Canvas", "referenceResolution": [1280, 720],
                                                "sortOrder": AD_SORT_ORDER - 10}], "children": [bar]}


CONSENT_TITLE = Texts("YOUR PRIVACY", "GİZLİLİĞİN", "DEINE PRIVATSPHÄRE", "LA TUA PRIVACY", "TA VIE PRIVÉE",
                      "SUA PRIVACIDADE")
CONSENT_TEXT = Texts(
    "Ramp City shows ads to stay free. With your consent, our ad partner may use data from this device to choose "
    "ads that suit you. Without it you still see ads, but they are not personalised. You can play either way.",
    "Ramp City ücretsiz kalmak için reklam gösterir. İznin olursa reklam ortağımız sana uygun reklamları seçmek "
    "için bu cihazdaki verileri kullanabilir. İzin vermezsen yine reklam görürsün ama kişiselleştirilmez. İki "
    "durumda da oynayabilirsin.",
    "Ramp City zeigt Werbung, um kostenlos zu bleiben. Mit deiner Einwilligung darf unser Werbepartner Daten "
    "dieses Geräts nutzen, um passende Werbung zu wählen. Ohne sie siehst du trotzdem Werbung, nur nicht "
    "personalisiert. Spielen kannst du so oder so.",
    "Ramp City mostra pubblicità per restare gratuito. Con il tuo consenso il nostro partner pubblicitario può "
    "usare i dati di questo dispositivo per scegliere annunci adatti a te. Senza, vedrai comunque annunci, ma non "
    "personalizzati. Puoi giocare in entrambi i casi.",
    "Ramp City affiche des publicités pour rester gratuit. Avec ton consentement, notre partenaire publicitaire "
    "peut utiliser les données de cet appareil pour choisir des publicités pour toi. Sans lui, tu vois quand même "
    "des publicités, mais non personnalisées. Tu peux jouer dans les deux cas.",
    "Ramp City mostra anúncios para continuar grátis. Com o seu consentimento, nosso parceiro de anúncios pode "
    "usar dados deste aparelho para escolher anúncios do seu interesse. Sem ele, você ainda vê anúncios, mas não "
    "personalizados. Você pode jogar de qualquer forma.")
CONSENT = Texts("CONSENT", "İZİN VER", "EINWILLIGEN", "ACCONSENTO", "CONSENTIR", "CONSENTIR")
NO_CONSENT = Texts("DO NOT CONSENT", "İZİN VERME", "NICHT EINWILLIGEN", "NON ACCONSENTO", "REFUSER", "NÃO CONSENTIR")


def consent_text(text):
    """A label's six texts, shown in the device's language: the consent form speaks it before the
    game has been told which language to use."""
    return dict(type="ConsentText", label={"ref": "."}, **text._asdict())


def consent_label(name, text, size, anchor, pos, box, color="#F4F7FB"):
    return {"name": name, "components": [at(anchor, pos, box), {"type": "Text", "text": text.en, "fontSize": size,
                                                                  "color": color, "raycastTarget": False},
                                          consent_text(text)]}


def consent_button(name, text, method, pos, color):
    return {"name": name, "components": [at((0.5, 1), pos, (400, 110)), {"type": "Image", "color": color},
                                         {"type": "Button", "onClick": [call("", "ConsentFormView." + method)]}],
            "children": [{"name": "Label", "components": [
                stretch(8), {"type": "Text", "text": text.en, "fontSize": 30, "color": "#F4F7FB",
                             "raycastTarget": False}, consent_text(text)]}]}


def consent_form():
    box = (940, 580)
    form = {"name": "Box", "components": [at((0.5, 0.5), (0, 0), box), {"type": "Image", "color": "#16263C"}],
            "children": [
                consent_label("Title", CONSENT_TITLE, 48, (0.5, 0), (0, 64), (880, 70), color="#F0C040"),
                consent_label("Text", CONSENT_TEXT, 28, (0.5, 0), (0, 230), (860, 250)),
                consent_button("Refuse", NO_CONSENT, "Refuse", (-215, -80), "#5A7AA0"),
                consent_button("Accept", CONSENT, "Accept", (215, -80), "#2EAF5A"),
            ]}
    return {"name": "ConsentForm", "components": [{"type": "Canvas", "referenceResolution": [1280, 720],
                                                   "sortOrder": CONSENT_SORT_ORDER}, {"type": "ConsentFormView"}],
            "children": [{"name": "Backdrop", "components": [stretch(), {"type": "Image", "color": "#0B1420E6",
                                                                         "raycastTarget": True}]}, form]}


def main():
    folder = os.path.join(content_dir(), "ads")
    os.makedirs(folder, exist_ok=True)
    write_json(os.path.join("ads", "HouseAds.json"), {
        "_": "The game's own advertisements, served in turn by its ad network (platform/adsdk).",
        "promotions": PROMOTIONS, "videos": VIDEOS, "native": NATIVE, "banners": BANNERS})
    prefabs = [promotion(), rewarded_video(), banner(), consent_form()]
    for prefab in prefabs:
        write_json(os.path.join("prefabs", prefab["name"] + ".json"), prefab)
    print("wrote the house ads and", len(prefabs), "ad prefabs")


if __name__ == "__main__":
    main()
