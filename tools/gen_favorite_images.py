#!/usr/bin/env python3
"""Generates the pictures of the saved chat-record page's message
templates: the "downloaded" mark of a file card in the green and the blue
skins, and the file-type pictures used when the desktop has no icon for a
file's type (a plain document, and a program).

Run once by hand from the repository's root; the build needs neither this
script nor Python (the standard library is enough):

    python3 tools/gen_favorite_images.py --output resources

The marks are drawn at twice their size on the page, so they stay sharp
where the screen's DPI doubles the user interface; the file-type pictures
at the 48 pixels the file card asks for.
"""

import argparse
import os

from gen_shell_images import circle, polygon, rect, render, ring, thick_line, write_png

WHITE = (255, 255, 255, 255)
GREEN = (51, 175, 86, 255)
BLUE = (36, 126, 255, 255)
PAPER = (246, 248, 250, 255)
EDGE = (160, 170, 182, 255)
FOLD = (214, 220, 228, 255)
LINES = (170, 180, 192, 255)
GEAR = (90, 110, 140, 255)


def success(colour):
    """A tick in a filled circle, 32 x 32 (shown at 16)."""
    tick = [thick_line(8.5, 16.5, 14, 22, 4.4), thick_line(14, 22, 24, 11, 4.4)]
    return render(32, 32, [(circle(16, 16, 15), colour)] + [(stroke, WHITE) for stroke in tick])


def document(program):
    """A page with a folded corner, 48 x 48; text lines for a document, a
    ring for a program."""
    page = polygon([(10, 4), (28, 4), (38, 14), (38, 44), (10, 44)])
    inner = polygon([(11.5, 5.5), (27.4, 5.5), (36.5, 14.6), (36.5, 42.5), (11.5, 42.5)])
    corner = polygon([(28, 4), (28, 14), (38, 14)])
    layers = [(page, EDGE), (inner, PAPER), (corner, FOLD)]
    if program:
        layers.append((ring(24, 28, 5.5, 3.5), GEAR))
    else:
        layers += [(rect(16, y - 0.75, 32, y + 0.75), LINES) for y in (20, 26, 32, 38)]
    return render(48, 48, layers)


def build(output):
    folder = os.path.join(output, "Html", "messageTemplate", "images")
    write_png(os.path.join(folder, "ic_chat_success.png"), success(GREEN))
    write_png(os.path.join(folder, "ic_chat_success_blue.png"), success(BLUE))
    write_png(os.path.join(folder, "unknown.png"), document(False))
    write_png(os.path.join(folder, "exe.png"), document(True))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", default="resources")
    build(parser.parse_args().output)


if __name__ == "__main__":
    main()
