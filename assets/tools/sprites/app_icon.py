#!/usr/bin/env python3
"""Draws the game's application icon, the figure's head on a yard badge, for the desktop's
hicolor icon theme and writes packaging/linux/icons/hicolor/<N>x<N>/apps/ragdoll-yard.png.

    python3 assets/tools/sprites/app_icon.py            write the icons
    python3 assets/tools/sprites/app_icon.py --check    verify the files on disk match

The badge is drawn on a 16 x 16 art grid for the smallest size and on a 32 x 32 grid for the
rest, each art pixel then made N x N screen pixels, so the icon keeps the sprites' chunky
pixels at every size.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import ui_icons  # noqa: E402
from painter import Painter, OUTLINE  # noqa: E402
from palette import INK, GREEN, GREEN_DK  # noqa: E402
from raster import Canvas, rgb, light  # noqa: E402

DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "..", "packaging", "linux", "icons", "hicolor"))
SKY_TOP, SKY_LOW = rgb("7cc6f2"), rgb("bfe6ff")
PLASTER = rgb("f2dcae")
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def badge(art):
    """The icon on an art x art grid: a rounded sky badge with a strip of yard and the head."""
    c = Canvas(art, art)
    r = art // 5
    c.roundrect(0, 0, art, art, r, INK, "ink")
    c.roundrect(1, 1, art - 1, art - 1, r - 1, SKY_TOP, "sky")
    for y in range(art // 2, art - 1):
        for x in range(1, art - 1):
            if c.region(x, y) == "sky":
                c.set(x, y, SKY_LOW, "sky")
    grass = art - art // 4
    for y in range(grass, art - 1):
        for x in range(1, art - 1):
            if c.region(x, y) == "sky":
                c.set(x, y, GREEN if y > grass else light(GREEN, 0.3), "grass")
    for y in range(art - art // 8, art - 1):
        for x in range(1, art - 1):
            if c.region(x, y) == "grass":
                c.set(x, y, GREEN_DK, "grass")
    head = Canvas(art, art)
    scale = (art * 0.66) / 24.0
    painter = Painter(head, 24, 24, scale, 0.0, (art / 2.0, art * 0.47))
    ui_icons.figure_head(painter)
    if art >= 32:
        # A sticking plaster on the forehead: this one has been thrown about.
        painter.rect(13, 3.5, 18, 5.5, PLASTER, "plaster")
        painter.rect(15, 2.5, 16, 6.5, PLASTER, "plaster")
    head.bevel(0.2, 0.25, skip=("outline", "eye", "mouth"))
    head.outline_outer(OUTLINE)
    c.blit(head, 0, 0)
    return c


def build():
    small, large = badge(16), badge(32)
    files = {}
    for n in SIZES:
        art = small if n < 32 and n % 16 == 0 else large
        if n % art.w != 0:
            art = small if n % 16 == 0 else None
        if art is None:
            # 24: the 16 grid at one and a half, nearest pixel.
            c = Canvas(n, n)
            for y in range(n):
                for x in range(n):
                    i = (y * 16 // n) * 16 + (x * 16 // n)
                    c.px[y * n + x], c.reg[y * n + x] = small.px[i], small.reg[i]
        else:
            c = art.scaled(n // art.w)
        files["%dx%d/apps/ragdoll-yard.png" % (n, n)] = c.png()
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=DEFAULT_OUT, help="output folder (the hicolor theme)")
    ap.add_argument("--check", action="store_true", help="compare with the files on disk")
    args = ap.parse_args()
    files = build()
    if args.check:
        bad = [p for p, data in sorted(files.items())
               if not os.path.exists(os.path.join(args.out, p))
               or open(os.path.join(args.out, p), "rb").read() != data]
        for p in bad:
            print("differs or missing: " + p)
        print("%d icons: %s" % (len(files), "identical" if not bad else "MISMATCH"))
        return 1 if bad else 0
    for p, data in files.items():
        full = os.path.join(args.out, p)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
    print("wrote %d icons to %s" % (len(files), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
