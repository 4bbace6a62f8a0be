#!/usr/bin/env python3
"""Writes the play scene's interface data from one description:

  data/templates/ui/UICanvas.json      the canvas manager with the home and game canvases
  data/templates/ui/ItemUI.json        one catalogue button
  data/ui/ItemDescriptionData.json     the catalogue: every item the game offers, by tab
  data/templates/ui/LanguageRow.json   one row of the language popup
  data/ui/LanguageTranslate.json       the translation table (rows in translations.py)
  data/ui/LanguageFlag.json            the selectable languages with their flags

Every text put on a canvas that has a letter in it is translated at run time (it carries a
LanguageLocalization), and the run fails when translations.py has no row for it.

    python3 data/ui/make_canvas.py            # write the three files
    python3 data/ui/make_canvas.py --check    # exit 1 if a file differs from what it would write

The JSON files are this script's output: change the layout here and run it again.

Units are those of the 1920 x 1080 reference canvas. Interface sprites are drawn at 4 screen
pixels an art pixel (96 px buttons, 96 px icons, 128 px catalogue icons), so sizes here are
whole multiples of those where a picture is shown at its own size.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import make_popups  # noqa: E402
import translations  # noqa: E402

# ---------------------------------------------------------------------------------------------
# The catalogue. Tabs list entries in this order; `type` is the WeaponType that a tab lists.

CATALOGUE = [
    # (PoolName, WeaponType, icon)
    ("Character", "None", "icons/items/character.png"),
    ("Zombie", "None", "icons/items/zombie.png"),
    ("Robot", "None", "icons/items/robot.png"),
    ("Grenade", "Explosives", "icons/items/grenade.png"),
    ("TimeBomb", "Explosives", "icons/items/time-bomb.png"),
    ("MolotovCocktail", "Explosives", "icons/items/molotov-cocktail.png"),
    ("LandMine", "Explosives", "icons/items/land-mine.png"),
    ("NuclearBomb", "Explosives", "icons/items/nuclear-bomb.png"),
    ("Pistol", "Gun", "icons/items/pistol.png"),
    ("Shotgun", "Gun", "icons/items/shotgun.png"),
    ("AK47", "Gun", "icons/items/ak47.png"),
    ("AR15", "Gun", "icons/items/ar15.png"),
    ("Sniper", "Gun", "icons/items/sniper.png"),
    ("Bow", "Gun", "icons/items/bow.png"),
    ("Axe", "Melee", "icons/items/axe.png"),
    ("Hammer", "Melee", "icons/items/hammer.png"),
    ("Katarina", "Melee", "icons/items/katarina.png"),
    ("Excalibur", "Melee", "icons/items/excalibur.png"),
    ("IceSword", "Melee", "icons/items/ice-sword.png"),
    ("Trident", "Melee", "icons/items/trident.png"),
    ("Aquila", "Melee", "icons/items/aquila.png"),
    ("SpikeSaw", "Melee", "icons/items/spike-saw.png"),
    ("WoodenCrate", "None", "icons/items/wooden-crate.png"),
]
ICON_SCALE = 0.875  # 128 px icons in 168 px buttons

# ---------------------------------------------------------------------------------------------
# Building blocks.

WHITE = [1, 1, 1, 1]
CREAM = [1, 0.96, 0.86, 1]
GOLD = "#ffe27a"
INK = [0.1, 0.08, 0.16, 1]


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    c = {"type": "RectTransform"}
    fields = [("anchorMin", anchor, (0.5, 0.5)), ("anchorMax", anchor_max or anchor, (0.5, 0.5)),
              ("pivot", pivot, (0.5, 0.5)), ("anchoredPosition", pos, (0, 0)), ("sizeDelta", size, (100, 100))]
    for key, value, default in fields:  # the engine's defaults are left out
        if tuple(value) != default:
            c[key] = list(value)
    return c


def stretch(inset=0):
    return rect(size=(-2 * inset, -2 * inset), anchor=(0, 0), anchor_max=(1, 1))


def image(sprite=None, sliced=False, color=None, hit=True, aspect=False):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
    if color is not None:
        c["color"] = color
    if not hit:
        c["raycastTarget"] = False
    if aspect:
        c["preserveAspect"] = True
    return c


def text(value, size=36, color=None, bold=True, align="MiddleCenter", auto=False, wrap=True, min_size=14,
         localise=True):
    """`localise`: a text with a letter in it is translated at run time (False: its owner
    translates it, or it is set from code)."""
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "bold": bold, "raycastTarget": False,
         "color": color if color is not None else WHITE}
    if localise and any(ch.isalpha() for ch in value):
        c["_localise"] = True
    if auto:
        c["autoSize"] = True
        c["minFontSize"] = min_size
    if not wrap:
        c["wrap"] = False
    return c


def call(target, method, argument=None):
    c = {"target": target, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def button(*calls):
    return {"type": "Button", "onClick": list(calls)}


LOCALISED = []  # every text given a LanguageLocalization, for the check against the table


def obj(name, components, children=None, active=None):
    for c in list(components):
        if c.pop("_localise", False):
            LOCALISED.append(c["text"])
            components = components + [{"type": "LanguageLocalization"}]
    o = {"name": name}
    if active is not None:
        o["active"] = active
    o["components"] = components
    if children:
        o["children"] = children
    return o


def canvas_manager_call(method, argument=None):
    return call("", "CanvasManager." + method, argument)


# ---------------------------------------------------------------------------------------------
# The pieces of the game canvas.

MENU_BUTTON = 110   # a thumb's width at phone sizes
MENU_ROW_Y = (-75, -200)
BADGE = 48


def marker(name, size, active=False, badge_below=False):
    """The chosen state of a button of `size` (a side, or (width, height)): a green frame round
    it with a tick badge at its corner. Buttons along the window's top edge take the badge at
    their lower corner, where the window does not cut it."""
    w, h = size if isinstance(size, tuple) else (size, size)
    corner, offset = ((1, 0), (-6, 6)) if badge_below else ((1, 1), (-6, -6))
    return obj(name, [rect(size=(w + 16, h + 16)), image("ui/select-frame.png", sliced=True, hit=False)], [
        obj("Badge", [rect(pos=offset, size=(BADGE, BADGE), anchor=corner, pivot=(0.5, 0.5)),
                      image("ui/select-badge.png", hit=False)]),
    ], active=active)


def icon_button(name, pos, face, icon, label, calls, anchor=(0, 1), size=MENU_BUTTON, extra=None):
    """A square button with an icon and a short label under it, inside the button."""
    children = [
        obj("Icon", [rect(pos=(0, 12), size=(72, 72)), image(icon, hit=False)]),
        obj("Label", [rect(pos=(0, 9), size=(-8, 26), anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0)),
                      text(label, size=20, color=INK if face == "ui/button.png" else CREAM, auto=True, wrap=False,
                           min_size=12)]),
    ]
    if extra:
        children += extra
    return obj(name, [rect(pos=pos, size=(size, size), anchor=anchor), image(face, sliced=True), button(*calls)],
               children)


def menu():
    """The side menu: ten buttons in two rows. buttonMenuRects lists them by index; the siblings
    are ordered so that, folded, each row shows its first button with the fold button on top."""
    x = lambda k: 75 + 125 * k
    row1, row2 = MENU_ROW_Y
    # Each tab button reads as the title of the panel it opens: the tab's id.
    tabs = ["Character", "Explosives", "Firearrms", "Stabbing"]
    by_index = {}
    for k, tab in enumerate(tabs):
        by_index[k] = icon_button("Tab" + tab, (x(k), row1), "ui/button-blue.png", "ui/icons/tab-%s.png" % tab.lower(),
                                  tab, [canvas_manager_call("TabSelect", tab)])
    # The fold button: its first child is the arrow that turns.
    by_index[4] = obj("MenuToggle", [rect(pos=(x(4), row1), size=(MENU_BUTTON, MENU_BUTTON), anchor=(0, 1)),
                                     image("ui/button.png", sliced=True), button(canvas_manager_call("TabSelect", ""))],
                      [obj("Arrow", [rect(size=(80, 80)), image("ui/icons/arrow.png", hit=False)])])
    second = [("PowerButton", "ui/button-green.png", "ui/icons/power.png", "Powers", "Power", "PowerSelect"),
              ("ToolButton", "ui/button-green.png", "ui/icons/tool.png", "Tools", "Tool", None),
              ("RemoveButton", "ui/button-red.png", "ui/icons/remove.png", "Remove", "Remove", "RemoveSelect"),
              ("MirrorButton", "ui/button.png", "ui/icons/mirror.png", "Mirror", "ItemReverse", "MirrorSelect"),
              ("ClearButton", "ui/button-red.png", "ui/icons/clear.png", "Clear", "Clear", None)]
    for k, (name, face, icon, label, method, mark) in enumerate(second):
        extra = [marker(mark, MENU_BUTTON)] if mark else None
        by_index[5 + k] = icon_button(name, (x(k), row2), face, icon, label, [canvas_manager_call(method)], extra=extra)
    siblings = [by_index[i] for i in (3, 2, 1, 0, 4, 9, 8, 7, 6, 5)]
    paths = ["GameUICanvas/Menu/" + by_index[i]["name"] for i in range(10)]
    return obj("Menu", [stretch()], siblings), paths


def top_right():
    """Home, reset, pause and play, and the hide toggle, along the top right."""
    x = lambda k: -75 - 125 * k
    y = MENU_ROW_Y[0]
    base = "GameUICanvas/TopRight/"
    home = icon_button("HomeButton", (x(0), y), "ui/button-blue.png", "ui/icons/home.png", "Home",
                       [canvas_manager_call("Home")], anchor=(1, 1))
    reset = icon_button("ResetButton", (x(1), y), "ui/button-red.png", "ui/icons/reset.png", "Reset",
                        [canvas_manager_call("Reset")], anchor=(1, 1))
    pause = icon_button("PauseButton", (x(2), y), "ui/button.png", "ui/icons/pause.png", "Pause",
                        [canvas_manager_call("Pause"),
                         call(base + "PauseButton", "GameObject.SetActive", False),
                         call(base + "PlayButton", "GameObject.SetActive", True),
                         call("GameUICanvas/PausedLabel", "GameObject.SetActive", True)], anchor=(1, 1))
    play = icon_button("PlayButton", (x(2), y), "ui/button-green.png", "ui/icons/play.png", "Play",
                       [canvas_manager_call("Play"),
                        call(base + "PlayButton", "GameObject.SetActive", False),
                        call(base + "PauseButton", "GameObject.SetActive", True),
                        call("GameUICanvas/PausedLabel", "GameObject.SetActive", False)], anchor=(1, 1))
    play["active"] = False
    hide = icon_button("HideButton", (x(3), y), "ui/button.png", "ui/icons/hide.png", "Hide",
                       [canvas_manager_call("Hide")], anchor=(1, 1),
                       extra=[marker("HideSelect", MENU_BUTTON, badge_below=True)])
    saves = icon_button("SavesButton", (x(4), y), "ui/button-blue.png", "ui/icons/saves.png", "Saves",
                        [call("GameUICanvas/SavesPopup", "YardsPopup.Open")], anchor=(1, 1))
    for b in (home, reset):  # each reloads or clears: a second tap must not act again
        b["components"].append({"type": "AntiSpamClick"})
    # The speed button shows the game's speed in large print where the others show an icon. The
    # row is full at 700 x 900, so it sits at the right edge under the counter and the pause label.
    speed = icon_button("SpeedButton", (x(0), -395), "ui/button.png", "ui/icons/play.png", "Speed",
                        [canvas_manager_call("ChangeSpeed")], anchor=(1, 1))
    speed["children"][0] = obj("Speed", [rect(pos=(0, 14), size=(100, 64)), text("1x", size=40, color=INK, auto=True, wrap=False, min_size=20, localise=False)])
    # Undo and the settings under it, in the same column: the bottom panels open left of this
    # column, so no panel covers any of the three at any width.
    undo = icon_button("UndoButton", (x(0), -520), "ui/button.png", "ui/icons/undo.png", "Undo",
                       [call("", "YardUndo.Undo")], anchor=(1, 1))
    settings = icon_button("SettingsButton", (x(0), -645), "ui/button.png", "ui/icons/settings.png", "Settings",
                           [canvas_manager_call("Setting")], anchor=(1, 1))
    return obj("TopRight", [stretch()], [home, reset, pause, play, hide, saves, speed, undo, settings])


def counter():
    # Under the top-right buttons, right-aligned with them: the left menu is 630 units wide and
    # the top-right row 505, so a counter between them would meet the menu on any canvas
    # narrower than about 1600 units (a 4:3 screen is 1663, a 700 x 900 window 1270).
    return obj("Counter", [rect(pos=(-20, -145), size=(300, 96), anchor=(1, 1), pivot=(1, 1)),
                           image("ui/panel.png", sliced=True, color=[1, 1, 1, 0.92], hit=False)], [
        obj("Figure", [rect(pos=(20, 0), size=(72, 72), anchor=(0, 0.5), pivot=(0, 0.5)),
                       image("icons/items/character.png", hit=False)]),
        obj("Count", [rect(pos=(-18, 0), size=(180, 70), anchor=(1, 0.5), pivot=(1, 0.5)),
                      text("0 / 10", size=44, color=GOLD)]),
    ])


def spawn_chip():
    """Shown while an item waits to be placed: its icon, and a button that cancels the choice.
    Beside the counter, on its left."""
    return obj("SpawnChip", [rect(pos=(-334, -145), size=(200, 96), anchor=(1, 1), pivot=(1, 1)),
                             image("ui/panel.png", sliced=True, color=[1, 1, 1, 0.92], hit=False)], [
        obj("Icon", [rect(pos=(16, 0), size=(72, 72), anchor=(0, 0.5), pivot=(0, 0.5)),
                     image(hit=False, aspect=True)]),
        obj("Cancel", [rect(pos=(-14, 0), size=(72, 72), anchor=(1, 0.5), pivot=(1, 0.5)),
                       image("ui/button-red.png", sliced=True), button(canvas_manager_call("CancelItem"))], [
            obj("Icon", [rect(size=(48, 48)), image("ui/icons/close.png", hit=False)]),
        ]),
    ], active=False)


def paused_label():
    # Under the counter, clear of the menu and the catalogue on the left at any width.
    return obj("PausedLabel", [rect(pos=(-20, -255), size=(300, 64), anchor=(1, 1), pivot=(1, 1)),
                               image("ui/panel.png", sliced=True, color=[1, 1, 1, 0.85], hit=False)], [
        obj("Text", [stretch(), text("PAUSED", size=38, color=[0.55, 0.85, 1, 1])]),
    ], active=False)


CATALOGUE_TOP = 268  # below the menu's second row
CATALOGUE_WIDTH = 590
CATALOGUE_CELL = (168, 172)


def catalogue_panel():
    """The sliding catalogue, as tall as its buttons: pinned to the top-left corner with its
    right edge on the anchor, so anchored X 0 hides it and X 600 shows it."""
    inner = CATALOGUE_WIDTH - 20
    return obj("TabPanel", [rect(pos=(0, -CATALOGUE_TOP), size=(CATALOGUE_WIDTH, 400), anchor=(0, 1), pivot=(1, 1)),
                            image("ui/panel.png", sliced=True),
                            {"type": "LayoutGroup", "direction": "Vertical", "paddingTop": 12, "paddingBottom": 22,
                             "spacing": [0, 6], "childAlignment": "UpperCenter", "fitContent": True}], [
        obj("Header", [rect(size=(inner, 72))], [
            obj("Title", [rect(pos=(18, 0), size=(-110, 64), anchor=(0, 0.5), anchor_max=(1, 0.5), pivot=(0, 0.5)),
                          text("", size=40, color=GOLD, align="MiddleLeft", auto=True, wrap=False, min_size=20)]),
            obj("Close", [rect(pos=(-6, 0), size=(72, 72), anchor=(1, 0.5), pivot=(1, 0.5)),
                          image("ui/button-red.png", sliced=True), button(canvas_manager_call("TabSelect", "1"))], [
                obj("Icon", [rect(size=(48, 48)), image("ui/icons/close.png", hit=False)]),
            ]),
        ]),
        obj("Items", [rect(size=(inner, 0)),
                      {"type": "LayoutGroup", "direction": "Grid", "cellSize": list(CATALOGUE_CELL), "spacing": [14, 14],
                       "constraintCount": 3, "childAlignment": "UpperCenter", "fitContent": True}]),
    ])


PANEL_BOTTOM = 200  # above the banner, which is 90 px high, at any window size
PANEL_RIGHT = -150  # left of the right-hand column of buttons (speed, settings)
PANEL_COLUMNS = 3
PANEL_BUTTON = (140, 150)
PANEL_SPACING = 14


def bottom_panel(name, title, buttons, close_method, hidden_y, content_name):
    """A panel that slides up from below the screen at its right side, away from the middle of
    the field where the figures stand: anchored Y 0 shows it, `hidden_y` hides it."""
    rows = -(-len(buttons) // PANEL_COLUMNS)
    content_height = rows * PANEL_BUTTON[1] + (rows - 1) * PANEL_SPACING
    strip_height = content_height + 100
    width = PANEL_COLUMNS * PANEL_BUTTON[0] + (PANEL_COLUMNS - 1) * PANEL_SPACING + 60
    assert PANEL_BOTTOM + strip_height <= -hidden_y, name + " would show while hidden"
    return obj(name, [rect(pos=(PANEL_RIGHT, hidden_y), size=(width, PANEL_BOTTOM + strip_height), anchor=(1, 0),
                           pivot=(1, 0))], [
        obj("Background", [rect(pos=(0, PANEL_BOTTOM), size=(0, strip_height), anchor=(0, 0), anchor_max=(1, 0),
                                pivot=(0.5, 0)),
                           image("ui/panel.png", sliced=True)], [
            obj("Title", [rect(pos=(28, -10), size=(-140, 50), anchor=(0, 1), anchor_max=(1, 1), pivot=(0, 1)),
                          text(title, size=34, color=GOLD, align="MiddleLeft")]),
            obj("Close", [rect(pos=(-14, -12), size=(64, 64), anchor=(1, 1), pivot=(1, 1)),
                          image("ui/button-red.png", sliced=True), button(canvas_manager_call(close_method))], [
                obj("Icon", [rect(size=(44, 44)), image("ui/icons/close.png", hit=False)]),
            ]),
            obj(content_name, [rect(pos=(0, 20), size=(-40, content_height), anchor=(0, 0), anchor_max=(1, 0),
                                    pivot=(0.5, 0)),
                               {"type": "LayoutGroup", "direction": "Grid", "cellSize": list(PANEL_BUTTON),
                                "spacing": [PANEL_SPACING, PANEL_SPACING], "constraintCount": PANEL_COLUMNS,
                                "childAlignment": "UpperCenter"}], buttons),
        ]),
    ])


def choice_button(name, icon, method, mark=None):
    children = [
        obj("Icon", [rect(pos=(0, 14), size=(96, 96)), image(icon, hit=False)]),
        obj("Label", [rect(pos=(0, 8), size=(-8, 28), anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0)),
                      text(name, size=22, color=CREAM, auto=True, wrap=False, min_size=12)]),
    ]
    if mark:
        children.append(marker(mark, PANEL_BUTTON))
    return obj(name, [rect(size=PANEL_BUTTON), image("ui/slot.png", sliced=True),
                      button(canvas_manager_call(method, name))], children)


def power_panel():
    powers = [("Wind", "wind"), ("Gravity", "gravity"), ("Lighting", "lighting"), ("Fire", "fire"), ("Ice", "ice"),
              ("Water", "water")]
    buttons = [choice_button(n, "ui/icons/power-%s.png" % f, "PowerByName") for n, f in powers]
    return bottom_panel("PowerPanel", "Powers", buttons, "Power", -700, "Powers")


def tool_panel():
    tools = ["Rope", "Wood", "Steel", "Spring", "Bandage"]
    buttons = [choice_button(n, "ui/icons/tool-%s.png" % n.lower(), "ToolByName", mark="SelectTool") for n in tools]
    return bottom_panel("ToolPanel", "Tools", buttons, "Tool", -800, "ToolContent")


SAVE_ROWS = 4
SAVE_ROW_PITCH = 136
# 1240 x 760: narrower than a 700 x 900 window's 1270, and, raised by 40, clear of the banner
# (about 80 units at 21:9, 135 at 16:9) and of the top of a 21:9 screen's 942.
SAVES_PANEL = (1240, 760)
SAVES_RAISE = 40


def text_button(name, pos, size, face, label, calls, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return obj(name, [rect(pos=pos, size=size, anchor=anchor, pivot=pivot), image(face, sliced=True), button(*calls)], [
        obj("Label", [stretch(6), text(label, size=26, color=INK if face == "ui/button.png" else CREAM, auto=True,
                                       wrap=False, min_size=12)]),
    ])


KEY_ROWS = ["1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"]


def key_pad(act):
    """Letters for a name on a screen with no keyboard: shown over the saves while a slot is
    renamed. The keys' letters are set from code (the case key turns them)."""
    w, h, gap = 104, 92, 10
    key = lambda name, pos, size, label, calls, face="ui/button.png": obj(name, [
        rect(pos=pos, size=size), image(face, sliced=True), button(*calls)], [
        obj("Label", [stretch(6), text(label, size=40, color=INK, auto=True, wrap=False, min_size=16, localise=False)])])
    keys = []
    for r, row in enumerate(KEY_ROWS):
        left = -(len(row) * (w + gap) - gap) / 2 + w / 2
        for c, ch in enumerate(row):
            keys.append(key("Key" + ch, (left + c * (w + gap), 200 - r * (h + gap)), (w, h), ch, act("Key", ch)))
    y = 200 - len(KEY_ROWS) * (h + gap)
    keys += [
        key("Case", (-470, y), (160, h), "Aa", act("KeyCase")),
        key("Space", (-130, y), (480, h), "", act("Key", " ")),
        key("Back", (190, y), (120, h), "\u2190", act("KeyBack")),
        text_button("OK", (370, y), (200, h), "ui/button-green.png", "OK", act("KeyEnter")),
        obj("Cancel", [rect(pos=(530, y), size=(h, h)), image("ui/button-red.png", sliced=True),
                       button(*act("KeyCancel"))], [obj("Icon", [rect(size=(56, 56)), image("ui/icons/close.png", hit=False)])]),
    ]
    # Below the panel's title row: its close button stays in reach.
    return obj("Keys", [rect(pos=(0, -50), size=(0, -100), anchor=(0, 0), anchor_max=(1, 1)),
                        image("ui/panel.png", sliced=True, color=[0.1, 0.08, 0.16, 0.96])], [
        obj("Name", [rect(pos=(0, 300), size=(1100, 80)), text("", size=44, color=GOLD, auto=True, wrap=False,
                                                                 localise=False)]),
    ] + keys, active=False)


