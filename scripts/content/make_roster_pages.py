#!/usr/bin/env python3
"""Fills the main menu's rider and horse pages and their naming pages (content/scenes/MainMenu.json).

Run again after changing the rosters below: the script replaces only the objects it makes (the
roster stage, and the pages' panels' roster parts), so the rest of the menu scene stays as it is.
"""
import json
import os

PATH = os.path.join(os.path.dirname(__file__), "..", "..", "content", "scenes", "MainMenu.json")

HORSES = [  # built-in name, coat, mane
    ("Bramble", "#8C5A30", "#3B2414"),
    ("Comet", "#E9E4DA", "#B9B2A6"),
    ("Dusk", "#2F2A2C", "#141214"),
    ("Ember", "#B4532A", "#6E2A12"),
    ("Saffron", "#D9A84E", "#F3E3B8"),
]
RIDERS = [  # built-in name, shirt, trousers, helmet
    ("Ada", "#3F6FB5", "#E8DCC0", "#2E3A57"),
    ("Bram", "#3C8C5A", "#D8CCB0", "#2B4A33"),
    ("Cleo", "#B83A3A", "#EEE4D0", "#5A1E1E"),
    ("Dara", "#8A55C2", "#E6DDF2", "#3D2460"),
    ("Eli", "#E0A030", "#F0E6D2", "#6A4A12"),
]
STAGE = {"position": [-4.4, 0, -4.5], "rotation": [0, 150, 0]}


