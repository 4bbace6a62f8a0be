"""The popups of the play scene's interface (language, age, rating, settings) and the row of
the language popup, built with make_canvas.py's building blocks (passed in as `b`).

Each popup is a full-screen shade (it takes the taps meant for what lies under it) holding a
panel; the popup behaviour on the shade shows and hides it, and animates the panel in.
"""

PANEL = "ui/panel.png"
ROW = (400, 120)
CLICK = "audio/sfx/click.wav"


def _button(b, name, pos, size, face, label, calls, anchor=(0.5, 0.5), guard=True, size_text=34, extra=()):
    comps = [b.rect(pos=pos, size=size, anchor=anchor), b.image(face, sliced=True), b.button(*calls),
             {"type": "SoundButton", "_audio": CLICK}]
    if guard:
        comps.append({"type": "AntiSpamClick"})
    comps += list(extra)
    return b.obj(name, comps, [
        b.obj("Label", [b.rect(size=(-24, -12), anchor=(0, 0), anchor_max=(1, 1)),
                        b.text(label, size=size_text, color=b.INK if face == "ui/button.png" else b.WHITE, auto=True,
                               min_size=14)]),
    ])


def _title(b, value, y=-24):
    return b.obj("Title", [b.rect(pos=(0, y), size=(-80, 70), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
                           b.text(value, size=50, color=b.GOLD, auto=True, min_size=24)])


def _close(b, target, method):
    return b.obj("Close", [b.rect(pos=(-18, -18), size=(80, 80), anchor=(1, 1), pivot=(1, 1)),
                           b.image("ui/button-red.png", sliced=True), b.button(b.call(target, method)),
                           {"type": "SoundButton", "_audio": CLICK}], [
        b.obj("Icon", [b.rect(size=(52, 52)), b.image("ui/icons/close.png", hit=False)]),
    ])


def _popup(b, name, kind, fields, size, children, animation):
    path = "Popups/" + name
    comp = dict({"type": kind, "popup": name if name != "Rate" else "RateUs", "popupAnimation": animation,
                 "panel": path + "/Panel"}, **fields)
    return b.obj(name, [b.stretch(), b.image(color=[0.03, 0.02, 0.08, 0.62]), comp], [
        b.obj("Panel", [b.rect(size=size), b.image(PANEL, sliced=True)], children),
    ], active=False)


def language_popup(b):
    base = "Popups/Language/Panel/"
    children = [
        _title(b, "Language"),
        b.obj("Rows", [b.rect(pos=(0, -110), size=(840, 3 * ROW[1] + 2 * 20), anchor=(0.5, 1), pivot=(0.5, 1)),
                       {"type": "LayoutGroup", "direction": "Grid", "cellSize": list(ROW), "spacing": [24, 20],
                        "constraintCount": 2, "childAlignment": "UpperCenter"}]),
        dict(_button(b, "Select", (0, 70), (320, 110), "ui/button-green.png", "OK",
                     [b.call("Popups/Language", "PopupLanguage.Confirm")], anchor=(0.5, 0)), active=False),
    ]
    fields = {"languageData": "ui/LanguageFlag.json", "rowTemplate": {"template": "LanguageRow"},
              "content": base + "Rows", "btnSelect": base + "Select"}
    return _popup(b, "Language", "PopupLanguage", fields, (900, 700), children, "MoveToUp")


def language_row(b):
    return b.obj("LanguageRow", [b.rect(size=ROW), b.image("ui/slot.png", sliced=True), b.button(),
                                 {"type": "SoundButton", "_audio": CLICK}], [
        b.obj("flag", [b.rect(pos=(20, 0), size=(112, 112), anchor=(0, 0.5), pivot=(0, 0.5)), b.image(hit=False)]),
        b.obj("name", [b.rect(pos=(-16, 0), size=(230, 80), anchor=(1, 0.5), pivot=(1, 0.5)),
                       b.text("", size=38, color=b.CREAM, auto=True, wrap=False, min_size=18)]),
        b.marker("select", ROW),
    ])


def born_popup(b):
    base = "Popups/Born/Panel/"
    step = lambda name, x, label, value: _button(b, name, (x, 20), (120, 120), "ui/button-blue.png", label,
                                                 [b.call("Popups/Born", "PopupBorn.ButtonBorn", value)], guard=False,
                                                 size_text=64)
    children = [
        _title(b, "How old are you?"),
        step("Minus", -230, "−", -1),
        b.obj("Value", [b.rect(pos=(0, 20), size=(260, 130)), b.image("ui/slot.png", sliced=True, hit=False)], [
            b.obj("Text", [b.stretch(), b.text("18", size=80, color=b.GOLD)]),
        ]),
        step("Plus", 230, "+", 1),
        _button(b, "Confirm", (0, 145), (320, 110), "ui/button-green.png", "OK",
                [b.call("Popups/Born", "PopupBorn.Confirm")], anchor=(0.5, 0)),
        b.obj("Countdown", [b.rect(pos=(0, 26), size=(-80, 50), anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0)),
                            b.text("Closes in {0} s", size=30, color=b.CREAM, localise=False)]),
    ]
    fields = {"autoHideText": base + "Countdown", "userOld": base + "Value/Text"}
    return _popup(b, "Born", "PopupBorn", fields, (820, 560), children, "Punch")


