#!/usr/bin/env python3
"""Writes city.json, the static city of MainPlay: ground, a street grid with kerbed blocks,
buildings, parks and squares, the police station, the harbour with its quays and the sea, the
airfield with its runway, the train line with its stations, the street props (lamps, benches, bins,
signs and hydrants) and the named spawn points.

The layout is made by rule from a fixed seed, so running this again gives the same file.
Run: python3 content/city/make_city.py
"""
import json
import os
import random

rng = random.Random(20240611)

# The city's colours come from the one palette in look.json (the window's light model is there too).
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "look.json")) as f:
    PALETTE = json.load(f)["palette"]

STREET_W = 16.0
KERB = 0.15
SPACING = 100.0
LAND_X = (-900.0, 700.0)   # the coast runs along x = 700, the sea lies east of it
LAND_Z = (-900.0, 900.0)
STREETS_X = [-800.0 + SPACING * i for i in range(15)]   # north-south streets at these x
STREETS_Z = [-800.0 + SPACING * i for i in range(17)]   # east-west streets at these z
AIRFIELD = (-900.0, -350.0, -900.0, -450.0)             # x0, x1, z0, z1: no streets or blocks here

GREY = PALETTE["street"]
PAVEMENT = PALETTE["pavement"]
GRASS = PALETTE["grass"]


def r1(v):
    return round(v, 2)


def box(name, cx, cy, cz, sx, sy, sz, color, yaw=0.0):
    e = {"name": name, "center": [r1(cx), r1(cy), r1(cz)], "size": [r1(sx), r1(sy), r1(sz)], "color": color}
    if yaw:
        e["yaw"] = r1(yaw)
    return e


def in_airfield(x, z, margin=0.0):
    x0, x1, z0, z1 = AIRFIELD
    return x0 - margin <= x <= x1 + margin and z0 - margin <= z <= z1 + margin


LANE_W = 3.5          # two lanes each way fill the 16 m street but for the kerb margin
STOP = 12.0           # vehicles stop this far from a crossing's centre, behind the crosswalk
CORNER = 10.0         # sidewalks run this far from a street's centre line, on the pavement
WALK_Y = KERB         # sidewalks are on the kerbed blocks
STUB_MIN = 25.0       # a street end closer than this to its last crossing gets no lanes
RANK = {"EW": 1, "NS": 0, "Harbour": 2}  # at a crossing the highest-ranked street has right of way


