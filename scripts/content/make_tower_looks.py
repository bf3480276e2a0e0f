#!/usr/bin/env python3
"""Writes the low-poly looks of the tower level's gameplay objects into their content.

Towers (every kind, both levels and the placement ghosts), units, projectiles, the home bases and
the path nodes of "Proving Ground" get child objects built from the built-in shapes, coloured with
the look materials in content/assets/materials/looks/. Only children named "Look" (and the
materials this script owns) are written; every other component and field stays as it is, so the
script can run again after any change here. Output is deterministic.

    python3 scripts/content/make_tower_looks.py
"""

import json
import math
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
LOOK = "Look"

# name -> (colour, emission or None). Colours come from the palette's swatches or sit beside them.
MATERIALS = {
    "stone": ("#E4ECF5", None),        # friend light, a touch greyer so lit faces keep shape
    "trim": ("#4C86D9", None),         # friend
    "trim_dark": ("#2F5FA8", None),
    "bolt": ("#FFE066", [0.55, 0.45, 0.1]),
    "iron": ("#5B6470", None),
    "frost": ("#8FE3F0", [0.15, 0.4, 0.45]),
    "mint": ("#F5C242", [0.2, 0.14, 0.02]),  # gold
    "rocket": ("#F29E38", None),             # ui accent
    "super": ("#9BE15D", [0.2, 0.35, 0.08]),
    "foe": ("#C23B5A", None),
    "foe_dark": ("#7E2E86", None),
    "foe_eye": ("#FFE8A0", [0.8, 0.7, 0.3]),
    "wisp_glow": ("#E07BE0", [0.45, 0.15, 0.45]),
    "shot_bolt": ("#FFF3A0", [0.9, 0.8, 0.3]),
    "shot_fire": ("#FF9A3C", [0.9, 0.45, 0.1]),
    "shot_white": ("#F7F7F2", [0.25, 0.25, 0.25]),
    "shot_claw": ("#FF5A7A", [0.7, 0.15, 0.25]),
    "path": ("#C9A77A", None),               # earth, lightened for a trodden track
    "spawn": ("#5A2A63", None),
}


def material_ref(name):
    return {"asset": "materials/looks/" + name}


def write_materials():
    folder = os.path.join(CONTENT, "assets", "materials", "looks")
    os.makedirs(folder, exist_ok=True)
    for name, (color, emission) in sorted(MATERIALS.items()):
        colors = [{"name": "_Color", "value": color}]
        if emission:
            colors.append({"name": "_EmissionColor", "value": emission})
        doc = {
            "type": "Platform::Material",
            "name": "Look " + name.replace("_", " ").title(),
            "shader": "Standard",
            "colors": colors,
        }
        write_json(os.path.join(folder, name + ".json"), doc)


def r(v):
    """Rounds for stable, short output."""
    v = round(float(v), 3)
    return int(v) if v == int(v) else v


def part(name, shape, material, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, children=None,
         components=None):
    transform = {"position": [r(x) for x in pos], "scale": [r(x) for x in scale]}
    if rot:
        transform["rotation"] = [r(x) for x in rot]
    o = {"name": name, "transform": transform, "components": []}
    if shape:
        o["components"] = [
            {"type": "Platform::MeshFilter", "mesh": {"asset": "primitives/" + shape}},
            {"type": "Platform::MeshRenderer", "materials": [material_ref(material)]},
        ]
    if components:
        o["components"] += components
    if not o["components"]:
        del o["components"]
    if children:
        o["children"] = children
    return o


def group(name, pos=(0, 0, 0), children=None, components=None, rot=None):
    return part(name, None, None, pos, (1, 1, 1), rot, children, components)


def cyl(name, material, y0, height, diameter, x=0, z=0, dz=None):
    """An upright cylinder standing on y0."""
    d = diameter if dz is None else dz
    return part(name, "Cylinder", material, (x, y0 + height / 2, z), (diameter, height / 2, d))


