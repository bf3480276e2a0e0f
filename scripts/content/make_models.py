#!/usr/bin/env python3
"""Writes the game's generated low-poly models as glTF 2.0 files (content/models/NAME.gltf), the
format artists export from their modelling tools; the engine reads them as "models/NAME" meshes.

Each model is a list of parts (a prism or a box with a colour); the shared writer (gltf_writer.py)
turns every face away from its part's centre, flat-shades it and colours it per vertex. Run again
after changing a part.
"""
import math

from gltf_writer import rgb, write_centred


def prism(sides, radius, y0, y1, color, top_radius=None, x=0.0, z=0.0, turn=0.0):
    """Faces of a prism (a cone when top_radius is 0) standing on y0."""
    top = radius if top_radius is None else top_radius
    ring = lambda r, y: [(x + r * math.cos(turn + 2 * math.pi * i / sides), y, z + r * math.sin(turn + 2 * math.pi * i / sides))
                         for i in range(sides)]
    lo, hi = ring(radius, y0), ring(top, y1)
    centre = (x, (y0 + y1) / 2, z)
    faces = []
    for i in range(sides):
        j = (i + 1) % sides
        faces.append(([lo[i], hi[j], lo[j]], color, centre))
        faces.append(([lo[i], hi[i], hi[j]], color, centre))
    for i in range(1, sides - 1):
        faces.append(([lo[0], lo[i], lo[i + 1]], color, centre))
        if top > 0:
            faces.append(([hi[0], hi[i + 1], hi[i]], color, centre))
    return faces


def box(cx, cy, cz, sx, sy, sz, color, tilt=0.0):
    c, s = math.cos(tilt), math.sin(tilt)
    pts = {}
    for dx in (-1, 1):
        for dy in (-1, 1):
            for dz in (-1, 1):
                y, zz = dy * sy / 2, dz * sz / 2
                pts[(dx, dy, dz)] = (cx + dx * sx / 2, cy + y * c - zz * s, cz + y * s + zz * c)
    quads = [((1, -1, -1), (1, 1, -1), (1, 1, 1), (1, -1, 1)), ((-1, -1, 1), (-1, 1, 1), (-1, 1, -1), (-1, -1, -1)),
             ((-1, 1, -1), (-1, 1, 1), (1, 1, 1), (1, 1, -1)), ((-1, -1, 1), (-1, -1, -1), (1, -1, -1), (1, -1, 1)),
             ((-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1)), ((1, -1, -1), (-1, -1, -1), (-1, 1, -1), (1, 1, -1))]
    faces = []
    for a, b, cc, d in quads:
        faces.append(([pts[a], pts[b], pts[cc]], color, (cx, cy, cz)))
        faces.append(([pts[a], pts[cc], pts[d]], color, (cx, cy, cz)))
    return faces


STONE, DARK, WATER, WOOD, ROOF = rgb("#C9C2B4"), rgb("#A39C8E"), rgb("#4FA7D9"), rgb("#9A6B3F"), rgb("#B5482F")
well = (prism(8, 1.0, 0.0, 0.8, STONE, turn=math.pi / 8) + prism(8, 1.05, 0.8, 0.95, DARK, 1.0, turn=math.pi / 8) +
        prism(8, 0.8, 0.6, 0.62, WATER, turn=math.pi / 8) +
        box(-0.9, 1.5, 0, 0.16, 1.8, 0.16, WOOD) + box(0.9, 1.5, 0, 0.16, 1.8, 0.16, WOOD) +
        box(0, 2.2, 0, 1.9, 0.1, 0.1, WOOD) +
        box(0, 2.55, -0.45, 2.4, 0.12, 1.1, ROOF, 0.6) + box(0, 2.55, 0.45, 2.4, 0.12, 1.1, ROOF, -0.6))
write_centred("well", well)
print("models written")
