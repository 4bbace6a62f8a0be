"""A small RGBA canvas with the few shapes pixel art needs.

Coordinates are pixels with the origin at the top left and y growing downwards (image
rows). A pixel (x, y) covers [x, x + 1) x [y, y + 1); shapes fill the pixels whose centres
they contain, so nothing is antialiased. Every pixel may also carry a region tag: the
finishing passes (outline, bevel) work per region, so a blade and its handle shade apart.
"""
import math

import pngio


def rgb(hexstr, alpha=255):
    h = hexstr.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), alpha)


def _clamp(v):
    return 0 if v < 0 else (255 if v > 255 else int(round(v)))


def shade(c, f):
    """Darker by f (0..1), drifting a little towards blue-violet so shadows do not go muddy."""
    r, g, b, a = c
    k = 1.0 - f
    return (_clamp(r * k * 0.96), _clamp(g * k * 0.98), _clamp(b * k + 18 * f), a)


def light(c, f):
    """Lighter by f (0..1), drifting a little towards warm yellow."""
    r, g, b, a = c
    return (_clamp(r + (255 - r) * f), _clamp(g + (250 - g) * f), _clamp(b + (225 - b) * f), a)


def mix(c1, c2, t):
    return tuple(_clamp(c1[i] + (c2[i] - c1[i]) * t) for i in range(4))


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


