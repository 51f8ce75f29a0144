#!/usr/bin/env python3
"""Generates the pictures of the main window's small windows: the QR-code
picture of the mobile download dialog, the background of the corner
notices and the close icon of the weather city list. The QR picture is only
QR-like (finder squares and a fixed scatter of modules); a deployment puts
the code of its own download page in its place.

Run once by hand from the repository's root; the build needs neither this
script nor Python (the standard library is enough):

    python3 tools/gen_notice_images.py --output resources

Pictures are drawn at twice their size on screen, so they stay sharp where
the screen's DPI doubles the user interface.
"""

import argparse
import os
import random

from gen_shell_images import WHITE, rect, render, thick_line, write_png

INK = (34, 34, 34, 255)


def qr_like():
    """A 25-module symbol with a 4-module quiet zone, 10 pixels a module:
    the three finder squares, the timing rows and a scatter of modules
    from a fixed seed, so every run draws the same picture."""
    modules, quiet, cell = 25, 4, 10
    side = (modules + 2 * quiet) * cell
    grid = [[False] * modules for _ in range(modules)]
    reserved = [[False] * modules for _ in range(modules)]

    def finder(top, left):
        for y in range(-1, 8):
            for x in range(-1, 8):
                r, c = top + y, left + x
                if 0 <= r < modules and 0 <= c < modules:
                    reserved[r][c] = True
                    ring = max(abs(y - 3), abs(x - 3))
                    grid[r][c] = ring in (0, 1, 3)

    finder(0, 0)
    finder(0, modules - 7)
    finder(modules - 7, 0)
    for i in range(8, modules - 8):
        for r, c in ((6, i), (i, 6)):
            reserved[r][c] = True
            grid[r][c] = i % 2 == 0
    scatter = random.Random(19)
    for r in range(modules):
        for c in range(modules):
            if not reserved[r][c]:
                grid[r][c] = scatter.random() < 0.5
    rows = []
    for py in range(side):
        row = []
        for px in range(side):
            r, c = py // cell - quiet, px // cell - quiet
            dark = 0 <= r < modules and 0 <= c < modules and grid[r][c]
            row.append(INK if dark else WHITE)
        rows.append(row)
    return rows


def notice_background():
    """A white card with rounded corners and a thin grey edge on a soft
    shadow; the notice stretches it over its whole body."""
    width, height = 532, 328
    return render(width, height, [
        (rect(0, 0, width, height, 14), (0, 0, 0, 20)),
        (rect(3, 3, width - 3, height - 3, 11), (0, 0, 0, 30)),
        (rect(5, 5, width - 5, height - 5, 9), (214, 214, 214, 255)),
        (rect(7, 7, width - 7, height - 7, 7), WHITE),
    ])


def city_close():
    """A grey cross, 11 by 11 on screen."""
    size = 22
    grey = (150, 150, 150, 255)
    return render(size, size, [
        (thick_line(5, 5, 17, 17, 3), grey),
        (thick_line(17, 5, 5, 17, 3), grey),
    ])


def build(output):
    images = os.path.join(output, "images")
    write_png(os.path.join(images, "MainWindow", "zelk_ic_about_code.png"), qr_like())
    write_png(os.path.join(images, "CommonCtrls", "zelk_noti_bg.png"), notice_background())
    write_png(os.path.join(images, "weather", "zelk_cancle_normal.png"), city_close())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True, help="the repository's resources folder")
    build(parser.parse_args().output)


if __name__ == "__main__":
    main()
