#!/usr/bin/env python3
"""Draws the pictures of the stand-in service's demo data set
(standins/demo/pictures): the workbench's application and group icons,
the colleagues' head pictures, the pictures of the favourites, the vote
options and the reminder's event. They are flat drawings made here from
circles, rectangles and polygons, so the pictures are the project's own
work; they are no part of the client.

Run once by hand from the repository's root; the build needs neither this
script nor Python (the standard library is enough):

    python3 tools/gen_standin_images.py --output standins/demo/pictures

Icons and head pictures are drawn at 96 pixels, twice the size the
workbench shows them; the scenes at the size their pages show them.
"""

import argparse
import os

from gen_shell_images import circle, polygon, rect, ring, thick_line, write_png

WHITE = (255, 255, 255, 255)


def bounded(shape, box):
    """A shape that is tested only inside its box (x0, y0, x1, y1)."""
    x0, y0, x1, y1 = box

    def inside(x, y):
        return x0 <= x <= x1 and y0 <= y <= y1 and shape(x, y)
    return inside


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3)) + (255,)


def scene(width, height, top, bottom, layers, samples=2):
    """A picture over a vertical gradient from top to bottom colour; layers:
    (shape, colour) painted in order, opaque, anti-aliased by samples x
    samples points per pixel."""
    offsets = [(i + 0.5) / samples for i in range(samples)]
    count = samples * samples
    rows = []
    for py in range(height):
        ground = mix(top, bottom, py / max(1, height - 1))
        row = []
        for px in range(width):
            total = [0, 0, 0]
            for oy in offsets:
                for ox in offsets:
                    colour = ground
                    for shape, paint in layers:
                        if shape(px + ox, py + oy):
                            colour = paint if paint[3] == 255 else mix(colour, paint, paint[3] / 255.0)
                    total[0] += colour[0]
                    total[1] += colour[1]
                    total[2] += colour[2]
            row.append(tuple(round(v / count) for v in total) + (255,))
        rows.append(row)
    return rows


def tile(colour, glyph):
    """An application icon: a rounded square in its colour, a white glyph."""
    return scene(96, 96, (0, 0, 0, 0), (0, 0, 0, 0), [(rect(2, 2, 94, 94, 20), colour)] + glyph, samples=4)


def transparent_tile(colour, glyph):
    rows = tile(colour, glyph)
    # The corners outside the rounded square are transparent.
    inside = rect(2, 2, 94, 94, 20)
    return [[pixel if inside(x + 0.5, y + 0.5) else (0, 0, 0, 0) for x, pixel in enumerate(row)]
            for y, row in enumerate(rows)]


def stroke(points, width, colour=WHITE):
    return [(thick_line(x0, y0, x1, y1, width), colour) for (x0, y0), (x1, y1) in zip(points, points[1:])]


