"""Multi-body props: each piece is a world sprite of its own (one rigid body a piece), and the
catalogue icon shows the assembled prop. Design coordinates are y down from the top."""
from palette import WOOD_HI, WOOD, WOOD_DK, STEEL_MID
from painter import render_world, render_icon

CRATE = 20  # the crate's outer size in pixels (1.25 world units)
PLANK = 3   # plank thickness


def _plank(p, w, h, horizontal):
    p.rect(0, 0, w, h, WOOD, "plank")
    if horizontal:
        p.rect(0, 0, w, 1, WOOD_HI, "plank")
        for x in (5, 13):
            p.px(x, 1.5, WOOD_DK, "grain")
        for x in (1, w - 2):
            p.px(x, h - 1.5, STEEL_MID, "nail")
    else:
        p.rect(0, 0, 1, h, WOOD_HI, "plank")
        for y in (3, 9):
            p.px(1.5, y, WOOD_DK, "grain")


def _back(p):
    """The dark boards seen through the frame, with a cross brace."""
    p.rect(0, 0, CRATE - 2 * PLANK, CRATE - 2 * PLANK, WOOD_DK, "back")
    n = CRATE - 2 * PLANK
    p.line(0, n - 1, n - 1, 0, 2.2, WOOD, "brace")


def _crate(p):
    _back_at = CRATE - PLANK
    p.rect(PLANK, PLANK, _back_at, _back_at, WOOD_DK, "back")
    p.line(PLANK, _back_at - 1, _back_at - 1, PLANK, 2.2, WOOD, "brace")
    for y in (0, CRATE - PLANK):
        p.rect(0, y, CRATE, y + PLANK, WOOD, "plank")
        p.rect(0, y, CRATE, y + 1, WOOD_HI, "plank")
    for x in (0, CRATE - PLANK):
        p.rect(x, PLANK, x + PLANK, CRATE - PLANK, WOOD, "plank")
        p.rect(x, PLANK, x + 1, CRATE - PLANK, WOOD_HI, "plank")


PIECES = [
    {"name": "crate-plank-h", "size": [CRATE, PLANK], "draw": lambda p: _plank(p, CRATE, PLANK, True)},
    {"name": "crate-plank-v", "size": [PLANK, CRATE - 2 * PLANK],
     "draw": lambda p: _plank(p, PLANK, CRATE - 2 * PLANK, False)},
    {"name": "crate-back", "size": [CRATE - 2 * PLANK, CRATE - 2 * PLANK], "draw": _back},
]

PROPS = [
    {"name": "WoodenCrate", "size": [CRATE, CRATE], "draw": _crate, "iconAngle": 0.0},
]


def build(out, icon_art, icon_zoom, slug):
    section = {}
    for d in PIECES:
        out.add("items/props/%s.png" % d["name"], render_world(d))
    for d in PROPS:
        icon = "icons/items/%s.png" % slug(d["name"])
        out.add(icon, render_icon(d, icon_art, icon_zoom), {"pixelsPerUnit": 100})
        section[d["name"]] = {"tab": "Character", "weaponType": "None", "icon": icon,
                              "pieces": ["items/props/%s.png" % p["name"] for p in PIECES]}
    return section
