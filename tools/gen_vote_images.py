#!/usr/bin/env python3
"""Generates the pictures of the vote windows: the status badges of a vote
card (underway, over, deleted), the check marks of an option in the green
and the blue skins, the placeholder of an option without a picture, the
calendar button of the launch form, the empty, failed and deleted pictures
of the vote window and the voters window, and the loading animation.

Run once by hand from the repository's root; the build needs neither this
script nor Python (the standard library is enough):

    python3 tools/gen_vote_images.py --output resources

Small pictures are drawn at twice their size on screen, so they stay sharp
where the screen's DPI doubles the user interface.
"""

import argparse
import os

from gen_shell_images import (circle, loading_frames, polygon, rect, render, ring, save, thick_line,
                              write_png)

WHITE = (255, 255, 255, 255)
GREEN = (39, 195, 65, 255)
BLUE = (36, 126, 255, 255)
RED = (250, 87, 70, 255)
GREY = (160, 166, 170, 255)
LIGHT = (214, 220, 222, 255)
PALE = (236, 240, 241, 255)
INK = (120, 128, 134, 255)


def badge(colour, mark):
    """A round stamp, 64 x 64 (shown at 32): a ring, a disc and its mark in white."""
    layers = [(circle(32, 32, 30), colour), (circle(32, 32, 25), WHITE), (circle(32, 32, 22), colour)]
    if mark == "clock":
        layers += [(thick_line(32, 32, 32, 18, 4.5), WHITE), (thick_line(32, 32, 42, 38, 4.5), WHITE)]
    elif mark == "tick":
        layers += [(thick_line(21, 33, 29, 41, 5), WHITE), (thick_line(29, 41, 44, 24, 5), WHITE)]
    else:
        layers += [(thick_line(23, 23, 41, 41, 5), WHITE), (thick_line(41, 23, 23, 41, 5), WHITE)]
    return render(64, 64, layers)


def check_mark(colour, state):
    """An option's round mark, 36 x 36 (shown at 18): an empty grey ring, a
    ring in the skin's colour under the pointer, a filled disc with a tick
    when chosen."""
    if state == "normal":
        return render(36, 36, [(circle(18, 18, 16), WHITE), (ring(18, 18, 15, 2.6), GREY)])
    if state == "hover":
        return render(36, 36, [(circle(18, 18, 16), WHITE), (ring(18, 18, 15, 2.6), colour)])
    tick = [thick_line(10.5, 18.5, 16, 24, 3.6), thick_line(16, 24, 26, 13, 3.6)]
    return render(36, 36, [(circle(18, 18, 16.3), colour)] + [(stroke, WHITE) for stroke in tick])


def picture_placeholder():
    """The picture of an option without one, 142 x 142: a landscape sign."""
    return render(142, 142, [
        (rect(0, 0, 142, 142), PALE),
        (rect(41, 46, 101, 96, 6), LIGHT),
        (rect(46, 51, 96, 91, 3), PALE),
        (circle(84, 62, 6), LIGHT),
        (polygon([(50, 88), (66, 66), (78, 80), (84, 74), (93, 88)]), LIGHT),
    ])


def calendar():
    """The launch form's calendar button, 36 x 36 (shown at 18)."""
    layers = [(rect(3, 6, 33, 33, 4), INK), (rect(6, 14, 30, 30, 2), WHITE),
              (rect(9, 2, 13, 10, 2), INK), (rect(23, 2, 27, 10, 2), INK)]
    for x in (9, 16, 23):
        for y in (17, 23):
            layers.append((rect(x, y, x + 4, y + 4), INK))
    return render(36, 36, layers)


def empty_ballot_box():
    """No votes (and a deleted vote), 120 x 85: an empty ballot box."""
    return render(120, 85, [
        (rect(22, 30, 98, 80, 6), LIGHT),
        (rect(27, 35, 93, 75, 4), PALE),
        (rect(40, 24, 80, 30, 2), LIGHT),
        (rect(44, 8, 76, 28, 2), WHITE),
        (rect(44, 8, 76, 10), LIGHT), (rect(44, 8, 46, 28), LIGHT), (rect(74, 8, 76, 28), LIGHT),
        (rect(46, 50, 74, 54, 2), LIGHT),
    ])


def broken_cloud(size):
    """A failed load: a cloud with a cross, square."""
    s = size / 120.0
    return render(size, size, [
        (circle(44 * s, 64 * s, 20 * s), LIGHT), (circle(66 * s, 52 * s, 26 * s), LIGHT),
        (circle(84 * s, 68 * s, 16 * s), LIGHT), (rect(30 * s, 64 * s, 96 * s, 84 * s, 10 * s), LIGHT),
        (circle(92 * s, 90 * s, 14 * s), RED),
        (thick_line(86 * s, 84 * s, 98 * s, 96 * s, 3.5 * s), WHITE),
        (thick_line(98 * s, 84 * s, 86 * s, 96 * s, 3.5 * s), WHITE),
    ])


def build(output):
    images = os.path.join(output, "images")
    vote = os.path.join(images, "vote")
    write_png(os.path.join(vote, "vote_status_underway.png"), badge(GREEN, "clock"))
    write_png(os.path.join(vote, "vote_status_over.png"), badge(GREY, "tick"))
    write_png(os.path.join(vote, "vote_status_deleted.png"), badge(RED, "cross"))
    icon = os.path.join(images, "icon")
    write_png(os.path.join(icon, "zelk_ic_vote_normal.png"), check_mark(GREEN, "normal"))
    write_png(os.path.join(icon, "zelk_ic_vote_hover.png"), check_mark(GREEN, "hover"))
    write_png(os.path.join(icon, "zelk_ic_vote_hover02.png"), check_mark(BLUE, "hover"))
    write_png(os.path.join(icon, "zelk_ic_vote_pressed.png"), check_mark(GREEN, "pressed"))
    write_png(os.path.join(icon, "zelk_ic_vote_pressed02.png"), check_mark(BLUE, "pressed"))
    write_png(os.path.join(icon, "zelk_ic_vote_background.png"), picture_placeholder())
    write_png(os.path.join(icon, "ic_btn_votecalendar.png"), calendar())
    write_png(os.path.join(icon, "ic_lion_no_result.png"), empty_ballot_box())
    write_png(os.path.join(icon, "ic_lion_load_failure.png"), broken_cloud(120))
    write_png(os.path.join(icon, "bg_file_illustrate_lion_06.png"), broken_cloud(180))
    save(os.path.join(images, "SearchFriend", "zelk_Loading.gif"), loading_frames())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", default="resources")
    build(parser.parse_args().output)


if __name__ == "__main__":
    main()
