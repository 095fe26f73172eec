#!/usr/bin/env python3
"""Writes the game's low-poly models as glTF 2.0 binaries (.glb) next to this script.

    python3 content/models/make_models.py

Each model is one mesh in metres, y up, facing +z, with flat normals. Its vertex colours (COLOR_0)
carry the part's colour in rgb and, in alpha, how much the object's own colour replaces it (1: the
paint of a car or the shirt of a walker, 0: the part keeps its colour). The `_MATERIAL` attribute
says how a part is lit: 0 shaded, 1 glowing, 2 and 3 the red and blue halves of a light bar (they
flash in turn while the car is driven), 4 glass, 5 a street lamp's light (glowing at night). People's limbs swing as they walk: a limb's
vertices add 10 x its limb (1 and 3 the leg and arm on the -x side, 2 and 4 on the +x side, where
the holster is: 4 is the gun arm, raised while aiming) and
1000 x the height in centimetres of the joint it turns about to that number. A car's driver door
(limb 5, on the -x side) swings out about its hinge, a vertical line at the door's front edge: its
vertices add 50 and 1000 x (500 + the hinge's z in centimetres). An artist's .glb of
the same name replaces any of these; one without the extra attributes is drawn shaded in its own
colours, and stands still.
"""
import json
import math
import os
import struct

SHADED, GLOW, FLASH_RED, FLASH_BLUE, GLASS, LAMP = 0, 1, 2, 3, 4, 5
DOOR = 5  # the limb code of a car's driver door


class Mesh:
    def __init__(self):
        self.pos, self.nrm, self.col, self.mat = [], [], [], []
        self.limb = 0.0  # added to the material of what is drawn: the limb and its joint, or 0

    def swings(self, limb, joint_height):
        """What follows belongs to `limb` (0: the body), turning about a joint at that height."""
        self.limb = 0.0 if limb == 0 else 10.0 * limb + 1000.0 * round(joint_height * 100)

    def hinged(self, hinge_z):
        """What follows is the driver's door, swinging about a hinge at z = hinge_z."""
        self.limb = 10.0 * DOOR + 1000.0 * (500 + round(hinge_z * 100))

    def tri(self, a, b, c, colour, paint=0.0, mat=SHADED):
        ux, uy, uz = (b[i] - a[i] for i in range(3))
        vx, vy, vz = (c[i] - a[i] for i in range(3))
        n = (uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx)
        ln = math.sqrt(sum(x * x for x in n)) or 1.0
        n = tuple(x / ln for x in n)
        for p in (a, b, c):
            self.pos.append(p)
            self.nrm.append(n)
            self.col.append((colour[0], colour[1], colour[2], paint))
            self.mat.append(float(mat) + self.limb)

    def quad(self, a, b, c, d, *style):
        self.tri(a, b, c, *style)
        self.tri(a, c, d, *style)

    def box(self, centre, size, colour, paint=0.0, mat=SHADED, top_scale=(1.0, 1.0), top_shift=0.0):
        """A box; its top face can be narrower (top_scale in x and z) and slid along z, for cabins
        and bonnets with sloping sides."""
        cx, cy, cz = centre
        hx, hy, hz = (s / 2 for s in size)
        tx, tz = hx * top_scale[0], hz * top_scale[1]
        b = [(cx - hx, cy - hy, cz - hz), (cx + hx, cy - hy, cz - hz), (cx + hx, cy - hy, cz + hz), (cx - hx, cy - hy, cz + hz)]
        t = [(cx - tx, cy + hy, cz - tz + top_shift), (cx + tx, cy + hy, cz - tz + top_shift),
             (cx + tx, cy + hy, cz + tz + top_shift), (cx - tx, cy + hy, cz + tz + top_shift)]
        s = (colour, paint, mat)
        self.quad(b[0], b[1], b[2], b[3], *s)  # bottom
        self.quad(t[3], t[2], t[1], t[0], *s)  # top
        for i in range(4):
            j = (i + 1) % 4
            self.quad(b[j], b[i], t[i], t[j], *s)

    def beam(self, a, b, thickness, colour, paint=0.0, mat=SHADED):
        """A square bar from a to b, `thickness` across (a limb held at an angle)."""
        d = [b[i] - a[i] for i in range(3)]
        ln = math.sqrt(sum(x * x for x in d)) or 1.0
        d = [x / ln for x in d]
        up = (0.0, 1.0, 0.0) if abs(d[1]) < 0.9 else (1.0, 0.0, 0.0)
        u = (d[1] * up[2] - d[2] * up[1], d[2] * up[0] - d[0] * up[2], d[0] * up[1] - d[1] * up[0])
        lu = math.sqrt(sum(x * x for x in u))
        u = [x / lu * thickness / 2 for x in u]
        v = (d[1] * u[2] - d[2] * u[1], d[2] * u[0] - d[0] * u[2], d[0] * u[1] - d[1] * u[0])
        corner = lambda p, su, sv: tuple(p[i] + su * u[i] + sv * v[i] for i in range(3))
        s = (colour, paint, mat)
        ring = [(1, 1), (-1, 1), (-1, -1), (1, -1)]
        for k in range(4):
            (su0, sv0), (su1, sv1) = ring[k], ring[(k + 1) % 4]
            self.quad(corner(a, su0, sv0), corner(a, su1, sv1), corner(b, su1, sv1), corner(b, su0, sv0), *s)
        self.quad(*[corner(b, su, sv) for su, sv in ring], *s)
        self.quad(*[corner(a, su, sv) for su, sv in reversed(ring)], *s)

    def cylinder(self, centre, radius, height, colour, segments=8, paint=0.0, mat=SHADED, top_radius=None, axis="y"):
        top_radius = radius if top_radius is None else top_radius
        cx, cy, cz = centre

        def at(r, a, h):
            u, v = r * math.cos(a), r * math.sin(a)
            if axis == "y":
                return (cx + u, cy + h, cz + v)
            return (cx + h, cy + u, cz + v)  # along x (wheels, arms lying sideways)

        s = (colour, paint, mat)
        h = height / 2
        for k in range(segments):
            a0, a1 = 2 * math.pi * k / segments, 2 * math.pi * (k + 1) / segments
            self.quad(at(radius, a1, -h), at(radius, a0, -h), at(top_radius, a0, h), at(top_radius, a1, h), *s)
            self.tri(at(0, 0, h), at(top_radius, a1, h), at(top_radius, a0, h), *s)
            self.tri(at(0, 0, -h), at(radius, a0, -h), at(radius, a1, -h), *s)

    def ball(self, centre, radius, colour, paint=0.0, mat=SHADED, rings=4, segments=8, squash=1.0):
        cx, cy, cz = centre

        def at(i, k):
            phi = math.pi * i / rings - math.pi / 2
            th = 2 * math.pi * k / segments
            return (cx + radius * math.cos(phi) * math.cos(th), cy + radius * squash * math.sin(phi),
                    cz + radius * math.cos(phi) * math.sin(th))

        for i in range(rings):
            for k in range(segments):
                a, b, c, d = at(i, k), at(i, k + 1), at(i + 1, k + 1), at(i + 1, k)
                self.quad(a, d, c, b, colour, paint, mat)


