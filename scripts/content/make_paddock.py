# Writes content/scenes/Paddock.json: the riding paddock laid out from a few numbers. Run from the repository root.
import json, math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from touch_controls import touch_controls
# Colours from the game's palette materials.
GRASS = "materials/grass"; GRASS2 = "materials/grass_dark"; EARTH = "materials/earth"; WOOD = "materials/wood"
DARKWOOD = "materials/world/bark"; WATER = "materials/world/water"; STONE = "materials/stone"
GOLD = "materials/gold"; RED = "materials/world/cloth_red"; WHITE = "materials/world/plaster"

def shape(material, shape="cube"):
    return [{"type": "Platform::MeshFilter", "mesh": {"asset": "primitives/" + shape.capitalize()}},
            {"type": "Platform::MeshRenderer", "materials": [{"asset": material}]}]

def box(name, center, size, color, rot=None, layer="Ground", collide=True):
    o = {"name": name, "layer": layer,
         "transform": {"position": [round(v, 3) for v in center], "scale": [round(v, 3) for v in size]},
         "components": shape(color)}
    if rot: o["transform"]["rotation"] = rot
    if collide: o["components"].append({"type": "Platform::BoxCollider"})
    return o

objs = []
objs.append({"name": "Sun", "transform": {"rotation": [50, -30, 0]},
             "components": [{"type": "Platform::Light", "lightType": "Directional", "color": "#FFF1D6",
                             "intensity": 1.1, "shadows": "Soft"}]})

# Ground: a field with two holes, a pond and a pit, in the band z in [-10, 10].
g = {"name": "Ground", "layer": "Ground", "children": [
    box("South Field", (0, -2, -35), (120, 4, 50), GRASS),
    box("North Field", (0, -2, 35), (120, 4, 50), GRASS),
    box("West Field", (-50, -2, 0), (20, 4, 20), GRASS),
    box("Middle Field", (-6, -2, 0), (52, 4, 20), GRASS2),
    box("East Field", (50, -2, 0), (20, 4, 20), GRASS),
    box("Pond Floor", (30, -2.75, 0), (20, 0.5, 20), EARTH),
]}
# Pond banks: ramps down 2.5 m over 8 m on the west and east sides.
a = math.degrees(math.atan2(2.5, 8)); L = math.hypot(8, 2.5) + 0.4
n = (math.sin(math.radians(a)), math.cos(math.radians(a)))
g["children"].append(box("Pond Bank West", (24 - n[0] * 0.25, -1.25 - n[1] * 0.25, 0), (L, 0.5, 20), EARTH, rot=[0, 0, -a]))
g["children"].append(box("Pond Bank East", (36 + n[0] * 0.25, -1.25 - n[1] * 0.25, 0), (L, 0.5, 20), EARTH, rot=[0, 0, a]))
objs.append(g)

# A gentle ramp (15 degrees) up to a plateau 2.5 m high that ends in a drop.
rise = 2.5; run = rise / math.tan(math.radians(15)); z0 = 25
mid = (z0 + run / 2)
nz = (-math.sin(math.radians(15)), math.cos(math.radians(15)))
hill = {"name": "Hill", "layer": "Ground", "children": [
    box("Ramp", (-15, rise / 2 - nz[1] * 0.25, mid - nz[0] * 0.25), (10, 0.5, math.hypot(run, rise) + 0.3), EARTH, rot=[-15, 0, 0]),
    box("Plateau", (-15, rise / 2, z0 + run + 5), (10, rise, 10), GRASS2),
]}
objs.append(hill)

# A slope of 45 degrees, beyond what a horse climbs, backed by a block.
s45 = math.radians(45)
steep = {"name": "Steep Bank", "layer": "Ground", "children": [
    box("Face", (15, 2 - math.cos(s45) * 0.5, 27 + math.sin(s45) * 0.5), (10, 1, math.hypot(4, 4) + 0.6), STONE, rot=[-45, 0, 0]),
    box("Top", (15, 2, 31), (10, 4, 4), STONE),
]}
objs.append(steep)

