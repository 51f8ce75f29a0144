/*
 * Builds the two vertical scroll-bar style sheets that the header exposes as CLazyText objects.
 * Each one is four leading rules, with palette colours filled in through arg, followed by the
 * shared rules that make the line, arrow and page parts transparent. CLazyText is handed the
 * builder functions rather than finished texts, together with CLazyText::ScreenStyleSheet.
 */
#include "ProgramConstants.h"

#include <QStringList>

namespace {

// The rules both scroll-bar styles end with: no arrows, no add or sub
// buttons, no page areas.
const char *const kScrollBarTransparentParts[] = {
    "QScrollBar::add-line:vertical{background: transparent;}",
    "QScrollBar::sub-line:vertical{background: transparent;}",
    "QScrollBar::up-arrow:vertical{background: transparent;}",
    "QScrollBar::down-arrow:vertical{background: transparent;}",
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background: transparent;}",
};

QString joinScrollBarStyle(const QStringList &leadingRules)
{
    // Rules are concatenated with no separator; each already ends with its closing brace, so none
    // is needed.
    QString style = leadingRules.join(QString());
    for (const char *rule : kScrollBarTransparentParts)
        style += QLatin1String(rule);
    return style;
}

QString buildScrollBarHoverStyle()
{
    // At rest the handle is COLOR_999999 and it darkens to COLOR_7C7C7C under the mouse, while the
    // hovered bar gets a COLOR_E0E0E0 track with 3px rounded corners.
    return joinScrollBarStyle({
        QStringLiteral("QScrollBar:vertical{border: 0px;width: 6px;margin: 0px 0 0px 0;background: transparent;}"),
        QStringLiteral("QScrollBar:vertical:hover{width: 6px;margin: 0px 0 0px 0; background-color:%1;"
                       "border-radius:3px;}")
            .arg(COLOR_E0E0E0),
        QStringLiteral("QScrollBar::handle:vertical{background-color: %1; border-radius:3px;width: 6px;"
                       "min-height: 40px;}")
            .arg(COLOR_999999),
        QStringLiteral("QScrollBar::handle:vertical:hover{background-color:%1;border-radius:3px;width: 6px;"
                       "min-height: 40px;}")
            .arg(COLOR_7C7C7C),
    });
}

// As the hover style, but the handle is transparent until the mouse is over
// it, and the hovered bar leaves room at the bottom.
QString buildScrollBarIdleStyle()
{
    return joinScrollBarStyle({
        QStringLiteral("QScrollBar:vertical{ border: 0px; width: 6px; margin: 0px 0 0px 0; "
                       "background: transparent; }"),
        QStringLiteral("QScrollBar:vertical:hover{width: 6px;margin: 0px 0 12px 0; background-color:%1;"
                       "border-radius:3px;}")
            .arg(COLOR_E0E0E0),
        QStringLiteral("QScrollBar::handle:vertical{background: transparent;border-radius:3px;width: 6px;"
                       "min-height: 40px;}"),
        QStringLiteral("QScrollBar::handle:vertical:hover{background-color:%1;border-radius:3px;width: 6px;"
                       "min-height: 40px;}")
            .arg(COLOR_7C7C7C),
    });
}

} // namespace

// The builders run only when a sheet is first read, by which time every inline palette string
// these rules use has been initialised.
const CLazyText SCROLLBAR_HOVER_STYLE(buildScrollBarHoverStyle, CLazyText::ScreenStyleSheet);
const CLazyText SCROLLBAR_STYLE(buildScrollBarIdleStyle, CLazyText::ScreenStyleSheet);
