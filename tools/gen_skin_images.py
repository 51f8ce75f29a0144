#!/usr/bin/env python3
"""Generates what the skins read beside the program, all of it the project's
own work drawn from simple shapes:

- the theme pack files Resources/NewThemes/SkinTheme_<language>.xml and the
  bubble pack files Resources/NewBubbles/Bubbles_<language>.xml, for zh_CN,
  zh_TW and en;
- the pictures of the built-in blue and grey themes (previews, the pin
  button, the navigation icons, the presence dots) and the green theme's
  preview and pin button;
- the pictures of the pack themes: previews, the main window's left band and
  its pattern, the chat background, the pin button and navigation icons;
- the chat bubbles: the three default ones and those of the bubble packs
  (images/Bubbles/, their file names ending in the slice widths top, right,
  bottom, left), and the bubble packs' previews;
- the blue theme's ticked check boxes and radio buttons ("_02").

Run once by hand from the repository's root; the build needs neither this
script nor Python (the standard library is enough):

    python3 tools/gen_skin_images.py --output resources

Previews, icons and buttons are drawn at twice their size on screen, so they
stay sharp where the screen's DPI doubles the user interface. The pictures
that style sheets tile or place (left band, pattern, chat background,
bubbles) keep their size on screen, as style sheets draw them pixel for pixel.
"""

import argparse
import os
from xml.sax.saxutils import quoteattr

from gen_option_images import check_box, radio_button
from gen_shell_images import (STATUS_COLOURS, circle, ellipse, minus, nav_icon, over, polygon, rect,
                              status_dot, thick_line, write_png)

WHITE = (255, 255, 255, 255)
LANGUAGES = ("zh_CN", "zh_TW", "en")
NAV_ICONS = (("message", "icon_message"), ("contact", "icon_contact"), ("appmanage", "icon_appmanage"),
             ("dynamic", "icon_dynamic"), ("workbench", "icon_appNew"))


def hex_colour(text, alpha=255):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(4))


def lighter(colour, t):
    return mix(colour, WHITE, t)


def vertical(top, bottom, y0, y1):
    """A paint that runs from top to bottom between two heights."""
    return lambda x, y: mix(top, bottom, (y - y0) / float(max(1, y1 - y0)))


def paint(width, height, layers, samples=2):
    """Like gen_shell_images.render, but a layer's paint may be a function of
    the point, for gradients; fewer samples, as these pictures are large."""
    step = 1.0 / samples
    offsets = [(i + 0.5) * step for i in range(samples)]
    count = samples * samples
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            total = [0.0, 0.0, 0.0, 0.0]
            for oy in offsets:
                for ox in offsets:
                    x, y = px + ox, py + oy
                    colour = (0, 0, 0, 0)
                    for shape, fill in layers:
                        if shape(x, y):
                            colour = over(fill(x, y) if callable(fill) else fill, colour)
                    a = colour[3] / 255.0
                    for i in range(3):
                        total[i] += colour[i] * a
                    total[3] += a
            alpha = total[3] / count
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(total[i] / count / alpha) for i in range(3)) + (round(alpha * 255),))
        rows.append(row)
    return rows


def everywhere(_x, _y):
    return True


# The pack themes: their colours, their band's art and their names.

PACK_THEMES = [
    {"id": "Sky", "names": {"zh_CN": "晴空", "zh_TW": "晴空", "en": "Clear sky"},
     "top": "#3d8be0", "bottom": "#8cc8f2", "theme": "#3a8ee6", "art": "clouds", "pattern": False},
    {"id": "Forest", "names": {"zh_CN": "森林", "zh_TW": "森林", "en": "Forest"},
     "top": "#2f7d5c", "bottom": "#1c4f40", "theme": "#2e9d6b", "art": "pines", "pattern": False},
    {"id": "Sunset", "names": {"zh_CN": "晚霞", "zh_TW": "晚霞", "en": "Sunset"},
     "top": "#f28b63", "bottom": "#8c4aa8", "theme": "#f06a4a", "art": "hills", "pattern": False},
    {"id": "StarryNight", "names": {"zh_CN": "星空", "zh_TW": "星空", "en": "Starry night"},
     "top": "#1b2550", "bottom": "#3a2d6b", "theme": "#6c7ce0", "art": "moon", "pattern": True},
]

BUILT_IN = [("ThemeGreen", "#33af56", "#33af56"), ("ThemeBlue", "#2b83fd", "#2b83fd"),
            ("ThemeGrey", "#3c3d40", "#33af56")]

