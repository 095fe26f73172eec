#!/usr/bin/env python3
"""Writes city.json, the static city of MainPlay: ground, a street grid with kerbed blocks,
buildings, parks and squares, the police station, the harbour with its quays and the sea, the
airfield with its runway, the train line with its stations, and the named spawn points.

The layout is made by rule from a fixed seed, so running this again gives the same file.
Run: python3 content/city/make_city.py
"""
import json
import os
import random

rng = random.Random(20240611)

STREET_W = 16.0
KERB = 0.15
SPACING = 100.0
LAND_X = (-900.0, 700.0)   # the coast runs along x = 700, the sea lies east of it
LAND_Z = (-900.0, 900.0)
STREETS_X = [-800.0 + SPACING * i for i in range(15)]   # north-south streets at these x
STREETS_Z = [-800.0 + SPACING * i for i in range(17)]   # east-west streets at these z
AIRFIELD = (-900.0, -350.0, -900.0, -450.0)             # x0, x1, z0, z1: no streets or blocks here

GREY = [0.22, 0.22, 0.24]
PAVEMENT = [0.62, 0.6, 0.56]
GRASS = [0.30, 0.55, 0.25]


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


city = {"version": 1, "name": "MainPlay"}
cx = (LAND_X[0] + LAND_X[1]) / 2
cz = (LAND_Z[0] + LAND_Z[1]) / 2
city["ground"] = box("Ground", cx, -0.5, cz, LAND_X[1] - LAND_X[0], 1.0, LAND_Z[1] - LAND_Z[0], [0.35, 0.42, 0.3])

# Streets: flat strips on the ground, split where the airfield is.
streets = []
for i, x in enumerate(STREETS_X):
    z0 = AIRFIELD[3] + 20 if AIRFIELD[0] <= x <= AIRFIELD[1] else LAND_Z[0] + 20
    z1 = LAND_Z[1] - 60
    streets.append({"name": "Street_NS_%02d" % i, "from": [x, z0], "to": [x, z1], "width": STREET_W})
for i, z in enumerate(STREETS_Z):
    x0 = AIRFIELD[1] + 20 if AIRFIELD[2] <= z <= AIRFIELD[3] else LAND_X[0] + 20
    streets.append({"name": "Street_EW_%02d" % i, "from": [x0, z], "to": [LAND_X[1] - 20, z], "width": STREET_W})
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
                trees.append(box("Tree_%d_%d_%d" % (int(x), int(z), t), tx, KERB + 3, tz, 1.0, 6.0, 1.0, [0.2, 0.4, 0.15]))
            continue
        if key in SQUARES:
            squares.append(box(SQUARES[key], x, KERB / 2, z, block_size, KERB, block_size, [0.7, 0.66, 0.6]))
            continue
        blocks.append(box(name, x, KERB / 2, z, block_size, KERB, block_size, PAVEMENT))
        if key == POLICE:
            police_station = box("PoliceStation", x, KERB + 7, z + 10, 50, 14, 36, [0.25, 0.35, 0.7])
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
                shade = rng.uniform(0.45, 0.8)
                buildings.append(box("Building_%d" % len(buildings), bx, KERB + h / 2, bz, w, h, d,
                                     [r1(shade), r1(shade * 0.95), r1(shade * 0.9)]))
city["blocks"] = blocks
city["buildings"] = buildings
city["parks"] = parks
city["trees"] = trees
city["squares"] = squares
city["policeStation"] = police_station

# Harbour: a kerb-high promenade (low enough to step up on) along the coast, quays out into the sea.
city["sea"] = box("Sea", 1150.0, -1.5, 0.0, 900.0, 2.0, 2400.0, [0.1, 0.3, 0.55])
quays = [box("HarbourPromenade", 690.0, 0.15, 0.0, 20.0, 0.3, 1700.0, PAVEMENT)]
for i, z in enumerate((-450.0, -250.0, -50.0, 150.0, 350.0)):
    quays.append(box("Quay_%d" % i, 760.0, 0.15, z, 120.0, 0.3, 24.0, [0.5, 0.48, 0.45]))
quays.append(box("HarbourOffice", 650.0, 5.0, 250.0, 24.0, 10.0, 16.0, [0.6, 0.5, 0.4]))
city["quays"] = quays

# Airfield: runway and apron, hangars and the tower.
ax0, ax1, az0, az1 = AIRFIELD
city["airfield"] = {
    "surfaces": [
        box("Runway", (ax0 + ax1) / 2, 0.05, -780.0, 480.0, 0.1, 45.0, [0.15, 0.15, 0.16]),
        box("Taxiway", (ax0 + ax1) / 2, 0.05, -700.0, 400.0, 0.1, 20.0, [0.2, 0.2, 0.21]),
        box("Apron", -620.0, 0.05, -560.0, 300.0, 0.1, 90.0, [0.3, 0.3, 0.3]),
    ],
    "buildings": [
        box("Hangar_0", -740.0, 7.0, -500.0, 50.0, 14.0, 30.0, [0.55, 0.55, 0.5]),
        box("Hangar_1", -680.0, 7.0, -500.0, 50.0, 14.0, 30.0, [0.55, 0.55, 0.5]),
        box("ControlTower", -480.0, 12.0, -510.0, 10.0, 24.0, 10.0, [0.8, 0.8, 0.75]),
    ],
}

# Train line: along the north edge and down the west side, with three stations.
path = [[x, 0.3, 860.0] for x in range(660, -861, -120)]
path += [[-860.0, 0.3, z] for z in range(740, -381, -120)]
city["rail"] = {
    "path": [[float(p[0]), p[1], float(p[2])] for p in path],
    "stations": [
        box("Station_East", 420.0, 0.175, 846.0, 120.0, 0.35, 10.0, [0.65, 0.6, 0.55]),
        box("Station_Central", -60.0, 0.175, 846.0, 120.0, 0.35, 10.0, [0.65, 0.6, 0.55]),
        box("Station_West", -846.0, 0.175, 100.0, 10.0, 0.35, 120.0, [0.65, 0.6, 0.55]),
    ],
}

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
print("wrote %s: %d streets, %d blocks, %d buildings" % (out, len(streets), len(blocks), len(buildings)))
