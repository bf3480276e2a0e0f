#!/usr/bin/env python3
"""Builds the campaign's tower and ride levels from the two hand-made levels.

"Proving Ground" (tower level) and "Meadow Ride" (ride level) are read as they are shipped. Every
level made here keeps their HUD, camera rig, managers, pause and end pages, and replaces the
ground, node graph, waves, tower library, placement areas, props, lighting and collection layout.
Every ride level, "Meadow Ride" included, gets the on-screen stick and buttons (touch_controls.py)
and a ring beside its clock that empties as the time runs out.
Run it again whenever either source scene changes:

    python3 scripts/content/make_campaign.py

The output is deterministic: the same sources give byte-identical files.
"""

import copy
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from touch_controls import touch_controls  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
TOWER_SOURCE = "Proving Ground"
RIDE_SOURCE = "Meadow Ride"

# Tower kinds in the order a player meets them.
TOWER_ORDER = ["bolt", "cannon", "frost", "rocket", "mint", "super"]

# Each tower level adds one idea to the one before it.
TOWER_LEVELS = [
    {
        "scene": "Willow Bend", "road": "#B8925A", "id": "3",
        "description": "One road bends past the willows. A single bolt tower can hold it.",
        "towers": 1, "money": 90, "ground": "#7FBF5A", "field": [64, 36],
        "sun": {"rotation": [55, -20, 0], "color": "#FFF4DE", "intensity": 1.1},
        "graph": "single", "health": 40,
        "waves": [["grunt"] * 3, ["grunt"] * 4],
        "props": "willows",
    },
    {
        "scene": "Split Brook", "road": "#A8834F", "id": "4",
        "description": "The road forks around the brook: watch both banks.",
        "towers": 1, "money": 110, "ground": "#6FAE4E", "field": [64, 36],
        "sun": {"rotation": [45, -60, 0], "color": "#FFE9C4", "intensity": 1.0},
        "graph": "fork", "health": 30,
        "waves": [["grunt"] * 3, ["grunt"] * 5, ["grunt"] * 5],
        "props": "brook",
    },
    {
        "scene": "Wisp Hollow", "road": "#7E6A4F", "id": "5",
        "description": "Wisps float over anything in their way. Cannons join your towers.",
        "towers": 2, "money": 130, "ground": "#5E9A55", "field": [64, 36],
        "sun": {"rotation": [35, 20, 0], "color": "#E4ECFF", "intensity": 0.9},
        "graph": "fork", "health": 30,
        "waves": [["grunt"] * 4, ["wisp", "grunt", "wisp", "grunt"], ["wisp"] * 3 + ["grunt"] * 3],
        "props": "hollow",
    },
    {
        "scene": "Stone Gate", "road": "#9C9588", "id": "6",
        "description": "Brutes shrug off light hits. Frost towers slow them at the gate.",
        "towers": 3, "money": 160, "ground": "#9DA56A", "field": [64, 36],
        "sun": {"rotation": [60, -100, 0], "color": "#FFF0D0", "intensity": 1.15},
        "graph": "fork", "health": 35,
        "waves": [["grunt"] * 5, ["brute", "grunt", "grunt", "wisp"], ["brute", "wisp", "grunt", "brute", "wisp"],
                  ["grunt"] * 4 + ["brute"] * 2],
        "props": "stones",
    },
    {
        "scene": "Ember Ridge", "road": "#7A4E32", "id": "7",
        "description": "Two roads come over the ridge. Rockets reach far down both.",
        "towers": 4, "money": 200, "ground": "#B59A5E", "field": [64, 36],
        "sun": {"rotation": [25, 60, 0], "color": "#FFC98F", "intensity": 1.0},
        "graph": "two_spawns", "health": 40,
        "waves": [["grunt"] * 5, ["wisp"] * 4 + ["grunt"] * 2, ["brute", "grunt", "brute", "wisp", "wisp"],
                  ["brute"] * 2 + ["grunt"] * 4 + ["wisp"] * 2, ["brute"] * 3 + ["wisp"] * 4],
        "props": "ridge",
    },
    {
        "scene": "Last Rampart", "road": "#A39479", "id": "8",
        "description": "Every road, every foe. Mints pay for the long siege; the super tower ends it.",
        "towers": 6, "money": 240, "ground": "#8C9E7A", "field": [64, 36],
        "sun": {"rotation": [40, 150, 0], "color": "#F2DCC8", "intensity": 0.95},
        "graph": "two_spawns", "health": 45,
        "waves": [["grunt"] * 6, ["wisp"] * 5 + ["grunt"] * 3, ["brute"] * 2 + ["grunt"] * 4 + ["wisp"] * 2,
                  ["brute"] * 3 + ["wisp"] * 5, ["grunt"] * 6 + ["brute"] * 3, ["brute"] * 4 + ["wisp"] * 6],
        "props": "castle",
    },
]

