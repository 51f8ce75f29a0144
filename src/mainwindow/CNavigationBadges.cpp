#include "CNavigationBadges.h"

#include "CommonFun.h"
#include "DpiScale.h"

#include <QLabel>

namespace {

constexpr int kNavigationBadgeDotSide = 8;
constexpr int kNavigationBadgeDotRadius = 4;
constexpr int kNavigationBadgeCountRadius = 8;
constexpr int kNavigationBadgeHeight = 16;
constexpr int kNavigationBadgeNarrow = 20;
constexpr int kNavigationBadgeWide = 24;
// The dot sits this far right of the button's left edge, both this far down.
constexpr int kNavigationBadgeDotLeft = 45;
constexpr int kNavigationBadgeTop = 8;
constexpr int kNavigationBadgeGlyphPixels = 20;
// Numbers are set in the family the badges were drawn for; where it is
// missing, the font matcher's nearest stands in.
constexpr char kNavigationBadgeNumberFamily[] = "Microsoft Yahei";
// The badge's own style sheet as it was made, before a look added its font.
constexpr char kNavigationBadgeStyleProperty[] = "navigationBadgeStyle";
// More notices than a badge can count.
constexpr char16_t kNavigationBadgeMoreGlyph = 0xE729;

QLabel *navigationBadgeOn(QWidget *button, const QString &badgeStyle, int radius, const QSize &size)
{
    // Without an object name the window's scaling pass skips it, so it is
    // scaled here, once.
    auto *badge = new QLabel(button);
    const QString sheet = dpiScaleStyleSheet(badgeStyle.arg(radius));
    badge->setProperty(kNavigationBadgeStyleProperty, sheet);
    badge->setStyleSheet(sheet);
    badge->setFixedSize(dpiScaleSize(size));
    badge->setAlignment(Qt::AlignCenter);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge->hide();
    return badge;
}

// A style sheet's font outweighs the label's own, so the look's font goes
// into the sheet: its family, and its size when it has a pixel size.
QString navigationBadgeFontRule(const QFont &font)
{
    QString rule = QStringLiteral("font-family:\"%1\";").arg(font.family());
    if (font.pixelSize() > 0)
        rule += QStringLiteral("font-size:%1px;").arg(font.pixelSize());
    return rule;
}

} // namespace

CNavigationBadges::CountLook CNavigationBadges::countLook(int count)
{
    if (count <= 0)
        return {};
    if (count > 99)
        return {true, QSize(kNavigationBadgeNarrow, kNavigationBadgeHeight), QString(QChar(kNavigationBadgeMoreGlyph)),
                true};
    const int width = count < 10 ? kNavigationBadgeNarrow : kNavigationBadgeWide;
    return {true, QSize(width, kNavigationBadgeHeight), QString::number(count), false};
}

QLabel *CNavigationBadges::createDot(QWidget *button, const QString &badgeStyle)
{
    QLabel *dot = navigationBadgeOn(button, badgeStyle, kNavigationBadgeDotRadius,
                                    QSize(kNavigationBadgeDotSide, kNavigationBadgeDotSide));
    dot->move(button->x() + dpiScaleInt(kNavigationBadgeDotLeft), dpiScaleInt(kNavigationBadgeTop));
    return dot;
}

QLabel *CNavigationBadges::createCountBadge(QWidget *button, const QString &badgeStyle)
{
    QLabel *badge = navigationBadgeOn(button, badgeStyle, kNavigationBadgeCountRadius,
                                      QSize(kNavigationBadgeWide, kNavigationBadgeHeight));
    badge->move(button->x() + button->width() / 2, dpiScaleInt(kNavigationBadgeTop));
    return badge;
}

CNavigationBadges::CountLook CNavigationBadges::unreadLook(int count)
{
    if (count < 0)
        return {true, QSize(kNavigationBadgeNarrow, kNavigationBadgeHeight), QString::number(count), false};
    return countLook(count);
}

void CNavigationBadges::showCount(QLabel *badge, int count)
{
    showLook(badge, countLook(count));
}

void CNavigationBadges::showUnreadCount(QLabel *badge, int count)
{
    showLook(badge, unreadLook(count));
}

void CNavigationBadges::showLook(QLabel *badge, const CountLook &look)
{
    if (!look.shown) {
        badge->hide();
        badge->clear();
        return;
    }
    badge->setFixedSize(dpiScaleSize(look.size));
    QFont font{QLatin1String(kNavigationBadgeNumberFamily)};
    if (look.glyph) {
        font = CommonFun::getIconFont();
        font.setPixelSize(dpiScaleInt(kNavigationBadgeGlyphPixels));
    }
    badge->setStyleSheet(badge->property(kNavigationBadgeStyleProperty).toString() + navigationBadgeFontRule(font));
    badge->setFont(font);
    badge->setText(look.text);
    badge->show();
    badge->raise();
}