def icons():
    blue, teal, orange, purple = (36, 126, 255, 255), (0, 166, 153, 255), (255, 145, 48, 255), (124, 92, 230, 255)
    green, red, indigo, amber = (51, 175, 86, 255), (235, 87, 87, 255), (66, 84, 200, 255), (240, 180, 30, 255)
    return {
        "app-mail": (blue, [(rect(22, 30, 74, 68, 4), WHITE)] + stroke([(24, 33), (48, 52), (72, 33)], 5, blue)),
        "app-calendar": (teal, [(rect(22, 26, 74, 72, 5), WHITE), (rect(22, 26, 74, 38, 5), (220, 245, 242, 255))]
                         + [(rect(x, y, x + 8, y + 7), teal) for x in (29, 44, 59) for y in (44, 57)]
                         + [(rect(32, 20, 37, 32, 2), WHITE), (rect(59, 20, 64, 32, 2), WHITE)]),
        "app-approval": (orange, [(rect(26, 20, 70, 76, 5), WHITE)] + stroke([(36, 49), (45, 58), (61, 40)], 6, orange)),
        "app-vote": (purple, [(rect(20, 46, 76, 76, 4), WHITE), (rect(36, 22, 60, 50, 3), WHITE),
                              (rect(28, 44, 68, 49), purple)] + stroke([(42, 35), (47, 40), (55, 30)], 4, purple)),
        "app-expense": (green, [(circle(48, 48, 27), WHITE)] + stroke([(38, 34), (48, 46), (58, 34)], 5, green)
                        + stroke([(48, 46), (48, 64)], 5, green) + stroke([(39, 50), (57, 50)], 4, green)
                        + stroke([(39, 58), (57, 58)], 4, green)),
        "app-attendance": (red, [(circle(48, 48, 27), WHITE), (ring(48, 48, 27, 0.1), WHITE)]
                           + stroke([(48, 48), (48, 33)], 5, red) + stroke([(48, 48), (59, 55)], 5, red)),
        "app-library": (indigo, [(polygon([(20, 28), (46, 32), (46, 74), (20, 70)]), WHITE),
                                 (polygon([(50, 32), (76, 28), (76, 70), (50, 74)]), WHITE)]),
        "app-rooms": (amber, [(rect(30, 18, 66, 78, 3), WHITE), (rect(35, 24, 61, 78), amber),
                              (circle(55, 50, 3), WHITE)]),
        "grp-office": ((36, 160, 120, 255), [(rect(20, 34, 76, 72, 6), WHITE), (ring(48, 34, 9, 4), WHITE),
                                             (rect(20, 48, 76, 52), (36, 160, 120, 255))]),
        "grp-staff": ((230, 110, 150, 255), [(circle(48, 36, 12), WHITE),
                                             (polygon([(24, 76), (28, 56), (48, 50), (68, 56), (72, 76)]), WHITE)]),
        "svc-news": ((60, 140, 220, 255), [(rect(20, 24, 76, 72, 4), WHITE), (rect(27, 31, 46, 48), (60, 140, 220, 255))]
                     + [(rect(51, y, 69, y + 3), (60, 140, 220, 255)) for y in (32, 40)]
                     + [(rect(27, y, 69, y + 3), (60, 140, 220, 255)) for y in (54, 62)]),
    }


def head(background):
    """A colleague's head picture: a white head and shoulders on a circle."""
    layers = [(circle(48, 48, 46), background), (circle(48, 38, 17), WHITE),
              (bounded(circle(48, 92, 32), (0, 0, 96, 94)), WHITE)]
    rows = scene(96, 96, (0, 0, 0, 0), (0, 0, 0, 0), layers, samples=4)
    inside = circle(48, 48, 46)
    return [[pixel if inside(x + 0.5, y + 0.5) else (0, 0, 0, 0) for x, pixel in enumerate(row)]
            for y, row in enumerate(rows)]


def mountains(width, height, horizon, colours):
    step = width / 5
    layers = []
    for index, colour in enumerate(colours):
        peaks = [(-10, horizon)]
        for i in range(6):
            lift = (0.35 + 0.25 * ((i * 7 + index * 3) % 4) / 3) * (horizon * 0.6)
            peaks.append((i * step + (index * step / 2), horizon - lift))
        peaks.append((width + 10, horizon))
        layers.append((polygon(peaks), colour))
    return layers


def lake(width, height):
    horizon = int(height * 0.62)
    layers = [(circle(width * 0.68, horizon - height * 0.24, height * 0.1), (255, 226, 150, 255))]
    layers += mountains(width, height, horizon, [(120, 90, 140, 255), (80, 64, 110, 255)])
    layers.append((rect(0, horizon, width, height), (60, 90, 140, 255)))
    layers += [(rect(width * 0.68 - w, y, width * 0.68 + w, y + 3), (255, 200, 140, 180))
               for y, w in ((horizon + 12, 40), (horizon + 26, 28), (horizon + 40, 18))]
    return scene(width, height, (255, 150, 110, 255), (250, 205, 170, 255), layers)