RIDE_LEVELS = [
    {
        "scene": "Orchard Ride", "id": "9",
        "description": "Weave between the orchard rows for the bales and the stars.",
        "time": 80, "ground": "#7DB35A", "fence": "#8A5A33",
        "sun": {"rotation": [40, 30, 0], "color": "#FFF0D2", "intensity": 1.05},
        "bales": [[-12, 14], [12, 28], [-12, 44], [12, 60], [-12, 76], [12, 92]],
        "stars": [[0, 21], [0, 52], [0, 84]],
        "props": "orchard",
    },
    {
        "scene": "Dune Ride", "id": "10",
        "description": "Open sand, bales far apart and a clock that runs short.",
        "time": 70, "ground": "#C4AD76", "fence": "#9A7548",
        "sun": {"rotation": [65, -70, 0], "color": "#FFE2B0", "intensity": 1.05},
        "bales": [[-15, 20], [15, 40], [-8, 62], [14, 80], [-14, 98]],
        "stars": [[10, 12], [-16, 55], [4, 100]],
        "props": "dunes",
    },
]

# The build grid lies beside the shared road, between the spawns and the first fork, so towers on
# its first row reach the road from the start.
GRID_AT = [-18, 0, 2]
GRID_CELLS = [6, 4]

UNIT_ASSETS = {"grunt": "units/grunt", "wisp": "units/wisp", "brute": "units/brute"}


def load(rel):
    with open(os.path.join(CONTENT, rel), encoding="utf-8") as f:
        return json.load(f)


def save(rel, data):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, indent=1, ensure_ascii=False) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
    sys.exit("make_campaign: the source scene has no root object named %r" % name)


def renamed(obj, old_path, new_path):
    """A copy of obj in which every reference to old_path (or below it) points at new_path."""
    text = json.dumps(obj)
    text = text.replace('"%s"' % old_path, '"%s"' % new_path).replace('"%s/' % old_path, '"%s/' % new_path)
    return json.loads(text)


def shape(name, kind, colour, position, scale, rotation=None, layer=None, material=None):
    o = {"name": name, "transform": {"position": position, "scale": scale}}
    if rotation:
        o["transform"]["rotation"] = rotation
    if layer:
        o["layer"] = layer
    o["components"] = [{"type": "Platform::ShapeMesh", "shape": kind, "color": colour}]
    if material:  # lends the shape its texture; the colour stays the shape's own
        o["components"][0]["material"] = {"asset": material}
    return o


# The textured material under each level's ground (grass unless named here).
GROUND_MATERIALS = {"Ember Ridge": "materials/earth", "Dune Ride": "materials/sand"}


def ground_material(plan):
    return GROUND_MATERIALS.get(plan["scene"], "materials/grass")


def prop_model(name, mesh, position, scale, yaw=0):
    """A drawn-only prop from the generated models (content/models/, make_prop_models.py)."""
    return {"name": name, "transform": {"position": position, "rotation": [0, yaw, 0], "scale": scale},
            "components": [{"type": "Platform::MeshFilter", "mesh": {"asset": "models/" + mesh}},
                           {"type": "Platform::MeshRenderer", "materials": [{"asset": "materials/looks/model"}]}]}


