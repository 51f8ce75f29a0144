#!/usr/bin/env python3
"""Generates the pictures of the library's transient windows that the
program reads beside itself:

- images/CommonCtrls/zelk_repair_loading.gif: the waiting window's
  animation, five green dots that light up in turn.
- images/FileTransfer/Loading.gif: the update search's animation, a ring
  of green dots that runs round.

The window icon they share with the dialogs comes from gen_dialog_images.py.

Drawn with the shapes and writers of gen_shell_images.py (standard library
only). Run once by hand from the repository's root:

    python3 tools/gen_transient_images.py --output resources
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import math  # noqa: E402

from gen_shell_images import circle, gif_bytes, render, save  # noqa: E402



def repair_loading_frames():
    width, height, dots = 80, 16, 5
    # Index 0 is transparent; then the dot shades from the theme green down
    # to a pale one.
    shades = [(51, 175, 86), (104, 196, 129), (157, 218, 173), (205, 236, 213)]
    palette = [(0, 0, 0)] + shades
    frames = []
    for frame in range(dots):
        layers = []
        for dot in range(dots):
            distance = min((dot - frame) % dots, len(shades) - 1)
            radius = 5.5 - distance * 0.8
            layers.append((circle(8 + 16 * dot, height / 2, radius), shades[distance] + (255,)))
        indices = []
        for row in render(width, height, layers):
            for r, g, b, a in row:
                if a < 128:
                    indices.append(0)
                else:
                    nearest = min(range(1, len(palette)),
                                  key=lambda i: sum(abs(palette[i][k] - (r, g, b)[k]) for k in range(3)))
                    indices.append(nearest)
        frames.append(indices)
    return gif_bytes(width, height, palette, frames, 15)


def search_loading_frames():
    size, count = 64, 10
    centre, orbit = size / 2, 22
    # Index 0 is transparent; then the dot shades from the theme green down
    # to a pale one, the leading dot the largest.
    shades = [(51, 175, 86), (78, 186, 108), (104, 196, 129), (131, 207, 151), (157, 218, 173), (205, 236, 213)]
    palette = [(0, 0, 0)] + shades
    frames = []
    for frame in range(count):
        layers = []
        for dot in range(count):
            angle = 2 * math.pi * dot / count - math.pi / 2
            distance = min((frame - dot) % count, len(shades) - 1)
            radius = 5.5 - distance * 0.6
            layers.append((circle(centre + orbit * math.cos(angle), centre + orbit * math.sin(angle), radius),
                           shades[distance] + (255,)))
        indices = []
        for row in render(size, size, layers):
            for r, g, b, a in row:
                if a < 128:
                    indices.append(0)
                else:
                    nearest = min(range(1, len(palette)),
                                  key=lambda i: sum(abs(palette[i][k] - (r, g, b)[k]) for k in range(3)))
                    indices.append(nearest)
        frames.append(indices)
    return gif_bytes(size, size, palette, frames, 8)


def build(output):
    save(os.path.join(output, "images", "CommonCtrls", "zelk_repair_loading.gif"), repair_loading_frames())
    save(os.path.join(output, "images", "FileTransfer", "Loading.gif"), search_loading_frames())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True, help="the repository's resources folder")
    build(parser.parse_args().output)


if __name__ == "__main__":
    main()
