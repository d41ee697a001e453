"""The map of a driving scene: the navigator in the HUD's left middle (clear of every control),
its button to the full-screen map, the full-screen map itself, and the area settings each area
root carries (its picture from content/maps/, drawn by the map-picture tool: see
render_map_pictures.py)."""

ICON_FOLDER = "maps/icons/"
NAVIGATOR_SIZE = 200


def icon(name):
    return {"file": ICON_FOLDER + name + ".png"}


def area_settings(picture, centre, extent):
    """The settings of an area whose picture spans `extent` (x, z) metres round `centre` (x, z)."""
    return {"type": "LevelMapSettings", "baseOffset": [centre[0] - extent[0] / 2, centre[1] - extent[1] / 2],
            "realMapScale": list(extent), "mapSprite": {"file": "maps/" + picture}}


def map_icon(map_id, picture, enemy=False):
    """What any object carries to show on the map."""
    out = {"type": "ObjectToDrawOnMap", "mapId": map_id, "icon": icon(picture)}
    if enemy:
        out["isAi"] = True
    return out


def _rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def _fill(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-inset, -inset]}


def _image(color, sprite=None, raycast=False):
    out = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        out["sprite"] = sprite
    return out


def navigator(base, roads_file, target=None, opener="Canvas"):
    """The map holder (to go under `base`, e.g. "Canvas/UiCanvas/") and the full map's button.
    The holder stays up, so the M and N keys reach the map while its panel is hidden."""
    holder = base + "MapHolder"
    nav = holder + "/Navigator"
    picture = nav + "/Mask/Container/Picture"
    storage = {"type": "Storage", "playerIcon": icon("Player"), "targetIcon": icon("Target"),
               "mapIconsScaling": 0.7, "navigatorIconsScaling": 0.6, "lineWidthInPx": 9,
               "linesColor": "#FFB400", "rebuildLineEverySeconds": 0.5, "useThreadingForOptimization": True,
               "iconTemplate": {"ref": holder + "/Templates/Icon"},
               "lineTemplate": {"ref": holder + "/Templates/Line"},
               "connectorCircleTemplate": {"ref": holder + "/Templates/Joint"}}
    finder = {"type": "RouteFinder", "roadsFile": roads_file}
    if target:
        finder["target"] = {"ref": target}
    the_map = {"type": "Map", "storage": {"ref": holder, "type": "Storage"},
               "playerIconOnMap": {"ref": picture + "/PlayerIcon", "type": "RectTransform"},
               "targetIconOnMap": {"ref": picture + "/TargetIcon", "type": "RectTransform"},
               "selfObject": {"ref": nav},
               "maskTransform": {"ref": nav + "/Mask", "type": "RectTransform"},
               "mapTransform": {"ref": picture, "type": "RectTransform"},
               "mapContainerTransform": {"ref": nav + "/Mask/Container", "type": "RectTransform"},
               "mapImage": {"ref": picture, "type": "Image"},
               "customNavigatorBG": {"ref": nav, "type": "Image"}}
    templates = {"name": "Templates", "active": False, "components": [_fill()], "children": [
        {"name": "Icon", "components": [_rect((0, 1), (0, 0), (45, 45)), _image("#FFFFFF")]},
        {"name": "Line", "components": [_rect((0, 1), (0, 0), (10, 10)), _image("#FFFFFF")]},
        {"name": "Joint", "components": [_rect((0, 1), (0, 0), (10, 10)), _image("#FFFFFF", icon("RouteJoint"))]},
    ]}
    icons = [
        {"name": "RouteLine", "components": [_fill()]},
        {"name": "Icons", "components": [_fill()]},
        # The pin's tip on the target's point.
        {"name": "TargetIcon", "active": False, "components": [_rect((0, 1), (0, 0), (34, 34), (0.5, 1)),
                                                               _image("#FFFFFF")]},
        {"name": "PlayerIcon", "components": [_rect((0, 1), (0, 0), (30, 30)), _image("#FFFFFF")]},
    ]
    # Left of the screen's middle, between the reposition button and the steering buttons, the
    # parking lights to its right.
    panel = {"name": "Navigator", "components": [_rect((0, 0), (170, 300), (NAVIGATOR_SIZE, NAVIGATOR_SIZE)),
                                                 _image("#101820C0", raycast=True)],
             "children": [{"name": "Mask", "components": [
                 _fill(10), {"type": "Mask"}, _image("#5E8F4C", raycast=True)],
                 "children": [{"name": "Container", "components": [_rect((0.5, 0.5), (0, 0), (100, 100))],
                               "children": [{"name": "Picture", "components": [
                                   _rect((0.5, 0.5), (0, 0), (100, 100)), _image("#FFFFFF", raycast=True)],
                                   "children": icons}]}]}]}
    holder_obj = {"name": "MapHolder", "components": [_fill(), storage, finder, the_map],
                  "children": [templates, panel]}
    button = {"name": "MapButton", "components": [
        _rect((1, 0), (-272, 110), (116, 96)), _image("#FFFFFF50", raycast=True),
        {"type": "Button", "onClick": [{"target": {"ref": opener}, "call": "BuyukHaritaAcKapat.BuyukHaritayiAc"}]}],
        "children": [{"name": "Label", "components": [
            _fill(), {"type": "Text", "text": "MAP", "fontSize": 24, "alignment": "MiddleCenter",
                      "raycastTarget": False}]}]}
    return holder_obj, button


def full_map(extra_components=(), opener="Canvas"):
    """The full-screen map: the whole area north-up with the route and every icon, and its close
    button. It stops the game while it is open."""
    area = {"name": "Area", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-560, -110],
         "anchoredPosition": [-100, 10]},
        {"type": "FullMapView", "picture": {"ref": "Canvas/FullMap/Area/Picture", "type": "RectTransform"},
         "pictureImage": {"ref": "Canvas/FullMap/Area/Picture", "type": "Image"}}],
        "children": [{"name": "Picture", "components": [_rect((0.5, 0.5), (0, 0), (100, 100)),
                                                        _image("#FFFFFF", raycast=True)]}]}
    close = {"name": "Close", "components": [
        _rect((1, 0), (-190, 110), (240, 110)), _image("#5A7AA0", raycast=True),
        {"type": "Button", "onClick": [{"target": {"ref": opener}, "call": "BuyukHaritaAcKapat.BuyukHaritayiKapat"}]}],
        "children": [{"name": "Label", "components": [
            _fill(), {"type": "Text", "text": "CLOSE", "fontSize": 30, "alignment": "MiddleCenter",
                      "raycastTarget": False}]}]}
    return {"name": "FullMap", "active": False,
            "components": [_fill(), _image("#0C141CF2", raycast=True)] + list(extra_components),
            "children": [area, close]}


def opener():
    """On the HUD's canvas: opens and closes the full map."""
    return {"type": "BuyukHaritaAcKapat", "BuyukHarita": {"ref": "Canvas/FullMap"}}