def tree(name, x, z, kind="tree", height=3.0):
    """A broadleaf tree or a pine; `height` is its trunk's, as the old stand-ins had it."""
    s = round((height + 1.8) / 4.8, 3)
    yaw = round((x * 37 + z * 11) % 360, 1)  # each tree turned its own way, the same every run
    return prop_model(name, kind, [x, 0, z], [s, s, s], yaw)


def rock(name, x, z, size):
    s = round(size * 0.65, 3)
    return prop_model(name, "rock", [x, 0, z], [s, s, s], round((x * 53 + z * 17) % 360, 1))


# Props stand outside the roads and the build grid; they draw only, so the navigation mesh and the
# placement rays are not affected by them.
def tower_props(kind):
    if kind == "willows":
        return [tree("Willow %d" % (i + 1), x, z, "tree", 3.5) for i, (x, z) in
                enumerate([(-28, -15), (-20, 15), (4, -15), (12, 15), (28, -14), (28, 15)])]
    if kind == "brook":
        water = shape("Brook", "Cube", "#4A90C8", [6, 0.02, 0], [3, 0.04, 34])
        stones = [rock("Stone %d" % (i + 1), x, z, s) for i, (x, z, s) in
                  enumerate([(4, -6, 1.0), (8, 5, 0.8), (5, 14, 1.2)])]
        return [water] + stones + [tree("Alder %d" % (i + 1), x, z) for i, (x, z) in
                                   enumerate([(-28, 15), (28, 16), (-26, -15), (26, -16)])]
    if kind == "hollow":
        return [tree("Old Oak %d" % (i + 1), x, z, "tree", 4.5) for i, (x, z) in
                enumerate([(-29, 0), (-22, 16), (-22, -16), (14, 16), (14, -16), (29, 0)])] + \
               [shape("Pond", "Cylinder", "#3D7FA6", [14, 0.02, 15], [5, 0.02, 2.5])]
    if kind == "stones":
        pillars = [shape("Gate Pillar %d" % (i + 1), "Cube", "#A9A39A", [8, 2, z], [1.5, 4, 1.5]) for i, z in
                   enumerate([-15, -4, 4, 15])]
        return pillars + [rock("Boulder %d" % (i + 1), x, z, s) for i, (x, z, s) in
                          enumerate([(-28, -14, 2.0), (-27, 14, 1.6), (26, -15, 1.8), (27, 15, 2.2)])]
    if kind == "ridge":
        ridges = [shape("Ridge %d" % (i + 1), "Cube", "#8E6D46", [x, 1, z], [6, 2, 3], [0, r, 0]) for i, (x, z, r) in
                  enumerate([(-4, -16, 10), (-4, 16, -10), (28, 0, 90)])]
        return ridges + [shape("Ember %d" % (i + 1), "Sphere", "#E0663A", [x, 0.3, z], [0.6, 0.6, 0.6]) for i, (x, z) in
                         enumerate([(-30, -10), (-30, 10), (2, -16), (2, 16)])]
    if kind == "castle":
        walls = [shape("Wall North", "Cube", "#B7AE9C", [26, 1.5, -17], [12, 3, 1]),
                 shape("Wall South", "Cube", "#B7AE9C", [26, 1.5, 17], [12, 3, 1])]
        keeps = [shape("Keep %d" % (i + 1), "Cylinder", "#C8BFAA", [x, 3, z], [2.5, 3, 2.5]) for i, (x, z) in
                 enumerate([(31, -16), (31, 16)])]
        banners = [shape("Banner %d" % (i + 1), "Cube", "#C0392B", [x, 6.6, z], [0.1, 1.2, 0.8]) for i, (x, z) in
                   enumerate([(31, -16), (31, 16)])]
        return walls + keeps + banners + [tree("Pine %d" % (i + 1), x, z, "pine") for i, (x, z) in
                                          enumerate([(-29, -15), (-29, 15)])]
    return []


