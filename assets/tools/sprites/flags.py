"""The language list's flags, each a 24 x 16 design rendered like the interface icons (lit from
the top left, dark outline) at 4 x 4 pixels. Shapes are simplified to what reads at that size."""
import math

from palette import WHITE, YELLOW
from raster import rgb

FLAG_RED = rgb("d52b2b")
FLAG_BLUE = rgb("1f3f9a")
FLAG_NAVY = rgb("16245e")
FLAG_GREEN = rgb("106b3a")
FLAG_GOLD = rgb("f7c600")


def _star(p, cx, cy, r, c, turn=0.0):
    pts = []
    for k in range(10):
        a = math.radians(-90 + turn + 36 * k)
        rr = r if k % 2 == 0 else r * 0.42
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    p.poly(pts, c, "star")


def english(p):
    p.rect(0, 0, 24, 16, FLAG_NAVY, "field")
    p.line(0, 0, 24, 16, 3.4, WHITE, "saltire")
    p.line(24, 0, 0, 16, 3.4, WHITE, "saltire")
    p.line(0, 0, 24, 16, 1.2, FLAG_RED, "saltire-red")
    p.line(24, 0, 0, 16, 1.2, FLAG_RED, "saltire-red")
    p.rect(9.5, 0, 14.5, 16, WHITE, "cross")
    p.rect(0, 5.5, 24, 10.5, WHITE, "cross")
    p.rect(10.5, 0, 13.5, 16, FLAG_RED, "cross-red")
    p.rect(0, 6.5, 24, 9.5, FLAG_RED, "cross-red")


def china(p):
    p.rect(0, 0, 24, 16, FLAG_RED, "field")
    _star(p, 5, 5, 3.6, YELLOW)
    for cx, cy, turn in ((10, 1.8, 20), (12, 4, 40), (12, 7, 0), (10, 9.2, 20)):
        _star(p, cx, cy, 1.3, YELLOW, turn)


def france(p):
    p.rect(0, 0, 8, 16, FLAG_BLUE, "blue")
    p.rect(8, 0, 16, 16, WHITE, "white")
    p.rect(16, 0, 24, 16, FLAG_RED, "red")


def japan(p):
    p.rect(0, 0, 24, 16, WHITE, "field")
    p.ellipse(12, 8, 4.8, 4.8, FLAG_RED, "sun")


def portuguese(p):
    p.rect(0, 0, 9.6, 16, FLAG_GREEN, "green")
    p.rect(9.6, 0, 24, 16, FLAG_RED, "red")
    p.ring(9.6, 8, 4.2, 2.8, FLAG_GOLD, "sphere")
    p.rect(8, 6, 11.2, 10.5, WHITE, "shield")
    p.rect(8.8, 6.8, 10.4, 9.8, FLAG_BLUE, "shield-blue")


def spanish(p):
    p.rect(0, 0, 24, 16, FLAG_RED, "red")
    p.rect(0, 4, 24, 12, FLAG_GOLD, "gold")
    p.rect(5, 5.5, 9, 10.5, FLAG_RED, "arms")
    p.rect(5.8, 6.3, 8.2, 9.7, FLAG_GOLD, "arms-gold")


def _d(name, draw):
    return {"name": name, "size": (24, 16), "draw": draw, "iconAngle": 0.0}


# File names by the language names the game stores ("English", "China", ...).
FLAGS = [_d("english", english), _d("china", china), _d("france", france), _d("japan", japan),
         _d("portuguese", portuguese), _d("spanish", spanish)]