BUBBLE_PACKS = [
    {"id": "Cloud", "names": {"zh_CN": "云朵", "zh_TW": "雲朵", "en": "Cloud"},
     "left": ("#ffffff", "#b9cde8"), "right": ("#d7eaff", "#8fb8ea")},
    {"id": "Mint", "names": {"zh_CN": "薄荷", "zh_TW": "薄荷", "en": "Mint"},
     "left": ("#f4fbf7", "#a8dcc0"), "right": ("#c9f0dc", "#6cc79a")},
    {"id": "Candy", "names": {"zh_CN": "糖果", "zh_TW": "糖果", "en": "Candy"},
     "left": ("#fff6fa", "#f2b8d0"), "right": ("#ffd9e8", "#ef8fb6")},
]

LEFT_SLICES = "22_3_3_9"
RIGHT_SLICES = "22_9_3_3"
LEFT_MARGIN = "30px 12px 10px 18px"
RIGHT_MARGIN = "30px 18px 10px 12px"


# Chat bubbles: a rounded body with a tail at the top of its outer side,
# inside the slices its name gives (22 top, 9 on the tail's side, 3 others).

def bubble(face, edge, tail_right):
    width, height = 40, 36
    mirror = (lambda x: width - x) if tail_right else (lambda x: x)

    def body(inset):
        x0, x1 = (1 + inset, width - 9 - inset) if tail_right else (9 + inset, width - 1 - inset)
        return rect(x0, 1 + inset, x1, height - 1 - inset, 5)

    def tail(inset):
        return polygon([(mirror(1 + inset * 2), 13), (mirror(10 + inset), 8 + inset), (mirror(10 + inset), 19 - inset)])

    outer = lambda x, y: body(0)(x, y) or tail(0)(x, y)
    inner = lambda x, y: body(1)(x, y) or tail(1)(x, y)
    return paint(width, height, [(outer, edge), (inner, face)], samples=4)


def bubble_file(name, slices):
    return "bubble_%s_%s.png" % (name, slices)


# Previews: a small main window in the theme, at twice the 180 x 150 of its
# place in the skin window.

def preview(band, accent, art=None, chat=(242, 243, 245, 255)):
    w, h, band_width = 360, 300, 64
    layers = [(everywhere, chat),
              (rect(0, 0, band_width, h), band)]
    if art:
        layers += [(lambda x, y, s=shape: x < band_width and s(x * 70.0 / band_width, y * 320.0 / h + 0), fill)
                   for shape, fill in art]
    layers += [(circle(band_width / 2, 34, 15), (255, 255, 255, 235)),
               (circle(band_width / 2, 30, 6), (200, 205, 212, 255)),
               (ellipse(band_width / 2, 44, 9, 6), (200, 205, 212, 255))]
    for i, y in enumerate((84, 120, 156, 192)):
        layers.append((rect(band_width / 2 - 9, y, band_width / 2 + 9, y + 18, 5),
                       (255, 255, 255, 255 if i == 0 else 150)))
    text = (208, 210, 214, 255)
    reply = lighter(accent, 0.55)
    layers += [(rect(band_width, 0, w, 44), (255, 255, 255, 255)),
               (rect(band_width + 16, 16, band_width + 120, 28, 6), text),
               (rect(band_width + 18, 62, 250, 98, 8), (255, 255, 255, 255)),
               (rect(band_width + 30, 74, 230, 86, 6), text),
               (rect(170, 112, w - 18, 148, 8), reply),
               (rect(184, 124, w - 32, 136, 6), lighter(accent, 0.25)),
               (rect(band_width + 18, 162, 290, 198, 8), (255, 255, 255, 255)),
               (rect(band_width + 30, 174, 268, 186, 6), text),
               (rect(band_width, 224, w, h), (255, 255, 255, 255)),
               (rect(band_width, 224, w, 226), (226, 228, 232, 255)),
               (rect(w - 84, 262, w - 18, 288, 6), accent)]
    return paint(w, h, layers)


