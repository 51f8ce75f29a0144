#!/usr/bin/env python3
"""Generates the backgrounds of the reminder cards: the birthday card
(images/Reminder/birthPage.jpg) and the work-anniversary card
(images/Reminder/hirePage.png).

Run once by hand from the repository's root; the build needs neither this
script nor Python. The birthday card is stored as JPEG, so the script pipes
it through `cjpeg` (Debian package libjpeg-turbo-progs):

    python3 tools/gen_reminder_images.py --output resources

Both cards are 880 x 610 pixels, the size of the reminder window. Each keeps
a calm, light panel where the window puts its text (the birthday text sits
200 pixels in from the sides and 180 from the top and bottom, the
anniversary text 60 in from the sides, from 210 down to 380), so the dark
text stays readable over the decoration.
"""

import argparse
import math
import os
import random
import subprocess

from gen_shell_images import save, write_png

WIDTH, HEIGHT = 880, 610


class Canvas:
    """An opaque picture painted with anti-aliased shapes. Shapes are given
    as signed distance functions (negative inside), which gives smooth edges
    without supersampling; each is painted only over its bounding box."""

    def __init__(self, top, bottom):
        self.rows = []
        for y in range(HEIGHT):
            t = y / (HEIGHT - 1)
            colour = [top[i] + (bottom[i] - top[i]) * t for i in range(3)]
            self.rows.append([list(colour) for _ in range(WIDTH)])

    def paint(self, distance, box, colour, alpha=1.0):
        x0, y0, x1, y1 = (int(math.floor(box[0])) - 1, int(math.floor(box[1])) - 1,
                          int(math.ceil(box[2])) + 1, int(math.ceil(box[3])) + 1)
        for y in range(max(0, y0), min(HEIGHT, y1)):
            row = self.rows[y]
            for x in range(max(0, x0), min(WIDTH, x1)):
                coverage = min(1.0, max(0.0, 0.5 - distance(x + 0.5, y + 0.5))) * alpha
                if coverage > 0:
                    pixel = row[x]
                    for i in range(3):
                        pixel[i] += (colour[i] - pixel[i]) * coverage

    def circle(self, cx, cy, r, colour, alpha=1.0):
        self.paint(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r), colour, alpha)

    def ellipse(self, cx, cy, rx, ry, colour, alpha=1.0):
        def distance(x, y):
            # Scaled distance: exact enough for the soft edges of balloons.
            k = math.hypot((x - cx) / rx, (y - cy) / ry)
            return (k - 1.0) * min(rx, ry)
        self.paint(distance, (cx - rx, cy - ry, cx + rx, cy + ry), colour, alpha)

    def rounded(self, x0, y0, x1, y1, radius, colour, alpha=1.0):
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

        def distance(x, y):
            dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
            outside = math.hypot(max(dx, 0.0), max(dy, 0.0))
            return outside + min(max(dx, dy), 0.0) - radius
        self.paint(distance, (x0, y0, x1, y1), colour, alpha)

    def line(self, ax, ay, bx, by, width, colour, alpha=1.0):
        def distance(x, y):
            vx, vy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            return math.hypot(x - ax - t * vx, y - ay - t * vy) - width / 2
        r = width / 2
        self.paint(distance, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r), colour, alpha)

    def polygon(self, points, colour, alpha=1.0):
        edges = list(zip(points, points[1:] + points[:1]))

        def distance(x, y):
            nearest, inside = float("inf"), False
            for (ax, ay), (bx, by) in edges:
                vx, vy = bx - ax, by - ay
                t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
                nearest = min(nearest, math.hypot(x - ax - t * vx, y - ay - t * vy))
                if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                    inside = not inside
            return -nearest if inside else nearest
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.paint(distance, (min(xs), min(ys), max(xs), max(ys)), colour, alpha)

    def star(self, cx, cy, r, colour, alpha=1.0):
        points = []
        for k in range(10):
            angle = -math.pi / 2 + k * math.pi / 5
            radius = r if k % 2 == 0 else r * 0.45
            points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
        self.polygon(points, colour, alpha)

    def rgb_rows(self):
        return [[tuple(int(round(v)) for v in pixel) for pixel in row] for row in self.rows]


