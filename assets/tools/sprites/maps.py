"""The four maps: a sky gradient strip, two backdrop layers for parallax and ground tiles.

The camera shows 19.5 x 11 world units (orthographic size 5.5 on 16:9), 312 x 176 px, so a
backdrop is 320 x 180 and tiles sideways for wider screens: every layer is periodic in x.
The ground tile's top row is the walking surface; `groundHeightPixels` says how far above
the bottom of the view that surface sits in the composed scene.
"""
import math

from raster import Canvas, rgb, hash2, mix, shade, light, with_alpha

W, H = 320, 180
GROUND_H = 24
h_all = 99
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def _stops(stops, t):
    for i in range(len(stops) - 1):
        t0, c0 = stops[i]
        t1, c1 = stops[i + 1]
        if t <= t1:
            return mix(c0, c1, 0 if t1 == t0 else (t - t0) / (t1 - t0))
    return stops[-1][1]


def sky_strip(stops, levels=10, w=16, h=H):
    """A vertical gradient in a few flat bands, dithered where bands meet."""
    c = Canvas(w, h)
    for y in range(h):
        t = y / float(h - 1) * levels
        lo = int(math.floor(t))
        frac = t - lo
        for x in range(w):
            k = lo + (1 if frac * 16 > BAYER[y % 4][x % 4] + 0.5 else 0)
            c.set(x, y, _stops(stops, min(k, levels) / float(levels)), "sky")
    return c


SKY_PAD = 320  # rows of the top and bottom colours: a tall window shows far more sky


def padded_sky(sky, pad=SKY_PAD):
    """The strip with its first row repeated above and its last below, centred as before, so
    a tall or 4:3 window sees the sky's own colour over its top instead of the camera's."""
    c = Canvas(sky.w, sky.h + 2 * pad)
    for y in range(c.h):
        sy = min(max(y - pad, 0), sky.h - 1)
        for x in range(sky.w):
            c.set(x, y, sky.get(x, sy), "sky")
    return c


def _wave(x, terms, seed):
    """Periodic height profile over the backdrop width."""
    v = 0.0
    for i, (freq, amp) in enumerate(terms):
        ph = hash2(i, seed) * 6.283
        v += amp * math.sin(2 * math.pi * freq * x / W + ph)
    return v


def _hills(c, base, terms, seed, col, top_col=None):
    for x in range(W):
        top = int(round(base + _wave(x, terms, seed)))
        for y in range(max(0, top), H):
            c.set(x, y, col, "hill")
        if top_col is not None and 0 <= top < H:
            c.set(x, top, top_col, "hill")


def _cloud(c, cx, cy, s, col, shadow):
    for dx, dy, r in ((0, 0, 6), (7, -3, 7), (15, 0, 6), (8, 2, 6)):
        for y in range(-r, r + 1):
            for x in range(-r * 2, r * 2 + 1):
                if (x / 2.0) ** 2 + y * y <= r * r * s * s:
                    px = (int(cx + dx * s + x * 0.5)) % W
                    c.set(px, int(cy + dy * s + y), shadow if y > r * s * 0.35 else col, "cloud")


