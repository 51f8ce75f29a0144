#!/usr/bin/env python3
"""Generates the pictures of the applications workbench that it reads beside
itself: the public portrait of applications without an icon of their own,
the application centre's tile, the picture of an empty group and the
workbench's default picture. The shapes come from gen_shell_images.py, so
the pictures are the project's own work.

Run once by hand from the repository's root; the build needs neither this
script nor Python (the standard library is enough):

    python3 tools/gen_workbench_images.py --output resources
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen_shell_images import circle, minus, rect, render, ring, write_png  # noqa: E402

GREEN = (46, 175, 125, 255)
PALE = (226, 240, 234, 255)
GREY = (200, 204, 208, 255)
WHITE = (255, 255, 255, 255)


def public_portrait():
    # A round badge with a tiled "app" grid of four squares.
    size = 124
    layers = [(circle(62, 62, 62), GREEN)]
    for x, y in ((34, 34), (66, 34), (34, 66), (66, 66)):
        layers.append((rect(x, y, x + 24, y + 24, 5), WHITE))
    return render(size, size, layers)


def centre_tile():
    # A plus in a pale disc: the tile that opens the application centre.
    size = 124
    return render(size, size, [
        (circle(62, 62, 62), PALE),
        (rect(56, 30, 68, 94, 4), GREEN),
        (rect(30, 56, 94, 68, 4), GREEN),
    ])


def empty_group():
    # An empty tray under a ring: nothing to show yet.
    return render(180, 180, [
        (ring(90, 70, 40, 10), GREY),
        (rect(30, 120, 150, 150, 10), GREY),
        (rect(45, 120, 135, 132, 4), WHITE),
    ])


def default_picture():
    # Three tiles of the workbench, the middle one raised.
    width, height = 240, 189
    layers = [(rect(20, 150, 220, 160, 5), PALE)]
    for x, top, colour in ((40, 80, GREY), (95, 50, GREEN), (150, 80, GREY)):
        layers.append((rect(x, top, x + 50, top + 50, 10), colour))
    layers.append((minus(circle(120, 75, 12), circle(120, 75, 6)), WHITE))
    return render(width, height, layers)


def build(output):
    write_png(os.path.join(output, "images/FriendDetail/ic_portrait_public.png"), public_portrait())
    write_png(os.path.join(output, "images/icon/addServiceNo.png"), centre_tile())
    write_png(os.path.join(output, "images/icon/bg_file_illustrate_lion_03.png"), empty_group())
    write_png(os.path.join(output, "image/default.png"), default_picture())


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--output", required=True)
    build(parser.parse_args().output)


if __name__ == "__main__":
    main()