def box(name, material, y0, size, x=0, z=0, yaw=None):
    """A box standing on y0."""
    return part(name, "Cube", material, (x, y0 + size[1] / 2, z), size,
                (0, yaw, 0) if yaw else None)


def barrel(name, material, length, diameter, y=0, x=0, z0=0):
    """A cylinder lying along +z from z0."""
    return part(name, "Cylinder", material, (x, y, z0 + length / 2), (diameter, length / 2, diameter),
                (90, 0, 0))


def spin(degrees_per_frame):
    return {"type": "Rampart::Rotator", "rotationSpeed": [0, degrees_per_frame, 0]}


# ---------------------------------------------------------------------------------------------
# Towers. A tower's footprint is 2 x 2 cells (3.6 m). The base stands on the ground at the
# level's root; the turret parts hang under the level's "Turret" object, so they aim with it.


def plinth(level):
    """Stone slab with a blue bevel step; level 2 adds corner posts with caps."""
    parts = [
        box("Plinth", "stone", 0, (3.3, 0.45, 3.3)),
        box("Plinth Band", "trim", 0.22, (3.38, 0.12, 3.38)),
        box("Plinth Bevel", "stone", 0.45, (2.9, 0.12, 2.9)),
    ]
    if level == 2:
        for i, (x, z) in enumerate([(-1.35, -1.35), (1.35, -1.35), (-1.35, 1.35), (1.35, 1.35)]):
            parts.append(box("Post %d" % (i + 1), "stone", 0.45, (0.45, 0.8, 0.45), x, z))
            parts.append(part("Post Cap %d" % (i + 1), "Cube", "trim", (x, 1.33, z), (0.34, 0.34, 0.34),
                              (45, 45, 0)))
    return parts


def column(top, diameter, accent, level):
    """A round body from the plinth up to `top`, with a blue collar and an accent band."""
    y0 = 0.57
    parts = [cyl("Column", "stone", y0, top - y0 - 0.15, diameter),
             cyl("Collar", "trim", top - 0.15, 0.15, diameter + 0.25),
             cyl("Band", accent, y0 + 0.25, 0.12, diameter + 0.08)]
    if level == 2:
        parts.append(cyl("Band 2", accent, y0 + 0.6, 0.12, diameter + 0.08))
    return parts


def recoil(level_name, kick, return_time=0.18):
    return {"type": "Rampart::Recoil",
            "affector": {"object": level_name + "/Weapon", "component": "Rampart::AttackAffector"},
            "kick": kick, "returnTime": return_time}


def tower_bolt(level, turret_y, name):
    s = 1.0 if level == 1 else 1.25
    base = plinth(level) + column(turret_y - 0.25, 0.9 * s, "bolt", level)
    head = [
        part("Coil", "Sphere", "bolt", (0, 0.25, 0), (0.75 * s, 0.75 * s, 0.75 * s)),
        cyl("Crown", "trim", 0.55 * s, 0.12, 0.5 * s),
        cyl("Mast", "stone", 0.67 * s, 0.8 * s, 0.12),
        part("Mast Tip", "Sphere", "bolt", (0, 0.67 * s + 0.8 * s, 0), (0.3 * s, 0.3 * s, 0.3 * s)),
        group("Barrel", (0, 0.25, 0), [
            barrel("Rod", "stone", 0.75 * s, 0.18 * s, z0=0.2),
            part("Tip", "Sphere", "bolt", (0, 0, 0.95 * s + 0.05), (0.26 * s, 0.26 * s, 0.26 * s)),
        ], [recoil(name, 0.18)]),
    ]
    if level == 2:
        for i, x in enumerate((-0.45, 0.45)):
            head.append(part("Fin %d" % (i + 1), "Cube", "trim", (x, 0.25, -0.1), (0.1, 0.7, 0.5)))
    return base, head


