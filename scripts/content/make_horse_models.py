#!/usr/bin/env python3
"""Writes the horse and the rider as glTF 2.0 models with their animation clips
(content/models/horse.gltf, content/models/rider.gltf).

Each moving part is a node of its own (the legs jointed at the knee, the neck, head and tail of
the horse; the torso, head, arms and legs of the rider), so that clips can swing it. Parts are
low-poly solids with flat normals; every primitive names its material ("Coat", "Mane", "Shirt"…)
and has white vertex colours, so the game recolours a part by its material (the roster's looks).
Coordinates are the game's: metres, +x right, +y up, +z forward; the horse's origin is at its
hooves, the rider's at the seat. Clips are LINEAR keys sampled from the gait's motion; the horse's
gait clips carry "Footfall" events (the leg's number) where each hoof lands. Deterministic: run
again after changing a part or a motion, and commit the output.
"""
import base64
import json
import math
import os
import struct

from gltf_writer import face_uv

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "models")


def rgb(hexcolor):
    h = hexcolor.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 4) for i in (0, 2, 4)] + [1.0]


# --- solids: lists of triangles (three points) and the centre they face away from ---------------

def ring(centre, rx, rz, sides, turn=math.pi / 8, axis="y"):
    """Corners of a polygon round `centre`, across the y axis (or the z axis)."""
    cx, cy, cz = centre
    pts = []
    for i in range(sides):
        a = turn + 2 * math.pi * i / sides
        if axis == "y":
            pts.append((cx + rx * math.cos(a), cy, cz + rz * math.sin(a)))
        else:
            pts.append((cx + rx * math.cos(a), cy + rz * math.sin(a), cz))
    return pts


def loft(rings):
    """A closed solid through rings of equal corner counts, capped at both ends."""
    tris = []
    n = len(rings[0])
    for lo, hi in zip(rings, rings[1:]):
        for i in range(n):
            j = (i + 1) % n
            tris.append([lo[i], hi[j], lo[j]])
            tris.append([lo[i], hi[i], hi[j]])
    for cap in (rings[0], rings[-1]):
        for i in range(1, n - 1):
            tris.append([cap[0], cap[i], cap[i + 1]])
    return tris


def frustum(y0, y1, w0, d0, w1, d1, x=0.0, z0=0.0, z1=None):
    """A tapered box along y: bottom w0 × d0 at y0 (centred at z0), top w1 × d1 at y1."""
    z1 = z0 if z1 is None else z1
    rect = lambda y, w, d, z: [(x - w / 2, y, z - d / 2), (x + w / 2, y, z - d / 2), (x + w / 2, y, z + d / 2),
                               (x - w / 2, y, z + d / 2)]
    return loft([rect(y0, w0, d0, z0), rect(y1, w1, d1, z1)])


def rotate(p, euler):
    """A point turned by Euler angles in degrees, composed as yaw(y) · pitch(x) · roll(z)."""
    x, y, z = p
    ax, ay, az = (math.radians(a) for a in euler)
    x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
    y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
    x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
    return (x, y, z)


def box(centre, size, euler=(0, 0, 0)):
    sx, sy, sz = (s / 2 for s in size)
    place = lambda p: tuple(c + k for c, k in zip(centre, rotate(p, euler)))
    return [[place(p) for p in tri] for tri in frustum(-sy, sy, 2 * sx, 2 * sz, 2 * sx, 2 * sz)]


def cone_z(base_centre, radius, length, sides=4):
    """A pyramid along -z (ears)."""
    cx, cy, cz = base_centre
    base = ring((cx, cy, cz), radius, radius * 0.6, sides, math.pi / 4, axis="z")
    tip = (cx, cy, cz - length)
    tris = [[base[i], tip, base[(i + 1) % sides]] for i in range(sides)]
    tris += [[base[0], base[i], base[i + 1]] for i in range(1, sides - 1)]
    return tris


def centre_of(tris):
    pts = [p for t in tris for p in t]
    return tuple(sum(p[i] for p in pts) / len(pts) for i in range(3))


