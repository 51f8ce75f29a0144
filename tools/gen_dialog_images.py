#!/usr/bin/env python3
"""Generates the pictures of the library's dialogs that they read beside
the program:

- Images/SysTrayIcon/MiniToTaskBar.png: the window icon of the dialogs and
  waiting windows, shown on the task bar.
- images/icon/g_ic_logo_graphic.png: the logo beside the update notes.

Both are the program's mark: a white speech bubble with three dots on a
rounded square in the green theme's colour. The shapes come from
gen_shell_images.py, which must stay beside this script.

Run once by hand from the repository's root; the build needs neither this
script nor Python (the standard library is enough):

    python3 tools/gen_dialog_images.py --output resources
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # no cache of the imported script in tools/
from gen_shell_images import circle, polygon, rect, render, write_png

THEME_GREEN = (51, 175, 86, 255)
WHITE = (255, 255, 255, 255)


def mark(size):
    """The mark at size x size pixels, drawn on a 64-unit grid."""
    u = size / 64.0
    layers = [
        (rect(2 * u, 2 * u, 62 * u, 62 * u, 14 * u), THEME_GREEN),
        (rect(12 * u, 15 * u, 52 * u, 43 * u, 10 * u), WHITE),
        (polygon([(20 * u, 40 * u), (32 * u, 40 * u), (17 * u, 52 * u)]), WHITE),
    ]
    layers += [(circle(x * u, 29 * u, 3.5 * u), THEME_GREEN) for x in (22, 32, 42)]
    return render(size, size, layers)


def build(output):
    write_png(os.path.join(output, "Images", "SysTrayIcon", "MiniToTaskBar.png"), mark(32))
    # Drawn at twice the 90 pixels it is shown at, for screens that double
    # the user interface.
    write_png(os.path.join(output, "images", "icon", "g_ic_logo_graphic.png"), mark(180))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True, help="the repository's resources folder")
    build(parser.parse_args().output)


if __name__ == "__main__":
    main()
