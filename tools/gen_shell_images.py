#!/usr/bin/env python3
"""Generates the pictures of the main program's shell that it reads beside
itself: the first-run guide's arrows and close button, the lucky-bag
activity button, the loading animation, the navigation pictures of the
built-in green theme, the presence dots on the user's head picture and the
default head picture of people without one. The shapes are drawn here from circles, rectangles and
polygons, so the pictures are the project's own work.

Run once by hand from the repository's root; the build needs neither this
script nor Python (the standard library is enough):

    python3 tools/gen_shell_images.py --output resources

Pictures are drawn at twice their size on screen, so they stay sharp where
the screen's DPI doubles the user interface.
"""

import argparse
import math
import os
import struct
import zlib

SUPERSAMPLING = 4


# Shapes: each answers whether a point (in picture pixels) lies inside.

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def rect(x0, y0, x1, y1, radius=0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def thick_line(x0, y0, x1, y1, width):
    """A stroke with round ends."""
    length2 = (x1 - x0) ** 2 + (y1 - y0) ** 2

    def inside(x, y):
        t = 0 if length2 == 0 else max(0, min(1, ((x - x0) * (x1 - x0) + (y - y0) * (y1 - y0)) / length2))
        px, py = x0 + t * (x1 - x0), y0 + t * (y1 - y0)
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
    return inside


def ring(cx, cy, r, width):
    return lambda x, y: (r - width / 2) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= (r + width / 2) ** 2


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def render(width, height, layers):
    """layers: (shape, (r, g, b, a)) painted in order over transparency,
    anti-aliased by supersampling. Returns rows of RGBA tuples."""
    rows = []
    step = 1.0 / SUPERSAMPLING
    offsets = [(i + 0.5) * step for i in range(SUPERSAMPLING)]
    for py in range(height):
        row = []
        for px in range(width):
            total = [0.0, 0.0, 0.0, 0.0]
            for oy in offsets:
                for ox in offsets:
                    x, y = px + ox, py + oy
                    colour = (0, 0, 0, 0)
                    for shape, paint in layers:
                        if shape(x, y):
                            colour = over(paint, colour)
                    a = colour[3] / 255.0
                    total[0] += colour[0] * a
                    total[1] += colour[1] * a
                    total[2] += colour[2] * a
                    total[3] += a
            count = SUPERSAMPLING * SUPERSAMPLING
            alpha = total[3] / count
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(total[i] / count / alpha) for i in range(3)) + (round(alpha * 255),))
        rows.append(row)
    return rows


def over(top, bottom):
    ta, ba = top[3] / 255.0, bottom[3] / 255.0
    a = ta + ba * (1 - ta)
    if a == 0:
        return (0, 0, 0, 0)
    return tuple(round((top[i] * ta + bottom[i] * ba * (1 - ta)) / a) for i in range(3)) + (round(a * 255),)


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(v for pixel in row for v in pixel) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9))
           + chunk(b"IEND", b""))
    save(path, png)


def save(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


# GIF: an indexed picture per frame, index 0 transparent.

def lzw_encode(indices, min_code_size):
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    table = {(i,): i for i in range(clear)}
    next_code, code_size = end + 1, min_code_size + 1
    bits, bit_count, out = 0, 0, bytearray()

    def emit(code):
        nonlocal bits, bit_count
        bits |= code << bit_count
        bit_count += code_size
        while bit_count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            bit_count -= 8

    emit(clear)
    current = ()
    for index in indices:
        candidate = current + (index,)
        if candidate in table:
            current = candidate
            continue
        emit(table[current])
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code - 1 == (1 << code_size) and code_size < 12:
                code_size += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(clear)}
            next_code, code_size = end + 1, min_code_size + 1
        current = (index,)
    if current:
        emit(table[current])
    emit(end)
    if bit_count:
        out.append(bits & 0xFF)
    return bytes(out)


