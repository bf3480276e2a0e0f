#!/usr/bin/env python3
"""Writes the low-poly models of the game's units, towers, shots and props as glTF 2.0 files
(content/models/NAME.gltf); content names each one as the mesh asset "models/NAME".

Every model is faceted (flat normals), coloured per vertex from the palette
(content/assets/palette.json) and carries TEXCOORD_0 in metres. Sizes follow the objects they
dress: feet at y = 0 (or centred where the object's pivot is its middle, as for pickups and shots),
+z forward. Tower models are cut where the game moves parts separately: the base, the turret head
that the targetter turns, the barrel group that recoils, and the part that spins.

    python3 scripts/content/make_prop_models.py   # then commit the .gltf files it wrote

The output is deterministic. Triangle counts are printed; keep a unit under about 300 and a tower
(all its parts) under about 800.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gltf_writer import ball, box, mirror_x, place, prism, rgb, wedge, write_model  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "models")

# Palette swatches and the look colours beside them (make_tower_looks.py, make_open_world.py).
GRASS_DARK = rgb("#5A9A3C")
EARTH, EARTH_DARK = rgb("#A47A4E"), rgb("#7A5636")
STONE_GREY, WOOD, GOLD = rgb("#B9B2A6"), rgb("#9A6B3F"), rgb("#F5C242")
FRIEND, FRIEND_LIGHT, FRIEND_DARK = rgb("#4C86D9"), rgb("#E4ECF5"), rgb("#2F5FA8")
FOE, FOE_DARK, FOE_EYE, FOE_DEEP = rgb("#C23B5A"), rgb("#7E2E86"), rgb("#FFE8A0"), rgb("#5A2A63")
WISP_GLOW = rgb("#E07BE0")
IRON, IRON_DARK = rgb("#5B6470"), rgb("#464D57")
BOLT, FROST, ROCKET, SUPER = rgb("#FFE066"), rgb("#8FE3F0"), rgb("#F29E38"), rgb("#9BE15D")
WHITE = rgb("#FFFFFF")
SHOT_BOLT, SHOT_FIRE, SHOT_WHITE, SHOT_CLAW = rgb("#FFF3A0"), rgb("#FF9A3C"), rgb("#F7F7F2"), rgb("#FF5A7A")
BARK, LEAVES, LEAVES_LIGHT, ROCK = rgb("#7A5236"), rgb("#4E9A3C"), rgb("#7DBB45"), rgb("#9C9A94")
ROCK_DARK = rgb("#85837D")
PLASTER, ROOF, ROOF_DARK, SACK, WAND = rgb("#F1E6CF"), rgb("#B5482F"), rgb("#8F3622"), rgb("#D9BE86"), rgb("#8E5BD1")
HAY, HAY_DARK, GLASS = rgb("#E8C760"), rgb("#C9A443"), rgb("#FFE9A8")
WINDOW = rgb("#3D5F8A")
WOLF, WOLF_DARK, WOLF_LIGHT = rgb("#8A8C93"), rgb("#5E5F66"), rgb("#C9C6BE")
WOOD_DARK, SAIL_CLOTH = rgb("#6E4A2A"), rgb("#EFE6D2")


def along_z(part, at=(0, 0, 0)):
    """A part modelled upright (along +y) laid along +z."""
    return place(part, at, (90, 0, 0))


def jitter(part, amount, seed):
    """Moves every corner by a fixed pseudo-random offset of its own position, so shared corners
    stay shared and a rock stays closed."""
    def offset(p, axis):
        h = math.sin(p[0] * 12.9898 + p[1] * 78.233 + p[2] * 37.719 + seed * 4.1 + axis * 1.7) * 43758.5453
        return (h - math.floor(h) - 0.5) * 2 * amount
    return [([(p[0] + offset(p, 0), p[1] + offset(p, 1), p[2] + offset(p, 2)) for p in tri], c) for tri, c in part]


# ---------------------------------------------------------------------------------------------
# Units: red-purple foes, +z forward, feet at y = 0.


def grunt():
    """Small and quick: a lean horned imp leaning into its run."""
    m = []
    for side in (-1, 1):
        m += place(box(0.2, 0.48, 0.24, FOE_DARK, y0=0, taper=0.8), (0.16 * side, 0, 0))
        m += place(box(0.24, 0.1, 0.34, FOE_DEEP, y0=0), (0.16 * side, 0, 0.05))
        m += place(box(0.16, 0.5, 0.18, FOE, y0=-0.5, taper=1.2), (0.5 * side, 1.12, 0.06), (-15, 0, 12 * side))
        m += place(prism(4, 0.09, 0, 0.2, FOE_EYE, 0), (0.6 * side, 0.58, 0.22), (100, 0, 0))
        m += place(prism(5, 0.07, 0, 0.32, FOE_EYE, 0), (0.17 * side, 1.6, 0.0), (-20, 0, -30 * side))
        m += place(box(0.11, 0.08, 0.06, FOE_EYE), (0.1 * side, 1.46, 0.33))
    m += place(prism(8, 0.3, 0.45, 1.15, FOE, 0.4), (0, 0, 0), (8, 0, 0))
    m += place(prism(8, 0.3, 0.55, 0.85, FOE_DARK, 0.32), (0, 0, 0.04))  # belly band
    m += place(box(0.86, 0.2, 0.42, FOE_DARK, taper=0.85), (0, 1.15, 0.02))
    m += place(ball(7, 4, 0.27, FOE_DARK, sy=0.92), (0, 1.42, 0.08))
    m += place(box(0.3, 0.1, 0.2, FOE_DEEP), (0, 1.28, 0.27))  # jaw
    return m


def brute():
    """Big and heavy (the template scales it by 1.35): a hunched, armoured ogre with huge fists."""
    m = []
    for side in (-1, 1):
        m += place(box(0.34, 0.42, 0.36, FOE_DEEP, y0=0, taper=0.85), (0.26 * side, 0, 0))
        m += place(box(0.42, 0.12, 0.48, FOE_DARK, y0=0), (0.26 * side, 0, 0.05))
        m += place(prism(6, 0.28, 0, 0.3, FOE, 0.2), (0.62 * side, 1.24, 0), (0, 0, -25 * side))  # pauldron
        m += place(prism(4, 0.09, 0, 0.26, FOE_EYE, 0), (0.72 * side, 1.46, 0), (0, 45, -30 * side))
        m += place(box(0.26, 0.62, 0.3, FOE_DARK, y0=-0.62, taper=1.15), (0.72 * side, 1.2, 0.08), (-12, 0, 6 * side))
        m += place(box(0.38, 0.34, 0.4, FOE, taper=0.85), (0.78 * side, 0.42, 0.16))  # fist
        m += place(prism(4, 0.05, 0, 0.16, FOE_EYE, 0), (0.11 * side, 1.2, 0.74), (-60, 0, 0))  # tusk
        m += place(box(0.1, 0.07, 0.06, FOE_EYE), (0.1 * side, 1.4, 0.78))
    m += place(prism(8, 0.5, 0.4, 1.22, FOE_DARK, 0.58), (0, 0, -0.04), (12, 0, 0))
    m += place(box(0.62, 0.42, 0.12, FOE, taper=0.85), (0, 0.72, 0.64), (14, 0, 0))  # chest plate
    m += place(prism(8, 0.56, 0.46, 0.58, FOE_DEEP, 0.54), (0, 0, 0))  # belt
    m += place(ball(6, 4, 0.25, FOE, sy=0.9), (0, 1.36, 0.55))
    m += place(box(0.4, 0.1, 0.14, FOE_DEEP), (0, 1.5, 0.72))  # brow
    return m


def wisp():
    """Floating: a glowing core in a dark hood with wide wings and a trailing tail, no legs."""
    m = place(ball(8, 5, 0.3, WISP_GLOW), (0, 0.66, 0.02))
    m += place(ball(8, 4, 0.24, FOE_DARK, sy=0.7), (0, 0.9, -0.16))
    for side in (-1, 1):
        wing = [([(0, 0, 0.06), (0.62, 0.28, -0.05), (0.5, 0.02, -0.28)], FOE),
                ([(0, 0, 0.06), (0.5, 0.02, -0.28), (0.18, -0.06, -0.2)], FOE_DARK)]
        back = [([t[0], t[2], t[1]], c) for t, c in wing]
        part = place(wing + back, (0.22, 0.8, -0.04))
        m += part if side > 0 else mirror_x(part)
    m += place(box(0.18, 0.1, 0.06, FOE_EYE), (0, 0.72, 0.32))
    for i, (r, c) in enumerate([(0.16, WISP_GLOW), (0.12, FOE_DARK), (0.08, WISP_GLOW)]):
        m += along_z(prism(5, r, 0, -0.28, c, 0.03), (0, 0.6 - 0.05 * i, -0.24 - 0.22 * i))
    return m


# ---------------------------------------------------------------------------------------------
# Towers: blue-white friends on a 3.6 m footprint. Level 2 is larger and grander: corner posts with
# banners, crenellations and one more detail of its kind.


def plinth(level):
    m = place(box(3.3, 0.45, 3.3, FRIEND_LIGHT, y0=0))
    m += place(box(3.38, 0.12, 3.38, FRIEND, y0=0.22))
    m += place(box(2.9, 0.12, 2.9, FRIEND_LIGHT, y0=0.45, taper=0.95))
    if level == 2:
        for i, (x, z) in enumerate([(-1.35, -1.35), (1.35, -1.35), (-1.35, 1.35), (1.35, 1.35)]):
            m += place(box(0.42, 0.8, 0.42, FRIEND_LIGHT, y0=0.45, taper=0.9), (x, 0, z))
            m += place(prism(4, 0.3, 1.25, 1.6, FRIEND, 0), (x, 0, z), (0, 45, 0))
        for x, z in [(-1.35, 1.35), (1.35, 1.35)]:  # banners on the front posts
            out = 1 if x > 0 else -1
            m += place(prism(4, 0.035, 1.25, 2.5, IRON), (x, 0, z))
            m += place(ball(4, 2, 0.07, GOLD), (x, 2.52, z))
            m += place(box(0.46, 0.5, 0.04, FRIEND, y0=1.88), (x + 0.25 * out, 0, z))
            m += place(box(0.46, 0.08, 0.05, GOLD, y0=1.88), (x + 0.25 * out, 0, z))
    return m


def merlons(count, radius, y0, size, color=FRIEND_LIGHT):
    m = []
    for i in range(count):
        a = 2 * math.pi * (i + 0.5) / count
        m += place(box(size, size * 0.9, size, color, y0=y0), (math.cos(a) * radius, 0, math.sin(a) * radius),
                   (0, -math.degrees(a), 0))
    return m


def column(top, diameter, accent, level):
    y0 = 0.57
    r = diameter / 2
    m = place(prism(8, r * 1.05, y0, top - 0.15, FRIEND_LIGHT, r * 0.95))
    m += place(prism(8, r + 0.13, top - 0.15, top, FRIEND, r + 0.1))
    m += place(prism(8, r * 1.05 + 0.04, y0 + 0.25, y0 + 0.37, accent))
    if level == 2:
        m += place(prism(8, r + 0.04, y0 + 0.6, y0 + 0.72, accent))
        m += merlons(8, r + 0.05, top, 0.2)
    return m


def tower_bolt(level, turret_y):
    s = 1.0 if level == 1 else 1.25
    base = plinth(level) + column(turret_y - 0.25, 0.9 * s, BOLT, level)
    head = place(ball(8, 4, 0.375 * s, BOLT), (0, 0.25, 0))
    head += place(prism(8, 0.25 * s, 0.55 * s, 0.67 * s, FRIEND))
    head += place(prism(6, 0.06, 0.67 * s, 1.47 * s, FRIEND_LIGHT, 0.04))
    head += place(ball(4, 2, 0.15 * s, BOLT, sy=1.6), (0, 1.47 * s, 0))
    if level == 2:
        for side in (-1, 1):
            head += place(box(0.08, 0.7, 0.5, FRIEND, taper=0.6), (0.45 * side, 0.25, -0.1))
        head += place(prism(8, 0.42 * s, 0.2, 0.3, FRIEND_DARK))  # coil ring
    barrel = along_z(prism(6, 0.09 * s, 0, 0.75 * s, FRIEND_LIGHT, 0.07 * s), (0, 0, 0.2))
    barrel += place(ball(6, 3, 0.13 * s, BOLT), (0, 0, 0.95 * s + 0.05))
    return {"": base, "turret": head, "barrel": barrel}


def tower_cannon(level, turret_y):
    s = 1.0 if level == 1 else 1.2
    top = turret_y - 0.18
    base = plinth(level)
    base += place(prism(10, 1.2 * s, 0.57, top - 0.14, FRIEND_LIGHT, 1.12 * s))
    base += place(prism(10, 1.27 * s, top - 0.14, top, FRIEND))
    base += place(prism(10, 1.24 * s, 0.8, 0.94, IRON))
    base += place(box(0.5, 0.6, 0.1, FRIEND_DARK, y0=0.57), (0, 0, 1.18 * s))  # door
    if level == 2:
        base += merlons(8, 1.2 * s, top, 0.4)
        base += place(prism(10, 1.26 * s, 1.3, 1.42, IRON))
    head = place(box(1.0 * s, 0.6 * s, 1.1 * s, IRON, y0=-0.1, taper=0.85))
    head += place(box(0.8 * s, 0.12, 0.9 * s, FRIEND, y0=0.5 * s - 0.1))
    if level == 2:
        for side in (-1, 1):
            head += place(box(0.12, 0.5 * s, 0.8 * s, FRIEND_DARK, y0=-0.05), (0.56 * s * side, 0, 0))
    barrel = along_z(prism(8, 0.21 * s, 0, 1.2 * s, IRON_DARK, 0.18 * s), (0, 0, 0.1))
    barrel += along_z(prism(8, 0.28 * s, 0, 0.16, FRIEND), (0, 0, 1.2 * s + 0.02))
    return {"": base, "turret": head, "barrel": barrel}


def tower_frost(level):
    s = 1.0 if level == 1 else 1.3
    base = plinth(level) + column(1.3 * s, 1.0, FROST, level)
    crystal = place(ball(6, 3, 0.35 * s, WHITE, sy=2.6), (0, 1.3 * s + 0.9 * s, 0))
    crystal += place(ball(4, 2, 0.18, FRIEND_LIGHT), (0, 1.3 * s + 1.85 * s, 0))
    count = 4 if level == 1 else 6
    for i in range(count):
        yaw = i * 360 / count
        a = math.radians(yaw)
        crystal += place(prism(4, 0.13, 0, 0.9 * s, WHITE, 0), (math.sin(a) * 0.5 * s, 1.3 * s, math.cos(a) * 0.5 * s),
                         (20 * math.cos(a), yaw, -20 * math.sin(a)))
    return {"": base, "spin": crystal}


def tower_mint(level):
    s = 1.0 if level == 1 else 1.25
    h = 1.3 * s
    base = plinth(level)
    base += place(box(2.0 * s, h, 1.8 * s, FRIEND_LIGHT, y0=0.57))
    base += place(wedge(2.3 * s, 0.6 * s, 2.1 * s, FRIEND, y0=0.57 + h), (0, 0, 0), (0, 90, 0))
    base += place(box(0.6, 0.8 * s, 0.08, GOLD, y0=0.57), (0, 0, 0.9 * s + 0.02))
    base += place(box(0.35, 0.9 * s, 0.35, FRIEND_LIGHT, y0=0.57 + h - 0.2), (0.6 * s, 0, -0.4 * s))
    for side in (-1, 1):
        base += place(box(0.08, 0.4, 0.4, WINDOW), (side * 1.0 * s, 0.57 + h * 0.6, 0))
    if level == 2:
        for i in range(3):  # coin stack by the door
            base += place(prism(8, 0.3, 0, 0.1, GOLD), (-0.85, 0.57 + 0.1 * i, 1.25 - 0.02 * i))
        base += place(box(2.1 * s, 0.12, 1.9 * s, FRIEND, y0=0.57 + h * 0.5))
    coin = along_z(prism(10, 0.5 * s, -0.06, 0.06, WHITE))
    coin += along_z(prism(4, 0.16 * s, 0.06, 0.09, FRIEND, turn=0))
    coin += along_z(prism(4, 0.16 * s, -0.09, -0.06, FRIEND, turn=0))
    return {"": base, "spin": coin}


def tower_rocket(level, turret_y):
    s = 1.0 if level == 1 else 1.2
    base = plinth(level)
    base += place(box(1.5 * s, turret_y - 0.9, 1.5 * s, FRIEND_LIGHT, y0=0.57, taper=0.9), (0, 0, 0), (0, 45, 0))
    base += place(box(1.7 * s, 0.14, 1.7 * s, FRIEND, y0=turret_y - 0.33), (0, 0, 0), (0, 45, 0))
    base += place(box(1.56 * s, 0.12, 1.56 * s, ROCKET, y0=0.85), (0, 0, 0), (0, 45, 0))
    if level == 2:
        base += place(box(1.5 * s, 0.12, 1.5 * s, ROCKET, y0=0.57 + (turret_y - 0.9) * 0.55), (0, 0, 0), (0, 45, 0))
        base += place(box(1.9 * s, 0.1, 1.9 * s, FRIEND_DARK, y0=turret_y - 0.43), (0, 0, 0), (0, 45, 0))
    head = place(box(1.0 * s, 0.25, 0.6, IRON, y0=-0.25))
    spots = [(-0.28, 0.05), (0.28, 0.05)] if level == 1 else [(-0.3, -0.18), (0.3, -0.18), (-0.3, 0.32), (0.3, 0.32)]
    rack = []
    for side in (-1, 1):
        rack += place(box(0.1, 0.55 * s + 0.1, 0.8, FRIEND, y0=-0.2), (0.55 * s * side, 0, 0))
    for x, y in spots:
        rack += along_z(prism(8, 0.18 * s, 0, 0.9 * s, FRIEND_LIGHT), (x, y, -0.35))
        rack += along_z(prism(6, 0.15 * s, 0, 0.22 * s, ROCKET, 0), (x, y, 0.55 * s))
    return {"": base, "turret": head, "barrel": rack}


def tower_super(level, turret_y):
    s = 1.0 if level == 1 else 1.2
    base = plinth(level)
    y = 0.57
    tiers = [(2.0, 0.5), (1.5, 0.5), (1.05, turret_y - 1.62)]
    for i, (w, hh) in enumerate(tiers):
        yaw = 45 * (i % 2)
        base += place(box(w * s, hh, w * s, FRIEND_LIGHT, y0=y, taper=0.94), (0, 0, 0), (0, yaw, 0))
        base += place(box(w * s + 0.12, 0.1, w * s + 0.12, SUPER if i == 2 else FRIEND, y0=y + hh - 0.08),
                      (0, 0, 0), (0, yaw, 0))
        if level == 2 and i == 0:
            base += merlons(8, w * s * 0.5, y + hh, 0.22)
        y += hh
    head = place(ball(8, 5, 0.45 * s, SUPER), (0, 0.2, 0))
    head += place(prism(10, 0.62 * s, 0.17, 0.23, FRIEND))
    if level == 2:
        head += place(prism(10, 0.5 * s, 0.3, 0.36, FRIEND_DARK), (0, 0, 0), (90, 0, 0))
    barrels = []
    for xx, yy in [(-0.22, 0.15), (0.22, 0.15), (-0.22, -0.15), (0.22, -0.15)]:
        barrels += along_z(prism(6, 0.08, 0, 0.7 * s, FRIEND_LIGHT), (xx, yy, 0.25))
    return {"": base, "turret": head, "barrel": barrels}


def keep():
    """The home base: a round keep on a stepped footing, crenellated, under a blue cone roof with a
    flag; its door looks along -x."""
    m = place(prism(10, 1.7, 0, 0.6, FRIEND_LIGHT, 1.62))
    m += place(prism(10, 1.55, 0.6, 0.72, FRIEND, 1.5))
    m += place(prism(10, 1.2, 0.72, 3.32, FRIEND_LIGHT, 1.12))
    m += place(prism(10, 1.23, 1.5, 1.64, FRIEND))
    m += place(prism(10, 1.2, 3.32, 3.62, FRIEND_LIGHT, 1.4))
    m += place(prism(10, 1.42, 3.62, 3.7, FRIEND))
    m += merlons(10, 1.28, 3.7, 0.36)
    m += place(prism(10, 0.95, 3.7, 4.9, FRIEND, 0))
    m += place(prism(10, 0.97, 3.7, 3.82, FRIEND_DARK))
    m += place(prism(4, 0.035, 4.6, 5.75, IRON))
    m += place(box(0.04, 0.4, 0.7, FRIEND, y0=5.3), (0, 0, 0.37))
    m += place(box(0.05, 0.07, 0.7, GOLD, y0=5.3), (0, 0, 0.37))
    m += place(box(0.16, 1.1, 0.9, FRIEND_DARK, y0=0.72), (-1.15, 0, 0))
    m += place(prism(8, 0.45, 0, 0.16, FRIEND_DARK), (-1.15, 1.82, 0), (0, 0, 90))  # arch over the door
    for a in (-40, 40, 140, 220):  # slit windows
        r = math.radians(a)
        m += place(box(0.08, 0.5, 0.14, FRIEND_DARK, y0=2.2), (1.14 * math.cos(r), 0, 1.14 * math.sin(r)),
                   (0, -a, 0))
    return m


def turret_heights():
    """Where each tower level's turret sits, read from its template (1.5 m when it has none)."""
    out = {}
    for kind in TOWER_KINDS:
        for level in (1, 2):
            with open(os.path.join(ROOT, "content", "templates", "towers", "%s_%d.json" % (kind, level))) as f:
                doc = json.load(f)
            y = 1.5
            for c in doc.get("children", []):
                if c.get("name") == "Weapon":
                    for t in c.get("children", []):
                        if t.get("name") == "Turret":
                            y = t["transform"]["position"][1]
            out[(kind, level)] = y
    return out


