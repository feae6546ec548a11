#!/usr/bin/env python3
"""Writes the garden world's templates (content/GardenPackage/world/*.json) from primitives.

usage, from the project's root:  content/GardenPackage/world/world.py

Axes: x right, y up, +z away from the camera. A field is 6 by 6 units around its block.
The scene places some templates turned (flowers, the notice board, the tap indicator); each
such template first turns back inside itself, so that everything here is drawn upright.
"""
import json
import math
import random
from pathlib import Path

OUT = Path(__file__).resolve().parent


def prim(name, shape, position, scale, color, rotation=None, **extra):
    component = {"type": "Primitive", "shape": shape, "color": [round(c, 3) for c in color]}
    component.update(extra)
    node = {"name": name, "position": [round(v, 3) for v in position], "scale": [round(v, 3) for v in scale],
            "components": [component]}
    if rotation:
        node["rotation"] = [round(v, 3) for v in rotation]
    return node


def group(name, children, position=(0, 0, 0), rotation=None, scale=None, components=None, tag=None):
    node = {"name": name}
    if tag:
        node["tag"] = tag
    node["position"] = [round(v, 3) for v in position]
    if rotation:
        node["rotation"] = [round(v, 3) for v in rotation]
    if scale:
        node["scale"] = [round(v, 3) for v in scale]
    node["components"] = components or []
    node["children"] = children
    return node


def undo(rotation, children):
    """Children that cancel the turn `rotation` (applied Z, then X, then Y) of their parent."""
    x, y, z = rotation
    inner = group("upright_y", children, rotation=(0, -y, 0))
    middle = group("upright_x", [inner], rotation=(-x, 0, 0))
    return group("upright_z", [middle], rotation=(0, 0, -z))


SOIL = (0.42, 0.27, 0.16)
SOIL_LIGHT = (0.55, 0.37, 0.22)
STEM = (0.27, 0.55, 0.22)
LEAF = (0.33, 0.66, 0.26)
LEAF_DARK = (0.22, 0.5, 0.2)


def bed(extra=()):
    """Tilled soil: a bed with three ridges."""
    # Few parts: every part is a draw of its own, and the garden shows nine fields at once.
    parts = [prim("bed", "cube", (0, 0.15, 0), (6, 0.3, 6), SOIL)]
    for i, z in enumerate((-0.9, 0.9)):
        parts.append(prim(f"ridge{i}", "cube", (0, 0.34, z), (5.4, 0.12, 1.0), SOIL_LIGHT))
    return parts + list(extra)


def leaf(name, position, angle, size=1.0, color=LEAF):
    # Cubes: the software renderer pays for every triangle, and a sphere has 768.
    return prim(name, "cube", position, (0.5 * size, 0.06 * size, 0.24 * size), color,
                rotation=(45, angle, 25))


def bloom(kind, name, top, open_share):
    """The flower head at `top`; `open_share` 0 is a closed bud, 1 the open bloom."""
    x, y, z = top
    if kind == "rose":
        red = (0.86, 0.12, 0.2)
        if open_share < 1:
            return [prim(name, "sphere", (x, y + 0.1, z), (0.3, 0.45, 0.3), (0.8, 0.25, 0.3))]
        return [prim(name, "sphere", (x, y + 0.25, z), (0.9, 0.75, 0.9), red)]
    if kind == "lily":
        if open_share < 1:
            return [prim(name, "sphere", (x, y + 0.15, z), (0.25, 0.55, 0.25), (0.9, 0.95, 0.8))]
        parts = [prim(name + "_heart", "cube", (x, y + 0.3, z), (0.2, 0.2, 0.2), (1, 0.78, 0.2))]
        for i in range(2):
            angle = i * 90 + 45
            dx, dz = 0.28 * math.sin(math.radians(angle)), 0.28 * math.cos(math.radians(angle))
            parts.append(prim(f"{name}_petal{i}", "cube", (x + dx, y + 0.28, z + dz), (0.3, 0.06, 0.7),
                              (0.98, 0.97, 0.92), rotation=(-35, angle, 0)))
        return parts
    pink = (0.96, 0.5, 0.7)
    if open_share < 1:
        return [prim(name, "sphere", (x, y + 0.12, z), (0.38, 0.38, 0.38), (0.75, 0.5, 0.55))]
    return [prim(name, "sphere", (x, y + 0.3, z), (1.0, 0.8, 1.0), pink)]


