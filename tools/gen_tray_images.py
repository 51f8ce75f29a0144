#!/usr/bin/env python3
"""Generates the tray icon's pictures: the presence icons (online, away,
busy, offline), the two frames of the login animation, and the pictures the
icon blinks with for a group conversation, a ringing call and a
remote-control request.

Run once by hand from the repository's root; the build needs neither this
script nor Python (the standard library is enough):

    python3 tools/gen_tray_images.py --output resources

Pictures are drawn at twice their size in the tray (32 pixels), so they stay
sharp where the screen's DPI doubles the user interface.
"""

import argparse
import math
import os

from gen_shell_images import WHITE, circle, minus, polygon, rect, render, ring, thick_line, write_png

SIZE = 32
C = SIZE / 2
BLUE = (36, 125, 230, 255)
GREY = (150, 150, 150, 255)


def bubble():
    """A white speech bubble in the middle of the badge."""
    return [(rect(8, 9, 24, 20, 4), WHITE), (polygon([(11, 19), (11, 25), (17, 19)]), WHITE)]


def presence(colour, dot):
    """The product's badge in the presence's colour, with a status dot in
    the lower right corner when the presence has one."""
    layers = [(circle(C, C, 15.5), colour)] + bubble()
    if dot:
        layers += [(circle(25, 25, 6.5), WHITE), (circle(25, 25, 5), dot)]
    return render(SIZE, SIZE, layers)


def loading(frame):
    """A ring of eight dots; each frame lights the other half."""
    layers = [(circle(C, C, 15.5), BLUE)]
    for i in range(8):
        angle = i * math.pi / 4
        x, y = C + 9 * math.cos(angle), C + 9 * math.sin(angle)
        lit = (i % 2) == (frame % 2)
        layers.append((circle(x, y, 2.6), WHITE if lit else (255, 255, 255, 110)))
    return render(SIZE, SIZE, layers)


def group():
    """Two heads on a green badge."""
    green = (51, 175, 86, 255)
    return render(SIZE, SIZE, [
        (circle(C, C, 15.5), green),
        (circle(12, 12, 4), WHITE), (minus(circle(12, 25, 7.5), rect(0, 25, 32, 32)), WHITE),
        (circle(21, 13, 4), (220, 240, 225, 255)), (minus(circle(21, 26, 7.5), rect(0, 26, 32, 32)), (220, 240, 225, 255)),
    ])


def calling():
    """A white handset on a green badge."""
    return render(SIZE, SIZE, [
        (circle(C, C, 15.5), (60, 200, 90, 255)),
        (thick_line(11, 10, 21, 22, 4), WHITE),
        (thick_line(8, 11, 12, 8, 5), WHITE),
        (thick_line(21, 25, 25, 21, 5), WHITE),
    ])


def control():
    """A white screen with a pointer on a blue badge."""
    return render(SIZE, SIZE, [
        (circle(C, C, 15.5), BLUE),
        (minus(rect(7, 8, 25, 21, 2), rect(9, 10, 23, 19)), WHITE),
        (rect(14, 21, 18, 24), WHITE), (rect(11, 24, 21, 26, 1), WHITE),
        (polygon([(14, 11), (14, 18), (16, 16), (18, 19), (19, 18), (17, 15), (20, 15)]), WHITE),
    ])


def build(output):
    tray = os.path.join(output, "Images", "SysTrayIcon")
    write_png(os.path.join(tray, "zelk_ic_taskbar.png"), presence(BLUE, None))
    write_png(os.path.join(tray, "zelk_ic_taskbar_offline.png"), presence(GREY, None))
    write_png(os.path.join(tray, "zelk_ic_taskbar_away.png"), presence(BLUE, (255, 180, 0, 255)))
    write_png(os.path.join(tray, "zelk_ic_taskbar_busy.png"), presence(BLUE, (230, 81, 61, 255)))
    write_png(os.path.join(tray, "loading1.png"), loading(1))
    write_png(os.path.join(tray, "loading2.png"), loading(2))
    write_png(os.path.join(tray, "ic_portrait_group.png"), group())
    write_png(os.path.join(output, "images", "VoIP", "ic_voip_calling.png"), calling())
    write_png(os.path.join(output, "images", "SysTrayIcon", "ic_tray_control.png"), control())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True, help="the repository's resources folder")
    build(parser.parse_args().output)


if __name__ == "__main__":
    main()
