#!/usr/bin/env python3
"""Draws every sprite of the game and writes assets/sprites/ with its manifest.json.

    python3 assets/tools/sprites/generate.py            write the sprites
    python3 assets/tools/sprites/generate.py --check    verify the files on disk match
    python3 assets/tools/sprites/generate.py --sheet F  also write a contact sheet to F

Everything is drawn from code with deterministic noise, so a run reproduces the files
byte for byte.
"""
import argparse
import json
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import figures  # noqa: E402
import fx  # noqa: E402
import items  # noqa: E402
import maps  # noqa: E402
import sheet  # noqa: E402
import ui  # noqa: E402

DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "sprites"))
BUDGET_BYTES = 4 * 1024 * 1024

COORDINATES = (
    "Pixel points are in the sprite's own pixels with the origin at its bottom-left corner "
    "and y up (the engine's convention); a pixel (i, j) covers [i, i+1) x [j, j+1), so "
    "[2.5, 3.5] is the centre of a pixel. Pivots are fractions of the size from the "
    "bottom-left. Figure offsets are in pixels (and world units) from the centre of "
    "\"body-1\". Slice borders are [left, bottom, right, top] in pixels.")


class Output:
    def __init__(self):
        self.files = {}
        self.sprites = {}
        self.canvases = {}

    def add(self, path, canvas, entry=None, ppu=figures.PPU):
        if path in self.files:
            raise ValueError("two sprites claim " + path)
        self.files[path] = canvas.png()
        self.canvases[path] = canvas
        e = {"file": path, "size": [canvas.w, canvas.h], "pivot": [0.5, 0.5],
             "pixelsPerUnit": ppu}
        if entry:
            e.update(entry)
        self.sprites[path] = e


def build():
    out = Output()
    manifest = {"version": 1, "pixelsPerUnit": figures.PPU, "coordinates": COORDINATES}
    manifest["figures"] = figures.build(lambda p, c, e: out.add(p, c, e))
    manifest["items"] = items.build(out, manifest["figures"])
    figure_canvases = [sheet.assemble_figure(out, manifest["figures"][f])
                       for f in ("Character", "Zombie", "Robot")]
    manifest["maps"] = maps.build(out, figure_canvases)
    manifest["fx"] = fx.build(out)
    manifest["ui"] = ui.build(out)
    manifest["ui"]["loadingBackdrop"] = "ui/loading-backdrop.png"
    manifest["sprites"] = dict(sorted(out.sprites.items()))
    text = json.dumps(manifest, indent=1, sort_keys=False) + "\n"
    out.files["manifest.json"] = text.encode("utf-8")
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=DEFAULT_OUT, help="output folder (assets/sprites)")
    ap.add_argument("--check", action="store_true", help="compare with the files on disk")
    ap.add_argument("--sheet", help="write a contact sheet PNG to this path")
    args = ap.parse_args()

    out = build()
    total = sum(len(b) for b in out.files.values())
    if total > BUDGET_BYTES:
        print("sprites take %d bytes, over the budget of %d" % (total, BUDGET_BYTES))
        return 1

    if args.check:
        bad = []
        for path, data in sorted(out.files.items()):
            full = os.path.join(args.out, path)
            if not os.path.exists(full) or open(full, "rb").read() != data:
                bad.append(path)
        on_disk = set()
        for root, _, names in os.walk(args.out):
            for n in names:
                on_disk.add(os.path.relpath(os.path.join(root, n), args.out))
        extra = sorted(on_disk - set(out.files))
        for p in bad:
            print("differs or missing: " + p)
        for p in extra:
            print("not made by the generator: " + p)
        print("%d files, %d bytes: %s" % (len(out.files), total,
                                          "identical" if not bad and not extra else "MISMATCH"))
        return 1 if bad or extra else 0

    for root, _, names in os.walk(args.out):
        for n in names:
            rel = os.path.relpath(os.path.join(root, n), args.out)
            if rel not in out.files and (n.endswith(".png") or n == "manifest.json"):
                os.remove(os.path.join(root, n))
    for path, data in out.files.items():
        full = os.path.join(args.out, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
    print("wrote %d files, %d bytes, to %s" % (len(out.files), total, args.out))
    if args.sheet:
        sheet.write(out, args.sheet)
        print("contact sheet: " + args.sheet)
    return 0


if __name__ == "__main__":
    sys.exit(main())