def plant_spots(count):
    spots = {5: [(-1.8, -1.8), (1.8, -1.8), (0, 0), (-1.8, 1.8), (1.8, 1.8)],
             6: [(-1.9, -1.8), (0, -1.8), (1.9, -1.8), (-1.9, 1.8), (0, 1.8), (1.9, 1.8)],
             7: [(-1.9, -1.8), (0, -1.8), (1.9, -1.8), (-1, 0), (1, 0), (-1.9, 1.8), (1.9, 1.8)]}
    return spots[count]


def plant(kind, index, spot, height, open_share, rng):
    """One plant: stem, two leaves and its head."""
    x, z = spot
    x += rng.uniform(-0.2, 0.2)
    z += rng.uniform(-0.2, 0.2)
    h = height * rng.uniform(0.9, 1.1)
    base = 0.36
    parts = [prim(f"stem{index}", "cylinder", (x, base + h / 2, z), (0.1, h / 2, 0.1), STEM)]
    turn = rng.uniform(0, 180)
    parts.append(leaf(f"leaf{index}", (x, base + h * 0.45, z), turn, 1.5))
    return parts + bloom(kind, f"bloom{index}", (x, base + h, z), open_share)


def flower(name, kind, stage, count=5):
    """A field of `kind` at `stage`: "seedling", "growing" or "ripe"."""
    rng = random.Random(name)
    parts = []
    if stage == "seedling":
        for i, (x, z) in enumerate(plant_spots(5)):
            parts.append(prim(f"sprout{i}", "cylinder", (x, 0.6, z), (0.09, 0.26, 0.09), STEM))
            parts.append(leaf(f"sprout{i}a", (x, 0.85, z), 0, 1.3))
    else:
        height = 1.1 if stage == "growing" else 1.7
        for i, spot in enumerate(plant_spots(count)):
            parts += plant(kind, i, spot, height, 0 if stage == "growing" else 1, rng)
    # Taps hit any part; the root carries the tag and the field record.
    return {"name": name, "tag": "Flower", "components": [{"type": "BlockData"}],
            "children": [undo((90, 0, 0), bed(parts))]}


def space():
    return {"name": "space", "tag": "Space", "components": [{"type": "BlockData"}], "children": bed()}


def prompt():
    gold = (1, 0.8, 0.2)
    marker = [prim("ring", "cylinder", (0, 0.42, 0), (2.4, 0.02, 2.4), (1, 0.92, 0.55), alpha=0.6, unlit=True),
              prim("head", "cube", (0, 2.15, 0), (0.75, 0.75, 0.3), gold, rotation=(0, 0, 45),
                   emissive=[0.25, 0.18, 0])]
    return {"name": "prompt", "components": [], "children": [undo((0, -50, -90), marker)]}


def lock():
    grass = (0.36, 0.58, 0.27)
    parts = [prim("turf", "cube", (0, 0.1, 0), (6, 0.2, 6), grass)]
    gold = (0.95, 0.72, 0.2)
    parts += [prim("lock_body", "cube", (-0.6, 0.75, 0.4), (1.0, 0.8, 0.4), gold, emissive=[0.12, 0.08, 0]),
              prim("lock_shackle", "cylinder", (-0.6, 1.2, 0.4), (0.75, 0.3, 0.2), (0.75, 0.75, 0.78),
                   rotation=(90, 0, 0))]
    return {"name": "lock", "tag": "Lock", "components": [{"type": "BlockData"}], "children": parts}


def board():
    wood = (0.6, 0.4, 0.22)
    sign = group("sign", [
        prim("post", "cylinder", (0, 0.7, 0.1), (0.14, 0.7, 0.14), (0.45, 0.3, 0.16)),
        prim("plank", "cube", (0, 1.55, 0), (2.3, 0.85, 0.12), wood),
        {"name": "name", "position": [0, 1.55, -0.08], "scale": [1, 1, 1],
         "components": [{"type": "WorldText", "text": "", "size": 24, "color": [1, 1, 1]}]},
    ], position=(0.4, 0, -1.4), rotation=(18, 0, 0), scale=(1.6, 1.6, 1.6))
    return {"name": "pai", "tag": "Lock", "components": [{"type": "BlockData"}],
            "children": [undo((-5, -40, -100), [sign])]}


def bubble(name, text, color, y, background, size=14, x=0):
    """A tip: a text on a plate, tilted to face the camera."""
    plate = [prim("plate", "quad", (0, 0, 0.02), (1.15 if len(text) < 4 else 1.7, 0.42, 1), background, alpha=0.88, unlit=True),
             {"name": "text", "position": [0, 0, 0], "scale": [1, 1, 1],
              "components": [{"type": "WorldText", "text": text, "size": size, "color": list(color)}]}]
    return {"name": name, "position": [x, y, 0], "components": [{"type": "GardenTextCanvas"}],
            "children": [group("face", plate, rotation=(32, 0, 0), scale=(3.0, 3.0, 3.0))]}