TOWER_KINDS = ["bolt", "cannon", "frost", "mint", "rocket", "super"]


def tower(kind, level, turret_y):
    if kind == "bolt":
        return tower_bolt(level, turret_y)
    if kind == "cannon":
        return tower_cannon(level, turret_y)
    if kind == "frost":
        return tower_frost(level)
    if kind == "mint":
        return tower_mint(level)
    if kind == "rocket":
        return tower_rocket(level, turret_y)
    return tower_super(level, turret_y)


# ---------------------------------------------------------------------------------------------
# Shots: small and bright, centred on their pivot, flying along +z.


def shots():
    bolt = place(ball(6, 3, 0.14, SHOT_BOLT))
    bolt += place(ball(4, 2, 0.12, SHOT_WHITE, sy=2.0), (0, 0, 0), (90, 0, 0))
    shell = place(ball(7, 4, 0.21, IRON))
    shell += place(prism(5, 0.05, 0.18, 0.3, SHOT_FIRE, 0.02))
    missile = along_z(prism(6, 0.08, -0.25, 0.2, SHOT_WHITE))
    missile += along_z(prism(6, 0.085, 0.2, 0.38, ROCKET, 0))
    missile += along_z(prism(6, 0.07, -0.25, -0.5, SHOT_FIRE, 0))
    for yaw in (0, 90):
        missile += place(box(0.3, 0.02, 0.12, ROCKET), (0, 0, -0.2), (0, 0, yaw))
    claw = []
    for i in range(3):
        claw += place(box(0.36, 0.05, 0.05, SHOT_CLAW, taper=0.4), (0, (i - 1) * 0.09, 0), (0, 0, 35))
    return {"shot_bolt": bolt, "shot_shell": shell, "shot_missile": missile, "shot_claw": claw}


