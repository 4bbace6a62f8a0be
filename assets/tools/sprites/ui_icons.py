"""Glyphs for the side menu, the power panel and the catalogue tabs, each a 24 x 24 design
rendered like the catalogue icons (lit from the top left, dark outline) at 4 x 4 pixels."""
import math

from palette import (WHITE, INK, RED, RED_DK, ORANGE, YELLOW, GOLD, GOLD_DK, ICE, ICE_HI,
                     BLUE, PURPLE, PINK, STEEL, STEEL_MID, STEEL_DK, GUN, GUN_DK, GREEN, WOOD,
                     CREAM, UI_ACCENT)
from raster import rgb

SKY = rgb("bfe9ff")
VIOLET_DK = rgb("4b2a86")


def wind(p):
    for y, x1, r in ((6, 15, 3.0), (12, 19, 3.5), (18, 12, 2.6)):
        p.line(2, y, x1, y, 2.2, SKY if y != 12 else WHITE, "gust")
        p.ring(x1, y - r, r + 1.1, r - 1.1, SKY if y != 12 else WHITE, "gust", 300, 90)


def gravity(p):
    # a well that pulls: arrows from the corners closing on a bright centre
    p.ellipse(12, 12, 6.5, 6.5, VIOLET_DK, "well")
    p.ring(12, 12, 6.5, 5, PURPLE, "ring")
    p.ellipse(12, 12, 2.6, 2.6, PINK, "core")
    p.ellipse(11.5, 11.5, 1.2, 1.2, WHITE, "core")
    for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        tip = (12 + sx * 7.5, 12 + sy * 7.5)
        p.line(12 + sx * 11.5, 12 + sy * 11.5, tip[0] + sx * 2, tip[1] + sy * 2, 2.4, WHITE,
               "arrow")
        p.poly([tip, (tip[0] + sx * 4.6, tip[1]), (tip[0], tip[1] + sy * 4.6)], WHITE, "arrow")


def lightning(p):
    p.poly([(14, 0), (4, 13), (11, 13), (8, 24), (20, 9), (13, 9), (17, 0)], YELLOW, "bolt")
    p.poly([(14, 1), (6.5, 12), (10, 12), (15, 3)], rgb("fff6c2"), "bolt")


def fire(p):
    p.poly([(12, 0), (18, 8), (21, 15), (18, 22), (12, 24), (6, 22), (3, 15), (6, 9), (9, 12)],
           ORANGE, "flame")
    p.poly([(12, 8), (16, 14), (16, 20), (12, 23), (8, 20), (8, 15), (10, 16)], YELLOW, "flame")
    p.ellipse(12, 20, 2.4, 2.4, rgb("fff6c2"), "core")


def ice(p):
    for k in range(3):
        a = math.radians(90 + k * 60)
        dx, dy = math.cos(a) * 11, math.sin(a) * 11
        p.line(12 - dx, 12 - dy, 12 + dx, 12 + dy, 2.4, ICE, "flake")
        for sgn in (-1, 1):
            bx, by = 12 + sgn * dx * 0.62, 12 + sgn * dy * 0.62
            for side in (-1, 1):
                b = a + side * math.radians(45) + (0 if sgn > 0 else math.pi)
                p.line(bx, by, bx + math.cos(b) * 4, by + math.sin(b) * 4, 2.0, ICE_HI, "flake")
    p.ellipse(12, 12, 2.5, 2.5, WHITE, "core")


def water(p):
    p.poly([(12, 0), (19, 12), (12, 12), (5, 12)], BLUE, "drop")
    p.ellipse(12, 15, 7.5, 8, BLUE, "drop")
    p.ellipse(9.5, 15, 2, 3, ICE, "shine")