SKIN = (0.86, 0.68, 0.55)
NAVY = (0.08, 0.11, 0.24)
SHIRT_BLUE = (0.22, 0.36, 0.62)
BLACK = (0.05, 0.05, 0.06)
GOLD = (0.9, 0.72, 0.2)
GLASS_TINT = (0.18, 0.24, 0.3)
WHITE = (0.95, 0.95, 0.95)


def person(m, height=1.8, shirt=SHIRT_BLUE, shirt_paint=0.0, trousers=NAVY, cap=False, belt=False, skirt=False,
           hair=(0.2, 0.13, 0.08), build=1.0, seated=False, driving=False, saluting=False, desk=False,
           reaching=False):
    """A standing figure with its feet at y = 0 (seated: hips at y = 0.55, thighs forward; driving:
    seated with both hands reaching forward to the wheel; desk: seated on a chair, the shins down
    to the floor and both forearms on the desk before him; reaching: standing, the left hand out
    before him at the height of a car's door handle)."""
    k = height / 1.72  # the figure below is 1.72 m to the crown at k = 1
    w = build
    if seated or desk:
        for side in (-1, 1):
            m.box((side * 0.11 * w, 0.55 * k, 0.22 * k), (0.15 * w, 0.15 * k, 0.45 * k), trousers)
            if desk:  # knees bent, feet flat under them
                m.box((side * 0.11 * w, 0.31 * k, 0.39 * k), (0.14 * w, 0.44 * k, 0.15), trousers)
                m.box((side * 0.11 * w, 0.05 * k, 0.42 * k), (0.13 * w, 0.1 * k, 0.26), BLACK)
        hip = 0.55 * k
    else:
        for side in (-1, 1):
            m.swings(1 if side < 0 else 2, 0.87 * k)
            m.box((side * 0.1 * w, 0.05 * k, 0.04), (0.13 * w, 0.1 * k, 0.28), BLACK)  # shoes
            if skirt:
                m.box((side * 0.09 * w, 0.3 * k, 0), (0.1 * w, 0.42 * k, 0.12), SKIN)
            else:
                m.box((side * 0.1 * w, 0.48 * k, 0), (0.15 * w, 0.78 * k, 0.17), trousers)
            m.swings(0, 0)
        if skirt:
            m.box((0, 0.72 * k, 0), (0.36 * w, 0.34 * k, 0.24), trousers, top_scale=(0.85, 0.85))
        hip = 0.87 * k
    if belt:
        m.box((0, hip + 0.04 * k, 0), (0.4 * w, 0.08 * k, 0.24), BLACK)
        m.box((0, hip + 0.04 * k, 0.125), (0.07, 0.05 * k, 0.01), GOLD)
        m.box((0.2 * w, hip + 0.0 * k, 0.02), (0.06, 0.14 * k, 0.14), BLACK)  # holster
    # Torso, wider at the shoulders.
    m.box((0, hip + 0.3 * k, 0), (0.34 * w, 0.5 * k, 0.22), shirt, shirt_paint, top_scale=(1.25, 1.05))
    if cap:  # the uniform: a badge on the chest, epaulettes
        m.box((-0.1 * w, hip + 0.42 * k, 0.116), (0.06, 0.07, 0.01), GOLD)
        for side in (-1, 1):
            m.box((side * 0.17 * w, hip + 0.55 * k, 0), (0.1, 0.02, 0.14), NAVY)
    for side in (-1, 1):
        if driving:  # upper arm forward and down, forearm up to the wheel
            m.box((side * 0.24 * w, hip + 0.4 * k, 0.12), (0.1 * w, 0.12 * k, 0.3), shirt, shirt_paint)
            m.box((side * 0.2 * w, hip + 0.38 * k, 0.36), (0.09 * w, 0.1 * k, 0.22), shirt, shirt_paint)
            m.box((side * 0.18 * w, hip + 0.4 * k, 0.5), (0.08, 0.08, 0.08), SKIN)
            continue
        if desk:  # elbows down at the sides, forearms forward on the desk
            shoulder = (side * 0.22 * w, hip + 0.5 * k, 0.0)
            elbow = (side * 0.25 * w, hip + 0.26 * k, 0.2)
            hand = (side * 0.16 * w, hip + 0.22 * k, 0.5)
            m.beam(shoulder, elbow, 0.1 * w, shirt, shirt_paint)
            m.beam(elbow, hand, 0.09 * w, shirt, shirt_paint)
            m.box(hand, (0.08, 0.05, 0.1), SKIN)
            continue
        if reaching and side < 0:  # the left arm out before him, the hand on an opening door's edge
            shoulder = (-0.22 * w, hip + 0.5 * k, 0.0)
            elbow = (-0.3 * w, hip + 0.4 * k, 0.27)
            hand = (-0.36 * w, hip + 0.33 * k, 0.55)
            m.beam(shoulder, elbow, 0.1 * w, shirt, shirt_paint)
            m.beam(elbow, hand, 0.09 * w, shirt, shirt_paint)
            m.box(hand, (0.07, 0.1, 0.09), SKIN)
            continue
        if saluting and side > 0:  # the right hand at the cap's peak, the elbow out at the side
            shoulder = (0.22 * w, hip + 0.5 * k, 0.0)
            elbow = (0.4 * w, hip + 0.5 * k, 0.1)
            hand = (0.1, hip + 0.78 * k, 0.13)
            m.beam(shoulder, elbow, 0.1 * w, shirt, shirt_paint)
            m.beam(elbow, hand, 0.09 * w, shirt, shirt_paint)
            m.box(hand, (0.08, 0.1, 0.04), SKIN)
            continue
        # The arms hang at the sides.
        if not seated and not reaching:
            m.swings(3 if side < 0 else 4, hip + 0.48 * k)
        m.box((side * 0.26 * w, hip + 0.33 * k, 0), (0.1 * w, 0.32 * k, 0.12), shirt, shirt_paint)
        m.box((side * 0.27 * w, hip + 0.08 * k, 0.01), (0.09 * w, 0.2 * k, 0.1), SKIN)  # forearm, hand
        if belt and side > 0:  # the officer's pistol in the gun hand, pointing down the arm
            m.box((side * 0.27 * w, hip - 0.1 * k, 0.03), (0.04, 0.2, 0.08), BLACK)
        m.swings(0, 0)
    m.box((0, hip + 0.6 * k, 0), (0.1, 0.08 * k, 0.1), SKIN)  # neck
    head = hip + 0.74 * k
    m.ball((0, head, 0), 0.12 * k, SKIN, squash=1.15)
    if cap:
        m.cylinder((0, head + 0.11 * k, 0), 0.13 * k, 0.06 * k, NAVY, segments=10, top_radius=0.145 * k)
        m.box((0, head + 0.09 * k, 0.13 * k), (0.2 * k, 0.02, 0.1 * k), BLACK)  # peak
        m.box((0, head + 0.12 * k, 0.14 * k), (0.05, 0.04, 0.01), GOLD)
    else:
        m.ball((0, head + 0.04 * k, -0.01), 0.125 * k, hair, squash=0.9)