def facing_out(tris, centre):
    """Orders every triangle counter-clockwise seen from outside, with its flat normal."""
    out = []
    for a, b, c in tris:
        u = [b[i] - a[i] for i in range(3)]
        v = [c[i] - a[i] for i in range(3)]
        n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        mid = [(a[i] + b[i] + c[i]) / 3 for i in range(3)]
        if sum(n[i] * (mid[i] - centre[i]) for i in range(3)) < 0:
            b, c, n = c, b, [-k for k in n]
        length = math.sqrt(sum(k * k for k in n)) or 1.0
        out.append(([a, b, c], [k / length for k in n]))
    return out


def part(*solids):
    """Solids of one material, each kept facing out from its own centre."""
    faces = []
    for tris in solids:
        faces += facing_out(tris, centre_of(tris))
    return faces


# --- rotations and the glTF writer ---------------------------------------------------------------

def quat(euler):
    """glTF quaternion (x, y, z, w) of Euler angles in degrees: yaw(y) · pitch(x) · roll(z)."""
    def axis(i, deg):
        h = math.radians(deg) / 2
        q = [0.0, 0.0, 0.0, math.cos(h)]
        q[i] = math.sin(h)
        return q

    def mul(a, b):
        ax, ay, az, aw = a
        bx, by, bz, bw = b
        return [aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
                aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz]

    return mul(mul(axis(1, euler[1]), axis(0, euler[0])), axis(2, euler[2]))