def make_lanes(streets):
    """The lane network on the streets: two lanes each way (right-hand traffic) between crossings,
    connector lanes over each crossing (straight on, left, right; a U-turn where nothing else leads
    on), sidewalks on both sides of every street and crosswalks over every street at each crossing.
    Everything follows the street centre lines above, so lanes and streets never disagree."""
    def kind(name):
        return name.split("_")[1]

    # Crossings: where two street centre lines meet inside both streets; street ends far enough
    # from their last crossing become dead ends.
    nodes = {}  # (x, z) -> set of street names
    on_street = {st["name"]: [] for st in streets}
    def add_node(p, name):
        key = (round(p[0], 2), round(p[1], 2))
        nodes.setdefault(key, set()).add(name)
        if key not in on_street[name]:
            on_street[name].append(key)
    def inside(st, p):
        (x0, z0), (x1, z1) = st["from"], st["to"]
        return min(x0, x1) - 1e-6 <= p[0] <= max(x0, x1) + 1e-6 and min(z0, z1) - 1e-6 <= p[1] <= max(z0, z1) + 1e-6
    for a in streets:
        for b in streets:
            if a["name"] >= b["name"]:
                continue
            if (a["from"][0] == a["to"][0]) == (b["from"][0] == b["to"][0]):
                continue  # parallel
            ns, ew = (a, b) if a["from"][0] == a["to"][0] else (b, a)
            p = (ns["from"][0], ew["from"][1])
            if inside(ns, p) and inside(ew, p):
                add_node(p, a["name"])
                add_node(p, b["name"])
    axis_of = {}
    for st in streets:
        vertical = st["from"][0] == st["to"][0]
        axis_of[st["name"]] = 1 if vertical else 0
        key = lambda k: k[1] if vertical else k[0]
        pts = sorted(on_street[st["name"]], key=key)
        for end in (st["from"], st["to"]):
            e = (round(end[0], 2), round(end[1], 2))
            if pts and min(abs(key(e) - key(q)) for q in pts) >= STUB_MIN:
                add_node(e, st["name"])
        on_street[st["name"]] = sorted(on_street[st["name"]], key=key)

    node_list = sorted(nodes)
    node_id = {k: i for i, k in enumerate(node_list)}
    junctions = [[k[0], k[1]] for k in node_list]
    DIRS = [(1, 0), (0, 1), (-1, 0), (0, -1)]  # +x, +z, -x, -z
    legs = {}  # (node, dir) -> (other node, street name)
    for name, pts in on_street.items():
        for a, b in zip(pts, pts[1:]):
            d = (0 if b[0] > a[0] else 2) if axis_of[name] == 0 else (1 if b[1] > a[1] else 3)
            legs[(a, d)] = (b, name)
            legs[(b, (d + 2) % 4)] = (a, name)

    lanes = []
    def add(kind_, path, **kw):
        lane = {"kind": kind_, "path": [[round(p[0], 2), round(p[1], 2), round(p[2], 2)] for p in path]}
        lane.update(kw)
        lanes.append(lane)
        return len(lanes) - 1
    def right_of(d):
        return (d[1], -d[0])

    # Street lanes, two each way, k = 0 next to the centre line.
    street = {}
    for (a, d), (b, name) in legs.items():
        dx, dz = DIRS[d]
        rx, rz = right_of(DIRS[d])
        top = max(RANK[kind(s)] for s in nodes[b])
        ids = []
        for k in range(2):
            off = LANE_W * (k + 0.5)
            p0 = (a[0] + dx * STOP + rx * off, 0.0, a[1] + dz * STOP + rz * off)
            p1 = (b[0] - dx * STOP + rx * off, 0.0, b[1] - dz * STOP + rz * off)
            ids.append(add("road", [p0, p1], approach=node_id[b], **({"yield": True} if RANK[kind(name)] < top else {})))
        lanes[ids[0]]["right"] = ids[1]
        lanes[ids[1]]["left"] = ids[0]
        street[(a, d)] = ids

    def bezier(p0, c, p1, n=6):
        out = []
        for i in range(n + 1):
            t = i / n
            out.append(tuple(p0[j] * (1 - t) ** 2 + c[j] * 2 * t * (1 - t) + p1[j] * t * t for j in range(3)))
        return out

    # Connectors over each crossing.
    for node in node_list:
        for d in range(4):
            back = (node, (d + 2) % 4)
            if back not in legs:
                continue
            prev = legs[back][0]
            ins = street[(prev, d)]
            for k in range(2):
                outs = []
                for turn in (0, 1, 3, 2):
                    od = (d + turn) % 4
                    if turn == 2 and outs:
                        break
                    if (node, od) not in legs:
                        continue
                    out = street[(node, od)][k]
                    p0 = tuple(lanes[ins[k]]["path"][-1])
                    p1 = tuple(lanes[out]["path"][0])
                    if turn == 0:
                        path = [p0, p1]
                    else:
                        off = LANE_W * (k + 0.5)
                        ri, ro = right_of(DIRS[d]), right_of(DIRS[od])
                        if turn == 2:
                            c = (node[0] + DIRS[d][0] * STOP, 0.0, node[1] + DIRS[d][1] * STOP)
                        else:
                            c = (node[0] + (ri[0] + ro[0]) * off, 0.0, node[1] + (ri[1] + ro[1]) * off)
                        path = bezier(p0, c, p1)
                    outs.append(add("road", path, junction=node_id[node], next=[out], speed=13.9 if turn == 0 else 6.0))
                lanes[ins[k]]["next"] = outs

    # Walking: corners at (+-CORNER, +-CORNER) round every crossing; sidewalks from corner to corner
    # along each street, and round each crossing's four sides (a crosswalk where a street leaves).
    corner_edges = []  # (corner a, corner b) with corners as (x, z)
    for (a, d), (b, name) in legs.items():
        if d not in (0, 1):
            continue  # each street stretch once
        dx, dz = DIRS[d]
        rx, rz = right_of(DIRS[d])
        for side in (1, -1):
            ca = (a[0] + (dx + rx * side) * CORNER, a[1] + (dz + rz * side) * CORNER)
            cb = (b[0] + (-dx + rx * side) * CORNER, b[1] + (-dz + rz * side) * CORNER)
            corner_edges.append((ca, cb))
    for node in node_list:
        cs = [(node[0] + sx * CORNER, node[1] + sz * CORNER) for sx, sz in ((1, 1), (-1, 1), (-1, -1), (1, -1))]
        for i in range(4):
            corner_edges.append((cs[i], cs[(i + 1) % 4]))
    walk = []  # lane id, start corner, end corner
    for ca, cb in corner_edges:
        for s, e in ((ca, cb), (cb, ca)):
            dx, dz = e[0] - s[0], e[1] - s[1]
            length = (dx * dx + dz * dz) ** 0.5
            rx, rz = dz / length * 0.5, -dx / length * 0.5   # walkers keep to the right
            lid = add("walk", [(s[0] + rx, WALK_Y, s[1] + rz), (e[0] + rx, WALK_Y, e[1] + rz)])
            walk.append((lid, (round(s[0], 2), round(s[1], 2)), (round(e[0], 2), round(e[1], 2))))
    starting = {}
    for lid, s, e in walk:
        starting.setdefault(s, []).append((lid, e))
    for lid, s, e in walk:
        options = [o for o, oe in starting.get(e, []) if oe != s]
        if not options:
            options = [o for o, oe in starting.get(e, [])]
        lanes[lid]["next"] = options

    return {"version": 1, "roadSpacing": 3.0, "walkSpacing": 2.0, "junctions": junctions, "lanes": lanes}