def driver_door(m, hinge_z, length, y0, y1, x, colour, paint, window=None, opening=(0.1, 0.1, 0.11)):
    """The driver's door on the -x side: a dark opening on the body at x, and over it the door
    from y0 to y1, its front edge on the hinge at hinge_z, swinging out. window: the door's glass
    above it, (x at its foot, x at its head, height of its head, z of its front edge at the head)."""
    if opening:
        m.box((-x - 0.004, (y0 + y1) / 2, hinge_z - length / 2), (0.008, y1 - y0 + 0.03, length + 0.03), opening)
    m.hinged(hinge_z)
    zc = hinge_z - length / 2 - 0.01
    m.box((-x - 0.014, (y0 + y1) / 2, zc), (0.012, y1 - y0, length - 0.02), colour, paint)
    m.box((-x - 0.024, y1 - 0.1, hinge_z - length + 0.14), (0.014, 0.035, 0.14), (0.55, 0.56, 0.58))  # handle
    if window:
        xb, xt, yt, zt = window
        rear = hinge_z - length + 0.04
        a, b = (-xb - 0.014, y1, hinge_z - 0.04), (-xb - 0.014, y1, rear)
        c, d = (-xt - 0.014, yt, rear), (-xt - 0.014, yt, zt)
        m.quad(a, b, c, d, GLASS_TINT, 0, GLASS)
        m.beam(b, c, 0.03, colour, paint)  # the frame's rear post
    m.swings(0, 0)


