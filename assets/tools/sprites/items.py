"""Catalogue items: a world sprite at 16 px a unit and a 128 x 128 catalogue icon each."""
import items_explosives
import items_guns
import items_melee
import items_props
import sheet
from painter import render_world, render_icon, OUTLINE
from raster import Canvas

ICON_ART, ICON_ZOOM = 32, 4  # 128 x 128 icons made of 4 x 4 art pixels

GROUPS = [
    ("melee", "Stabbing", "Melee", items_melee.MELEE),
    ("firearms", "Firearrms", "Gun", items_guns.GUNS),
    ("explosives", "Explosives", "Explosives", items_explosives.EXPLOSIVES),
]


def _points(design):
    """Design points (y down from the top) as manifest points (y up from the bottom)."""
    h = design["size"][1]
    return {k: [float(x), float(h - y)] for k, (x, y) in design.get("points", {}).items()}


def _points_units(design):
    """The same points in world units from the sprite's centre (its pivot), y up: what a
    template's child transforms ("point", the muzzle) take as local positions."""
    w, h = design["size"]
    return {k: [round((x - w / 2.0) / 16.0, 5), round((h / 2.0 - y) / 16.0, 5)]
            for k, (x, y) in design.get("points", {}).items()}


def _slug(name):
    out = ""
    for i, ch in enumerate(name):
        if ch.isupper() and i > 0 and not name[i - 1].isupper() and not name[i - 1].isdigit():
            out += "-"
        out += ch.lower()
    return out


def figure_icon(out, section):
    """A bust of the figure (head, torso and arms), as the "Character" tab shows it."""
    whole = sheet.assemble_figure(out, section)
    x0, y0, x1, y1 = whole.bbox()
    bust = whole.crop(x0, y0, x1 - x0, min(y1 - y0, 24))
    c = Canvas(ICON_ART, ICON_ART)
    c.blit(bust, (ICON_ART - bust.w) // 2, (ICON_ART - bust.h) // 2 + 1)
    # the crop's cut edge gets the same rim as the rest of the silhouette
    c.outline_outer(OUTLINE)
    return c.scaled(ICON_ZOOM)


def build(out, figures_section):
    section = {}
    for folder, tab, wtype, designs in GROUPS:
        for d in designs:
            slug = _slug(d["name"])
            world = "items/%s/%s.png" % (folder, slug)
            icon = "icons/items/%s.png" % slug
            wc = render_world(d)
            out.add(world, wc, {"points": _points(d)})
            out.add(icon, render_icon(d, ICON_ART, ICON_ZOOM), {"pixelsPerUnit": 100})
            section[d["name"]] = {"tab": tab, "weaponType": wtype, "world": world,
                                  "icon": icon, "points": _points(d),
                                  "pointsUnits": _points_units(d)}

    for d in items_guns.PROJECTILES:
        world = "items/projectiles/%s.png" % d["name"]
        out.add(world, render_world(d), {"points": _points(d)})
        section[d["name"]] = {"world": world, "points": _points(d),
                              "pointsUnits": _points_units(d)}
    icon = "icons/items/bullet.png"
    out.add(icon, render_icon(items_guns.PROJECTILES[1], ICON_ART, ICON_ZOOM, rotate=-30.0),
            {"pixelsPerUnit": 100})
    section["bullet"]["icon"] = icon
    icon = "icons/items/arrow.png"
    out.add(icon, render_icon(items_guns.PROJECTILES[0], ICON_ART, ICON_ZOOM),
            {"pixelsPerUnit": 100})
    section["arrow"]["icon"] = icon

    digits = []
    for n in range(10):
        f = "items/explosives/time-bomb-digit-%d.png" % n
        out.add(f, items_explosives.countdown_digit(n))
        digits.append(f)
    section["TimeBomb"]["digits"] = digits

    strips, caps = items_explosives.tool_strips()
    for d in items_explosives.TOOLS:
        name = d["name"]
        slug = _slug(name)
        line = "items/tools/%s-line.png" % slug
        cap = "items/tools/%s-end.png" % slug
        icon = "icons/items/%s.png" % slug
        out.add(line, strips[name], {"wrap": "repeat-x", "lineWidthUnits": strips[name].h / 16.0})
        out.add(cap, caps[name])
        out.add(icon, render_icon(d, ICON_ART, ICON_ZOOM), {"pixelsPerUnit": 100})
        section[name] = {"toolType": name, "line": line, "end": cap, "icon": icon}

    for figure in ("Character", "Zombie", "Robot"):
        icon = "icons/items/%s.png" % _slug(figure)
        out.add(icon, figure_icon(out, figures_section[figure]), {"pixelsPerUnit": 100})
        section[figure] = {"tab": "Character", "weaponType": "None", "icon": icon}
    section.update(items_props.build(out, ICON_ART, ICON_ZOOM, _slug))
    return section