def saves_popup():
    """The saved yards: the newest slots with thumbnail, name, map and date, and what can be done
    with each. Filled and driven by YardsPopup."""
    popup = "GameUICanvas/SavesPopup"
    act = lambda method, arg=None: [call(popup, "YardsPopup." + method, arg)]
    rows = []
    for k in range(SAVE_ROWS):
        i = str(k)
        rows.append(obj("Slot" + i, [rect(pos=(0, -20 - SAVE_ROW_PITCH * k), size=(-40, 128), anchor=(0, 1),
                                         anchor_max=(1, 1), pivot=(0.5, 1)),
                                    image("ui/slot.png", sliced=True, hit=False)], [
            obj("Thumb", [rect(pos=(12, 0), size=(224, 126), anchor=(0, 0.5), pivot=(0, 0.5)),
                          {"type": "RawImage"}]),
            obj("Name", [rect(pos=(252, -8), size=(360, 50), anchor=(0, 1), pivot=(0, 1)),
                         text("", size=34, color=GOLD, align="MiddleLeft", auto=True, wrap=False)]),
            obj("Info", [rect(pos=(252, 8), size=(360, 52), anchor=(0, 0), pivot=(0, 0)),
                         text("", size=24, color=CREAM, align="MiddleLeft", auto=True, min_size=12)]),
            text_button("Load", (-438, 0), (130, 96), "ui/button-green.png", "Load", act("Load", i), anchor=(1, 0.5),
                        pivot=(1, 0.5)),
            text_button("Rename", (-296, 0), (130, 96), "ui/button.png", "Rename", act("Rename", i),
                        anchor=(1, 0.5), pivot=(1, 0.5)),
            text_button("Export", (-154, 0), (130, 96), "ui/button-blue.png", "Export", act("Export", i),
                        anchor=(1, 0.5), pivot=(1, 0.5)),
            text_button("Delete", (-12, 0), (130, 96), "ui/button-red.png", "Delete", act("Delete", i),
                        anchor=(1, 0.5), pivot=(1, 0.5)),
        ]))
    confirm = obj("Confirm", [stretch(), image("ui/panel.png", sliced=True, color=[0.1, 0.08, 0.16, 0.94])], [
        obj("Question", [rect(pos=(0, 80), size=(900, 120)), text("", size=36, color=CREAM)]),
        text_button("Yes", (-130, -80), (220, 100), "ui/button-red.png", "Delete", act("ConfirmYes")),
        text_button("No", (130, -80), (220, 100), "ui/button.png", "Keep", act("ConfirmNo")),
    ], active=False)
    panel = obj("Panel", [rect(pos=(0, SAVES_RAISE), size=SAVES_PANEL), image("ui/panel.png", sliced=True)], [
        obj("Title", [rect(pos=(30, -14), size=(600, 60), anchor=(0, 1), pivot=(0, 1)),
                      text("Saves", size=40, color=GOLD, align="MiddleLeft")]),
        text_button("SaveNew", (-100, -14), (240, 70), "ui/button-green.png", "Save yard", act("SaveNew"),
                    anchor=(1, 1), pivot=(1, 1)),
        obj("Close", [rect(pos=(-14, -14), size=(70, 70), anchor=(1, 1), pivot=(1, 1)),
                      image("ui/button-red.png", sliced=True), button(*act("Close"))], [
            obj("Icon", [rect(size=(48, 48)), image("ui/icons/close.png", hit=False)]),
        ]),
        obj("Slots", [rect(pos=(0, -96), size=(0, -170), anchor=(0, 0), anchor_max=(1, 1), pivot=(0.5, 1))], rows),
        obj("Status", [rect(pos=(30, 16), size=(-60, 50), anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0)),
                       text("", size=24, color=CREAM, align="MiddleLeft", auto=True, min_size=12)]),
        confirm,
        key_pad(act),
    ])
    return obj("SavesPopup", [stretch(), image(color=[0, 0, 0, 0.55]), {"type": "YardsPopup"}], [panel], active=False)


