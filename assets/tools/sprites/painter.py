"""Draws a design (shapes in design pixels) onto a canvas at any scale and rotation.

An item is designed once at its world size (16 px a unit, y down, origin at the top left of
its box). At scale 1 without rotation each design pixel is one canvas pixel, which gives the
world sprite; the catalogue icon renders the same design larger, or turned diagonally, and
every shape stays crisp because the canvas samples each pixel centre back in design space.
"""
import math

from raster import Canvas, inside_polygon, shade, light


class Painter:
    def __init__(self, canvas, w, h, scale=1.0, angle_deg=0.0, center=None):
        self.c = canvas
        self.s = float(scale)
        self.w, self.h = w, h
        a = math.radians(angle_deg)
        self.cos, self.sin = math.cos(a), math.sin(a)
        self.dcx, self.dcy = w / 2.0, h / 2.0
        self.ccx, self.ccy = center if center else (canvas.w / 2.0, canvas.h / 2.0)

    # design -> canvas
    def fwd(self, x, y):
        x, y = (x - self.dcx) * self.s, (y - self.dcy) * self.s
        return (self.ccx + x * self.cos - y * self.sin, self.ccy + x * self.sin + y * self.cos)

    # canvas -> design
    def inv(self, x, y):
        x, y = x - self.ccx, y - self.ccy
        return (self.dcx + (x * self.cos + y * self.sin) / self.s,
                self.dcy + (-x * self.sin + y * self.cos) / self.s)

    def _fill(self, test, bbox, c, region):
        x0, y0, x1, y1 = bbox
        corners = [self.fwd(x0, y0), self.fwd(x1, y0), self.fwd(x0, y1), self.fwd(x1, y1)]
        cx0 = int(math.floor(min(p[0] for p in corners))) - 1
        cy0 = int(math.floor(min(p[1] for p in corners))) - 1
        cx1 = int(math.ceil(max(p[0] for p in corners))) + 1
        cy1 = int(math.ceil(max(p[1] for p in corners))) + 1
        for y in range(max(0, cy0), min(self.c.h, cy1)):
            for x in range(max(0, cx0), min(self.c.w, cx1)):
                dx, dy = self.inv(x + 0.5, y + 0.5)
                if test(dx, dy):
                    self.c.set(x, y, c, region)

    def _min(self, a, b):
        """Widens [a, b] about its middle so it spans at least one canvas pixel."""
        if (b - a) * self.s >= 1.0:
            return a, b
        m, half = (a + b) / 2.0, 0.5 / self.s
        return m - half, m + half

    # ---- shapes in design space ---------------------------------------------------------
    def rect(self, x0, y0, x1, y1, c, region=None):
        x0, x1 = self._min(x0, x1)
        y0, y1 = self._min(y0, y1)
        self._fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, (x0, y0, x1, y1), c, region)

    def px(self, x, y, c, region=None):
        self.rect(x, y, x + 1, y + 1, c, region)

    def ellipse(self, cx, cy, rx, ry, c, region=None):
        rx, ry = max(rx, 0.5 / self.s), max(ry, 0.5 / self.s)
        self._fill(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
                   (cx - rx, cy - ry, cx + rx, cy + ry), c, region)

    def ring(self, cx, cy, r_out, r_in, c, region=None, a0=None, a1=None):
        """A ring, or an arc of it between angles a0..a1 (degrees, y down, 0 = +x)."""
        if (r_out - r_in) * self.s < 1.0:
            m = (r_out + r_in) / 2.0
            r_out, r_in = m + 0.5 / self.s, m - 0.5 / self.s

        def test(x, y):
            d = math.hypot(x - cx, y - cy)
            if not (r_in <= d <= r_out):
                return False
            if a0 is None:
                return True
            ang = math.degrees(math.atan2(y - cy, x - cx)) % 360.0
            lo, hi = a0 % 360.0, a1 % 360.0
            return lo <= ang <= hi if lo <= hi else (ang >= lo or ang <= hi)
        self._fill(test, (cx - r_out, cy - r_out, cx + r_out, cy + r_out), c, region)

    def poly(self, pts, c, region=None):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]

        self._fill(lambda x, y: inside_polygon(pts, x, y), (min(xs), min(ys), max(xs), max(ys)), c, region)

    def line(self, x0, y0, x1, y1, width, c, region=None):
        r = max(width, 1.0 / self.s) / 2.0
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy

        def test(x, y):
            t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
            return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= r * r
        self._fill(test, (min(x0, x1) - r, min(y0, y1) - r, max(x0, x1) + r, max(y0, y1) + r),
                   c, region)

    def erase_rect(self, x0, y0, x1, y1):
        self._fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, (x0, y0, x1, y1), None, None)


OUTLINE = (24, 22, 38, 255)


def render_world(design):
    """The world sprite: one design pixel a canvas pixel, with a darker rim."""
    w, h = design["size"]
    c = Canvas(w, h)
    design["draw"](Painter(c, w, h))
    c.outline_inner(0.38)
    return c


def render_icon(design, art=32, zoom=4, fit=None, rotate=None):
    """The catalogue icon: the design fitted into an art x art grid (diagonal when long),
    lit from the top left, ringed with a dark outline, then each art pixel made zoom x zoom."""
    w, h = design["size"]
    if rotate is None:
        rotate = design.get("iconAngle", -45.0 if max(w, h) >= 2.2 * min(w, h) else 0.0)
    fit = fit if fit is not None else art - 4
    a = math.radians(rotate)
    bw = abs(w * math.cos(a)) + abs(h * math.sin(a))
    bh = abs(w * math.sin(a)) + abs(h * math.cos(a))
    s = min(fit / bw, fit / bh) * design.get("iconScale", 1.0)
    c = Canvas(art, art)
    painter = Painter(c, w, h, s, rotate, design.get("iconCenter"))
    design["draw"](painter)
    if "iconExtra" in design:
        design["iconExtra"](painter)
    c.bevel(0.2, 0.25, skip=("outline", "lcd-on"))
    _recentre(c)
    c.outline_outer(OUTLINE)
    return c.scaled(zoom)


def _recentre(c):
    x0, y0, x1, y1 = c.bbox()
    dx = (c.w - (x1 - x0)) // 2 - x0
    dy = (c.h - (y1 - y0)) // 2 - y0
    if dx or dy:
        moved = c.crop(-dx, -dy, c.w, c.h)
        c.px, c.reg = moved.px, moved.reg


def accents(base):
    return shade(base, 0.3), light(base, 0.3)
