"""The career's run-time UI resources: the level cell "cell" that the level grid makes three of
per page. Sized for the 1280x720 landscape canvas: three cells side by side, thumb-sized.
UI positions are pixels from the anchor, y running down."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from content_folder import write_json  # noqa: E402
from menu_texts import translate_labels, word_texts  # noqa: E402


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill(name, pos, size, color, amount=0.0):
    # The grey track shows the three empty stars; the gold bar over it fills by thirds.
    return {"name": name, "components": [
        rect((0.5, 0), (0.5, 0), pos, size), {"type": "Image", "color": "#00000060", "raycastTarget": False}],
        "children": [{"name": "Fill", "components": [
            rect((0, 0), (1, 1)),
            {"type": "Image", "color": color, "fillMethod": "Horizontal", "fillAmount": amount,
             "raycastTarget": False}]}]}


def cell():
    stars = fill("Stars", (0, 180), (200, 40), "#FFD23C")
    star_filler = fill("StarFiller", (0, 228), (200, 14), "#FFB020")
    return {
        "name": "cell",
        "_": "one level of the career grid; LevelCell.SetCell fills it in",
        "components": [
            rect((0.5, 0.5), (0.5, 0.5), (0, 0), (300, 300)),
            {"type": "Image", "color": "#1E3250E6"},
            {"type": "Button"},
            {"type": "LevelCell",
             "text": {"ref": "Label"},
             "stars": {"ref": "Stars/Fill"},
             "locked": {"ref": "Locked"},
             "selected": {"ref": "Selected"},
             "StarFiller": {"ref": "StarFiller/Fill"}},
        ],
        "children": [
            # Drawn first so it frames the cell from behind.
            {"name": "Selected", "active": False, "components": [
                rect((0, 0), (1, 1), (0, 0), (24, 24)),
                {"type": "Image", "color": "#46E664", "raycastTarget": False}]},
            {"name": "Face", "components": [
                rect((0, 0), (1, 1), (0, 0), (-12, -12)),
                {"type": "Image", "color": "#23395D", "raycastTarget": False}]},
            {"name": "Label", "components": [
                rect((0.5, 0), (0.5, 0), (0, 80), (280, 90)),
                {"type": "Text", "text": "LEVEL 1", "fontSize": 44, "alignment": "MiddleCenter",
                 "raycastTarget": False}, word_texts("LEVEL")]},
            stars,
            star_filler,
            {"name": "Locked", "active": False, "components": [
                rect((0, 0), (1, 1)),
                {"type": "Image", "color": "#000000B4", "raycastTarget": False}],
             "children": [{"name": "Padlock", "components": [
                 # Under the star bars, clear of them and of the level's name.
                 rect((0.5, 1), (0.5, 1), (0, -36), (280, 52)),
                 {"type": "Text", "text": "LOCKED", "fontSize": 36, "alignment": "MiddleCenter",
                  "raycastTarget": False}]}]},
        ],
    }


def main():
    write_json(os.path.join("prefabs", "cell.json"), translate_labels([cell()])[0])


if __name__ == "__main__":
    main()
