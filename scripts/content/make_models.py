#!/usr/bin/env python3
"""Writes the game's generated low-poly models as glTF 2.0 files (content/models/NAME.gltf), the
format artists export from their modelling tools; the engine reads them as "models/NAME" meshes.

Each model is a list of parts (a prism or a box with a colour); faces are flat-shaded (their own
corners and normal) and coloured per vertex. Run again after changing a part.
"""
import base64
import json
import math
import os
import struct

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "models")


def rgb(hexcolor):
    h = hexcolor.lstrip("#")
    return [int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)] + [1.0]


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


def facing_out(faces):
    """Orders every triangle counter-clockwise seen from outside the part's centre."""
    out = []
    for tri, color, centre in faces:
        mid = [sum(p[i] for p in tri) / 3 for i in range(3)]
        a, b, c = tri
        u = [b[i] - a[i] for i in range(3)]
        v = [c[i] - a[i] for i in range(3)]
        n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        if sum(n[i] * (mid[i] - centre[i]) for i in range(3)) < 0:
            tri, n = [a, c, b], [-k for k in n]
        out.append((tri, color, n))
    return out


def write_model(name, faces):
    positions, normals, colors = [], [], []
    for tri, color, n in facing_out(faces):
        length = math.sqrt(sum(k * k for k in n)) or 1.0
        n = [k / length for k in n]
        for p in tri:
            positions += p
            normals += n
            colors += color
    count = len(positions) // 3
    blob = struct.pack(f"<{len(positions)}f", *positions) + struct.pack(f"<{len(normals)}f", *normals) + \
        struct.pack(f"<{len(colors)}f", *colors)
    lo = [min(positions[i::3]) for i in range(3)]
    hi = [max(positions[i::3]) for i in range(3)]
    gltf = {
        "asset": {"version": "2.0", "generator": "Rampart make_models.py"},
        "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0, "name": name}],
        "meshes": [{"name": name, "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "COLOR_0": 2}, "mode": 4}]}],
        "buffers": [{"byteLength": len(blob), "uri": "data:application/octet-stream;base64," +
                     base64.b64encode(blob).decode()}],
        "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": count * 12},
                        {"buffer": 0, "byteOffset": count * 12, "byteLength": count * 12},
                        {"buffer": 0, "byteOffset": count * 24, "byteLength": count * 16}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": count, "type": "VEC3", "min": lo, "max": hi},
                      {"bufferView": 1, "componentType": 5126, "count": count, "type": "VEC3"},
                      {"bufferView": 2, "componentType": 5126, "count": count, "type": "VEC4"}],
    }
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".gltf"), "w") as f:
        json.dump(gltf, f)
        f.write("\n")


STONE, DARK, WATER, WOOD, ROOF = rgb("#C9C2B4"), rgb("#A39C8E"), rgb("#4FA7D9"), rgb("#9A6B3F"), rgb("#B5482F")
well = (prism(8, 1.0, 0.0, 0.8, STONE, turn=math.pi / 8) + prism(8, 1.05, 0.8, 0.95, DARK, 1.0, turn=math.pi / 8) +
        prism(8, 0.8, 0.6, 0.62, WATER, turn=math.pi / 8) +
        box(-0.9, 1.5, 0, 0.16, 1.8, 0.16, WOOD) + box(0.9, 1.5, 0, 0.16, 1.8, 0.16, WOOD) +
        box(0, 2.2, 0, 1.9, 0.1, 0.1, WOOD) +
        box(0, 2.55, -0.45, 2.4, 0.12, 1.1, ROOF, 0.6) + box(0, 2.55, 0.45, 2.4, 0.12, 1.1, ROOF, -0.6))
from gltf_writer import write_centred as write_model  # noqa: E402  the shared writer, with UVs
write_model("well", well)
print("models written")
