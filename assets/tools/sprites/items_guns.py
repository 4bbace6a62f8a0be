"""Firearms, the bow and their projectiles, drawn with the muzzle towards +x (the weapon's
local +x axis points at the aiming finger). Each names its muzzle and its grip ("point")."""
from palette import (STEEL, STEEL_MID, STEEL_DK, GUN, GUN_DK, GUN_HI, POLY, WOOD_HI, WOOD,
                     WOOD_DK, LEATHER, BRASS, COPPER, OLIVE, OLIVE_DK, RED, CREAM, ICE_HI,
                     ORANGE, YELLOW, WHITE)


def ak47(p):
    p.poly([(0, 3), (7, 3.5), (8, 6.5), (0, 8.5)], WOOD, "stock")
    p.rect(0, 3, 7, 4, WOOD_HI, "stock")
    p.rect(7, 2, 18, 6, GUN, "body")
    p.rect(7, 2, 18, 3, GUN_HI, "body")
    p.poly([(8.5, 6), (11, 6), (10.5, 10), (8, 10)], WOOD_DK, "grip")
    p.poly([(12, 6), (15.5, 6), (17.5, 11), (14, 11.5)], GUN_DK, "mag")
    p.rect(18, 3, 23, 5.5, WOOD, "guard")
    p.rect(18, 3, 23, 4, WOOD_HI, "guard")
    p.rect(17, 1.5, 25, 2.5, GUN_DK, "tube")
    p.rect(23, 3.2, 28, 4.5, GUN_DK, "barrel")
    p.rect(25.5, 1.5, 26.5, 3.2, GUN_DK, "sight")
    p.rect(11, 6, 12, 7.5, GUN_DK, "trigger")


def ar15(p):
    p.poly([(0, 2.5), (6, 2.5), (6, 6), (0, 7.5)], POLY, "stock")
    p.rect(5, 3, 9, 5, GUN_DK, "tube")
    p.rect(8, 2, 18, 6, GUN, "body")
    p.rect(8, 2, 18, 3, GUN_HI, "body")
    p.rect(9, 0.5, 16, 2, POLY, "rail")
    for x in (10, 12, 14):
        p.px(x, 0.5, GUN_HI, "rail")
    p.poly([(8.5, 6), (11, 6), (10.5, 9.5), (8, 9.5)], POLY, "grip")
    p.poly([(12, 6), (15, 6), (15.5, 10), (12.5, 10)], GUN_DK, "mag")
    p.rect(17.5, 2.5, 24, 5.5, POLY, "guard")
    for x in (19, 21, 23):
        p.px(x, 3.5, GUN_HI, "vent")
    p.rect(24, 3.3, 28, 4.5, GUN_DK, "barrel")
    p.rect(26.5, 1.5, 27.5, 3.3, GUN_DK, "sight")


def sniper(p):
    p.poly([(0, 3), (5, 2.5), (9, 3.5), (9, 6), (4, 6), (0, 8.5)], OLIVE, "stock")
    p.rect(0, 3, 5, 4, OLIVE, "stock")
    p.rect(8, 3, 26, 6, OLIVE_DK, "body")
    p.rect(8, 3, 26, 4, OLIVE, "body")
    p.poly([(9.5, 6), (12, 6), (11.5, 9), (9, 9)], GUN_DK, "grip")
    p.rect(16, 6, 19, 8, GUN_DK, "mag")
    p.rect(11, 0, 23, 2.5, GUN_DK, "scope")
    p.rect(11, 0, 13, 2.5, GUN, "scope")
    p.rect(21, 0, 23, 2.5, GUN, "scope")
    p.rect(14, 2.5, 15, 3, GUN_DK, "mount")
    p.rect(19, 2.5, 20, 3, GUN_DK, "mount")
    p.px(22.2, 0.8, ICE_HI, "lens")
    p.rect(26, 3.8, 36, 5, GUN_DK, "barrel")
    p.rect(35, 3.3, 38, 5.5, GUN, "brake")