def bubble_preview(pack):
    w, h = 360, 300
    left_face, left_edge = (hex_colour(c) for c in pack["left"])
    right_face, right_edge = (hex_colour(c) for c in pack["right"])
    text = (170, 176, 186, 255)
    layers = [(everywhere, (242, 243, 245, 255))]

    def add(x0, y0, x1, y1, face, edge, right, lines):
        tail_x = x1 + 10 if right else x0 - 10
        edge_tail = polygon([(tail_x, y0 + 14), (x1 - 2 if right else x0 + 2, y0 + 6),
                             (x1 - 2 if right else x0 + 2, y0 + 24)])
        layers.extend([(rect(x0, y0, x1, y1, 12), edge), (edge_tail, edge),
                       (rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 10), face)])
        face_tail = polygon([(tail_x + (-3 if right else 3), y0 + 14), (x1 - 4 if right else x0 + 4, y0 + 9),
                             (x1 - 4 if right else x0 + 4, y0 + 21)])
        layers.append((face_tail, face))
        for i, width in enumerate(lines):
            layers.append((rect(x0 + 16, y0 + 16 + i * 22, x0 + 16 + width, y0 + 26 + i * 22, 5), text))

    add(40, 26, 250, 80, left_face, left_edge, False, [170, 110])
    add(130, 102, 320, 134, right_face, right_edge, True, [150])
    add(40, 156, 220, 188, left_face, left_edge, False, [140])
    add(100, 210, 320, 264, right_face, right_edge, True, [180, 120])
    layers += [(circle(20, 40, 12), (205, 210, 218, 255)), (circle(340, 116, 12), (205, 210, 218, 255))]
    return paint(w, h, layers)


# The left band's art (70 wide, 320 high, kept to its bottom) and the
# patterns, on transparency: the band's gradient shows through. The band's
# lower icons stand in its last 160 pixels, so what is drawn there stays
# faint or dark, and the bright shapes sit above them.

def band_art(kind, theme):
    bottom = hex_colour(theme["bottom"])
    if kind == "clouds":
        far = (255, 255, 255, 90)
        near = (255, 255, 255, 120)
        return [(ellipse(30, 96, 18, 7), far), (ellipse(44, 92, 12, 7), far),
                (ellipse(12, 316, 30, 10), near), (ellipse(50, 314, 26, 12), near), (ellipse(70, 318, 20, 8), near)]
    if kind == "pines":
        dark, darker = mix(bottom, (0, 0, 0, 255), 0.25), mix(bottom, (0, 0, 0, 255), 0.45)
        trees = []
        for x, base, size, colour in ((12, 306, 18, dark), (40, 300, 24, dark), (64, 308, 16, dark),
                                      (26, 322, 20, darker), (54, 322, 18, darker)):
            trees.append((polygon([(x, base - size * 2.2), (x - size / 2, base), (x + size / 2, base)]), colour))
        return [(rect(0, 312, 70, 320), darker)] + trees
    if kind == "hills":
        sun = (255, 214, 120, 230)
        return [(circle(44, 96, 14), sun),
                (ellipse(10, 318, 46, 16), mix(bottom, (60, 20, 70, 255), 0.3)),
                (ellipse(64, 322, 40, 14), mix(bottom, (40, 10, 60, 255), 0.5))]
    # moon
    moon = (255, 244, 200, 235)
    return [(minus(circle(40, 92, 13), circle(47, 87, 11)), moon),
            (circle(14, 60, 1.6), WHITE), (circle(58, 40, 1.3), WHITE), (circle(24, 124, 1.2), WHITE),
            (ellipse(35, 336, 60, 20), mix(bottom, (10, 10, 30, 255), 0.5))]


def band_picture(theme):
    return paint(70, 320, band_art(theme["art"], theme), samples=3)


def star_pattern():
    faint, bright = (255, 255, 255, 70), (255, 255, 255, 140)
    return paint(24, 24, [(circle(5, 6, 0.8), bright), (circle(17, 15, 0.6), faint), (circle(11, 21, 0.5), faint)],
                 samples=4)


def chat_background(theme):
    w, h = 320, 240
    base = (244, 246, 248, 255)
    tint = lighter(hex_colour(theme["theme"]), 0.88)
    layers = [(everywhere, vertical(base, tint, 0, h))]
    if theme["art"] in ("clouds", "moon"):
        layers += [(ellipse(60, 200, 50, 16), (255, 255, 255, 160)), (ellipse(250, 60, 40, 12), (255, 255, 255, 130))]
    else:
        layers += [(ellipse(270, 230, 90, 40), lighter(hex_colour(theme["theme"]), 0.8))]
    return paint(w, h, layers)


def pin(colour):
    """The pinned message's button: a push pin in the theme's colour."""
    ink = hex_colour(colour)
    return paint(32, 32, [(circle(16, 10, 7), ink), (rect(11, 15, 21, 19, 2), ink), (thick_line(16, 18, 16, 29, 2.6), ink)],
                 samples=4)