# Node graphs: a list of (name, position, area half-size, next nodes); nodes without next nodes are homes.
def graph_layout(kind):
    if kind == "single":
        return [("Spawn", [-24, 0, 0], 2, ["Mill"]), ("Mill", [-2, 0, 0], 1.5, ["Bend"]),
                ("Bend", [8, 0, -8], 1.5, ["Home"]), ("Home", [22, 0, -2], 0, [])]
    if kind == "fork":
        return [("Spawn", [-24, 0, 0], 2, ["Junction"]), ("Junction", [-4, 0, 0], 1.5, ["South Bank", "North Bank"]),
                ("South Bank", [8, 0, -9], 1.5, ["Home"]), ("North Bank", [8, 0, 9], 1.5, ["Home"]),
                ("Home", [22, 0, 0], 0, [])]
    # two spawns, a shared crossing and two homes
    return [("Spawn South", [-26, 0, -12], 2, ["Crossing"]), ("Spawn West", [-26, 0, 0], 2, ["Crossing"]),
            ("Crossing", [-4, 0, 0], 1.5, ["Home South", "Home North"]),
            ("Home South", [22, 0, -9], 0, []), ("Home North", [22, 0, 9], 0, [])]


def roads(layout, colour):
    """Strips of earth along every link of the graph, so the player sees where units walk."""
    at = {name: pos for name, pos, _, _ in layout}
    strips = []
    for name, pos, _, links in layout:
        for nxt in links:
            dx, dz = at[nxt][0] - pos[0], at[nxt][2] - pos[2]
            length = math.hypot(dx, dz) + 3
            yaw = round(math.degrees(math.atan2(-dz, dx)), 2)
            # Each strip a little lower than the one before and all under the nodes' crossings (top
            # 0.03), so overlapping textured surfaces never share a depth and flicker.
            top = 0.026 - 0.002 * len(strips)
            mid = [round((pos[0] + at[nxt][0]) / 2, 3), round(top - 0.015, 3), round((pos[2] + at[nxt][2]) / 2, 3)]
            strips.append(shape("Road %s to %s" % (name, nxt), "Cube", colour, mid, [round(length, 3), 0.03, 3],
                                [0, yaw, 0], material="materials/looks/path"))
    return strips


def area_mesh(h):
    a = (2 * h) * (2 * h) / 2
    return {"triangles": [{"v0": [-h, 0, -h], "v1": [h, 0, -h], "v2": [h, 0, h], "area": a},
                          {"v0": [-h, 0, -h], "v1": [h, 0, h], "v2": [-h, 0, h], "area": a}],
            "completeArea": 2 * a}


def build_graph(layout, node_proto, home_proto, health):
    children = []
    for name, pos, half, links in layout:
        path = "Graph/" + name
        if links:
            o = renamed(node_proto, "Graph/Ford", path)
            o["name"] = name
            o["transform"] = {"position": pos}
            # The source's tracks lead to its own nodes; roads() draws this level's.
            for look in o.get("children", []):
                if look.get("name") == "Look":
                    look["children"] = [c for c in look.get("children", []) if not c["name"].startswith("Track to")]
            for c in o["components"]:
                if c["type"] == "Platform::BoxCollider":
                    c["size"] = [half * 2 + 1, 3, half * 2 + 1]
                elif c["type"] == "Rampart::AreaMeshCreator":
                    c["meshObject"] = area_mesh(half)
                elif c["type"] == "Rampart::FixedNodeSelector":
                    c["linkedNodes"] = [{"object": "Graph/" + n} for n in links]
        else:
            o = renamed(home_proto, "Graph/Home West", path)
            o["name"] = name
            o["transform"] = {"position": pos}
            for c in o["components"]:
                if c["type"] == "Rampart::PlayerHomeBase":
                    c["configuration"]["maxHealth"] = health
                    c["configuration"]["startingHealth"] = health
        children.append(o)
    return {"name": "Graph", "children": children}


