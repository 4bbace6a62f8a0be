#!/usr/bin/env python3
"""Writes the figure templates (data/templates/characters/) and the effect templates the body
parts pop (data/templates/effects/) from assets/sprites/manifest.json and the tables below.

    python3 tools/make_figures.py           write the templates
    python3 tools/make_figures.py --check   exit 1 if a template differs from what it would write

The manifest gives each figure's parts in tree order: sprite, size, sorting order, offset from
"body-1" and the joint anchors in both parts. This file adds what the pictures cannot say:
hit points, hinge limits, masses, which parts balance, blood colour, hit effect, spawn sound.
"""
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MANIFEST = os.path.join(ROOT, "assets", "sprites", "manifest.json")
FIGURES_DIR = os.path.join(ROOT, "data", "templates", "characters")
EFFECTS_DIR = os.path.join(ROOT, "data", "templates", "effects")

# ---------------------------------------------------------------- figures

FIGURES = {
    "Character": {
        "blood": [0.62, 0.04, 0.04, 1],
        "hitEffect": "BloodExplosionDirectional",
        "spawn": "SpawnedRagdoll",
        "hpScale": 1.0,
    },
    "Zombie": {
        "blood": [0.30, 0.58, 0.10, 1],
        "hitEffect": "BloodExplosionDirectional",
        "spawn": "SpawnedRagdoll",
        "hpScale": 1.15,
    },
    "Robot": {
        "blood": [0.10, 0.09, 0.07, 1],
        "hitEffect": "BulletExplosionRed",
        "spawn": "SpawnedRobot",
        "hpScale": 1.4,
    },
}

# Per part kind (the name without its side): hit points, mass, friction, balance force (None:
# no balance controller) and hinge limits in degrees for the viewer's left side ("L"); the
# right side mirrors them. A joint angle is the part's rotation minus its parent's, counted
# from the standing pose; positive turns counter-clockwise.
PARTS = {
    "body-1": {"hp": 160, "mass": 2.0, "friction": 0.4, "balance": 9.0, "limits": None},
    "head": {"hp": 110, "mass": 0.9, "friction": 0.4, "balance": 7.0, "limits": [-35, 35]},
    "body-2": {"hp": 140, "mass": 1.5, "friction": 0.4, "balance": 9.0, "limits": [-25, 25]},
    # The arm swings out and up (clockwise for the left arm) far, and only a little across.
    "upper-arm": {"hp": 110, "mass": 0.45, "friction": 0.4, "balance": None, "limits": [-160, 35]},
    # The elbow bends the forearm in towards the body, never backwards.
    "lower-arm": {"hp": 95, "mass": 0.35, "friction": 0.4, "balance": None, "limits": [-5, 145]},
    # The hip lifts the leg out to the side, little across the other one.
    "upper-leg": {"hp": 130, "mass": 0.9, "friction": 0.5, "balance": 18.0, "limits": [-65, 25]},
    # The knee bends one way.
    "lower-leg": {"hp": 115, "mass": 0.7, "friction": 0.9, "balance": 18.0, "limits": [-5, 120]},
}

# A sixteenth of a unit off each dimension (half a design pixel a side): neighbours at a joint do not
# overlap.
COLLIDER_INSET = 1.0 / 16


def kind_and_side(name):
    for side in ("-L", "-R"):
        if name.endswith(side):
            return name[: -len(side)], side[1]
    return name, None


def limits_for(name):
    kind, side = kind_and_side(name)
    lim = PARTS[kind]["limits"]
    if lim is None:
        return None
    lo, hi = lim
    if side == "R":
        lo, hi = -hi, -lo
    return {"min": lo, "max": hi}


def rounded(v, nd=5):
    if isinstance(v, list):
        return [rounded(x, nd) for x in v]
    r = round(float(v), nd)
    return int(r) if r == int(r) else r


def sprite_name(path):
    return path[:-4] if path.endswith(".png") else path


