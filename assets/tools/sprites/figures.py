"""The three ragdoll figures, part by part, and their skeletons for the lightning flash.

A figure is designed front-on, about 33 design pixels (two world units) tall. Each part is
one sprite with its pivot at the centre (the wound painter rebuilds sprites with a centred
pivot). Parts are solid fills with a darker one-pixel rim. Maps are drawn for the left-hand
limbs (negative x); the right-hand ones are mirror images.

The sprites are stored at FINE texels a design pixel (SPRITE_PPU texels a world unit), each
design pixel a FINE x FINE block: the wound painter works in texels, so a wound is a small
hole in a part instead of most of it, while the art looks as designed.

Layout: design pixels, x to the right, y up, the origin at the waistline of "body-1";
each rect is (x0, y0, x1, y1) on pixel edges.
"""
from raster import rgb
import pixmap

PPU = 16  # design pixels a world unit
FINE = 4  # texels a design pixel
SPRITE_PPU = PPU * FINE

# name: (rect, parent, joint point in figure pixels, sorting order, position kind)
LAYOUT = {
    "body-1": ((-6, -3, 6, 4), None, None, 4, "Body"),
    "head": ((-5, 3, 5, 13), "body-1", (0.0, 3.5), 5, "Head"),
    "body-2": ((-6, -7, 6, -2), "body-1", (0.0, -2.5), 3, "Body"),
    "upper-arm-L": ((-10, -3, -6, 4), "body-1", (-8.0, 3.0), 6, "Arm"),
    "lower-arm-L": ((-10, -11, -6, -2), "upper-arm-L", (-8.0, -2.5), 7, "Arm"),
    "upper-arm-R": ((6, -3, 10, 4), "body-1", (8.0, 3.0), 6, "Arm"),
    "lower-arm-R": ((6, -11, 10, -2), "upper-arm-R", (8.0, -2.5), 7, "Arm"),
    "upper-leg-L": ((-6, -13, -1, -6), "body-2", (-3.5, -6.5), 1, "Leg"),
    "lower-leg-L": ((-6, -20, -1, -12), "upper-leg-L", (-3.5, -12.5), 2, "Leg"),
    "upper-leg-R": ((1, -13, 6, -6), "body-2", (3.5, -6.5), 1, "Leg"),
    "lower-leg-R": ((1, -20, 6, -12), "upper-leg-R", (3.5, -12.5), 2, "Leg"),
}
PART_ORDER = ["body-1", "head", "body-2", "upper-arm-L", "lower-arm-L", "upper-arm-R",
              "lower-arm-R", "upper-leg-L", "lower-leg-L", "upper-leg-R", "lower-leg-R"]
SKELETON_ORDER_OFFSET = 20

# ---------------------------------------------------------------------------------------
# Human
HUMAN_PAL = {
    "H": rgb("6b3d22"), "h": rgb("8a5230"), "S": rgb("f3c49c"), "s": rgb("dca07c"),
    "E": rgb("2a1f33"), "M": rgb("b85a5a"), "B": rgb("f19a8e"),
    "T": rgb("3c8fdc"), "t": rgb("2f73b8"), "U": rgb("ffd45c"),
    "L": rgb("3b2a26"), "K": rgb("f0c248"), "P": rgb("3f4d86"), "p": rgb("33406f"),
    "O": rgb("7a3f2a"),
}
HUMAN = {
    "head": [
        "...HHHH...",
        ".HHhhHHHH.",
        "HHhHHHHHHH",
        "HHSHSSHSHH",
        "HSSSSSSSSH",
        "HSSESSESSH",
        "HSSESSESSH",
        ".SBSSSSBS.",
        ".SSSMMSSS.",
        "..SSSSSS..",
    ],
    "body-1": [
        "..TTTSSTTT..",
        ".TTTTSSTTTT.",
        "TTTTTTTTTTTT",
        "TTTTTTTTTTTT",
        "TTUTTTTTTTTT",
        "TTTTTTTTTTTT",
        "tttttttttttt",
    ],
    "body-2": [
        "tttttttttttt",
        "LLLLLKKLLLLL",
        "PPPPPPPPPPPP",
        "PPPPPPPPPPPP",
        "PPPPP..PPPPP",
    ],
    "upper-arm": [
        ".TT.",
        "TTTT",
        "TTTT",
        "tttt",
        "SSSS",
        "SSSS",
        "SSSS",
    ],
    "lower-arm": [
        "SSSS",
        "SSSS",
        "SSSS",
        "SSSS",
        "SSSS",
        "ssss",
        "SSSS",
        "SSSS",
        ".SS.",
    ],
    "upper-leg": [
        "PPPPP",
        "PPPPP",
        "PPPPP",
        "PPPPP",
        "PPPPP",
        "PPPPP",
        "PPPPP",
    ],
    "lower-leg": [
        "PPPPP",
        "PPPPP",
        "PPPPP",
        "PPPPP",
        "PPPPP",
        "ppppp",
        "OOOOO",
        "OOOOO",
    ],
}

