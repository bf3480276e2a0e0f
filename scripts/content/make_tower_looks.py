#!/usr/bin/env python3
"""Writes the low-poly looks of the tower level's gameplay objects into their content.

Towers (every kind, both levels and the placement ghosts), units, projectiles and the home bases'
keeps get child objects drawing the generated models (content/models/, written by
make_prop_models.py: run that first), and so do the path nodes of "Proving Ground" (the spawn pit,
the ford's crossing and its tracks, stretched to their lengths). Only children named "Look" (and the
materials this script owns) are written; every other component and field stays as it is, so the
script can run again after any change here. Output is deterministic.

    python3 scripts/content/make_tower_looks.py
"""

import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_textures import textured  # noqa: E402  (the texture entries of the look materials)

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
    "model": ("#FFFFFF", None),                # models carry their own colours
    "trodden": ("#FFFFFF", None),              # models of trodden ground: their colours, the dirt's grain
    "model_glow": ("#FFFFFF", [0.3, 0.3, 0.3]),  # shots: lit from within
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
        write_json(os.path.join(folder, name + ".json"), textured("materials/looks/" + name, doc))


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


def model(name, mesh, material="model", pos=(0, 0, 0), children=None, components=None, rot=None):
    """An object drawing the generated model content/models/MESH.gltf (make_prop_models.py)."""
    o = part(name, None, None, pos, (1, 1, 1), rot, children, components)
    o["components"] = [
        {"type": "Platform::MeshFilter", "mesh": {"asset": "models/" + mesh}},
        {"type": "Platform::MeshRenderer", "materials": [material_ref(material)]},
    ] + o.get("components", [])
    return o


def group(name, pos=(0, 0, 0), children=None, components=None, rot=None):
    return part(name, None, None, pos, (1, 1, 1), rot, children, components)


def spin(degrees_per_frame):
    return {"type": "Rampart::Rotator", "rotationSpeed": [0, degrees_per_frame, 0]}


# ---------------------------------------------------------------------------------------------
# Towers. A tower's footprint is 2 x 2 cells (3.6 m). The base model stands on the ground at the
# level's root; the turret models hang under the level's "Turret" object, so they aim with it, and
# the barrel group that recoils is its own object. The models are cut that way by
# make_prop_models.py (tower_KIND_LEVEL, _turret, _barrel, _spin).

# kind -> (recoiling group's name, kick, return time, its height on the turret) for the towers that
# aim; the barrel models are made about that point.
AIMING = {"bolt": ("Barrel", 0.18, 0.18, 0.25), "cannon": ("Barrel", 0.35, 0.3, 0.22),
          "rocket": ("Rack", 0.22, 0.25, 0), "super": ("Barrels", 0.15, 0.12, 0.2)}
# kind -> (spinning group's name, its material, degrees per frame) for the towers that do not.
SPINNING = {"frost": ("Crystal", "frost", 0.6), "mint": ("Coin", "mint", 1.5)}
# Where the mint's coin turns, above its roof.
COIN_AT = {1: 3.0, 2: 3.6}


def recoil(level_name, kick, return_time=0.18):
    return {"type": "Rampart::Recoil",
            "affector": {"object": level_name + "/Weapon", "component": "Rampart::AttackAffector"},
            "kick": kick, "returnTime": return_time}


def tower_look(kind, level, name, turret_y):
    """(parts at the level's root, parts under its turret or None)."""
    mesh = "tower_%s_%d" % (kind, level)
    base = [model("Model", mesh)]
    if kind in SPINNING:
        group_name, material, speed = SPINNING[kind]
        pos = (0, COIN_AT[level], 0) if kind == "mint" else (0, 0, 0)
        base.append(model(group_name, mesh + "_spin", material, pos, components=[spin(speed)]))
        return base, None
    group_name, kick, back, y = AIMING[kind]
    if kind == "cannon" and level == 2:
        y *= 1.2  # its gun grows with the level
    head = [model("Model", mesh + "_turret"),
            model(group_name, mesh + "_barrel", pos=(0, y, 0), components=[recoil(name, kick, back)])]
    return base, head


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
    """Grunt and wisp; the brute is the grunt's copy made by make_campaign.py, in its own model."""
    folder = os.path.join(CONTENT, "templates", "units")
    # The wisp glows a little all over, so that it reads as a spirit against the ground.
    for file_name, root, agent, squash, bob, material in [
            ("grunt", "Grunt", "Rampart::AttackingAgent", 0.22, (0.1, 0.6, 5), "model"),
            ("wisp", "Wisp", "Rampart::FlyingAgent", 0.3, (0.18, 1.6, 8), "model_glow")]:
        path = os.path.join(folder, file_name + ".json")
        doc = read_json(path)
        f = flinch(root, squash=squash)
        f["damageable"]["component"] = agent
        body = model("Body", file_name, material, components=[f])
        set_look(doc, [body], [{"type": "Rampart::WalkBob", "height": bob[0], "stride": bob[1], "rock": bob[2]}])
        write_json(path, doc)


# ---------------------------------------------------------------------------------------------
# Projectiles: small and bright. Moving shots fly along +z.


def make_projectiles():
    folder = os.path.join(CONTENT, "templates", "projectiles")
    looks = {name: [model("Model", "shot_" + name, "model_glow")] for name in ("bolt", "shell", "missile", "claw")}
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
    return [model("Keep", "keep", components=[shake])]


def spawn_marker():
    """The pit, its rim and standing stones: one model (make_prop_models.py)."""
    return [model("Pit", "spawn_pit")]


def track(from_xz, to_xz, name):
    """A 2.2 m wide track model (one metre long) stretched along its length."""
    dx, dz = to_xz[0] - from_xz[0], to_xz[1] - from_xz[1]
    length = math.hypot(dx, dz)
    yaw = math.degrees(math.atan2(dx, dz))
    mid = (from_xz[0] + dx / 2, 0.012, from_xz[1] + dz / 2)
    o = model(name, "ford_track", "trodden", pos=mid, rot=(0, yaw, 0))
    o["transform"]["scale"] = [1, 1, r(length)]
    return o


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
        "Ford": [model("Crossing", "ford_crossing", "trodden"),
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