def car(m, length, width, height, bonnet=0.3, boot=0.2, cabin_len=0.45, police=False, van=False, base=0.3):
    """A car body resting with its wheels' axles at y = base - ... ; the body runs from `base` up."""
    body_h = (height - base) * (0.45 if not van else 0.5)
    y0 = base + body_h / 2
    paint = (0.8, 0.8, 0.8)
    m.box((0, y0, 0), (width, body_h, length), paint, 1.0, top_scale=(0.97, 0.98))
    m.box((0, base + 0.08, 0), (width * 1.01, 0.16, length * 1.01), (0.12, 0.12, 0.13))  # sills and bumpers
    cab_h = height - base - body_h
    if van:
        cab_len = length * 0.78
        cz = -length * 0.1
        m.box((0, base + body_h + cab_h / 2, cz), (width * 0.96, cab_h, cab_len), paint, 1.0, top_scale=(0.97, 0.98))
        # windscreen and side windows of the cab
        m.box((0, base + body_h + cab_h * 0.6, cz + cab_len / 2 + 0.01), (width * 0.86, cab_h * 0.55, 0.02), GLASS_TINT, 0, GLASS)
        # the right side window; the left one is in the driver's door
        m.box((width * 0.485, base + body_h + cab_h * 0.6, cz + cab_len / 2 - 0.5), (0.02, cab_h * 0.5, 0.8),
              GLASS_TINT, 0, GLASS)
        hinge, door_len = cz + cab_len / 2 - 0.05, 0.95
        driver_door(m, hinge, door_len, base + 0.16, base + body_h - 0.02, width * 0.5, paint, 1.0,
                    window=(width * 0.48, width * 0.48, base + body_h + cab_h * 0.85, hinge - 0.06))
    else:
        cab_len = length * cabin_len
        cz = -length * 0.05
        m.box((0, base + body_h + cab_h / 2, cz), (width * 0.86, cab_h, cab_len), GLASS_TINT, 0, GLASS,
              top_scale=(0.85, 0.62), top_shift=-0.05)
        m.box((0, base + body_h + cab_h - 0.03, cz - 0.05), (width * 0.74, 0.06, cab_len * 0.6), paint, 1.0)  # roof
        # pillars between the windows
        for z in (cz - cab_len * 0.1, cz + cab_len * 0.12):
            for side in (-1, 1):
                m.box((side * width * 0.4, base + body_h + cab_h / 2, z), (0.04, cab_h * 0.9, 0.08), paint, 1.0)
    front, rear = length / 2, -length / 2
    top = base + body_h
    for side in (-1, 1):
        m.box((side * width * 0.33, top - 0.12, front + 0.01), (width * 0.22, 0.12, 0.02), (1.0, 0.97, 0.85), 0, GLOW)
        m.box((side * width * 0.36, top - 0.12, rear - 0.01), (width * 0.18, 0.1, 0.02), (0.9, 0.08, 0.05), 0, GLOW)
        m.box((side * width * 0.505, top - 0.02, 0), (0.02, 0.04, length * 0.9), (0.1, 0.1, 0.1))  # trim
        # wheel arches, dark
        for z in (length * 0.32, -length * 0.32):
            m.box((side * width * 0.5, base + 0.12, z), (0.03, 0.36, 0.8), (0.06, 0.06, 0.06))
    m.box((0, top - 0.15, front + 0.015), (width * 0.35, 0.14, 0.02), (0.15, 0.15, 0.15))  # grille
    if not van:
        # The driver's door, from the windscreen's foot back over the front seat; its glass follows
        # the cabin's sloping side and front.
        hinge, door_len = cz + cab_len * 0.5, cab_len * 0.55
        f = 0.85
        window = (width * 0.43, width * 0.43 * (1 - f * 0.15), top + cab_h * f,
                  cz + cab_len * (0.5 - f * 0.19) - f * 0.05 - 0.03)
        black = (0.06, 0.07, 0.1)
        driver_door(m, hinge, door_len, base + 0.17, top - 0.03, width * 0.5, black if police else paint,
                    0.0 if police else 1.0, window=window, opening=None if police else (0.1, 0.1, 0.11))
        if police:  # the city's shield on it
            m.hinged(hinge)
            m.box((-width * 0.5 - 0.024, y0 + 0.02, hinge - door_len * 0.5), (0.01, 0.16, 0.16), GOLD)
            m.swings(0, 0)
    if police:
        roof = height
        m.box((0, roof + 0.02, cz - 0.05), (width * 0.7, 0.06, 0.32), (0.1, 0.1, 0.1))
        m.box((-width * 0.18, roof + 0.1, cz - 0.05), (width * 0.32, 0.1, 0.26), (1.0, 0.1, 0.08), 0, FLASH_RED)
        m.box((width * 0.18, roof + 0.1, cz - 0.05), (width * 0.32, 0.1, 0.26), (0.1, 0.25, 1.0), 0, FLASH_BLUE)
        # doors in black, the livery of the city's patrol cars, with a gold shield
        for side in (-1, 1):
            m.box((side * width * 0.503, y0, cz), (0.02, body_h * 0.8, cab_len * 1.05), (0.06, 0.07, 0.1))
        m.box((width * 0.513, y0 + 0.02, cz), (0.01, 0.16, 0.16), GOLD)