def team(width, height):
    ground = int(height * 0.66)
    layers = [(circle(width * 0.15, height * 0.2, 26), (255, 236, 160, 255)),
              (rect(0, ground, width, height), (120, 190, 110, 255))]
    shirts = [(235, 87, 87, 255), (36, 126, 255, 255), (255, 170, 40, 255), (124, 92, 230, 255),
              (0, 166, 153, 255)]
    for i, shirt in enumerate(shirts):
        x = width * (0.18 + 0.16 * i)
        layers += [(rect(x - 20, ground - 70, x + 20, ground + 20, 14), shirt),
                   (circle(x, ground - 88, 17), (250, 215, 185, 255)),
                   (bounded(circle(x, ground - 96, 17), (x - 18, ground - 114, x + 18, ground - 94)),
                    (60, 45, 40, 255))]
    return scene(width, height, (140, 200, 250, 255), (205, 235, 255, 255), layers)


def hills(width, height):
    horizon = int(height * 0.55)
    layers = [(circle(width * 0.8, height * 0.2, 20), (255, 240, 170, 255))]
    layers += mountains(width, height, horizon + 30, [(110, 170, 100, 255), (70, 140, 80, 255)])
    layers.append((rect(0, horizon + 30, width, height), (90, 160, 90, 255)))
    layers += stroke([(width * 0.2, height), (width * 0.45, height * 0.8), (width * 0.4, height * 0.7),
                      (width * 0.55, horizon + 32)], 7, (225, 200, 150, 255))
    return scene(width, height, (150, 205, 245, 255), (220, 240, 250, 255), layers)


def city(width, height):
    layers = [(circle(width * 0.82, height * 0.18, 14), (250, 245, 210, 255))]
    x = 0
    i = 0
    while x < width:
        w = 28 + (i * 13) % 22
        h = height * (0.35 + ((i * 37) % 40) / 100)
        layers.append((rect(x, height - h, x + w - 3, height), (50 + i % 3 * 12, 60, 100, 255)))
        for wy in range(int(height - h) + 8, height - 10, 14):
            for wx in range(x + 5, x + w - 9, 9):
                if (wx + wy + i) % 3:
                    layers.append((rect(wx, wy, wx + 4, wy + 6), (255, 215, 120, 255)))
        x += w
        i += 1
    return scene(width, height, (30, 35, 80, 255), (110, 80, 140, 255), layers)


def whiteboard(width, height):
    layers = [(rect(20, 20, width - 20, height - 30, 6), (250, 250, 252, 255)),
              (rect(20, height - 30, width - 20, height - 22), (180, 185, 195, 255))]
    notes = [((255, 230, 120, 255), 50, 50), ((150, 220, 160, 255), 150, 70), ((140, 190, 255, 255), 250, 50),
             ((255, 170, 170, 255), 90, 160), ((255, 230, 120, 255), 220, 170)]
    for colour, x, y in notes:
        layers.append((rect(x, y, x + 70, y + 60, 3), colour))
        layers += [(rect(x + 10, y + 16 + k * 12, x + 58 - k * 10, y + 19 + k * 12), (90, 90, 110, 255))
                   for k in range(3)]
    layers += stroke([(120, 80), (150, 95)], 3, (60, 60, 80, 255)) + stroke([(220, 100), (250, 85)], 3, (60, 60, 80, 255))
    layers += stroke([(160, 200), (220, 200)], 3, (60, 60, 80, 255))
    return scene(width, height, (214, 218, 226, 255), (196, 200, 210, 255), layers)


