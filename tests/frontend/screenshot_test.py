#!/usr/bin/env python3
"""Plays a scripted session in a virtual X display and checks the screenshots it writes.

Every "screenshot FILE" line of the script must produce a PNG that is a real picture (not one flat
colour: enough distinct colours and contrast) and differs clearly from the screenshot before it.
Also usable on its own: screenshot_test.py --check A.png B.png ...
"""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import zlib


def read_png(path):
    """Returns (width, height, rows of RGB bytes) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, width, height, channels = 8, [], 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB/RGBA is read here")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b, c = prev[i], prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        prev = line
        rows.append(bytes(line) if channels == 3 else bytes(v for i, v in enumerate(line) if i % 4 != 3))
    return width, height, rows


def sample(rows, step=4):
    """Every step-th pixel of every step-th row, as (r, g, b) tuples."""
    out = []
    for row in rows[::step]:
        for x in range(0, len(row) - 2, 3 * step):
            out.append((row[x], row[x + 1], row[x + 2]))
    return out


def problems_of(paths):
    problems, previous = [], None
    for path in paths:
        if not os.path.exists(path):
            problems.append(f"{path}: missing")
            previous = None
            continue
        w, h, rows = read_png(path)
        pixels = sample(rows)
        lum = [0.299 * r + 0.587 * g + 0.114 * b for r, g, b in pixels]
        mean = sum(lum) / len(lum)
        spread = (sum((v - mean) ** 2 for v in lum) / len(lum)) ** 0.5
        colours = len(set((r >> 3, g >> 3, b >> 3) for r, g, b in pixels))
        print(f"{os.path.basename(path)}: {w}x{h}, {colours} colours, contrast {spread:.1f}")
        if colours < 4 or spread < 3.0:
            problems.append(f"{path}: blank ({colours} colours, contrast {spread:.1f})")
        if previous is not None:
            changed = sum(1 for a, b in zip(previous, pixels) if max(abs(a[i] - b[i]) for i in range(3)) > 24)
            share = changed / max(1, len(pixels))
            print(f"  differs from the one before in {share * 100:.1f}% of the picture")
            if share < 0.02:
                problems.append(f"{path}: hardly differs from the screenshot before it ({share * 100:.2f}%)")
        previous = pixels
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game")
    ap.add_argument("--xvfb-run", default="xvfb-run")
    ap.add_argument("--script")
    ap.add_argument("--out", default="screenshots")
    ap.add_argument("--check", nargs="*")
    # Software rendering draws a frame in ten times the game's step: the waits between shots are
    # played drawing only every Nth frame (each screenshot draws its own).
    ap.add_argument("--draw-every", default="10")
    a = ap.parse_args()
    if a.check:
        problems = problems_of(a.check)
    else:
        with open(a.script) as f:
            expected = [m.group(1) for m in (re.match(r"\s*screenshot\s+(\S+)", l) for l in f) if m]
        shutil.rmtree(a.out, ignore_errors=True)
        os.makedirs(a.out, exist_ok=True)
        env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1")
        cmd = [a.xvfb_run, "-a", "-s", "-screen 0 1280x720x24", a.game, "--script", a.script,
               "--screenshots", a.out, "--draw-every", a.draw_every]
        run = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=540)
        print(run.stdout)
        if run.returncode != 0:
            print(f"the game exited with {run.returncode}")
            return 1
        if "playing headless" in run.stdout or "skipped: no window" in run.stdout:
            print("the game did not open its window")
            return 1
        problems = problems_of([os.path.join(a.out, e) for e in expected])
    for p in problems:
        print("FAIL", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
