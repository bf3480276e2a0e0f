#!/usr/bin/env python3
"""Pictures for the interface, tinted by their image's colour, and their sprites.

A white ring, a white disc and a thin rim, smooth-edged, for radial fills (cooldown rings and
timers) and round on-screen controls: content/textures/hud_ring.png, hud_disc.png, hud_rim.png and
content/assets/hud/ring.json, disc.json, rim.json.

Icons (ICONS below): grey-on-transparent pictures, 128 x 128, drawn from shapes at 4 x 4 samples a
pixel and averaged, so their edges are smooth. The greys shade a picture (a coin's rim darker than
its face) and the sprite's or the image's colour gives the hue. Each becomes
content/textures/icon_NAME.png and the sprite content/assets/hud/icon_NAME.json; the two star
sprites the menus swap (menus/star_achieved, menus/star_empty) get the star pictures.
Deterministic: the same bytes on every run."""

import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
SIZE = 128


def coverage(d, inner, outer):
    """How much of a pixel whose centre is d from the middle lies between the two radii."""
    return max(0.0, min(1.0, outer - d + 0.5)) * max(0.0, min(1.0, d - inner + 0.5))


def picture(inner, outer):
    rows = []
    c = SIZE / 2.0
    for y in range(SIZE):
        row = bytearray([0])  # no filter
        for x in range(SIZE):
            d = math.hypot(x + 0.5 - c, y + 0.5 - c)
            row += bytes([255, 255, 255, round(255 * coverage(d, inner, outer))])
        rows.append(bytes(row))
    return b"".join(rows)


SAMPLES = 4  # per pixel along each axis