def build_waves(level_obj, waves, spawns):
    waves_obj = {"name": "Waves", "children": []}
    refs = []
    for i, units in enumerate(waves):
        kind = "Rampart::Wave" if i == 0 else "Rampart::TimedWave"
        instructions = []
        for j, unit in enumerate(units):
            instructions.append({"agentConfiguration": {"asset": UNIT_ASSETS[unit]},
                                 "delayToSpawn": 1 if j == 0 else 1.6,
                                 "startingNode": {"object": "Graph/" + spawns[j % len(spawns)],
                                                  "component": "Rampart::Node"}})
        comp = {"type": kind, "spawnInstructions": instructions}
        if kind == "Rampart::TimedWave":
            comp["timeToNextWave"] = 10 + 2 * i
        name = "Wave %d" % (i + 1)
        waves_obj["children"].append({"name": name, "components": [comp]})
        refs.append({"object": "Level/Waves/" + name})
    for c in level_obj["components"]:
        if c["type"] == "Rampart::WaveManager":
            c["waves"] = refs
    level_obj["children"] = [ch for ch in level_obj.get("children", []) if ch["name"] != "Waves"] + [waves_obj]


def slug(scene):
    return scene.lower().replace(" ", "_")


def make_tower_level(source, plan):
    objects = copy.deepcopy(source["objects"])
    graph_src = find(objects, "Graph")
    node_proto = find(graph_src["children"], "Ford")
    home_proto = find(graph_src["children"], "Home West")
    layout = graph_layout(plan["graph"])
    homes = [n for n, _, _, links in layout if not links]
    spawns = [n for n, _, _, _ in layout if n.startswith("Spawn")]

    out = []
    for o in objects:
        name = o.get("name")
        if name == "Ground":
            o = copy.deepcopy(o)
            field = find(o["children"], "Field")
            w, d = plan["field"]
            for c in field["components"]:
                c["size"] = [w, 0.5, d]
            field["children"] = [shape("Surface", "Cube", plan["ground"], [0, 0, 0], [w, 0.5, d], layer="Ground",
                                       material=ground_material(plan))]
        elif name == "Pools":
            o = copy.deepcopy(o)
            for c in o["components"]:
                if c["type"] == "Rampart::PoolManager":
                    c["poolables"] = [{"template": "units/" + u, "component": "Rampart::Poolable"}
                                      for u in sorted({u for w in plan["waves"] for u in w})]
        elif name == "Level":
            o = copy.deepcopy(o)
            for c in o["components"]:
                if c["type"] == "Rampart::LevelManager":
                    c["towerLibrary"] = {"asset": "towers/library_" + slug(plan["scene"])}
                    c["startingCurrency"] = plan["money"]
                    c["homeBases"] = [{"object": "Graph/" + h} for h in homes]
            build_waves(o, plan["waves"], spawns)
        elif name == "Graph":
            o = build_graph(layout, node_proto, home_proto, plan["health"])
        elif name == "Tower Grid":
            o = copy.deepcopy(o)
            o["transform"]["position"] = GRID_AT
            cell = 1.0
            for c in o["components"]:
                if c["type"] == "Rampart::TowerPlacementGrid":
                    c["dimensions"] = {"x": GRID_CELLS[0], "y": GRID_CELLS[1]}
                    cell = c.get("gridSize", 1.0)
            # The pad drawn under the grid covers its cells.
            w, d = GRID_CELLS[0] * cell, GRID_CELLS[1] * cell
            for pad in o.get("children", []):
                if pad.get("name") == "Pad":
                    height = pad["transform"]["scale"][1]
                    pad["transform"]["position"] = [w / 2, pad["transform"]["position"][1], d / 2]
                    pad["transform"]["scale"] = [w, height, d]
        elif name == "Tower Slot":
            o = copy.deepcopy(o)
            o["transform"]["position"] = [14, 0, 0] if len(homes) > 1 else [14, 0, -8]
        elif name == "Sun":
            o = copy.deepcopy(o)
            o["transform"] = {"rotation": plan["sun"]["rotation"]}
            for c in o["components"]:
                if c["type"] == "Platform::Light":
                    c["color"] = plan["sun"]["color"]
                    c["intensity"] = plan["sun"]["intensity"]
        out.append(o)
    props = roads(layout, plan["road"]) + tower_props(plan["props"])
    out.insert(1, {"name": "Props", "children": props})
    return {"objects": out}