# The pack files.

def theme_xml(theme, language):
    t = theme
    lighten = lambda c, f: "#%02x%02x%02x" % lighter(hex_colour(c), f)[:3]
    items = {
        "colorlist": [
            ("MainWidgetLeftColor", {"colorBegin": t["top"], "colorEnd": t["bottom"]}),
            ("ChatWidgetBGColor", {"color": "#f4f6f8"}),
            ("NormalWidgetLeftColor", {"color": lighten(t["theme"], 0.93)}),
            ("NormalWidgetRightColor", {"color": "#f4f6f8"}),
            ("ListColor", {"hovercolor": lighten(t["theme"], 0.88), "selectcolor": lighten(t["theme"], 0.78)}),
            ("ThemeColor", {"color": t["theme"]}),
            ("WaterMarkColor", {"color": "#e1e2e1"}),
            ("ChatMaskColor", {"color": "#ffffff", "alpha": "0.6"}),
            ("MainWidgetIconColor", {"normalcolor": "#ffffff", "presscolor": "#ffffff"}),
            ("ChatTitleColor", {"color": "#7c7c7c"}),
            ("NailMsgColor", {"colorBG": lighten(t["theme"], 0.88), "colorName": t["theme"]}),
        ],
        "backgroundlist": [
            ("MainWidgetLeftBG", {"mainfile": "left_bg.png", "position": "bottom", "repeat": "no-repeat"}),
        ] + ([("MainWidgetLeftBGPattern", {"mainfile": "pattern.png", "repeat": "repeat"})] if t["pattern"] else []) + [
            ("ChatWidgetBG", {"mainfile": "chat_bg.png"}),
            ("PreviewBG", {"mainfile": "preview.png"}),
            ("NailMsgButton", {"mainfile": "nail_on.png"}),
        ],
        "chatbubbles": [
            ("LeftChatBubble", {"mainfile": "bg_chat_bubble_default_left_%s.png" % LEFT_SLICES, "margin": LEFT_MARGIN}),
            ("RightChatBubble", {"mainfile": bubble_file(t["id"].lower() + "_right", RIGHT_SLICES),
                                 "margin": RIGHT_MARGIN}),
        ],
        "MainWidgetIcons": [
            ("ChatIcon", {"iconname": "icon_message.png", "pressiconname": "icon_message_hover.png"}),
            ("MainListIcon", {"iconname": "icon_contact.png", "pressiconname": "icon_contact_hover.png"}),
            ("AppLicationIcon", {"iconname": "icon_appmanage.png", "pressiconname": "icon_appmanage_hover.png"}),
            ("SocialityIcon", {"iconname": "icon_dynamic.png", "pressiconname": "icon_dynamic_hover.png"}),
            ("WorkBenchIcon", {"iconname": "icon_appNew.png", "pressiconname": "icon_appNew_hover.png"}),
        ],
    }
    lines = ['    <SkinTheme PackID=%s PackName=%s>' % (quoteattr(t["id"]), quoteattr(t["names"][language]))]
    for group in ("colorlist", "backgroundlist", "chatbubbles", "MainWidgetIcons"):
        lines.append("        <%s>" % group)
        for name, attributes in items[group]:
            text = " ".join("%s=%s" % (key, quoteattr(value)) for key, value in attributes.items())
            lines.append("            <%s %s/>" % (name, text))
        lines.append("        </%s>" % group)
    lines.append("    </SkinTheme>")
    return lines


def bubble_xml(pack, language):
    name = pack["id"].lower()
    return ['    <Bubbles PackID=%s PackName=%s>' % (quoteattr(pack["id"]), quoteattr(pack["names"][language])),
            '        <LeftChatBubble mainfile=%s margin=%s/>'
            % (quoteattr(bubble_file(name + "_left", LEFT_SLICES)), quoteattr(LEFT_MARGIN)),
            '        <RightChatBubble mainfile=%s margin=%s/>'
            % (quoteattr(bubble_file(name + "_right", RIGHT_SLICES)), quoteattr(RIGHT_MARGIN)),
            '        <PreviewBG mainfile="preview.png"/>',
            '    </Bubbles>']