# ---------------------------------------------------------------------------------------------
# The open world's props and the race's obstacles.


def house():
    """5 x 4 m plaster walls, a gable roof with overhang, timber corners, door on +z, windows."""
    m = place(box(5.0, 2.6, 4.0, PLASTER, y0=0))
    m += place(box(5.1, 0.25, 4.1, EARTH_DARK, y0=0))  # footing
    for x in (-2.45, 2.45):
        for z in (-1.95, 1.95):
            m += place(box(0.2, 2.6, 0.2, WOOD, y0=0), (x, 0, z))
    m += place(box(5.1, 0.16, 4.1, WOOD, y0=2.5))
    m += place(wedge(5.6, 1.5, 4.7, ROOF, y0=2.6))
    m += place(wedge(5.0, 1.3, 4.0, PLASTER, y0=2.58))  # gable ends under the eaves
    m += place(box(5.7, 0.12, 0.3, ROOF_DARK, y0=4.05))  # ridge
    m += place(box(0.5, 1.4, 0.5, STONE_GREY, y0=3.1), (1.5, 0, -0.9))  # chimney
    m += place(box(1.0, 1.9, 0.08, WOOD, y0=0.05), (0, 0, 2.02))
    m += place(box(1.2, 0.14, 0.12, EARTH_DARK, y0=1.95), (0, 0, 2.03))
    for x in (-1.6, 1.6):
        m += place(box(0.7, 0.7, 0.08, WINDOW, y0=1.1), (x, 0, 2.02))
        m += place(box(0.7, 0.7, 0.08, WINDOW, y0=1.1), (x * 0.6, 0, -2.02))
        m += place(box(0.08, 0.7, 0.7, WINDOW, y0=1.1), (2.52 if x > 0 else -2.52, 0, 0.9 if x > 0 else -0.9))
    return m


