#!/usr/bin/env python3
"""Generates resources/BaseConfig/orvaneimiconfont.ttf, the client's icon font:
a handful of plain geometric glyphs in the Private Use Area at the code points
the widgets ask for (state icons and the like). The shapes are drawn here, so
the font is the project's own work and ships under the project's licence.

Run once by hand; the build needs neither the package nor Python:

    apt-get install -y python3-fonttools
    /usr/bin/python3 tools/gen_iconfont.py \
        --output resources/BaseConfig/orvaneimiconfont.ttf

Every glyph sits on a 1024-unit em (ascent 896, descent 128) and advances by
the whole em. U+E628 fills the em box exactly, which lets tests measure the
pixel size a glyph was drawn at.
"""

import argparse
import math

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS_PER_EM = 1024
ASCENT = 896
DESCENT = -128
ADVANCE = 1024
FAMILY = "orvaneimiconfont"

# The em box and its centre in font units (y grows upwards).
LEFT, RIGHT = 0, ADVANCE
BOTTOM, TOP = DESCENT, ASCENT
CX, CY = (LEFT + RIGHT) / 2, (BOTTOM + TOP) / 2


def polygon(pen, points):
    """One closed contour; clockwise fills, counter-clockwise cuts a hole."""
    pen.moveTo(tuple(round(v) for v in points[0]))
    for point in points[1:]:
        pen.lineTo(tuple(round(v) for v in point))
    pen.closePath()


def rectangle(x0, y0, x1, y1):
    return [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]


def circle(radius, steps=48):
    # Clockwise in y-up coordinates.
    return [(CX + radius * math.cos(-2 * math.pi * i / steps),
             CY + radius * math.sin(-2 * math.pi * i / steps)) for i in range(steps)]


def full_square(pen):
    polygon(pen, rectangle(LEFT, BOTTOM, RIGHT, TOP))


def disc(pen):
    polygon(pen, circle(448))


def ring(pen):
    polygon(pen, circle(448))
    polygon(pen, list(reversed(circle(320))))


def triangle(pen):
    polygon(pen, [(CX - 448, CY - 384), (CX, CY + 448), (CX + 448, CY - 384)])


def frame(pen):
    polygon(pen, rectangle(CX - 448, CY - 448, CX + 448, CY + 448))
    polygon(pen, list(reversed(rectangle(CX - 320, CY - 320, CX + 320, CY + 320))))


PLUS_OUTLINE = [(-64, -448), (-64, -64), (-448, -64), (-448, 64), (-64, 64), (-64, 448),
                (64, 448), (64, 64), (448, 64), (448, -64), (64, -64), (64, -448)]


def plus(pen):
    polygon(pen, [(CX + x, CY + y) for x, y in PLUS_OUTLINE])


def cross(pen):
    # The plus turned by 45 degrees, shrunk to stay inside the em.
    c = math.cos(math.pi / 4) * 0.9
    polygon(pen, [(CX + c * (x - y), CY + c * (x + y)) for x, y in PLUS_OUTLINE])


def check(pen):
    polygon(pen, [(CX - 448, CY), (CX - 320, CY + 128), (CX - 128, CY - 64),
                  (CX + 320, CY + 384), (CX + 448, CY + 256), (CX - 128, CY - 320)])


def minus(pen):
    polygon(pen, rectangle(CX - 448, CY - 64, CX + 448, CY + 64))


def diamond(pen):
    polygon(pen, [(CX - 448, CY), (CX, CY + 448), (CX + 448, CY), (CX, CY - 448)])


def reversed_contour(points):
    return list(reversed(points))


def star_points(outer, inner):
    # Clockwise from the top point in y-up coordinates.
    points = []
    for i in range(10):
        radius = outer if i % 2 == 0 else inner
        angle = math.pi / 2 - i * math.pi / 5
        points.append((CX + radius * math.cos(angle), CY + radius * math.sin(angle)))
    return points


def star_outline(pen):
    polygon(pen, star_points(448, 180))
    polygon(pen, reversed_contour([(CX + (x - CX) * 0.55, CY + (y - CY) * 0.55) for x, y in star_points(448, 180)]))


def star_filled(pen):
    polygon(pen, star_points(448, 180))


def bars(height):
    def draw(pen):
        for y in (CY + 288, CY, CY - 288):
            polygon(pen, rectangle(CX - 416, y - height / 2, CX + 416, y + height / 2))
    return draw


