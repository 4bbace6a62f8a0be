"""Explosives, the time bomb's countdown digits, and the construction tools.

The tools are drawn by a line between their two ends, so their world sprites are strips
that tile along the line (x is along the line) and a cap for each end; their catalogue and
panel icons show the tool as an object (a coil of rope, a plank, a beam...).
"""
import font
from palette import (STEEL_HI, STEEL, STEEL_MID, STEEL_DK, GUN, GUN_DK, WOOD_HI, WOOD,
                     WOOD_DK, RED, RED_DK, ORANGE, YELLOW, OLIVE, OLIVE_DK, GREEN, GREEN_DK,
                     GLASS, GLASS_HI, CREAM, ROPE, ROPE_DK, WHITE, INK, GOLD, PINK)
from raster import Canvas, rgb, shade


def grenade(p):
    p.ellipse(4, 6.5, 4, 4.5, GREEN_DK, "body")
    p.ellipse(3.5, 6, 3, 3.6, GREEN, "body")
    for y in (4.5, 7.5):
        p.rect(0.5, y, 7.5, y + 0.8, GREEN_DK, "groove")
    p.rect(3.5, 0.5, 4.5, 11, GREEN_DK, "groove")
    p.rect(2.5, 1, 5.5, 2.5, STEEL_MID, "cap")
    p.poly([(5, 1), (7.5, 1.5), (8, 6), (7, 6), (6.5, 2.5), (5, 2.5)], STEEL, "lever")
    p.ring(1.5, 1.5, 1.5, 0.7, YELLOW, "pin")


DISPLAY = (5, 5, 11, 10)  # the countdown window of the time bomb, design pixels


def time_bomb(p):
    for x0 in (0.5, 5.5, 10.5):
        p.rect(x0, 2, x0 + 5, 12, RED, "stick")
        p.rect(x0 + 0.5, 2, x0 + 1.5, 12, rgb("f2705e"), "stick")
        p.ellipse(x0 + 2.5, 2, 2.5, 1.2, rgb("f2c2a8"), "cap")
    p.rect(0, 6, 16, 8, GUN_DK, "strap")
    p.rect(3, 3.5, 13, 11, GUN, "clock")
    x0, y0, x1, y1 = DISPLAY
    p.rect(x0, y0, x1, y1, rgb("10211a"), "lcd")
    p.line(4, 2, 2.5, 0.3, 0.8, YELLOW, "wire")
    p.line(12, 2, 13.5, 0.3, 0.8, RED_DK, "wire")
    p.px(12, 4, RED, "led")


def molotov(p):
    p.poly([(1, 7), (2.5, 5), (4.5, 5), (6, 7), (6, 14), (1, 14)], GLASS, "bottle")
    p.rect(1, 10, 6, 14, ORANGE, "fuel")
    p.rect(1.6, 7.5, 2.6, 13.5, GLASS_HI, "shine")
    p.rect(2.5, 2, 4.5, 5.2, GLASS, "neck")
    p.poly([(2, 3), (5, 2.5), (4.5, 0.5), (3, 1.5)], CREAM, "rag")
    p.poly([(3.5, 1), (4.5, -0.5), (6, -2), (6.5, 0.5), (5.5, 1.5)], YELLOW, "flame")


def nuke(p):
    p.rect(0, 1, 5, 10, GUN, "fin")
    p.rect(0, 4.8, 6, 6.2, GUN_DK, "fin")
    p.ellipse(14, 5.5, 10, 5.5, YELLOW, "body")
    p.rect(6, 2, 7.5, 9, GOLD, "band")
    p.ring(14, 5.5, 0.9, 0, INK, "mark")
    for a0 in (-90, 30, 150):
        p.ring(14, 5.5, 4.2, 1.7, INK, "mark", a0 - 28, a0 + 28)
    p.rect(22.5, 4.8, 24, 6.2, RED, "nose")


def land_mine(p):
    p.poly([(0, 6), (1.5, 2.5), (10.5, 2.5), (12, 6)], OLIVE_DK, "body")
    p.rect(1, 2.5, 11, 3.5, OLIVE, "body")
    p.rect(4, 1, 8, 2.5, STEEL_MID, "plate")
    p.rect(4, 1, 8, 1.6, STEEL, "plate")
    p.px(9.5, 1.5, RED, "led")


def _time_bomb_icon_digit(p):
    """The icon shows a digit in the window; in play the countdown sprite sits there."""
    x0, y0, _, _ = DISPLAY
    for y, row in enumerate(font.glyph("5", font.DIGITS_3X5)):
        for x, ch in enumerate(row):
            if ch != ".":
                p.px(x0 + 1.5 + x, y0 + y, rgb("ff4b3a"), "lcd-on")


EXPLOSIVES = [
    {"name": "Grenade", "size": (8, 11), "draw": grenade, "points": {"point": (4, 6)}},
    {"name": "TimeBomb", "size": (16, 12), "draw": time_bomb,
     "iconExtra": _time_bomb_icon_digit,
     "points": {"point": (8, 7), "display": ((DISPLAY[0] + DISPLAY[2]) / 2.0,
                                             (DISPLAY[1] + DISPLAY[3]) / 2.0)}},
    {"name": "MolotovCocktail", "size": (7, 16), "draw": molotov, "iconAngle": 0.0,
     "offsetY": 2, "points": {"point": (3.5, 11)}},
    {"name": "NuclearBomb", "size": (24, 11), "draw": nuke, "iconAngle": -30.0,
     "points": {"point": (12, 5.5)}},
    {"name": "LandMine", "size": (12, 6), "draw": land_mine, "iconAngle": 0.0,
     "points": {"point": (6, 4)}},
]