def tree():
    m = place(prism(6, 0.26, 0, 2.4, BARK, 0.18))
    m += place(prism(5, 0.07, 0, 0.9, BARK, 0.04), (0.15, 1.6, 0), (0, 0, -50))
    m += jitter(place(ball(7, 4, 1.3, LEAVES, sy=0.92), (0, 3.0, 0)), 0.12, 1)
    m += jitter(place(ball(6, 4, 0.78, LEAVES_LIGHT), (0.35, 4.05, 0.2)), 0.08, 2)
    m += jitter(place(ball(6, 3, 0.7, LEAVES), (-0.85, 2.6, -0.45)), 0.08, 3)
    return m


def pine():
    m = place(prism(6, 0.2, 0, 1.6, BARK, 0.14))
    for y0, y1, r, c in [(1.0, 2.7, 1.3, LEAVES), (2.1, 3.7, 1.0, LEAVES), (3.1, 4.7, 0.65, LEAVES_LIGHT)]:
        m += place(prism(7, r, y0, y1, GRASS_DARK if c is LEAVES else c, 0), (0, 0, 0), (0, 20 * y0, 0))
        m += place(prism(7, r * 1.02, y0, y0 + 0.12, GRASS_DARK, r * 0.9), (0, 0, 0), (0, 20 * y0, 0))
    return m