def bike(m):
    m.box((0, 0.62, 0.05), (0.22, 0.3, 1.2), (0.8, 0.8, 0.8), 1.0, top_scale=(0.8, 0.7))  # tank and frame
    m.box((0, 0.8, -0.3), (0.26, 0.08, 0.55), BLACK)  # seat
    m.box((0, 0.9, 0.62), (0.62, 0.04, 0.04), (0.6, 0.6, 0.62))  # handlebar
    m.box((0, 0.78, 0.72), (0.14, 0.12, 0.06), (1.0, 0.97, 0.85), 0, GLOW)
    m.box((0, 0.45, -0.3), (0.12, 0.12, 0.7), (0.5, 0.5, 0.52))  # exhaust and swing arm
    # the rider, leaning forward
    m.box((0, 1.05, -0.2), (0.36, 0.5, 0.24), (0.25, 0.25, 0.3), 0, top_scale=(1.15, 1.0), top_shift=0.15)
    m.ball((0, 1.45, -0.05), 0.15, (0.9, 0.9, 0.92), squash=1.1)  # helmet
    m.box((0, 1.45, 0.08), (0.2, 0.08, 0.04), GLASS_TINT, 0, GLASS)
    for side in (-1, 1):
        m.box((side * 0.2, 1.05, 0.25), (0.08, 0.08, 0.5), (0.25, 0.25, 0.3))
        m.box((side * 0.16, 0.72, -0.05), (0.12, 0.14, 0.5), (0.18, 0.2, 0.28))


def wheel(m):
    """A road wheel on its axle along y, half a metre across: the tyre, a light rim with three spokes
    on each face, so that it is seen to turn, and a dark hub."""
    m.cylinder((0, 0, 0), 0.5, 0.25, (0.07, 0.07, 0.075), segments=14)
    m.cylinder((0, 0, 0), 0.31, 0.262, (0.58, 0.59, 0.62), segments=12)
    for side in (-1, 1):
        y = side * 0.133
        for k in range(3):
            a = math.pi * k / 3
            c, sn = 0.3 * math.cos(a), 0.3 * math.sin(a)
            m.beam((-c, y, -sn), (c, y, sn), 0.07, (0.3, 0.31, 0.33))
    m.cylinder((0, 0, 0), 0.08, 0.29, (0.12, 0.12, 0.13), segments=8)


def tree(m):
    """Trunk and three layers of leaves, 6 m tall, centred on its middle."""
    m.cylinder((0, -1.8, 0), 0.18, 2.4, (0.35, 0.24, 0.14), segments=6, top_radius=0.14)
    green = (0.2, 0.45, 0.18)
    m.cylinder((0, -0.2, 0), 1.9, 1.6, green, segments=8, paint=0.6, top_radius=1.1)
    m.cylinder((0, 1.1, 0), 1.5, 1.4, green, segments=8, paint=0.6, top_radius=0.7)
    m.cylinder((0, 2.3, 0), 0.95, 1.4, green, segments=8, paint=0.6, top_radius=0.05)


PAINT = (0.8, 0.8, 0.8)  # replaced by the object's own colour (paint 1)
IRON = (0.2, 0.22, 0.24)


# Street props: each stands on y = 0 and faces the street along +z (it stands on the pavement's
# kerb side). The city gives each kind a box; the model is fitted to it.
def street_lamp(m):
    """A 6.6 m post with its arm and lantern reaching 1.2 m out over the road."""
    m.cylinder((0, 0.3, 0), 0.14, 0.6, IRON, segments=8, top_radius=0.1)
    m.cylinder((0, 3.45, 0), 0.07, 5.7, IRON, segments=6, top_radius=0.05)
    m.box((0, 6.35, 0.6), (0.07, 0.07, 1.2), IRON)
    m.box((0, 6.42, 1.15), (0.32, 0.16, 0.56), IRON, top_scale=(0.7, 0.8))
    m.box((0, 6.31, 1.15), (0.26, 0.06, 0.46), (0.9, 0.88, 0.8), mat=LAMP)


def bench(m):
    """A 1.6 m park bench, its back to the street and its seat to the pavement."""
    wood = (0.5, 0.33, 0.18)
    for x in (-0.68, 0.68):
        m.box((x, 0.22, -0.02), (0.06, 0.44, 0.46), IRON)
        m.box((x, 0.62, 0.19), (0.06, 0.4, 0.06), IRON)
    for k in range(3):
        m.box((0, 0.46, -0.17 + k * 0.14), (1.6, 0.04, 0.11), wood, paint=0.5)
    for k in range(2):
        m.box((0, 0.62 + k * 0.16, 0.22), (1.6, 0.11, 0.04), wood, paint=0.5)


def litter_bin(m):
    """A round 0.9 m bin painted in the object's colour, with a dark lid."""
    m.cylinder((0, 0.42, 0), 0.26, 0.84, PAINT, segments=10, paint=1.0, top_radius=0.28)
    m.cylinder((0, 0.87, 0), 0.29, 0.06, DARK, segments=10)
    m.box((0, 0.7, 0.27), (0.2, 0.12, 0.04), DARK)


def street_sign(m):
    """A 2.8 m post with a round sign facing the traffic along x, its face in the object's colour."""
    m.cylinder((0, 1.3, 0), 0.04, 2.6, (0.6, 0.62, 0.64), segments=6)
    m.cylinder((0, 2.45, 0), 0.34, 0.03, WHITE, segments=10, axis="x")
    m.cylinder((0, 2.45, 0), 0.27, 0.05, PAINT, segments=10, paint=1.0, axis="x")


def hydrant(m):
    """A red fire hydrant, 0.8 m, with its two side outlets and the cap."""
    red = (0.78, 0.1, 0.08)
    m.cylinder((0, 0.05, 0), 0.17, 0.1, red, segments=8)
    m.cylinder((0, 0.4, 0), 0.12, 0.6, red, segments=8)
    m.cylinder((0, 0.75, 0), 0.13, 0.1, red, segments=8, top_radius=0.06)
    m.cylinder((0, 0.5, 0), 0.05, 0.44, (0.85, 0.75, 0.2), segments=6, axis="x")
    m.box((0, 0.5, 0.12), (0.1, 0.1, 0.1), red)