def gif_bytes(width, height, palette, frames, delay_cs):
    """palette: up to 256 RGB tuples, entry 0 transparent; frames: lists of indices."""
    size_bits = max(1, math.ceil(math.log2(max(2, len(palette)))))
    table = list(palette) + [(0, 0, 0)] * ((1 << size_bits) - len(palette))
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", width, height, 0x80 | 0x70 | (size_bits - 1), 0, 0)
    data += bytes(v for colour in table for v in colour)
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    min_code_size = max(2, size_bits)
    for indices in frames:
        data += struct.pack("<BBBBHBB", 0x21, 0xF9, 4, 0x09, delay_cs, 0, 0)
        data += struct.pack("<BHHHHB", 0x2C, 0, 0, width, height, 0)
        data.append(min_code_size)
        encoded = lzw_encode(indices, min_code_size)
        for i in range(0, len(encoded), 255):
            block = encoded[i:i + 255]
            data.append(len(block))
            data += block
        data.append(0)
    data.append(0x3B)
    return bytes(data)


# The pictures.

WHITE = (255, 255, 255, 255)
GREEN = (51, 175, 86, 255)


def guide_arrow(pointing_right, hover):
    size = 104
    c = size / 2
    disc = (0, 0, 0, 140) if hover else (0, 0, 0, 90)
    tip, back = (c + 12, c - 34) if pointing_right else (c - 12, c + 34)
    return render(size, size, [
        (circle(c, c, 50), disc),
        (thick_line(back, c - 24, tip, c, 9), WHITE),
        (thick_line(tip, c, back, c + 24, 9), WHITE),
    ])


def guide_close(hover):
    size = 52
    c = size / 2
    disc = (230, 81, 61, 230) if hover else (0, 0, 0, 90)
    return render(size, size, [
        (circle(c, c, 25), disc),
        (thick_line(c - 9, c - 9, c + 9, c + 9, 4), WHITE),
        (thick_line(c + 9, c - 9, c - 9, c + 9, 4), WHITE),
    ])


def lucky_bag():
    red, dark_red = (214, 40, 40, 255), (160, 24, 30, 255)
    gold, light_gold = (246, 190, 60, 255), (255, 226, 140, 255)
    return render(200, 224, [
        (ellipse(100, 150, 78, 66), red),
        (polygon([(58, 96), (142, 96), (128, 58), (72, 58)]), red),
        (ellipse(100, 52, 44, 16), dark_red),
        (rect(68, 80, 132, 96, 8), gold),
        (ellipse(100, 34, 18, 14), gold),
        (circle(100, 150, 34), light_gold),
        (circle(100, 150, 26), red),
        (rect(94, 132, 106, 168, 3), light_gold),
        (rect(84, 146, 116, 154, 3), light_gold),
    ])


def loading_frames():
    size, c, count = 40, 20, 8
    palette = [(0, 0, 0)] + [(v, v, v) for v in (255, 220, 185, 150, 120, 95, 75, 60)]
    frames = []
    for frame in range(count):
        layers = []
        for dot in range(count):
            angle = 2 * math.pi * dot / count - math.pi / 2
            shade = (dot - frame) % count
            layers.append((circle(c + 13 * math.cos(angle), c + 13 * math.sin(angle), 3.6 - shade * 0.25),
                           palette[1 + shade] + (255,)))
        rows = render(size, size, layers)
        indices = []
        for row in rows:
            for r, g, b, a in row:
                if a < 128:
                    indices.append(0)
                else:
                    nearest = min(range(1, len(palette)), key=lambda i: abs(palette[i][0] - r))
                    indices.append(nearest)
        frames.append(indices)
    return gif_bytes(size, size, palette, frames, 10)