def rock():
    m = jitter(place(ball(6, 3, 0.8, ROCK, sy=0.6), (0, 0.42, 0), (8, 30, 5), (1.0, 1.0, 0.82)), 0.1, 4)
    m += jitter(place(ball(5, 3, 0.38, ROCK_DARK, sy=0.7), (0.62, 0.2, 0.42), (0, 60, 12)), 0.06, 5)
    return m


def sack():
    m = place(prism(8, 0.36, -0.45, 0.1, SACK, 0.42))
    m += place(prism(8, 0.42, 0.1, 0.3, SACK, 0.14))
    m += place(prism(6, 0.16, 0.3, 0.36, EARTH_DARK))  # tie
    m += place(prism(6, 0.14, 0.36, 0.5, SACK, 0.2))
    m += place(box(0.3, 0.3, 0.02, EARTH, y0=-0.2), (0, 0, 0.39))  # patch
    return m


def coin():
    """Standing up, 0.7 m across; pale, so that the template's glowing gold material colours it."""
    m = along_z(prism(12, 0.35, -0.05, 0.05, WHITE))
    m += along_z(prism(12, 0.36, -0.035, 0.035, rgb("#D8D8D8")))  # milled rim
    m += along_z(prism(4, 0.12, 0.05, 0.08, WHITE, turn=0))
    m += along_z(prism(4, 0.12, -0.08, -0.05, WHITE, turn=0))
    return m


def wand():
    m = place(prism(6, 0.06, -0.6, 0.45, WAND, 0.045))
    m += place(prism(6, 0.075, -0.6, -0.4, EARTH_DARK))
    m += place(ball(4, 2, 0.16, GOLD, sy=1.5), (0, 0.6, 0))
    return m


