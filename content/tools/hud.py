"""The driving HUD canvas shared by every driving scene: steering on the left thumb; gas,
brake, handbrake and boost on the right; the speed dial; the coins; the game's panels (hidden).
Controls are plates with a white picture (content/hud/, from make_hud_icons.py) and, where a word
helps, a short caption under it in the player's language."""

PICTURES = "hud/"


def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def picture(name):
    return {"file": PICTURES + name + ".png"}


def icon(name, size, pos=(0, 0)):
    """A control's picture, in the middle of its plate (or raised over its caption)."""
    return {"name": "Icon", "components": [
        rect((0.5, 0.5), pos, (size, size)),
        {"type": "Image", "color": "#FFFFFF", "sprite": picture(name), "raycastTarget": False}]}


def caption(name, text, font, active=True):
    """A word under a control's picture: a strip along the plate's foot."""
    return {"name": name, "active": active, "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, -8], "sizeDelta": [-4, font + 6]},
        {"type": "Text", "text": text, "fontSize": font, "alignment": "MiddleCenter", "raycastTarget": False}]}


def plate_for(size):
    """Round plates for square controls, rounded squares for the others."""
    return picture("PlateRound" if size[0] == size[1] else "PlateSquare")


def icon_layout(size, captioned):
    """The picture's size and place on a plate: raised to leave the caption its strip."""
    side = min(size[0], size[1] - (34 if captioned else 0))
    side = int(side * (0.62 if size[0] == size[1] else 0.7))
    return side, (0, -14 if captioned else 0)