def clock_hands():
    return [rectangle(CX - 40, CY - 40, CX + 40, CY + 280), rectangle(CX - 40, CY - 40, CX + 220, CY + 40)]


def clock_outline(pen):
    ring(pen)
    for hand in clock_hands():
        polygon(pen, hand)


def clock_filled(pen):
    disc(pen)
    for hand in clock_hands():
        polygon(pen, reversed_contour(hand))


def headset_band(pen):
    outer = [(CX + 448 * math.cos(math.pi * i / 24), CY + 448 * math.sin(math.pi * i / 24)) for i in range(24, -1, -1)]
    inner = [(CX + 352 * math.cos(math.pi * i / 24), CY + 352 * math.sin(math.pi * i / 24)) for i in range(0, 25)]
    polygon(pen, outer + inner)


def headset(filled):
    def draw(pen):
        headset_band(pen)
        for x0 in (CX - 448, CX + 224):
            cup = rectangle(x0, CY - 384, x0 + 224, CY + 64)
            polygon(pen, cup)
            if not filled:
                polygon(pen, reversed_contour(rectangle(x0 + 64, CY - 320, x0 + 160, CY)))
    return draw


FOLDER_OUTLINE = [(CX - 448, CY - 352), (CX - 448, CY + 352), (CX - 96, CY + 352), (CX, CY + 256),
                  (CX + 448, CY + 256), (CX + 448, CY - 352)]


def folder(filled):
    def draw(pen):
        polygon(pen, FOLDER_OUTLINE)
        if not filled:
            polygon(pen, reversed_contour(rectangle(CX - 352, CY - 256, CX + 352, CY + 160)))
    return draw


def restore(pen):
    # A front window frame and, up and to the right, the visible edges of the
    # one behind it.
    polygon(pen, rectangle(CX - 448, CY - 448, CX + 256, CY + 256))
    polygon(pen, list(reversed(rectangle(CX - 352, CY - 352, CX + 160, CY + 160))))
    polygon(pen, rectangle(CX - 256, CY + 352, CX + 448, CY + 448))
    polygon(pen, rectangle(CX - 256, CY + 256, CX - 160, CY + 352))
    polygon(pen, rectangle(CX + 352, CY - 256, CX + 448, CY + 352))
    polygon(pen, rectangle(CX + 256, CY - 256, CX + 352, CY - 160))


def arrow_down(pen):
    polygon(pen, [(CX - 448, CY + 224), (CX + 448, CY + 224), (CX, CY - 288)])


def arrow_right(pen):
    # A bar with a head pointing right, clockwise.
    polygon(pen, [(CX - 384, CY - 64), (CX - 384, CY + 64), (CX + 96, CY + 64), (CX + 96, CY + 256),
                  (CX + 448, CY), (CX + 96, CY - 256), (CX + 96, CY - 64)])


def chevron_right(pen):
    # A ">" of a bar bent at the right, clockwise.
    polygon(pen, [(CX - 224, CY + 384), (CX - 96, CY + 448), (CX + 288, CY),
                  (CX - 96, CY - 448), (CX - 224, CY - 384), (CX + 96, CY)])


def chevron_down(pen):
    # The ">" turned to point down, clockwise.
    polygon(pen, [(CX - 384, CY + 224), (CX - 448, CY + 96), (CX, CY - 288),
                  (CX + 448, CY + 96), (CX + 384, CY + 224), (CX, CY - 96)])


def export(pen):
    # A tray open at the top with an arrow rising out of it.
    polygon(pen, [(CX - 448, CY + 64), (CX - 448, CY - 448), (CX + 448, CY - 448), (CX + 448, CY + 64),
                  (CX + 320, CY + 64), (CX + 320, CY - 320), (CX - 320, CY - 320), (CX - 320, CY + 64)])
    polygon(pen, [(CX - 64, CY - 192), (CX - 64, CY + 192), (CX - 256, CY + 192), (CX, CY + 448),
                  (CX + 256, CY + 192), (CX + 64, CY + 192), (CX + 64, CY - 192)])


def ballot(pen):
    # A frame holding a tick.
    frame(pen)
    polygon(pen, [(CX - 224, CY), (CX - 160, CY + 64), (CX - 64, CY - 32),
                  (CX + 160, CY + 192), (CX + 224, CY + 128), (CX - 64, CY - 160)])