def part_object(figure, part, ppu, children_of):
    name = part["name"]
    kind, _ = kind_and_side(name)
    table = PARTS[kind]
    cfg = FIGURES[figure]
    size_units = [part["size"][0] / ppu, part["size"][1] / ppu]
    components = [
        {"type": "SpriteRenderer", "sprite": sprite_name(part["file"]), "sortingOrder": part["order"]},
        {"type": "Rigidbody2D", "mass": table["mass"], "linearDrag": 0.1, "angularDrag": 0.5},
        {
            "type": "BoxCollider2D",
            "size": rounded([size_units[0] - COLLIDER_INSET, size_units[1] - COLLIDER_INSET]),
            "friction": table["friction"],
        },
    ]
    parent = part.get("parent")
    if parent:
        components.append(
            {
                "type": "HingeJoint2D",
                "connectedBody": parent,
                "anchor": rounded(part["anchorUnits"]),
                "connectedAnchor": rounded(part["parentAnchorUnits"]),
                "autoConfigureConnectedAnchor": False,
                "useLimits": True,
                "limits": limits_for(name),
            }
        )
    neighbours = ([parent] if parent else []) + children_of.get(name, [])
    components.append({"type": "Pixel2DCaculate"})
    components.append(
        {
            "type": "CharacterPart",
            "joint": "Connect" if parent else "Normal",
            "support": "Balance" if table["balance"] is not None else "Normal",
            "position": part["position"],
            "hp": rounded(table["hp"] * cfg["hpScale"], 1),
            "connects": neighbours,
        }
    )
    components.append({"type": "UtilityCollision"})
    if table["balance"] is not None:
        components.append({"type": "CharacterBalance", "targetRotation": 0, "force": table["balance"]})
    skeleton = {
        "name": "skeleton",
        "active": False,
        "components": [
            {"type": "SpriteRenderer", "sprite": sprite_name(part["skeleton"]), "sortingOrder": part["skeletonOrder"]}
        ],
    }
    return {
        "name": name,
        "tag": "People",
        "position": rounded([part["offsetUnits"][0], part["offsetUnits"][1], 0]),
        "components": components,
        "children": [skeleton],
    }


def sprite_ppu(manifest, path):
    entry = manifest["sprites"].get(path)
    if entry is None:
        raise SystemExit(f"the manifest lists no sprite '{path}'")
    return float(entry["pixelsPerUnit"])


def figure_template(figure, design, manifest):
    cfg = FIGURES[figure]
    parts = design["parts"]
    by_name = {p["name"]: p for p in parts}
    children_of = {}
    for p in parts:
        if p.get("parent"):
            children_of.setdefault(p["parent"], []).append(p["name"])
    if design.get("reference") != "body-1" or "body-1" not in by_name:
        raise SystemExit(f"{figure}: the manifest names no reference part 'body-1'")
    return {
        "name": figure,
        "tag": "People",
        "components": [
            {
                "type": "CharacterControl",
                "effectColorBlood": cfg["blood"],
                "effectBulletCollision": cfg["hitEffect"],
                "spawn": cfg["spawn"],
                "timeAfterToRemove": 10,
            },
            {"type": "IgnoreCollision"},
        ],
        "children": [part_object(figure, p, sprite_ppu(manifest, p["file"]), children_of) for p in parts],
    }


# ---------------------------------------------------------------- effects

def particles(**fields):
    ps = {"type": "ParticleSystem"}
    ps.update(fields)
    return ps