WHITE = (255, 255, 255)


def confetti(canvas, seed, colours, keep_out):
    """Small dots and stars scattered outside the text panel."""
    rng = random.Random(seed)
    placed = 0
    while placed < 70:
        x, y = rng.uniform(12, WIDTH - 12), rng.uniform(12, HEIGHT - 12)
        if keep_out[0] - 20 < x < keep_out[2] + 20 and keep_out[1] - 20 < y < keep_out[3] + 20:
            continue
        colour = rng.choice(colours)
        if rng.random() < 0.3:
            canvas.star(x, y, rng.uniform(6, 10), colour, 0.85)
        else:
            canvas.circle(x, y, rng.uniform(2.5, 6), colour, 0.8)
        placed += 1


def balloon(canvas, cx, cy, colour):
    canvas.line(cx, cy + 52, cx + 10, cy + 150, 2, (150, 120, 120), 0.7)
    canvas.ellipse(cx, cy, 38, 50, colour)
    canvas.ellipse(cx - 13, cy - 18, 8, 13, WHITE, 0.45)
    canvas.circle(cx, cy + 52, 5, colour)


def birthday():
    canvas = Canvas((255, 228, 214), (255, 196, 206))
    panel = (190, 170, 690, 440)
    confetti(canvas, 7, [(255, 150, 90), (240, 90, 120), (255, 205, 80), (120, 180, 240)], panel)
    for cx, cy, colour in [(95, 170, (240, 90, 110)), (160, 230, (255, 170, 60)),
                           (720, 160, (110, 170, 240)), (790, 235, (240, 110, 170))]:
        balloon(canvas, cx, cy, colour)
    canvas.rounded(*panel, 24, WHITE, 0.82)
    # A garland across the top.
    for k in range(12):
        x = 60 + k * 68
        canvas.line(x, 40, x + 68, 40, 2, (200, 120, 120), 0.6)
        canvas.paint(lambda px, py, x=x: max(44 - py, (abs(px - x - 34) - 20 * (76 - py) / 32) * 0.85),
                     (x + 14, 44, x + 54, 76), [(240, 90, 110), (255, 190, 70), (110, 170, 240)][k % 3], 0.9)
    return canvas.rgb_rows()


def anniversary():
    canvas = Canvas((214, 232, 255), (236, 224, 255))
    panel = (50, 195, 830, 395)
    confetti(canvas, 11, [(70, 130, 230), (250, 190, 60), (130, 110, 220), (90, 200, 180)], panel)
    # A medal above the text: ribbon, gold disc and star.
    canvas.line(420, 40, 440, 130, 22, (70, 130, 230))
    canvas.line(460, 40, 440, 130, 22, (130, 110, 220))
    canvas.circle(440, 140, 42, (235, 170, 40))
    canvas.circle(440, 140, 32, (255, 206, 84))
    canvas.star(440, 140, 22, WHITE, 0.95)
    # Leaves in an arc under the panel.
    for side in (-1, 1):
        for k in range(5):
            angle = math.pi / 2 + side * (0.25 + k * 0.17)
            x, y = 440 + 320 * math.cos(angle), 250 + 320 * math.sin(angle)
            canvas.ellipse(x, y, 9, 16, (90, 170, 120), 0.85)
    canvas.rounded(*panel, 24, WHITE, 0.82)
    return canvas.rgb_rows()


def write_jpeg(path, rows):
    """Pipes a binary PPM through cjpeg."""
    header = b"P6\n%d %d\n255\n" % (len(rows[0]), len(rows))
    ppm = header + b"".join(bytes(v for pixel in row for v in pixel) for row in rows)
    jpeg = subprocess.run(["cjpeg", "-quality", "90", "-optimize"], input=ppm,
                          stdout=subprocess.PIPE, check=True).stdout
    save(path, jpeg)


def build(output):
    folder = os.path.join(output, "images", "Reminder")
    write_jpeg(os.path.join(folder, "birthPage.jpg"), birthday())
    write_png(os.path.join(folder, "hirePage.png"), [[pixel + (255,) for pixel in row] for row in anniversary()])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True, help="the repository's resources folder")
    build(parser.parse_args().output)


if __name__ == "__main__":
    main()
