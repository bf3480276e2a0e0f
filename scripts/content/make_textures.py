#!/usr/bin/env python3
"""Writes the game's surface textures into content/textures/ and lays them on the shared materials.

Every texture is small, tiles seamlessly and stays near white with soft, low-contrast detail: the
renderer multiplies it by the material's colour, so the colour still decides the look and a
gameplay object reads by silhouette and colour alone. Pictures come from a fixed seed, so every
run writes the same bytes (PNG through zlib and struct; no imaging library needed).

The materials named in MATERIALS get their texture ("_MainTex"), its tiling ("_TextureTiling":
repeats a metre) and box mapping ("_BoxMapping": laid by the surface's own position in metres, so
stretched shapes keep the texture's size). Only those three entries are touched. Generators that
write some of these material files themselves (make_open_world.py writes materials/world/,
make_tower_looks.py materials/looks/) import `textured` and add the same entries, so the scripts
may run in any order and this table stays the one place that says which material wears which
texture. The materials in OWN_MATERIALS are written whole by this script.

    python3 scripts/content/make_textures.py
"""
import copy
import json
import math
import os
import random
import struct
import zlib

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
SIZE = 128


# --- PNG ---------------------------------------------------------------------------------------

def write_png(path, width, height, rows):
    """rows: height lists of width (r, g, b) tuples of 0..255, top row first."""
    raw = bytearray()
    for row in rows:
        raw.append(0)  # filter: none
        for r, g, b in row:
            raw += bytes((r, g, b))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


# --- Tileable building blocks ------------------------------------------------------------------

class Noise:
    """Value noise on a lattice that wraps every `period` cells, so it tiles."""

    def __init__(self, seed, period):
        rng = random.Random(seed)
        self.period = period
        self.values = [[rng.random() for _ in range(period)] for _ in range(period)]

    def at(self, u, v):  # u, v in [0, 1)
        x, y = u * self.period, v * self.period
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        p = self.period
        a = self.values[y0 % p][x0 % p]
        b = self.values[y0 % p][(x0 + 1) % p]
        c = self.values[(y0 + 1) % p][x0 % p]
        d = self.values[(y0 + 1) % p][(x0 + 1) % p]
        return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy


def fractal(seed, periods, weights):
    layers = [Noise(seed + i, p) for i, p in enumerate(periods)]
    total = sum(weights)
    return lambda u, v: sum(n.at(u, v) * w for n, w in zip(layers, weights)) / total


def cells(seed, count, jitter=0.8):
    """Points for a wrapped Voronoi pattern, on a jittered grid of count x count."""
    rng = random.Random(seed)
    pts = []
    for j in range(count):
        for i in range(count):
            pts.append(((i + 0.5 + (rng.random() - 0.5) * jitter) / count,
                        (j + 0.5 + (rng.random() - 0.5) * jitter) / count, rng.random()))
    return pts


def nearest_two(pts, u, v):
    """Distances to the nearest and second nearest point (wrapping) and the nearest's value."""
    best, second, value = 9.0, 9.0, 0.0
    for px, py, pv in pts:
        dx = abs(u - px)
        dy = abs(v - py)
        dx, dy = min(dx, 1 - dx), min(dy, 1 - dy)
        d = math.hypot(dx, dy)
        if d < best:
            best, second, value = d, best, pv
        elif d < second:
            second = d
    return best, second, value


def smooth(edge0, edge1, x):
    t = min(max((x - edge0) / (edge1 - edge0), 0.0), 1.0)
    return t * t * (3 - 2 * t)


def picture(shade, tint=(1.0, 1.0, 1.0)):
    """Rows from shade(u, v) -> brightness in [0, 1], times a faint tint."""
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            s = min(max(shade((x + 0.5) / SIZE, (y + 0.5) / SIZE), 0.0), 1.0)
            row.append(tuple(int(round(min(s * t, 1.0) * 255)) for t in tint))
        rows.append(row)
    return rows


# --- The textures ------------------------------------------------------------------------------

def grass():
    soft = fractal(11, [4, 8, 16], [3, 2, 1])
    blades = Noise(12, 64)
    return picture(lambda u, v: 0.86 + 0.10 * soft(u, v) + 0.05 * (blades.at(u, v * 0.5 + u * 0.1) - 0.5),
                   (0.98, 1.0, 0.95))


def dirt():
    soft = fractal(21, [4, 8], [2, 1])
    grit = Noise(22, 64)
    pebbles = cells(23, 6, 0.9)

    def shade(u, v):
        d, _, value = nearest_two(pebbles, u, v)
        pebble = 0.05 * (1 - smooth(0.025, 0.04, d)) if value > 0.55 else 0.0
        return 0.84 + 0.10 * soft(u, v) + 0.06 * (grit.at(u, v) - 0.5) + pebble
    return picture(shade)