def wolf():
    m = place(box(0.62, 0.55, 1.3, WOLF, taper=0.9), (0, 0.78, 0))
    m += place(box(0.66, 0.5, 0.5, WOLF_DARK, taper=0.85), (0, 0.86, 0.45))  # ruff
    m += place(box(0.48, 0.42, 0.5, WOLF, taper=0.9), (0, 1.02, 0.85), (10, 0, 0))
    m += place(box(0.26, 0.2, 0.36, WOLF_LIGHT, taper=0.8), (0, 0.92, 1.2))
    m += place(box(0.1, 0.08, 0.06, WOLF_DARK), (0, 0.98, 1.38))  # nose
    for side in (-1, 1):
        m += place(prism(4, 0.08, 0, 0.2, WOLF_DARK, 0), (0.15 * side, 1.2, 0.78), (0, 45, -10 * side))
        m += place(box(0.06, 0.05, 0.03, FOE_EYE), (0.12 * side, 1.1, 1.1))
        for z in (0.5, -0.5):
            m += place(box(0.15, 0.6, 0.15, WOLF_DARK, y0=0, taper=0.8), (0.22 * side, 0, z))
    m += along_z(prism(5, 0.09, 0, 0.65, WOLF, 0.03), (0, 0.9, -0.6))
    return m


def barrel(staves=WOOD, hoops=IRON, lid=EARTH_DARK):
    """1 m tall, 0.8 m across, centred on its middle (as the obstacle's pivot is)."""
    m = place(prism(10, 0.36, -0.5, 0, staves, 0.41))
    m += place(prism(10, 0.41, 0, 0.5, staves, 0.36))
    for y in (-0.38, 0.3):
        m += place(prism(10, 0.4, y, y + 0.08, hoops))
    m += place(prism(10, 0.32, 0.5, 0.52, lid))
    return m


def crate(boards=WOOD, bands=EARTH_DARK):
    """A 1 m crate centred on its middle, boards round the edges."""
    m = place(box(0.94, 0.94, 0.94, boards))
    for u in (-0.46, 0.46):
        for v in (-0.46, 0.46):
            m += place(box(1.0, 0.1, 0.1, bands), (0, u, v))
            m += place(box(0.1, 1.0, 0.1, bands), (u, 0, v))
            m += place(box(0.1, 0.1, 1.0, bands), (u, v, 0))
    for z in (-0.475, 0.475):
        m += place(box(0.1, 1.2, 0.02, bands), (0, 0, z), (0, 0, 45))
    return m


def hay_bale():
    """1.4 x 0.8 x 0.8 m, centred on its middle, two twine bands."""
    m = place(box(1.4, 0.8, 0.8, HAY, taper=0.97), (0, -0.4, 0))
    m += place(box(1.3, 0.04, 0.7, HAY_DARK), (0, 0.4, 0))
    for x in (-0.35, 0.35):
        m += place(box(0.06, 0.82, 0.82, EARTH_DARK), (x, 0, 0))
    return m


def lamp_post():
    m = place(box(0.34, 0.3, 0.34, IRON_DARK, y0=0, taper=0.8))
    m += place(prism(6, 0.06, 0.3, 2.8, IRON))
    m += place(prism(6, 0.2, 2.8, 2.9, IRON_DARK))
    m += place(prism(6, 0.24, 3.3, 3.55, IRON_DARK, 0))
    for a in range(0, 360, 120):  # the frame round the glass
        m += place(box(0.03, 0.4, 0.03, IRON_DARK, y0=2.9), (0.19 * math.cos(math.radians(a)), 0, 0.19 * math.sin(math.radians(a))))
    return m


def lamp_glass():
    """The lamp's glass, centred where the template's "Lamp" (and its light) sits, 3.1 m up; white,
    so that the template's glowing glass material gives its colour."""
    return place(prism(6, 0.18, -0.2, 0.2, WHITE, 0.15))


def beam():
    """4 x 0.8 x 0.3 m, centred: a painted bar on two trestles."""
    m = place(box(4.0, 0.5, 0.3, FOE), (0, 0.15, 0))
    for x in (-1.2, 0, 1.2):
        m += place(box(0.5, 0.5, 0.31, FRIEND_LIGHT), (x + 0.3, 0.15, 0))
    for x in (-1.75, 1.75):
        m += place(box(0.14, 0.8, 0.2, FOE_DARK), (x, 0, 0))
    return m


def spinner():
    """2.2 x 0.25 x 0.25 m, centred: a spinning bar with a hub."""
    m = place(box(2.2, 0.22, 0.22, FOE))
    for x in (-0.9, 0.9):
        m += place(box(0.2, 0.26, 0.26, FOE_DARK), (x, 0, 0))
    m += along_z(prism(8, 0.16, -0.13, 0.13, FRIEND_LIGHT))
    return m


def race_coin():
    """Standing up, 0.55 m across, like the race's coin it dresses; pale like the world's coin."""
    m = along_z(prism(12, 0.275, -0.04, 0.04, WHITE))
    m += along_z(prism(12, 0.285, -0.025, 0.025, rgb("#D8D8D8")))
    m += along_z(prism(12, 0.16, 0.04, 0.06, WHITE))
    m += along_z(prism(12, 0.16, -0.06, -0.04, WHITE))
    return m


# ---------------------------------------------------------------------------------------------
# The open world's landmarks and people, the ride's pickups and the race gate.

STONE, SKIN, HAIR = rgb("#C9C2B4"), rgb("#E8B894"), rgb("#5A3B26")
CLOTHS = {"blue": rgb("#3D6FC4"), "green": rgb("#3C8C5A"), "red": rgb("#B83A3A")}
CLOTH_RED = CLOTHS["red"]