def rate_popup(b):
    stars = [b.obj("Star%d" % (i + 1), [b.rect(pos=(-200 + 100 * i, 0), size=(88, 88)),
                                        b.image("ui/icons/star.png", hit=False)]) for i in range(5)]
    children = [
        _close(b, "Popups/Rate", "PopupRate.Hide"),
        _title(b, "Enjoying the game?", y=-40),
        b.obj("Stars", [b.rect(pos=(0, -170), size=(520, 100), anchor=(0.5, 1), pivot=(0.5, 1))], stars),
        b.obj("Body", [b.rect(pos=(0, -290), size=(-100, 90), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
                       b.text("Give us five stars in the store!", size=36, color=b.CREAM, auto=True, min_size=18)]),
        _button(b, "RateNow", (-180, 80), (320, 110), "ui/button-green.png", "Rate now",
                [b.call("Popups/Rate", "PopupRate.Rate")], anchor=(0.5, 0)),
        _button(b, "NoThanks", (180, 80), (320, 110), "ui/button.png", "No, thanks",
                [b.call("Popups/Rate", "PopupRate.Rate1Star")], anchor=(0.5, 0)),
    ]
    return _popup(b, "Rate", "PopupRate", {}, (880, 600), children, "Punch")


def setting_popup(b):
    base = "Popups/Setting/Panel/"
    label = lambda value, y: b.obj("Label", [b.rect(pos=(60, y), size=(300, 70), anchor=(0, 1), pivot=(0, 0.5)),
                                             b.text(value, size=36, color=b.CREAM, align="MiddleLeft", auto=True,
                                                    min_size=18)])
    arrow = lambda name, x, glyph, step: _button(b, name, (x, 0), (90, 90), "ui/button-blue.png", glyph,
                                                 [b.call("Popups/Setting", "PopupSetting.SelectLanguage", step)],
                                                 anchor=(0, 0.5), guard=False, size_text=48)
    language_row = b.obj("LanguageRow", [b.rect(pos=(0, -170), size=(0, 100), anchor=(0, 1), anchor_max=(1, 1))], [
        label("Language", 0),
        arrow("Previous", 420, "<", -1),
        b.obj("Name", [b.rect(pos=(625, 0), size=(230, 80), anchor=(0, 0.5)),
                       b.text("English", size=36, color=b.GOLD, auto=True, min_size=16, localise=False)]),
        arrow("Next", 830, ">", 1),
    ])
    volume = b.obj("VolumeRow", [b.rect(pos=(0, -290), size=(0, 100), anchor=(0, 1), anchor_max=(1, 1))], [
        label("Sound effects", 0),
        b.obj("Volume", [b.rect(pos=(625, 0), size=(410, 44), anchor=(0, 0.5)), b.image("ui/slot.png", sliced=True),
                         {"type": "Slider", "fillRect": base + "VolumeRow/Volume/Fill",
                          "handleRect": base + "VolumeRow/Volume/Handles/Handle"}], [
            b.obj("Fill", [b.rect(size=(-12, -12), anchor=(0, 0), anchor_max=(1, 1)),
                           b.image("ui/loading-bar-fill.png", sliced=True, hit=False)]),
            b.obj("Handles", [b.stretch()], [
                b.obj("Handle", [b.rect(size=(56, 72)), b.image("ui/button.png", sliced=True, hit=False)]),
            ]),
        ]),
    ])
    music = b.obj("MusicRow", [b.rect(pos=(0, -410), size=(0, 100), anchor=(0, 1), anchor_max=(1, 1))], [
        label("Music", 0),
        b.obj("Icon", [b.rect(pos=(380, 0), size=(72, 72), anchor=(0, 0.5)), b.image("ui/icons/music.png", hit=False)]),
        b.obj("Switch", [b.rect(pos=(625, 0), size=(230, 90), anchor=(0, 0.5)), b.image("ui/button-green.png", sliced=True),
                         b.button(b.call("Popups/Setting", "PopupSetting.MusicSwitch")),
                         {"type": "SoundButton", "_audio": CLICK}, {"type": "AntiSpamClick", "timer": 0.3}], [
            b.obj("Text", [b.stretch(8), b.text("On", size=38, color=b.WHITE, auto=True, min_size=16, localise=False)]),
        ]),
    ])
    children = [
        _close(b, "Popups/Setting", "PopupCanvas.Hide"),
        _title(b, "Settings", y=-36),
        language_row, volume, music,
        _button(b, "RateUs", (-200, 60), (340, 100), "ui/button.png", "Rate us", [], anchor=(0.5, 0),
                extra=[{"type": "RatingButton"}]),
        _button(b, "Restore", (200, 60), (340, 100), "ui/button-blue.png", "Restore purchases", [], anchor=(0.5, 0),
                extra=[{"type": "RestoreButton"}]),
    ]
    fields = {"language": base + "LanguageRow/Name", "volume": base + "VolumeRow/Volume",
              "musicText": base + "MusicRow/Switch/Text"}
    return _popup(b, "Setting", "PopupSetting", fields, (1080, 720), children, "MoveToUp")


def popups(b):
    """The popups' canvas, above the home and game canvases, and the list the canvas manager
    passes every Show to."""
    items = [rate_popup(b), born_popup(b), language_popup(b), setting_popup(b)]
    root = b.obj("Popups", [b.rect(), {"type": "Canvas", "sortingOrder": 30}], items)
    return root, ["Popups/" + p["name"] for p in items]