def sand():
    soft = fractal(31, [4, 8], [2, 1])
    grain = Noise(32, 128)
    return picture(lambda u, v: 0.88 + 0.06 * soft(u, v) + 0.035 * math.sin(2 * math.pi * (3 * v + 0.6 * soft(u, v)))
                   + 0.05 * (grain.at(u, v) - 0.5))


def planks():
    grain = Noise(41, 32)
    knots = fractal(42, [4, 8], [1, 1])
    rows, rng = 4, random.Random(43)
    offsets = [rng.random() for _ in range(rows)]
    tones = [0.92 + 0.06 * rng.random() for _ in range(rows)]

    def shade(u, v):
        row = int(v * rows) % rows
        fv = v * rows - math.floor(v * rows)
        seam = 1 - 0.16 * (1 - smooth(0.0, 0.05, min(fv, 1 - fv)))
        # One butt joint per plank, each in its own place.
        fu = (u + offsets[row]) % 1.0
        joint = 1 - 0.14 * (1 - smooth(0.0, 0.012, min(fu, 1 - fu)))
        streak = grain.at((u + offsets[row]) % 1.0 * 0.25, (v * 8 + 0.3 * knots(u, v)) % 1.0)
        return tones[row] * seam * joint * (0.93 + 0.07 * streak)
    return picture(shade, (1.0, 0.98, 0.95))


def cobble():
    stones = cells(51, 5, 0.7)
    soft = fractal(52, [8, 16], [2, 1])

    def shade(u, v):
        d1, d2, value = nearest_two(stones, u, v)
        mortar = smooth(0.0, 0.03, d2 - d1)
        return (0.80 + 0.14 * mortar) * (0.95 + 0.05 * value) + 0.05 * (soft(u, v) - 0.5)
    return picture(shade)


def blocks():
    """Dressed stone in courses, for tower walls: one texture is four courses of two blocks."""
    soft = fractal(61, [8, 16], [2, 1])
    rng = random.Random(62)
    tones = [[0.93 + 0.06 * rng.random() for _ in range(2)] for _ in range(4)]

    def shade(u, v):
        course = int(v * 4) % 4
        fv = v * 4 - math.floor(v * 4)
        bu = (u * 2 + (0.5 if course % 2 else 0.0)) % 2.0
        block = int(bu) % 2
        fu = bu - math.floor(bu)
        joint = smooth(0.0, 0.03, min(fv, 1 - fv)) * smooth(0.0, 0.018, min(fu, 1 - fu))
        return tones[course][block] * (0.86 + 0.14 * joint) + 0.04 * (soft(u, v) - 0.5)
    return picture(shade)


def slabs():
    """Square paving slabs, two by two: laid at a quarter repeat a metre, each slab is one 2 m cell
    of a tower grid, so that the player sees where a tower fits."""
    soft = fractal(71, [8, 16], [2, 1])
    grit = Noise(72, 64)
    rng = random.Random(73)
    tones = [[0.90 + 0.08 * rng.random() for _ in range(2)] for _ in range(2)]

    def shade(u, v):
        fu, fv = u * 2 - math.floor(u * 2), v * 2 - math.floor(v * 2)
        edge = min(fu, 1 - fu, fv, 1 - fv)
        joint = smooth(0.0, 0.025, edge)     # the dark joint between slabs
        bevel = 1.0 - smooth(0.025, 0.06, edge)  # a lighter worn rim along each slab's edge
        tone = tones[int(v * 2) % 2][int(u * 2) % 2]
        return (tone * (0.62 + 0.38 * joint) + 0.05 * bevel * joint + 0.05 * (soft(u, v) - 0.5)
                + 0.03 * (grit.at(u, v) - 0.5))
    return picture(shade)


def roof():
    soft = fractal(71, [8, 16], [2, 1])

    def shade(u, v):
        rows = 6
        row = int(v * rows)
        fv = v * rows - row
        fu = (u * 4 + (0.5 if row % 2 else 0.0)) % 1.0
        # Each tile is lighter at its lower, rounded edge and shaded where the row above overlaps.
        round_edge = 1 - 0.10 * (abs(fu - 0.5) * 2) ** 3
        overlap = 0.84 + 0.16 * smooth(0.0, 0.35, fv)
        gap = 1 - 0.10 * (1 - smooth(0.0, 0.04, min(fu, 1 - fu)))
        return overlap * round_edge * gap + 0.04 * (soft(u, v) - 0.5)
    return picture(shade)


def plaster():
    soft = fractal(81, [4, 8, 16], [3, 2, 1])
    return picture(lambda u, v: 0.91 + 0.08 * soft(u, v))