def bomb(p):
    p.ellipse(11, 14, 9, 9, GUN_DK, "ball")
    p.ellipse(8, 11, 2.2, 2.2, GUN, "shine")
    p.rect(14, 3.5, 19, 7.5, GUN, "neck")
    p.line(17, 4, 20, 1, 1.5, WOOD, "fuse")
    p.poly([(21, -1), (22, 1), (24, 1.2), (22.4, 2.5), (23, 4.5), (21, 3.2), (19, 4.5),
            (19.8, 2.4), (18, 1.2), (20.2, 1)], YELLOW, "spark")


def wand(p):
    p.line(3, 21, 13, 11, 2.6, GUN_DK, "stick")
    p.line(3, 21, 5.5, 18.5, 2.6, WHITE, "stick")
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        r = 7.5 if i % 2 == 0 else 3.2
        pts.append((16 + math.cos(a) * r, 8 + math.sin(a) * r))
    p.poly(pts, YELLOW, "star")
    p.px(5, 5, WHITE, "spark")
    p.px(21, 18, WHITE, "spark")


def wrench(p):
    p.line(4, 20, 14, 10, 4.2, STEEL_MID, "handle")
    p.ellipse(17, 7, 6, 6, STEEL, "head")
    p.poly([(17, 7), (21, 0), (25, 4)], None, "cut")
    p.ellipse(4, 20, 2.6, 2.6, STEEL_MID, "handle")
    p.px(3.5, 19.5, STEEL_DK, "hole")


def trash(p):
    p.rect(4, 7, 20, 9, STEEL, "lid")
    p.rect(9, 4, 15, 7, STEEL, "lid")
    p.poly([(5, 9), (19, 9), (17.5, 23), (6.5, 23)], STEEL_MID, "can")
    for x in (9, 12, 15):
        p.rect(x - 0.6, 11, x + 0.6, 21, STEEL_DK, "can")


def broom(p):
    p.line(20, 2, 10, 14, 2.4, WOOD, "handle")
    p.poly([(7, 12), (13, 17), (9, 24), (1, 22), (1, 17)], GOLD, "bristle")
    p.line(7, 12.5, 12.5, 16.5, 2.2, RED, "band")
    for x, y in ((4, 18), (6.5, 20), (3, 20.5)):
        p.px(x, y, GOLD_DK, "bristle")
    p.px(17, 19, WHITE, "sparkle")
    p.px(20, 16, WHITE, "sparkle")


def hide(p):
    p.ellipse(12, 12, 11, 6.5, WHITE, "eye")
    p.ellipse(12, 12, 4.5, 4.5, BLUE, "iris")
    p.ellipse(12, 12, 2, 2, INK, "pupil")
    p.line(3, 21, 21, 3, 2.6, RED, "slash")


def mirror(p):
    p.poly([(10, 5), (10, 19), (1, 19)], UI_ACCENT, "left")
    p.poly([(14, 5), (14, 19), (23, 19)], WHITE, "right")
    for y in range(1, 24, 4):
        p.rect(11.3, y, 12.7, y + 2, YELLOW, "axis")


def pause(p):
    p.rect(5, 3, 10, 21, WHITE, "bar")
    p.rect(14, 3, 19, 21, WHITE, "bar")


def play(p):
    p.poly([(6, 2), (21, 12), (6, 22)], GREEN, "tri")


def home(p):
    p.poly([(12, 1), (23, 11), (1, 11)], RED, "roof")
    p.rect(4, 11, 20, 22, CREAM, "wall")
    p.rect(10, 15, 14, 22, WOOD, "door")
    p.rect(16, 3, 19, 7, RED_DK, "chimney")


def reset(p):
    p.ring(12, 13, 9.5, 6, ORANGE, "arc", 300, 240)
    p.poly([(17, 0), (23, 7), (14, 9)], ORANGE, "head")


def undo(p):
    # a hook that turns back: the arc on the right, the head pointing left at its top end
    p.ring(13, 13.5, 8.5, 4.5, BLUE, "arc", 270, 90)
    p.poly([(3, 6.5), (11, 0.5), (11, 12.5)], BLUE, "head")
    p.rect(6, 18, 13, 22, BLUE, "tail")