DARK = (0.12, 0.12, 0.13)


def helicopter(m):
    """The body around the origin, skids 0.9 m below it, the tail boom to z = -6. The main rotor is
    the helicopter's own spinning blade, drawn as it is."""
    m.box((0, -0.05, 0.1), (1.9, 1.5, 3.6), PAINT, 1.0, top_scale=(0.8, 0.75), top_shift=-0.2)
    m.box((0, 0.05, 1.85), (1.6, 1.1, 0.7), GLASS_TINT, 0, GLASS, top_scale=(0.8, 0.3), top_shift=-0.2)  # nose bubble
    m.box((0, -0.55, 2.05), (1.3, 0.4, 0.5), PAINT, 1.0)  # chin
    for side in (-1, 1):
        m.box((side * 0.96, 0.1, 0.6), (0.02, 0.6, 1.3), GLASS_TINT, 0, GLASS)  # door windows
        m.box((side * 0.7, -0.9, 0.2), (0.1, 0.08, 3.2), DARK)  # skids
        for z in (-0.6, 0.9):
            m.box((side * 0.6, -0.72, z), (0.06, 0.34, 0.06), DARK)
    m.box((0, 0.8, -0.2), (1.1, 0.3, 1.6), PAINT, 1.0, top_scale=(0.7, 0.8))  # engine cowling
    m.cylinder((0, 1.05, 0), 0.12, 0.3, DARK, segments=6)  # rotor mast
    m.box((0, 0.25, -3.9), (0.35, 0.4, 4.4), PAINT, 1.0, top_scale=(0.7, 1.0))  # tail boom
    m.box((0, 0.85, -5.9), (0.1, 1.1, 0.7), PAINT, 1.0, top_scale=(1.0, 0.6), top_shift=-0.15)  # fin
    m.box((0, 0.35, -5.5), (1.4, 0.06, 0.4), PAINT, 1.0)  # stabiliser
    m.cylinder((0.22, 0.6, -5.95), 0.55, 0.04, DARK, segments=8, axis="x")  # tail rotor disc
    m.box((0, -0.3, 0.2), (1.92, 0.1, 3.0), (0.95, 0.95, 0.95))  # stripe
    m.box((0, -0.78, -1.6), (0.2, 0.08, 0.2), (1.0, 0.1, 0.08), 0, GLOW)  # beacon


def plane(m):
    """A light aircraft: fuselage along z (7 m), wing across at y = 0.3, the propeller at the nose."""
    m.box((0, 0, 0.4), (1.2, 1.2, 4.6), PAINT, 1.0, top_scale=(0.8, 0.9))
    m.box((0, 0, 3.05), (1.0, 1.0, 0.7), PAINT, 1.0, top_scale=(0.8, 0.8))  # nose
    m.box((0, 0, 3.45), (0.3, 0.3, 0.2), DARK)  # spinner
    m.box((0, 0, 3.57), (0.12, 2.0, 0.04), DARK)  # propeller blade
    m.box((0, 0.1, -2.6), (0.7, 0.8, 2.8), PAINT, 1.0, top_scale=(0.5, 1.0), top_shift=0.2)  # tail cone
    m.box((0, 0.72, 0.7), (0.9, 0.45, 1.6), GLASS_TINT, 0, GLASS, top_scale=(0.8, 0.55), top_shift=-0.2)  # canopy
    m.box((0, 0.3, 0.4), (10.0, 0.15, 1.6), PAINT, 1.0, top_scale=(1.0, 0.85))  # wing
    for side in (-1, 1):
        m.box((side * 4.9, 0.3, 0.4), (0.22, 0.17, 1.62), (0.95, 0.95, 0.95))  # wing tips
        m.box((side * 5.0, 0.3, 0.9), (0.06, 0.1, 0.1), (1.0, 0.1, 0.08) if side < 0 else (0.1, 0.9, 0.2), 0, GLOW)
    m.box((0, 0.4, -3.2), (3.6, 0.1, 0.9), PAINT, 1.0, top_scale=(1.0, 0.8))  # tailplane
    m.box((0, 1.0, -3.3), (0.1, 1.2, 0.9), PAINT, 1.0, top_scale=(1.0, 0.6), top_shift=-0.15)  # fin
    m.box((0, -0.1, 0.4), (1.22, 0.12, 4.0), (0.95, 0.95, 0.95))  # stripe
    for side in (-1, 1):
        m.box((side * 1.0, -0.35, -0.3), (0.06, 0.5, 0.06), DARK)  # gear legs


