"""Melee weapons, drawn lying along +x with the business end to the right and the grip at
the left (the weapon's local +x axis is the direction it is aimed)."""
from palette import (STEEL_HI, STEEL, STEEL_MID, STEEL_DK, WOOD_HI, WOOD, WOOD_DK, LEATHER,
                     GOLD_HI, GOLD, GOLD_DK, ICE_HI, ICE, ICE_MID, ICE_DK, RED, BLUE, BLUE_DK,
                     NAVY, ORANGE, GUN, GUN_DK, YELLOW, CREAM, RED_DK)


def axe(p):
    p.rect(0, 6, 19, 8, WOOD, "handle")
    p.rect(0, 6, 19, 7, WOOD_HI, "handle")
    p.rect(0, 5.5, 2, 8.5, WOOD_DK, "knob")
    p.rect(3, 6, 5, 8, LEATHER, "grip")
    # the blade sweeps up and back towards the grip; its cutting edge is the top
    p.poly([(14, 5), (18, 5), (19, 0), (14, 0), (10, 0.6), (8, 1.8), (11.5, 3)], STEEL, "head")
    p.poly([(8, 1.8), (10, 0.6), (14, 0), (19, 0), (19, 1.2), (14, 1.1), (10.5, 1.8)],
           STEEL_HI, "edge")
    p.rect(14, 4.5, 18.5, 9.5, STEEL_MID, "socket")
    p.rect(15.5, 6, 17, 7.5, STEEL_DK, "socket")


def hammer(p):
    p.rect(0, 5, 14, 7, WOOD, "handle")
    p.rect(0, 5, 14, 6, WOOD_HI, "handle")
    p.rect(1, 4.5, 5, 7.5, LEATHER, "grip")
    p.rect(12, 0, 18, 12, STEEL_MID, "head")
    p.rect(12, 0, 18, 2, STEEL, "face")
    p.rect(12, 10, 18, 12, STEEL, "face")
    p.rect(14, 4, 16, 8, STEEL_DK, "head")


def ice_sword(p):
    p.poly([(7, 1.5), (20, 1.5), (24, 3.5), (20, 5.5), (7, 5.5)], ICE, "blade")
    p.rect(8, 3, 20, 4, ICE_HI, "blade")
    for x in (10, 14.5):
        p.poly([(x, 1.7), (x + 1.5, 0), (x + 3, 1.7)], ICE_MID, "spike")
    p.rect(5.5, 0, 7.5, 7, ICE_DK, "guard")
    p.rect(1.5, 2.5, 5.5, 4.5, NAVY, "grip")
    p.poly([(0, 3.5), (1, 2), (2, 3.5), (1, 5)], ICE_MID, "pommel")


def katana(p):
    p.poly([(7, 1), (19, 1), (23.5, 0.2), (26, 0.2), (23, 2.5), (19, 3), (7, 3)], STEEL, "blade")
    p.rect(8, 2.2, 22, 3, STEEL_HI, "edge")
    p.rect(6, 0, 7.5, 4, GOLD_DK, "guard")
    p.rect(0, 1, 6, 3, GUN_DK, "grip")
    for x in range(0, 6, 2):
        p.px(x + 0.5, 1, RED_DK, "grip")
        p.px(x + 1.5, 2, RED_DK, "grip")
    p.rect(0, 0.8, 0.8, 3.2, GOLD, "cap")


def excalibur(p):
    p.poly([(9, 2.5), (22, 2.5), (26, 4.5), (22, 6.5), (9, 6.5)], STEEL, "blade")
    p.rect(10, 4, 22, 5, STEEL_HI, "fuller")
    p.poly([(7, 0), (9.5, 2), (9.5, 7), (7, 9), (6, 7.5), (6, 1.5)], GOLD, "guard")
    p.px(7, 4, BLUE, "gem")
    p.rect(2.5, 3.5, 6, 5.5, BLUE_DK, "grip")
    p.rect(3.5, 3.5, 4.5, 5.5, GOLD_DK, "grip")
    p.ellipse(1.5, 4.5, 1.5, 1.6, GOLD, "pommel")
    p.px(1, 4, RED, "gem")