def tower_cannon(level, turret_y, name):
    s = 1.0 if level == 1 else 1.2
    base = plinth(level) + [cyl("Drum", "stone", 0.57, turret_y - 0.75, 2.4 * s),
                            cyl("Drum Rim", "trim", turret_y - 0.42, 0.14, 2.55 * s),
                            cyl("Iron Band", "iron", 0.8, 0.14, 2.45 * s)]
    if level == 2:
        for i in range(8):
            a = math.radians(i * 45 + 22.5)
            base.append(box("Merlon %d" % (i + 1), "stone", turret_y - 0.04, (0.4, 0.35, 0.4),
                            math.cos(a) * 1.2 * s, math.sin(a) * 1.2 * s, yaw=-(i * 45 + 22.5)))
    head = [
        box("Housing", "iron", -0.1, (1.0 * s, 0.6 * s, 1.1 * s)),
        box("Housing Cap", "trim", 0.5 * s - 0.1, (0.8 * s, 0.12, 0.9 * s)),
        group("Barrel", (0, 0.22 * s, 0), [
            barrel("Tube", "iron", 1.2 * s, 0.42 * s, z0=0.1),
            barrel("Muzzle Ring", "trim", 0.16, 0.56 * s, z0=1.2 * s + 0.02),
        ], [recoil(name, 0.35, 0.3)]),
    ]
    return base, head


def tower_frost(level, name):
    s = 1.0 if level == 1 else 1.3
    base = plinth(level) + column(1.3 * s, 1.0, "frost", level)
    shards = []
    count = 4 if level == 1 else 6
    for i in range(count):
        yaw = i * 360 / count
        a = math.radians(yaw)
        shards.append(part("Shard %d" % (i + 1), "Cube", "frost",
                           (math.sin(a) * 0.5 * s, 1.3 * s + 0.45, math.cos(a) * 0.5 * s),
                           (0.22, 0.9 * s, 0.22), (20 * math.cos(a), yaw, -20 * math.sin(a))))
    crystal = group("Crystal", (0, 0, 0), [
        part("Core", "Sphere", "frost", (0, 1.3 * s + 0.9 * s, 0), (0.7 * s, 1.8 * s, 0.7 * s)),
        part("Point", "Cube", "stone", (0, 1.3 * s + 1.85 * s, 0), (0.3, 0.3, 0.3), (45, 45, 0)),
    ] + shards, [spin(0.6)])
    return base + [crystal]


def tower_mint(level, name):
    s = 1.0 if level == 1 else 1.25
    h = 1.3 * s
    base = plinth(level) + [
        box("House", "stone", 0.57, (2.0 * s, h, 1.8 * s)),
        box("Roof", "trim", 0.57 + h, (2.2 * s, 0.2, 2.0 * s)),
        box("Roof Step", "trim_dark", 0.77 + h, (1.6 * s, 0.15, 1.4 * s)),
        box("Door", "mint", 0.57, (0.6, 0.8 * s, 0.1), z=0.9 * s + 0.02),
        box("Chimney", "stone", 0.57 + h, (0.35, 0.7 * s, 0.35), x=0.6 * s, z=-0.4 * s),
    ]
    top = 0.92 + h
    coins = [group("Coin", (0, top + 0.7, 0), [
        part("Face", "Cylinder", "mint", (0, 0, 0), (1.0 * s, 0.06, 1.0 * s), (90, 0, 0)),
        part("Stamp", "Cube", "trim", (0, 0, 0), (0.3 * s, 0.3 * s, 0.15), (0, 0, 45)),
    ], [spin(1.5)])]
    if level == 2:
        coins.append(part("Coin Stack", "Cylinder", "mint", (-0.55, top + 0.12, 0.3), (0.6, 0.12, 0.6)))
    return base + coins


