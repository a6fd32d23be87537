#!/usr/bin/env python3
"""Writes the small level pictures of the test catalog: LevelImages/<id>_A/_B/_T.png.

Each level gets a flat colour of its own with a checker pattern; _B differs from _A in one square.
Run from this folder; the output is committed.
"""
import struct
import zlib


def png(path, w, h, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


LEVELS = {"a1": (200, 80, 60), "a2": (60, 160, 90), "b1": (70, 90, 200), "c1": (200, 180, 60),
          "t1": (150, 150, 150), "t2": (120, 100, 160)}

for lid, base in LEVELS.items():
    def checker(x, y, changed=False):
        if changed and 40 <= x < 56 and 40 <= y < 56:
            return (255, 255, 255)
        shade = 30 if (x // 8 + y // 8) % 2 else 0
        return tuple(min(255, c + shade) for c in base)

    png(f"LevelImages/{lid}_A.png", 64, 64, checker)
    png(f"LevelImages/{lid}_B.png", 64, 64, lambda x, y: checker(x, y, True))
    png(f"LevelImages/{lid}_T.png", 16, 16, lambda x, y: checker(x * 4, y * 4))
