#pragma once

#include "CLazyText.h"

#include <QString>

// The program-wide constants every part of the client reads: the palette, the
// menu and scroll-bar style sheets, the title font line and the built-in
// emoticon packs.
//
// The short texts are inline variables: every file that includes this header
// sees them initialised before its own statics, so a file-level style built
// from a palette colour is safe. The long texts and the style sheets that
// depend on the screen are CLazyText objects, built on first read.

// Palette: neutrals, the red and orange family, the green family, the blue
// family. Several are read by nothing in the client itself; they are part of
// what every user of the library sees.
inline const QString COLOR_000000 = QStringLiteral("#000000");
inline const QString COLOR_FFFFFF = QStringLiteral("#ffffff");
inline const QString COLOR_F5F8F5 = QStringLiteral("#f5f8f5");
inline const QString COLOR_F2F3F5 = QStringLiteral("#f2f3f5");
inline const QString COLOR_EEEFF1 = QStringLiteral("#eeeff1");
inline const QString COLOR_E0E0E0 = QStringLiteral("#e0e0e0");
inline const QString COLOR_3C3D40 = QStringLiteral("#3c3d40");
inline const QString COLOR_333333 = QStringLiteral("#333333");
inline const QString COLOR_666666 = QStringLiteral("#666666");
inline const QString COLOR_999999 = QStringLiteral("#999999");
inline const QString COLOR_7C7C7C = QStringLiteral("#7c7c7c");
inline const QString COLOR_C8C8C8 = QStringLiteral("#c8c8c8");
inline const QString COLOR_FF383C = QStringLiteral("#ff383c");
inline const QString COLOR_E6513D = QStringLiteral("#e6513d");
inline const QString COLOR_F15C5D = QStringLiteral("#f15c5d");
inline const QString COLOR_FCA498 = QStringLiteral("#fca498");
inline const QString COLOR_FFA354 = QStringLiteral("#ffa354");
inline const QString COLOR_33AF56 = QStringLiteral("#33af56");
inline const QString COLOR_2F8038 = QStringLiteral("#2f8038");
inline const QString COLOR_98D19F = QStringLiteral("#98d19f");
inline const QString COLOR_6ACE13 = QStringLiteral("#6ace13");
inline const QString COLOR_B0ECC3 = QStringLiteral("#b0ecc3");
inline const QString COLOR_EBFAEB = QStringLiteral("#ebfaeb");
inline const QString COLOR_1F5BB3 = QStringLiteral("#1f5bb3");
inline const QString COLOR_2B83FD = QStringLiteral("#2b83fd");
inline const QString COLOR_4290F4 = QStringLiteral("#4290f4");
inline const QString COLOR_1BC4FF = QStringLiteral("#1bc4ff");
inline const QString COLOR_80B6FE = QStringLiteral("#80b6fe");
inline const QString COLOR_C6DEFF = QStringLiteral("#c6deff");
inline const QString COLOR_EBF0FA = QStringLiteral("#ebf0fa");

// The roles under which the windows of several features know some of them.
inline const QString &TEXT_COLOR_PRIMARY = COLOR_333333;
inline const QString &TEXT_COLOR_SECONDARY = COLOR_666666;
inline const QString &ICON_COLOR_GREY = COLOR_7C7C7C;
inline const QString &SCROLLBAR_HANDLE_COLOR = COLOR_999999;
inline const QString &LINE_COLOR_LIGHT = COLOR_E0E0E0;
inline const QString &LINE_COLOR_SEPARATOR = COLOR_EEEFF1;
inline const QString &defaultTextColor = COLOR_333333;

// Menu style sheets, joined by the menus and the line edits' context menus.
// MENU_ITEM_STYLE keeps its %2 for the menu to fill with its left padding.
inline const QString MENU_STYLE =
    QStringLiteral("QMenu{max-width:300px;border-radius:2px;background-color:%1;border: 1px solid %2;"
                   "padding-top:5px;font-size:14px;color:%3;}")
        .arg(COLOR_FFFFFF, COLOR_E0E0E0, COLOR_333333);
inline const QString MENU_ITEM_STYLE =
    QStringLiteral("QMenu::item{color:%1;height:30px; padding-left:%2px;padding-right:20px;}").arg(COLOR_333333);