def write_text(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def write_pack_files(output):
    header = '<?xml version="1.0" encoding="UTF-8"?>\n<!-- Written by tools/gen_skin_images.py. -->'
    for language in LANGUAGES:
        lines = [header, "<SkinThemes>"]
        for theme in PACK_THEMES:
            lines += theme_xml(theme, language)
        write_text(os.path.join(output, "NewThemes", "SkinTheme_%s.xml" % language), lines + ["</SkinThemes>"])
        lines = [header, "<BubblesList>"]
        for pack in BUBBLE_PACKS:
            lines += bubble_xml(pack, language)
        write_text(os.path.join(output, "NewBubbles", "Bubbles_%s.xml" % language), lines + ["</BubblesList>"])


def write_nav_icons(folder):
    for kind, name in NAV_ICONS:
        write_png(os.path.join(folder, name + ".png"), nav_icon(kind, False))
        write_png(os.path.join(folder, name + "_hover.png"), nav_icon(kind, True))


def build(output):
    write_pack_files(output)
    themes = os.path.join(output, "NewThemes")
    bubbles = os.path.join(output, "images", "Bubbles")

    white_left = ("#ffffff", "#d9dcdf")
    write_png(os.path.join(bubbles, "bg_chat_bubble_default_left_%s.png" % LEFT_SLICES),
              bubble(*(hex_colour(c) for c in white_left), tail_right=False))
    write_png(os.path.join(bubbles, "bg_chat_bubble_default_right_%s.png" % RIGHT_SLICES),
              bubble(hex_colour("#a5e6ae"), hex_colour("#86cf91"), tail_right=True))
    write_png(os.path.join(bubbles, "bg_chat_bubble_default_right_blue_%s.png" % RIGHT_SLICES),
              bubble(hex_colour("#b7d6ff"), hex_colour("#8ab8f5"), tail_right=True))

    for theme_id, band, accent in BUILT_IN:
        folder = os.path.join(themes, theme_id)
        write_png(os.path.join(folder, "bg_preview.png"), preview(hex_colour(band), hex_colour(accent)))
        write_png(os.path.join(folder, "nail_on.png"), pin(accent))
        if theme_id != "ThemeGreen":
            write_nav_icons(folder)
            for name, colour in STATUS_COLOURS:
                write_png(os.path.join(output, "Images", "MainWindow", "%s_%s.png" % (name, theme_id)),
                          status_dot(colour))

    for theme in PACK_THEMES:
        folder = os.path.join(themes, theme["id"])
        top, bottom = hex_colour(theme["top"]), hex_colour(theme["bottom"])
        gradient = vertical(top, bottom, 0, 300)
        art = band_art(theme["art"], theme)
        write_png(os.path.join(folder, "preview.png"), preview(gradient, hex_colour(theme["theme"]), art))
        write_png(os.path.join(folder, "left_bg.png"), band_picture(theme))
        if theme["pattern"]:
            write_png(os.path.join(folder, "pattern.png"), star_pattern())
        write_png(os.path.join(folder, "chat_bg.png"), chat_background(theme))
        write_png(os.path.join(folder, "nail_on.png"), pin(theme["theme"]))
        write_nav_icons(folder)
        face = lighter(hex_colour(theme["theme"]), 0.62)
        write_png(os.path.join(bubbles, bubble_file(theme["id"].lower() + "_right", RIGHT_SLICES)),
                  bubble(face, lighter(hex_colour(theme["theme"]), 0.35), tail_right=True))

    for pack in BUBBLE_PACKS:
        name = pack["id"].lower()
        write_png(os.path.join(bubbles, bubble_file(name + "_left", LEFT_SLICES)),
                  bubble(*(hex_colour(c) for c in pack["left"]), tail_right=False))
        write_png(os.path.join(bubbles, bubble_file(name + "_right", RIGHT_SLICES)),
                  bubble(*(hex_colour(c) for c in pack["right"]), tail_right=True))
        write_png(os.path.join(output, "NewBubbles", pack["id"], "preview.png"), bubble_preview(pack))

    blue, dark_blue = (43, 131, 253, 255), (31, 104, 214, 255)
    icons = os.path.join(output, "images", "icon")
    write_png(os.path.join(icons, "btn_checkbox_pressed_02.png"), check_box(blue, blue, True))
    write_png(os.path.join(icons, "btn_checkbox_pressed_hover_02.png"), check_box(dark_blue, dark_blue, True))
    write_png(os.path.join(icons, "btn_radio_pressed_02.png"), radio_button(blue, WHITE, blue))
    write_png(os.path.join(icons, "btn_radio_pressed_hover_02.png"), radio_button(dark_blue, WHITE, dark_blue))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True, help="the repository's resources folder")
    build(parser.parse_args().output)


if __name__ == "__main__":
    main()
