#!/usr/bin/env python3
"""Generates the pictures of the application centre's empty and failed
pages: four application tiles with an empty fourth one, and a broken
link-circle with an exclamation mark. Drawn from the shapes of
gen_shell_images, so the pictures are the project's own work.

Run once by hand from the repository's root; the build needs neither this
script nor Python (the standard library is enough):

    python3 tools/gen_application_images.py --output resources
"""

import argparse
import os

from gen_shell_images import circle, rect, render, ring, write_png

SIDE = 180
TILE = (214, 218, 224, 255)
EMPTY = (236, 238, 241, 255)
MARK = (186, 190, 197, 255)


def no_application():
    layers = []
    size, gap, left, top = 48, 14, 41, 41
    for row in range(2):
        for column in range(2):
            x, y = left + column * (size + gap), top + row * (size + gap)
            colour = EMPTY if (row, column) == (1, 1) else TILE
            layers.append((rect(x, y, x + size, y + size, 10), colour))
    cx, cy = left + size + gap + size / 2, top + size + gap + size / 2
    layers.append((rect(cx - 12, cy - 2.5, cx + 12, cy + 2.5), MARK))
    layers.append((rect(cx - 2.5, cy - 12, cx + 2.5, cy + 12), MARK))
    return render(SIDE, SIDE, layers)


def failed():
    c = SIDE / 2
    layers = [
        (ring(c, c, 56, 8), TILE),
        (rect(c - 5, c - 34, c + 5, c + 10, 4), MARK),
        (circle(c, c + 26, 6.5), MARK),
    ]
    return render(SIDE, SIDE, layers)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True, help="the resources folder")
    output = parser.parse_args().output
    folder = os.path.join(output, "images", "FriendDetail")
    write_png(os.path.join(folder, "noapplication.png"), no_application())
    write_png(os.path.join(folder, "failed.png"), failed())


if __name__ == "__main__":
    main()