def tower_rocket(level, turret_y, name):
    s = 1.0 if level == 1 else 1.2
    base = plinth(level) + [
        box("Tower", "stone", 0.57, (1.5 * s, turret_y - 0.9, 1.5 * s), yaw=45),
        box("Tower Cap", "trim", turret_y - 0.33, (1.7 * s, 0.14, 1.7 * s), yaw=45),
    ]
    tubes = []
    spots = [(-0.28, 0.05), (0.28, 0.05)] if level == 1 else \
        [(-0.3, -0.18), (0.3, -0.18), (-0.3, 0.32), (0.3, 0.32)]
    for i, (x, y) in enumerate(spots):
        tubes.append(barrel("Tube %d" % (i + 1), "stone", 0.9 * s, 0.36 * s, y=y, x=x, z0=-0.35))
        tubes.append(part("Warhead %d" % (i + 1), "Sphere", "rocket", (x, y, 0.58 * s), (0.32 * s,) * 3))
    head = [
        box("Cradle", "iron", -0.25, (1.0 * s, 0.25, 0.6)),
        group("Rack", (0, 0, 0), [
            box("Rack Side L", "trim", -0.2, (0.1, 0.55 * s + 0.1, 0.8), x=-0.55 * s),
            box("Rack Side R", "trim", -0.2, (0.1, 0.55 * s + 0.1, 0.8), x=0.55 * s),
        ] + tubes, [recoil(name, 0.22, 0.25)]),
    ]
    return base, head


def tower_super(level, turret_y, name):
    s = 1.0 if level == 1 else 1.2
    y = 0.57
    base = plinth(level)
    for i, (w, hh) in enumerate([(2.0, 0.5), (1.5, 0.5), (1.05, turret_y - 1.62)]):
        base.append(box("Tier %d" % (i + 1), "stone", y, (w * s, hh, w * s), yaw=45 * (i % 2)))
        base.append(box("Tier Trim %d" % (i + 1), "super" if i == 2 else "trim", y + hh - 0.08,
                        (w * s + 0.12, 0.1, w * s + 0.12), yaw=45 * (i % 2)))
        y += hh
    head = [
        part("Orb", "Sphere", "super", (0, 0.2, 0), (0.9 * s,) * 3),
        part("Orb Halo", "Cylinder", "trim", (0, 0.2, 0), (1.25 * s, 0.04, 1.25 * s)),
        group("Barrels", (0, 0.2, 0), [
            barrel("Barrel %d" % (i + 1), "stone", 0.7 * s, 0.16, y=yy, x=xx, z0=0.25)
            for i, (xx, yy) in enumerate([(-0.22, 0.15), (0.22, 0.15), (-0.22, -0.15), (0.22, -0.15)])
        ], [recoil(name, 0.15, 0.12)]),
    ]
    return base, head


def tower_look(kind, level, name, turret_y):
    """(parts at the level's root, parts under its turret or None)."""
    if kind == "bolt":
        return tower_bolt(level, turret_y, name)
    if kind == "cannon":
        return tower_cannon(level, turret_y, name)
    if kind == "rocket":
        return tower_rocket(level, turret_y, name)
    if kind == "super":
        return tower_super(level, turret_y, name)
    if kind == "frost":
        return tower_frost(level, name), None
    return tower_mint(level, name), None


def find_child(o, path):
    for step in path:
        o = next((c for c in o.get("children", []) if c.get("name") == step), None)
        if o is None:
            return None
    return o


def set_look(o, children, components=None, pos=(0, 0, 0)):
    """Replaces the object's "Look" child (placed last) with the given parts."""
    kept = [c for c in o.get("children", []) if c.get("name") != LOOK]
    look = group(LOOK, pos, children, components)
    o["children"] = kept + [look]


def strip_recoil(parts):
    """Ghosts do not fire: the same silhouette without the recoil."""
    out = []
    for p in parts:
        p = dict(p)
        if "components" in p:
            p["components"] = [c for c in p["components"] if c["type"] != "Rampart::Recoil"]
            if not p["components"]:
                del p["components"]
        if "children" in p:
            p["children"] = strip_recoil(p["children"])
        out.append(p)
    return out


