#!/usr/bin/env python3
"""Generates the pictures of the UI-controls library under resources/images/CommonCtrls:

- bg_main.png: the background the frame of frameless windows tiles below its
  title band, at 230/255 opacity over the skin's body colour. A plain white
  tile, so the content area of a window reads white with a hint of the skin.
- zelk_list_ic_selected.png: the check mark of checked menu entries, a green
  tick on a transparent 15 x 15 square.

Plain standard library, no image package: the PNG chunks are written here.

    python3 tools/gen_ctrls_images.py --output resources/images/CommonCtrls
"""

import argparse
import os
import struct
import zlib


def png(width, height, pixel):
    """The PNG file of an RGBA picture; pixel(x, y) gives (r, g, b, a)."""
    rows = b"".join(
        b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def white(_x, _y):
    return (255, 255, 255, 255)


def tick(x, y):
    # Two strokes, 2 pixels thick: down-right from (2, 7) to (6, 11), then up
    # to (13, 3).
    green = (51, 175, 86, 255)
    if 2 <= x <= 6 and abs((y - 7) - (x - 2)) <= 1:
        return green
    if 6 <= x <= 13 and abs((11 - y) - (x - 6) * 8 / 7) <= 1.2:
        return green
    return (0, 0, 0, 0)


PICTURES = {
    "bg_main.png": (32, 32, white),
    "zelk_list_ic_selected.png": (15, 15, tick),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True)
    folder = parser.parse_args().output
    os.makedirs(folder, exist_ok=True)
    for name, (width, height, pixel) in PICTURES.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(png(width, height, pixel))


if __name__ == "__main__":
    main()
