"""Interface art: 9-slice button and panel backgrounds, the selection marker, icons for the
side menu, tabs, powers and tools, the language flags, the title logo and the loading bar.

Everything is drawn on an art grid and each art pixel is made 4 x 4 screen pixels, so the
interface has the same chunky pixels as the catalogue icons.
"""
import flags
import font
import items_explosives
import items_guns
import items_melee
import ui_icons
from painter import render_icon, OUTLINE
from palette import (INK, WHITE, UI_FACE, UI_FACE_DK, UI_PANEL, UI_PANEL_HI, UI_SELECT, RED,
                     RED_DK, BLUE, BLUE_DK, GREEN, GREEN_DK)
from raster import Canvas, rgb, light, shade, with_alpha, mix

ZOOM = 4


def _button(face, face_dk, pressed=False):
    c = Canvas(24, 24)
    c.roundrect(0, 0, 24, 24, 5, INK, "ink")
    top = 3 if pressed else 1
    c.roundrect(1, top, 23, 23, 4, face_dk, "lip")
    c.roundrect(1, top, 23, 21 if not pressed else 22, 4, face, "face")
    c.rect(5, top + 1, 19, top + 2, light(face, 0.55), "shine")
    c.rect(2, top + 3, 3, 10, light(face, 0.35), "shine")
    return c.scaled(ZOOM)


def _panel(fill, rim, alpha=238):
    c = Canvas(24, 24)
    c.roundrect(0, 0, 24, 24, 4, INK, "ink")
    c.roundrect(1, 1, 23, 23, 3, with_alpha(rim, 255), "rim")
    c.roundrect(2, 2, 22, 22, 2, with_alpha(fill, alpha), "fill")
    c.rect(4, 1, 20, 2, light(rim, 0.35), "shine")
    return c.scaled(ZOOM)


def _slot():
    c = Canvas(24, 24)
    c.roundrect(0, 0, 24, 24, 4, INK, "ink")
    c.roundrect(1, 1, 23, 23, 3, shade(UI_PANEL_HI, 0.25), "inset")
    c.roundrect(1, 2, 23, 23, 3, UI_PANEL_HI, "fill")
    c.rect(4, 21, 20, 22, light(UI_PANEL_HI, 0.15), "lip")
    return c.scaled(ZOOM)


def _select_frame():
    c = Canvas(24, 24)
    c.roundrect(0, 0, 24, 24, 5, INK, "ink")
    c.roundrect(1, 1, 23, 23, 4, UI_SELECT, "ring")
    c.roundrect(3, 3, 21, 21, 3, INK, "ink")
    c.roundrect(4, 4, 20, 20, 2, None, None)
    for x, y in ((1, 11), (22, 11), (11, 1), (11, 22)):
        c.rect(x, y, x + 1, y + 2, WHITE, "ring")
    return c.scaled(ZOOM)


def _select_badge():
    c = Canvas(12, 12)
    c.ellipse(6, 6, 6, 6, INK, "ink")
    c.ellipse(6, 6, 5, 5, GREEN_DK, "disc")
    c.ellipse(6, 5.6, 4.6, 4.6, GREEN, "disc")
    c.poly([(2.6, 6), (4, 4.6), (5.3, 6), (8.2, 3.2), (9.5, 4.5), (5.3, 8.6)], WHITE, "tick")
    return c.scaled(ZOOM)


def _bar_frame():
    c = Canvas(16, 8)
    c.roundrect(0, 0, 16, 8, 3, INK, "ink")
    c.roundrect(1, 1, 15, 7, 2, shade(UI_PANEL, 0.3), "well")
    c.rect(2, 2, 14, 3, shade(UI_PANEL, 0.5), "well")
    return c.scaled(ZOOM)


def _bar_fill():
    c = Canvas(8, 6)
    c.roundrect(0, 0, 8, 6, 2, GREEN_DK, "fill")
    c.roundrect(0, 0, 8, 4.5, 2, GREEN, "fill")
    c.rect(1, 1, 7, 2, light(GREEN, 0.45), "shine")
    return c.scaled(ZOOM)


def _glyph_icon(design, art=24):
    return render_icon(design, art=art, zoom=ZOOM, fit=art - 4)


