"""Effect art: particle sprites (white ones take the particle's start colour, so one blood
drop serves red, green and oil), flames, frost, blasts, the lightning strike, the power
areas under the finger and the drag marker. World sprites at 16 px a unit."""
import math

from palette import WHITE, INK, YELLOW, ORANGE, RED, ICE, ICE_HI, ICE_MID, BLUE, PURPLE, PINK
from raster import Canvas, rgb, with_alpha, mix, Rng, shade

BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def _disc(r, col, w=None):
    w = w or int(math.ceil(r * 2))
    c = Canvas(w, w)
    c.ellipse(w / 2.0, w / 2.0, r, r, col)
    return c


def _soft(size, col):
    """A round puff that fades out with an ordered dither (no half-transparent pixels)."""
    c = Canvas(size, size)
    m = size / 2.0
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - m, y + 0.5 - m) / m
            if d <= 1 and (1 - d) * 24 > BAYER[y % 4][x % 4] - 2:
                c.set(x, y, col, "puff")
    return c


def _drop():
    c = Canvas(3, 5)
    for x, y in ((1, 0), (1, 1), (0, 2), (1, 2), (2, 2), (0, 3), (1, 3), (2, 3), (1, 4)):
        c.set(x, y, WHITE)
    return c


def _flame(w=8, h=11):
    c = Canvas(w, h)
    c.poly([(w / 2.0, 0), (w - 0.5, h * 0.6), (w * 0.8, h - 0.5), (w * 0.2, h - 0.5),
            (0.5, h * 0.6)], ORANGE, "flame")
    c.poly([(w / 2.0, h * 0.3), (w * 0.78, h * 0.7), (w * 0.64, h - 1), (w * 0.36, h - 1),
            (w * 0.22, h * 0.7)], YELLOW, "flame")
    c.ellipse(w / 2.0, h - 2.5, 1.2, 1.4, rgb("fff6c2"), "core")
    c.outline_inner(0.2)
    return c


def _shard():
    c = Canvas(5, 6)
    c.poly([(2.5, 0), (5, 2.5), (3.5, 6), (0.5, 4.5), (0, 1.5)], ICE, "ice")
    c.poly([(2.5, 0.5), (4, 2.2), (2.2, 3)], ICE_HI, "ice")
    c.outline_inner(0.3)
    return c


def _sparkle(size, col, core):
    c = Canvas(size, size)
    m = size // 2
    for i in range(size):
        c.set(i, m, col)
        c.set(m, i, col)
    for d in (1, 2):
        c.set(m - d, m - d, col)
        c.set(m + d, m + d, col)
        c.set(m - d, m + d, col)
        c.set(m + d, m - d, col)
    c.set(m, m, core)
    return c


def _explosion(size=32):
    c = Canvas(size, size)
    rng = Rng(21)
    m = size / 2.0
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5)
        r = m * (0.98 if i % 2 == 0 else 0.62) * (0.9 + rng.next() * 0.1)
        pts.append((m + math.cos(a) * r, m + math.sin(a) * r))
    c.poly(pts, RED, "blast")
    c.ellipse(m, m, m * 0.66, m * 0.66, ORANGE, "blast")
    c.ellipse(m - 1, m - 1, m * 0.42, m * 0.42, YELLOW, "blast")
    c.ellipse(m - 1.5, m - 1.5, m * 0.2, m * 0.2, rgb("fff6c2"), "blast")
    c.outline_inner(0.25)
    return c


def _ring(size=32):
    c = Canvas(size, size)
    c.ring(size / 2.0, size / 2.0, size / 2.0, size / 2.0 - 2, WHITE)
    return c


def _muzzle():
    c = Canvas(10, 7)
    c.poly([(0, 2), (4, 0), (5, 2), (10, 3.5), (5, 5), (4, 7), (0, 5)], ORANGE, "flash")
    c.poly([(0, 2.5), (3.5, 1.5), (7, 3.5), (3.5, 5.5), (0, 4.5)], YELLOW, "flash")
    c.rect(0, 3, 4, 4, rgb("fff6c2"), "flash")
    return c


def _bolt(w=24, h=180):
    """The lightning strike: a jagged bolt from the top of the view to the finger."""
    c = Canvas(w, h)
    rng = Rng(7)
    x, y = w / 2.0, 0.0
    path = [(x, y)]
    while y < h - 2:
        y = min(h - 2.0, y + rng.range(8, 16))
        x = max(4.0, min(w - 4.0, x + rng.range(-6, 6)))
        path.append((x, y))
    path[-1] = (w / 2.0, h - 2.0)
    for (x0, y0), (x1, y1) in zip(path, path[1:]):
        c.line(x0, y0, x1, y1, rgb("7ad8ff", 200), 5)
    for (x0, y0), (x1, y1) in zip(path, path[1:]):
        c.line(x0, y0, x1, y1, rgb("dff6ff"), 2.4)
    for (x0, y0), (x1, y1) in zip(path, path[1:]):
        c.line(x0, y0, x1, y1, WHITE, 1)
    c.ellipse(w / 2.0, h - 2.0, 5, 2.5, rgb("dff6ff"), "impact")
    return c