SHIRT_OUTLINE = [(-448, 224), (-192, 416), (-80, 416), (0, 320), (80, 416), (192, 416),
                 (448, 224), (320, 32), (224, 96), (224, -416), (-224, -416), (-224, 96),
                 (-320, 32)]


def shirt(pen):
    polygon(pen, [(CX + x, CY + y) for x, y in SHIRT_OUTLINE])


def rotated_bar(x0, y0, x1, y1, half_width):
    """A bar of the given half width from (x0, y0) to (x1, y1), clockwise."""
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = -(y1 - y0) / length * half_width, (x1 - x0) / length * half_width
    return [(x0 - nx, y0 - ny), (x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny)]


def circle_at(cx, cy, radius, steps=48):
    return [(cx + radius * math.cos(-2 * math.pi * i / steps),
             cy + radius * math.sin(-2 * math.pi * i / steps)) for i in range(steps)]


def ellipsis(pen):
    for dx in (-288, 0, 288):
        polygon(pen, circle_at(CX + dx, CY, 96))


def magnifier(pen):
    cx, cy = CX - 96, CY + 96
    polygon(pen, circle_at(cx, cy, 352))
    polygon(pen, reversed_contour(circle_at(cx, cy, 240)))
    offset = 352 * math.cos(math.pi / 4)
    polygon(pen, rotated_bar(cx + offset - 24, cy - offset + 24, CX + 448, CY - 448, 72))


def lens(half_width, half_height, steps=24):
    # Clockwise: the upper edge left to right, then the lower edge back.
    upper = [(CX + x, CY + half_height * math.cos(math.pi / 2 * x / half_width))
             for x in (half_width * (2 * i / steps - 1) for i in range(steps + 1))]
    lower = [(x, 2 * CY - y) for x, y in reversed(upper[1:-1])]
    return upper + lower


def eye(slashed):
    def draw(pen):
        polygon(pen, lens(480, 320))
        polygon(pen, reversed_contour(lens(384, 224)))
        polygon(pen, circle_at(CX, CY, 144))
        if slashed:
            polygon(pen, rotated_bar(CX - 400, CY - 400, CX + 400, CY + 400, 56))
    return draw


def pencil(pen):
    # A slanted body with a pointed tip at the bottom left.
    polygon(pen, [(CX - 448, CY - 448), (CX - 416, CY - 256), (CX + 256, CY + 416), (CX + 320, CY + 448),
                  (CX + 448, CY + 320), (CX + 416, CY + 256), (CX - 256, CY - 416)])
    # The tip's cut, so the point reads as sharpened.
    polygon(pen, reversed_contour([(CX - 384, CY - 384), (CX - 368, CY - 288), (CX - 288, CY - 368)]))


def trash_can(pen):
    # Lid with a handle, and a body with two slots.
    polygon(pen, rectangle(CX - 416, CY + 256, CX + 416, CY + 352))
    polygon(pen, rectangle(CX - 128, CY + 352, CX + 128, CY + 448))
    polygon(pen, [(CX - 320, CY - 448), (CX - 352, CY + 192), (CX + 352, CY + 192), (CX + 320, CY - 448)])
    for x in (CX - 128, CX + 64):
        polygon(pen, reversed_contour(rectangle(x, CY - 320, x + 64, CY + 96)))


def arc_band(cx, cy, outer, inner, start, end, steps=24):
    """The band between two radii from angle start clockwise to angle end."""
    angles = [start + (end - start) * i / steps for i in range(steps + 1)]
    return ([(cx + outer * math.cos(a), cy + outer * math.sin(a)) for a in angles]
            + [(cx + inner * math.cos(a), cy + inner * math.sin(a)) for a in reversed(angles)])


def microphone(slashed):
    def draw(pen):
        # A capsule on a U-shaped stand with a stem and a foot.
        polygon(pen, rectangle(CX - 128, CY - 32, CX + 128, CY + 288))
        polygon(pen, circle_at(CX, CY + 288, 128))
        polygon(pen, circle_at(CX, CY - 32, 128))
        polygon(pen, arc_band(CX, CY - 32, 288, 208, 0, -math.pi))
        polygon(pen, rectangle(CX - 40, CY - 400, CX + 40, CY - 300))
        polygon(pen, rectangle(CX - 192, CY - 448, CX + 192, CY - 384))
        if slashed:
            polygon(pen, rotated_bar(CX - 400, CY + 400, CX + 400, CY - 400, 48))
    return draw