def countdown():
    # The countdown's text sits in a frame scaled to a tenth; the scene moves it by field row.
    text = {"name": "text", "position": [3, 0, 12], "scale": [10, 10, 10],
            "components": [{"type": "WorldText", "text": "", "size": 12, "color": [1, 1, 1]}]}
    plate = prim("plate", "quad", (0.1, 0, 0.02), (1.55, 0.38, 1), (0.18, 0.42, 0.2), alpha=0.85, unlit=True)
    frame = group("frame", [text], position=(-0.2, 0, -1.2), scale=(0.1, 0.1, 0.1))
    clock = prim("clock", "sphere", (-0.6, 0, 0), (0.26, 0.26, 0.05), (1, 0.85, 0.3), unlit=True)
    return {"name": "HY_jindu", "position": [0, 3.2, 0], "components": [{"type": "GardenTextCanvas"}],
            "children": [group("face", [plate, clock, frame], rotation=(32, 0, 0), scale=(3.0, 3.0, 3.0))]}


def effect(kind):
    colors = {"rose": (0.9, 0.15, 0.25), "lily": (1, 1, 0.92), "peony": (0.96, 0.5, 0.7)}
    parts = [prim("glow", "sphere", (0, 1.5, 0), (2.2, 2.2, 2.2), (1, 0.95, 0.6), alpha=0.35, unlit=True)]
    for i in range(8):
        angle = math.radians(i * 45)
        parts.append(prim(f"petal{i}", "cube", (1.6 * math.cos(angle), 2 + 0.5 * (i % 2), 1.6 * math.sin(angle)),
                          (0.45, 0.1, 0.35), colors[kind], rotation=(20, i * 45, 30), unlit=True))
    # The scene places the effect one and a half fields away; this brings it back over its field.
    return {"name": "get", "components": [], "children": [group("burst", parts, position=(0, 0, -10))]}


def dog(name):
    """The patrol on the root; the packer's model with its clips, and their player, below it."""
    # The model faces +z, as the walk turns it.
    model = {"name": "model", "position": [0, 0, 0],
             "components": [{"type": "Model", "address": f"Models_{name}"},
                            {"type": "Animator", "controller": "Controllers_dog"}]}
    return {"name": name, "components": [{"type": "GardenDogAnimation"}], "children": [model]}


GROUND_Y = -125.25
GRID_X, GRID_Z = -133, 53  # the middle field


def tree(name, x, z, size=1.0):
    y = GROUND_Y
    return group(name, [
        prim("trunk", "cylinder", (0, 1.6 * size, 0), (0.7 * size, 1.6 * size, 0.7 * size), (0.45, 0.3, 0.17)),
        prim("crown", "sphere", (0, 4.2 * size, 0), (3.6 * size, 3.4 * size, 3.6 * size), (0.26, 0.56, 0.24)),
    ], position=(x, y, z))


def fence():
    white = (0.97, 0.95, 0.9)
    left, right, front, back = -144.6, -121.4, 41.6, 64.4
    parts = []
    sides = [("back", [(left + i * (right - left) / 8, back) for i in range(9)]),
             ("left", [(left, front + i * (back - front) / 8) for i in range(8)]),
             ("right", [(right, front + i * (back - front) / 8) for i in range(8)]),
             ("front_l", [(left + i * 2.3, front) for i in range(1, 4)]),
             ("front_r", [(right - i * 2.3, front) for i in range(1, 4)])]
    for side, posts in sides:
        for i, (x, z) in enumerate(posts):
            if i % 4 == 0:
                parts.append(prim(f"{side}_post{i}", "cube", (x, GROUND_Y + 0.6, z), (0.3, 1.2, 0.3), white))
    for name, (x, z, w, d) in {"back": (GRID_X, back, right - left, 0.12), "left": (left, 53, 0.12, back - front),
                               "right": (right, 53, 0.12, back - front),
                               "front_l": (left + 3.6, front, 7.2, 0.12),
                               "front_r": (right - 3.6, front, 7.2, 0.12)}.items():
        parts.append(prim(f"{name}_rail", "cube", (x, GROUND_Y + 0.75, z), (w, 0.5, d), white))
    return group("fence", parts)