class Model:
    def __init__(self, name, materials):
        self.name = name
        self.materials = list(materials.items())
        self.nodes = []  # (name, parent index, translation, euler, {material: faces})
        self.clips = []

    def node(self, name, parent, at, euler=(0, 0, 0), **parts):
        self.nodes.append((name, parent, at, euler, parts))
        return len(self.nodes) - 1

    def path(self, index):
        name, parent = self.nodes[index][0], self.nodes[index][1]
        return name if parent < 0 else self.path(parent) + "/" + name

    def write(self):
        blob = bytearray()
        views, accessors = [], []

        def add(values, fmt, kind, count, bounds=False):
            data = struct.pack(f"<{len(values)}{fmt}", *values)
            while len(blob) % 4:
                blob.append(0)
            views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data)})
            blob.extend(data)
            acc = {"bufferView": len(views) - 1, "componentType": 5126 if fmt == "f" else 5125,
                   "count": count, "type": kind}
            if bounds:
                width = 3
                acc["min"] = [min(values[i::width]) for i in range(width)]
                acc["max"] = [max(values[i::width]) for i in range(width)]
            accessors.append(acc)
            return len(accessors) - 1

        material_index = {name: i for i, (name, _) in enumerate(self.materials)}
        meshes, nodes = [], []
        for name, parent, at, euler, parts in self.nodes:
            node = {"name": name}
            if any(a != 0 for a in at):
                node["translation"] = [round(a, 5) for a in at]
            if any(a != 0 for a in euler):
                node["rotation"] = [round(q, 6) for q in quat(euler)]
            if parts:
                prims = []
                for material, faces in parts.items():
                    pos, nor, uv = [], [], []
                    for tri, n in faces:
                        for p in tri:
                            pos += [round(k, 5) for k in p]
                            nor += [round(k, 5) for k in n]
                            uv += [round(k, 5) for k in face_uv(p, n)]
                    count = len(pos) // 3
                    prims.append({"attributes": {"POSITION": add(pos, "f", "VEC3", count, True),
                                                 "NORMAL": add(nor, "f", "VEC3", count),
                                                 "TEXCOORD_0": add(uv, "f", "VEC2", count),
                                                 "COLOR_0": add([1.0] * (count * 4), "f", "VEC4", count)},
                                  "material": material_index[material], "mode": 4})
                meshes.append({"name": name, "primitives": prims})
                node["mesh"] = len(meshes) - 1
            nodes.append(node)
        for i, (_, parent, _, _, _) in enumerate(self.nodes):
            if parent >= 0:
                nodes[parent].setdefault("children", []).append(i)

        animations = []
        for clip in self.clips:
            samplers, channels = [], []
            for node_index, target, times, values in clip["channels"]:
                width = 4 if target == "rotation" else 3
                samplers.append({"input": add(times, "f", "SCALAR", len(times)),
                                 "output": add([round(v, 6) for v in values], "f", "VEC4" if width == 4 else "VEC3",
                                               len(times)),
                                 "interpolation": "LINEAR"})
                channels.append({"sampler": len(samplers) - 1, "target": {"node": node_index, "path": target}})
            extras = {"wrapMode": clip["wrap"]}
            if clip["events"]:
                extras["events"] = clip["events"]
            animations.append({"name": clip["name"], "samplers": samplers, "channels": channels, "extras": extras})
        for a in accessors:  # glTF asks for the bounds of animation inputs
            if a["type"] == "SCALAR":
                view = views[a["bufferView"]]
                data = struct.unpack_from(f"<{a['count']}f", blob, view["byteOffset"])
                a["min"], a["max"] = [min(data)], [max(data)]

        gltf = {
            "asset": {"version": "2.0", "generator": "Rampart make_horse_models.py"},
            "scene": 0, "scenes": [{"nodes": [i for i, n in enumerate(self.nodes) if n[1] < 0]}],
            "nodes": nodes, "meshes": meshes,
            "materials": [{"name": name, "pbrMetallicRoughness": {"baseColorFactor": color, "metallicFactor": 0.0,
                                                                  "roughnessFactor": 0.85}}
                          for name, color in self.materials],
            "animations": animations,
            "buffers": [{"byteLength": len(blob),
                         "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(blob)).decode()}],
            "bufferViews": views, "accessors": accessors,
        }
        os.makedirs(OUT, exist_ok=True)
        with open(os.path.join(OUT, self.name + ".gltf"), "w") as f:
            json.dump(gltf, f, separators=(",", ":"))
            f.write("\n")

    def clip(self, name, length, keys, pose, wrap="Loop", events=()):
        """A clip of `keys` + 1 LINEAR keys over `length` seconds; pose(share of the clip) gives
        {node path: ("rotation", euler) or ("translation", xyz)}."""
        by_path = {self.path(i): i for i in range(len(self.nodes))}
        samples = [pose(k / keys) for k in range(keys + 1)]
        times = [round(length * k / keys, 5) for k in range(keys + 1)]
        channels = []
        for path in samples[0]:
            target = samples[0][path][0]
            values = []
            for s in samples:
                kind, v = s[path]
                values += quat(v) if kind == "rotation" else list(v)
            channels.append((by_path[path], target, times, values))
        self.clips.append({"name": name, "wrap": wrap, "channels": channels,
                           "events": [dict(e) for e in events]})


# --- the horse -----------------------------------------------------------------------------------

COAT, MANE, MUZZLE, HOOF, SADDLE, BLAZE = (rgb("#8C5A2F"), rgb("#3B2414"), rgb("#6B4426"), rgb("#2E2926"),
                                           rgb("#9E3324"), rgb("#F2EDE4"))
NECK_PITCH, HEAD_PITCH, TAIL_PITCH, HIP_HEIGHT = 35.0, 80.0, 25.0, 1.15
LEGS = [("Leg FL", -0.19, 0.72), ("Leg FR", 0.19, 0.72), ("Leg HL", -0.2, -0.7), ("Leg HR", 0.2, -0.7)]

horse = Model("horse", {"Coat": COAT, "Mane": MANE, "Muzzle": MUZZLE, "Hoof": HOOF, "Saddle": SADDLE,
                        "Blaze": BLAZE})


def barrel():
    rings = [((0, 1.5, -1.0), 0.25, 0.27), ((0, 1.46, -0.82), 0.34, 0.38), ((0, 1.4, -0.3), 0.37, 0.41),
             ((0, 1.4, 0.35), 0.36, 0.41), ((0, 1.47, 0.78), 0.31, 0.36), ((0, 1.56, 0.98), 0.22, 0.27)]
    return loft([ring(c, rx, ry, 8, axis="z") for c, rx, ry in rings])


body = horse.node("Body", -1, (0, 0, 0), Coat=part(barrel()),
                  Saddle=part(box((0, 1.81, -0.05), (0.74, 0.09, 0.62)), box((0, 1.88, -0.33), (0.42, 0.12, 0.1)),
                              box((0, 1.86, 0.24), (0.36, 0.1, 0.08))))
neck = horse.node("Neck", body, (0, 1.56, 0.8), (NECK_PITCH, 0, 0),
                  Coat=part(loft([ring((0, -0.1, 0.02), 0.18, 0.27, 8), ring((0, 0.45, 0.0), 0.15, 0.22, 8),
                                  ring((0, 0.98, 0.0), 0.13, 0.17, 8)])),
                  Mane=part(frustum(0.0, 1.0, 0.08, 0.12, 0.07, 0.1, z0=-0.27, z1=-0.18),
                            box((0, 0.5, -0.27), (0.12, 0.16, 0.08)), box((0, 0.8, -0.23), (0.11, 0.14, 0.08))))
head = horse.node("Head", neck, (0, 0.95, 0.02), (HEAD_PITCH, 0, 0),
                  Coat=part(frustum(-0.06, 0.48, 0.27, 0.36, 0.2, 0.25, z0=-0.02, z1=0.03),
                            cone_z((-0.085, -0.02, -0.16), 0.05, 0.2), cone_z((0.085, -0.02, -0.16), 0.05, 0.2)),
                  Muzzle=part(frustum(0.48, 0.66, 0.2, 0.25, 0.17, 0.21, z0=0.03, z1=0.04)),
                  Blaze=part(box((0, 0.22, 0.155), (0.07, 0.34, 0.02))),
                  Mane=part(box((0, 0.02, -0.2), (0.1, 0.16, 0.07))),
                  Hoof=part(box((-0.133, 0.16, -0.04), (0.03, 0.06, 0.07)), box((0.133, 0.16, -0.04), (0.03, 0.06, 0.07))))
legs = []
for name, x, z in LEGS:
    hind = z < 0
    # Shoulders and haunches: the legs widen up into the body, as the muscles do.
    top_w, top_d = (0.25, 0.46) if hind else (0.22, 0.36)
    hip = horse.node(name, body, (x, HIP_HEIGHT, z),
                     Coat=part(frustum(-0.6, 0.24, 0.13, 0.15, top_w, top_d, z0=0.0, z1=-0.06 if hind else 0.03)))
    knee = horse.node("Knee", hip, (0, -0.58, 0),
                      Coat=part(frustum(-0.47, 0.02, 0.1, 0.11, 0.125, 0.14)),
                      Hoof=part(frustum(-0.57, -0.46, 0.15, 0.19, 0.12, 0.14, z0=0.02, z1=0.01)))
    legs.append((hip, knee))
tail = horse.node("Tail", body, (0, 1.6, -0.98), (TAIL_PITCH, 0, 0),
                  Mane=part(frustum(-0.85, 0.06, 0.17, 0.15, 0.1, 0.12, z0=-0.04, z1=0.0),
                            box((0, -0.35, -0.02), (0.16, 0.2, 0.16))))

# Per gait: where each leg is in the cycle (FL, FR, HL, HR), hip swing and knee fold in degrees,
# neck nod, back bob (m), stride cycle (s), how far the neck stretches and the tail lifts.
GAITS = {
    "walk": dict(offsets=(0.25, 0.75, 0.0, 0.5), swing=20, knee=35, nod=5, bob=0.02, length=1.0, stretch=0,
                 lift=0, beats=2),
    "trot": dict(offsets=(0.0, 0.5, 0.5, 0.0), swing=28, knee=60, nod=2, bob=0.06, length=0.7, stretch=0,
                 lift=5, beats=2),
    "canter": dict(offsets=(0.66, 0.33, 0.33, 0.0), swing=36, knee=70, nod=8, bob=0.08, length=0.6, stretch=6,
                   lift=12, beats=1),
    "gallop": dict(offsets=(0.6, 0.5, 0.1, 0.0), swing=46, knee=85, nod=10, bob=0.1, length=0.45, stretch=12,
                   lift=30, beats=1),
    "swim": dict(offsets=(0.0, 0.5, 0.5, 0.0), swing=30, knee=70, nod=3, bob=0.03, length=1.2, stretch=-18,
                 lift=20, beats=2),
}
TWO_PI = 2 * math.pi


def horse_pose(body_y=0.0, hips=(0, 0, 0, 0), knees=(0, 0, 0, 0), neck_pitch=0.0, head_pitch=0.0,
               tail_pitch=0.0, tail_roll=0.0):
    pose = {"Body": ("translation", (0.0, body_y, 0.0))}
    pose["Body/Neck"] = ("rotation", (NECK_PITCH + neck_pitch, 0, 0))
    pose["Body/Neck/Head"] = ("rotation", (HEAD_PITCH + head_pitch, 0, 0))
    pose["Body/Tail"] = ("rotation", (TAIL_PITCH + tail_pitch, 0, tail_roll))
    for i, (name, _, _) in enumerate(LEGS):
        pose["Body/" + name] = ("rotation", (hips[i], 0, 0))
        pose["Body/" + name + "/Knee"] = ("rotation", (knees[i], 0, 0))
    return pose


def gait_pose(g):
    def pose(p):
        hips, knees = [], []
        for i, off in enumerate(g["offsets"]):
            a = TWO_PI * (p + off)
            hips.append(-g["swing"] * math.sin(a))
            # The knee folds while the leg swings forward (the hoof lifts); hocks fold back.
            knees.append(g["knee"] * max(0.0, math.cos(a)) * (1.0 if i < 2 else -0.6))
        beat = math.sin(TWO_PI * p * g["beats"])
        return horse_pose(body_y=g["bob"] * abs(beat), hips=hips, knees=knees,
                          neck_pitch=g["stretch"] + g["nod"] * beat, head_pitch=-0.5 * g["nod"] * beat,
                          tail_pitch=g["lift"] + 4 * beat, tail_roll=5 * math.sin(TWO_PI * p))
    return pose


for name, g in GAITS.items():
    # A hoof lands where its cycle wraps.
    events = [] if name == "swim" else sorted(
        ({"time": round(((1.0 - off) % 1.0) * g["length"], 5), "functionName": "Footfall", "intParameter": leg}
         for leg, off in enumerate(g["offsets"])), key=lambda e: (e["time"], e["intParameter"]))
    horse.clip(name, g["length"], 16, gait_pose(g), events=events)

horse.clip("idle", 3.6, 12, lambda p: horse_pose(
    neck_pitch=1.5 * math.sin(TWO_PI * p), head_pitch=-1.0 * math.sin(TWO_PI * p),
    tail_pitch=2 * math.sin(TWO_PI * 2 * p), tail_roll=6 * math.sin(TWO_PI * p)))


def jump_pose(p):
    tuck = min(1.0, p / 0.35)
    tuck = tuck * tuck * (3 - 2 * tuck)
    # Forelegs folded up under the chest, hind legs trailing out behind.
    return horse_pose(hips=(-35 * tuck, -38 * tuck, 50 * tuck, 46 * tuck),
                      knees=(95 * tuck, 100 * tuck, -22 * tuck, -20 * tuck), neck_pitch=8 * tuck, tail_pitch=30 * tuck)


horse.clip("jump", 0.6, 12, jump_pose, wrap="ClampForever")
horse.write()

# --- the rider -----------------------------------------------------------------------------------

SHIRT, TROUSERS, SKIN, HELMET, BOOTS, WEAPON = (rgb("#4070B5"), rgb("#E8DBBF"), rgb("#E0B58C"), rgb("#2E3A59"),
                                                rgb("#4D3321"), rgb("#D9B359"))
TORSO_PITCH = 8.0
rider = Model("rider", {"Shirt": SHIRT, "Trousers": TROUSERS, "Skin": SKIN, "Helmet": HELMET, "Boots": BOOTS,
                        "Weapon": WEAPON})
for name, side in (("Leg L", -1), ("Leg R", 1)):
    rider.node(name, -1, (0.17 * side, 0.0, 0.0),
               Trousers=part(box((0.1 * side, -0.04, 0.13), (0.17, 0.17, 0.42), (0, 0, 28 * side)),
                             box((0.24 * side, -0.33, 0.27), (0.14, 0.5, 0.15), (-12, 0, 0))),
               Boots=part(box((0.25 * side, -0.6, 0.31), (0.15, 0.12, 0.27))))
torso = rider.node("Torso", -1, (0, 0.05, 0), (TORSO_PITCH, 0, 0),
                   Shirt=part(frustum(0.0, 0.56, 0.38, 0.24, 0.46, 0.26)),
                   Trousers=part(box((0, 0.02, 0), (0.4, 0.1, 0.26))))
rider.node("Head", torso, (0, 0.58, 0.02),
           Skin=part(loft([ring((0, 0.0, 0), 0.06, 0.06, 6), ring((0, 0.08, 0), 0.06, 0.06, 6)]),
                     loft([ring((0, 0.07, 0.01), 0.12, 0.13, 8), ring((0, 0.2, 0.01), 0.135, 0.145, 8),
                           ring((0, 0.32, 0.0), 0.11, 0.12, 8)])),
           Helmet=part(loft([ring((0, 0.22, -0.01), 0.15, 0.16, 8), ring((0, 0.32, -0.01), 0.145, 0.155, 8),
                             ring((0, 0.41, -0.01), 0.07, 0.08, 8)]),
                       loft([ring((0, 0.2, 0.03), 0.2, 0.22, 8), ring((0, 0.23, 0.03), 0.2, 0.22, 8)])))
rider.node("Arm L", torso, (-0.27, 0.5, 0.0), (-50, 0, 0),
           Shirt=part(frustum(-0.46, 0.05, 0.1, 0.1, 0.13, 0.13)), Skin=part(box((0, -0.52, 0), (0.09, 0.1, 0.1))))
arm = rider.node("Arm R", torso, (0.27, 0.5, 0.0),
                 Shirt=part(frustum(-0.46, 0.05, 0.1, 0.1, 0.13, 0.13)),
                 Skin=part(box((0, -0.52, 0), (0.09, 0.1, 0.1))))
rider.node("Weapon", arm, (0, -0.5, 0.05),
           Weapon=part(box((0, 0, 0.42), (0.06, 0.06, 0.95)), box((0, 0, -0.02), (0.22, 0.05, 0.05))))


def rider_pose(sway=0.0, bounce=0.0, rein=0.0, arm_raise=0.0):
    return {"Torso": ("rotation", (TORSO_PITCH + sway, 0, 0)),
            "Torso/Head": ("rotation", (-0.5 * sway, 0, 0)),
            "Torso/Arm L": ("rotation", (-50 + rein, 0, 0)),
            "Torso/Arm R": ("rotation", (25 * arm_raise, 0, 70 * arm_raise)),
            "Leg L": ("translation", (-0.17, bounce, 0)), "Leg R": ("translation", (0.17, bounce, 0))}


rider.clip("idle", 3.0, 12, lambda p: rider_pose(sway=1.5 * math.sin(TWO_PI * p), rein=2 * math.sin(TWO_PI * p)))
rider.clip("ride", 0.5, 8, lambda p: rider_pose(sway=4 * math.sin(TWO_PI * p), bounce=0.015 * math.sin(TWO_PI * p),
                                                 rein=6 * math.sin(TWO_PI * p)))
rider.clip("strike", 0.35, 10, lambda p: rider_pose(arm_raise=math.sin(math.pi * p)), wrap="Once",
           events=[{"time": 0.05, "functionName": "StrikeStart"}, {"time": 0.25, "functionName": "StrikeEnd"}])
rider.write()
print("horse and rider models written")
