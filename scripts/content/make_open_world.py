#!/usr/bin/env python3
"""Writes the open world's scene, quests, conversations, materials and templates into content/.

The layout is generated from a fixed seed so that it is the same on every run; edit the tables
below and run this script again (python3 scripts/content/make_open_world.py) to change the world.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_textures import textured  # noqa: E402  (the texture entries of the world's materials)
from touch_controls import RIDING_BUTTONS, TALK_BUTTON, touch_pieces  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
rng = random.Random(7)


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# Materials of the world's palette.
PALETTE = {
    "bark": "#7A5236", "leaves": "#4E9A3C", "leaves_light": "#7DBB45", "rock": "#9C9A94",
    "plaster": "#F1E6CF", "roof": "#B5482F", "wood": "#9A6B3F", "water": "#4FA7D9",
    "coin": "#F5C431", "sack": "#D9BE86", "wand": "#8E5BD1", "stone": "#C9C2B4",
    "cloth_blue": "#3D6FC4", "cloth_green": "#3C8C5A", "cloth_red": "#B83A3A", "skin": "#E8B894",
}
for name, color in PALETTE.items():
    mat = {"type": "Platform::Material", "name": name.replace("_", " ").title(), "shader": "Standard",
           "colors": [{"name": "_Color", "value": color}], "floats": [{"name": "_Glossiness", "value": 0.15}]}
    if name in ("coin", "wand"):
        mat["colors"].append({"name": "_EmissionColor", "value": [0.35, 0.25, 0.05] if name == "coin" else [0.2, 0.05, 0.3]})
    if name == "water":
        mat["colors"][0]["value"] = [0.31, 0.65, 0.85, 0.8]
        mat["floats"][0]["value"] = 0.8
    write(f"assets/materials/world/{name}.json", textured(f"materials/world/{name}", mat))


def mat(name):
    return {"asset": f"materials/world/{name}"}


def shape(name, primitive, material, position=(0, 0, 0), scale=(1, 1, 1), rotation=(0, 0, 0), extra=None):
    o = {"name": name, "transform": {"position": list(position), "rotation": list(rotation), "scale": list(scale)},
         "components": [{"type": "Platform::MeshFilter", "mesh": {"asset": f"primitives/{primitive}"}},
                        {"type": "Platform::MeshRenderer", "materials": [mat(material)]}]}
    if extra:
        o["components"] += extra
    return o


def snap(offset=0.0):
    return {"type": "Rampart::SnapToGround", "offset": offset}


def model(name, mesh, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), extra=None, material=None):
    """An object drawing a generated model (content/models/MESH.gltf, make_prop_models.py); the model
    carries its colours, so its material is plain white unless one is named."""
    o = {"name": name, "transform": {"position": list(position), "rotation": list(rotation), "scale": list(scale)},
         "components": [{"type": "Platform::MeshFilter", "mesh": {"asset": f"models/{mesh}"}},
                        {"type": "Platform::MeshRenderer",
                         "materials": [mat(material) if material else {"asset": "materials/looks/model"}]}]}
    if extra:
        o["components"] += extra
    return o


# Templates: the colliders keep the stand-ins' sizes; the looks are the generated models.
write("templates/world/tree.json", {"name": "Tree", "components": [snap(), {"type": "Platform::CapsuleCollider", "radius": 0.35, "height": 3, "center": [0, 1.5, 0]}],
      "children": [model("Model", "tree")]})
write("templates/world/pine.json", {"name": "Pine", "components": [snap(), {"type": "Platform::CapsuleCollider", "radius": 0.3, "height": 4, "center": [0, 2, 0]}],
      "children": [model("Model", "pine")]})
write("templates/world/rock.json", {"name": "Rock", "components": [snap(-0.2), {"type": "Platform::BoxCollider", "size": [1.6, 1.0, 1.3], "center": [0, 0.4, 0]}],
      "children": [model("Model", "rock")]})
write("templates/world/house.json", {"name": "House", "components": [snap(), {"type": "Platform::BoxCollider", "size": [5, 3, 4], "center": [0, 1.5, 0]}],
      "children": [model("Model", "house")]})


def trigger(name, message, parameter, mesh, downtime=None, use_time=0.6, y=0.8, spin=False, material=None):
    t = {"name": name, "layer": "Default",
         "components": [snap(y), {"type": "Platform::BoxCollider", "isTrigger": True, "size": [1.6, 1.6, 1.6]},
                        {"type": "Rampart::ActionTrigger", "message": message, "parameter": parameter,
                         "useTime": use_time, "playAttackAnimation": True,
                         "hasDowntime": downtime is not None, "downtime": downtime or 2}],
         # Coins and the wand turn slowly so that they catch the eye.
         "children": [model("Look", mesh, material=material,
                            extra=[{"type": "Rampart::Rotator", "rotationSpeed": [0, 1.2, 0]}] if spin else None)]}
    return t


write("templates/world/coin.json", trigger("Coin", "Get", "Coin", "coin", downtime=25, use_time=0.3, spin=True, material="coin"))
write("templates/world/sack.json", trigger("Sack", "Get", "Sack", "sack", downtime=20))
write("templates/world/wand.json", trigger("Wand", "Get", "Wand", "wand", downtime=15, spin=True))


def giver(name, cloth, quests, dialogue, busy):
    return {"name": name,
            "components": [snap(), {"type": "Platform::BoxCollider", "isTrigger": True, "size": [2, 2, 2], "center": [0, 1, 0]},
                           {"type": "Platform::QuestGiver", "quests": [{"asset": f"quests/{q}"} for q in quests]},
                           {"type": "Rampart::QuestGiverTrigger", "useTime": 1.0},
                           {"type": "Fieldkit::DialogueSpeaker", "dialogue": {"asset": f"dialogue/{dialogue}"},
                            "busyDialogue": {"asset": f"dialogue/{busy}"}},
                           {"type": "Platform::DemoTargetable",
                            "onInteract": [{"object": f"Quest Givers/{name}", "component": "Fieldkit::DialogueSpeaker", "method": "Talk"}]}],
            "children": [model("Body", "person_" + cloth[len("cloth_"):]),
                         {"name": "Name", "transform": {"position": [0, 2.4, 0]},
                          "components": [{"type": "Platform::TextLabel", "text": name, "color": "#FFF6D8", "fontSize": 32,
                                          "characterSize": 0.22, "anchor": "MiddleCenter"}]}]}


def node(internal, text, message, parameter, count=1):
    return {"internalName": internal, "text": text,
            "condition": {"message": message, "parameter": parameter, "requiredCount": count}}


QUESTS = {
    "coins_for_the_elder": {"title": "Coins for the Elder", "description": "The village chest is empty.",
                            "nodes": [node("Get Coin", "Pick up three coins in the meadows", "Get", "Coin", 3),
                                      node("Visit Well", "Bring them to the village well", "Visit", "Well")]},
    "the_millers_sacks": {"title": "The Miller's Sacks", "description": "The flour sacks fell off the cart by the lake.",
                          "nodes": [node("Get Sack", "Find two sacks by the lake", "Get", "Sack", 2),
                                    node("Use Mill", "Take them to the mill", "Use", "Mill")]},
    "the_lost_wand": {"title": "The Lost Wand", "description": "A wand glows somewhere in the hills.",
                      "nodes": [node("Get Wand", "Find the glowing wand", "Get", "Wand"),
                                node("Use Shrine", "Lay it at the hill shrine", "Use", "Shrine"),
                                node("Get Coin", "Collect your offering coin", "Get", "Coin")]},
}
for key, q in QUESTS.items():
    write(f"assets/quests/{key}.json", {"type": "Platform::Quest", **q})


def line(speaker, text, choices=None, nxt=-2):
    return {"speaker": speaker, "text": text, "choices": choices or [], "next": nxt}


DIALOGUE = {
    "elder_offer": [line("Elder Maren", "Rider! The village chest is empty and winter is coming."),
                    line("Elder Maren", "Will you gather coins for us?", [{"text": "I will help", "next": -1}, {"text": "Not now", "next": -1}])],
    "elder_busy": [line("Elder Maren", "Hurry back when your errand is done!")],
    "miller_offer": [line("Miller Oswin", "My sacks tumbled off the cart down by the lake."),
                     line("Miller Oswin", "Could you bring them to the mill?", [{"text": "Of course", "next": -1}, {"text": "Maybe later", "next": -1}])],
    "miller_busy": [line("Miller Oswin", "The mill wheel waits for no one.")],
    "priestess_offer": [line("Sister Ilsa", "The shrine's wand was lost in the hills."),
                        line("Sister Ilsa", "Will you return it?", [{"text": "I will find it", "next": -1}, {"text": "Another day", "next": -1}])],
    "priestess_busy": [line("Sister Ilsa", "The hills hide many things. Look closely.")],
}
for key, lines in DIALOGUE.items():
    write(f"assets/dialogue/{key}.json", {"type": "Fieldkit::Dialogue", "lines": lines})


def place(template, name, x, z, rot=0.0, scale=1.0):
    return {"template": template, "name": name,
            "transform": {"position": [round(x, 2), 0, round(z, 2)], "rotation": [0, round(rot, 1), 0], "scale": [scale] * 3}}


VILLAGE, MILL, SHRINE, LAKE = (0.0, 0.0), (62.0, 28.0), (-44.0, -58.0), (-50.0, 48.0)
flats = [{"center": [VILLAGE[0], 0, VILLAGE[1]], "radius": 16, "blend": 10, "height": 4.5},
         {"center": [MILL[0], 0, MILL[1]], "radius": 9, "blend": 8, "height": 5.0},
         {"center": [SHRINE[0], 0, SHRINE[1]], "radius": 6, "blend": 8, "height": 8.0},
         {"center": [LAKE[0], 0, LAKE[1]], "radius": 14, "blend": 12, "height": -1.5}]


def clear_of_landmarks(x, z, margin):
    for (cx, cz), r in ((VILLAGE, 20), (MILL, 12), (SHRINE, 9), (LAKE, 20), ((0.0, -20.0), 6)):
        if math.hypot(x - cx, z - cz) < r + margin:
            return False
    return abs(x) < 92 and abs(z) < 92


props = []
for i in range(70):
    while True:
        x, z = rng.uniform(-90, 90), rng.uniform(-90, 90)
        if clear_of_landmarks(x, z, 2):
            break
    props.append(place("world/tree" if i % 3 else "world/pine", f"Tree {i + 1}", x, z, rng.uniform(0, 360), rng.uniform(0.8, 1.3)))
for i in range(24):
    while True:
        x, z = rng.uniform(-90, 90), rng.uniform(-90, 90)
        if clear_of_landmarks(x, z, 1):
            break
    props.append(place("world/rock", f"Rock {i + 1}", x, z, rng.uniform(0, 360), rng.uniform(0.7, 1.6)))
houses = [place("world/house", f"House {i + 1}", VILLAGE[0] + 11 * math.cos(a), VILLAGE[1] + 11 * math.sin(a), -math.degrees(a) - 90)
          for i, a in enumerate([0.5, 1.7, 2.9, 4.1, 5.3])]
houses.append(place("world/house", "Mill House", MILL[0] + 4, MILL[1], 90))


# Yard props: barrels, crates and hay bales stand solid on the ground (their pivot is their middle).
for name, mesh, size in [("barrel", "barrel", [0.8, 1.0, 0.8]), ("crate", "crate", [1, 1, 1]),
                         ("hay_bale", "hay_bale", [1.4, 0.8, 0.8])]:
    write(f"templates/props/{name}.json", {"name": name.replace("_", " ").title(),
          "components": [snap(size[1] / 2), {"type": "Platform::BoxCollider", "size": size}],
          "children": [model("Model", mesh)]})


def beside(where, yaw, local, template, name, turn=0.0):
    """A prop placed at `local` in the frame of a house at `where` turned by `yaw` degrees."""
    c, s_ = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    x = where[0] + local[0] * c + local[1] * s_
    z = where[1] - local[0] * s_ + local[1] * c
    return place(template, name, x, z, yaw + turn)


# By each village door a barrel and a crate; hay by the mill; lamps round the well.
yard = []
for i, h in enumerate(houses):
    at, yaw = (h["transform"]["position"][0], h["transform"]["position"][2]), h["transform"]["rotation"][1]
    yard.append(beside(at, yaw, (1.6, 2.7), "props/barrel", f"Barrel {i + 1}"))
    yard.append(beside(at, yaw, (-1.7, 2.6), "props/crate", f"Crate {i + 1}", 20))
for i, (dx, dz, turn) in enumerate([(-1.0, 4.6, 0), (0.6, 4.4, 8), (2.6, 5.2, 80)]):
    yard.append(place("props/hay_bale", f"Hay Bale {i + 1}", MILL[0] + dx, MILL[1] + dz, turn))
lamps = [dict(place("props/lamp_post", f"Lamp {i + 1}", 4.5 * math.cos(a), -4 + 4.5 * math.sin(a), math.degrees(a)),
              components=[snap()]) for i, a in enumerate([0.8, 2.4, 3.9, 5.5])]

coins = []
for i in range(10):
    a = i / 10 * 2 * math.pi + 0.3
    r = 28 + 18 * ((i * 7) % 5) / 4
    coins.append(place("world/coin", "Coin", r * math.cos(a), r * math.sin(a)))
sacks = [place("world/sack", "Sack", LAKE[0] + 22 * math.cos(a), LAKE[1] + 22 * math.sin(a)) for a in (0.2, 1.4, 2.6, 5.6)]
wands = [place("world/wand", "Wand", x, z) for x, z in ((-70, -20), (-20, -75), (30, -60))]


def landmark(name, message, parameter, x, z, children):
    return {"name": name, "transform": {"position": [x, 0, z]},
            "components": [snap(), {"type": "Platform::BoxCollider", "isTrigger": True, "size": [3, 3, 3], "center": [0, 1, 0]},
                           {"type": "Rampart::ActionTrigger", "message": message, "parameter": parameter, "useTime": 1.0}],
            "children": children}


landmarks = [
    landmark("Well", "Visit", "Well", 0, -4, [
        {"name": "Model", "components": [{"type": "Platform::MeshFilter", "mesh": {"asset": "models/well"}},
                                         {"type": "Platform::MeshRenderer"}]}]),
    landmark("Mill", "Use", "Mill", MILL[0] - 3, MILL[1], [model("Model", "mill"),
                                                         # The sails turn slowly round their hub.
                                                         model("Sails", "mill_sails", (0, 4.5, 1.5),
                                                               extra=[{"type": "Rampart::Rotator", "rotationSpeed": [0, 0, 0.5]}])]),
    landmark("Shrine", "Use", "Shrine", SHRINE[0], SHRINE[1], [model("Model", "shrine"),
                                                             model("Orb", "shrine_orb", (0, 2.7, 0), material="wand")]),
]

givers = [
    dict(giver("Elder Maren", "cloth_blue", ["coins_for_the_elder", "the_millers_sacks", "the_lost_wand"], "elder_offer", "elder_busy"),
         transform={"position": [4, 0, 3], "rotation": [0, 200, 0]}),
    dict(giver("Miller Oswin", "cloth_green", ["the_millers_sacks"], "miller_offer", "miller_busy"),
         transform={"position": [MILL[0], 0, MILL[1] - 5], "rotation": [0, 180, 0]}),
    dict(giver("Sister Ilsa", "cloth_red", ["the_lost_wand"], "priestess_offer", "priestess_busy"),
         transform={"position": [SHRINE[0] + 3, 0, SHRINE[1] + 3], "rotation": [0, 220, 0]}),
]

seeker = {"name": "Wanderer", "layer": "Player", "transform": {"position": [-6, 0, -8]},
          "components": [snap(),
                         {"type": "Platform::NavAgent", "speed": 5.5, "acceleration": 12, "angularSpeed": 240, "stoppingDistance": 0.2,
                          "radius": 0.5, "height": 2.0},
                         {"type": "Platform::QuestJournal"},
                         {"type": "Rampart::QuestReward"},
                         {"type": "Rampart::GoalAI"},
                         {"type": "Platform::CapsuleCollider", "radius": 0.5, "height": 2.0, "center": [0, 1, 0]},
                         {"type": "Platform::RigidBody", "isKinematic": True, "useGravity": False}],
          "children": [model("Body", "person_green", scale=(1.1, 1.1, 1.1)),
                       shape("Hat", "Cylinder", "wood", (0, 2.2, 0), (0.7, 0.06, 0.7)),
                       {"name": "Name", "transform": {"position": [0, 2.7, 0]},
                        "components": [{"type": "Platform::TextLabel", "text": "Wanderer", "color": "#FFF6D8", "fontSize": 28,
                                        "characterSize": 0.2, "anchor": "MiddleCenter"}]}]}


def ui_text(name, text, anchor_min, anchor_max, pos, size, font=48, align="MiddleCenter", color="#FFFFFF"):
    return {"name": name, "components": [
        {"type": "Platform::RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": [0.5, 0.5],
         "anchoredPosition": pos, "sizeDelta": size},
        {"type": "Platform::Text", "text": text, "fontSize": font, "alignment": align, "color": color, "raycastTarget": False}]}


def ui_panel(name, anchor_min, anchor_max, pos, size, color, children, active=True):
    return {"name": name, "active": active, "components": [
        {"type": "Platform::RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": [0.5, 0.5],
         "anchoredPosition": pos, "sizeDelta": size},
        {"type": "Platform::Image", "color": color}], "children": children}


def ui_icon(name, sprite, anchor, pos, size, color):
    """A picture from make_hud_pictures.py, kept in proportion and letting taps through."""
    icon = ui_panel(name, anchor, anchor, pos, size, color, [])
    icon["components"][1].update({"sprite": {"asset": sprite}, "preserveAspect": True, "raycastTarget": False})
    return icon


def ui_button(name, label, pos, size, anchor=(0.5, 0.5), on_click=None):
    b = ui_panel(name, list(anchor), list(anchor), pos, size, "#F5C431", [ui_text("Label", label, [0, 0], [1, 1], [0, 0], [0, 0], 40, color="#3B2A12")])
    b["components"].append({"type": "Platform::Button", "onClick": on_click or []})
    return b


hud = {"name": "World HUD", "components": [{"type": "Platform::Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 10},
                                           {"type": "Rampart::CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
                                           {"type": "Platform::RectTransform"},
                                           {"type": "Rampart::CoinsDisplay", "coinsText": {"object": "World HUD/Coins/Count", "component": "Platform::Text"}},
                                           {"type": "Fieldkit::DialoguePanel", "panel": {"object": "World HUD/Dialogue"},
                                            "speakerText": {"object": "World HUD/Dialogue/Speaker", "component": "Platform::Text"},
                                            "lineText": {"object": "World HUD/Dialogue/Line", "component": "Platform::Text"},
                                            "continueButton": {"object": "World HUD/Dialogue/Continue", "component": "Platform::Button"},
                                            "choiceButtons": [{"object": "World HUD/Dialogue/Answer 1", "component": "Platform::Button"},
                                                              {"object": "World HUD/Dialogue/Answer 2", "component": "Platform::Button"},
                                                              {"object": "World HUD/Dialogue/Answer 3", "component": "Platform::Button"}],
                                            "choiceTexts": [{"object": "World HUD/Dialogue/Answer 1/Label", "component": "Platform::Text"},
                                                            {"object": "World HUD/Dialogue/Answer 2/Label", "component": "Platform::Text"},
                                                            {"object": "World HUD/Dialogue/Answer 3/Label", "component": "Platform::Text"}]},
                                           {"type": "Fieldkit::InventoryPanel", "itemsText": {"object": "World HUD/Bag/Items", "component": "Platform::Text"}}],
       "children": [
           ui_panel("Coins", [0.5, 1], [0.5, 1], [0, -80], [360, 110], [0.1, 0.12, 0.2, 0.55],
                    [shape_ui for shape_ui in [ui_icon("Icon", "hud/icon_coin", [0, 0.5], [60, 0], [72, 72], "#F5C431"),
                                               dict(ui_text("Count", "0", [0, 0], [1, 1], [40, 0], [-80, 0], 64),
                                                    components=ui_text("Count", "0", [0, 0], [1, 1], [40, 0], [-80, 0], 64)["components"]
                                                    + [{"type": "Rampart::TextPop"}])]]),
           dict(ui_button("Menu", "Menu", [150, -90], [220, 110], (0, 1),
                          [{"object": "World HUD/Menu", "component": "Fieldkit::SceneTransition", "method": "Go"}]),
                components=ui_button("Menu", "Menu", [150, -90], [220, 110], (0, 1),
                                     [{"object": "World HUD/Menu", "component": "Fieldkit::SceneTransition", "method": "Go"}])["components"] +
                [{"type": "Fieldkit::SceneTransition", "sceneName": "MainMenu", "playerOnly": False,
                  "loadingMenu": {"object": "Loading", "component": "Rampart::LoadingMenu"}}]),
           dict(ui_button("Watch Video", "Video: +500", [-200, -270], [300, 110], (1, 1)),
                components=ui_button("Watch Video", "Video: +500", [-200, -270], [300, 110], (1, 1))["components"] +
                [{"type": "Rampart::RewardVideoButton",
                  "rewardButton": {"object": "World HUD/Watch Video", "component": "Platform::Button"}}]),
           # On-screen controls in the thumb zones, as every riding scene has them (touch_controls.py).
       ] + touch_pieces("World HUD", RIDING_BUTTONS + [TALK_BUTTON]) + [
           ui_panel("Bag", [1, 1], [1, 1], [-200, -110], [300, 160], [0.1, 0.12, 0.2, 0.55],
                    [ui_icon("Icon", "hud/icon_bag", [0, 1], [40, -24], [40, 40], "#E9C98F"),
                     ui_text("Title", "Bag", [0, 1], [1, 1], [0, -24], [0, 40], 30),
                     ui_text("Items", "", [0, 0], [1, 1], [0, -16], [-30, -60], 30, "UpperLeft")]),
           ui_panel("Dialogue", [0.5, 0], [0.5, 0], [0, 220], [1400, 330], [0.1, 0.12, 0.2, 0.85],
                    [ui_text("Speaker", "", [0, 1], [1, 1], [0, -40], [-80, 60], 44, "MiddleLeft", "#F5C431"),
                     ui_text("Line", "", [0, 0], [1, 1], [0, 10], [-80, -120], 40, "UpperLeft"),
                     ui_button("Continue", "Continue", [560, -110], [300, 100]),
                     ui_button("Answer 1", "", [-420, -110], [400, 100]),
                     ui_button("Answer 2", "", [0, -110], [400, 100]),
                     ui_button("Answer 3", "", [420, -110], [400, 100])], active=False),
       ]}

# Creatures: wolves that wander round their dens, chase the rider and bite.
# The body is one model; "Head" stays an empty placed as the old head was, carrying the jaws.
WOLF_HEAD = {"name": "Head", "transform": {"position": [0, 1.0, 0.85], "rotation": [10, 0, 0], "scale": [0.5, 0.45, 0.55]}}


def wolf_body():
    return {"name": "Body", "children": [model("Model", "wolf"), dict(WOLF_HEAD)]}


write("templates/world/wolf_ragdoll.json", {"name": "Wolf Ragdoll", "layer": "Default",
      "components": [{"type": "Platform::RigidBody", "mass": 30, "angularDamping": 0.5},
                     {"type": "Platform::BoxCollider", "size": [0.7, 0.6, 1.4], "center": [0, 0.75, 0]}],
      "children": [wolf_body()]})
write("templates/world/wolf.json", {"name": "Wolf", "layer": "Enemies", "tag": "Enemy",
      "components": [snap(),
                     {"type": "Platform::NavAgent", "speed": 2, "acceleration": 16, "angularSpeed": 300, "stoppingDistance": 1.2,
                      "radius": 0.5, "height": 1.2},
                     {"type": "Platform::BoxCollider", "size": [0.8, 1.0, 1.6], "center": [0, 0.6, 0]},
                     {"type": "Platform::RigidBody", "isKinematic": True, "useGravity": False},
                     {"type": "Fieldkit::Damageable", "maxHitPoints": 2},
                     {"type": "Fieldkit::EnemyController"},
                     {"type": "Fieldkit::ReplaceWithRagdoll", "ragdollPrefab": {"template": "world/wolf_ragdoll"}},
                     {"type": "Fieldkit::Creature", "jaws": {"object": "Wolf/Body/Head/Jaws", "component": "Fieldkit::Damager"},
                      "body": {"object": "Wolf/Body"},
                      "scanner": {"detectionRadius": 14, "detectionAngle": 220, "heightOffset": 1.0, "maxHeightDifference": 4},
                      "attackCooldown": 1.8, "bounty": 5},
                     # A hurt wolf shows its hit points on the tower level's health plate.
                     {"type": "Rampart::HitPointsBar", "damageable": {"object": "Wolf", "component": "Fieldkit::Damageable"},
                      "visualizer": {"object": "Wolf/Health Bar", "component": "Rampart::HealthVisualizer"}}],
      "children": [{"name": "Health Bar", "transform": {"position": [0, 1.9, 0]},
                    "components": [{"type": "Rampart::HealthVisualizer",
                                    "healthBar": {"object": "Wolf/Health Bar/Plate/Canvas/Fill"},
                                    "backgroundBar": {"object": "Wolf/Health Bar/Plate/Canvas/Back"}}],
                    "children": [{"template": "hud/health_plate", "name": "Plate"}]},
                   dict(wolf_body(), children=[
          dict(c, children=[{"name": "Jaws", "transform": {"position": [0, -0.1, 0.6]},
                             "components": [{"type": "Fieldkit::Damager", "damage": 1, "radius": 0.6,
                                             "tip": [0, 0, 0], "hitLayers": ["Player"]}]}]) if c["name"] == "Head" else c
          for c in wolf_body()["children"]])]})

DENS = [(38.0, -30.0), (-30.0, 20.0), (70.0, -70.0), (-75.0, -40.0), (20.0, 70.0), (-10.0, -70.0)]
wolves = []
for d, (dx, dz) in enumerate(DENS):
    for k in range(5):
        a = k / 5 * 2 * math.pi
        wolves.append(place("world/wolf", f"Wolf {d * 5 + k + 1}", dx + 3 * math.cos(a), dz + 3 * math.sin(a), math.degrees(a)))

player = {"template": "horses/player_horse", "name": "Player", "transform": {"position": [-3, 6, -14]},
          "overrides": [{"object": "Saddle/Rider/Right Arm/Weapon", "component": "Fieldkit::Damager",
                         "fields": {"hitLayers": ["Default", "Enemies"], "radius": 1.1}}],
          "components": [snap(0.6), {"type": "Platform::QuestJournal"}, {"type": "Rampart::QuestReward"},
                         {"type": "Rampart::TriggerUser"}],
          "children": [{"name": "Attack Zone", "layer": "Player", "transform": {"position": [0, 1.2, 1.8]},
                        "components": [{"type": "Platform::BoxCollider", "isTrigger": True, "size": [2.5, 2.5, 2.5]},
                                       {"type": "Rampart::QuestlineAttack"}, {"type": "Rampart::StrikeRelay"}]},
                       {"name": "Interaction Zone", "layer": "Player", "transform": {"position": [0, 1.2, 1.0]},
                        "components": [{"type": "Platform::SphereCollider", "isTrigger": True, "radius": 3.5},
                                       {"type": "Rampart::QuestlineRider"}]}]}

loading = {"name": "Loading", "layer": "UI", "components": [
    {"type": "Platform::RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
    {"type": "Platform::Canvas", "enabled": False, "sortingOrder": 20},
    {"type": "Rampart::CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
    {"type": "Platform::Image", "color": "#2E5E3AC0"},
    {"type": "Rampart::LoadingMenu", "loadingSlider": {"object": "Loading/Panel/Progress", "component": "Platform::Slider"},
     "canvas": {"object": "Loading", "component": "Platform::Canvas"}}],
    "children": [ui_panel("Panel", [0.5, 0.5], [0.5, 0.5], [0, 0], [1200, 400], "#F3E9D2", [
        ui_text("Title", "LOADING", [0.5, 0.5], [0.5, 0.5], [0, 80], [1000, 110], 72, color="#3A2A1A"),
        dict(ui_panel("Progress", [0.5, 0.5], [0.5, 0.5], [0, -60], [900, 50], "#C9B99A",
                      [ui_panel("Fill", [0, 0], [1, 1], [0, 0], [0, 0], "#F2B233", [])]),
             components=[{"type": "Platform::RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                          "anchoredPosition": [0, -60], "sizeDelta": [900, 50]},
                         {"type": "Platform::Image", "color": "#C9B99A"},
                         {"type": "Platform::Slider", "interactable": False,
                          "fillRect": {"object": "Loading/Panel/Progress/Fill", "component": "Platform::RectTransform"}}])])]}

race_gate = {"name": "Race Gate", "transform": {"position": [0, 0, -86]},
             "components": [snap(), {"type": "Platform::BoxCollider", "isTrigger": True, "size": [4, 3, 1.5], "center": [0, 1.5, 0]},
                            {"type": "Fieldkit::SceneTransition", "sceneName": "HorseRace",
                             "loadingMenu": {"object": "Loading", "component": "Rampart::LoadingMenu"}}],
             "children": [model("Model", "race_gate"),
                          {"name": "Sign", "transform": {"position": [0, 3.9, 0]},
                           "components": [{"type": "Platform::TextLabel", "text": "To the Race", "color": "#FFF6D8", "fontSize": 36,
                                           "characterSize": 0.1, "anchor": "MiddleCenter"}]}]}

stones = {"name": "Standing Stones", "transform": {"position": [SHRINE[0], 0, SHRINE[1]]},
          "components": [{"type": "Rampart::SmartObject", "distance": 5.5}],
          "children": [dict(shape(f"Stone {k + 1}", "Cube", "rock", (0, 0, 0), (0.8, 2.2, 0.5)),
                            components=[{"type": "Platform::MeshFilter", "mesh": {"asset": "primitives/Cube"}},
                                        {"type": "Platform::MeshRenderer", "materials": [mat("rock")]},
                                        {"type": "Platform::BoxCollider", "size": [1, 1, 1]}]) for k in range(8)]}

# The intro: the camera sweeps from the lake over the village to behind the rider while the titles
# show, then hands the rider its controls.
TRACKS = {
    "control": {"type": "Rampart::CutsceneScriptControlTrack", "name": "Player Control", "clips": [
        {"start": 0, "duration": 0.5, "displayName": "Take control", "playerInput": {"exposedName": "Player"},
         "template": {"playerInputEnabled": False}},
        {"start": 9.5, "duration": 0.5, "displayName": "Give control back", "playerInput": {"exposedName": "Player"},
         "template": {"playerInputEnabled": True}}]},
    "camera_place": {"type": "Rampart::SetLocationTrack", "name": "Camera Placement", "clips": [
        {"start": 0, "duration": 0.5, "displayName": "Over the lake",
         "template": {"position": [-70, 26, 20], "eulerAngles": [24, 100, 0]}}]},
    "camera_moves": {"type": "Rampart::TransformTweenTrack", "name": "Camera Moves", "clips": [
        {"start": 0.5, "duration": 4.5, "displayName": "Across the vale", "startLocation": {"exposedName": "Cam Lake"},
         "endLocation": {"exposedName": "Cam Village"}, "template": {"tweenType": "Harmonic"}},
        {"start": 5.0, "duration": 4.5, "displayName": "Down to the rider", "startLocation": {"exposedName": "Cam Village"},
         "endLocation": {"exposedName": "Cam Rider"}, "template": {"tweenType": "Deceleration"}}]},
    "fade": {"type": "Rampart::ScreenFaderTrack", "name": "Screen Fade", "clips": [
        {"start": 0, "duration": 1.5, "displayName": "Fade in", "blendOut": 1.0,
         "template": {"color": [0.06, 0.05, 0.1, 1]}}]},
    "title": {"type": "Rampart::TextSwitcherTrack", "name": "Title", "clips": [
        {"start": 1.0, "duration": 3.5, "displayName": "Place", "blendIn": 0.5, "blendOut": 0.5,
         "template": {"text": "The Vale of Wells", "fontSize": 96, "color": "#FFF4D6"}},
        {"start": 5.0, "duration": 4.0, "displayName": "Call", "blendIn": 0.5, "blendOut": 0.5,
         "template": {"text": "Help the villagers", "fontSize": 72, "color": "#F5C431"}}]},
}
for key, track in TRACKS.items():
    write(f"assets/open_world/tracks/{key}.json", track)
write("assets/open_world/intro.json", {"type": "Platform::CutsceneAsset",
                                        "tracks": [{"asset": f"open_world/tracks/{k}"} for k in TRACKS]})

intro = [
    {"name": "Camera Marks", "children": [
        {"name": "Cam Lake", "transform": {"position": [-70, 26, 20], "rotation": [24, 100, 0]}},
        {"name": "Cam Village", "transform": {"position": [-14, 18, -30], "rotation": [30, 25, 0]}}]},
    {"name": "Intro Camera", "active": False, "transform": {"position": [-70, 26, 20], "rotation": [24, 100, 0]},
     "components": [{"type": "Platform::Camera", "fieldOfView": 55, "farClipPlane": 400, "depth": 1,
                     "backgroundColor": "#9FD3F0"}]},
    {"name": "Intro HUD", "components": [{"type": "Platform::Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 30},
                                         {"type": "Rampart::CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
                                         {"type": "Platform::RectTransform"}],
     "children": [ui_text("Title", "", [0, 0.5], [1, 0.5], [0, 120], [0, 200], 64),
                  {"name": "Fade", "components": [
                      {"type": "Platform::RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                       "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                      {"type": "Platform::Image", "color": [0.06, 0.05, 0.1, 0], "raycastTarget": False}]}]},
    {"name": "Intro Cutscene", "components": [
        {"type": "Platform::CutsceneDirector", "cutscene": {"asset": "open_world/intro"}, "playOnAwake": False,
         "extrapolationMode": "None",
         "bindings": [{"track": {"asset": "open_world/tracks/camera_place"}, "target": {"object": "Intro Camera"}},
                      {"track": {"asset": "open_world/tracks/camera_moves"}, "target": {"object": "Intro Camera"}},
                      {"track": {"asset": "open_world/tracks/fade"},
                       "target": {"object": "Intro HUD/Fade", "component": "Platform::Image"}},
                      {"track": {"asset": "open_world/tracks/title"},
                       "target": {"object": "Intro HUD/Title", "component": "Platform::Text"}}],
         "exposedReferences": [{"name": "Player", "value": {"object": "Player"}},
                               {"name": "Cam Lake", "value": {"object": "Camera Marks/Cam Lake"}},
                               {"name": "Cam Village", "value": {"object": "Camera Marks/Cam Village"}},
                               {"name": "Cam Rider", "value": {"object": "Main Camera"}}]}]},
    {"name": "Intro Trigger", "transform": {"position": [-3, 0, -14]},
     "components": [snap(1.0), {"type": "Platform::BoxCollider", "isTrigger": True, "size": [8, 6, 8]},
                    {"type": "Rampart::TimelineTriggerZone", "triggeringObject": {"object": "Player"},
                     "director": {"object": "Intro Cutscene"}, "triggerType": "Once",
                     "OnDirectorPlay": [{"object": "Intro Camera", "method": "SetActive", "args": [True]},
                                        {"object": "World HUD", "method": "SetActive", "args": [False]}],
                     "OnDirectorFinish": [{"object": "Intro Camera", "method": "SetActive", "args": [False]},
                                          {"object": "Intro HUD", "method": "SetActive", "args": [False]},
                                          {"object": "World HUD", "method": "SetActive", "args": [True]}]}]},
]

scene = {"objects": [
    {"name": "Game Manager", "components": [{"type": "Rampart::GameManager"}]},
    {"name": "Coin Purse", "components": [{"type": "Rampart::CoinsRecieve"}]},
    {"name": "Sun", "transform": {"rotation": [48, -35, 0]},
     "components": [{"type": "Platform::Light", "lightType": "Directional", "color": "#FFF1D6", "intensity": 1.15, "shadows": "Soft"}]},
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [-3, 10, -22]},
     "components": [{"type": "Platform::Camera", "fieldOfView": 60, "farClipPlane": 400, "backgroundColor": "#9FD3F0"},
                    {"type": "Fieldkit::RidingCamera", "target": {"object": "Player"}}]},
    {"name": "Ground", "layer": "Ground",
     "components": [{"type": "Platform::NavSurface", "agentRadius": 0.5, "agentHeight": 2.0, "agentClimb": 0.6, "agentSlope": 40},
                    {"type": "Rampart::Terrain", "size": [200, 200], "resolution": 80, "seed": 11, "heightScale": 10,
                     "featureSize": 55, "octaves": 3, "waterLevel": 0.4, "lakeDepth": 2, "flats": flats,
                     "material": {"asset": "materials/grass"}}]},
    shape("Lake", "Plane", "water", (LAKE[0], 0.4, LAKE[1]), (4.4, 1, 4.4)),
    {"name": "Inventory", "components": [{"type": "Platform::DemoInventory"}]},
    {"name": "Village", "children": houses + landmarks + yard + lamps},
    {"name": "Quest Givers", "children": givers},
    {"name": "Pickups", "children": coins + sacks + wands},
    {"name": "Wolves", "children": wolves},
    player,
    {"name": "Nature", "children": props},
    seeker,
    race_gate,
    stones,
    hud,
    loading,
] + intro + [
]}
for o in scene["objects"]:
    if o["name"] == "Lake":
        o["layer"] = "Water"
write("scenes/OpenWorld.json", scene)
print("open world written")
