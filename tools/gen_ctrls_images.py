#!/usr/bin/env python3
"""Generates the pictures of the UI-controls library under resources/images/CommonCtrls:

- bg_main.png: the background the frame of frameless windows tiles below its
  title band, at 230/255 opacity over the skin's body colour. A plain white
  tile, so the content area of a window reads white with a hint of the skin.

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


PICTURES = {
    "bg_main.png": (32, 32, white),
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