def arrow(p):
    p.poly([(16, 1), (20, 5), (12, 12), (20, 19), (16, 23), (4, 12)], WHITE, "chevron")


def saves(p):
    # a floppy disk: dark body with a clipped corner, a steel shutter on top, a label below
    p.poly([(2, 2), (19, 2), (22, 5), (22, 22), (2, 22)], GUN, "disk")
    p.rect(7, 2, 17, 9, STEEL, "shutter")
    p.rect(13, 3.5, 15.5, 7.5, GUN_DK, "slot")
    p.rect(5, 12, 19, 22, WHITE, "label")
    for y in (15, 18):
        p.rect(7, y, 17, y + 1, STEEL_MID, "lines")
    p.rect(5, 12, 19, 13, RED, "stripe")


def figure_head(p):
    p.ellipse(12, 13, 9, 9, rgb("f3c49c"), "face")
    p.poly([(3, 12), (4, 5), (9, 2), (16, 2), (20, 5), (21, 12), (18, 8), (12, 7), (6, 8)],
           rgb("6b3d22"), "hair")
    p.rect(8, 12, 10, 15, INK, "eye")
    p.rect(14, 12, 16, 15, INK, "eye")
    p.rect(6, 16, 8, 17.5, rgb("f19a8e"), "cheek")
    p.rect(16, 16, 18, 17.5, rgb("f19a8e"), "cheek")
    p.rect(11, 18, 13, 19, rgb("b85a5a"), "mouth")


def close(p):
    p.line(4, 4, 20, 20, 4.0, WHITE, "x")
    p.line(20, 4, 4, 20, 4.0, WHITE, "x")


def check(p):
    p.poly([(2, 12), (6, 8), (10, 13), (19, 3), (23, 7), (10, 21)], rgb("7dff8a"), "tick")


def settings(p):
    for k in range(8):
        a = math.radians(22.5 + 45 * k)
        cx, cy = 12 + 8.6 * math.cos(a), 12 + 8.6 * math.sin(a)
        p.ellipse(cx, cy, 2.4, 2.4, STEEL, "gear")
    p.ring(12, 12, 9.0, 3.2, STEEL, "gear")
    p.ellipse(12, 12, 3.2, 3.2, STEEL_DK, "hub")


def star(p):
    pts = []
    for k in range(10):
        a = math.radians(-90 + 36 * k)
        r = 11.5 if k % 2 == 0 else 4.8
        pts.append((12 + r * math.cos(a), 12.8 + r * math.sin(a)))
    p.poly(pts, GOLD, "star")


def music(p):
    p.rect(8, 4, 10.5, 18, WHITE, "stem")
    p.rect(17, 2, 19.5, 16, WHITE, "stem")
    p.poly([(8, 2), (19.5, 0), (19.5, 4), (8, 6)], WHITE, "beam")
    p.ellipse(6.5, 18.5, 3.6, 2.8, WHITE, "head")
    p.ellipse(15.5, 16.5, 3.6, 2.8, WHITE, "head")


def _d(name, draw, angle=0.0, size=(24, 24)):
    return {"name": name, "size": size, "draw": draw, "iconAngle": angle}


POWERS = [_d("Wind", wind), _d("Gravity", gravity), _d("Lighting", lightning),
          _d("Fire", fire), _d("Ice", ice), _d("Water", water)]

MENU = [_d("power", wand), _d("tool", wrench), _d("remove", trash), _d("clear", broom),
        _d("hide", hide), _d("mirror", mirror), _d("pause", pause), _d("play", play),
        _d("home", home), _d("reset", reset), _d("arrow", arrow), _d("undo", undo), _d("saves", saves),
        _d("close", close),
        _d("check", check), _d("settings", settings), _d("star", star), _d("music", music)]

TAB_BOMB = _d("Explosives", bomb)
TAB_HEAD = _d("Character", figure_head)