def hint():
    """Shown until the first tab opens."""
    return obj("TabHint", [rect(pos=(30, -270), size=(560, 60), anchor=(0, 1), pivot=(0, 1)),
                           image("ui/panel.png", sliced=True, color=[1, 1, 1, 0.85], hit=False)], [
        obj("Text", [stretch(8), text("Pick a tab, then tap the ground", size=28, color=CREAM, auto=True)]),
    ])


def game_canvas():
    menu_obj, menu_paths = menu()
    children = [catalogue_panel(), power_panel(), tool_panel(), hint(), menu_obj, top_right(), counter(),
                spawn_chip(), paused_label(), saves_popup()]
    return obj("GameUICanvas", [rect(), {"type": "Canvas", "sortingOrder": 10}, {"type": "CanvasGroup", "alpha": 0},
                                {"type": "UICanvas"}],
               children, active=False), menu_paths


# ---------------------------------------------------------------------------------------------
# The home canvas.

MAPS = ["Default", "Autumn", "Game", "Space"]
MAP_LABELS = {"Default": "Meadow", "Autumn": "Autumn", "Game": "City", "Space": "Space"}


MAP_CARD = (372, 262)


def map_button(name):
    return obj("Map_" + name, [rect(size=MAP_CARD), image("ui/slot.png", sliced=True),
                               button(canvas_manager_call("MapSelect", name))], [
        obj("Preview", [rect(pos=(0, 22), size=(320, 180)), image("ui/maps/%s.png" % name.lower(), hit=False)]),
        obj("Label", [rect(pos=(0, 10), size=(-20, 40), anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0)),
                      text(MAP_LABELS[name], size=30, color=CREAM)]),
        marker("Select", (372, 262), active=(name == "Default")),
    ])