def make_towers():
    folder = os.path.join(CONTENT, "templates", "towers")
    for kind in ["bolt", "cannon", "frost", "mint", "rocket", "super"]:
        turret_at = {}
        for level in (1, 2):
            path = os.path.join(folder, "%s_%d.json" % (kind, level))
            doc = read_json(path)
            turret = find_child(doc, ["Weapon", "Turret"])
            turret_y = turret["transform"]["position"][1] if turret else 1.5
            turret_at[level] = turret_y
            base, head = tower_look(kind, level, doc["name"], turret_y)
            set_look(doc, base)
            if turret is not None and head is not None:
                set_look(turret, head)
            write_json(path, doc)
        # The ghost shows the first level's silhouette, turret parts lifted to the turret height.
        path = os.path.join(folder, "%s_ghost.json" % kind)
        doc = read_json(path)
        # Its full-size "Body" box would hide the silhouette: it becomes the footprint slab.
        body = find_child(doc, ["Body"])
        if body is not None:
            body["transform"] = {"position": [0, 0.05, 0], "scale": [3.2, 0.1, 3.2]}
        base, head = tower_look(kind, 1, "ghost", turret_at[1])
        parts = list(base)
        if head:
            parts.append(group("Turret", (0, turret_at[1], 0), strip_recoil(head)))
        set_look(doc, parts)
        write_json(path, doc)


# ---------------------------------------------------------------------------------------------
# Units: red-purple foes. Forward is +z, the way the navigation agent faces them.


def flinch(root, squash=0.22, shake=0.0, duration=0.22):
    return {"type": "Rampart::HitFlinch", "damageable": {"object": root, "component": None},
            "squash": squash, "shake": shake, "duration": duration}


def make_units():
    folder = os.path.join(CONTENT, "templates", "units")
    # Grunt: stocky, horned, on two legs.
    path = os.path.join(folder, "grunt.json")
    doc = read_json(path)
    f = flinch("Grunt")
    f["damageable"]["component"] = "Rampart::AttackingAgent"
    body = group("Body", (0, 0, 0), [
        box("Leg L", "foe_dark", 0, (0.22, 0.45, 0.26), x=-0.17),
        box("Leg R", "foe_dark", 0, (0.22, 0.45, 0.26), x=0.17),
        part("Torso", "Capsule", "foe", (0, 0.85, 0), (0.78, 0.45, 0.62)),
        box("Shoulders", "foe_dark", 1.05, (0.95, 0.24, 0.45)),
        box("Arm L", "foe", 0.55, (0.2, 0.55, 0.22), x=-0.55, z=0.08),
        box("Arm R", "foe", 0.55, (0.2, 0.55, 0.22), x=0.55, z=0.08),
        part("Claw L", "Cube", "foe_eye", (-0.55, 0.5, 0.2), (0.16, 0.16, 0.16), (45, 0, 45)),
        part("Claw R", "Cube", "foe_eye", (0.55, 0.5, 0.2), (0.16, 0.16, 0.16), (45, 0, 45)),
        part("Head", "Sphere", "foe_dark", (0, 1.45, 0.05), (0.48, 0.44, 0.48)),
        part("Horn L", "Cube", "foe_eye", (-0.2, 1.68, 0.02), (0.09, 0.28, 0.09), (0, 0, 28)),
        part("Horn R", "Cube", "foe_eye", (0.2, 1.68, 0.02), (0.09, 0.28, 0.09), (0, 0, -28)),
        part("Eye L", "Sphere", "foe_eye", (-0.1, 1.48, 0.25), (0.09, 0.07, 0.05)),
        part("Eye R", "Sphere", "foe_eye", (0.1, 1.48, 0.25), (0.09, 0.07, 0.05)),
    ], [f])
    set_look(doc, [body], [{"type": "Rampart::WalkBob", "height": 0.1, "stride": 0.6, "rock": 5}])
    write_json(path, doc)

    # Wisp: a glowing floating orb with wings and a trailing tail.
    path = os.path.join(folder, "wisp.json")
    doc = read_json(path)
    f = flinch("Wisp", squash=0.3)
    f["damageable"]["component"] = "Rampart::FlyingAgent"
    tail = [part("Tail %d" % (i + 1), "Sphere", "foe_dark" if i % 2 else "wisp_glow",
                 (0, 0.62 - 0.05 * i, -0.3 - 0.2 * i), (0.26 - 0.06 * i,) * 3) for i in range(3)]
    body = group("Body", (0, 0, 0), [
        part("Core", "Sphere", "wisp_glow", (0, 0.65, 0), (0.5, 0.5, 0.5)),
        part("Shell", "Sphere", "foe_dark", (0, 0.72, -0.04), (0.58, 0.42, 0.6)),
        part("Wing L", "Cube", "foe", (-0.36, 0.78, -0.08), (0.38, 0.04, 0.22), (0, 15, 25)),
        part("Wing R", "Cube", "foe", (0.36, 0.78, -0.08), (0.38, 0.04, 0.22), (0, -15, -25)),
        part("Eye", "Sphere", "foe_eye", (0, 0.7, 0.25), (0.16, 0.12, 0.08)),
    ] + tail, [f])
    set_look(doc, [body], [{"type": "Rampart::WalkBob", "height": 0.18, "stride": 1.6, "rock": 8}])
    write_json(path, doc)