def doghouse():
    wood = (0.72, 0.42, 0.22)
    roof = (0.82, 0.25, 0.2)
    return group("doghouse", [
        prim("body", "cube", (0, 1.3, 0), (3.2, 2.6, 3.0), wood),
        prim("roof_left", "cube", (-0.95, 3.05, 0), (2.3, 0.25, 3.4), roof, rotation=(0, 0, 38)),
        prim("roof_right", "cube", (0.95, 3.05, 0), (2.3, 0.25, 3.4), roof, rotation=(0, 0, -38)),
        prim("door", "cube", (0, 0.9, -1.52), (1.3, 1.7, 0.06), (0.2, 0.12, 0.08)),
    ], position=(-147.9, GROUND_Y, 43.6), tag="DogHouse")


def bighouse():
    wall = (0.98, 0.9, 0.76)
    roof = (0.78, 0.3, 0.24)
    window = (0.6, 0.82, 0.95)
    return group("bighouse", [
        prim("walls", "cube", (0, 3, 0), (12, 6, 6), wall),
        prim("roof_front", "cube", (0, 7.3, -1.7), (13, 0.4, 4.4), roof, rotation=(-38, 0, 0)),
        prim("roof_back", "cube", (0, 7.3, 1.7), (13, 0.4, 4.4), roof, rotation=(38, 0, 0)),
        prim("gable", "cube", (0, 6.6, 0), (11.6, 1.6, 3.0), wall),
        prim("chimney", "cube", (3.8, 8.6, 1.0), (1.0, 2.4, 1.0), (0.6, 0.35, 0.3)),
        prim("door", "cube", (0, 1.6, -3.02), (1.8, 3.2, 0.08), (0.55, 0.32, 0.18)),
        prim("window_left", "cube", (-3.8, 3.4, -3.02), (2.0, 1.6, 0.08), window, emissive=[0.1, 0.12, 0.14]),
        prim("window_right", "cube", (3.8, 3.4, -3.02), (2.0, 1.6, 0.08), window, emissive=[0.1, 0.12, 0.14]),
    ], position=(GRID_X, GROUND_Y, 73), tag="BigHouse")


def bushes():
    parts = []
    rng = random.Random("bushes")
    colours = [(0.95, 0.4, 0.5), (1, 0.85, 0.3), (0.75, 0.55, 0.95), (1, 1, 1)]
    for i, x in enumerate([-151, -147.5, -119, -116]):
        z = rng.uniform(48, 66)
        parts.append(prim(f"bush{i}", "sphere", (x, GROUND_Y + 0.8, z), (2.6, 1.7, 2.2), (0.3, 0.6, 0.26)))
        parts.append(prim(f"bush{i}_flower", "cube", (x, GROUND_Y + 1.55, z - 0.6), (0.4, 0.4, 0.4),
                          rng.choice(colours), rotation=(0, 45, 0)))
    return group("bushes", parts)


def clouds():
    parts = []
    for i, (x, y, z, size) in enumerate([(-152, -95, 230, 1.3), (-112, -88, 250, 1.6), (-136, -80, 280, 1.4)]):
        for j, (dx, dy, s) in enumerate([(0, 0, 1.0), (-5, -1.5, 0.75)]):
            parts.append(prim(f"cloud{i}_{j}", "sphere", (x + dx * size, y + dy * size, z),
                              (12 * s * size, 6 * s * size, 5 * s * size), (1, 1, 1), unlit=True))
    return group("clouds", parts)


def hills():
    colours = [(0.4, 0.66, 0.33), (0.46, 0.72, 0.38), (0.36, 0.6, 0.3)]
    parts = []
    for i, (x, z, w, h) in enumerate([(-190, 185, 90, 30), (-130, 200, 110, 40), (-75, 180, 80, 26)]):
        parts.append(prim(f"hill{i}", "sphere", (x, GROUND_Y - 2, z), (w, h, 30), colours[i % 3]))
    return group("hills", parts)


def foreground():
    parts = [prim("pond", "cylinder", (-129, GROUND_Y + 0.02, 31), (9, 0.03, 5), (0.35, 0.65, 0.9)),
             prim("pond_edge", "cylinder", (-129, GROUND_Y + 0.01, 31), (10.2, 0.03, 6.0), (0.78, 0.74, 0.66))]
    parts.append(prim("lily_pad", "cylinder", (-131, GROUND_Y + 0.07, 31.2), (1.3, 0.02, 1.3), (0.3, 0.6, 0.3)))
    rng = random.Random("foreground")
    colours = [(0.95, 0.35, 0.45), (1, 0.85, 0.3), (0.7, 0.5, 0.95), (1, 1, 1), (1, 0.6, 0.3)]
    for i in range(0, 14, 3):
        x = -150 + i * 2.0 + rng.uniform(-0.4, 0.4)
        if -135 < x < -123:
            continue
        z = 35.6 + rng.uniform(-0.6, 0.6)
        parts.append(prim(f"border{i}", "sphere", (x, GROUND_Y + 0.35, z), (0.9, 0.6, 0.9), (0.32, 0.6, 0.27)))
        parts.append(prim(f"border{i}_flower", "cube", (x, GROUND_Y + 0.75, z - 0.1), (0.35, 0.3, 0.35),
                          rng.choice(colours), rotation=(0, 45, 0)))
    for i, (x, z) in enumerate([(-140, 30), (-138.5, 27)]):
        parts.append(prim(f"stone{i}", "cylinder", (x, GROUND_Y + 0.03, z), (1.4, 0.05, 1.0), (0.8, 0.78, 0.72)))
    return group("foreground", parts)