def main_canvas():
    maps = [map_button(n) for n in MAPS]
    return obj("MainUICanvas", [rect(), {"type": "Canvas", "sortingOrder": 10}, {"type": "CanvasGroup"},
                                {"type": "UICanvas"}], [
        # Everything but the play button hangs from the top, so short screens push nothing into the logo.
        # The map cards on a shade under their title, in as many columns as the width takes
        # (four from 4:3 on, two rows of two on a tall window), the shade as tall as the rows.
        obj("Maps", [rect(pos=(0, -296), size=(0, 400), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
                     image(color=[0.06, 0.05, 0.12, 0.45], hit=False),
                     {"type": "LayoutGroup", "direction": "Grid", "cellSize": list(MAP_CARD), "spacing": [38, 24],
                      "paddingLeft": 20, "paddingRight": 20, "paddingTop": 96, "paddingBottom": 42,
                      "childAlignment": "UpperCenter", "fitContent": True, "balanceRows": True}], maps),
        obj("Logo", [rect(pos=(0, -24), size=(648, 276), anchor=(0.5, 1), pivot=(0.5, 1)),
                     image("ui/logo.png", hit=False, aspect=True),
                     {"type": "DWAnimation", "dWAnimtionTypes": ["Scale", "LoopScale"]}]),
        obj("MapTitle", [rect(pos=(0, -308), size=(800, 56), anchor=(0.5, 1), pivot=(0.5, 1)),
                         text("Choose a map", size=42, color=GOLD)]),
        obj("PlayButton", [rect(pos=(0, 150), size=(440, 150), anchor=(0.5, 0), pivot=(0.5, 0.5)),
                           image("ui/button-green.png", sliced=True), button(canvas_manager_call("StartGame")),
                           {"type": "AntiSpamClick"}, {"type": "DWAnimation", "dWAnimtionTypes": ["Scale", "LoopScale"]}],
            [
            obj("Icon", [rect(pos=(-110, 0), size=(96, 96)), image("ui/icons/play.png", hit=False)]),
            obj("Label", [rect(pos=(40, 0), size=(240, 90)), text("PLAY", size=64, color=WHITE, auto=True)]),
        ]),
        icon_button("SettingsButton", (-75, -75), "ui/button.png", "ui/icons/settings.png", "Settings",
                    [canvas_manager_call("Setting")], anchor=(1, 1)),
    ])


def ui_canvas():
    game, menu_paths = game_canvas()
    popup_root, popup_paths = make_popups.popups(sys.modules[__name__])
    manager = {
        "type": "CanvasManager",
        "canvas": ["MainUICanvas", "GameUICanvas"],
        "tmp_NumberOfCharacter": "GameUICanvas/Counter/Count",
        "mapUIObjects": ["MainUICanvas/Maps/Map_" + m for m in MAPS],
        "buttonMenuRects": menu_paths,
        "data": "ui/ItemDescriptionData.json",
        "tabText": "GameUICanvas/TabPanel/Header/Title",
        "speedText": "GameUICanvas/TopRight/SpeedButton/Speed",
        "tabPanel": "GameUICanvas/TabPanel",
        "flipButton": "GameUICanvas/TabHint",
        "itemTemplate": {"template": "ItemUI"},
        "itemParent": "GameUICanvas/TabPanel/Items",
        "reverseSelectObject": "GameUICanvas/Menu/MirrorButton/MirrorSelect",
        "powerSelectObject": "GameUICanvas/Menu/PowerButton/PowerSelect",
        "lstPowerPanel": "GameUICanvas/PowerPanel",
        "lstToolPanel": "GameUICanvas/ToolPanel",
        "toolContent": "GameUICanvas/ToolPanel/Background/ToolContent",
        "removeSelectObject": "GameUICanvas/Menu/RemoveButton/RemoveSelect",
        "hideSelectObject": "GameUICanvas/TopRight/HideButton/HideSelect",
        "spawnChip": "GameUICanvas/SpawnChip",
        "spawnChipIcon": "GameUICanvas/SpawnChip/Icon",
        "pauseButton": "GameUICanvas/TopRight/PauseButton",
        "backButtons": ["GameUICanvas/SavesPopup/Panel/Confirm/No", "GameUICanvas/SavesPopup/Panel/Keys/Cancel",
                        "GameUICanvas/SavesPopup/Panel/Close"],
        "popupCanvas": popup_paths,
    }
    # The rating popup's second timer, beside the canvas manager's own (they agree: see AutoRate.h).
    return {"name": "Canvas", "components": [manager, {"type": "AutoRate"}],
            "children": [main_canvas(), game, popup_root]}


def item_ui():
    return obj("ItemUI", [rect(size=CATALOGUE_CELL), image("ui/slot.png", sliced=True), button(call("", "ItemUI.OnClick")),
                          {"type": "ItemUI", "icon": "Icon", "text": "Label", "select": "Select"}], [
        obj("Icon", [rect(pos=(0, 24), size=(128, 128)), image(hit=False)]),
        obj("Label", [rect(pos=(0, 6), size=(-12, 50), anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0)),
                      dict(text("", size=23, color=CREAM, auto=True, min_size=16), lineSpacing=0.85)]),
        marker("Select", CATALOGUE_CELL, active=False),
    ])