def boat(m):
    """A motor launch: the hull (2.4 x 1 x 6 m) around the origin, a pointed bow at +z, the cabin."""
    hull = PAINT
    m.box((0, -0.05, -0.6), (2.4, 0.9, 4.8), hull, 1.0, top_scale=(1.0, 1.0))
    # the bow: a wedge from the hull's full width to a point
    y0, y1, z0, z1 = -0.5, 0.4, 1.8, 3.0
    for (a, b, c) in [((-1.2, y0, z0), (0, y0, z1), (1.2, y0, z0)), ((1.2, y1, z0), (0, y1, z1), (-1.2, y1, z0))]:
        m.tri(a, b, c, hull, 1.0)
    for side in (-1, 1):
        a, b = (side * 1.2, y0, z0), (0, y0, z1)
        c, d = (0, y1, z1), (side * 1.2, y1, z0)
        if side > 0:
            m.quad(a, b, c, d, hull, 1.0)
        else:
            m.quad(d, c, b, a, hull, 1.0)
    m.box((0, 0.41, 0.2), (2.2, 0.02, 5.4), (0.62, 0.45, 0.28))  # deck
    m.box((0, -0.35, -0.6), (2.42, 0.12, 4.82), (0.9, 0.9, 0.92))  # waterline stripe
    m.box((0, 0.85, -0.5), (1.8, 0.9, 1.8), (0.92, 0.92, 0.95), 0, top_scale=(0.9, 0.8), top_shift=-0.1)  # cabin
    m.box((0, 0.95, 0.42), (1.5, 0.45, 0.02), GLASS_TINT, 0, GLASS)  # windscreen
    for side in (-1, 1):
        m.box((side * 0.91, 0.95, -0.5), (0.02, 0.35, 1.3), GLASS_TINT, 0, GLASS)
        m.box((side * 1.15, 0.6, -0.6), (0.05, 0.05, 4.0), (0.7, 0.7, 0.72))  # rails
    m.box((0, 1.35, -0.8), (0.06, 0.5, 0.06), DARK)  # mast
    m.box((0, 1.62, -0.8), (0.12, 0.08, 0.12), (1.0, 0.95, 0.8), 0, GLOW)  # masthead light
    m.box((0, 0.0, -3.05), (0.5, 0.7, 0.3), DARK)  # outboard motor


def tank_hull(m):
    """The hull and tracks of the tank around its origin (the turret and gun are drawn apart, so
    they can turn). The road wheels are the tank's own turning wheels, seen below the mudguards."""
    olive = PAINT
    m.box((0, 0.1, 0), (2.3, 1.1, 6.2), olive, 1.0, top_scale=(0.95, 0.9))
    m.box((0, 0.0, 3.25), (2.2, 0.7, 0.5), olive, 1.0, top_scale=(1.0, 0.3), top_shift=-0.15)  # glacis
    for side in (-1, 1):
        m.box((side * 1.45, -0.05, 0), (0.62, 0.25, 6.5), (0.14, 0.14, 0.12))  # track top
        m.box((side * 1.45, -0.72, 0), (0.62, 0.16, 5.8), (0.14, 0.14, 0.12))  # track bottom
        m.box((side * 1.45, 0.12, 0), (0.7, 0.06, 6.6), olive, 1.0)  # mudguard
        m.box((side * 1.45, -0.38, 3.05), (0.6, 0.6, 0.3), (0.14, 0.14, 0.12))  # sprocket ends
        m.box((side * 1.45, -0.38, -3.05), (0.6, 0.6, 0.3), (0.14, 0.14, 0.12))
        m.box((side * 0.8, 0.55, 3.0), (0.18, 0.1, 0.04), (1.0, 0.97, 0.85), 0, GLOW)  # headlights
    m.box((0, 0.66, -2.6), (1.6, 0.05, 0.9), (0.1, 0.1, 0.1))  # engine grille


def tank_turret(m):
    """The turret around its origin, mantlet at +z; the gun tube is the tank's own part."""
    olive = PAINT
    m.box((0, 0, -0.2), (2.2, 0.8, 2.6), olive, 1.0, top_scale=(0.8, 0.75), top_shift=-0.1)
    m.box((0, 0.05, 1.2), (0.8, 0.55, 0.4), olive, 1.0)  # mantlet
    m.cylinder((0.5, 0.48, -0.5), 0.32, 0.2, olive, segments=8, paint=1.0)  # commander's hatch
    m.box((0, -0.05, -1.6), (1.8, 0.5, 0.5), (0.2, 0.22, 0.16))  # stowage box
    m.box((-0.7, 0.65, -0.9), (0.03, 0.9, 0.03), DARK)  # aerial


def train_car(m, cab=False):
    """A carriage 3 m wide and 12 m long on the rails at y = 0: the body from 0.5 m to 4.1 m with
    windows, doors and a roof, bogies and wheels under it; the cab has the windscreen at +z."""
    L, W = 12.0, 3.0
    m.box((0, 1.2, 0), (W, 1.4, L), PAINT, 1.0)  # lower body
    m.box((0, 2.55, 0), (W, 1.3, L), (0.92, 0.92, 0.9))  # window band
    m.box((0, 3.4, 0), (W, 0.4, L), PAINT, 1.0)
    m.box((0, 3.85, 0), (W * 0.94, 0.5, L * 0.99), (0.45, 0.46, 0.48), top_scale=(0.75, 1.0))  # roof
    for side in (-1, 1):
        for k in range(5):
            z = -L / 2 + 1.6 + k * (L - 3.2) / 4
            if k in (1, 3):
                m.box((side * (W / 2 + 0.01), 1.85, z), (0.02, 2.5, 1.1), (0.3, 0.32, 0.36))  # doors
            else:
                m.box((side * (W / 2 + 0.01), 2.6, z), (0.02, 0.9, 1.8), GLASS_TINT, 0, GLASS)
        m.box((side * (W / 2 + 0.015), 1.6, 0), (0.02, 0.14, L * 0.98), (0.95, 0.8, 0.15))  # stripe
    m.box((0, 0.4, 0), (W * 0.8, 0.2, L * 0.96), (0.1, 0.1, 0.1))  # underframe
    for z in (-L * 0.35, L * 0.35):  # bogies
        m.box((0, 0.4, z), (W * 0.7, 0.3, 2.4), (0.15, 0.15, 0.15))
        for side in (-1, 1):
            for dz in (-0.7, 0.7):
                m.cylinder((side * 0.75, 0.4, z + dz), 0.4, 0.15, DARK, segments=8, axis="x")
    if cab:
        m.box((0, 2.6, L / 2 + 0.01), (W * 0.8, 1.0, 0.02), GLASS_TINT, 0, GLASS)
        for side in (-1, 1):
            m.box((side * 1.0, 1.2, L / 2 + 0.02), (0.35, 0.2, 0.02), (1.0, 0.97, 0.85), 0, GLOW)
        m.box((0, 3.4, L / 2 + 0.02), (0.4, 0.15, 0.02), (1.0, 0.97, 0.85), 0, GLOW)