# ---------------------------------------------------------------------------------------
# Zombie: green-grey skin showing through a torn shirt and ragged trousers, bare feet.
ZOMBIE_PAL = {
    "H": rgb("3d3a2f"), "S": rgb("8fa883"), "s": rgb("74906c"), "Y": rgb("f2ecb0"),
    "E": rgb("2a1f26"), "R": rgb("c2343a"), "Z": rgb("eee6cf"), "Q": rgb("6c3448"),
    "T": rgb("7c6a8c"), "t": rgb("665677"), "L": rgb("8a6f45"),
    "P": rgb("5b5a3c"), "p": rgb("4a4931"),
}
ZOMBIE = {
    "head": [
        "..HH.HHH..",
        ".HHSHHHSH.",
        "SSSSSSHSSS",
        "SsSSSSSSSS",
        "SYYSSSSSSS",
        "SYRSSSYRSS",
        "SSSSSSSSsS",
        "SSZEZEZSSS",
        ".SEEQEESS.",
        "..SSSSSS..",
    ],
    "body-1": [
        "..TTTSSTTT..",
        ".TTTTSSTTTT.",
        "TTTTTTTTTTTT",
        "TTTSSTTTTTTT",
        "TTTTsTTTTTTT",
        "TTTTTTTTSTTT",
        "tSttSStStSSt",
    ],
    "body-2": [
        "SSSSSSSSSSSS",
        "LLLLLLLLLLLL",
        "PPPPPPPPPPPP",
        "PPPSPPPPPPPP",
        "PPPPP..PPPPP",
    ],
    "upper-arm": [
        ".TT.",
        "TTTT",
        "TTtT",
        "tStS",
        "SSSS",
        "SSsS",
        "SSSS",
    ],
    "lower-arm": [
        "SSSS",
        "SSSS",
        "SsSS",
        "SSSS",
        "SSSS",
        "SSSS",
        "SSSS",
        "SSSS",
        "S.S.",
    ],
    "upper-leg": [
        "PPPPP",
        "PPPPP",
        "PPPPP",
        "PPSPP",
        "PSSPP",
        "PPPPP",
        "PPPPP",
    ],
    "lower-leg": [
        "PPPPP",
        "PPPPP",
        "pPpPp",
        "SpSSp",
        "SSSSS",
        "SSsSS",
        "SSSSS",
        "SSSSS",
    ],
}

# ---------------------------------------------------------------------------------------
# Robot: riveted plates, a glowing visor, hazard-striped hips, grippers and boots.
ROBOT_PAL = {
    "M": rgb("b9c4cf"), "N": rgb("8794a3"), "D": rgb("4d5666"), "K": rgb("eef3f7"),
    "V": rgb("1d3f5c"), "G": rgb("5ef0ff"), "R": rgb("ff4f4f"), "Y": rgb("f5c542"),
    "X": rgb("262a33"),
}
ROBOT = {
    "head": [
        "....RR....",
        "....DD....",
        ".MMMMMMMM.",
        "MMKMMMMKMM",
        "MMMMMMMMMM",
        "MVVVVVVVVM",
        "MVGGVVGGVM",
        "MVVVVVVVVM",
        "MMMMMMMMMM",
        "MNXNXNXNMM",
        "MMMMMMMMMM",
        ".DDDDDDDD.",
    ],
    "body-1": [
        ".NNNNNNNNNN.",
        "NMMMMMMMMMMN",
        "NMKMMMMMMKMN",
        "NMMMMGGMMMMN",
        "NMMMMGGMMMMN",
        "NMKMMMMMMKMN",
        "NNNNNNNNNNNN",
    ],
    "body-2": [
        "DDDDDDDDDDDD",
        "YXYXYXYXYXYX",
        "NMMMMMMMMMMN",
        "NMMMMMMMMMMN",
        "NMMMM..MMMMN",
    ],
    "upper-arm": [
        ".NN.",
        "NMMN",
        "NKMN",
        "DDDD",
        "NMMN",
        "NMMN",
        "NMMN",
    ],
    "lower-arm": [
        "DDDD",
        "NMMN",
        "NMMN",
        "NMKN",
        "NMMN",
        "DDDD",
        "DXXD",
        "D..D",
        "D..D",
    ],
    "upper-leg": [
        "NMMMN",
        "NMKMN",
        "NMMMN",
        "NMMMN",
        "NMMMN",
        "NMMMN",
        "DDDDD",
    ],
    "lower-leg": [
        "DDDDD",
        "NMMMN",
        "NMKMN",
        "NMMMN",
        "NMMMN",
        "NNNNN",
        "MMMMM",
        "XXXXX",
    ],
}
ROBOT_HEAD_RECT = (-5, 3, 5, 15)  # two rows taller than the others: the antenna