def _tree(c, x, ground, h, crown, trunk, crown_dk, r):
    for y in range(ground - h, ground):
        c.set(x % W, y, trunk, "trunk")
        c.set((x + 1) % W, y, shade(trunk, 0.2), "trunk")
    cy = ground - h
    blobs = ((0, 0, r), (-r * 0.6, r * 0.35, r * 0.7), (r * 0.6, r * 0.3, r * 0.75))
    for bx, by, br in blobs:
        bi = int(math.ceil(br))
        for yy in range(-bi, bi + 1):
            for xx in range(-bi, bi + 1):
                if xx * xx + yy * yy <= br * br + br:
                    col = crown_dk if (xx + yy > br * 0.5) else crown
                    px, py = (int(round(x + bx)) + xx) % W, int(round(cy + by)) + yy
                    if col == crown_dk and c.get(px, py) == crown:
                        continue
                    c.set(px, py, col, "crown")
    for yy in range(-r, r + 1):
        for xx in range(-r, r + 1):
            if xx * xx + yy * yy <= (r * 0.45) ** 2:
                px, py = (x + xx - r // 3) % W, cy + yy - r // 3
                if c.get(px, py) == crown:
                    c.set(px, py, light(crown, 0.18), "crown")


def _ground_tile(top_cols, soil, soil_dk, specks, seed, w=32, h=GROUND_H, grass_rows=4):
    c = Canvas(w, h)
    for x in range(w):
        tuft = 1 if hash2(x, 1, seed) > 0.7 else 0
        for y in range(h):
            if y < grass_rows + tuft * (1 if x % 3 else 0):
                col = top_cols[min(y, len(top_cols) - 1)]
            else:
                n = hash2(x, y, seed)
                col = soil_dk if n < 0.08 else soil
                for thr, sc, max_y in specks:
                    if y < max_y and hash2(x * 3 + 1, y * 5 + 2, seed) > thr:
                        col = sc
                if y > h - 6:
                    col = shade(col, 0.12)
            c.set(x, y, col, "ground")
    return c


def _fill_tile(soil, soil_dk, seed, w=32, h=32):
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            n = hash2(x, y, seed)
            c.set(x, y, shade(soil_dk if n < 0.1 else soil, 0.12), "ground")
    return c


# ---- Default: a sunny yard with green hills --------------------------------------------
def default_map():
    sky = sky_strip([(0, rgb("4aa6f0")), (0.7, rgb("a6dcff")), (1, rgb("e2f6ff"))])
    far = Canvas(W, H)
    for cx, cy, s in ((30, 28, 1.0), (140, 48, 0.8), (235, 22, 1.2)):
        _cloud(far, cx, cy, s, rgb("ffffff"), rgb("d7ecfb"))
    _hills(far, 118, [(1, 10), (3, 5), (5, 2)], 1, rgb("9ed6c8"), rgb("c3eadf"))
    near = Canvas(W, H)
    _hills(near, 140, [(2, 7), (4, 3), (7, 1.5)], 2, rgb("62b84a"), rgb("8fd86a"))
    for i, x in enumerate((18, 70, 150, 200, 268)):
        g = 140 + int(round(_wave(x, [(2, 7), (4, 3), (7, 1.5)], 2)))
        _tree(near, x, g + 2, 8 + (i % 2) * 3, rgb("3f9a3c"), rgb("6e4a2a"), rgb("2f7a34"),
              6 + (i % 3))
    ground = _ground_tile([rgb("8fdc5a"), rgb("62c043"), rgb("4fa93a"), rgb("3f8f33")],
                          rgb("9a6a43"), rgb("7a5032"), [(0.985, rgb("c9a27a"), h_all)], 3)
    return sky, far, near, ground, _fill_tile(rgb("9a6a43"), rgb("7a5032"), 3)


# ---- Autumn: orange woods under a warm sky ---------------------------------------------
def autumn_map():
    sky = sky_strip([(0, rgb("7f9fd6")), (0.55, rgb("f4c08c")), (1, rgb("ffe2b0"))])
    far = Canvas(W, H)
    _hills(far, 112, [(1, 8), (2, 6), (6, 2)], 4, rgb("c99a86"), rgb("ddb6a2"))
    forest = Canvas(W, H)
    for i in range(0, W, 5):
        g = 112 + int(round(_wave(i, [(1, 8), (2, 6), (6, 2)], 4)))
        r = 4 + int(hash2(i, 0, 5) * 4)
        for yy in range(-r, r + 1):
            for xx in range(-r, r + 1):
                if xx * xx + yy * yy <= r * r:
                    forest.set((i + xx) % W, g - r // 2 + yy, rgb("d38f66"), "forest")
    for y in range(H):
        for x in range(W):
            if forest.opaque(x, y) and not forest.opaque(x, y - 1):
                forest.set(x, y, rgb("e6ad84"), "forest")
    forest.blit(far, 0, 0)
    far = forest
    near = Canvas(W, H)
    _hills(near, 146, [(2, 5), (5, 2)], 6, rgb("b86a36"), rgb("d98c48"))
    crowns = [(rgb("e8622c"), rgb("b8442a")), (rgb("f5a623"), rgb("cf7d1f")),
              (rgb("d8402f"), rgb("a22e2c")), (rgb("f2c53d"), rgb("d49a2a"))]
    for i, x in enumerate((10, 55, 98, 140, 190, 232, 280)):
        g = 146 + int(round(_wave(x, [(2, 5), (5, 2)], 6)))
        col, dk = crowns[i % 4]
        _tree(near, x, g + 2, 10 + (i % 3) * 3, col, rgb("5a3a28"), dk, 7 + (i % 2) * 2)
    for i in range(14):
        x, y = int(hash2(i, 1, 7) * W), int(hash2(i, 2, 7) * 60 + 80)
        near.set(x, y, crowns[i % 4][0], "leaf")
    ground = _ground_tile([rgb("e0a04a"), rgb("c97d34"), rgb("a8642c"), rgb("8a5128")],
                          rgb("7a4a2c"), rgb("5e3822"),
                          [(0.9, rgb("c8552a"), 7), (0.93, rgb("e0a032"), 6),
                           (0.99, rgb("9a6a48"), h_all)], 8)
    return sky, far, near, ground, _fill_tile(rgb("7a4a2c"), rgb("5e3822"), 8)


# ---- Game: a neon city at dusk on a street of bricks ------------------------------------
def _buildings(c, base, seed, body, window, lit, min_h, max_h, widths):
    x = 0
    i = 0
    while x < W:
        bw = widths[i % len(widths)]
        bw = min(bw, W - x)
        bh = int(min_h + hash2(i, 0, seed) * (max_h - min_h))
        top = base - bh
        for yy in range(top, base):
            for xx in range(x, x + bw):
                c.set(xx, yy, body, "building")
        for xx in range(x, x + bw):
            c.set(xx, top, light(body, 0.12), "building")
        for wy in range(top + 3, base - 3, 4):
            for wx in range(x + 2, x + bw - 2, 3):
                on = hash2(wx, wy, seed) > 0.45
                c.set(wx, wy, lit if on else window, "window")
                c.set(wx, wy + 1, lit if on else window, "window")
        if hash2(i, 3, seed) > 0.6 and bw > 6:
            c.set(x + bw // 2, top - 1, body, "antenna")
            c.set(x + bw // 2, top - 2, body, "antenna")
            c.set(x + bw // 2, top - 3, rgb("ff4f6a"), "beacon")
        x += bw
        i += 1


def game_map():
    sky = sky_strip([(0, rgb("2a1d54")), (0.5, rgb("7a3a8c")), (0.85, rgb("ff7a8a")),
                     (1, rgb("ffc48a"))])
    far = Canvas(W, H)
    for i in range(30):
        far.set(int(hash2(i, 0, 9) * W), int(hash2(i, 1, 9) * 60), rgb("ffe9f5"), "star")
    for yy in range(-14, 15):
        for xx in range(-14, 15):
            if xx * xx + yy * yy <= 196 and not (yy > 2 and yy % 3 == 0):
                far.set(250 + xx, 92 + yy, mix(rgb("ffd36a"), rgb("ff6f91"), (yy + 14) / 28.0),
                        "sun")
    _buildings(far, 160, 10, rgb("5a2f6e"), rgb("4a2760"), rgb("ffcf7a"), 30, 70,
               [14, 20, 11, 17, 24, 13])
    near = Canvas(W, H)
    _buildings(near, 160, 11, rgb("2d1a3f"), rgb("24142f"), rgb("7ef0ff"), 20, 55,
               [22, 16, 28, 18, 26])
    for x in range(0, W, 40):
        for y in range(128, 160):
            near.set(x + 6, y, rgb("1a1028"), "pole")
        near.set(x + 7, 128, rgb("ffe46a"), "lamp")
        near.set(x + 8, 128, rgb("ffe46a"), "lamp")
    ground = Canvas(32, GROUND_H)
    brick, brick_dk, mortar = rgb("c8643c"), rgb("a84c30"), rgb("5c2a2a")
    for y in range(GROUND_H):
        for x in range(32):
            if y < 3:
                col = [rgb("9aa0b8"), rgb("7a8098"), rgb("5c6078")][y]
            else:
                row = (y - 3) // 5
                off = 8 if row % 2 else 0
                if (y - 3) % 5 == 4 or (x + off) % 16 == 15:
                    col = mortar
                else:
                    col = brick if hash2((x + off) // 16, row, 12) > 0.3 else brick_dk
                    if (y - 3) % 5 == 0:
                        col = light(col, 0.15)
            ground.set(x, y, col, "ground")
    fill = Canvas(32, 32)
    for y in range(32):
        for x in range(32):
            row = y // 5
            off = 8 if row % 2 else 0
            col = mortar if (y % 5 == 4 or (x + off) % 16 == 15) else shade(brick_dk, 0.15)
            fill.set(x, y, col, "ground")
    return sky, far, near, ground, fill


# ---- Space: planets over a grey moonscape -----------------------------------------------
def _planet(c, cx, cy, r, col, dk, ring=None):
    for yy in range(-r - 1, r + 2):
        for xx in range(-r - 1, r + 2):
            d = xx * xx + yy * yy
            if d <= r * r:
                band = int((yy + r) / max(1.0, r / 3.0)) % 2
                base = col if band == 0 else mix(col, dk, 0.35)
                if (xx + r * 0.45) ** 2 + (yy + r * 0.45) ** 2 > (r * 1.25) ** 2:
                    base = dk
                c.set((cx + xx) % W, cy + yy, base, "planet")
    if ring:
        tilt = -0.22
        for k in range(720):
            t = math.radians(k * 0.5)
            ex, ey = math.cos(t) * r * 1.9, math.sin(t) * r * 0.42
            x = int(round(cx + ex * math.cos(tilt) - ey * math.sin(tilt)))
            y = int(round(cy + ex * math.sin(tilt) + ey * math.cos(tilt)))
            for dy, col in ((0, ring), (1, shade(ring, 0.25))):
                inside = (x - cx) ** 2 + (y + dy - cy) ** 2 <= r * r
                if math.sin(t) > 0 or not inside:
                    c.set(x % W, y + dy, col, "ring")


def space_map():
    sky = sky_strip([(0, rgb("07061a")), (0.6, rgb("1c1440")), (1, rgb("3a2360"))])
    far = Canvas(W, H)
    for i in range(140):
        x, y = int(hash2(i, 0, 13) * W), int(hash2(i, 1, 13) * 150)
        b = hash2(i, 2, 13)
        col = rgb("ffffff") if b > 0.8 else (rgb("a8b8ff") if b > 0.4 else rgb("6a6aa8"))
        far.set(x, y, col, "star")
        if b > 0.93:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                far.set((x + dx) % W, y + dy, with_alpha(rgb("c8d0ff"), 170), "star")
    for yy in range(40, 110):
        for xx in range(W):
            n = (math.sin(2 * math.pi * xx / W * 2 + yy * 0.08)
                 + math.sin(2 * math.pi * xx / W * 3 + 1.0) * 0.8)
            dens = (n - 0.9) / 0.9
            if dens * 16 > BAYER[yy % 4][xx % 4] and not far.opaque(xx, yy):
                far.set(xx, yy, with_alpha(rgb("7a3f9a"), 90), "nebula")
    near = Canvas(W, H)
    _planet(near, 70, 60, 26, rgb("f0a45a"), rgb("9a4a3a"), ring=rgb("f3d9a0"))
    _planet(near, 238, 34, 11, rgb("6ad0e0"), rgb("2a6a9a"))
    _planet(near, 290, 110, 6, rgb("c8c8d8"), rgb("6a6a88"))
    _hills(near, 150, [(3, 4), (5, 2), (9, 1)], 15, rgb("4a4660"), rgb("6a6688"))
    for i in range(6):
        cx = int(hash2(i, 5, 15) * W)
        cy = 158 + int(hash2(i, 6, 15) * 12)
        for xx in range(-4, 5):
            near.set((cx + xx) % W, cy, rgb("36324a"), "crater")
        for xx in range(-3, 4):
            near.set((cx + xx) % W, cy + 1, rgb("5a5678"), "crater")
    ground = _ground_tile([rgb("c9c6d8"), rgb("a8a4bc"), rgb("918da8"), rgb("7f7b96")],
                          rgb("6c6884"), rgb("55526c"), [(0.975, rgb("8d89a6"), h_all)], 16,
                          grass_rows=2)
    for cx, cy in ((8, 10), (23, 16)):
        for xx in range(-3, 4):
            ground.set(cx + xx, cy, rgb("4a4762"), "crater")
            ground.set(cx + xx, cy + 1, rgb("8a87a3"), "crater")
    return sky, far, near, ground, _fill_tile(rgb("6c6884"), rgb("55526c"), 16)


def compose(sky, layers, ground, fill, width=W, height=H):
    """The map as the camera frames it: sky stretched, backdrop layers tiled, ground tiled."""
    c = Canvas(width, height)
    for y in range(height):
        sy = min(sky.h - 1, y * sky.h // height)
        for x in range(width):
            c.px[y * width + x] = sky.get(x % sky.w, sy)
    for b in layers:
        for x0 in range(0, width, b.w):
            c.blit(b, x0, height - b.h)
    gy = height - GROUND_H
    for x0 in range(0, width, ground.w):
        c.blit(ground, x0, gy)
    for y0 in range(gy + ground.h, height, fill.h):
        for x0 in range(0, width, fill.w):
            c.blit(fill, x0, y0)
    return c


def _tinted(c, col, amount):
    out = c.copy()
    for i, p in enumerate(out.px):
        if p is not None:
            out.px[i] = mix(p, with_alpha(col, p[3]), amount)
    return out


def loading_backdrop(figure_canvases):
    """Evening in the yard: the default map under a sunset, the three figures waiting on
    the grass beside a crate. The top half stays calm for the logo."""
    _, far, near, ground, fill = default_map()
    sky = sky_strip([(0, rgb("3a2f6e")), (0.55, rgb("c8608a")), (0.85, rgb("ffad6a")),
                     (1, rgb("ffd9a0"))])
    far = _tinted(far, rgb("8a4f8f"), 0.62)
    near = _tinted(near, rgb("3a2a5a"), 0.45)
    ground = _tinted(ground, rgb("3a2a5a"), 0.3)
    fill = _tinted(fill, rgb("3a2a5a"), 0.3)
    sun = Canvas(W, H)
    sun.ellipse(250, 112, 18, 18, rgb("ffe39a"), "sun")
    sun.ellipse(250, 112, 14, 14, rgb("fff3c8"), "sun")
    c = compose(sky, [sun, far, near], ground, fill)
    gy = H - GROUND_H
    crate_x = 196
    for y in range(gy - 14, gy):
        for x in range(crate_x, crate_x + 16):
            edge = x in (crate_x, crate_x + 15) or y in (gy - 14, gy - 1)
            diag = (x - crate_x) == (y - gy + 14) or (x - crate_x) == 15 - (y - gy + 14)
            col = rgb("5a3a24") if edge else (rgb("8a5a34") if diag else rgb("a8703e"))
            c.set(x, y, col, "crate")
    for i, fc in enumerate(figure_canvases):
        c.blit(fc, 120 + i * 26 - fc.w // 2, gy - fc.h + 2)
    return c


MAPS = [("Default", default_map), ("Autumn", autumn_map), ("Game", game_map),
        ("Space", space_map)]
PARALLAX = {"far": 0.2, "near": 0.5}


def build(out, figure_canvases=()):
    section = {}
    for name, make in MAPS:
        sky, far, near, ground, fill = make()
        preview = "ui/maps/%s.png" % name.lower()
        out.add(preview, compose(sky, [far, near], ground, fill), {"pixelsPerUnit": 100})
        base = "maps/%s/" % name.lower()
        out.add(base + "sky.png", padded_sky(sky), {"wrap": "stretch-x"})
        out.add(base + "backdrop-far.png", far, {"wrap": "repeat-x", "pivot": [0.5, 0.0],
                                                 "parallax": PARALLAX["far"]})
        out.add(base + "backdrop-near.png", near, {"wrap": "repeat-x", "pivot": [0.5, 0.0],
                                                   "parallax": PARALLAX["near"]})
        out.add(base + "ground.png", ground, {"wrap": "repeat-x", "pivot": [0.5, 1.0]})
        out.add(base + "ground-fill.png", fill, {"wrap": "repeat", "pivot": [0.5, 1.0]})
        section[name] = {
            "sky": base + "sky.png", "backdrop": [base + "backdrop-far.png",
                                                  base + "backdrop-near.png"],
            "ground": base + "ground.png", "groundFill": base + "ground-fill.png",
            "groundHeightPixels": GROUND_H, "viewPixels": [312, 176], "preview": preview,
        }
    if figure_canvases:
        out.add("ui/loading-backdrop.png", loading_backdrop(figure_canvases),
                {"pixelsPerUnit": 100})
    return section