def rock():
    soft = fractal(91, [4, 8, 16, 32], [4, 3, 2, 1])
    veins = cells(92, 3, 0.9)

    def shade(u, v):
        d1, d2, _ = nearest_two(veins, u, v)
        crack = 1 - 0.06 * (1 - smooth(0.0, 0.015, d2 - d1))
        return (0.82 + 0.16 * soft(u, v)) * crack
    return picture(shade)


def bark():
    grain = fractal(101, [8, 16], [2, 1])

    def shade(u, v):
        ridges = 0.5 + 0.5 * math.sin(2 * math.pi * (6 * u + 0.8 * grain(u * 0.5, v)))
        return 0.84 + 0.10 * ridges + 0.06 * (grain(u, v) - 0.5)
    return picture(shade)


def water():
    soft = fractal(111, [4, 8], [2, 1])

    def shade(u, v):
        w = math.sin(2 * math.pi * (2 * u + 3 * v + 0.8 * soft(u, v)))
        w2 = math.sin(2 * math.pi * (-3 * u + 2 * v + 0.6 * soft(v, u)))
        return 0.92 + 0.04 * w + 0.03 * w2
    return picture(shade, (0.97, 1.0, 1.0))


TEXTURES = {
    "grass": grass, "dirt": dirt, "sand": sand, "planks": planks, "cobble": cobble, "blocks": blocks,
    "roof": roof, "plaster": plaster, "rock": rock, "bark": bark, "water": water, "slabs": slabs,
}

# material asset -> (texture, repeats a metre)
MATERIALS = {
    "materials/grass": ("grass", 0.25),
    "materials/grass_dark": ("grass", 0.25),
    "materials/earth": ("dirt", 0.3),
    "materials/stone": ("cobble", 0.5),
    "materials/wood": ("planks", 0.5),
    "materials/looks/path": ("dirt", 0.3),
    "materials/looks/trodden": ("dirt", 0.3),
    "materials/looks/stone": ("blocks", 0.7),
    "materials/world/bark": ("bark", 0.8),
    "materials/world/plaster": ("plaster", 0.3),
    "materials/world/rock": ("rock", 0.4),
    "materials/world/roof": ("roof", 0.5),
    "materials/world/stone": ("cobble", 0.5),
    "materials/world/wood": ("planks", 0.5),
    "materials/world/water": ("water", 0.2),
    "materials/race/hay": ("grass", 0.5),
    "materials/sand": ("sand", 0.25),
    "intro_ride/grass": ("grass", 0.25),
    "intro_ride/earth": ("dirt", 0.3),
    "hud/placement_pad": ("slabs", 0.25),
}

# Materials this script writes whole (the texture entries are added from MATERIALS).
OWN_MATERIALS = {
    "materials/sand": {"type": "Platform::Material", "name": "Sand", "shader": "Standard",
                       "colors": [{"name": "_Color", "value": "#D8C08A"}]},
}


def set_entry(material, list_name, name, value):
    entries = [e for e in material.get(list_name, []) if e.get("name") != name]
    entries.append({"name": name, "value": value})
    material[list_name] = entries


def textured(asset, material):
    """The material document of `asset` with its texture entries from MATERIALS (as it is when the
    table does not name it)."""
    if asset in MATERIALS:
        texture, repeats = MATERIALS[asset]
        set_entry(material, "textures", "_MainTex", {"asset": "textures/" + texture})
        set_entry(material, "vectors", "_TextureTiling", [repeats, repeats, 0, 0])
        set_entry(material, "floats", "_BoxMapping", 1)
    return material


def wire(asset):
    path = os.path.join(ROOT, "assets", asset + ".json")
    with open(path) as f:
        text = f.read()
    material = textured(asset, json.loads(text))
    # Keep the file's own indentation, so that its generator's next run changes only what it owns.
    second = text.split("\n")[1] if "\n" in text else ""
    indent = len(second) - len(second.lstrip(" ")) or 2
    with open(path, "w") as f:
        json.dump(material, f, indent=indent)
        f.write("\n")


def main():
    for name, make in TEXTURES.items():
        write_png(os.path.join(ROOT, "textures", name + ".png"), SIZE, SIZE, make())
    for asset, material in OWN_MATERIALS.items():
        with open(os.path.join(ROOT, "assets", asset + ".json"), "w") as f:
            json.dump(textured(asset, copy.deepcopy(material)), f, indent=2)
            f.write("\n")
    for asset in MATERIALS:
        wire(asset)
    print(f"{len(TEXTURES)} textures written, {len(MATERIALS)} materials wired")


if __name__ == "__main__":
    main()
