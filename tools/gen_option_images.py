#!/usr/bin/env python3
"""Generates the indicators of check boxes and radio buttons that the skin's
style texts name: Resources/images/icon/btn_checkbox_*.png and
btn_radio_*.png, in their normal, hover, ticked, ticked-hover and disabled
states. The shapes are the project's own work, drawn with the helpers of
gen_shell_images.py.

Run once by hand from the repository's root; the build needs neither this
script nor Python:

    python3 tools/gen_option_images.py --output resources

The indicators show at 16 x 16 and are drawn at twice that, so they stay
sharp where the screen's DPI doubles the user interface.
"""

import argparse
import os

from gen_shell_images import circle, minus, rect, render, thick_line, write_png

SIZE = 32
WHITE = (255, 255, 255, 255)
GREY = (200, 200, 200, 255)
GREEN = (51, 175, 86, 255)
DARK_GREEN = (38, 146, 70, 255)
DISABLED_FACE = (240, 240, 240, 255)
DISABLED_EDGE = (224, 224, 224, 255)


def check_box(edge, face, ticked):
    outer = rect(2, 2, SIZE - 2, SIZE - 2, 5)
    inner = rect(5, 5, SIZE - 5, SIZE - 5, 3)
    layers = [(outer, edge), (inner, face)]
    if ticked:
        layers = [(outer, edge)]
        layers += [(thick_line(9, 16.5, 14, 21.5, 3.6), WHITE), (thick_line(14, 21.5, 23.5, 11, 3.6), WHITE)]
    return render(SIZE, SIZE, layers)


def radio_button(edge, face, dot):
    c = SIZE / 2
    layers = [(circle(c, c, 14), edge), (circle(c, c, 11.5), face)]
    if dot:
        layers.append((circle(c, c, 6), dot))
    return render(SIZE, SIZE, layers)


def build(output):
    icons = os.path.join(output, "images", "icon")
    boxes = {
        "btn_checkbox_normal": check_box(GREY, WHITE, False),
        "btn_checkbox_normal_hover": check_box(GREEN, WHITE, False),
        "btn_checkbox_pressed": check_box(GREEN, GREEN, True),
        "btn_checkbox_pressed_hover": check_box(DARK_GREEN, DARK_GREEN, True),
        "btn_checkbox_disable": check_box(DISABLED_EDGE, DISABLED_FACE, False),
        "btn_radio_normal": radio_button(GREY, WHITE, None),
        "btn_radio_hover": radio_button(GREEN, WHITE, None),
        "btn_radio_pressed": radio_button(GREEN, WHITE, GREEN),
        "btn_radio_pressed_hover": radio_button(DARK_GREEN, WHITE, DARK_GREEN),
        "btn_radio_disable": radio_button(DISABLED_EDGE, DISABLED_FACE, None),
    }
    for name, rows in boxes.items():
        write_png(os.path.join(icons, name + ".png"), rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True, help="the repository's resources folder")
    build(parser.parse_args().output)


if __name__ == "__main__":
    main()