def mill():
    """The mill's tower: a tapering plaster tower 5 m tall on a stone footing, a conical roof, a
    door on -z and windows; the sails are the separate `mill_sails` (they turn), their hub at
    (0, 4.5, 1.5)."""
    m = place(prism(8, 1.5, 0, 0.4, STONE_GREY, 1.45))
    m += place(prism(8, 1.4, 0.4, 5.0, PLASTER, 1.1))
    m += place(prism(8, 1.42, 2.4, 2.55, WOOD, 1.34))
    m += place(prism(8, 1.3, 5.0, 5.2, ROOF_DARK))
    m += place(prism(8, 1.35, 5.2, 6.9, ROOF, 0))
    m += place(box(0.9, 1.7, 0.1, WOOD, y0=0.3), (0, 0, -1.38))  # door
    m += place(box(1.1, 0.12, 0.14, EARTH_DARK, y0=2.0), (0, 0, -1.38))
    for y, yaw in ((3.2, 0), (3.6, 90), (3.6, 270)):
        a = math.radians(yaw)
        m += place(box(0.45, 0.6, 0.1, WINDOW, y0=y), (1.2 * math.sin(a), 0, -1.2 * math.cos(a)), (0, -yaw, 0))
    m += along_z(prism(8, 0.22, 0.9, 1.35, WOOD_DARK), (0, 4.5, 0))  # axle to the hub
    return m


def mill_sails():
    """Four lattice sails in the x-y plane round their hub at the origin, 5.5 m tip to tip."""
    m = along_z(prism(8, 0.3, -0.12, 0.12, WOOD_DARK))
    for i in range(4):
        arm = place(box(0.14, 2.7, 0.1, WOOD, y0=0.2))
        arm += place(box(0.85, 2.2, 0.04, SAIL_CLOTH, y0=0.55), (0.5, 0, 0.05))
        for k in range(4):
            arm += place(box(0.95, 0.06, 0.08, WOOD), (0.48, 0.7 + 0.55 * k, 0.02))
        m += place(arm, (0, 0, 0), (0, 0, 90 * i + 35))
    return m


def shrine():
    """A stepped stone shrine 3 m across with a pillar; the glowing orb on top is `shrine_orb`, at 2.7 m."""
    m = place(box(3.0, 0.25, 3.0, STONE, y0=0))
    m += place(box(2.3, 0.18, 2.3, STONE_GREY, y0=0.25))
    m += place(prism(8, 0.42, 0.43, 0.65, STONE_GREY, 0.36))
    m += place(prism(8, 0.3, 0.65, 2.1, STONE, 0.26))
    m += place(prism(8, 0.32, 1.2, 1.3, WAND))
    m += place(prism(8, 0.32, 2.1, 2.25, STONE_GREY, 0.45))
    for i in range(4):  # a claw cupping the orb
        a = math.radians(90 * i + 45)
        m += place(box(0.08, 0.4, 0.08, STONE_GREY, y0=0, taper=0.6), (0.36 * math.cos(a), 2.22, 0.36 * math.sin(a)),
                   (-15 * math.sin(a), 0, 15 * math.cos(a)))
    return m


def shrine_orb():
    """White, so that the glowing wand material gives its colour; centred, 0.7 m across."""
    return place(ball(8, 5, 0.35, WHITE))


def person(cloth):
    """A villager 1.95 m tall (the quest givers), feet at 0, facing +z: a long coat, belt, arms,
    a head with hair."""
    dark = [c * 0.72 for c in cloth[:3]] + [1.0]
    m = []
    for side in (-1, 1):
        m += place(box(0.2, 0.12, 0.3, HAIR, y0=0), (0.13 * side, 0, 0.04))  # shoes
        m += place(box(0.42 / 2.4, 0.7, 0.2, dark, y0=0.1, taper=0.9), (0.12 * side, 0, 0))
        m += place(box(0.15, 0.62, 0.17, cloth, y0=-0.62, taper=0.85), (0.33 * side, 1.52, 0.02), (-6, 0, 8 * side))
        m += place(box(0.12, 0.12, 0.12, SKIN), (0.39 * side, 0.84, 0.06))  # hand
    m += place(prism(8, 0.36, 0.45, 1.1, cloth, 0.27))  # coat skirt
    m += place(prism(8, 0.27, 1.1, 1.5, cloth, 0.25))
    m += place(prism(8, 0.29, 1.05, 1.15, HAIR))  # belt
    m += place(box(0.62, 0.12, 0.3, dark, y0=1.45, taper=0.8))  # shoulders
    m += place(prism(6, 0.08, 1.5, 1.58, SKIN))
    m += place(ball(7, 4, 0.2, SKIN, sy=1.1), (0, 1.75, 0))
    m += place(ball(7, 3, 0.21, HAIR, sy=0.7), (0, 1.84, -0.03))
    for side in (-1, 1):
        m += place(box(0.05, 0.05, 0.03, HAIR), (0.07 * side, 1.78, 0.19))  # eyes
    return m


def star():
    """A five-pointed star 1.3 m across, centred, facing +z; white, so that the template's gold
    material colours it."""
    m = []
    outer, inner, depth = 0.65, 0.28, 0.2
    front, back = (0.0, 0.0, depth), (0.0, 0.0, -depth)
    for i in range(10):
        r0 = outer if i % 2 == 0 else inner
        r1 = inner if i % 2 == 0 else outer
        a0, a1 = math.radians(90 + 36 * i), math.radians(90 + 36 * (i + 1))
        p0, p1 = (r0 * math.cos(a0), r0 * math.sin(a0), 0.0), (r1 * math.cos(a1), r1 * math.sin(a1), 0.0)
        m += [([p0, p1, front], WHITE), ([p1, p0, back], WHITE)]
    return m


def round_bale():
    """The ride's round hay bale: 1.2 m across and 1.2 m long, lying along x, feet at 0, with its
    twine band and spiral face."""
    m = place(prism(12, 0.6, -0.6, 0.6, HAY), (0, 0.6, 0), (0, 0, 90))
    m += place(prism(12, 0.625, -0.05, 0.05, EARTH_DARK), (0, 0.6, 0), (0, 0, 90))
    for x in (-0.61, 0.61):
        m += place(prism(12, 0.4, -0.01, 0.01, HAY_DARK), (x, 0.6, 0), (0, 0, 90))
        m += place(prism(12, 0.18, -0.012, 0.012, HAY), (x, 0.6, 0), (0, 0, 90))
    return m