def nav_icon(kind, selected):
    """The navigation column's pictures: white line drawings on the theme's
    colour, solid when selected, softer when not."""
    ink = WHITE if selected else (255, 255, 255, 170)
    s, c = 64, 32
    if kind == "message":
        layers = [(minus(rect(10, 14, 54, 44, 10), rect(16, 20, 48, 38, 5)), ink),
                  (polygon([(20, 42), (32, 42), (18, 54)]), ink),
                  (circle(24, 29, 3), ink), (circle(32, 29, 3), ink), (circle(40, 29, 3), ink)]
    elif kind == "contact":
        shoulders = minus(ellipse(c, 58, 22, 20), ellipse(c, 60, 16, 15))
        layers = [(ring(c, 22, 10, 5), ink),
                  (lambda x, y: y < 54 and shoulders(x, y), ink)]
    elif kind == "appmanage":
        layers = [(minus(rect(x, y, x + 19, y + 19, 5), rect(x + 5, y + 5, x + 14, y + 14, 2)), ink)
                  for x in (10, 35) for y in (10, 35)]
    elif kind == "dynamic":
        layers = [(ring(c, c, 21, 5), ink),
                  (polygon([(c + 11, c - 11), (c + 4, c + 4), (c - 11, c + 11), (c - 4, c - 4)]), ink)]
    else:  # the new workbench
        layers = [(minus(rect(x, y, x + 19, y + 19, 5), rect(x + 5, y + 5, x + 14, y + 14, 2)), ink)
                  for x, y in ((10, 10), (35, 10), (10, 35))]
        layers += [(rect(42, 35, 47, 54, 2), ink), (rect(35, 42, 54, 47, 2), ink)]
    return render(s, s, layers)


def status_dot(colour):
    """The presence dot on the corner of the user's head picture: the
    presence's colour inside a white ring, at its size on screen (12 pixels),
    since the label shows it unscaled."""
    size, c = 12, 6
    return render(size, size, [(circle(c, c, 6), WHITE), (circle(c, c, 4.5), colour)])


STATUS_COLOURS = (("zqOnline", (60, 200, 90, 255)), ("zqAway", (255, 180, 0, 255)),
                  ("zqBusy", (230, 81, 61, 255)), ("zqOffline", (170, 170, 170, 255)))


def default_head():
    """A white head and shoulders on a pale blue-grey square; the labels
    that show it cut it to a circle."""
    size, c = 120, 60
    figure = (255, 255, 255, 255)
    return render(size, size, [
        (rect(0, 0, size, size), (196, 206, 218, 255)),
        (circle(c, 48, 22), figure),
        (ellipse(c, 114, 40, 38), figure),
    ])


def build(output):
    images = os.path.join(output, "images")
    common = os.path.join(images, "CommonCtrls")
    for hover in (False, True):
        suffix = "_hover" if hover else ""
        write_png(os.path.join(common, "guide_left%s.png" % suffix), guide_arrow(False, hover))
        write_png(os.path.join(common, "guide_right%s.png" % suffix), guide_arrow(True, hover))
        write_png(os.path.join(common, "guide_close%s.png" % suffix), guide_close(hover))
    write_png(os.path.join(images, "icon", "zelk_fudai.png"), lucky_bag())
    write_png(os.path.join(images, "FriendDetail", "defaultHead.png"), default_head())
    save(os.path.join(output, "Html", "messageTemplate", "index", "images", "loading.gif"), loading_frames())
    theme = os.path.join(output, "NewThemes", "ThemeGreen")
    for kind, name in (("message", "icon_message"), ("contact", "icon_contact"), ("appmanage", "icon_appmanage"),
                       ("dynamic", "icon_dynamic"), ("workbench", "icon_appNew")):
        write_png(os.path.join(theme, name + ".png"), nav_icon(kind, False))
        write_png(os.path.join(theme, name + "_hover.png"), nav_icon(kind, True))
    main_window = os.path.join(output, "Images", "MainWindow")
    for name, colour in STATUS_COLOURS:
        write_png(os.path.join(main_window, "%s_ThemeGreen.png" % name), status_dot(colour))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True, help="the repository's resources folder")
    build(parser.parse_args().output)


if __name__ == "__main__":
    main()
