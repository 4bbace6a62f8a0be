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


def assemble_figure(out, section, skeleton=False, exploded=0):
    """The figure as the templates will build it: each part centred on its offset."""
    parts = sorted(section["parts"], key=lambda p: p["order"])
    c = Canvas(96, 96)
    ox, oy = 48, 52
    for p in parts:
        spr = out.canvases[p["file"]]
        dx = dy = 0
        if exploded:
            dx = int(round(p["offset"][0] * exploded * 0.15))
            dy = int(round(p["offset"][1] * exploded * 0.15))
        left = int(round(ox + p["offset"][0] + dx - spr.w / 2.0))
        top = int(round(oy - (p["offset"][1] + dy) - spr.h / 2.0))
        c.blit(spr, left, top)
        if skeleton:
            c.blit(out.canvases[p["skeleton"]], left, top)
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


def damaged_figure(out, section, mode, blood):
    """The figure after a few hits, under the lightning flash, frozen or scorched."""
    from raster import hash2
    copy = {}
    for p in section["parts"]:
        c = out.canvases[p["file"]].copy()
        if mode == "wounds" and p["name"] in ("head", "body-1", "upper-arm-L", "lower-leg-R"):
            _wound(c, c.w * 0.6, c.h * 0.5, blood)
        if mode == "flash":
            c = _tint(c, (0x66, 0x33, 0x1A), 0.6)
        if mode == "ice":
            c = _tint(c, (173, 255, 255))
        if mode == "fire":
            for i in range(len(c.px)):
                if hash2(i, 3, 9) < 0.5:
                    c.px[i] = (102, 51, 25, 255)
        copy[p["file"]] = c
    fake = type("O", (), {})()
    fake.canvases = dict(out.canvases)
    fake.canvases.update(copy)
    return assemble_figure(fake, section, skeleton=(mode == "flash"))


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
        figs.append(assemble_figure(out, section))
        figs.append(assemble_figure(out, section, skeleton=True))
        figs.append(assemble_figure(out, section, exploded=2))
    _save(_grid(figs, 3).scaled(4), base + "-figures.png")
    bloods = {"Character": (200, 30, 40), "Zombie": (80, 160, 50), "Robot": (40, 30, 30)}
    hurt = []
    for name, section in manifest["figures"].items():
        for mode in ("wounds", "flash", "ice", "fire"):
            hurt.append(damaged_figure(out, section, mode, bloods[name]))
    _save(_grid(hurt, 4).scaled(4), base + "-damage.png")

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
