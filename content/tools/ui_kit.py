"""Building blocks for the game's screens: anchored rectangles, labels, buttons, panels and the
switches that show or hide panels from a button. Every screen is laid out on the 1280x720
landscape canvas; UI positions are pixels from the anchor, y running down.

A label's text is either plain text (numbers, symbols, the language names) or a `Texts` of six
languages, which gives the label a translated-label behaviour (DilSistemim1) whose English text
is also the scene text."""
from collections import namedtuple

BACKDROP = "#1B2A3A"

# The six languages in the order of the language setting (1 Turkish ... 6 Portuguese).
Texts = namedtuple("Texts", "en tr de it fr pt")
LANGUAGE_FIELDS = (("tr", "MetinTurkce"), ("en", "MetinIngilizce"), ("de", "MetinAlmanca"),
                   ("it", "MetinItalyanca"), ("fr", "MetinFransizca"), ("pt", "MetinPortekizce"))

WHITE = "#FFFFFF"
INK = "#F4F7FB"


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def at(anchor, pos, size, pivot=(0.5, 0.5)):
    """A fixed-size rectangle whose pivot sits `pos` pixels from the anchor point."""
    return rect(anchor, anchor, pos, size, pivot)


def stretch(inset=0):
    """Fills the parent, less `inset` pixels on every side."""
    return rect((0, 0), (1, 1), (0, 0), (-2 * inset, -2 * inset))


def prefixed(prefix, text):
    """The same label with a symbol or number in front, in every language."""
    return Texts(*(prefix + t for t in text)) if isinstance(text, Texts) else prefix + text


def english(text):
    return text.en if isinstance(text, Texts) else text


def translation(text):
    """The translated-label behaviour for a label's own Text."""
    component = {"type": "DilSistemim1", "uiTextDosyasi": {"ref": "."}}
    for language, field in LANGUAGE_FIELDS:
        component[field] = getattr(text, language)
    return component


def text_components(text, size, align="MiddleCenter", color=INK, raycast=False, wrap=True):
    parts = [{"type": "Text", "text": english(text), "fontSize": size, "alignment": align, "color": color,
              "raycastTarget": raycast}]
    if not wrap:
        parts[0]["wrap"] = False
    if isinstance(text, Texts):
        parts.append(translation(text))
    return parts


def label(name, text, size, anchor=(0.5, 0.5), pos=(0, 0), box=(900, 80), align="MiddleCenter",
          color=INK, active=True, pivot=(0.5, 0.5)):
    obj = {"name": name, "components": [at(anchor, pos, box, pivot)] + text_components(text, size, align, color)}
    if not active:
        obj["active"] = False
    return obj


def fill_label(text, size, name="Label", color=INK, inset=8, align="MiddleCenter"):
    """A label over its whole parent (a button's caption)."""
    return {"name": name, "components": [stretch(inset)] + text_components(text, size, align, color)}


def image(name, anchor, pos, size, color, children=None, active=True, raycast=False, pivot=(0.5, 0.5)):
    obj = {"name": name, "components": [at(anchor, pos, size, pivot),
                                        {"type": "Image", "color": color, "raycastTarget": raycast}]}
    if children:
        obj["children"] = children
    if not active:
        obj["active"] = False
    return obj


def call(target, method, arg=None):
    """One UI binding: `method` is "Type.Method"; `target` a path in the scene."""
    binding = {"target": {"ref": target}, "call": method}
    if arg is not None:
        binding["arg"] = arg
    return binding


def button(name, text, calls, anchor, pos, size=(300, 100), color="#F0A030", font=30, children=None,
           active=True, text_color=INK, pivot=(0.5, 0.5), extra=None):
    obj = {"name": name, "components": [at(anchor, pos, size, pivot), {"type": "Image", "color": color},
                                        {"type": "Button", "onClick": list(calls)}] + (extra or []),
           "children": ([fill_label(text, font, color=text_color)] if text is not None else []) + (children or [])}
    if not active:
        obj["active"] = False
    return obj


def panel(name, children, color="#0E1A28E6", active=False, box=None, anchor=(0.5, 0.5), pos=(0, 0), extra=None):
    """A page or popup: full-screen unless `box` gives its size."""
    place = at(anchor, pos, box) if box else stretch()
    obj = {"name": name, "components": [place] + ([{"type": "Image", "color": color}] if color else []) + (extra or []),
           "children": children}
    if not active:
        obj["active"] = False
    return obj


def group(name, children, active=True, place=None):
    """An invisible container that fills its parent."""
    obj = {"name": name, "components": [place or stretch()], "children": children}
    if not active:
        obj["active"] = False
    return obj


def canvas(children, name="Canvas", sort_order=0):
    component = {"type": "Canvas", "referenceResolution": [1280, 720]}
    if sort_order:
        component["sortOrder"] = sort_order
    return {"name": name, "components": [component], "children": children}


def camera(position=(0, 2, -10), extra=None, rotation=None, clear=BACKDROP):
    obj = {"name": "Camera", "position": list(position),
           "components": [{"type": "Camera", "clearColor": clear}, {"type": "AudioListener"}] + (extra or [])}
    if rotation:
        obj["rotation"] = list(rotation)
    return obj


class Switches:
    """Shows and hides objects from buttons. Each object gets a switch: an inactive toggle whose
    check mark is the object, so setting it on shows the object and off hides it. A switch is
    set to the opposite state first, so the call takes effect whatever it last recorded."""

    def __init__(self, root="Switches"):
        self.root = root
        self.targets = {}

    def _switch(self, path):
        name = path.replace("/", ".")
        self.targets[name] = path
        return self.root + "/" + name

    def show(self, *paths):
        return [call(self._switch(p), "Toggle.SetIsOn", flag) for p in paths for flag in (False, True)]

    def hide(self, *paths):
        return [call(self._switch(p), "Toggle.SetIsOn", flag) for p in paths for flag in (True, False)]

    def build(self):
        return {"name": self.root, "children": [
            {"name": name, "active": False, "components": [{"type": "Toggle", "isOn": False,
                                                            "graphic": {"ref": path}}]}
            for name, path in sorted(self.targets.items())]}