def rect(pos, size, anchor=(0.5, 0.5)):
    return {"type": "Platform::RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def text(name, value, pos, size, font=40, color="#3A2A1A", align="MiddleCenter"):
    return {"name": name, "layer": "UI", "components": [rect(pos, size), {
        "type": "Platform::Text", "text": value, "fontSize": font, "alignment": align, "color": color,
        "raycastTarget": False}]}


def call(target, component, method):
    return {"object": target, "component": component, "method": method}


def button(name, label, pos, size, clicks, children=None, color=None):
    b = {"template": "menus/button", "name": name, "overrides": [
        {"component": "Platform::RectTransform", "fields": {"anchoredPosition": list(pos), "sizeDelta": list(size)}},
        {"object": "Label", "component": "Platform::Text", "fields": {"text": label}},
        {"component": "Platform::Button", "fields": {"onClick": clicks}}]}
    if color:
        b["overrides"].append({"component": "Platform::Image", "fields": {"color": color}})
    if children:
        b["children"] = children
    return b


def bar(name, page, pos):
    return {"name": name, "layer": "UI", "components": [
        rect(pos, (700, 22)), {"type": "Platform::Image", "color": "#C9B99A"},
        {"type": "Platform::Slider", "interactable": False, "minValue": 0, "maxValue": 11, "wholeNumbers": True,
         "fillRect": {"object": f"Menu/{page}/Panel/{name}/Fill", "component": "Platform::RectTransform"}}],
        "children": [{"name": "Fill", "layer": "UI", "components": [
            {"type": "Platform::RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
             "sizeDelta": [0, 0]}, {"type": "Platform::Image", "color": "#F2B233", "raycastTarget": False}]}]}


def label(name, value, position, size=0.16, color="#FFF6D8"):
    return {"name": name, "transform": {"position": list(position), "rotation": [0, 180, 0]}, "components": [
        {"type": "Platform::TextLabel", "text": value, "color": color, "fontSize": 40, "characterSize": size,
         "anchor": "MiddleCenter"}]}


IDLE_STEP = 0.7  # seconds between the idle clips of neighbouring previews (the clip is 3.6 s)


def horse_model(name, coat, mane, index, group, rider=None):
    # The preview stands and breathes: the gait animator without a horse plays the idle clip,
    # each preview at its own point of it, so that they never move in step.
    animator = {"type": "Platform::HorseGaitAnimator", "idleStart": round(index * IDLE_STEP, 2)}
    if rider:
        animator["rider"] = {"object": f"Roster Stage/{group}/{name}/Saddle/Rider"}
    o = {"name": name, "active": False, "components": [
        {"type": "Platform::HorseModel", "coatColor": coat, "maneColor": mane}, animator]}
    if rider:
        shirt, trousers, helmet = rider
        o["children"] = [{"name": "Saddle", "transform": {"position": [0, 1.81, -0.05]}, "children": [
            {"name": "Rider", "components": [{"type": "Platform::RiderModel", "shirtColor": shirt,
                                              "trouserColor": trousers, "helmetColor": helmet}]}]}]
    return o


def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
    return None


looks = {"type": "Rampart::RosterLooks",
         "horses": [{"name": n, "coatColor": c, "maneColor": m} for n, c, m in HORSES],
         "riders": [{"name": n, "shirtColor": sh, "trouserColor": t, "helmetColor": h} for n, sh, t, h in RIDERS]}
looks_path = os.path.join(os.path.dirname(PATH), "..", "assets", "roster", "looks.json")
os.makedirs(os.path.dirname(looks_path), exist_ok=True)
with open(looks_path, "w") as f:
    json.dump(looks, f, indent=1)
    f.write("\n")

scene = json.load(open(PATH))
objs = scene["objects"]
objs[:] = [o for o in objs if o.get("name") != "Roster Stage"]
def switch(page, group):
    return {"type": "Rampart::RosterStage", "page": {"object": f"Menu/{page}", "component": "Rampart::SimpleMainMenuPage"},
            "models": {"object": f"Roster Stage/{group}"}}


stage = {"name": "Roster Stage", "transform": STAGE,
         "components": [switch("Horse Selection", "Horses"), switch("Player Selection", "Riders")],
         "children": [
    {"name": "Horses", "active": False, "children": [horse_model(n, c, m, i, "Horses") for i, (n, c, m) in enumerate(HORSES)] + [
        label("Name", "", (0, 3.3, 0), 0.2, "#F2B233"),
        label("Stamina Caption", "Stamina upgrade", (0, 0.55, 1.6), 0.09),
        label("Stamina Price", "", (0, 0.25, 1.6), 0.12, "#F2B233"),
        label("Health Caption", "Health upgrade", (0, 0.55, -1.6), 0.09),
        label("Health Price", "", (0, 0.25, -1.6), 0.12, "#F2B233")]},
    {"name": "Riders", "active": False,
     "children": [horse_model(n, "#9C9A94", "#5E5C58", i, "Riders", (s, t, h))
                  for i, (n, s, t, h) in enumerate(RIDERS)] + [
        label("Name", "", (0, 3.6, 0), 0.2, "#F2B233")]}]}
objs.insert(objs.index(find(objs, "Menu")), stage)
menu = find(objs, "Menu")
pages = {c["name"]: c for c in menu["children"]}

KEEP = {"Title", "Coins Label", "Coins", "Back", "Decorate", "Name", "Name Panel"}
MOVE = {"Coins Label": (340, 380), "Coins": (340, 330), "Back": (-330, -380), "Title": (0, 380)}


def reshape(page, width, extra, keep=KEEP):
    panel = page["children"][0]
    panel["components"][0].update({"anchoredPosition": [380, 0], "sizeDelta": [width, 900]})
    kept = []
    for c in panel["children"]:
        if c.get("name") not in keep:
            continue
        if c["name"] in MOVE:
            pos = list(MOVE[c["name"]])
            for comp in c.get("components", []):
                if comp["type"] == "Platform::RectTransform":
                    comp["anchoredPosition"] = pos
            for ov in c.get("overrides", []):
                if ov.get("component") == "Platform::RectTransform" and "object" not in ov:
                    ov["fields"]["anchoredPosition"] = pos
        kept.append(c)
    panel["children"] = kept + extra


def moved(page, name, pos):
    for c in page["children"][0]["children"]:
        if c.get("name") == name:
            for ov in c.get("overrides", []):
                if ov.get("component") == "Platform::RectTransform" and "object" not in ov:
                    ov["fields"]["anchoredPosition"] = list(pos)


H, P = "Menu/Horse Selection", "Menu/Player Selection"
UP = "Rampart::PlayerUpgrades"
CS = "Rampart::CharacterSelection"
reshape(pages["Horse Selection"], 1000, [
    button("Previous", "<", (-360, 220), (160, 110), [call(H, UP, "PreviousPlayer")]),
    button("Next", ">", (360, 220), (160, 110), [call(H, UP, "NextPlayer")]),
    button("Unlock", "UNLOCK", (0, 220), (460, 110), [call(H, UP, "UnlockPlayer")],
           [text("Price", "", (0, -80), (460, 50), 34, "#F2B233")], "#E0902A"),
    button("Play", "RIDE THIS HORSE", (0, 220), (460, 110),
           [call(H, UP, "SelectPlayerToPlay"), call("Menu", "Rampart::RampartMainMenu", "ShowLevelSelectMenu")],
           None, "#3C9A5A"),
    button("Strength", "STRENGTH +", (-250, -30), (420, 100), [call(H, UP, "StrengthUpgrade")]),
    button("Speed", "SPEED +", (250, -30), (420, 100), [call(H, UP, "SpeedUpgrade")]),
    button("Stamina", "STAMINA +", (-250, -150), (420, 100), [call(H, UP, "StaminaUpgrade")]),
    button("Attack", "ATTACK +", (250, -150), (420, 100), [call(H, UP, "AttackUpgrade")]),
    button("Health", "HEALTH +", (250, -380), (420, 100), [call(H, UP, "HealthUpgrade")]),
    text("Stamina Label", "STAMINA", (-400, -232), (160, 40), 26),
    bar("Stamina Bar", "Horse Selection", (40, -232)),
    text("Health Label", "HEALTH", (-400, -282), (160, 40), 26),
    bar("Health Bar", "Horse Selection", (40, -282)),
])
moved(pages["Horse Selection"], "Decorate", (-250, 90))
moved(pages["Horse Selection"], "Name", (250, 90))

reshape(pages["Player Selection"], 1000, [
    button("Previous", "<", (-360, 220), (160, 110), [call(P, CS, "PreviousCharacter")]),
    button("Next", ">", (360, 220), (160, 110), [call(P, CS, "NextCharacter")]),
    button("Unlock", "UNLOCK", (0, 220), (460, 110), [call(P, CS, "UnlockCharacter")],
           [text("Price", "", (0, -80), (460, 50), 34, "#F2B233")], "#E0902A"),
    button("Play", "RIDE AS THIS RIDER", (0, 220), (460, 110),
           [call(P, CS, "SelectCharacter"), call("Menu", "Rampart::RampartMainMenu", "ShowLevelSelectMenu")],
           None, "#3C9A5A"),
    text("Given Name", "", (0, -120), (900, 70), 44, "#F2B233"),
])
moved(pages["Player Selection"], "Name", (-250, 60))
moved(pages["Player Selection"], "Name Panel", (250, 60))


def component(page, type_name, fields):
    page["components"] = [c for c in page["components"] if c["type"] != type_name] + [dict({"type": type_name}, **fields)]


def ref(path, comp=None):
    return {"object": path, "component": comp} if comp else {"object": path}


component(pages["Horse Selection"], UP, {
    "Character": [{"PlayerCharacter": ref(f"Roster Stage/Horses/{n}"), "PlayerNames": n} for n, _, _ in HORSES],
    "UnlockPlayerBtn": ref(f"{H}/Panel/Unlock"), "PlayBtn": ref(f"{H}/Panel/Play"),
    "NameField": ref("Menu/Naming/Panel/Name Field", "Platform::InputField"),
    "UnlockPlayerText": ref(f"{H}/Panel/Unlock/Price", "Platform::Text"),
    "ShopHealthPriceText": ref("Roster Stage/Horses/Health Price", "Platform::TextLabel"),
    "ShopStaminaPriceText": ref("Roster Stage/Horses/Stamina Price", "Platform::TextLabel"),
    "nameField": ref("Roster Stage/Horses/Name", "Platform::TextLabel"),
    "HealthSlider": ref(f"{H}/Panel/Health Bar", "Platform::Slider"),
    "StaminaSlider": ref(f"{H}/Panel/Stamina Bar", "Platform::Slider"),
    "MainMenu": ref("Menu", "Rampart::RampartMainMenu")})
component(pages["Player Selection"], CS, {
    "PlayerObjects": [{"PlayerObj": ref(f"Roster Stage/Riders/{n}"), "PlayerName": n} for n, *_ in RIDERS],
    "CharName": ref("Roster Stage/Riders/Name", "Platform::TextLabel"),
    "UnlockCharacyerBtn": ref(f"{P}/Panel/Unlock"),
    "UnlockCharacterText": ref(f"{P}/Panel/Unlock/Price", "Platform::Text"),
    "PlayBtn": ref(f"{P}/Panel/Play"),
    "MainMenu": ref("Menu", "Rampart::RampartMainMenu"),
    "NameField": ref("Menu/Naming Player/Panel/Name Field", "Platform::InputField"),
    "nameField": ref(f"{P}/Panel/Given Name", "Platform::Text")})


def naming(page, owner, component_name, ok, skip, title):
    panel = page["children"][0]
    panel["children"] = [c for c in panel["children"] if c.get("name") not in ("Name Field", "OK", "Skip")]
    path = f"Menu/{page['name']}/Panel/Name Field"
    panel["children"] += [
        {"name": "Name Field", "layer": "UI", "components": [
            rect((0, 80), (900, 120)), {"type": "Platform::Image", "color": "#FFFFFF"},
            {"type": "Platform::InputField", "characterLimit": 0,
             "textComponent": ref(f"{path}/Text", "Platform::Text"),
             "placeholder": ref(f"{path}/Placeholder", "Platform::Text")}],
         "children": [text("Text", "", (0, 0), (860, 100), 48, "#3A2A1A", "MiddleLeft"),
                      text("Placeholder", title, (0, 0), (860, 100), 40, "#9A8C78", "MiddleLeft")]},
        button("OK", "OK", (220, -120), (360, 120), [call(owner, component_name, ok)], None, "#3C9A5A"),
        button("Skip", "SKIP", (-220, -120), (360, 120), [call(owner, component_name, skip)])]


naming(pages["Naming"], H, UP, "EnterHorseNameOK", "SkipHorseName", "Type a name for your horse")
naming(pages["Naming Player"], P, CS, "EnterHorseNameOK", "SkipPlayerName", "Type a name for your rider")

with open(PATH, "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
print("roster pages written")