def _wind(size=48):
    c = Canvas(size, size)
    m = size / 2.0
    for r, a0 in ((20, 20), (14, 140), (8, 260)):
        for i in range(200):
            a = math.radians(a0 + i * 1.2)
            rr = r - i * 0.02
            alpha = int(230 * (1 - i / 200.0))
            if alpha <= 40:
                continue
            for t in (0, 0.8):
                c.set(int(m + math.cos(a) * (rr + t)), int(m + math.sin(a) * (rr + t)),
                      with_alpha(rgb("e8f6ff"), alpha))
    return c


def _gravity(size=48):
    c = Canvas(size, size)
    m = size / 2.0
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - m, y + 0.5 - m)
            if d > m:
                continue
            ang = math.atan2(y + 0.5 - m, x + 0.5 - m)
            swirl = math.sin(ang * 3 + d * 0.45)
            t = d / m
            if swirl > 0.35 and (1 - t) * 20 > BAYER[y % 4][x % 4] - 3:
                c.set(x, y, mix(PINK, PURPLE, t), "swirl")
    c.ellipse(m, m, 4, 4, rgb("1a0f2e"), "core")
    c.ring(m, m, 5.5, 4, PURPLE, "core")
    return c


def _fire_area(size=32):
    c = Canvas(size, size)
    rng = Rng(33)
    for i in range(9):
        x = rng.range(5, size - 5)
        f = _flame(8, int(rng.range(10, 16)))
        c.blit(f, int(x - 4), size - f.h - int(rng.range(0, 6)))
    return c


def _ice_area(size=32):
    c = _soft(size, with_alpha(ICE, 200))
    rng = Rng(44)
    for i in range(6):
        s = _sparkle(5, ICE_HI, WHITE)
        c.blit(s, int(rng.range(3, size - 8)), int(rng.range(3, size - 8)))
    return c


def _water_tile(w=16, h=16):
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            if y == 0:
                col = with_alpha(ICE_HI, 230) if x % 8 < 5 else with_alpha(ICE, 220)
            elif y == 1:
                col = with_alpha(ICE_MID, 200)
            else:
                col = with_alpha(BLUE, 150 if (x + y) % 7 else 170)
            c.set(x, y, col, "water")
    return c


def _water_basin(w=32, h=12):
    """The body of water before it floods: a faint rim whose inside the colour spread fills,
    one pixel a frame, from the middle of its floor."""
    c = Canvas(w, h)
    rim = with_alpha(ICE_HI, 90)
    for x in range(w):
        c.set(x, h - 1, rim, "rim")  # the canvas counts rows from the top
    for y in range(h):
        c.set(0, y, rim, "rim")
        c.set(w - 1, y, rim, "rim")
    return c


def _drag_marker():
    c = Canvas(12, 12)
    c.ring(6, 6, 6, 3.4, INK)
    c.ring(6, 6, 5, 4.2, WHITE)
    c.ellipse(6, 6, 1.3, 1.3, WHITE)
    return c


def _drag_line():
    c = Canvas(4, 2)
    for x in range(3):
        c.set(x, 0, WHITE)
        c.set(x, 1, shade(WHITE, 0.15))
    return c


def build(out):
    entries = {
        "particle-round": (_disc(2, WHITE), "white: tinted by the particle colour"),
        "particle-soft": (_soft(8, WHITE), "white: tinted by the particle colour"),
        "particle-square": (_disc(1, WHITE, 2), "white: tinted by the particle colour"),
        "blood-drop": (_drop(), "white: tinted by the figure's blood colour"),
        "flame": (_flame(), None),
        "ember": (_disc(1, YELLOW, 2), None),
        "smoke": (_soft(8, rgb("8a8699")), None),
        "ice-shard": (_shard(), None),
        "frost": (_sparkle(7, ICE_HI, WHITE), None),
        "spark": (_sparkle(5, YELLOW, WHITE), None),
        "explosion": (_explosion(), None),
        "shockwave": (_ring(), "white: tinted by the particle colour"),
        "muzzle-flash": (_muzzle(), None),
        "lightning-strike": (_bolt(), "pivot at the impact point"),
        "power-wind": (_wind(), None),
        "power-gravity": (_gravity(), None),
        "power-fire": (_fire_area(), None),
        "power-ice": (_ice_area(), None),
        "water": (_water_tile(), "tiles; top row is the surface"),
        "water-basin": (_water_basin(), "flooded with the water colour when first shown"),
        "drag-marker": (_drag_marker(), None),
        "drag-line": (_drag_line(), "tiles along the line"),
    }
    section = {}
    for name, (c, note) in entries.items():
        f = "fx/%s.png" % name
        e = {}
        if name == "lightning-strike":
            e["pivot"] = [0.5, 1.0 / c.h]
        if name in ("water", "drag-line"):
            e["wrap"] = "repeat"
        if note:
            e["note"] = note
        out.add(f, c, e)
        section[name] = f
    return section