# The low fence: 1 m high, 10 m wide, across the track at z = 20.
fence = {"name": "Fence", "transform": {"position": [0, 0, 20]},
         "components": [{"type": "Platform::BoxCollider", "center": [0, 0.5, 0], "size": [10, 1.0, 0.3]}],
         "children": [
             box("Rail Top", (0, 0.92, 0), (10, 0.14, 0.12), WHITE, layer="Default", collide=False),
             box("Rail Middle", (0, 0.55, 0), (10, 0.14, 0.12), WHITE, layer="Default", collide=False),
             box("Post West", (-5, 0.52, 0), (0.2, 1.04, 0.2), DARKWOOD, layer="Default", collide=False),
             box("Post Middle", (0, 0.52, 0), (0.2, 1.04, 0.2), DARKWOOD, layer="Default", collide=False),
             box("Post East", (5, 0.52, 0), (0.2, 1.04, 0.2), DARKWOOD, layer="Default", collide=False),
         ]}
objs.append(fence)

# Water in the pond: its surface 0.3 m below the field, 2.2 m deep over the floor.
objs.append({"name": "Pond Water", "layer": "Water", "transform": {"position": [30, -1.5, 0]},
             "components": [{"type": "Platform::HorseWater", "size": [20, 2.4, 20]}],
             "children": [box("Surface", (0, 1.18, 0), (20, 0.04, 20), WATER, layer="Water", collide=False)]})

# The checkpoint: a gate of two flag poles with a trigger between them.
objs.append({"name": "Checkpoint", "transform": {"position": [0, 1.5, 4]},
             "components": [{"type": "Platform::BoxCollider", "isTrigger": True, "size": [8, 3, 1]},
                            {"type": "Fieldkit::Checkpoint", "respawnPoint": {"object": "Checkpoint/Respawn Point"}}],
             "children": [
                 {"name": "Respawn Point", "transform": {"position": [0, -1.5, 0]}},
                 box("Pole West", (-4, 0.5, 0), (0.15, 4, 0.15), WHITE, layer="Default", collide=False),
                 box("Pole East", (4, 0.5, 0), (0.15, 4, 0.15), WHITE, layer="Default", collide=False),
                 box("Flag West", (-3.6, 2.1, 0), (0.7, 0.45, 0.04), GOLD, layer="Default", collide=False),
                 box("Flag East", (4.4, 2.1, 0), (0.7, 0.45, 0.04), GOLD, layer="Default", collide=False),
             ]})

# Posts to strike, on the right of the track.
posts = {"name": "Posts", "children": []}
for i, z in enumerate([9, 12, 15]):
    posts["children"].append({"name": "Post %d" % (i + 1), "transform": {"position": [1.6, 0, z]},
        "components": [{"type": "Platform::BoxCollider", "center": [0, 0.9, 0], "size": [0.3, 1.8, 0.3]},
                       {"type": "Fieldkit::Damageable", "maxHitPoints": 3}],
        "children": [box("Wood", (0, 0.9, 0), (0.3, 1.8, 0.3), WOOD, layer="Default", collide=False),
                     box("Band", (0, 1.5, 0), (0.32, 0.12, 0.32), RED, layer="Default", collide=False)]})
objs.append(posts)

# Warning stones around the pit.
objs.append({"name": "Pit Marker", "children": [
    box("Stone North", (-36, 0.3, 10.6), (8, 0.6, 0.6), STONE, layer="Default"),
    box("Stone South", (-36, 0.3, -10.6), (8, 0.6, 0.6), STONE, layer="Default")]})

# A tall paddock rail all round, too high to jump.
rail = {"name": "Paddock Rail", "children": []}
for name, c, sz in [("North", (0, 1.1, 58), (116, 2.2, 0.3)), ("South", (0, 1.1, -58), (116, 2.2, 0.3)),
                    ("East", (58, 1.1, 0), (0.3, 2.2, 116)), ("West", (-58, 1.1, 0), (0.3, 2.2, 116))]:
    rail["children"].append(box("Rail " + name, c, sz, WOOD, layer="Default"))
objs.append(rail)

objs.append({"template": "horses/player_horse", "name": "Player", "transform": {"position": [0, 0, 0]},
             "overrides": [{"component": "Fieldkit::PlayerController",
                            "fields": {"startCheckpoint": {"object": "Checkpoint", "component": "Fieldkit::Checkpoint"}}}]})

objs.append({"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 3, -6]},
             "components": [{"type": "Platform::Camera", "fieldOfView": 60, "backgroundColor": "#8EC5E8"},
                            {"type": "Fieldkit::RidingCamera", "target": {"object": "Player"}}]})



# On-screen controls in the thumb zones, for riding by touch.
objs.append(touch_controls())

json.dump({"objects": objs}, open("content/scenes/Paddock.json", "w"), indent=1)
