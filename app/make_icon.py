#!/usr/bin/env python3
"""Draws velliton.png, the program's 32 x 32 icon: a row of three tabs, the
first one selected, above a content area. Run it again after a change:
python3 make_icon.py > velliton.png"""
import struct
import sys
import zlib

SIZE = 32
CLEAR = (0, 0, 0, 0)
OUTLINE = (0x20, 0x30, 0x40, 255)
SELECTED = (0x00, 0x80, 0x80, 255)
OTHER = (0xA6, 0xCA, 0xF0, 255)
PAGE = (0xFF, 0xFF, 0xFF, 255)
TEXT = (0x90, 0x98, 0xA0, 255)

pixels = [[CLEAR] * SIZE for _ in range(SIZE)]


def box(x0, y0, x1, y1, fill, outline=OUTLINE):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y in (y0, y1)
            pixels[y][x] = outline if edge else fill


# Content area first, so the selected tab can open into it.
box(1, 11, 30, 30, PAGE, SELECTED)
box(2, 12, 29, 29, PAGE, PAGE)
for y, width in ((16, 22), (19, 18), (22, 22), (25, 14)):
    for x in range(5, 5 + width):
        pixels[y][x] = TEXT
# Two non-selected tabs, lower, and the selected tab, taller and joined to the page.
box(11, 5, 20, 11, OTHER)
box(21, 5, 30, 11, OTHER)
box(1, 2, 11, 12, SELECTED)
for x in range(2, 11):
    pixels[11][x] = SELECTED
    pixels[12][x] = PAGE


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)
png = (b"\x89PNG\r\n\x1a\n"
       + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(raw, 9))
       + chunk(b"IEND", b""))
sys.stdout.buffer.write(png)