# ---------------------------------------------------------------------------------------------
# Projectiles: small and bright. Moving shots fly along +z.


def make_projectiles():
    folder = os.path.join(CONTENT, "templates", "projectiles")
    looks = {
        "bolt": [part("Spark", "Sphere", "shot_bolt", (0, 0, 0), (0.28, 0.28, 0.28)),
                 part("Flash", "Cube", "shot_white", (0, 0, 0), (0.16, 0.16, 0.16), (45, 45, 0))],
        "shell": [part("Ball", "Sphere", "iron", (0, 0, 0), (0.42, 0.42, 0.42)),
                  part("Fuse", "Sphere", "shot_fire", (0, 0.2, 0), (0.16, 0.16, 0.16))],
        "missile": [barrel("Body", "shot_white", 0.5, 0.16, z0=-0.25),
                    part("Nose", "Sphere", "rocket", (0, 0, 0.27), (0.17, 0.17, 0.2)),
                    part("Flame", "Sphere", "shot_fire", (0, 0, -0.32), (0.14, 0.14, 0.24))],
        "claw": [part("Slash", "Cube", "shot_claw", (0, 0, 0), (0.35, 0.06, 0.12), (0, 0, 35))],
    }
    for name, parts in sorted(looks.items()):
        path = os.path.join(folder, name + ".json")
        doc = read_json(path)
        set_look(doc, parts)
        write_json(path, doc)


# ---------------------------------------------------------------------------------------------
# The level's scene: keeps on the home bases, markers on the nodes, a track between them. Only
# the node objects' "Look" children change; the rest of the file keeps its text exactly.