def shotgun(p):
    p.poly([(0, 2), (8, 2.2), (9, 5), (3, 5), (0, 7)], WOOD, "stock")
    p.rect(0, 2, 8, 3, WOOD_HI, "stock")
    p.rect(8, 1.5, 15, 4.5, GUN, "body")
    p.rect(8, 1.5, 15, 2.5, GUN_HI, "body")
    p.rect(15, 1.6, 30, 3, GUN_DK, "barrel")
    p.rect(15, 3, 27, 4.3, GUN, "tube")
    p.rect(17, 3, 23, 5.5, WOOD, "pump")
    for x in (18, 20, 22):
        p.px(x, 4, WOOD_DK, "pump")
    p.rect(29, 0.8, 30, 1.6, STEEL, "bead")
    p.rect(10, 4.5, 11, 5.8, GUN_DK, "trigger")


def pistol(p):
    p.rect(2, 0.5, 12, 3.5, STEEL_MID, "slide")
    p.rect(2, 0.5, 12, 1.5, STEEL, "slide")
    for x in (3, 4.5):
        p.rect(x, 1.5, x + 0.7, 3.2, STEEL_DK, "slide")
    p.rect(2.5, 3.5, 11, 4.5, GUN, "frame")
    p.poly([(2, 4), (6, 4), (5.5, 8), (1.5, 8)], GUN_DK, "grip")
    p.ring(6.8, 4.7, 1.6, 0.7, GUN, "guard", 0, 180)
    p.rect(11, 0, 12, 0.5, GUN_DK, "sight")


def bow(p):
    # the limbs bow towards +x; the string runs down the left side
    p.ring(-4, 12, 13.5, 11.5, WOOD, "limb", -64, 64)
    p.ring(-4, 12, 13.0, 12.0, WOOD_HI, "limb", -30, 30)
    p.rect(7.5, 9.5, 10, 14.5, LEATHER, "grip")
    p.line(1.5, 0.5, 1.5, 23.5, 0.8, CREAM, "string")
    p.rect(1, 0, 2.5, 1.2, WOOD_DK, "tip")
    p.rect(1, 22.8, 2.5, 24, WOOD_DK, "tip")


def arrow(p):
    p.rect(3, 1, 13, 2, WOOD_HI, "shaft")
    p.poly([(13, -0.2), (16, 1.5), (13, 3.2)], STEEL, "head")
    p.poly([(0, 0), (4, 0.8), (4, 1.2), (1, 1.2)], RED, "fletch")
    p.poly([(0, 3), (4, 2.2), (4, 1.8), (1, 1.8)], RED, "fletch")
    p.rect(0, 1, 1, 2, CREAM, "nock")


def bullet(p):
    p.rect(0, 0.5, 3.5, 2.5, BRASS, "case")
    p.ellipse(3.5, 1.5, 2.5, 1.0, COPPER, "tip")
    p.rect(0, 0.5, 3.5, 1.2, YELLOW, "case")
    p.rect(0, 0.5, 0.8, 2.5, COPPER, "rim")


def tracer(p):
    p.rect(0, 1, 6, 2, ORANGE, "trail")
    p.rect(5, 0.5, 10, 2.5, YELLOW, "head")
    p.rect(7, 1, 10, 2, WHITE, "core")


GUNS = [
    {"name": "AK47", "size": (28, 12), "draw": ak47,
     "points": {"point": (9.5, 7), "muzzle": (28, 3.8)}},
    {"name": "AR15", "size": (28, 10), "draw": ar15,
     "points": {"point": (9.5, 7), "muzzle": (28, 3.9)}},
    {"name": "Sniper", "size": (38, 9), "draw": sniper,
     "points": {"point": (10.5, 7), "muzzle": (38, 4.4)}},
    {"name": "Shotgun", "size": (30, 7), "draw": shotgun,
     "points": {"point": (6, 4), "muzzle": (30, 2.3)}},
    {"name": "Pistol", "size": (12, 8), "draw": pistol,
     "points": {"point": (3.5, 6), "muzzle": (12, 2)}},
    {"name": "Bow", "size": (10, 24), "draw": bow, "iconAngle": -45.0,
     "points": {"point": (8.7, 12), "muzzle": (9.5, 12), "nock": (1.5, 12)}},
]

PROJECTILES = [
    {"name": "arrow", "size": (16, 3), "draw": arrow, "iconAngle": -45.0,
     "points": {"tip": (16, 1.5)}},
    {"name": "bullet", "size": (6, 3), "draw": bullet, "iconAngle": 0.0,
     "points": {"tip": (6, 1.5)}},
    {"name": "bullet-tracer", "size": (10, 3), "draw": tracer, "iconAngle": 0.0,
     "points": {"tip": (10, 1.5)}},
]