def ride_props(kind):
    if kind == "orchard":
        return [tree("Apple %d" % (i + 1), x, z, "tree", 2.5) for i, (x, z) in
                enumerate([(x, z) for z in (22, 52, 84) for x in (-17, 17)])]
    if kind == "dunes":
        return [shape("Dune %d" % (i + 1), "Sphere", "#CFB46A", [x, 0, z], [s, s * 0.35, s * 1.6],
                      material="materials/sand") for i, (x, z, s) in
                enumerate([(-17, 30, 5), (17, 58, 6), (-17, 88, 5)])] + \
               [shape("Cactus %d" % (i + 1), "Capsule", "#5C8A4A", [x, 1, z], [0.6, 1, 0.6]) for i, (x, z) in
                enumerate([(18, 20), (-18, 70), (18, 100)])]
    return []


def with_touch_controls(objects):
    """The ride level's objects with the on-screen stick and buttons right after its HUD (replaced
    if already there), so a phone rides it."""
    out = [o for o in objects if o.get("name") != "Touch Controls"]
    at = next((i + 1 for i, o in enumerate(out) if o.get("name") == "Ride HUD"), len(out))
    out.insert(at, touch_controls())
    return out


def time_ring():
    """The clock's ring (hud/cooldown_ring) beside the time panel, emptying as the time runs out."""
    return {"template": "hud/cooldown_ring", "name": "Ring", "layer": "UI",
            "overrides": [{"component": "Platform::RectTransform", "fields": {
                "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [0.5, 0.5],
                "anchoredPosition": [80, 0], "sizeDelta": [120, 120]}},
                # The arc's end retreats clockwise, as a clock's hand runs.
                {"object": "Fill", "component": "Platform::Image", "fields": {"sweepClockwise": False, "fillAmount": 1}}],
            "components": [{"type": "Rampart::TimeLeftRing",
                            "monitor": {"object": "Level", "component": "Rampart::ThingMonitor"},
                            "fill": {"object": "Ride HUD/Time/Ring/Fill", "component": "Platform::Image"}}]}


def with_time_ring(objects):
    """The ride level's objects with the ring beside the HUD's clock (replaced if already there)."""
    for o in objects:
        if o.get("name") != "Ride HUD":
            continue
        for part in o.get("children", []):
            if part.get("name") == "Time":
                part["children"] = [c for c in part.get("children", []) if c.get("name") != "Ring"] + [time_ring()]
    return objects


def make_ride_level(source, plan):
    objects = copy.deepcopy(source["objects"])
    field_src = find(objects, "Field")
    bale_proto = find(field_src["children"], "Bale 1")
    star_proto = find(field_src["children"], "Star 1")
    out = []
    for o in objects:
        name = o.get("name")
        if name == "Ground":
            for c in o["components"]:
                if c["type"] == "Platform::ShapeMesh":
                    c["color"] = plan["ground"]
                    c["material"] = {"asset": ground_material(plan)}
        elif name == "Fences":
            for fence in o["children"]:
                fence["components"] = [c for c in fence["components"]
                                       if c["type"] not in ("Platform::MeshFilter", "Platform::MeshRenderer")]
                fence["components"].insert(0, {"type": "Platform::ShapeMesh", "shape": "Cube", "color": plan["fence"]})
        elif name == "Sun":
            o["transform"] = {"rotation": plan["sun"]["rotation"]}
            for c in o["components"]:
                if c["type"] == "Platform::Light":
                    c["color"] = plan["sun"]["color"]
                    c["intensity"] = plan["sun"]["intensity"]
        elif name == "Level":
            for c in o["components"]:
                if c["type"] == "Rampart::ThingMonitor":
                    c["levelTime"] = plan["time"]
        elif name == "Ride HUD":
            # The clock reads the level's own time before its first tick.
            for part in o.get("children", []):
                if part.get("name") != "Time":
                    continue
                for value in part.get("children", []):
                    if value.get("name") != "Value":
                        continue
                    for c in value["components"]:
                        if c["type"] == "Platform::Text":
                            c["text"] = "%dm %ds " % divmod(plan["time"], 60)
        elif name == "Field":
            children = []
            for i, (x, z) in enumerate(plan["bales"]):
                b = copy.deepcopy(bale_proto)
                b["name"] = "Bale %d" % (i + 1)
                b["transform"] = {"position": [x, 0, z]}
                children.append(b)
            for i, (x, z) in enumerate(plan["stars"]):
                s = copy.deepcopy(star_proto)
                s["name"] = "Star %d" % (i + 1)
                s["transform"] = {"position": [x, 0, z]}
                children.append(s)
            o["children"] = children
        out.append(o)
    props = ride_props(plan["props"])
    if props:
        out.insert(1, {"name": "Props", "children": props})
    return {"objects": with_touch_controls(out)}


