#!/usr/bin/env python3
"""Generates the pictures of the six built-in emoticon packs: for each entry
an animated ".gif" and a still ".png" (emoji: one ".png"), named as the
pack texts in src/foundation/BuiltinEmoticonPacks.cpp name them.

Every picture is a small face in a colour of its own that carries the
entry's position in its pack (from 1), so a picture shown for the wrong
code is seen at once; the animated one blinks. The pictures are the
project's own work, drawn here from circles, squares and a 3 x 5 digit
font.

Run once by hand from the repository's root; the build needs neither this
script nor Python (the standard library is enough):

    python3 tools/gen_emoticon_images.py --output resources
"""

import argparse
import colorsys
import os
import re

from gen_shell_images import gif_bytes, save, write_png

SIZE = 32
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "foundation",
                      "BuiltinEmoticonPacks.cpp")

# Pack array in the source, folder below Resources/Emotion, face shape and
# base hue, so that the packs also differ from each other.
PACKS = (
    ("kDefaultPack", "", "round", 0.12),
    ("kClassicPack", "classic", "round", 0.58),
    ("kDragonBallPack", "dragonball", "square", 0.02),
    ("kSmallLionPack", "zqlion", "square", 0.30),
    ("kGrvlPack", "grvl", "round", 0.80),
    ("kEmojiPack", "emoji", "square", 0.45),
)

DIGITS = {
    "0": ("111", "101", "101", "101", "111"),
    "1": ("010", "110", "010", "010", "111"),
    "2": ("111", "001", "111", "100", "111"),
    "3": ("111", "001", "111", "001", "111"),
    "4": ("101", "101", "111", "001", "001"),
    "5": ("111", "100", "111", "001", "111"),
    "6": ("111", "100", "111", "101", "111"),
    "7": ("111", "001", "001", "001", "001"),
    "8": ("111", "101", "111", "101", "111"),
    "9": ("111", "101", "111", "001", "111"),
}

# Palette indices of the indexed pictures; 0 is transparent.
CLEAR, FACE, EDGE, INK = 0, 1, 2, 3


def pack_pictures(source, array):
    """The picture names of one pack array, in pack order."""
    body = source.split(array + "[] = {", 1)[1].split("};", 1)[0]
    if array == "kEmojiPack":
        return re.findall(r'\{"[^"]*", "[^"]*", "([^"]*)"\}', body)
    return re.findall(r'\{"([^"]*)", "/:', body)


def face_colours(hue):
    fill = colorsys.hsv_to_rgb(hue % 1.0, 0.55, 0.98)
    edge = colorsys.hsv_to_rgb(hue % 1.0, 0.80, 0.60)
    return [(0, 0, 0), tuple(round(v * 255) for v in fill), tuple(round(v * 255) for v in edge), (40, 40, 40)]


def inside_face(shape, x, y):
    cx = cy = (SIZE - 1) / 2
    if shape == "round":
        return (x - cx) ** 2 + (y - cy) ** 2 <= 15.2 ** 2
    return 1 <= x <= SIZE - 2 and 1 <= y <= SIZE - 2 and not (
        min(x, SIZE - 1 - x) + min(y, SIZE - 1 - y) < 4)


def draw(shape, number, eyes_open):
    """Indices of one picture: the face, its eyes and the number."""
    pixels = [[CLEAR] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            if inside_face(shape, x, y):
                edge = not all(inside_face(shape, x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                pixels[y][x] = EDGE if edge else FACE
    for ex in (10, 20):
        rows = (8, 9, 10) if eyes_open else (10,)
        for y in rows:
            for x in (ex, ex + 1):
                pixels[y][x] = INK
    text = str(number)
    scale = 2
    width = len(text) * 3 * scale + (len(text) - 1) * scale
    left, top = (SIZE - width) // 2, 15
    for k, digit in enumerate(text):
        for row, bits in enumerate(DIGITS[digit]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            pixels[top + row * scale + dy][left + (k * 4 + col) * scale + dx] = INK
    return pixels


def to_rgba(pixels, palette):
    return [[(0, 0, 0, 0) if index == CLEAR else palette[index] + (255,) for index in row] for row in pixels]


def flat(pixels):
    return [index for row in pixels for index in row]


def build(output):
    source = open(SOURCE, encoding="utf-8").read()
    total = 0
    for array, folder, shape, base_hue in PACKS:
        target = os.path.join(output, "Emotion", folder)
        for position, picture in enumerate(pack_pictures(source, array), start=1):
            # The golden angle keeps neighbours' colours far apart.
            palette = face_colours(base_hue + position * 0.381966)
            still = draw(shape, position, True)
            if array == "kEmojiPack":
                write_png(os.path.join(target, picture + ".png"), to_rgba(still, palette))
                total += 1
                continue
            write_png(os.path.join(target, picture + ".png"), to_rgba(still, palette))
            frames = [flat(still)] * 3 + [flat(draw(shape, position, False))]
            save(os.path.join(target, picture + ".gif"), gif_bytes(SIZE, SIZE, palette, frames, 40))
            total += 2
    print("gen_emoticon_images: %d pictures" % total)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True, help="the repository's resources folder")
    build(parser.parse_args().output)


if __name__ == "__main__":
    main()
