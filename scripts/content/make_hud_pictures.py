#!/usr/bin/env python3
"""Pictures for the interface: a white ring, a white disc and a thin rim, smooth-edged, for radial
fills (cooldown rings and timers) and round on-screen controls, tinted by their image's colour;
and their sprites.

Writes content/textures/hud_ring.png, hud_disc.png, hud_rim.png and the sprites
content/assets/hud/ring.json, disc.json, rim.json. Deterministic: the same bytes on every run."""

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


if __name__ == "__main__":
    main()