def speaker(muted):
    def draw(pen):
        # A box with its cone, then sound waves or a cross to its right.
        polygon(pen, rectangle(CX - 448, CY - 160, CX - 256, CY + 160))
        polygon(pen, [(CX - 256, CY - 160), (CX - 256, CY + 160), (CX, CY + 416), (CX, CY - 416)])
        if muted:
            polygon(pen, rotated_bar(CX + 128, CY + 176, CX + 448, CY - 144, 48))
            polygon(pen, rotated_bar(CX + 128, CY - 144, CX + 448, CY + 176, 48))
        else:
            for outer in (240, 400):
                polygon(pen, arc_band(CX, CY, outer, outer - 80, math.pi / 4, -math.pi / 4))
    return draw


GLYPHS = {
    0xE625: disc,
    0xE626: ring,
    0xE627: triangle,
    0xE628: full_square,
    # Title-bar buttons: minimise, maximise, close, restore; the combo box's
    # drop-down arrow; the skin button.
    0xE62A: minus,
    0xE62B: frame,
    0xE62C: cross,
    0xE635: restore,
    0xE63B: arrow_down,
    0xE64F: shirt,
    # The workbench: the arrow of entries with a lower level, and the
    # application centre's add button.
    0xE639: chevron_right,
    0xE6FA: plus,
    0xE62D: plus,
    0xE698: check,
    0xE699: cross,
    0xE69E: minus,
    0xE6A1: diamond,
    0xF624: frame,
    # Line edits: the search glyph, and the password display button's
    # hidden and shown forms.
    0xE629: magnifier,
    # The combo box's reply rows: add, edit and delete.
    0xE609: plus,
    0xE683: pencil,
    0xE622: trash_can,
    # The favourites window's forward button.
    0xE6C4: arrow_right,
    0xF66F: eye(True),
    0xF671: eye(False),
    # The main window's navigation: favourites, more, message history,
    # customer service and file manager, each with its selected form.
    0xE685: star_outline,
    0xF685: star_filled,
    0xE605: bars(80),
    0xF605: bars(144),
    0xE615: clock_outline,
    0xF615: clock_filled,
    0xE733: headset(False),
    0xF733: headset(True),
    0xE677: folder(False),
    0xF677: folder(True),
    # The votes: the launch button, the add-picture tile, a card's open and
    # folded title and its export button.
    0xE61A: ballot,
    0xE691: plus,
    0xE718: chevron_down,
    0xE71A: chevron_right,
    0xE607: export,
    # The feed's notice badge once the count no longer fits: more than 99.
    0xE729: ellipsis,
    # The call window's microphone and speaker toggles, open and muted, and
    # the mute-all button's muted form.
    0xE64D: microphone(False),
    0xE64C: microphone(True),
    0xE669: speaker(False),
    0xE66A: speaker(True),
    0xF66A: speaker(True),
}


def notdef(pen):
    frame(pen)


def build(output):
    names = [".notdef"] + ["uni%04X" % code for code in sorted(GLYPHS)]
    outlines = {".notdef": notdef}
    outlines.update({"uni%04X" % code: draw for code, draw in GLYPHS.items()})

    builder = FontBuilder(UNITS_PER_EM, isTTF=True)
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap({code: "uni%04X" % code for code in GLYPHS})

    glyphs = {}
    metrics = {}
    for name in names:
        pen = TTGlyphPen(None)
        outlines[name](pen)
        glyph = pen.glyph()
        glyphs[name] = glyph
    builder.setupGlyf(glyphs)
    glyf = builder.font["glyf"]
    for name in names:
        glyph = glyf[name]
        glyph.recalcBounds(glyf)
        metrics[name] = (ADVANCE, glyph.xMin)
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=ASCENT, descent=DESCENT)
    builder.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "copyright": "Copyright the OrvaneIM project",
        "licenseDescription": "Part of OrvaneIM; distributed under the project's licence.",
    })
    builder.setupOS2(sTypoAscender=ASCENT, sTypoDescender=DESCENT, sTypoLineGap=0,
                     usWinAscent=ASCENT, usWinDescent=-DESCENT, fsType=0)
    builder.setupPost()
    builder.setupHead(unitsPerEm=UNITS_PER_EM, created=0, modified=0)
    builder.save(output)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True)
    build(parser.parse_args().output)


if __name__ == "__main__":
    main()
