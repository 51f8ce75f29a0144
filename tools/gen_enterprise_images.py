#!/usr/bin/env python3
"""Generates the pictures of the enterprise sign-up window that it reads
beside the program, drawn with the helpers of gen_shell_images.py:

- images/CommonCtrls/zelk_dialog_icon_sucess.png and ..._sucess_blue.png:
  the tick beside a field that passes its check, green and blue;
- images/CommonCtrls/zelk_btn_point_cancel_focus.png: the cross beside a
  field that fails it; ..._cancel_norml.png the grey cross of the fields'
  clear buttons;
- images/LoginWindow/zelk_register_success.png: the success page's tick.

Run once by hand from the repository's root; the build needs neither this
script nor Python:

    python3 tools/gen_enterprise_images.py --output resources

The window stretches them over their labels, so they are drawn at twice
their size on screen.
"""

import argparse
import os

from gen_shell_images import circle, render, thick_line, write_png

WHITE = (255, 255, 255, 255)
GREEN = (51, 175, 86, 255)
BLUE = (43, 131, 253, 255)
RED = (230, 81, 61, 255)
GREY = (190, 194, 200, 255)


def tick(size, colour):
    c, k = size / 2.0, size / 32.0
    return render(size, size, [(circle(c, c, c - k), colour),
                               (thick_line(9 * k, 16.5 * k, 14 * k, 21.5 * k, 3.2 * k), WHITE),
                               (thick_line(14 * k, 21.5 * k, 23 * k, 11.5 * k, 3.2 * k), WHITE)])


def cross(size, colour):
    c, k = size / 2.0, size / 32.0
    return render(size, size, [(circle(c, c, c - k), colour),
                               (thick_line(11 * k, 11 * k, 21 * k, 21 * k, 3 * k), WHITE),
                               (thick_line(21 * k, 11 * k, 11 * k, 21 * k, 3 * k), WHITE)])


def build(output):
    common = os.path.join(output, "images", "CommonCtrls")
    write_png(os.path.join(common, "zelk_dialog_icon_sucess.png"), tick(32, GREEN))
    write_png(os.path.join(common, "zelk_dialog_icon_sucess_blue.png"), tick(32, BLUE))
    write_png(os.path.join(common, "zelk_btn_point_cancel_focus.png"), cross(32, RED))
    write_png(os.path.join(common, "zelk_btn_point_cancel_norml.png"), cross(32, GREY))
    write_png(os.path.join(output, "images", "LoginWindow", "zelk_register_success.png"), tick(160, GREEN))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True, help="the repository's resources folder")
    build(parser.parse_args().output)


if __name__ == "__main__":
    main()