# ---------------------------------------------------------------------------------------
# Skeletons (same size as their parts, bones on transparent).
BONES = {
    "head": [
        "..........",
        "..BBBBBB..",
        ".BBBBBBBB.",
        ".BBBBBBBB.",
        ".BXXBBXXB.",
        ".BXXBBXXB.",
        ".BBBBXBBB.",
        "..BBBBBB..",
        "..B.B.BB..",
        "...bbbb...",
    ],
    "body-1": [
        "..BBBBBBBB..",
        ".....BB.....",
        ".BBBBBBBBBB.",
        ".....BB.....",
        ".BBBBBBBBBB.",
        ".....BB.....",
        "..BBBBBBBB..",
    ],
    "body-2": [
        ".....BB.....",
        ".....BB.....",
        ".BBBBBBBBBB.",
        ".BB.BBBB.BB.",
        "..BB....BB..",
    ],
    "upper-arm": [
        ".BB.",
        "BBBB",
        ".BB.",
        ".BB.",
        ".BB.",
        "BBBB",
        ".BB.",
    ],
    "lower-arm": [
        "BBBB",
        "B..B",
        "B..B",
        "B..B",
        "B..B",
        "BBBB",
        "BBBB",
        "B.BB",
        "B.B.",
    ],
    "upper-leg": [
        ".BBB.",
        ".BBB.",
        "..BB.",
        "..BB.",
        "..BB.",
        ".BBBB",
        ".BBB.",
    ],
    "lower-leg": [
        ".BBB.",
        ".B.B.",
        ".B.B.",
        ".B.B.",
        ".B.B.",
        ".BBB.",
        "BBBBB",
        "B.B.B",
    ],
}
BONE_PAL = {"B": rgb("f4ecd8"), "b": rgb("cbbd9c"), "X": rgb("3a2a22")}
ZOMBIE_BONE_PAL = {"B": rgb("e4dcb4"), "b": rgb("b8aa84"), "X": rgb("4a1a1a")}

# The robot's flash shows its frame: steel struts, yellow joints and a red camera eye.
ROBOT_FRAME = {
    "head": [
        "....JJ....",
        "....FF....",
        "..........",
        "..FFFFFF..",
        "..F....F..",
        "..FRF.RF..",
        "..F....F..",
        "..FWWWWF..",
        "..F....F..",
        "..FFFFFF..",
        "....FF....",
        "....JJ....",
    ],
    "body-1": [
        "..JFFFFFFJ..",
        ".....FF.....",
        ".FFF.FF.FFF.",
        ".F.WWJJWW.F.",
        ".FFF.FF.FFF.",
        ".....FF.....",
        "..JFFFFFFJ..",
    ],
    "body-2": [
        ".....FF.....",
        ".....JJ.....",
        ".FFFFFFFFFF.",
        ".F..W..W..F.",
        ".JJ......JJ.",
    ],
    "upper-arm": [
        ".JJ.",
        ".FF.",
        ".FW.",
        ".FW.",
        ".FF.",
        ".FF.",
        ".JJ.",
    ],
    "lower-arm": [
        ".JJ.",
        ".FF.",
        ".WF.",
        ".WF.",
        ".FF.",
        ".JJ.",
        "FFFF",
        "F..F",
        "F..F",
    ],
    "upper-leg": [
        ".JJJ.",
        "..F..",
        "..FW.",
        "..FW.",
        "..F..",
        "..F..",
        ".JJJ.",
    ],
    "lower-leg": [
        ".JJJ.",
        "..F..",
        ".WF..",
        ".WF..",
        "..F..",
        "..F..",
        ".FFF.",
        "FFFFF",
    ],
}
ROBOT_FRAME_PAL = {"F": rgb("6a7585"), "J": rgb("ffd34a"), "W": rgb("ff7a3c"), "R": rgb("ff3b3b")}

