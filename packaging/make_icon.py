#!/usr/bin/env python3
"""Draws the program's icon: a hill under a night sky with one large star,
as in the bundled demo, on a rounded square. Writes an RGBA PNG of the given
size: make_icon.py OUT.png [SIZE]. Standard library only; the same bytes on
every run."""
import math
import struct
import sys
import zlib

SAMPLES = 4  # per axis, for smooth edges


def star_contains(x, y, cx, cy, outer, inner):
    """Inside a five-pointed star, one point upwards."""
    dx, dy = x - cx, cy - y
    r = math.hypot(dx, dy)
    if r > outer:
        return False
    angle = (math.atan2(dx, dy) + 2 * math.pi) % (2 * math.pi / 5)
    # The edge between an outer point (angle 0) and an inner point (angle pi/5).
    ax, ay = 0.0, outer
    bx, by = inner * math.sin(math.pi / 5), inner * math.cos(math.pi / 5)
    angle = min(angle, 2 * math.pi / 5 - angle)
    px, py = r * math.sin(angle), r * math.cos(angle)
    # Inside when on the centre's side of the edge a-b.
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax) <= 0


def colour_at(x, y, size):
    """The colour at (x, y) in 0..size, or None outside the rounded square."""
    radius = size * 0.19
    cx = min(max(x, radius), size - radius)
    cy = min(max(y, radius), size - radius)
    if math.hypot(x - cx, y - cy) > radius:
        return None
    u, v = x / size, y / size
    # The hill: a low arc over the bottom third.
    if v > 0.72 + 0.10 * (u - 0.45) ** 2 * 4:
        return (34, 52, 40)
    if star_contains(u, v, 0.63, 0.36, 0.25, 0.10):
        return (255, 214, 92)
    for sx, sy, sr in ((0.22, 0.22, 0.035), (0.30, 0.52, 0.025), (0.86, 0.70, 0.03), (0.16, 0.62, 0.02)):
        if math.hypot(u - sx, v - sy) < sr:
            return (236, 238, 255)
    # Night sky, lighter towards the horizon.
    return (int(22 + 40 * v), int(30 + 50 * v), int(74 + 70 * v))


def render(size):
    rows = []
    for row in range(size):
        line = bytearray([0])  # filter type: none
        for column in range(size):
            total = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = colour_at(column + (sx + 0.5) / SAMPLES, row + (sy + 0.5) / SAMPLES, size)
                    if colour is not None:
                        for channel in range(3):
                            total[channel] += colour[channel]
                        total[3] += 1
            covered = total[3]
            if covered == 0:
                line += bytes(4)
            else:
                line += bytes([total[0] // covered, total[1] // covered, total[2] // covered,
                               covered * 255 // (SAMPLES * SAMPLES)])
        rows.append(bytes(line))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    out = sys.argv[1]
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 128
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(render(size), 9)) + \
        chunk(b"IEND", b"")
    with open(out, "wb") as file:
        file.write(png)


if __name__ == "__main__":
    main()