def release(width, height):
    green = (51, 175, 86, 255)
    layers = [(rect(24, 24, width - 24, height - 24, 10), WHITE), (rect(24, 24, width - 24, 52, 10), green),
              (rect(24, 44, width - 24, 52), green), (rect(24, 52, 70, height - 24), (236, 240, 244, 255))]
    colours = [(36, 126, 255, 255), (0, 166, 153, 255), (255, 145, 48, 255), (124, 92, 230, 255)]
    for i, colour in enumerate(colours):
        x = 88 + (i % 2) * 56
        y = 68 + (i // 2) * 50
        layers.append((rect(x, y, x + 36, y + 36, 8), colour))
    return scene(width, height, (225, 245, 232, 255), (200, 235, 210, 255), layers)


def travel(width, height):
    layers = [(rect(52, 60, width - 52, height - 28, 12), (235, 110, 80, 255)),
              (ring(width / 2, 60, 18, 6), (120, 60, 50, 255)),
              (rect(70, 60, 80, height - 28), (200, 85, 60, 255)), (rect(width - 80, 60, width - 70, height - 28),
                                                                     (200, 85, 60, 255)),
              (circle(70, height - 24, 6), (60, 60, 70, 255)), (circle(width - 70, height - 24, 6), (60, 60, 70, 255))]
    return scene(width, height, (190, 225, 250, 255), (230, 244, 255, 255), layers)


def allhands(width, height):
    layers = [(rect(0, height * 0.62, width, height), (60, 50, 80, 255)),
              (rect(width * 0.2, height * 0.12, width * 0.8, height * 0.5, 6), (245, 245, 250, 255)),
              (rect(width * 0.25, height * 0.2, width * 0.55, height * 0.26), (51, 175, 86, 255)),
              (rect(width * 0.25, height * 0.32, width * 0.72, height * 0.35), (170, 175, 190, 255)),
              (rect(width * 0.25, height * 0.4, width * 0.65, height * 0.43), (170, 175, 190, 255))]
    for row in range(3):
        y = height * (0.72 + row * 0.1)
        for i in range(10):
            x = width * (0.06 + i * 0.1) + (row % 2) * 14
            layers.append((circle(x, y, 11 + row * 2), (30 + row * 15, 25 + row * 10, 45 + row * 10, 255)))
    return scene(width, height, (90, 80, 130, 255), (70, 60, 100, 255), layers)


def launch(width, height):
    layers = []
    confetti = [(255, 210, 90, 255), (255, 120, 140, 255), (120, 210, 255, 255), (160, 240, 170, 255)]
    for i in range(60):
        x = (i * 137) % width
        y = (i * 89) % int(height * 0.9)
        layers.append((circle(x, y, 4 + i % 4), confetti[i % 4]))
    cx = width / 2
    layers += [(circle(cx, height * 0.5, height * 0.3), (255, 255, 255, 60)),
               (polygon([(cx, height * 0.18), (cx + 50, height * 0.38), (cx + 50, height * 0.66),
                         (cx - 50, height * 0.66), (cx - 50, height * 0.38)]), WHITE),
               (circle(cx, height * 0.42, 20), (80, 120, 230, 255)),
               (polygon([(cx - 50, height * 0.52), (cx - 90, height * 0.72), (cx - 50, height * 0.66)]),
                (255, 120, 140, 255)),
               (polygon([(cx + 50, height * 0.52), (cx + 90, height * 0.72), (cx + 50, height * 0.66)]),
                (255, 120, 140, 255)),
               (polygon([(cx - 30, height * 0.66), (cx + 30, height * 0.66), (cx, height * 0.82)]),
                (255, 190, 80, 255))]
    return scene(width, height, (70, 90, 200, 255), (150, 90, 200, 255), layers)


def build(output):
    for name, (colour, glyph) in icons().items():
        write_png(os.path.join(output, name + ".png"), transparent_tile(colour, glyph))
    for name, colour in (("lin", (236, 120, 110, 255)), ("mara", (110, 160, 235, 255)),
                         ("tomas", (90, 180, 140, 255)), ("wei", (200, 150, 90, 255))):
        write_png(os.path.join(output, "head-" + name + ".png"), head(colour))
    pictures = {
        "feed-lake": lake(480, 320), "feed-team": team(480, 320), "vote-lake": lake(240, 180),
        "vote-hill": hills(240, 180), "vote-city": city(240, 180), "chat-whiteboard": whiteboard(400, 300),
        "fav-link-release": release(240, 180), "fav-link-travel": travel(240, 180),
        "fav-service-allhands": allhands(360, 200), "event-launch": launch(880, 610),
    }
    for name, rows in pictures.items():
        write_png(os.path.join(output, name + ".png"), rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--output", required=True, help="the folder of the pictures")
    build(parser.parse_args().output)


if __name__ == "__main__":
    main()