city = {"version": 1, "name": "MainPlay"}
cx = (LAND_X[0] + LAND_X[1]) / 2
cz = (LAND_Z[0] + LAND_Z[1]) / 2
city["ground"] = box("Ground", cx, -0.5, cz, LAND_X[1] - LAND_X[0], 1.0, LAND_Z[1] - LAND_Z[0], PALETTE["ground"])

# Streets: flat strips on the ground, split where the airfield is.
streets = []
for i, x in enumerate(STREETS_X):
    z0 = AIRFIELD[3] + 20 if AIRFIELD[0] <= x <= AIRFIELD[1] else LAND_Z[0] + 20
    z1 = LAND_Z[1] - 60
    streets.append({"name": "Street_NS_%02d" % i, "from": [x, z0], "to": [x, z1], "width": STREET_W})
for i, z in enumerate(STREETS_Z):
    x0 = AIRFIELD[1] + 20 if AIRFIELD[2] <= z <= AIRFIELD[3] else LAND_X[0] + 20
    streets.append({"name": "Street_EW_%02d" % i, "from": [x0, z], "to": [LAND_X[1] - 20, z], "width": STREET_W})
# The harbour road runs along the coast behind the promenade; every east-west street ends on it.
HARBOUR_X = 660.0
streets.append({"name": "Street_Harbour", "from": [HARBOUR_X, STREETS_Z[0]], "to": [HARBOUR_X, STREETS_Z[-1]], "width": STREET_W})
city["streets"] = streets

# Blocks between the streets; a few are kept for the station, parks and squares.
POLICE = (-50.0, -50.0)
PARKS = {(-250.0, 250.0), (150.0, 450.0), (350.0, -350.0), (-550.0, 550.0)}
SQUARES = {(-50.0, 250.0): "CentralSquare", (250.0, 50.0): "MarketSquare"}
block_size = SPACING - STREET_W
blocks, buildings, parks, squares, trees = [], [], [], [], []
police_station = None
for x in [v + SPACING / 2 for v in STREETS_X[:-1]]:
    for z in [v + SPACING / 2 for v in STREETS_Z[:-1]]:
        if in_airfield(x, z, 40):
            continue
        name = "Block_%d_%d" % (int(x), int(z))
        key = (x, z)
        if key in PARKS:
            parks.append(box("Park_%d_%d" % (int(x), int(z)), x, KERB / 2, z, block_size, KERB, block_size, GRASS))
            for t in range(6):
                tx = x + rng.uniform(-30, 30)
                tz = z + rng.uniform(-30, 30)
                trees.append(box("Tree_%d_%d_%d" % (int(x), int(z), t), tx, KERB + 3, tz, 1.0, 6.0, 1.0, PALETTE["tree"]))
            continue
        if key in SQUARES:
            squares.append(box(SQUARES[key], x, KERB / 2, z, block_size, KERB, block_size, PALETTE["square"]))
            continue
        blocks.append(box(name, x, KERB / 2, z, block_size, KERB, block_size, PAVEMENT))
        if key == POLICE:
            police_station = box("PoliceStation", x, KERB + 7, z + 10, 50, 14, 36, PALETTE["policeStation"])
            continue
        # Four lots; taller towers near the middle of the city.
        centrality = max(0.0, 1.0 - (abs(x) + abs(z)) / 1200.0)
        for lx in (-1, 1):
            for lz in (-1, 1):
                w = rng.uniform(22, 34)
                d = rng.uniform(22, 34)
                h = rng.uniform(8, 20) + centrality * rng.uniform(0, 60)
                bx = x + lx * 20 + rng.uniform(-2, 2)
                bz = z + lz * 20 + rng.uniform(-2, 2)
                shade = rng.uniform(*PALETTE["facadeShade"])
                tint = PALETTE["facadeTint"]
                buildings.append(box("Building_%d" % len(buildings), bx, KERB + h / 2, bz, w, h, d,
                                     [r1(shade), r1(shade * tint[0]), r1(shade * tint[1])]))