def huatian():
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [-136.8, -92, 6.3], "rotation": [32, 0, 0],
              "components": [{"type": "Camera", "fieldOfView": 64, "clearColor": [0.56, 0.8, 0.98], "depth": 0},
                             {"type": "GardenCamera"}]}
    lights = [{"name": "Ambient", "components": [{"type": "Light", "light": "ambient", "color": [0.6, 0.6, 0.58],
                                                  "intensity": 1}]},
              {"name": "Sun", "rotation": [50, 30, 0],
               "components": [{"type": "Light", "light": "directional", "color": [1, 0.95, 0.85],
                               "intensity": 1.1}]}]
    scenery = [
        prim("ground", "plane", (-135, GROUND_Y - 0.05, 70), (16, 1, 12), (0.42, 0.68, 0.32)),
        prim("meadow", "plane", (-135, GROUND_Y - 0.06, 150), (30, 1, 6), (0.55, 0.78, 0.4)),
        prim("beds", "plane", (GRID_X, GROUND_Y - 0.03, GRID_Z), (2.3, 1, 2.3), (0.86, 0.76, 0.56)),
        prim("path", "plane", (-136.5, GROUND_Y - 0.02, 39.2), (2.9, 1, 0.34), (0.86, 0.76, 0.56)),
        prim("walk", "plane", (GRID_X, GROUND_Y - 0.02, 67.5), (0.4, 1, 0.5), (0.86, 0.76, 0.56)),
        prim("sun", "sphere", (-108, -70, 260), (22, 22, 22), (1, 0.95, 0.7), unlit=True),
        fence(), doghouse(), bighouse(), bushes(), clouds(), hills(), foreground(),
        tree("tree_1", -155, 58, 1.1), tree("tree_2", -112, 52, 1.0), tree("tree_3", -150, 78, 1.3),
        tree("tree_4", -116, 76, 1.2), tree("tree_5", -124, 86, 1.0), tree("tree_6", -160, 92, 1.4),
    ]
    blocks = []
    for i in range(9):
        x = GRID_X + (i % 3 - 1) * 7
        z = GRID_Z + (i // 3 - 1) * 7
        blocks.append({"name": f"block_{i + 1}", "position": [x, GROUND_Y, z], "components": [{"type": "GardenBlock"}]})
    return {"name": "huatian", "components": [{"type": "GardenSceneManager"}],
            "children": [camera] + lights + scenery + blocks}


def write(file, template):
    (OUT / file).write_text(json.dumps(template, ensure_ascii=False, indent=1) + "\n")


def main():
    write("huatian.json", huatian())
    write("space.json", space())
    write("prompt.json", prompt())
    write("lock.json", lock())
    write("pai.json", board())
    for kind in ("rose", "lily", "peony"):
        if kind == "rose":
            write("rose_1.json", flower("HY_rose_1", kind, "seedling"))
        write(f"{kind}_2.json", flower(f"HY_{kind}_2", kind, "growing"))
        for suffix, count in (("3_1", 5), ("3_2_1", 6), ("3_3_1", 7)):
            write(f"{kind}_{suffix}.json", flower(f"HY_{kind}_{suffix}", kind, "ripe", count))
        write(f"get_{kind}.json", effect(kind))
    write("jindu.json", countdown())
    write("shiqu.json", bubble("HY_shiqu", "可收获", (1, 0.95, 0.5), 2.9, (0.85, 0.33, 0.26)))
    write("touqu.json", bubble("HY_touqu", "可偷取", (1, 1, 1), 2.9, (0.55, 0.3, 0.7)))
    write("yzww.json", bubble("HY_yzww", "养只狗狗吧", (1, 1, 1), 4.4, (0.85, 0.45, 0.2), x=1.4))
    write("dog_1.json", dog("dog_1"))
    write("dog_2.json", dog("dog_2"))


if __name__ == "__main__":
    main()
