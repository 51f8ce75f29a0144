/*
 * Paints ListV's rows and computes the reply-row rectangles that ListV also uses for its hit tests
 * and tool tips. paint() picks the row kind from the ReplyRole text. An empty text gives a plain
 * row drawn from TextRole. The translated "addnewreply" and "notaddnewreply" texts both give an
 * add row through paintAddRow. Any other text is a reply, whose glyphs paintReplyGlyphs draws only
 * while the row is hovered. The area functions are static, so the list can compute the same
 * rectangles from a row's visual rect without a delegate.
 */
#include "ListvDelegate.h"

#include "CommonFun.h"
#include "DpiScale.h"
#include "ListV.h"

#include <QPainter>

namespace {

const QColor ListvDelegate_text(QStringLiteral("#333333"));
const QColor ListvDelegate_glyph(QStringLiteral("#7c7c7c"));
const QColor ListvDelegate_hover(QStringLiteral("#e0e0e0"));
const QChar ListvDelegate_addGlyph(0xE609);
const QChar ListvDelegate_editGlyph(0xE683);
const QChar ListvDelegate_deleteGlyph(0xE622);
const QTextOption ListvDelegate_alignment(Qt::AlignLeft | Qt::AlignVCenter);

// The glyph font's line height, used as both the width and the height of the square edit and
// delete areas.
int ListvDelegate_glyphHeight()
{
    return QFontMetrics(ListvDelegate::glyphFont()).height();
}

QFont ListvDelegate_textFont()
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(dpiScaleInt(12));
    return font;
}

} // namespace

ListvDelegate::ListvDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QFont ListvDelegate::glyphFont()
{
    QFont font = CommonFun::getIconFont();
    font.setPixelSize(dpiScaleInt(14));
    return font;
}

QRect ListvDelegate::replyTextArea(const QRect &row)
{
    // The text starts 15 pixels in and stops 65 pixels before the row's right edge, leaving room
    // for the two glyphs; unlike the glyph areas, these offsets are not DPI-scaled.
    return QRect(row.x() + 15, row.y(), row.width() - 80, row.height());
}

QRect ListvDelegate::replyEditArea(const QRect &row)
{
    const int h = ListvDelegate_glyphHeight();
    // The edit glyph sits left of the delete glyph: the row's right edge minus two glyph widths
    // and 20 pixels, against one width and 10 for delete. For example, with a row at x 0 and width
    // 300, a glyph height of 16 and dpiScaleInt returning its argument, edit is at x 248 and
    // delete at x 274, both 8 pixels below the row's top.
    return QRect(row.x() + row.width() - 2 * h - dpiScaleInt(20), row.y() + dpiScaleInt(8), h, h);
}

QRect ListvDelegate::replyDeleteArea(const QRect &row)
{
    const int h = ListvDelegate_glyphHeight();
    return QRect(row.x() + row.width() - h - dpiScaleInt(10), row.y() + dpiScaleInt(8), h, h);
}

void ListvDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect row = option.rect;
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    const QString reply = index.data(ListV::ReplyRole).toString();
    const QRect plainRect(row.x() + 5, row.y(), row.width() - 5, row.height());
    const QRect replyRect = replyTextArea(row);
    const QFontMetrics metrics(painter->font());
    const QString shownText = metrics.elidedText(index.data(ListV::TextRole).toString(), Qt::ElideRight,
                                                 plainRect.width());
    const QString shownReply = metrics.elidedText(reply, Qt::ElideRight, replyRect.width());

    // The font and pen changes below are undone by restore(), so the next row painted with this
    // painter starts from the same state.
    painter->save();
    painter->setFont(ListvDelegate_textFont());
    if (hovered)
        painter->fillRect(row, ListvDelegate_hover);
    painter->setPen(ListvDelegate_text);
    if (reply.isEmpty()) {
        painter->drawText(plainRect, shownText, ListvDelegate_alignment);
    } else if (reply == QObject::tr("addnewreply")) {
        paintAddRow(painter, row, shownReply);
    } else if (reply == QObject::tr("notaddnewreply")) {
        // This row shows the same translated "addnewreply" label as the add row, so both add-row
        // kinds look alike here and differ only in their ReplyRole text.
        paintAddRow(painter, row, metrics.elidedText(QObject::tr("addnewreply"), Qt::ElideRight, replyRect.width()));
    } else {
        painter->drawText(replyRect, shownReply, ListvDelegate_alignment);
        if (hovered)
            paintReplyGlyphs(painter, row, index);
    }
    painter->restore();
}

void ListvDelegate::paintAddRow(QPainter *painter, const QRect &row, const QString &label) const
{
    // The add glyph has one size, hovered or not.
    const QFont font = glyphFont();
    const int h = QFontMetrics(font).height();
    const QRect glyphRect(row.x() + dpiScaleInt(15), row.y() + dpiScaleInt(6), h, h);
    painter->setFont(font);
    painter->setPen(ListvDelegate_glyph);
    painter->drawText(glyphRect, QString(ListvDelegate_addGlyph), ListvDelegate_alignment);
    painter->setFont(ListvDelegate_textFont());
    painter->setPen(ListvDelegate_text);
    const int labelLeft = dpiScaleInt(20) + glyphRect.width();
    painter->drawText(QRect(row.x() + labelLeft, row.y(), row.width() - labelLeft, row.height()), label,
                      ListvDelegate_alignment);
}

void ListvDelegate::paintReplyGlyphs(QPainter *painter, const QRect &row, const QModelIndex &index) const
{
    painter->setFont(glyphFont());
    painter->setPen(ListvDelegate_glyph);
    painter->drawText(replyEditArea(row), QString(ListvDelegate_editGlyph), ListvDelegate_alignment);
    // Any DeleteMarkerRole value other than "can_not_del", including none at all, draws the delete
    // glyph.
    if (index.data(ListV::DeleteMarkerRole).toString() != QLatin1String("can_not_del"))
        painter->drawText(replyDeleteArea(row), QString(ListvDelegate_deleteGlyph), ListvDelegate_alignment);
}
