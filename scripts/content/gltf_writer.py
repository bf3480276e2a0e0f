"""Low-poly solids and a glTF 2.0 writer for the model generators (content/models/NAME.gltf).

A part is a list of triangles, each `(corners, colour)`, wound counter-clockwise seen from outside
(glTF's front). Parts are built at the origin and moved with `place`; `write_model` flat-shades
every triangle (its own corners and normal), colours it per vertex and gives it TEXCOORD_0 in
metres, projected on the plane the face turns to most, so a tiling texture keeps its scale on
every face. Output is deterministic: the same parts give the same bytes.
"""
import base64
import json
import math
import os
import struct


def rgb(hexcolor):
    h = hexcolor.lstrip("#")
    return [int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)] + [1.0]


def _sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def _cross(u, v):
    return [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]


def _outward(tris, color, centre):
    """Winds every triangle counter-clockwise seen from outside `centre`."""
    out = []
    for tri in tris:
        a, b, c = tri
        n = _cross(_sub(b, a), _sub(c, a))
        mid = [(a[i] + b[i] + c[i]) / 3 for i in range(3)]
        if sum(n[i] * (mid[i] - centre[i]) for i in range(3)) < 0:
            tri = [a, c, b]
        out.append((list(tri), color))
    return out


def _ring(sides, radius, y, turn, sx=1.0, sz=1.0):
    return [(radius * sx * math.cos(turn + 2 * math.pi * i / sides), y,
             radius * sz * math.sin(turn + 2 * math.pi * i / sides)) for i in range(sides)]


def prism(sides, radius, y0, y1, color, top_radius=None, turn=None, sx=1.0, sz=1.0):
    """An upright prism from y0 to y1 (a frustum with top_radius, a cone with 0), centred on the y axis."""
    top = radius if top_radius is None else top_radius
    turn = math.pi / sides if turn is None else turn
    lo, hi = _ring(sides, radius, y0, turn, sx, sz), _ring(sides, top, y1, turn, sx, sz)
    apex = (0.0, y1, 0.0)
    tris = []
    for i in range(sides):
        j = (i + 1) % sides
        if top > 0:
            tris += [[lo[i], hi[j], lo[j]], [lo[i], hi[i], hi[j]]]
        else:
            tris.append([lo[i], apex, lo[j]])
    for i in range(1, sides - 1):
        tris.append([lo[0], lo[i], lo[i + 1]])
        if top > 0:
            tris.append([hi[0], hi[i + 1], hi[i]])
    return _outward(tris, color, (0.0, (y0 + y1) / 2, 0.0))


def box(sx, sy, sz, color, y0=None, taper=1.0):
    """A box centred on the origin (standing on y0 when given); `taper` shrinks its top face."""
    base = -sy / 2 if y0 is None else y0
    pts = {}
    for dx in (-1, 1):
        for dy in (0, 1):
            for dz in (-1, 1):
                k = taper if dy else 1.0
                pts[(dx, dy, dz)] = (dx * sx / 2 * k, base + dy * sy, dz * sz / 2 * k)
    quads = [((1, 0, -1), (1, 1, -1), (1, 1, 1), (1, 0, 1)), ((-1, 0, 1), (-1, 1, 1), (-1, 1, -1), (-1, 0, -1)),
             ((-1, 1, -1), (-1, 1, 1), (1, 1, 1), (1, 1, -1)), ((-1, 0, 1), (-1, 0, -1), (1, 0, -1), (1, 0, 1)),
             ((-1, 0, 1), (1, 0, 1), (1, 1, 1), (-1, 1, 1)), ((1, 0, -1), (-1, 0, -1), (-1, 1, -1), (1, 1, -1))]
    tris = []
    for a, b, c, d in quads:
        tris.append([pts[a], pts[b], pts[c]])
        tris.append([pts[a], pts[c], pts[d]])
    return _outward(tris, color, (0.0, base + sy / 2, 0.0))


def ball(sides, rings, radius, color, sy=1.0):
    """A faceted sphere centred on the origin (squashed along y by sy)."""
    pts = []
    for r in range(1, rings):
        phi = math.pi * r / rings
        pts.append(_ring(sides, radius * math.sin(phi), radius * math.cos(phi) * sy, (r % 2) * math.pi / sides))
    top, bottom = (0.0, radius * sy, 0.0), (0.0, -radius * sy, 0.0)
    tris = []
    for i in range(sides):
        j = (i + 1) % sides
        tris.append([top, pts[0][i], pts[0][j]])
        tris.append([bottom, pts[-1][j], pts[-1][i]])
    for r in range(len(pts) - 1):
        a, b = pts[r], pts[r + 1]
        for i in range(sides):
            j = (i + 1) % sides
            tris.append([a[i], b[i], b[j]])
            tris.append([a[i], b[j], a[j]])
    return _outward(tris, color, (0.0, 0.0, 0.0))


