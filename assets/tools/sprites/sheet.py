"""Contact sheets for looking at the art: figures assembled from the manifest, items,
icons, interface pieces and the maps composed as the game shows them."""
import math

import maps
from raster import Canvas, rgb

BG = rgb("3b3f4a")
BG2 = rgb("444956")


def _checker(w, h, a=BG, b=BG2, cell=8):
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            c.px[y * w + x] = a if ((x // cell) + (y // cell)) % 2 == 0 else b
    return c


def assemble_figure(out, section, skeleton=False, exploded=0, ppu=16):
    """The figure as the templates will build it: each part centred on its offset, at `ppu`
    pixels a unit (16: one pixel a design pixel, as the icons and map pictures take it; the
    section's own value: the sprites' texels, as the wound painter sees them)."""
    k = section["pixelsPerUnit"] // ppu

    def sprite(path):
        return out.canvases[path] if k == 1 else out.canvases[path].reduced(k)

    parts = sorted(section["parts"], key=lambda p: p["order"])
    side = 96 * ppu // 16
    c = Canvas(side, side)
    ox, oy = side // 2, 52 * ppu // 16
    for p in parts:
        spr = sprite(p["file"])
        off = (p["offset"][0] / k, p["offset"][1] / k)
        dx = dy = 0
        if exploded:
            dx = int(round(off[0] * exploded * 0.15))
            dy = int(round(off[1] * exploded * 0.15))
        left = int(round(ox + off[0] + dx - spr.w / 2.0))
        top = int(round(oy - (off[1] + dy) - spr.h / 2.0))
        c.blit(spr, left, top)
        if skeleton:
            c.blit(sprite(p["skeleton"]), left, top)
    x0, y0, x1, y1 = c.bbox()
    return c.crop(x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2)


def _wound(c, px, py, blood):
    """What a hit does to a part (the game's wound painter): a hole, a pale ring."""
    pale = tuple(int(v + (255 - v) * 0.3) for v in blood) + (255,)
    for j in range(int(py) - 4, int(py) + 5):
        for i in range(int(px) - 4, int(px) + 5):
            if not c.inside(i, j) or c.get(i, j) is None:
                continue
            d = max(abs(px - i), abs(py - j))
            if d < 2:
                c.erase(i, j)
            elif d < 4:
                c.set(i, j, pale)


def _tint(c, col, alpha=1.0):
    out = c.copy()
    for i, p in enumerate(out.px):
        if p is not None:
            out.px[i] = (p[0] * col[0] // 255, p[1] * col[1] // 255, p[2] * col[2] // 255,
                         int(p[3] * alpha))
    return out


def _scorch(c, fleck):
    """What fire does (the game's wound painter): half the flecks of a sixteenth of a unit
    turn scorch brown, transparent ones included."""
    from raster import hash2
    for y0 in range(0, c.h, fleck):
        for x0 in range(0, c.w, fleck):
            if hash2(x0, y0, 9) < 0.5:
                for y in range(y0, min(y0 + fleck, c.h)):
                    for x in range(x0, min(x0 + fleck, c.w)):
                        c.px[y * c.w + x] = (102, 51, 25, 255)


def damaged_figure(out, section, mode, blood):
    """The figure after a few hits, under the lightning flash, frozen or scorched, at the
    sprites' own texels (the painter's pixels)."""
    ppu = section["pixelsPerUnit"]
    copy = {}
    for p in section["parts"]:
        c = out.canvases[p["file"]].copy()
        if mode == "wounds":
            for fx, fy in ((0.6, 0.5), (0.25, 0.3), (0.3, 0.8)):
                _wound(c, c.w * fx, c.h * fy, blood)
        if mode == "flash":
            c = _tint(c, (0x66, 0x33, 0x1A), 0.6)
        if mode == "ice":
            c = _tint(c, (173, 255, 255))
        if mode == "fire":
            _scorch(c, max(1, ppu // 16))
        copy[p["file"]] = c
    fake = type("O", (), {})()
    fake.canvases = dict(out.canvases)
    fake.canvases.update(copy)
    return assemble_figure(fake, section, skeleton=(mode == "flash"), ppu=ppu)


def _grid(canvases, cols, gap=4, bg=None):
    cell_w = max(c.w for c in canvases) + gap
    cell_h = max(c.h for c in canvases) + gap
    rows = int(math.ceil(len(canvases) / float(cols)))
    sheet = _checker(cols * cell_w + gap, rows * cell_h + gap) if bg is None else bg
    for i, c in enumerate(canvases):
        x = gap + (i % cols) * cell_w + (cell_w - gap - c.w) // 2
        y = gap + (i // cols) * cell_h + (cell_h - gap - c.h) // 2
        sheet.blit(c, x, y)
    return sheet


def _save(c, path):
    with open(path, "wb") as f:
        f.write(c.png())


def write(out, path):
    import json
    manifest = json.loads(out.files["manifest.json"].decode("utf-8"))
    base = path[:-4] if path.endswith(".png") else path
    figs = []
    for name, section in manifest["figures"].items():
        fine = section["pixelsPerUnit"]
        figs.append(assemble_figure(out, section, ppu=fine))
        figs.append(assemble_figure(out, section, skeleton=True, ppu=fine))
        figs.append(assemble_figure(out, section, exploded=2, ppu=fine))
    # 64 pixels a unit, as the sprites' own texels
    _save(_grid(figs, 3, gap=16), base + "-figures.png")
    bloods = {"Character": (200, 30, 40), "Zombie": (80, 160, 50), "Robot": (40, 30, 30)}
    hurt = []
    for name, section in manifest["figures"].items():
        for mode in ("wounds", "flash", "ice", "fire"):
            hurt.append(damaged_figure(out, section, mode, bloods[name]))
    _save(_grid(hurt, 4, gap=16), base + "-damage.png")

    groups = {}
    for key, e in manifest["sprites"].items():
        parts = key.split("/")
        groups.setdefault("/".join(parts[:2]) if len(parts) > 2 else parts[0], []).append(e)
    for group, entries in sorted(groups.items()):
        if group.startswith("figures") or group.startswith("maps"):
            continue
        cans = [out.canvases[e["file"]] for e in entries]
        big = sorted(max(c.w, c.h) for c in cans)[len(cans) // 2]
        scale = 1 if big >= 96 else (2 if big >= 48 else 4)
        cols = max(1, min(len(cans), 1200 // ((big + 4) * scale)))
        _save(_grid(cans, cols).scaled(scale), "%s-%s.png" % (base, group.replace("/", "-")))

    scenes = []
    for name in manifest.get("maps", {}):
        scenes.append(compose_map(out, manifest["maps"][name], out_fig=manifest["figures"]))
    if scenes:
        _save(_grid(scenes, 2).scaled(2), base + "-maps.png")


def compose_map(out, m, out_fig=None):
    """The map as the camera frames it, with the three figures standing on the ground."""
    padded = out.canvases[m["sky"]]
    sky = padded.crop(0, maps.SKY_PAD, padded.w, padded.h - 2 * maps.SKY_PAD)
    c = maps.compose(sky, [out.canvases[b] for b in m["backdrop"]],
                     out.canvases[m["ground"]], out.canvases[m["groundFill"]])
    gy = c.h - m["groundHeightPixels"]
    if out_fig:
        for i, name in enumerate(["Character", "Zombie", "Robot"]):
            f = assemble_figure(out, out_fig[name])
            c.blit(f, c.w // 2 - 70 + i * 50, gy - f.h + 2)
    return c