def make_brute():
    """A slow, tough grunt: the campaign's third foe."""
    grunt = load("templates/units/grunt.json")
    brute = renamed(grunt, "Grunt", "Brute")
    brute["name"] = "Brute"
    # Its own heavier model (make_prop_models.py) in the grunt's look.
    brute = json.loads(json.dumps(brute).replace('"models/grunt"', '"models/brute"'))
    for c in brute["components"]:
        if c["type"] == "Platform::NavAgent":
            c["speed"] = 2.4
        elif c["type"] == "Rampart::AttackingAgent":
            c["configuration"]["maxHealth"] = 110
            c["configuration"]["startingHealth"] = 110
        elif c["type"] == "Rampart::Damager":
            c["damage"] = 20
        elif c["type"] == "Rampart::LootDrop":
            c["lootDropped"] = 12
        elif c["type"] == "Rampart::Poolable":
            c["initialPoolCapacity"] = 4
    scale = brute.setdefault("transform", {}).get("scale", [1, 1, 1])
    brute["transform"]["scale"] = [s * 1.35 for s in scale]
    save("templates/units/brute.json", brute)
    unit = load("assets/units/grunt.json")
    unit["agentName"] = "Brute"
    unit["agentDescription"] = "Slow and heavy; it takes many hits and hits hard."
    unit["agentPrefab"] = {"template": "units/brute", "component": "Rampart::AttackingAgent"}
    save("assets/units/brute.json", unit)


def main():
    tower_source = load("scenes/%s.json" % TOWER_SOURCE)
    ride_source = load("scenes/%s.json" % RIDE_SOURCE)
    # The hand-made ride level gets the same on-screen controls as the levels made from it.
    ride_source["objects"] = with_time_ring(with_touch_controls(ride_source["objects"]))
    save("scenes/%s.json" % RIDE_SOURCE, ride_source)
    make_brute()
    for plan in TOWER_LEVELS:
        save("assets/towers/library_%s.json" % slug(plan["scene"]),
             {"type": "Rampart::TowerLibrary",
              "configurations": [{"template": "towers/" + t, "component": "Rampart::Tower"}
                                 for t in TOWER_ORDER[:plan["towers"]]]})
        save("scenes/%s.json" % plan["scene"], make_tower_level(tower_source, plan))
    for plan in RIDE_LEVELS:
        save("scenes/%s.json" % plan["scene"], make_ride_level(ride_source, plan))

    # The level list: the hand-made levels first, then the campaign in order; ids stay unique.
    levels = load("assets/levels/level_list.json")
    made = {s["scene"] for s in TOWER_LEVELS + RIDE_LEVELS}
    kept = [l for l in levels["levels"] if l["sceneName"] not in made]
    order = [TOWER_LEVELS[0], TOWER_LEVELS[1], RIDE_LEVELS[0], TOWER_LEVELS[2], TOWER_LEVELS[3],
             RIDE_LEVELS[1], TOWER_LEVELS[4], TOWER_LEVELS[5]]
    levels["levels"] = kept + [{"id": s["id"], "name": s["scene"], "description": s["description"],
                                "sceneName": s["scene"]} for s in order]
    save("assets/levels/level_list.json", levels)

    # Append the new scenes to the build list without reordering what is there.
    with open(os.path.join(CONTENT, "build.json"), encoding="utf-8") as f:
        build_text = f.read()
    build = json.loads(build_text)
    missing = [s["scene"] for s in order if s["scene"] not in build["scenes"]]
    if missing:
        build["scenes"] += missing
        with open(os.path.join(CONTENT, "build.json"), "w", encoding="utf-8") as f:
            f.write(json.dumps(build) + "\n")


if __name__ == "__main__":
    main()