def inside_polygon(pts, x, y):
    """Even-odd rule: whether (x, y) lies inside the polygon of points pts."""
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        if (ay > y) != (by > y):
            t = (y - ay) / (by - ay)
            if x < ax + t * (bx - ax):
                inside = not inside
    return inside


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [None] * (w * h)
        self.reg = [None] * (w * h)

    # ---- pixels -------------------------------------------------------------------------
    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def get(self, x, y):
        return self.px[y * self.w + x] if self.inside(x, y) else None

    def region(self, x, y):
        return self.reg[y * self.w + x] if self.inside(x, y) else None

    def set(self, x, y, c, region=None):
        if not self.inside(x, y):
            return
        i = y * self.w + x
        if c is None:
            self.px[i] = None
            self.reg[i] = None
            return
        if c[3] < 255 and self.px[i] is not None and c[3] > 0:
            c = _over(c, self.px[i])
        self.px[i] = c if c[3] > 0 else None
        self.reg[i] = region if c[3] > 0 else None

    def erase(self, x, y):
        self.set(x, y, None)

    def opaque(self, x, y):
        return self.get(x, y) is not None

    # ---- shapes -------------------------------------------------------------------------
    def rect(self, x0, y0, x1, y1, c, region=None):
        for y in range(max(0, int(math.floor(y0))), min(self.h, int(math.ceil(y1)))):
            for x in range(max(0, int(math.floor(x0))), min(self.w, int(math.ceil(x1)))):
                self.set(x, y, c, region)

    def fill_where(self, test, c, region=None, bbox=None):
        x0, y0, x1, y1 = bbox if bbox else (0, 0, self.w, self.h)
        for y in range(max(0, int(math.floor(y0))), min(self.h, int(math.ceil(y1)) + 1)):
            for x in range(max(0, int(math.floor(x0))), min(self.w, int(math.ceil(x1)) + 1)):
                if test(x + 0.5, y + 0.5):
                    self.set(x, y, c, region)

    def ellipse(self, cx, cy, rx, ry, c, region=None):
        rx, ry = max(rx, 0.5), max(ry, 0.5)
        self.fill_where(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0, c, region,
                        (cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1))

    def ring(self, cx, cy, r_out, r_in, c, region=None):
        def test(x, y):
            d = math.hypot(x - cx, y - cy)
            return r_in <= d <= r_out
        box = (cx - r_out - 1, cy - r_out - 1, cx + r_out + 1, cy + r_out + 1)
        self.fill_where(test, c, region, box)

    def poly(self, pts, c, region=None):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]

        self.fill_where(lambda x, y: inside_polygon(pts, x, y), c, region,
                        (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1))

    def roundrect(self, x0, y0, x1, y1, r, c, region=None):
        def test(x, y):
            if x < x0 or x > x1 or y < y0 or y > y1:
                return False
            dx = max(x0 + r - x, 0, x - (x1 - r))
            dy = max(y0 + r - y, 0, y - (y1 - r))
            return dx * dx + dy * dy <= r * r + 0.01
        self.fill_where(test, c, region, (x0 - 1, y0 - 1, x1 + 1, y1 + 1))

    def line(self, x0, y0, x1, y1, c, width=1.0, region=None):
        """A thick segment with round caps; width 1 gives a clean one-pixel Bresenham line."""
        if width <= 1.0:
            self._bresenham(int(math.floor(x0)), int(math.floor(y0)), int(math.floor(x1)),
                            int(math.floor(y1)), c, region)
            return
        r = width / 2.0
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy

        def test(x, y):
            t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
            px, py = x0 + t * dx, y0 + t * dy
            return (x - px) ** 2 + (y - py) ** 2 <= r * r
        self.fill_where(test, c, region, (min(x0, x1) - r - 1, min(y0, y1) - r - 1,
                                          max(x0, x1) + r + 1, max(y0, y1) + r + 1))

    def _bresenham(self, x0, y0, x1, y1, c, region):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c, region)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    # ---- composition --------------------------------------------------------------------
    def blit(self, other, dx, dy, keep_regions=True):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y * other.w + x]
                if c is not None:
                    region = other.reg[y * other.w + x] if keep_regions else None
                    self.set(x + dx, y + dy, c, region)

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = list(self.px)
        c.reg = list(self.reg)
        return c

    def flipped(self):
        c = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                i, j = y * self.w + x, y * self.w + (self.w - 1 - x)
                c.px[j], c.reg[j] = self.px[i], self.reg[i]
        return c

    def scaled(self, k):
        c = Canvas(self.w * k, self.h * k)
        for y in range(c.h):
            for x in range(c.w):
                i = (y // k) * self.w + (x // k)
                c.px[y * c.w + x], c.reg[y * c.w + x] = self.px[i], self.reg[i]
        return c

    def reduced(self, k):
        """The inverse of scaled(k): the first texel of each k x k block."""
        c = Canvas(self.w // k, self.h // k)
        for y in range(c.h):
            for x in range(c.w):
                i = (y * k) * self.w + x * k
                c.px[y * c.w + x], c.reg[y * c.w + x] = self.px[i], self.reg[i]
        return c

    def crop(self, x0, y0, w, h):
        c = Canvas(w, h)
        for y in range(h):
            for x in range(w):
                if self.inside(x0 + x, y0 + y):
                    i = (y0 + y) * self.w + x0 + x
                    c.px[y * w + x], c.reg[y * w + x] = self.px[i], self.reg[i]
        return c

    def bbox(self):
        xs = [i % self.w for i, c in enumerate(self.px) if c is not None]
        ys = [i // self.w for i, c in enumerate(self.px) if c is not None]
        if not xs:
            return (0, 0, 0, 0)
        return (min(xs), min(ys), max(xs) + 1, max(ys) + 1)

    # ---- finishing passes ---------------------------------------------------------------
    def outline_inner(self, f=0.4, regions=None, seams=False):
        """Darkens the silhouette's edge pixels (the sprite keeps its size). With seams, also
        the edge of each listed region where it meets another region."""
        out = list(self.px)
        for y in range(self.h):
            for x in range(self.w):
                c = self.get(x, y)
                r = self.region(x, y)
                if c is None or (regions is not None and r not in regions):
                    continue
                for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                    if not self.opaque(nx, ny) or (seams and self.region(nx, ny) != r):
                        out[y * self.w + x] = shade(c, f)
                        break
        self.px = out

    def outline_outer(self, color, diagonal=True):
        """Adds a one-pixel ring of `color` around the silhouette (needs a free margin)."""
        add = []
        for y in range(self.h):
            for x in range(self.w):
                if self.opaque(x, y):
                    continue
                nbs = [(x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)]
                if diagonal:
                    nbs += [(x - 1, y - 1), (x + 1, y - 1), (x - 1, y + 1), (x + 1, y + 1)]
                if any(self.opaque(nx, ny) for nx, ny in nbs):
                    add.append((x, y))
        for x, y in add:
            self.set(x, y, color, "outline")

    def bevel(self, hi=0.22, lo=0.22, regions=None, skip=("outline",)):
        """Light from the top left: region pixels whose upper neighbour is outside the region
        get lighter, those whose lower neighbour is outside get darker."""
        out = list(self.px)
        for y in range(self.h):
            for x in range(self.w):
                c = self.get(x, y)
                r = self.region(x, y)
                if c is None or r in skip or (regions is not None and r not in regions):
                    continue
                up = self.region(x, y - 1) == r and self.opaque(x, y - 1)
                down = self.region(x, y + 1) == r and self.opaque(x, y + 1)
                left = self.region(x - 1, y) == r and self.opaque(x - 1, y)
                if not down:
                    out[y * self.w + x] = shade(c, lo)
                elif not up or not left:
                    out[y * self.w + x] = light(c, hi)
        self.px = out

    def drop_shadow(self, color, dx=1, dy=1):
        shadow = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                if self.opaque(x, y):
                    shadow.set(x + dx, y + dy, color, "shadow")
        shadow.blit(self, 0, 0)
        self.px, self.reg = shadow.px, shadow.reg

    # ---- output -------------------------------------------------------------------------
    def rows(self):
        out = []
        for y in range(self.h):
            row = bytearray()
            for x in range(self.w):
                c = self.px[y * self.w + x]
                row.extend(c if c is not None else (0, 0, 0, 0))
            out.append(bytes(row))
        return out

    def png(self):
        return pngio.encode(self.w, self.h, self.rows())


def _over(src, dst):
    sa = src[3] / 255.0
    da = dst[3] / 255.0
    oa = sa + da * (1 - sa)
    if oa <= 0:
        return (0, 0, 0, 0)
    rgb_ = tuple(_clamp((src[i] * sa + dst[i] * da * (1 - sa)) / oa) for i in range(3))
    return rgb_ + (_clamp(oa * 255),)


def from_png(data):
    w, h, rows = pngio.decode(data)
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            p = tuple(rows[y][x * 4:x * 4 + 4])
            if p[3]:
                c.px[y * w + x] = p
    return c


def hash2(x, y, seed=0):
    """Deterministic integer noise in [0, 1): the same on every machine and Python."""
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFFFF) / float(0x1000000)


class Rng:
    """A tiny deterministic generator (xorshift32), independent of Python's own random."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 1) & 0xFFFFFFFF or 1

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s / 4294967296.0

    def range(self, a, b):
        return a + (b - a) * self.next()

    def int(self, a, b):
        return a + int(self.next() * (b - a + 1)) % (b - a + 1)