def write_glb(path, mesh):
    n = len(mesh.pos)
    blobs = [
        b"".join(struct.pack("<3f", *p) for p in mesh.pos),
        b"".join(struct.pack("<3f", *v) for v in mesh.nrm),
        b"".join(struct.pack("<4f", *c) for c in mesh.col),
        b"".join(struct.pack("<f", v) for v in mesh.mat),
    ]
    views, accessors, offset = [], [], 0
    kinds = ["VEC3", "VEC3", "VEC4", "SCALAR"]
    for i, blob in enumerate(blobs):
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(blob)})
        acc = {"bufferView": i, "componentType": 5126, "count": n, "type": kinds[i]}
        if i == 0:
            acc["min"] = [min(p[k] for p in mesh.pos) for k in range(3)]
            acc["max"] = [max(p[k] for p in mesh.pos) for k in range(3)]
        accessors.append(acc)
        offset += len(blob)
    doc = {
        "asset": {"version": "2.0", "generator": "police-duty make_models.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"mesh": 0, "name": os.path.splitext(os.path.basename(path))[0]}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "COLOR_0": 2, "_MATERIAL": 3}}]}],
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": offset}],
    }
    js = json.dumps(doc, separators=(",", ":")).encode()
    js += b" " * (-len(js) % 4)
    binary = b"".join(blobs)
    binary += b"\0" * (-len(binary) % 4)
    total = 12 + 8 + len(js) + 8 + len(binary)
    with open(path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, total))
        f.write(struct.pack("<II", len(js), 0x4E4F534A) + js)
        f.write(struct.pack("<II", len(binary), 0x004E4942) + binary)


def build(fn, *args, **kw):
    m = Mesh()
    fn(m, *args, **kw)
    return m


MODELS = {
    "officer": lambda: build(person, cap=True, belt=True),
    "officer_saluting": lambda: build(person, cap=True, belt=True, saluting=True),
    "officer_seated": lambda: build(person, cap=True, belt=True, seated=True, driving=True),
    "officer_at_desk": lambda: build(person, cap=True, belt=True, desk=True),
    "officer_at_door": lambda: build(person, cap=True, belt=True, reaching=True),
    "walker_male": lambda: build(person, shirt=(0.8, 0.8, 0.8), shirt_paint=1.0, trousers=(0.2, 0.22, 0.3)),
    "walker_female": lambda: build(person, height=1.7, shirt=(0.8, 0.8, 0.8), shirt_paint=1.0,
                                   trousers=(0.25, 0.2, 0.3), skirt=True, hair=(0.45, 0.28, 0.12), build=0.9),
    # Other builds of the city's people: a broad man, a slight one, a tall fair-haired woman.
    "walker_male_broad": lambda: build(person, height=1.86, shirt=(0.8, 0.8, 0.8), shirt_paint=1.0,
                                       trousers=(0.14, 0.14, 0.16), hair=(0.1, 0.08, 0.06), build=1.22),
    "walker_male_slim": lambda: build(person, height=1.74, shirt=(0.8, 0.8, 0.8), shirt_paint=1.0,
                                      trousers=(0.42, 0.36, 0.24), hair=(0.5, 0.33, 0.16), build=0.84),
    "walker_female_tall": lambda: build(person, height=1.78, shirt=(0.8, 0.8, 0.8), shirt_paint=1.0,
                                        trousers=(0.12, 0.12, 0.2), skirt=True, hair=(0.78, 0.62, 0.32), build=0.84),
    # The police car's origin is its body's centre, 0.68 m above the road.
    "police_car": lambda: build(car, 4.2, 1.8, 0.95, police=True, base=-0.42),
    "sedan": lambda: build(car, 4.4, 1.8, 1.45),
    "hatchback": lambda: build(car, 3.8, 1.7, 1.5, cabin_len=0.55),
    "van": lambda: build(car, 5.2, 2.0, 2.3, van=True),
    "bike": lambda: build(bike),
    "tree": lambda: build(tree),
    "wheel": lambda: build(wheel),
    "street_lamp": lambda: build(street_lamp),
    "bench": lambda: build(bench),
    "litter_bin": lambda: build(litter_bin),
    "street_sign": lambda: build(street_sign),
    "hydrant": lambda: build(hydrant),
    "helicopter": lambda: build(helicopter),
    "plane": lambda: build(plane),
    "boat": lambda: build(boat),
    "tank_hull": lambda: build(tank_hull),
    "tank_turret": lambda: build(tank_turret),
    "train_cab": lambda: build(train_car, cab=True),
    "train_coach": lambda: build(train_car),
}

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name, make in MODELS.items():
        mesh = make()
        write_glb(os.path.join(here, name + ".glb"), mesh)
        print(f"{name}.glb: {len(mesh.pos) // 3} triangles")