city["blocks"] = blocks
city["buildings"] = buildings
city["parks"] = parks
city["trees"] = trees
city["squares"] = squares
city["policeStation"] = police_station

# Harbour: a kerb-high promenade (low enough to step up on) along the coast, quays out into the sea.
city["sea"] = box("Sea", 1150.0, -1.5, 0.0, 900.0, 2.0, 2400.0, PALETTE["sea"])
quays = [box("HarbourPromenade", 690.0, 0.15, 0.0, 20.0, 0.3, 1700.0, PAVEMENT)]
for i, z in enumerate((-450.0, -250.0, -50.0, 150.0, 350.0)):
    quays.append(box("Quay_%d" % i, 760.0, 0.15, z, 120.0, 0.3, 24.0, PALETTE["quay"]))
quays.append(box("HarbourOffice", 630.0, 5.0, 250.0, 24.0, 10.0, 16.0, PALETTE["harbourOffice"]))
city["quays"] = quays

# Airfield: runway and apron, hangars and the tower.
ax0, ax1, az0, az1 = AIRFIELD
city["airfield"] = {
    "surfaces": [
        box("Runway", (ax0 + ax1) / 2, 0.05, -780.0, 480.0, 0.1, 45.0, PALETTE["runway"]),
        box("Taxiway", (ax0 + ax1) / 2, 0.05, -700.0, 400.0, 0.1, 20.0, PALETTE["taxiway"]),
        box("Apron", -620.0, 0.05, -560.0, 300.0, 0.1, 90.0, PALETTE["apron"]),
    ],
    "buildings": [
        box("Hangar_0", -740.0, 7.0, -500.0, 50.0, 14.0, 30.0, PALETTE["hangar"]),
        box("Hangar_1", -680.0, 7.0, -500.0, 50.0, 14.0, 30.0, PALETTE["hangar"]),
        box("ControlTower", -480.0, 12.0, -510.0, 10.0, 24.0, 10.0, PALETTE["controlTower"]),
    ],
}

# Train line: along the north edge and down the west side, with three stations.
path = [[x, 0.3, 860.0] for x in range(660, -861, -120)]
path += [[-860.0, 0.3, z] for z in range(740, -381, -120)]
city["rail"] = {
    "path": [[float(p[0]), p[1], float(p[2])] for p in path],
    "stations": [
        box("Station_East", 420.0, 0.175, 846.0, 120.0, 0.35, 10.0, PALETTE["platform"]),
        box("Station_Central", -60.0, 0.175, 846.0, 120.0, 0.35, 10.0, PALETTE["platform"]),
        box("Station_West", -846.0, 0.175, 100.0, 10.0, 0.35, 120.0, PALETTE["platform"]),
    ],
}

# Street props along the kerb of every lot: a lamp on each side (staggered across the street, so
# a stretch of street has one on either side, 44 m apart), and now and then a bench with its bin, a bin on
# its own, a sign before the crossing or a hydrant. A second generator keeps the lots above as
# they were. Each kind's box is its model's bounds; a prop's position is its box's footprint centre.
PROP_KINDS = {
    "lamp": {"size": [0.32, 6.5, 1.57], "shape": "cylinder", "tag": "StreetLight", "color": PALETTE["lampPost"],
             "solid": {"center": [0.0, 0.0, -0.645], "size": [0.3, 6.5, 0.3]}},
    "bench": {"size": [1.6, 0.84, 0.49], "shape": "box", "tag": "Probs", "color": PALETTE["bench"]},
    "bin": {"size": [0.58, 0.9, 0.57], "shape": "cylinder", "tag": "Probs", "color": PALETTE["bins"][0]},
    "sign": {"size": [0.08, 2.79, 0.68], "shape": "box", "tag": "Probs", "color": PALETTE["signs"][0],
             "solid": {"center": [0.0, 0.0, 0.0], "size": [0.1, 2.79, 0.1]}},
    "hydrant": {"size": [0.44, 0.8, 0.34], "shape": "cylinder", "tag": "Hydrant", "color": PALETTE["hydrant"]},
}
# Where each kind's post stands in its box, from the box's centre towards the street (+z of the model);
# a lamp's solid part is its post, not the arm over the road.
POST_OFFSET = {"lamp": -0.645, "bench": 0.005, "bin": -0.007, "sign": 0.0, "hydrant": 0.0}
BIN_COLOURS = PALETTE["bins"]
SIGN_COLOURS = PALETTE["signs"]
prop_rng = random.Random(20261224)
props = []
KERB_LINE = block_size / 2 - 0.55   # posts stand this far from the lot's centre, clear of the walkers