def logo():
    """ "Ragdoll Yard" in chunky capitals: gradient letters, a dark outline and a drop
    shadow."""
    lines = [("RAGDOLL", (rgb("fff3a6"), rgb("ffb12e"), rgb("e0622b"))),
             ("YARD", (rgb("e6ff9a"), rgb("7fd64a"), rgb("2f9a4c")))]
    gap, lh = 1, 7
    widths = [len(t) * 7 - 1 for t, _ in lines]
    w = max(widths) + 6
    h = len(lines) * lh + gap + 8
    c = Canvas(w, h)
    for li, (text, (top, mid, bot)) in enumerate(lines):
        x = 3 + (w - 6 - widths[li]) // 2
        y = 2 + li * (lh + gap + 1)
        for k, ch in enumerate(text):
            g = font.bold(font.glyph(ch, font.CAPS_5X7))
            bob = (k + li) % 2  # letters sit a little loose, like a ragdoll's limbs
            for gy, row in enumerate(g):
                t = gy / float(len(g) - 1)
                col = mix(top, mid, t * 2) if t < 0.5 else mix(mid, bot, (t - 0.5) * 2)
                for gx, v in enumerate(row):
                    if v == "#":
                        c.set(x + gx, y + gy + bob, col, "letter")
            x += 7
    c.outline_outer(OUTLINE, diagonal=True)
    c.drop_shadow(rgb("5a2a4a"), 0, 1)
    c.drop_shadow(with_alpha(INK, 150), 1, 1)
    return c.scaled(8)


def build(out):
    section = {"zoom": ZOOM, "backgrounds": {}, "icons": {}}
    bgs = [
        ("button", _button(UI_FACE, UI_FACE_DK), 28),
        ("button-pressed", _button(UI_FACE, UI_FACE_DK, pressed=True), 28),
        ("button-blue", _button(BLUE, BLUE_DK), 28),
        ("button-red", _button(RED, RED_DK), 28),
        ("button-green", _button(GREEN, GREEN_DK), 28),
        ("panel", _panel(UI_PANEL, UI_PANEL_HI), 24),
        ("slot", _slot(), 24),
        ("select-frame", _select_frame(), 28),
    ]
    for name, c, b in bgs:
        f = "ui/%s.png" % name
        out.add(f, c, {"border": [b, b, b, b], "pixelsPerUnit": 100})
        section["backgrounds"][name] = f
    f = "ui/loading-bar-frame.png"
    out.add(f, _bar_frame(), {"border": [12, 12, 12, 12], "pixelsPerUnit": 100})
    section["backgrounds"]["loading-bar-frame"] = f
    f = "ui/loading-bar-fill.png"
    out.add(f, _bar_fill(), {"border": [8, 8, 8, 8], "pixelsPerUnit": 100})
    section["backgrounds"]["loading-bar-fill"] = f
    f = "ui/select-badge.png"
    out.add(f, _select_badge(), {"pixelsPerUnit": 100})
    section["selectBadge"] = f

    icons = {}
    for d in ui_icons.MENU:
        icons[d["name"]] = _glyph_icon(d)
    for d in ui_icons.POWERS:
        icons["power-" + d["name"].lower()] = _glyph_icon(d)
    for d in items_explosives.TOOLS:
        icons["tool-" + d["name"].lower()] = _glyph_icon(d)
    tabs = {"Character": ui_icons.TAB_HEAD, "Explosives": ui_icons.TAB_BOMB,
            "Firearrms": items_guns.GUNS[4], "Stabbing": items_melee.MELEE[4]}
    for tab, d in tabs.items():
        icons["tab-" + tab.lower()] = _glyph_icon(d)
    for name, c in icons.items():
        f = "ui/icons/%s.png" % name
        out.add(f, c, {"pixelsPerUnit": 100})
        section["icons"][name] = f

    section["flags"] = {}
    for d in flags.FLAGS:
        f = "ui/flags/%s.png" % d["name"]
        out.add(f, render_icon(d, art=28, zoom=ZOOM, fit=26), {"pixelsPerUnit": 100})
        section["flags"][d["name"]] = f

    f = "ui/logo.png"
    out.add(f, logo(), {"pixelsPerUnit": 100})
    section["logo"] = f
    return section