def wedge(sx, sy, sz, color, y0=0.0):
    """A gable roof along x: a triangular prism of width sz standing on y0, ridge at y0 + sy."""
    a, b, c = (-sx / 2, y0, -sz / 2), (-sx / 2, y0, sz / 2), (-sx / 2, y0 + sy, 0.0)
    d, e, f = (sx / 2, y0, -sz / 2), (sx / 2, y0, sz / 2), (sx / 2, y0 + sy, 0.0)
    tris = [[a, b, c], [d, f, e], [a, c, f], [a, f, d], [b, e, f], [b, f, c], [a, d, e], [a, e, b]]
    return _outward(tris, color, (0.0, y0 + sy / 3, 0.0))


def _rotate(p, rx, ry, rz):
    """Yaw (y) after pitch (x) after roll (z), in degrees, as the engine composes Euler angles."""
    x, y, z = p
    c, s = math.cos(math.radians(rz)), math.sin(math.radians(rz))
    x, y = x * c - y * s, x * s + y * c
    c, s = math.cos(math.radians(rx)), math.sin(math.radians(rx))
    y, z = y * c - z * s, y * s + z * c
    c, s = math.cos(math.radians(ry)), math.sin(math.radians(ry))
    x, z = x * c + z * s, -x * s + z * c
    return (x, y, z)


def place(part, at=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
    """The part scaled (positive factors), then turned, then moved to `at`."""
    out = []
    for tri, color in part:
        moved = []
        for p in tri:
            q = _rotate((p[0] * scale[0], p[1] * scale[1], p[2] * scale[2]), *rot)
            moved.append((q[0] + at[0], q[1] + at[1], q[2] + at[2]))
        out.append((moved, color))
    return out


def mirror_x(part):
    """The part mirrored left to right (winding kept facing out)."""
    return [([(-p[0], p[1], p[2]) for p in (tri[0], tri[2], tri[1])], color) for tri, color in part]


def face_uv(p, n):
    ax = max(range(3), key=lambda i: abs(n[i]))
    if ax == 1:
        return [p[0], p[2]]
    if ax == 0:
        return [p[2], p[1]]
    return [p[0], p[1]]


def write_model(folder, name, part, generator):
    """Writes folder/NAME.gltf: one mesh, one triangle primitive with POSITION, NORMAL, TEXCOORD_0
    and COLOR_0. Returns the triangle count."""
    positions, normals, uvs, colors = [], [], [], []
    for tri, color in part:
        n = _cross(_sub(tri[1], tri[0]), _sub(tri[2], tri[0]))
        length = math.sqrt(sum(k * k for k in n))
        if length < 1e-9:
            continue  # a degenerate sliver has no face to shade
        n = [k / length for k in n]
        for p in tri:
            positions += [round(k, 5) for k in p]
            normals += [round(k, 5) for k in n]
            uvs += [round(k, 5) for k in face_uv(p, n)]
            colors += color
    count = len(positions) // 3
    blob = (struct.pack(f"<{len(positions)}f", *positions) + struct.pack(f"<{len(normals)}f", *normals) +
            struct.pack(f"<{len(uvs)}f", *uvs) + struct.pack(f"<{len(colors)}f", *colors))
    lo = [min(positions[i::3]) for i in range(3)]
    hi = [max(positions[i::3]) for i in range(3)]
    views = [(count * 12, "VEC3"), (count * 12, "VEC3"), (count * 8, "VEC2"), (count * 16, "VEC4")]
    offsets = [0, count * 12, count * 24, count * 32]
    gltf = {
        "asset": {"version": "2.0", "generator": "Rampart " + generator},
        "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0, "name": name}],
        "meshes": [{"name": name, "primitives": [
            {"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2, "COLOR_0": 3}, "mode": 4}]}],
        "buffers": [{"byteLength": len(blob),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(blob).decode()}],
        "bufferViews": [{"buffer": 0, "byteOffset": o, "byteLength": size} for o, (size, _) in zip(offsets, views)],
        "accessors": [dict({"bufferView": i, "componentType": 5126, "count": count, "type": kind},
                           **({"min": lo, "max": hi} if i == 0 else {})) for i, (_, kind) in enumerate(views)],
    }
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".gltf"), "w") as f:
        json.dump(gltf, f)
        f.write("\n")
    return count // 3


MODELS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "models"))


def write_centred(name, faces, folder=MODELS, generator="make_models.py"):
    """write_model for faces given as (corners, colour, centre of their part), the form
    make_models.py builds: each triangle is turned to face away from its part's centre."""
    part = []
    for tri, color, centre in faces:
        part += _outward([tri], color, centre)
    return write_model(folder, name, part, generator)