# Effects whose copies nobody else hands back carry a DisableObject; the others are returned by
# whoever took them (the body parts, the explosives).
EFFECTS = {
    # Bleeding from a part's first wound; tinted with the figure's blood colour, shown at scale
    # 0.12 under the part (sizes and speeds here are for that scale).
    "BloodSprayShort": {
        "systems": [
            particles(duration=0.9, looping=False, startLifetime=[0.25, 0.55], startSpeed=[14, 30],
                      startSize=[0.55, 0.95], startColor=[0.62, 0.04, 0.04, 1], gravityModifier=1.0,
                      rateOverTime=28, bursts=[{"time": 0, "count": 6}], direction=25, spread=50,
                      colorOverLifetime=[1, 1, 1, 0.4], sprite="fx/blood-drop", sortingOrder=30,
                      maxParticles=60),
        ],
        "handle": True,
    },
    "MuzzleFlashSpikyRed": {
        "systems": [
            particles(duration=0.1, looping=False, startLifetime=[0.06, 0.1], startSpeed=[0.2, 0.6],
                      startSize=[0.45, 0.6], startColor=[1, 0.75, 0.3, 1], rateOverTime=0,
                      bursts=[{"time": 0, "count": 3}], direction=0, spread=10, sprite="fx/muzzle-flash",
                      blend="Additive", sortingOrder=40),
        ],
        "disable": 0.3,
    },
    # A bullet or blade striking metal, shown at scale 0.35 facing back along the hit.
    "BulletExplosionRed": {
        "systems": [
            particles(duration=0.3, looping=False, startLifetime=[0.12, 0.3], startSpeed=[6, 13],
                      startSize=[0.22, 0.4], startColor=[1, 0.85, 0.35, 1], randomStartColor=True,
                      startColor2=[1, 0.35, 0.1, 1], gravityModifier=0.4, rateOverTime=0,
                      bursts=[{"time": 0, "count": 14}], direction=0, spread=80, sprite="fx/spark",
                      blend="Additive", sortingOrder=40, sizeOverLifetime=0.4),
        ],
    },
    # A spurt of blood from a hit, shown at scale 0.35 facing back along the hit, in the blood
    # colour of the figure hit.
    "BloodExplosionDirectional": {
        "handle": True,
        "systems": [
            particles(duration=0.4, looping=False, startLifetime=[0.25, 0.5], startSpeed=[5, 11],
                      startSize=[0.2, 0.4], startColor=[0.7, 0.05, 0.05, 1], gravityModifier=1.0, rateOverTime=0,
                      bursts=[{"time": 0, "count": 16}], direction=0, spread=55, sprite="fx/blood-drop",
                      sortingOrder=32, colorOverLifetime=[1, 1, 1, 0.5]),
        ],
    },
    # Fire on a burning part, shown at scale 0.12; flames rise whichever way the part lies.
    "TorchFireRed": {
        "systems": [
            particles(duration=1, looping=True, startLifetime=[0.3, 0.6], startSpeed=[4, 9],
                      startSize=[1.6, 2.6], startColor=[1, 0.7, 0.2, 1], randomStartColor=True,
                      startColor2=[1, 0.3, 0.05, 1], gravityModifier=-0.25, rateOverTime=24,
                      direction=90, spread=40, radius=2.0, sprite="fx/flame", blend="Additive",
                      sortingOrder=31, sizeOverLifetime=0.3, colorOverLifetime=[1, 0.6, 0.4, 0]),
            ],
        "children": [
            ("smoke", particles(duration=1, looping=True, startLifetime=[0.6, 1.0], startSpeed=[3, 6],
                                startSize=[1.5, 2.5], startColor=[0.25, 0.22, 0.2, 0.6], gravityModifier=-0.15,
                                rateOverTime=6, direction=90, spread=30, radius=2.0, sprite="fx/smoke",
                                sortingOrder=29, sizeOverLifetime=1.6)),
        ],
    },
    # Frost on a frozen part, shown at scale 0.2.
    "TorchIceBlue": {
        "systems": [
            particles(duration=1, looping=True, startLifetime=[0.5, 0.9], startSpeed=[1, 3],
                      startSize=[0.9, 1.4], startColor=[0.75, 0.95, 1, 0.9], gravityModifier=0.05,
                      rateOverTime=10, direction=90, spread=360, radius=1.6, sprite="fx/frost",
                      sortingOrder=31, sizeOverLifetime=0.5),
        ],
    },
    # A frozen part shattering.
    "IceBroker": {
        "systems": [
            particles(duration=0.3, looping=False, startLifetime=[0.35, 0.7], startSpeed=[1.5, 4.5],
                      startSize=[0.12, 0.25], startColor=[0.7, 0.95, 1, 1], gravityModifier=1.0, rateOverTime=0,
                      bursts=[{"time": 0, "count": 18}], direction=90, spread=360, angularVelocity=[-360, 360],
                      sprite="fx/ice-shard", sortingOrder=33),
        ],
    },
    # Grenade and land mine.
    "RocketExplosionRed": {
        "systems": [
            particles(duration=0.4, looping=False, startLifetime=[0.25, 0.55], startSpeed=[2, 6],
                      startSize=[0.5, 1.0], startColor=[1, 0.8, 0.3, 1], randomStartColor=True,
                      startColor2=[1, 0.3, 0.05, 1], gravityModifier=-0.1, rateOverTime=0,
                      bursts=[{"time": 0, "count": 26}], direction=90, spread=360, radius=0.3,
                      sprite="fx/explosion", blend="Additive", sortingOrder=41, sizeOverLifetime=1.5),
        ],
        "children": [
            ("smoke", particles(duration=0.5, looping=False, startLifetime=[0.6, 1.2], startSpeed=[0.5, 2],
                                startSize=[0.5, 0.9], startColor=[0.3, 0.28, 0.26, 0.8], gravityModifier=-0.05,
                                rateOverTime=0, bursts=[{"time": 0.05, "count": 12}], direction=90, spread=360,
                                radius=0.4, sprite="fx/smoke", sortingOrder=39, sizeOverLifetime=2.0)),
        ],
    },
    # Time bomb, fire bottle and atom bomb (scaled up by the caller).
    "ClusterExplosionRed": {
        "systems": [
            particles(duration=0.5, looping=False, startLifetime=[0.3, 0.7], startSpeed=[3, 8],
                      startSize=[0.6, 1.3], startColor=[1, 0.85, 0.35, 1], randomStartColor=True,
                      startColor2=[1, 0.25, 0.05, 1], gravityModifier=-0.1, rateOverTime=0,
                      bursts=[{"time": 0, "count": 30}, {"time": 0.12, "count": 16}], direction=90, spread=360,
                      radius=0.5, sprite="fx/explosion", blend="Additive", sortingOrder=41,
                      sizeOverLifetime=1.4),
        ],
        "children": [
            ("shockwave", particles(duration=0.3, looping=False, startLifetime=0.35, startSpeed=0, startSize=0.8,
                                    startColor=[1, 0.9, 0.7, 0.8], rateOverTime=0,
                                    bursts=[{"time": 0, "count": 1}], spread=0, sprite="fx/shockwave",
                                    blend="Additive", sortingOrder=42, sizeOverLifetime=6.0)),
            ("smoke", particles(duration=0.6, looping=False, startLifetime=[0.8, 1.4], startSpeed=[0.5, 2.5],
                                startSize=[0.6, 1.1], startColor=[0.28, 0.26, 0.24, 0.8], gravityModifier=-0.05,
                                rateOverTime=0, bursts=[{"time": 0.08, "count": 16}], direction=90, spread=360,
                                radius=0.6, sprite="fx/smoke", sortingOrder=39, sizeOverLifetime=2.0)),
        ],
    },
}