inline const QString MENU_ITEM_SELECTED_STYLE =
    QStringLiteral("QMenu::item:selected{background: %1;color:%2;}").arg(COLOR_E0E0E0, COLOR_333333);
inline const QString MENU_ITEM_DISABLED_STYLE =
    QStringLiteral("QMenu::item:disabled{color:%1;}").arg(COLOR_C8C8C8);
inline const QString MENU_ICON_STYLE = QStringLiteral("QMenu::icon{padding-left:20px;}");
inline const QString MENU_INDICATOR_EXCLUSIVE_STYLE = QStringLiteral(
    "QMenu::indicator:exclusive:checked {margin-left:10px;width:15;height:15;"
    "border-image:url(Resources/images/CommonCtrls/zelk_list_ic_selected.png);}");
inline const QString MENU_INDICATOR_NONEXCLUSIVE_STYLE = QStringLiteral(
    "QMenu::indicator:non-exclusive:checked {margin-left:10px;width:15;height:15;"
    "border-image:url(Resources/images/CommonCtrls/zelk_list_ic_selected.png);}");

// The text style of titles and vote texts.
inline const QString DEFAULT_FONT_STYLE = QStringLiteral("font-family:Microsoft YaHei; font-size:14px; color:#000000;");
inline const QString &titleTextStyle = DEFAULT_FONT_STYLE;
inline const QString &STYLE_TITLE_TEXT = DEFAULT_FONT_STYLE;

// Vertical scroll bars: a widget with a scroll area sets the hover style when
// the mouse enters it and the idle style when it leaves, so the handle shows
// only while the mouse is over the widget. Both are scaled for the screen, so
// read them once the application object exists.
extern const CLazyText SCROLLBAR_HOVER_STYLE;
extern const CLazyText SCROLLBAR_STYLE;

// The names other features know them by.
inline const CLazyText &scrollBarHoverStyleSheet = SCROLLBAR_HOVER_STYLE;
inline const CLazyText &scrollBarIdleStyleSheet = SCROLLBAR_STYLE;
inline const CLazyText &scrollBarStyleShown = SCROLLBAR_HOVER_STYLE;
inline const CLazyText &scrollBarStyleHidden = SCROLLBAR_STYLE;
inline const CLazyText &scrollBarShowStyle = SCROLLBAR_HOVER_STYLE;
inline const CLazyText &scrollBarHideStyle = SCROLLBAR_STYLE;
inline const CLazyText &STYLE_SCROLLBAR_SHOW = SCROLLBAR_HOVER_STYLE;
inline const CLazyText &STYLE_SCROLLBAR_HIDE = SCROLLBAR_STYLE;

// The built-in emoticon packs, three JSON texts each: the first two are the
// same, the third carries the descriptions in traditional characters. The
// emoticon loader reads the first text of each pack.
extern const CLazyText EMOTICON_JSON_DEFAULT;
extern const CLazyText EMOTICON_JSON_DEFAULT_2;
extern const CLazyText EMOTICON_JSON_DEFAULT_3;
extern const CLazyText EMOTICON_JSON_CLASSIC;
extern const CLazyText EMOTICON_JSON_CLASSIC_2;
extern const CLazyText EMOTICON_JSON_CLASSIC_3;
extern const CLazyText EMOTICON_JSON_DRAGONBALL;
extern const CLazyText EMOTICON_JSON_DRAGONBALL_2;
extern const CLazyText EMOTICON_JSON_DRAGONBALL_3;
extern const CLazyText EMOTICON_JSON_SMALLLION;
extern const CLazyText EMOTICON_JSON_SMALLLION_2;
extern const CLazyText EMOTICON_JSON_SMALLLION_3;
extern const CLazyText EMOTICON_JSON_GRVL;
extern const CLazyText EMOTICON_JSON_GRVL_2;
extern const CLazyText EMOTICON_JSON_GRVL_3;
extern const CLazyText EMOTICON_JSON_EMOJI;
extern const CLazyText EMOTICON_JSON_EMOJI_2;
extern const CLazyText EMOTICON_JSON_EMOJI_3;

// The first text of the built-in pack of that name ("default", "classic",
// "dragonBall", "smallLion", "emotiongrvl", "emoji"); empty for any other name.
QString builtinEmoticonPackJson(const QString &packName);