def add_prop(kind, prefix, x, z, yaw, color=None, y=KERB):
    e = {"name": "%s_%d" % (prefix, len(props)), "kind": kind, "position": [r1(x), y, r1(z)], "yaw": r1(yaw)}
    if color:
        e["color"] = color
    props.append(e)


lots = [(b["center"][0], b["center"][2]) for b in blocks + parks + squares]
for lx, lz in lots:
    # The four sides: the way out to the street (nx, nz), along the kerb (tx, tz), the model's yaw.
    for nx, nz, yaw in ((1, 0, 90.0), (-1, 0, -90.0), (0, 1, 0.0), (0, -1, 180.0)):
        tx, tz = -nz, nx
        def at(kind, along, out=0.0, lx=lx, lz=lz, nx=nx, nz=nz, tx=tx, tz=tz):
            d = KERB_LINE - POST_OFFSET[kind] + out
            return lx + nx * d + tx * along, lz + nz * d + tz * along
        stagger = 22.0  # (along turns with the side: the lot across the street has its lamp 44 m on)
        x, z = at("lamp", stagger)
        add_prop("lamp", "StreetLight", x, z, yaw)
        roll = prop_rng.random()
        if roll < 0.3:
            x, z = at("bench", -stagger * 0.45)
            add_prop("bench", "Bench", x, z, yaw)
            x, z = at("bin", -stagger * 0.45 + 1.4)
            add_prop("bin", "Bin", x, z, yaw, prop_rng.choice(BIN_COLOURS))
        elif roll < 0.5:
            x, z = at("bin", -stagger * 0.3)
            add_prop("bin", "Bin", x, z, yaw, prop_rng.choice(BIN_COLOURS))
        if prop_rng.random() < 0.35:
            x, z = at("sign", 35.0)
            add_prop("sign", "Sign", x, z, yaw, prop_rng.choice(SIGN_COLOURS))
        if prop_rng.random() < 0.3:
            x, z = at("hydrant", -stagger * 1.45)
            add_prop("hydrant", "Hydrant", x, z, yaw)
# Lamps along the harbour promenade, lighting the road side.
for z in range(-775, 776, 50):  # between the streets that end on the promenade
    add_prop("lamp", "StreetLight", 681.0 + POST_OFFSET["lamp"], float(z), -90.0, y=0.3)
city["propKinds"] = PROP_KINDS
city["props"] = props

px, _, pz = police_station["center"]
city["spawns"] = [
    {"name": "PlayerSpawnPoint", "position": [px, 0.0, -100.0], "yaw": 90.0},  # on the street before the station
    {"name": "PoliceStationSpawn", "position": [px + 20.0, KERB, pz - 30.0], "yaw": 180.0},
    {"name": "HarbourSpawn", "position": [760.0, 0.3, -50.0], "yaw": 90.0},
    {"name": "AirfieldSpawn", "position": [-620.0, 0.1, -560.0], "yaw": 90.0},
    {"name": "TrainStationSpawn", "position": [-60.0, 0.35, 846.0], "yaw": 270.0},
    {"name": "CentralSquareSpawn", "position": [-50.0, KERB, 250.0], "yaw": 0.0},
    {"name": "ParkSpawn", "position": [-250.0, KERB, 210.0], "yaw": 0.0},
    {"name": "MarketSpawn", "position": [250.0, KERB, 50.0], "yaw": 0.0},
]

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "city.json")
with open(out, "w") as f:
    json.dump(city, f, indent=1)
    f.write("\n")
lanes = make_lanes(streets)
lanes_out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lanes.json")
with open(lanes_out, "w") as f:
    json.dump(lanes, f, separators=(",", ":"))
    f.write("\n")
print("wrote %s: %d lanes, %d junctions" % (lanes_out, len(lanes["lanes"]), len(lanes["junctions"])))
print("wrote %s: %d streets, %d blocks, %d buildings, %d props" % (out, len(streets), len(blocks), len(buildings), len(props)))