LCD_ON = rgb("ff4b3a")


def countdown_digit(n):
    """A digit for the time bomb's window: lit segments on transparent, sized to the window."""
    x0, y0, x1, y1 = DISPLAY
    c = Canvas(x1 - x0, y1 - y0)
    glyph = font.glyph(str(n), font.DIGITS_3X5)
    gx = (c.w - len(glyph[0])) // 2
    gy = (c.h - len(glyph)) // 2
    for y, row in enumerate(glyph):
        for x, ch in enumerate(row):
            if ch != ".":
                c.set(gx + x, gy + y, LCD_ON, "lcd")
    return c


# ---- construction tools ------------------------------------------------------------------
def rope_icon(p):
    for i, r in enumerate((10, 7.5, 5)):
        p.ring(12, 12, r + 1.2, r - 1.2, ROPE if i % 2 == 0 else ROPE_DK, "coil")
    p.ring(12, 12, 11.2, 8.8, ROPE, "coil")
    p.line(19, 18, 23, 23, 2.4, ROPE, "end")
    p.rect(21.5, 21.5, 24, 24, ROPE_DK, "end")


def wood_icon(p):
    p.rect(0, 4, 24, 9, WOOD, "plank")
    p.rect(0, 4, 24, 5, WOOD_HI, "plank")
    p.rect(2, 6.5, 9, 7.2, WOOD_DK, "grain")
    p.rect(12, 7, 21, 7.7, WOOD_DK, "grain")
    p.ellipse(15, 6, 1.3, 0.8, WOOD_DK, "knot")
    for x in (1.5, 21.5):
        p.rect(x, 6, x + 1, 7, STEEL_MID, "nail")


def steel_icon(p):
    p.rect(0, 3, 24, 5, STEEL, "flange")
    p.rect(0, 9, 24, 11, STEEL_MID, "flange")
    p.rect(0, 5, 24, 9, STEEL_DK, "web")
    for x in range(2, 24, 5):
        p.px(x, 3.5, STEEL_HI, "rivet")
        p.px(x, 9.5, STEEL_HI, "rivet")


def spring_icon(p):
    p.rect(0, 1, 16, 2.5, STEEL_DK, "plate")
    p.rect(0, 21.5, 16, 23, STEEL_DK, "plate")
    y = 2.5
    for i in range(5):
        p.line(2, y, 14, y + 2, 1.8, STEEL if i % 2 == 0 else STEEL_MID, "coil")
        p.line(14, y + 2, 2, y + 3.8, 1.8, STEEL_MID, "coil")
        y += 3.8


def bandage_icon(p):
    p.ellipse(9, 10, 8, 8, CREAM, "roll")
    p.ellipse(9, 10, 3.4, 3.4, rgb("d8c8a8"), "hole")
    p.ellipse(9, 10, 1.6, 1.6, rgb("b9a888"), "hole")
    p.poly([(15, 13), (24, 15), (24, 19), (13, 17)], WHITE, "strip")
    p.rect(19, 15.2, 21, 18.5, RED, "cross")
    p.rect(18.2, 16, 21.8, 17.6, RED, "cross")


TOOLS = [
    {"name": "Rope", "size": (24, 24), "draw": rope_icon},
    {"name": "Wood", "size": (24, 13), "draw": wood_icon, "iconAngle": -35.0},
    {"name": "Steel", "size": (24, 14), "draw": steel_icon, "iconAngle": -35.0},
    {"name": "Spring", "size": (16, 24), "draw": spring_icon, "iconAngle": 0.0},
    {"name": "Bandage", "size": (24, 20), "draw": bandage_icon, "iconAngle": 0.0},
]


def _strip(w, h, paint):
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            col = paint(x, y)
            if col is not None:
                c.set(x, y, col, "tool")
    return c


def tool_strips():
    """Tileable line textures (x along the line) and end caps, by tool name."""
    def rope(x, y):
        return ROPE_DK if (x + y) % 4 in (0, 1) and y != 1 else (ROPE if y != 2 else ROPE_DK)

    def wood(x, y):
        if y == 0:
            return WOOD_HI
        if y == 4:
            return WOOD_DK
        return WOOD_DK if (y == 2 and x % 16 in (3, 4, 5, 6, 11, 12)) else WOOD

    def steel(x, y):
        if y in (0, 4):
            return STEEL_DK
        if x % 8 == 4 and y == 2:
            return STEEL_HI
        return STEEL if y == 1 else STEEL_MID

    def spring(x, y):
        t = x % 8
        top = abs(t - 4)
        if y in (top + 0, top + 1) and y < 6:
            return STEEL if t < 4 else STEEL_MID
        return None

    def bandage(x, y):
        if y in (0, 4):
            return rgb("e6dcc8")
        if (x % 8 == 3 or x % 8 == 4) and y == 2:
            return PINK
        return WHITE

    strips = {
        "Rope": _strip(16, 3, rope),
        "Wood": _strip(16, 5, wood),
        "Steel": _strip(16, 5, steel),
        "Spring": _strip(16, 6, spring),
        "Bandage": _strip(16, 5, bandage),
    }
    caps = {}
    for name, col in (("Rope", ROPE_DK), ("Wood", STEEL_MID), ("Steel", STEEL_DK),
                      ("Spring", GUN), ("Bandage", RED)):
        c = Canvas(6, 6)
        c.ellipse(3, 3, 3, 3, col, "cap")
        c.set(2, 2, shade(WHITE, 0.1) if name != "Bandage" else WHITE, "cap")
        c.outline_inner(0.4)
        caps[name] = c
    return strips, caps
