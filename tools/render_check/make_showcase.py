#!/usr/bin/env python3
"""Writes data/showcase/showcase.json: the world part of the showcase scene (map, figures,
items, lines and every particle effect the game needs) from the sprite manifest, so the
figures stand on the ground wherever the art puts their parts."""
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
manifest = json.load(open(os.path.join(ROOT, "assets", "sprites", "manifest.json")))
PPU = manifest.get("pixelsPerUnit", 16)
GROUND_Y = -4.0  # top of the ground strip (24 px above the bottom of an 11-unit view)


def sprite_size(name):
    s = manifest["sprites"].get(name) or manifest["sprites"].get(name + ".png")
    return s["size"]


def obj(name, position=(0, 0, 0), components=(), children=(), **extra):
    o = {"name": name, "position": list(position)}
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def sprite(name, order, color=None, layer=0):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingOrder": order}
    if layer:
        c["sortingLayer"] = layer
    if color:
        c["color"] = color
    return c


def figure(kind, x, mirrored=False):
    f = manifest["figures"][kind]
    parts = f["parts"]
    # Feet on the ground: the lowest part edge below the reference part's centre.
    low = min(p["offsetUnits"][1] - p["size"][1] / f["pixelsPerUnit"] / 2 for p in parts)
    y = GROUND_Y - low
    kids = []
    for p in parts:
        name = p["file"][:-4]
        kids.append(obj(p["name"], (p["offsetUnits"][0], p["offsetUnits"][1], 0), [sprite(name, 10 + p["order"])]))
    return obj(kind, (x, y, 0), children=kids, tag="People", mirrored=mirrored)


def particles(**fields):
    c = {"type": "ParticleSystem"}
    c.update(fields)
    return c


def explosion(name, x, y, scale):
    # One blast, scaled: sizes, speeds and the spawn circle follow the object's scale.
    return obj(name, (x, y, 0), scale=[scale, scale, 1], children=[
        obj("fireball", components=[particles(
            duration=1.6, startLifetime=[0.5, 0.9], startSpeed=[0.5, 2.2], startSize=[0.6, 1.1],
            startColor=[1, 0.85, 0.35, 1], randomStartColor=True, startColor2=[1, 0.35, 0.1, 1],
            colorOverLifetime=[0.6, 0.1, 0.05, 0], sizeOverLifetime=1.6, rateOverTime=0, spread=360,
            radius=0.3, drag=2.5, bursts=[{"time": 0, "count": 28}], sprite="fx/particle-soft",
            blend="Additive", sortingOrder=41)]),
        obj("shockwave", components=[particles(
            duration=1.6, startLifetime=0.5, startSpeed=0, startSize=1.2, startColor=[1, 0.9, 0.7, 0.8],
            sizeOverLifetime=3.0, rateOverTime=0, bursts=[{"time": 0, "count": 1}], sprite="fx/shockwave",
            blend="Additive", sortingOrder=40)]),
        obj("sparks", components=[particles(
            duration=1.6, startLifetime=[0.4, 0.9], startSpeed=[3, 7], startSize=[0.12, 0.25],
            startColor=[1, 0.95, 0.6, 1], colorOverLifetime=[1, 0.4, 0.1, 0], gravityModifier=0.6,
            rateOverTime=0, spread=360, bursts=[{"time": 0, "count": 24}], sprite="fx/spark",
            blend="Additive", sortingOrder=42)]),
        obj("smoke", components=[particles(
            duration=1.6, startDelay=0.1, startLifetime=[1.0, 1.6], startSpeed=[0.3, 1.0], startSize=[0.5, 0.9],
            startColor=[0.3, 0.28, 0.27, 0.6], colorOverLifetime=[1, 1, 1, 0], sizeOverLifetime=1.8,
            gravityModifier=-0.05, rateOverTime=0, spread=360, radius=0.4, drag=1.0,
            bursts=[{"time": 0, "count": 14}], sprite="fx/particle-soft", sortingOrder=39)]),
    ])


objects = []
objects.append(obj("Main Camera", (0, 0, -10), [{"type": "Camera", "orthographicSize": 5.5,
                                                  "backgroundColor": [0.45, 0.7, 0.9, 1]}], tag="MainCamera"))
# The map: sky, two backdrops, a strip of ground tiles.
objects.append(obj("Sky", (0, 0, 0), [sprite("maps/default/sky.png", 0, layer=-1)], scale=[20, 1, 1]))
objects.append(obj("Backdrop Far", (0, -5.5, 0), [sprite("maps/default/backdrop-far.png", 1, layer=-1)]))
objects.append(obj("Backdrop Near", (0, -5.5, 0), [sprite("maps/default/backdrop-near.png", 2, layer=-1)]))
gw = sprite_size("maps/default/ground.png")[0] / PPU
ground = [obj("Ground %d" % i, (-10 + gw / 2 + i * gw, GROUND_Y, 0), [sprite("maps/default/ground.png", 3, layer=-1)])
          for i in range(int(20 / gw) + 1)]
objects.append(obj("Ground", children=ground))

objects.append(figure("Character", -6.5))
objects.append(figure("Zombie", -3.5, mirrored=True))  # mirrored: faces left
robot = figure("Robot", 5.5)
robot["rotation"] = 12
objects.append(robot)