def effect_template(name, design):
    components = [dict(s) for s in design["systems"]]
    children = []
    for child_name, ps in design.get("children", []):
        children.append({"name": child_name, "components": [ps]})
    if design.get("handle"):
        components.append({"type": "EffectHandle", "particleSystems": [""]})
    if "disable" in design:
        components.append({"type": "DisableObject", "poolName": name, "timer": design["disable"]})
    obj = {"name": name, "components": components}
    if children:
        obj["children"] = children
    return obj


# ---------------------------------------------------------------- output

def dump(obj):
    text = json.dumps(obj, indent=2)
    # Lists of numbers (positions, sizes, colours) on one line.
    text = re.sub(r"\[\s+([-0-9.,\s]+?)\s+\]", lambda m: "[" + ", ".join(m.group(1).split()).replace(",,", ",") + "]", text)
    return text + "\n"


def outputs():
    with open(MANIFEST) as f:
        manifest = json.load(f)
    out = {}
    for figure in FIGURES:
        design = manifest["figures"].get(figure)
        if design is None:
            raise SystemExit(f"the manifest has no figure '{figure}'")
        out[os.path.join(FIGURES_DIR, figure + ".json")] = dump(figure_template(figure, design, manifest))
    for name, design in EFFECTS.items():
        out[os.path.join(EFFECTS_DIR, name + ".json")] = dump(effect_template(name, design))
    return out


def main(argv):
    check = "--check" in argv
    differ = []
    for path, text in outputs().items():
        old = open(path).read() if os.path.exists(path) else None
        if old == text:
            continue
        differ.append(os.path.relpath(path, ROOT))
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
    if check:
        for p in differ:
            print(f"differs: {p}")
        return 1 if differ else 0
    print(f"{len(differ)} template(s) written")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
