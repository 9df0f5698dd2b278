#!/usr/bin/env python3
"""Draws the two scroll-bar skins that are embedded in Vexil.dll.

resources/img_scroll_h.png  22 x 20: four rows of 5 pixels, each a full-width frame:
                            row 0 track, row 1 thumb normal, row 2 thumb under the mouse,
                            row 3 thumb being dragged.
resources/img_scroll_v.png  12 x 72: three columns of 4 pixels, each a full-height frame:
                            thumb normal, under the mouse, being dragged.

The thumbs are flat capsules whose round ends fit inside the 6-pixel end pieces that the bars
keep unstretched. Only the standard library is used; the output is byte-for-byte reproducible.

Usage: gen_scroll_images.py [output folder]   (default: the resources folder of the repository)
"""

import os
import struct
import sys
import zlib

TRACK = (0x14, 0x14, 0x14, 0xC8)
THUMB_NORMAL = (0x5C, 0x5C, 0x5C, 0xFF)
THUMB_HOVER = (0x86, 0x86, 0x86, 0xFF)
THUMB_DRAGGED = (0xFF, 0x50, 0x19, 0xFF)  # the library's accent colour

SAMPLES = 4  # sub-samples per pixel and axis for the anti-aliased capsule ends


def write_png(path, width, height, pixels):
    """pixels: list of rows, each a list of (r, g, b, a) tuples."""

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter type: none
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def blank(width, height):
    return [[(0, 0, 0, 0) for _ in range(width)] for _ in range(height)]


def capsule_coverage(px, py, x0, y0, w, h):
    """Fraction of pixel (px, py) covered by the capsule inside the box (x0, y0, w, h)."""
    radius = min(w, h) / 2.0
    inside = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = px + (sx + 0.5) / SAMPLES - x0
            y = py + (sy + 0.5) / SAMPLES - y0
            if not (0 <= x < w and 0 <= y < h):
                continue
            # Distance from the capsule's core segment.
            cx = min(max(x, radius), w - radius)
            cy = min(max(y, radius), h - radius)
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                inside += 1
    return inside / float(SAMPLES * SAMPLES)


def paint_capsule(pixels, x0, y0, w, h, colour):
    r, g, b, a = colour
    for py in range(y0, y0 + h):
        for px in range(x0, x0 + w):
            cover = capsule_coverage(px, py, x0, y0, w, h)
            if cover > 0:
                pixels[py][px] = (r, g, b, int(round(a * cover)))


def horizontal_image():
    width, height, rows = 22, 20, 4
    frame_h = height // rows
    pixels = blank(width, height)
    for x in range(width):
        pixels[frame_h // 2][x] = TRACK
    for row, colour in enumerate((THUMB_NORMAL, THUMB_HOVER, THUMB_DRAGGED), start=1):
        paint_capsule(pixels, 0, row * frame_h, width, frame_h, colour)
    return width, height, pixels


def vertical_image():
    width, height, columns = 12, 72, 3
    frame_w = width // columns
    pixels = blank(width, height)
    for column, colour in enumerate((THUMB_NORMAL, THUMB_HOVER, THUMB_DRAGGED)):
        paint_capsule(pixels, column * frame_w, 0, frame_w, height, colour)
    return width, height, pixels


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources")
    os.makedirs(out, exist_ok=True)
    for name, image in (("img_scroll_h.png", horizontal_image()), ("img_scroll_v.png", vertical_image())):
        width, height, pixels = image
        write_png(os.path.join(out, name), width, height, pixels)


if __name__ == "__main__":
    main()