def item_data():
    return {"itemDescriptions": [{"name": n, "type": t, "icon": i, "scale": ICON_SCALE, "rotation": 0}
                                 for n, t, i in CATALOGUE]}


# ---------------------------------------------------------------------------------------------

OUTPUTS = {
    os.path.join(DATA, "templates", "ui", "UICanvas.json"): ui_canvas,
    os.path.join(DATA, "templates", "ui", "ItemUI.json"): item_ui,
    os.path.join(DATA, "ui", "ItemDescriptionData.json"): item_data,
    os.path.join(DATA, "templates", "ui", "LanguageRow.json"): lambda: make_popups.language_row(sys.modules[__name__]),
    os.path.join(DATA, "ui", "LanguageTranslate.json"): translations.table,
    os.path.join(DATA, "ui", "LanguageFlag.json"): translations.flags,
}


def dump(value, indent=0, width=112):
    """JSON with every value that fits on one line kept on one line."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [pad + json.dumps(k) + ": " + dump(v, indent + 2, width) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dump(v, indent + 2, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def render(make):
    return dump(make()) + "\n"


def main(argv):
    check = "--check" in argv
    differs = []
    for path, make in OUTPUTS.items():
        body = render(make)
        old = open(path).read() if os.path.exists(path) else None
        if old == body:
            continue
        differs.append(path)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(body)
    for p in differs:
        print(("differs: " if check else "wrote: ") + os.path.relpath(p, DATA))
    keys = {row[0] for row in translations.ROWS}
    untranslated = sorted(set(LOCALISED) - keys)
    if untranslated:
        print("no row in translations.py for: " + ", ".join(untranslated))
        return 1
    return 1 if check and differs else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