FIGURES = {
    "Character": {"folder": "character", "maps": HUMAN, "pal": HUMAN_PAL,
                  "bones": BONES, "bone_pal": BONE_PAL, "seams": False},
    "Zombie": {"folder": "zombie", "maps": ZOMBIE, "pal": ZOMBIE_PAL,
               "bones": BONES, "bone_pal": ZOMBIE_BONE_PAL, "seams": False},
    "Robot": {"folder": "robot", "maps": ROBOT, "pal": ROBOT_PAL,
              "bones": ROBOT_FRAME, "bone_pal": ROBOT_FRAME_PAL, "seams": False},
}


def _map_key(part):
    return part[:-2] if part.endswith(("-L", "-R")) else part


def part_rect(figure, part):
    if figure == "Robot" and part == "head":
        return ROBOT_HEAD_RECT
    return LAYOUT[part][0]


def _rows_for(maps, part):
    rows = maps[_map_key(part)]
    return pixmap.mirror_rows(rows) if part.endswith("-R") else rows


def draw_part(figure, part):
    design = FIGURES[figure]
    x0, y0, x1, y1 = part_rect(figure, part)
    rows = _rows_for(design["maps"], part)
    pixmap.check_size("%s %s" % (figure, part), rows, x1 - x0, y1 - y0)
    c = pixmap.from_rows(rows, design["pal"])
    c.outline_inner(0.38)
    return c.scaled(FINE)


def draw_skeleton(figure, part):
    design = FIGURES[figure]
    x0, y0, x1, y1 = part_rect(figure, part)
    rows = _rows_for(design["bones"], part)
    pixmap.check_size("%s %s skeleton" % (figure, part), rows, x1 - x0, y1 - y0)
    return pixmap.from_rows(rows, design["bone_pal"]).scaled(FINE)


def _local(rect, point):
    """A figure point in a part's own texels: origin at its bottom-left corner, y up."""
    return [(point[0] - rect[0]) * FINE, (point[1] - rect[1]) * FINE]


def _units_from_centre(rect, point):
    """A figure point in world units from a part's centre: a body-local joint anchor."""
    cx, cy = _center(rect)
    return [round((point[0] - cx) / PPU, 5), round((point[1] - cy) / PPU, 5)]


def _center(rect):
    return ((rect[0] + rect[2]) / 2.0, (rect[1] + rect[3]) / 2.0)


def build(out):
    """Draws every figure; `out(path, canvas, entry)` stores a sprite. Returns the figures'
    manifest section (sizes, offsets and anchors in texels, the `...Units` fields in world
    units)."""
    section = {}
    for figure, design in FIGURES.items():
        folder = "figures/" + design["folder"]
        ref_c = _center(part_rect(figure, "body-1"))
        parts = []
        for part in PART_ORDER:
            rect = part_rect(figure, part)
            _, parent, joint, order, kind = LAYOUT[part]
            c = draw_part(figure, part)
            sk = draw_skeleton(figure, part)
            file = "%s/%s.png" % (folder, part)
            sk_file = "%s/%s-skeleton.png" % (folder, part)
            out(file, c, {"pixelsPerUnit": SPRITE_PPU})
            out(sk_file, sk, {"pixelsPerUnit": SPRITE_PPU})
            cx, cy = _center(rect)
            entry = {
                "name": part,
                "position": kind,
                "file": file,
                "skeleton": sk_file,
                "size": [c.w, c.h],
                "pivot": [0.5, 0.5],
                "order": order,
                "skeletonOrder": order + SKELETON_ORDER_OFFSET,
                "offset": [(cx - ref_c[0]) * FINE, (cy - ref_c[1]) * FINE],
                "offsetUnits": [round((cx - ref_c[0]) / PPU, 5), round((cy - ref_c[1]) / PPU, 5)],
                "parent": parent,
            }
            if parent is not None:
                prect = part_rect(figure, parent)
                entry["anchor"] = _local(rect, joint)
                entry["parentAnchor"] = _local(prect, joint)
                entry["anchorUnits"] = _units_from_centre(rect, joint)
                entry["parentAnchorUnits"] = _units_from_centre(prect, joint)
            parts.append(entry)
        section[figure] = {"reference": "body-1", "pixelsPerUnit": SPRITE_PPU,
                           "heightPixels": _height(figure) * FINE, "parts": parts}
    return section


def _height(figure):
    rects = [part_rect(figure, p) for p in PART_ORDER]
    return max(r[3] for r in rects) - min(r[1] for r in rects)