# Items, one turned and one tinted.
objects.append(obj("Axe", (-1.2, GROUND_Y + 0.35, 0), [sprite("items/melee/axe", 20)], rotation=-20))
objects.append(obj("Pistol", (0.4, GROUND_Y + 0.3, 0), [sprite("items/firearms/pistol", 20)]))
objects.append(obj("Grenade", (1.5, GROUND_Y + 0.36, 0), [sprite("items/explosives/grenade", 20)]))
objects.append(obj("Time Bomb", (2.6, GROUND_Y + 0.4, 0), [sprite("items/explosives/time-bomb", 20)]))
objects.append(obj("Frozen Axe", (3.9, GROUND_Y + 0.35, 0),
                   [sprite("items/melee/axe", 20, color=[0.6784314, 1, 1, 1])], mirrored=True))

# Lines: a rope (tiled sprite) from the character's hand up to a hook, and a drag line.
objects.append(obj("Rope", components=[{
    "type": "LineRenderer", "positions": [[-6.0, 0.2, 0], [-4.6, 3.6, 0]], "startWidth": 0.1875,
    "endWidth": 0.1875, "sprite": "items/tools/rope-line", "textureMode": "Tile", "sortingOrder": 30}]))
objects.append(obj("Rope End", (-4.6, 3.6, 0), [sprite("items/tools/rope-end", 31)]))
objects.append(obj("Drag Line", components=[{
    "type": "LineRenderer", "positions": [[5.5, -2.4, 0], [7.6, 0.9, 0], [8.8, 0.2, 0]], "startWidth": 0.06,
    "endWidth": 0.14, "startColor": [1, 1, 1, 0.9], "endColor": [1, 0.85, 0.2, 0.9], "sortingOrder": 30}]))

# Effects.
objects.append(obj("Blood Spray", (-6.1, -2.35, 0), [particles(
    duration=1.0, startLifetime=[0.5, 0.9], startSpeed=[1.5, 3.5], startSize=[0.12, 0.22],
    startColor=[0.75, 0.02, 0.02, 1], colorOverLifetime=[0.6, 0.6, 0.6, 1], gravityModifier=0.9,
    rateOverTime=45, direction=20, spread=35, sprite="fx/blood-drop", sortingOrder=35)]))
torch_x = 8.2
objects.append(obj("Torch", components=[{
    "type": "LineRenderer", "positions": [[torch_x, GROUND_Y, 0], [torch_x, GROUND_Y + 1.6, 0]],
    "startWidth": 0.22, "endWidth": 0.16, "startColor": [0.35, 0.2, 0.1, 1], "endColor": [0.5, 0.3, 0.15, 1],
    "sortingOrder": 30}]))
objects.append(obj("Torch Flame", (torch_x, GROUND_Y + 1.65, 0), [particles(
    startLifetime=[0.4, 0.7], startSpeed=[0.8, 1.6], startSize=[0.45, 0.7], startColor=[1, 0.8, 0.2, 0.9],
    randomStartColor=True, startColor2=[1, 0.4, 0.05, 0.9], colorOverLifetime=[0.8, 0.15, 0.05, 0],
    sizeOverLifetime=0.3, gravityModifier=-0.15, rateOverTime=36, direction=90, spread=25, radius=0.08,
    sprite="fx/particle-soft", sortingOrder=36)]))
objects.append(obj("Frost", (3.9, GROUND_Y + 0.45, 0), [particles(
    startLifetime=[0.8, 1.4], startSpeed=[0.1, 0.5], startSize=[0.2, 0.4], startColor=[0.7, 0.95, 1, 0.9],
    colorOverLifetime=[1, 1, 1, 0], startRotation=[0, 360], angularVelocity=[-90, 90], rateOverTime=14,
    spread=360, radius=0.5, sprite="fx/frost", blend="Additive", sortingOrder=36)]))
objects.append(obj("Impact Spark", (0.4, GROUND_Y + 0.3, 0), [particles(
    duration=0.5, startLifetime=[0.15, 0.35], startSpeed=[3, 6], startSize=[0.1, 0.2],
    startColor=[1, 0.95, 0.55, 1], colorOverLifetime=[1, 0.5, 0.1, 0], gravityModifier=0.5, rateOverTime=0,
    direction=90, spread=140, bursts=[{"time": 0, "count": 14}], sprite="fx/spark", blend="Additive",
    sortingOrder=37)]))
objects.append(explosion("Explosion Small", -1.0, 2.4, 0.5))
objects.append(explosion("Explosion Medium", 1.8, 2.6, 1.0))
objects.append(explosion("Explosion Large", 6.2, 3.2, 1.7))

# The interface part (texts in the six interface languages' scripts, a button, a slider, a bar)
# is kept in its own file, which the interface's tests also open.
objects.append({"include": "showcase/ui_panel.json"})
scene = {"name": "Showcase", "objects": objects}
out = os.path.join(ROOT, "data", "showcase", "showcase.json")
os.makedirs(os.path.dirname(out), exist_ok=True)
with open(out, "w") as f:
    text = json.dumps(scene, indent=1)
    # Short arrays of numbers on one line: positions and colours read at a glance.
    text = re.sub(r"\[\s*([-0-9.e, \n]+?)\s*\]", lambda m: "[" + re.sub(r"\s*,\s*", ", ", m.group(1).strip()) + "]", text)
    f.write(text + "\n")
print("wrote", os.path.relpath(out, ROOT), file=sys.stderr)