# Shapes are tests of a point (u, v) of the picture, both 0..1, v downwards.
def circle(cx, cy, r):
    return lambda u, v: (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def annulus(cx, cy, inner, outer):
    return lambda u, v: inner * inner <= (u - cx) ** 2 + (v - cy) ** 2 <= outer * outer


def ellipse(cx, cy, rx, ry):
    return lambda u, v: ((u - cx) / rx) ** 2 + ((v - cy) / ry) ** 2 <= 1.0


def box(x0, y0, x1, y1, r=0.0):
    """An axis-aligned rectangle with corners rounded by r."""
    def inside(u, v):
        dx = max(x0 + r - u, 0.0, u - (x1 - r))
        dy = max(y0 + r - v, 0.0, v - (y1 - r))
        return x0 <= u <= x1 and y0 <= v <= y1 and dx * dx + dy * dy <= r * r
    return inside


def capsule(ax, ay, bx, by, r):
    """Points within r of the segment a-b."""
    lx, ly = bx - ax, by - ay
    length = lx * lx + ly * ly

    def inside(u, v):
        t = max(0.0, min(1.0, ((u - ax) * lx + (v - ay) * ly) / length))
        px, py = ax + t * lx - u, ay + t * ly - v
        return px * px + py * py <= r * r
    return inside


def polygon(points):
    """Even-odd fill of the closed outline."""
    edges = list(zip(points, points[1:] + points[:1]))

    def inside(u, v):
        hit = False
        for (x0, y0), (x1, y1) in edges:
            if (y0 > v) != (y1 > v) and u < x0 + (v - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit
    return inside


def union(*shapes):
    return lambda u, v: any(s(u, v) for s in shapes)


def minus(shape, cut):
    return lambda u, v: shape(u, v) and not cut(u, v)


def star_points(cx, cy, outer, inner, spikes=5, turn=0.0):
    pts = []
    for i in range(spikes * 2):
        a = math.pi * i / spikes + turn
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return pts


def draw(layers):
    """Paints (shape, grey, alpha) layers in order, each over the ones before; grey None cuts a hole."""
    rows = []
    n = SAMPLES
    step = 1.0 / (SIZE * n)
    for y in range(SIZE):
        row = bytearray([0])
        for x in range(SIZE):
            total_a = total_g = 0.0
            for sy in range(n):
                v = (y * n + sy + 0.5) * step
                for sx in range(n):
                    u = (x * n + sx + 0.5) * step
                    g = a = 0.0
                    for shape, grey, alpha in layers:
                        if shape(u, v):
                            if grey is None:
                                g = a = 0.0
                            else:
                                g = grey * alpha + g * a * (1.0 - alpha)
                                a = alpha + a * (1.0 - alpha)
                                g = g / a
                    total_a += a
                    total_g += g * a
            alpha = total_a / (n * n)
            grey = total_g / total_a if total_a > 0 else 1.0
            row += bytes([round(255 * grey)] * 3 + [round(255 * alpha)])
        rows.append(bytes(row))
    return b"".join(rows)


def star():
    return [(polygon(star_points(0.5, 0.53, 0.47, 0.2)), 1.0, 1.0)]


def star_outline():
    # A soft shape, a faint fill inside a clear edge: an unearned star reads as a place for one.
    outer = polygon(star_points(0.5, 0.53, 0.47, 0.2))
    inner = polygon(star_points(0.5, 0.53, 0.33, 0.14))
    return [(outer, 1.0, 0.3), (minus(outer, inner), 1.0, 1.0)]


def coin():
    return [(circle(0.5, 0.5, 0.46), 0.72, 1.0), (circle(0.5, 0.5, 0.37), 1.0, 1.0),
            (annulus(0.5, 0.5, 0.3, 0.33), 0.82, 1.0), (box(0.44, 0.28, 0.56, 0.72, 0.06), 0.78, 1.0)]


def heart():
    def inside(u, v):
        x = (u - 0.5) / 0.36
        y = (0.47 - v) / 0.36
        return (x * x + y * y - 1.0) ** 3 - x * x * y ** 3 <= 0.0
    return [(inside, 1.0, 1.0)]


def lock():
    shackle = minus(annulus(0.5, 0.4, 0.15, 0.25), box(0.0, 0.4, 1.0, 1.0))
    legs = union(box(0.25, 0.4, 0.35, 0.52), box(0.65, 0.4, 0.75, 0.52))
    body = box(0.18, 0.48, 0.82, 0.92, 0.08)
    hole = union(circle(0.5, 0.65, 0.07), polygon([(0.46, 0.66), (0.54, 0.66), (0.57, 0.81), (0.43, 0.81)]))
    return [(union(shackle, legs), 0.8, 1.0), (body, 1.0, 1.0), (hole, None, 1.0)]


def pause():
    return [(box(0.25, 0.2, 0.42, 0.8, 0.05), 1.0, 1.0), (box(0.58, 0.2, 0.75, 0.8, 0.05), 1.0, 1.0)]


def bolt():
    return [(polygon([(0.6, 0.03), (0.2, 0.56), (0.46, 0.56), (0.36, 0.97), (0.8, 0.4), (0.54, 0.4),
                      (0.68, 0.03)]), 1.0, 1.0)]


def cannon():
    barrel = polygon([(0.16, 0.62), (0.26, 0.76), (0.9, 0.35), (0.82, 0.22)])
    muzzle = capsule(0.83, 0.24, 0.92, 0.37, 0.06)
    wheel = circle(0.38, 0.72, 0.2)
    return [(union(barrel, muzzle), 0.78, 1.0), (wheel, 1.0, 1.0), (annulus(0.38, 0.72, 0.12, 0.14), 0.7, 1.0),
            (circle(0.38, 0.72, 0.045), 0.7, 1.0), (box(0.1, 0.9, 0.9, 0.96, 0.03), 0.8, 1.0)]


def frost():
    arms = []
    for i in range(6):
        a = math.pi * i / 3
        dx, dy = math.sin(a), -math.cos(a)
        arms.append(capsule(0.5, 0.5, 0.5 + 0.42 * dx, 0.5 + 0.42 * dy, 0.045))
        for along, length in ((0.22, 0.12), (0.32, 0.08)):
            bx, by = 0.5 + along * dx, 0.5 + along * dy
            for side in (-1, 1):
                b = a + side * math.pi / 4
                arms.append(capsule(bx, by, bx + length * math.sin(b), by - length * math.cos(b), 0.035))
    return [(union(*arms), 1.0, 1.0), (polygon(star_points(0.5, 0.5, 0.13, 0.09, 6)), 1.0, 1.0)]


def mint():
    layers = []
    for i, y in enumerate((0.8, 0.66, 0.52)):
        layers += [(union(ellipse(0.5, y, 0.36, 0.11), box(0.14, y - 0.08, 0.86, y)), 0.72, 1.0),
                   (ellipse(0.5, y - 0.08, 0.36, 0.11), 1.0, 1.0)]
    layers += [(ellipse(0.5, 0.44, 0.25, 0.065), 0.85, 1.0)]
    # The turning coin above the stack.
    layers += [(ellipse(0.5, 0.2, 0.1, 0.15), 0.72, 1.0), (ellipse(0.5, 0.2, 0.065, 0.11), 1.0, 1.0)]
    return layers


def rocket():
    body = union(ellipse(0.5, 0.42, 0.15, 0.36), box(0.35, 0.42, 0.65, 0.74))
    fins = union(polygon([(0.35, 0.5), (0.17, 0.76), (0.17, 0.86), (0.35, 0.74)]),
                 polygon([(0.65, 0.5), (0.83, 0.76), (0.83, 0.86), (0.65, 0.74)]),
                 box(0.46, 0.6, 0.54, 0.86, 0.02))
    flame = polygon([(0.4, 0.76), (0.6, 0.76), (0.5, 0.98)])
    return [(flame, 0.8, 0.9), (fins, 0.75, 1.0), (body, 1.0, 1.0), (circle(0.5, 0.36, 0.07), None, 1.0),
            (annulus(0.5, 0.36, 0.07, 0.095), 0.75, 1.0)]


def super_tower():
    tiers = union(box(0.14, 0.74, 0.86, 0.94, 0.02), box(0.24, 0.54, 0.76, 0.76, 0.02),
                  box(0.34, 0.38, 0.66, 0.56, 0.02))
    merlons = union(*[box(x, 0.68, x + 0.1, 0.76) for x in (0.14, 0.45, 0.76)])
    barrels = union(capsule(0.24, 0.63, 0.07, 0.63, 0.04), capsule(0.76, 0.63, 0.93, 0.63, 0.04),
                    capsule(0.34, 0.46, 0.19, 0.46, 0.035), capsule(0.66, 0.46, 0.81, 0.46, 0.035))
    orb = circle(0.5, 0.2, 0.11)
    halo = annulus(0.5, 0.2, 0.15, 0.18)
    return [(barrels, 0.7, 1.0), (union(tiers, merlons), 0.85, 1.0), (halo, 1.0, 0.8), (orb, 1.0, 1.0)]


def hay_bale():
    return [(box(0.1, 0.22, 0.9, 0.82, 0.14), 1.0, 1.0), (ellipse(0.78, 0.52, 0.12, 0.3), 0.82, 1.0),
            (box(0.32, 0.22, 0.38, 0.82), 0.7, 1.0), (box(0.58, 0.22, 0.64, 0.82), 0.7, 1.0)]


def bag():
    sack = union(ellipse(0.5, 0.66, 0.34, 0.28), polygon([(0.36, 0.42), (0.64, 0.42), (0.58, 0.3), (0.42, 0.3)]))
    top = polygon([(0.3, 0.12), (0.42, 0.3), (0.58, 0.3), (0.7, 0.12), (0.5, 0.2)])
    return [(union(sack, top), 1.0, 1.0), (box(0.38, 0.28, 0.62, 0.34, 0.03), 0.7, 1.0)]


# name: (drawing, sprite name, sprite colour or None for white)
ICONS = {
    "star": (star, "Star Icon", None),
    "star_outline": (star_outline, "Star Outline Icon", None),
    "coin": (coin, "Coin Icon", None),
    "heart": (heart, "Heart Icon", None),
    "lock": (lock, "Lock Icon", None),
    "pause": (pause, "Pause Icon", None),
    "hay_bale": (hay_bale, "Hay Bale Icon", None),
    "bag": (bag, "Bag Icon", None),
    # The towers' icons carry their kind's accent, so the sidebar's image stays white.
    "tower_bolt": (bolt, "Bolt Tower Icon", "#F7D84A"),
    "tower_cannon": (cannon, "Cannon Tower Icon", "#C3CAD6"),
    "tower_frost": (frost, "Frost Tower Icon", "#A8E6FA"),
    "tower_mint": (mint, "Mint Tower Icon", "#F5C242"),
    "tower_rocket": (rocket, "Rocket Tower Icon", "#F29E38"),
    "tower_super": (super_tower, "Super Tower Icon", "#8EE07A"),
}
# The menus' star sprites: their colours tell an earned star (gold) from one still to earn.
STARS = {"star_achieved": ("Star", "star", "#F2B233"), "star_empty": ("Star Outline", "star_outline", "#C9B99A")}


def write_json(path, data, indent=2):
    with open(path, "w") as f:
        json.dump(data, f, indent=indent)
        f.write("\n")


def png(raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    half = SIZE / 2.0 - 1.0
    # The ring for radial fills and the stick's base, the disc for knobs and buttons, and a thin
    # rim that outlines a button without reaching into its label.
    pictures = {"ring": ("Ring", picture(half * 0.72, half)), "disc": ("Disc", picture(-1.0, half)),
                "rim": ("Rim", picture(half * 0.9, half))}
    for key, (name, raw) in pictures.items():
        os.makedirs(os.path.join(ROOT, "textures"), exist_ok=True)
        with open(os.path.join(ROOT, "textures", "hud_" + key + ".png"), "wb") as f:
            f.write(png(raw))
        sprite = {"type": "Platform::Sprite", "name": name, "texture": {"asset": "textures/hud_" + key}}
        with open(os.path.join(ROOT, "assets", "hud", key + ".json"), "w") as f:
            json.dump(sprite, f, indent=2)
            f.write("\n")
    for key, (drawing, name, colour) in ICONS.items():
        with open(os.path.join(ROOT, "textures", "icon_" + key + ".png"), "wb") as f:
            f.write(png(draw(drawing())))
        sprite = {"type": "Platform::Sprite", "name": name, "texture": {"asset": "textures/icon_" + key}}
        if colour:
            sprite["color"] = colour
        write_json(os.path.join(ROOT, "assets", "hud", "icon_" + key + ".json"), sprite)
    for key, (name, picture_key, colour) in STARS.items():
        write_json(os.path.join(ROOT, "assets", "menus", key + ".json"),
                   {"type": "Platform::Sprite", "name": name, "color": colour,
                    "texture": {"asset": "textures/icon_" + picture_key}}, indent=1)


if __name__ == "__main__":
    main()