def spike_saw(p):
    # a chainsaw whose chain carries spikes
    p.rect(11, 3.5, 26, 8.5, STEEL_MID, "bar")
    p.ellipse(26, 6, 2, 2.5, STEEL_MID, "bar")
    p.rect(11, 5.5, 26, 6.5, STEEL_DK, "bar")
    for x in range(12, 28, 3):
        p.poly([(x, 3.6), (x + 1, 1.5), (x + 2, 3.6)], STEEL_HI, "spike")
        p.poly([(x, 8.4), (x + 1, 10.5), (x + 2, 8.4)], STEEL_HI, "spike")
    p.rect(0, 2, 11.5, 11, ORANGE, "motor")
    p.rect(1, 7, 10.5, 10, GUN_DK, "motor")
    p.rect(2, 0, 8, 1.5, GUN, "handle")
    p.rect(2, 0, 3, 3, GUN, "handle")
    p.rect(7, 0, 8, 3, GUN, "handle")
    p.rect(8, 4, 10, 5, YELLOW, "motor")


def trident(p):
    p.rect(0, 4, 21, 6, GOLD_DK, "shaft")
    p.rect(0, 4, 21, 5, GOLD, "shaft")
    p.rect(0, 3.5, 1.5, 6.5, GOLD_DK, "cap")
    p.rect(19, 0.5, 22, 9.5, GOLD, "cross")
    p.rect(21, 4, 27, 6, STEEL, "prong")
    p.poly([(27, 3), (30, 5), (27, 7)], STEEL_HI, "prong")
    for y0 in (0.5, 7.5):
        p.rect(21, y0, 26, y0 + 2, STEEL, "prong")
        p.poly([(26, y0 - 0.5), (28.5, y0 + 1), (26, y0 + 2.5)], STEEL_HI, "prong")
    p.px(13, 4, BLUE, "gem")


def aquila(p):
    p.rect(0, 3, 23, 5, WOOD, "shaft")
    p.rect(0, 3, 23, 4, WOOD_HI, "shaft")
    p.poly([(22, 4), (26, 0.5), (32, 4), (26, 7.5)], GOLD, "head")
    p.rect(24, 3.5, 30, 4.5, GOLD_HI, "head")
    p.poly([(20, 3), (23, 3), (21, 0), (18.5, 0.5)], CREAM, "wing")
    p.poly([(20, 5), (23, 5), (21, 8), (18.5, 7.5)], CREAM, "wing")
    p.rect(20.5, 2.5, 23, 5.5, RED, "band")


def ice_broker(p):
    # an ice pick whose head is a shard of blue ice
    p.rect(0, 7, 14, 9, WOOD_DK, "handle")
    p.rect(0, 7, 14, 8, WOOD, "handle")
    p.rect(1, 6.5, 4, 9.5, NAVY, "grip")
    p.poly([(12, 2), (16, 0), (20, 3), (19, 10), (15, 12), (12, 10)], ICE_MID, "head")
    p.poly([(13, 3), (16, 1), (19, 3.5), (16, 6)], ICE_HI, "head")
    p.poly([(15, 12), (19, 10), (20, 14), (16, 14)], ICE_DK, "shard")
    p.rect(13, 6.5, 15, 9.5, STEEL_DK, "collar")


MELEE = [
    {"name": "Axe", "size": (20, 10), "draw": axe, "points": {"point": (3.5, 7)}},
    {"name": "Hammer", "size": (18, 12), "draw": hammer, "points": {"point": (2.5, 6)}},
    {"name": "IceSword", "size": (24, 7), "draw": ice_sword, "points": {"point": (3.5, 3.5)}},
    {"name": "Katarina", "size": (26, 4), "draw": katana, "points": {"point": (3, 2)}},
    {"name": "Excalibur", "size": (26, 9), "draw": excalibur, "points": {"point": (4, 4.5)}},
    {"name": "SpikeSaw", "size": (29, 11), "draw": spike_saw, "points": {"point": (5, 1)}},
    {"name": "Trident", "size": (30, 10), "draw": trident, "points": {"point": (6, 5)}},
    {"name": "Aquila", "size": (32, 8), "draw": aquila, "points": {"point": (10, 4)}},
    {"name": "IceBroker", "size": (20, 14), "draw": ice_broker, "points": {"point": (2.5, 8)}},
]