def button(name, anchor, pos, size, label, color="#FFFFFF50", active=True, font=30, glyph=None):
    """A control: its plate in `color`; with a `glyph` its picture, and `label` as its caption
    (None for a picture alone); without one, the label fills the plate."""
    if glyph is None:
        return {"name": name, "active": active, "components": [
            rect(anchor, pos, size), {"type": "Image", "color": color}, {"type": "Button"}],
            "children": [{"name": "Label", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Text", "text": label, "fontSize": font, "alignment": "MiddleCenter", "raycastTarget": False}]}]}
    side, at = icon_layout(size, label is not None)
    children = [icon(glyph, side, at)] + ([caption("Label", label, font)] if label is not None else [])
    return {"name": name, "active": active, "components": [
        rect(anchor, pos, size), {"type": "Image", "color": color, "sprite": plate_for(size)}, {"type": "Button"}],
        "children": children}


DARK = "#28323CC8"  # the plate of a control that has no colour of its own

HUD = "Canvas/MobileHud/"  # where the driving HUD stands unless a scene puts it elsewhere


def bindings(calls, hud):
    return [dict(target={"ref": hud + t}, call=m, **({"arg": a} if a is not None else {})) for t, m, a in calls]


def action_button(name, anchor, pos, size, labels, behaviours=(), click=(), press=(), release=(), color="#FFFFFF50",
                  font=24, active=True, hud=HUD, glyph=None):
    """An in-car button with what it calls: tapped (`click`), or held while the finger stays on
    it (`press`, `release`); each call is (object under the HUD, "Type.Method", argument). Its
    labels are (name, text) children, the first shown: captions under its `glyph` when it has
    one, else filling it."""
    button = {"type": "Button", "onClick": bindings(click, hud)}
    if press:
        button["onPress"] = bindings(press, hud)
    if release:
        button["onRelease"] = bindings(release, hud)
    if glyph:
        side, at = icon_layout(size, True)
        children = [icon(glyph, side, at)] + [caption(label, text, font, active=i == 0)
                                              for i, (label, text) in enumerate(labels)]
        plate = {"type": "Image", "color": color, "sprite": plate_for(size)}
    else:
        children = [{"name": label, "active": i == 0, "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": text, "fontSize": font, "alignment": "MiddleCenter", "raycastTarget": False}]}
            for i, (label, text) in enumerate(labels)]
        plate = {"type": "Image", "color": color, "sprite": plate_for(size)}
    return {"name": name, "active": active, "components": [
        rect(anchor, pos, size), plate, button] + list(behaviours), "children": children}


def in_car_buttons(hud):
    """Between the pause button and the pedals on the right: out of the car, the horn and the
    police siren; right of the online player list and the parking lights: the drive train and,
    online, the talk key."""
    top_right, top_left = (1, 0), (0, 0)
    button = lambda *args, **kw: action_button(*args, hud=hud, **kw)  # noqa: E731
    return [
        button("ExitCar", top_right, (-150, 240), (150, 100), [("Out", "EXIT"), ("In", "GET IN")],
                      [{"type": "ExitCarBtn", "exitLabel": {"ref": hud + "ExitCar/Out"},
                        "enterLabel": {"ref": hud + "ExitCar/In"}}],
                      click=[("ExitCar", "ExitCarBtn.ToggleExitCar", None)], glyph="Door", color=DARK),
        button("Horn", top_right, (-320, 240), (140, 100), [("Label", "HORN")], [{"type": "PushToHornBtn"}],
                      press=[("Horn", "PushToHornBtn.HornOn", None)], glyph="Horn", color=DARK),
        button("Siren", top_right, (-480, 240), (140, 100), [("Label", "SIREN")], [{"type": "SirenBtn"}],
                      click=[("Siren", "SirenBtn.ToggleSiren", None)], color="#3060FFC0", glyph="Siren"),
        button("DriveTrain", top_left, (500, 240), (140, 100), [("AWD", "AWD"), ("RWD", "RWD"), ("FWD", "FWD")],
                      [{"type": "DriveTrainSwitch", "RearDriveImg": {"ref": hud + "DriveTrain/RWD"},
                        "FrontDriveImg": {"ref": hud + "DriveTrain/FWD"}, "AWDDriveImg": {"ref": hud + "DriveTrain/AWD"}}],
                      click=[("DriveTrain", "DriveTrainSwitch.ChangeDriveTrainByNbr", None)], color=DARK),
        button("Talk", top_left, (500, 345), (140, 100), [("Label", "TALK")],
                      [{"type": "PushToTalkBtnNew", "pushtotalkBtn": {"ref": hud + "Talk"}}],
                      press=[("Talk", "PushToTalkBtnNew.TalkOn", None)],
                      release=[("Talk", "PushToTalkBtnNew.TalkOff", None)], color=DARK),
    ]


def on_foot_controls(hud):
    """Shown while the player walks: the stick under the left thumb where the steering was, the
    jump under the right, and the middle of the screen dragged to look round. The group of
    on-foot buttons (AvatarVirtualControl) holds USE, above the jump, which gets in at the
    driver's door as the interact key does, and the hint of how to get back in."""
    left, right = (0, 1), (1, 1)
    stick = {"name": "AvatarJoystick", "active": False, "components": [
        rect(left, (230, -190), (300, 300)), {"type": "Image", "color": "#28323C90", "sprite": picture("PlateRound")},
        {"type": "VirtualJoystick", "knob": {"ref": hud + "AvatarJoystick/Knob"}}],
        "children": [{"name": "Knob", "components": [
            rect((0.5, 0.5), (0, 0), (110, 110)),
            {"type": "Image", "color": "#FFFFFFD0", "sprite": picture("PlateRound"), "raycastTarget": False}]}]}
    jump = button("AvatarJump", right, (-150, -150), (160, 160), "JUMP", "#40A0FFC0", active=False, font=24,
                  glyph="Jump")
    pad = {"name": "AvatarTouchPad", "active": False, "components": [
        rect((0.5, 0.5), (0, 0), (640, 380)), {"type": "Image", "color": "#FFFFFF00"}, {"type": "TouchPad"}]}
    use = button("Interact", right, (-150, -330), (160, 110), "USE", "#F0A030C0", font=24, glyph="Hand")
    hint = {"name": "Hint", "components": [
        rect((0.5, 1), (0, -170), (520, 40)),
        {"type": "Text", "text": "WALK TO THE CAR TO GET IN", "fontSize": 24, "alignment": "MiddleCenter",
         "raycastTarget": False}]}
    group = {"name": "AvatarVirtualControl", "active": False, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
        "children": [hint, use]}
    return [pad, stick, jump, group]


def panel(name, text):
    return {"name": name, "active": False, "components": [
        rect((0.5, 0.5), (0, 0), (620, 300)), {"type": "Image", "color": "#101820D8"}],
        "children": [{"name": "Title", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": text, "fontSize": 34, "alignment": "MiddleCenter"}]}]}


def driving_hud(hud=HUD):
    # Bottom corners; the UI's y runs down. Every control keeps 5% of the screen (64 x 36 px of the
    # 1280x720 layout) clear at the edges, where phone corners, notches and bezels take touches.
    left, right = (0, 1), (1, 1)
    controls = [
        button("Left", left, (150, -140), (150, 150), None, DARK, glyph="Left"),
        button("Right", left, (320, -140), (150, 150), None, DARK, glyph="Right"),
        {"name": "SteeringWheel", "active": False, "components": [
            rect(left, (230, -190), (300, 300)), {"type": "Image", "color": "#FFFFFFE0", "sprite": picture("Wheel")},
            {"type": "SteeringWheel"}],
         "children": [{"name": "Hub", "components": [
             rect((0.5, 0.5), (0, 0), (60, 60)), {"type": "Image", "color": "#20283080", "raycastTarget": False,
                                                  "sprite": picture("PlateRound")}]}]},
        button("Gas", right, (-150, -150), (150, 210), "GAS", "#34C050C8", font=24, glyph="Gas"),
        button("Brake", right, (-320, -130), (150, 150), "BRAKE", "#E04040C8", font=24, glyph="Brake"),
        button("Handbrake", right, (-335, -300), (200, 110), "HAND", DARK, font=24, glyph="Handbrake"),
        button("Nos", right, (-150, -360), (150, 110), "NOS", "#2F7BFFC8", font=24, glyph="Nos"),
        # With the steering wheel the boost takes the plain boost button's place, clear of the handbrake.
        button("NosWheel", right, (-150, -360), (150, 110), "NOS", "#2F7BFFC8", active=False, font=24, glyph="Nos"),
        speed_dial(),
        coins(),
    ]
    panels = [panel(n, t) for n, t in [
        ("AvatarCamera", ""), ("GameOverPopup", "Game over"), ("GiftCaughtThiefPopup", "Thief caught!"),
        ("CheckParkingPopup", "Check parking"), ("PoliceParkingPopup", "Parking inspection"),
        ("MissionsBtnObj", "")]]
    # A caught thief's popup and the chase's completed panel are news, not questions: they go
    # by themselves.
    panels.append(panel("CarChaseMissionCompleted", "Car chase complete!"))
    for p in panels:
        if p["name"] in ("GiftCaughtThiefPopup", "CarChaseMissionCompleted"):
            p["components"].append({"type": "AutoHide", "secondsToHide": 3})
    refs = {"gasButton": "Gas", "brakeButton": "Brake", "leftButton": "Left", "rightButton": "Right",
            "steeringWheel": "SteeringWheel", "handbrakeButton": "Handbrake", "NOSButton": "Nos",
            "NOSButtonSteeringWheel": "NosWheel", "KmhClock": "KmhClock", "speedText": "KmhClock/Speed",
            "speedArc": "KmhClock/Arc", "speedNeedle": "KmhClock/Needle", "speedLines": "SpeedLines"}
    refs.update({n: n for n in ["AvatarJoystick", "AvatarJump", "AvatarCamera", "AvatarTouchPad",
                                "AvatarVirtualControl", "GameOverPopup", "GiftCaughtThiefPopup", "CheckParkingPopup",
                                "PoliceParkingPopup", "MissionsBtnObj"]})
    refs["ExitCarBtnObj"] = "ExitCar"
    refs["AvatarInteract"] = "AvatarVirtualControl/Interact"
    hud_component = {"type": "MobileHud"}
    coin_counter = {"type": "CoinCounter", "label": {"ref": hud + "Coins/Count", "type": "Text"}}
    hud_component.update({field: {"ref": hud + path} for field, path in refs.items()})
    return {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
            "children": [{"name": "MobileHud", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, hud_component,
                coin_counter],
                "children": [speed_lines()] + controls + in_car_buttons(hud) + on_foot_controls(hud) + panels},
               parking_sensor_panel()]}


def speed_dial():
    """The speed dial at the foot of the screen between the thumbs: a round face whose arc and
    needle sweep 240 degrees up to the car's top speed with the boost, the km/h below the hub
    in the face's open bottom."""
    def part(name, size, sprite, color, pos=(0, 0), pivot=(0.5, 0.5), extra=None):
        image = {"type": "Image", "color": color, "sprite": picture(sprite), "raycastTarget": False}
        image.update(extra or {})
        return {"name": name, "components": [rect((0.5, 0.5), pos, size, pivot), image]}
    speed = {"name": "Speed", "components": [
        rect((0.5, 0.5), (0, 52), (150, 36)),
        {"type": "Text", "text": "0 km/h", "fontSize": 26, "alignment": "MiddleCenter", "raycastTarget": False}]}
    return {"name": "KmhClock", "components": [rect((0.5, 1), (0, -141), (210, 210))], "children": [
        part("Face", (210, 210), "DialFace", "#FFFFFF"),
        part("Arc", (210, 210), "DialArc", "#38D8FF",
             extra={"fillMethod": "Radial", "fillOrigin": 2, "fillClockwise": True, "fillAmount": 1 / 6}),
        # The needle turns about the hub: its picture's foot.
        part("Needle", (9, 82), "DialNeedle", "#FFFFFF", pivot=(0.5, 1)),
        part("Hub", (26, 26), "PlateRound", "#E8ECF0"),
        speed]}


def coins():
    """The player's coins, top right beside the map and pause buttons."""
    return {"name": "Coins", "components": [rect((1, 0), (-470, 110), (170, 62)),
                                            {"type": "Image", "color": "#0A0F16C0", "sprite": picture("PlateSquare"),
                                             "raycastTarget": False}],
            "children": [
                {"name": "Icon", "components": [rect((0, 0.5), (34, 0), (46, 46)),
                                                {"type": "Image", "color": "#FFFFFF", "sprite": picture("Coin"),
                                                 "raycastTarget": False}]},
                {"name": "Count", "components": [
                    rect((0, 0.5), (108, 0), (104, 44)),
                    {"type": "Text", "text": "0", "fontSize": 30, "alignment": "MiddleLeft", "raycastTarget": False}]}]}


def speed_lines():
    """Streaks over the whole screen while the boost burns, under every control: two sets that
    the HUD shows in turn."""
    def streaks(name):
        return {"name": name, "active": name.endswith("A"), "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": "#FFFFFFB0", "sprite": picture(name), "raycastTarget": False}]}
    return {"name": "SpeedLines", "active": False, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
        "children": [streaks("SpeedLinesA"), streaks("SpeedLinesB")]}


def parking_sensor_panel():
    """The parking sensors' lights, beside the driving controls rather than among them: a scene
    that hides its controls until the start still has the lights up for the sensors to find when
    the car arrives (they look for them once). A small car seen from above with three bars ahead
    of it and three behind, on the left between the top corner's buttons and the steering
    controls, right of the online player list. Every bar has a dim slot; a sensor shows the one light for how near its obstacle
    is, and none while nothing is near. A sensor lights its first indicator ("...Green") for its
    nearest level, so the lights are coloured by the distance they stand for, as the player reads
    them: the bar next to the car red, the middle one amber, the far one green."""
    bars = [("Green", 38, 44, "#FF3B30"), ("Yellow", 52, 62, "#FFC020"), ("Red", 66, 80, "#3CDC50")]
    slots, lights = [], []
    for side, sign in (("Front", -1), ("Back", 1)):
        for colour, offset, width, lit in bars:
            pos = (0, sign * offset)
            slots.append({"name": "Slot%s%s" % (side, colour), "components": [
                rect((0.5, 0.5), pos, (width, 9)), {"type": "Image", "color": "#FFFFFF30", "raycastTarget": False}]})
            lights.append({"name": "Sensor%s%s" % (side, colour), "active": False, "components": [
                rect((0.5, 0.5), pos, (width, 9)), {"type": "Image", "color": lit, "raycastTarget": False}]})
    car = {"name": "Car", "components": [
        rect((0.5, 0.5), (0, 0), (30, 52)), {"type": "Image", "color": "#E8ECF0C0", "raycastTarget": False}]}
    return {"name": "ParkingSensorPanel", "tag": "ParkingSensor", "components": [
        rect((0, 0), (360, 300), (100, 160)), {"type": "Image", "color": "#10182070", "raycastTarget": False}],
        "children": [car] + slots + lights}


def plated(control):
    """A worded control on the HUD's dark plate, as its pictured neighbours stand."""
    image = next(c for c in control["components"] if c["type"] == "Image")
    size = next(c for c in control["components"] if c["type"] == "RectTransform")["sizeDelta"]
    image.update({"color": DARK, "sprite": plate_for(size)})
    return control


def pause_glyph(pause_button):
    """A pause button drawn as the two bars on a dark plate instead of its "II"."""
    image = next(c for c in pause_button["components"] if c["type"] == "Image")
    image.update({"color": DARK, "sprite": picture("PlateSquare")})
    size = next(c for c in pause_button["components"] if c["type"] == "RectTransform")["sizeDelta"]
    pause_button["children"] = [icon("Pause", int(min(size) * 0.6))]
    return pause_button


def pause_menu_owner(name="PauseMenu"):
    """The object that runs the panels of pause_menu(): the `PauseMenu` behaviour, and the back key
    (Escape and the phone's) that pauses and resumes."""
    return {"name": name, "components": [
        {"type": "PauseMenu", "PauseMenuPaneli": {"ref": "Canvas/PausePanel"}, "Loading": {"ref": "Canvas/Loading"}},
        {"type": "BackKey", "panels": [{"ref": "Canvas/PausePanel"}],
         "closeButtons": [{"ref": "Canvas/PausePanel/Resume"}], "pauseButton": {"ref": "Canvas/PauseButton"}}]}


def pause_menu(owner, restart_method):
    """The pause button in the top right corner (clear of the 5 % edge margin), the pause panel and the loading overlay, all
    run by the `PauseMenu` on `owner`; `restart_method` is the panel's restart (a scene's own). Their words come from the
    game's one table of texts, as the game scene's pause panel's do."""
    import ui_kit as kit
    from menu_texts import tr as texts

    def pause_call(method):
        return kit.call(owner, "PauseMenu." + method)

    pause_button = pause_glyph(kit.button("PauseButton", "II", [pause_call("DuraklatButon")], (1, 0), (-140, 100),
                                          (120, 110), "#FFFFFF50", font=40))
    panel = kit.panel("PausePanel", [
        kit.label("Title", texts("PAUSED"), 60, (0.5, 0), (0, 75), (580, 90)),
        kit.button("Resume", texts("RESUME"), [pause_call("DevamEtButon")], (0.5, 0.5), (0, -10), (320, 110),
                   "#3CC050", font=34),
        kit.button("Restart", texts("RESTART"), [pause_call(restart_method)], (0.5, 1), (-150, -80), (270, 100),
                   "#F0A030", font=30),
        kit.button("Menu", texts("MENU"), [pause_call("AnaMenuyeDon")], (0.5, 1), (150, -80), (270, 100),
                   "#5A7AA0", font=30),
    ], color="#101820EE", box=(640, 440))
    loading = kit.panel("Loading", [kit.label("Text", texts("LOADING..."), 44)], color="#0B1420F0")
    return [pause_button, panel, loading]