def race_gate():
    """The gate from the open world to the race: two posts 4.4 m apart, a red banner at 3.1 m
    (the sign above reads "To the Race"), pennants on the post tops."""
    m = []
    for side in (-1, 1):
        x = 2.2 * side
        m += place(box(0.55, 0.3, 0.55, STONE_GREY, y0=0), (x, 0, 0))
        m += place(box(0.3, 3.2, 0.3, WOOD, y0=0, taper=0.9), (x, 0, 0))
        m += place(prism(4, 0.26, 3.2, 3.6, ROOF_DARK, 0), (x, 0, 0), (0, 45, 0))
        m += place(box(0.05, 0.9, 0.05, WOOD_DARK, y0=3.4), (x, 0, 0))
        m += place(wedge(0.5, 0.28, 0.03, CLOTH_RED, y0=0), (x + 0.25 * side, 4.0, 0), (0, 0, -90 * side))
    m += place(box(4.6, 0.7, 0.1, CLOTH_RED), (0, 3.1, 0))
    m += place(box(4.7, 0.1, 0.14, GOLD), (0, 3.45, 0))
    m += place(box(4.7, 0.1, 0.14, GOLD), (0, 2.75, 0))
    m += place(box(4.1, 0.14, 0.16, WOOD_DARK), (0, 2.5, 0))
    return m


# ---------------------------------------------------------------------------------------------
# The tower levels' ground marks: the foes' spawn pit and the ford with the tracks leading off it
# (make_tower_looks.py places them; make_campaign.py copies the pit and the crossing).

PATH = rgb("#C9A77A")  # earth lightened for a trodden track, as the look material "path"


def spawn_pit():
    """The foes' spawn: a dark pit 5 m across on a 5.6 m rim, a red rune ring, and six leaning
    standing stones round it at 2.9 m; feet at 0."""
    m = place(prism(12, 2.8, 0, 0.04, FOE_DARK))
    m += place(prism(12, 2.5, 0, 0.05, FOE_DEEP, 2.4))
    m += place(prism(12, 1.25, 0.05, 0.058, FOE, 1.2))
    m += place(prism(12, 1.05, 0.05, 0.062, FOE_DEEP, 0.95))
    for i in range(6):
        a = math.radians(i * 60)
        stone = jitter(place(box(0.4, 0.62, 0.4, FOE_DARK, y0=-0.35, taper=0.75)), 0.03, 10 + i)
        stone += place(prism(4, 0.16, 0.27, 0.42, FOE, 0), (0, 0, 0), (0, 45, 0))
        m += place(stone, (math.cos(a) * 2.9, 0.3, math.sin(a) * 2.9), (0, i * 60, 12))
    return m


def ford_crossing():
    """The ford: a trodden disc 4 m across, 0.03 m high, an earth edge and stepping stones."""
    m = place(prism(12, 2.0, 0, 0.03, PATH, 1.94))
    m += place(prism(12, 2.06, 0, 0.02, EARTH))
    for i, (x, z, r) in enumerate([(-0.8, 0.5, 0.32), (0.1, -0.6, 0.28), (0.9, 0.3, 0.3), (-0.2, 0.95, 0.22),
                                   (-1.1, -0.5, 0.24)]):
        m += jitter(place(prism(6, r, 0.0, 0.07, STONE_GREY, r * 0.8), (x, 0, z), (0, 25 * i, 0)), 0.02, 20 + i)
    return m


def ford_track():
    """One metre of track (the level stretches it along z to its length), 2.2 m wide and 0.024 m
    deep, centred on its middle: trodden earth with darker verges and two ruts, all running along
    z so that the stretch keeps their shape."""
    m = place(box(1.8, 0.024, 1.0, PATH))
    for side in (-1, 1):
        m += place(box(0.2, 0.02, 1.0, EARTH), (1.0 * side, -0.002, 0))
        m += place(box(0.16, 0.003, 1.0, EARTH), (0.45 * side, 0.0135, 0))
    return m


def main():
    models = {"grunt": grunt(), "brute": brute(), "wisp": wisp()}
    models.update({"spawn_pit": spawn_pit(), "ford_crossing": ford_crossing(), "ford_track": ford_track()})
    heights = turret_heights()
    for kind in TOWER_KINDS:
        for level in (1, 2):
            for part, faces in tower(kind, level, heights[(kind, level)]).items():
                models["tower_%s_%d%s" % (kind, level, "_" + part if part else "")] = faces
    models["keep"] = keep()
    models.update(shots())
    models.update({"house": house(), "tree": tree(), "pine": pine(), "rock": rock(), "sack": sack(),
                   "coin": coin(), "wand": wand(), "wolf": wolf(), "barrel": barrel(), "crate": crate(),
                   "hay_bale": hay_bale(), "lamp_post": lamp_post(), "lamp_glass": lamp_glass(),
                   "obstacle_barrel": barrel(FOE, FOE_DARK, FOE_DEEP), "obstacle_crate": crate(FOE, FOE_DARK), "beam": beam(), "spinner": spinner(),
                   "race_coin": race_coin(), "mill": mill(), "mill_sails": mill_sails(), "shrine": shrine(),
                   "shrine_orb": shrine_orb(), "star": star(), "round_bale": round_bale(), "race_gate": race_gate()})
    models.update({"person_" + name: person(cloth) for name, cloth in CLOTHS.items()})
    counts = {}
    for name in sorted(models):
        counts[name] = write_model(OUT, name, models[name], "make_prop_models.py")
    towers = {}
    for name, n in counts.items():
        if name.startswith("tower_"):
            key = "_".join(name.split("_")[:3])
            towers[key] = towers.get(key, 0) + n
    print("units:", {k: counts[k] for k in ("grunt", "brute", "wisp")})
    print("towers:", towers)
    print("%d models written" % len(models))


if __name__ == "__main__":
    main()