def keep(node_path):
    shake = {"type": "Rampart::HitFlinch",
             "damageable": {"object": node_path, "component": "Rampart::PlayerHomeBase"},
             "squash": 0.04, "shake": 0.18, "shakeFrequency": 16, "duration": 0.35}
    parts = [
        cyl("Footing", "stone", 0, 0.6, 3.4),
        cyl("Footing Bevel", "trim", 0.6, 0.12, 3.1),
        cyl("Keep", "stone", 0.72, 2.6, 2.4),
        cyl("Keep Band", "trim", 1.5, 0.14, 2.46),
        cyl("Parapet", "stone", 3.32, 0.3, 2.8),
        cyl("Parapet Bevel", "trim", 3.62, 0.08, 2.6),
        cyl("Roof Base", "trim", 3.7, 0.4, 1.8),
        cyl("Roof Mid", "trim", 4.1, 0.35, 1.2),
        cyl("Roof Top", "trim_dark", 4.45, 0.3, 0.6),
        cyl("Flag Pole", "stone", 4.75, 1.0, 0.07),
        box("Flag", "trim", 5.35, (0.05, 0.4, 0.7), z=0.37),
        box("Door", "trim_dark", 0.72, (0.16, 1.1, 0.9), x=-1.18),
        part("Door Arch", "Cylinder", "trim_dark", (-1.18, 1.82, 0), (0.9, 0.08, 0.9), (0, 0, 90)),
    ]
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        parts.append(box("Merlon %d" % (i + 1), "stone", 3.62, (0.42, 0.38, 0.42),
                         math.cos(a) * 1.2, math.sin(a) * 1.2, yaw=-(i * 45 + 22.5)))
    return [group("Keep", (0, 0, 0), parts, [shake])]


def spawn_marker():
    parts = [cyl("Pit", "spawn", 0, 0.05, 5.0), cyl("Pit Rim", "foe_dark", 0, 0.04, 5.6)]
    for i in range(6):
        a = math.radians(i * 60)
        parts.append(part("Stone %d" % (i + 1), "Cube", "foe_dark",
                          (math.cos(a) * 2.9, 0.3, math.sin(a) * 2.9), (0.4, 0.7, 0.4), (0, i * 60, 12)))
    return parts


def track(from_xz, to_xz, name, width=2.2):
    dx, dz = to_xz[0] - from_xz[0], to_xz[1] - from_xz[1]
    length = math.hypot(dx, dz)
    yaw = math.degrees(math.atan2(dx, dz))
    mid = (from_xz[0] + dx / 2, 0.012, from_xz[1] + dz / 2)
    return part(name, "Cube", "path", mid, (width, 0.024, length), (0, yaw, 0))


def make_scene():
    path = os.path.join(CONTENT, "scenes", "Proving Ground.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    doc = json.loads(text)
    graph = next(o for o in doc["objects"] if o.get("name") == "Graph")
    nodes = {c["name"]: c for c in graph["children"]}
    where = {n: (c.get("transform", {}).get("position", [0, 0, 0])) for n, c in nodes.items()}
    ford = where["Ford"]

    def rel(name):
        return (where[name][0] - ford[0], where[name][2] - ford[2])

    looks = {
        "Spawn": spawn_marker(),
        "Ford": [cyl("Crossing", "path", 0, 0.03, 4.0),
                 track((0, 0), rel("Spawn"), "Track to Spawn"),
                 track((0, 0), rel("Home West"), "Track to Home West"),
                 track((0, 0), rel("Home East"), "Track to Home East")],
        "Home West": keep("Graph/Home West"),
        "Home East": keep("Graph/Home East"),
    }
    for name, parts in looks.items():
        node = nodes[name]
        set_look(node, parts)
        text = replace_object_text(text, name, node)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def replace_object_text(text, name, obj):
    """Rewrites the one object named `name` in place, leaving the rest of the file untouched."""
    m = re.search(r'\n( *)\{\s*"name": "%s",' % re.escape(name), text)
    if not m:
        raise SystemExit("no object named %r in the scene" % name)
    start = m.start() + 1 + len(m.group(1))
    _, end = json.JSONDecoder().raw_decode(text, start)
    body = json.dumps(obj, indent=2).replace("\n", "\n" + m.group(1))
    return text[:start] + body + text[end:]


# ---------------------------------------------------------------------------------------------


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def write_json(path, doc):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


def main():
    write_materials()
    make_towers()
    make_units()
    make_projectiles()
    make_scene()


if __name__ == "__main__":
    main()
