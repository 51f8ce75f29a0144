/*
 * Paints one row of the entry list, reading everything through the index's roles, and only for a
 * QStandardItemModel. It draws the skin's selection or hover fill, the round icon, the elided
 * name, an arrow for groups and entries with a lower level, and the news dot on applications only.
 * The icon font is copied once from global data when the delegate is built.
 */
#include "ApplicationItemListViewDelegate.h"

#include "ApplicationItemRoles.h"
#include "ApplicationRowMetrics.h"
#include "CommonFun.h"
#include "DpiScale.h"

#include <QPainter>
#include <QStandardItemModel>

using namespace ApplicationItemRoles;
using namespace ApplicationRowMetrics;

ApplicationItemListViewDelegate::ApplicationItemListViewDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , iconFont(CommonFun::getIconFont())
{
}

void ApplicationItemListViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    // Rows of any other model are left unpainted, background included.
    if (!qobject_cast<const QStandardItemModel *>(index.model()))
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    paintBackground(painter, option);

    const QRect row = option.rect;
    const int iconSize = dpiScaleInt(Root::IconSize);
    const QRect icon(row.x() + dpiScaleInt(Root::IconLeft), row.y() + dpiScaleInt(Root::IconTop), iconSize, iconSize);
    // The icon file is loaded afresh on every paint; if the rounded result is null, no icon is
    // drawn.
    const QPixmap picture = CommonFun::toRoundPixmap(QPixmap(index.data(IconFile).toString()), iconSize);
    if (!picture.isNull())
        painter->drawPixmap(icon, picture);

    QFont font(FontFamily);
    font.setPixelSize(dpiScaleInt(Root::NamePixelSize));
    painter->setFont(font);
    painter->setPen(QColor(Root::NameColor));
    const int fontHeight = painter->fontMetrics().height();
    const bool category = index.data(GroupType).toInt() == CategoryType;
    const int nameLeft = icon.right() + 1 + dpiScaleInt(Root::NameGap);
    // The width is what remains right of the icon, less one more icon width and two gaps, which
    // leaves room for the arrow. For example, a row ending at 300, an icon ending at 60, an icon
    // size of 40 and gaps of 10 give 300 - 60 - 40 - 20 = 180.
    const int nameWidth =
        (row.right() + 1) - (icon.right() + 1) - iconSize - 2 * dpiScaleInt(Root::NameWidthGap);
    // A group's name starts half an icon size below the row top in a taller box; any other row
    // centres one line of text.
    const QRect name = category ? QRect(nameLeft, row.y() + iconSize / 2, nameWidth,
                                        fontHeight + dpiScaleInt(Root::GroupNameExtraHeight))
                                : QRect(nameLeft, row.y() + row.height() / 2 - fontHeight / 2, nameWidth, fontHeight);
    const QString text = painter->fontMetrics().elidedText(index.data(Name).toString(), Qt::ElideRight, nameWidth);
    painter->drawText(name, Qt::AlignVCenter | Qt::AlignLeft, text);

    if (category || index.data(HasLowerLevel).toBool())
        paintArrow(painter, row);

    // A group never shows the dot, even when Tip is set.
    if (!category && index.data(Tip).toBool()) {
        const int dot = dpiScaleInt(TipDotDiameter);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(TipDotColor);
        painter->setBrush(TipDotColor);
        painter->drawRoundedRect(QRect(icon.right() + 1 - dpiScaleInt(Root::TipDotLeftOfIcon),
                                       icon.top() - dpiScaleInt(Root::TipDotAboveIcon), dot, dot),
                                 dot, dot);
    }
    painter->restore();
}

void ApplicationItemListViewDelegate::paintBackground(QPainter *painter, const QStyleOptionViewItem &option) const
{
    // The skin is fetched on every paint, so a change of skin shows on the next repaint. Selection
    // wins over hover.
    const SysUIData skin = CommonFun::getSysUIData();
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, QColor(skin.getListSelectColor()));
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(option.rect, QColor(skin.getListHoverColor()));
}

void ApplicationItemListViewDelegate::paintArrow(QPainter *painter, const QRect &row) const
{
    QFont font = iconFont;
    font.setPixelSize(dpiScaleInt(Root::ArrowPixelSize));
    painter->setFont(font);
    painter->setPen(QColor(Root::ArrowColor));
    const QFontMetrics metrics(font);
    const QChar glyph(Root::ArrowGlyph);
    // The box is exactly the glyph's advance and the font's height, so drawText needs no
    // alignment.
    const QRect arrow(row.x() + row.width() - dpiScaleInt(Root::ArrowRight),
                      row.y() + row.height() / 2 - dpiScaleInt(Root::ArrowAboveCentre), metrics.horizontalAdvance(glyph),
                      metrics.height());
    painter->drawText(arrow, QString(glyph), QTextOption());
}
