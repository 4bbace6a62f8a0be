"""Hand-placed pixel maps: rows of characters, one character a pixel, '.' transparent."""
from raster import Canvas


def from_rows(rows, palette, region_of=None):
    h = len(rows)
    w = max(len(r) for r in rows)
    c = Canvas(w, h)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in (".", " "):
                continue
            if ch not in palette:
                raise KeyError("pixel map uses %r, which its palette lacks" % ch)
            region = region_of.get(ch, ch) if region_of else ch
            c.set(x, y, palette[ch], region)
    return c


def mirror_rows(rows):
    return [r[::-1] for r in rows]


def check_size(name, rows, w, h):
    if len(rows) != h or any(len(r) != w for r in rows):
        sizes = sorted({len(r) for r in rows})
        raise ValueError("%s: map is %s x %d, expected %d x %d" % (name, sizes, len(rows), w, h))
