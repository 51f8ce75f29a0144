/*
 * paint() saves the painter, picks one of four row painters by the kind role, and restores the
 * painter afterwards. The row painters share helpers for the background, header, bottom line,
 * wrapped text, pictures, the video mark and the card. Every position is a design-pixel offset
 * from option.rect, passed through dpiScaleInt one value at a time. Pictures, head images and the
 * skin's list colours are read again at each paint, so new files and skin colours show at the next
 * repaint without any state held here.
 */
#include "FavoriteDelegate.h"

#include "CommonIconFont.h"
#include "CommonGlobalAccess.h"
#include "CommonPictureShaping.h"
#include "DpiScale.h"
#include "FavoriteItemRoles.h"
#include "SysUIData.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTextLayout>

using namespace FavoriteItemRoles;

namespace {

// The overlay drawn near the top right of a post picture, only when the attachment type role reads
// "3".
const QString kVideoMark = QStringLiteral("Resources/images/favorite/iconVedio.png");
// Splits a card row's text role into picture path, first line and second line.
const QString kCardSeparator = QStringLiteral("<>");
const QColor kCardFill(QStringLiteral("#f0f0f0"));

// A rectangle of the row in design pixels, from its left and top edges.
QRect scaledRect(const QRect &row, int left, int top, int width, int height)
{
    // Example at scale 1: row (0,100,344,h), left 12, top 44, 60 by 60 gives (12,144,60,60). Each
    // value is scaled on its own, so rounding happens per offset and not on the sum.
    return QRect(row.x() + dpiScaleInt(left), row.y() + dpiScaleInt(top), dpiScaleInt(width), dpiScaleInt(height));
}

QFont rowFont(int pixelSize)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setBold(false);
    // The pixel size is scaled like the rectangles, so text keeps its proportion to the boxes it
    // is drawn in.
    font.setPixelSize(dpiScaleInt(pixelSize));
    return font;
}

int contentWidth(const QRect &row)
{
    // 12 design pixels of margin on each side: a 344-wide row at scale 1 leaves 320.
    return row.width() - dpiScaleInt(24);
}

// The content area's full width from its top edge, heights in design pixels.
QRect contentRect(const QRect &row, int top, int height)
{
    // Example at scale 1: contentRect((0,0,344,h), 42, 70) gives (12,42,320,70).
    return QRect(row.x() + dpiScaleInt(12), row.y() + dpiScaleInt(top), contentWidth(row), dpiScaleInt(height));
}

QString text(const QModelIndex &index, int role)
{
    return index.data(role).toString();
}

// Pictures are read from their files at each paint: a download that
// finished since shows at the next repaint.
void drawScaledPicture(QPainter *painter, const QRect &rect, const QString &path)
{
    // A missing or unreadable file yields a null pixmap, and then nothing is drawn over the
    // background.
    const QPixmap picture(path);
    if (!picture.isNull())
        painter->drawPixmap(rect, picture);
}

} // namespace

FavoriteDelegate::FavoriteDelegate(QObject *parent)
    : QItemDelegate(parent)
    , m_textColor(QStringLiteral("#666666"))
    , m_secondaryColor(QStringLiteral("#999999"))
    , m_idleBackground(QStringLiteral("#ffffff"))
{
}

void FavoriteDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString kind = text(index, FavoriteKindRole);
    // The row painters change pen, brush and font; save and restore keep those changes out of the
    // next row the view paints.
    painter->save();
    if (kind == QLatin1String("serviceMessage") || kind == QLatin1String("webMessage"))
        paintServiceRow(painter, option, index);
    else if (kind == QLatin1String("chatMessage"))
        paintChatRow(painter, option, index);
    else if (kind == QLatin1String("dynamicMessage"))
        paintDynamicRow(painter, option, index);
    else
        paintPlainRow(painter, option, index);
    painter->restore();
}

void FavoriteDelegate::paintServiceRow(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const auto *model = qobject_cast<const QStandardItemModel *>(index.model());
    // Rows that are not items of a QStandardItemModel are left entirely unpainted, background
    // included.
    if (!model || !model->itemFromIndex(index))
        return;
    const QRect &row = option.rect;
    paintBackground(painter, option);
    paintHeader(painter, option, index);
    drawScaledPicture(painter, scaledRect(row, 12, 44, 60, 60), text(index, PictureRole));

    const QRect textRect = scaledRect(row, 82, 44, 125, 60);
    const QFont font = rowFont(14);
    painter->setFont(font);
    painter->setPen(m_textColor);
    // A limit of 0 lines lets the text wrap freely; drawText still clips it to the 60-pixel box.
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop,
                      wrappedText(text(index, TextRole), font, textRect.width(), 0));
    paintBottomLine(painter, option);
}

void FavoriteDelegate::paintChatRow(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const QRect &row = option.rect;
    const int lines = index.data(LineCountRole).toInt();
    // Chat pictures are asked for at the content width by 100 scaled pixels.
    const QSize pictureBox(contentWidth(row), dpiScaleInt(100));
    paintBackground(painter, option);
    paintHeader(painter, option, index);
    switch (index.data(LayoutRole).toInt()) {
    case TextLayout:
        paintContentText(painter, contentRect(row, 42, 70),
                         text(index, TextRole), m_textColor);
        break;
    case PictureLayout:
        // Only the top-left corner of this zero-height rectangle is used; drawPixmap draws the
        // pixmap at its own size.
        painter->drawPixmap(contentRect(row, 42, 0).topLeft(),
                            CommonPictureShaping::getCenterCroppedPixmap(text(index, PictureRole), pictureBox));
        break;
    case TextAndPictureLayout:
        // Each text line takes 20 design pixels, and the picture starts 5 pixels below the text
        // box. With 2 lines, the text box is 40 high from 42 and the picture starts at 87.
        paintContentText(painter, contentRect(row, 42, lines * 20),
                         text(index, TextRole), m_textColor);
        painter->drawPixmap(contentRect(row, lines * 20 + 47, 0).topLeft(),
                            CommonPictureShaping::getCenterCroppedPixmap(text(index, PictureRole), pictureBox));
        break;
    case CardLayout:
        paintCard(painter, option, index);
        break;
    default:
        break;
    }
    paintBottomLine(painter, option);
}

void FavoriteDelegate::paintDynamicRow(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const QRect &row = option.rect;
    const int lines = index.data(LineCountRole).toInt();
    paintBackground(painter, option);
    paintHeader(painter, option, index);
    switch (index.data(LayoutRole).toInt()) {
    case TextLayout:
        paintContentText(painter, contentRect(row, 42, 70),
                         text(index, TextRole), m_textColor);
        break;
    case PictureLayout:
        // Post pictures are stretched into the 100-high content box, where chat pictures are
        // cropped.
        drawScaledPicture(painter, contentRect(row, 42, 100), text(index, PictureRole));
        // 121 is 42 + 100 - 21: the 16-high mark ends 5 pixels above the picture's bottom. lines *
        // 20 + 126 keeps the same offset below a picture that starts at lines * 20 + 47.
        paintVideoMark(painter, option, index, 121);
        break;
    case TextAndPictureLayout:
        paintContentText(painter, contentRect(row, 42, lines * 20),
                         text(index, TextRole), m_textColor);
        drawScaledPicture(painter, contentRect(row, lines * 20 + 47, 100), text(index, PictureRole));
        paintVideoMark(painter, option, index, lines * 20 + 126);
        break;
    default:
        break;
    }
    paintBottomLine(painter, option);
}

void FavoriteDelegate::paintPlainRow(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const QRect &row = option.rect;
    // Plain rows draw no background and no header, so their text starts at 26 and not at 42.
    paintContentText(painter, contentRect(row, 26, 70),
                     text(index, TextRole), m_secondaryColor);
    paintBottomLine(painter, option);
}

void FavoriteDelegate::paintBackground(QPainter *painter, const QStyleOptionViewItem &option) const
{
    const SysUIData skin = CommonGlobalAccess::getSysUIData();
    QColor color = m_idleBackground;
    // Selected wins over hover when both state flags are set.
    if (option.state & QStyle::State_Selected)
        color = QColor(skin.getListSelectColor());
    else if (option.state & QStyle::State_MouseOver)
        color = QColor(skin.getListHoverColor());
    painter->fillRect(option.rect, color);
}

void FavoriteDelegate::paintHeader(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const QRect &row = option.rect;
    const QRect headRect = scaledRect(row, 12, 12, 20, 20);
    const QString headPath = text(index, HeadImageRole);
    QPixmap head(headPath);
    // A head picture being written by its download may fail once.
    if (head.isNull())
        head.load(headPath);
    if (!head.isNull())
        painter->drawPixmap(headRect, CommonIconFont::toRoundPixmap(head, headRect.width()));

    const QFont font = rowFont(12);
    const QFontMetrics metrics(font);
    painter->setFont(font);
    const QRect nameRect = scaledRect(row, 38, 12, 125, 20);
    painter->setPen(m_textColor);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignTop,
                      metrics.elidedText(text(index, NameRole), Qt::ElideRight, nameRect.width()));

    // The time box is anchored to the row's right edge and ends 10 design pixels inside it (80
    // minus 70). It is elided on the left so the end of the time stays visible.
    const QRect timeRect(row.right() - dpiScaleInt(80), row.y() + dpiScaleInt(12), dpiScaleInt(70), dpiScaleInt(20));
    // The time uses the darker text colour on a selected row, to stand out against the selection
    // colour.
    painter->setPen((option.state & QStyle::State_Selected) ? m_textColor : m_secondaryColor);
    painter->drawText(timeRect, Qt::AlignRight | Qt::AlignTop,
                      metrics.elidedText(text(index, TimeRole), Qt::ElideLeft, timeRect.width()));
}

void FavoriteDelegate::paintBottomLine(QPainter *painter, const QStyleOptionViewItem &option) const
{
    const QRect &row = option.rect;
    const QColor hover(CommonGlobalAccess::getSysUIData().getListHoverColor());
    // row.bottom() is the last pixel row, so this 5-pixel band runs from bottom - 4 to bottom
    // inclusive.
    painter->fillRect(QRect(row.x(), row.bottom() - dpiScaleInt(4), row.width(), dpiScaleInt(5)), hover);
}

void FavoriteDelegate::paintContentText(QPainter *painter, const QRect &rect, const QString &text,
                                        const QColor &color) const
{
    const QFont font = rowFont(14);
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop, wrappedText(text, font, rect.width(), 3));
}

void FavoriteDelegate::paintVideoMark(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index, int top) const
{
    // The attachment type role is compared as a string, not as a number.
    if (text(index, AttachTypeRole) != QLatin1String("3"))
        return;
    const QRect &row = option.rect;
    drawScaledPicture(painter,
                      QRect(row.right() - dpiScaleInt(31), row.y() + dpiScaleInt(top), dpiScaleInt(16), dpiScaleInt(16)),
                      kVideoMark);
}

void FavoriteDelegate::paintCard(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect &row = option.rect;
    const QRect card = contentRect(row, 47, 52);
    QPen pen(QColor(CommonGlobalAccess::getSysUIData().getListHoverColor()), 1, Qt::SolidLine, Qt::SquareCap,
             Qt::BevelJoin);
    painter->setPen(pen);
    painter->setBrush(kCardFill);
    painter->drawRect(card);
    // On a selected row the box is filled a second time, after its outline has been drawn.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(card, kCardFill);
    // Clears the brush so the text and picture drawn next are not filled with the card colour.
    painter->setBrush(Qt::NoBrush);

    // KeepEmptyParts counts empty fields, so "p.png<><>b" still gives three parts, with an empty
    // first line. Any other count draws only the empty box.
    const QStringList parts = text(index, TextRole).split(kCardSeparator, Qt::KeepEmptyParts);
    if (parts.size() != 3)
        return;
    drawScaledPicture(painter, scaledRect(row, 15, 53, 40, 40), parts.at(0));
    const QFont font = rowFont(12);
    const QFontMetrics metrics(font);
    painter->setFont(font);
    painter->setPen(m_textColor);
    const QRect first = scaledRect(row, 72, 53, 160, 20);
    const QRect second = scaledRect(row, 72, 77, 160, 20);
    painter->drawText(first, Qt::AlignLeft | Qt::AlignTop, metrics.elidedText(parts.at(1), Qt::ElideRight, first.width()));
    painter->drawText(second, Qt::AlignLeft | Qt::AlignTop,
                      metrics.elidedText(parts.at(2), Qt::ElideRight, second.width()));
}

QString FavoriteDelegate::wrappedText(const QString &text, const QFont &font, int width, int maxLines)
{
    QString laidOut = text;
    // QTextLayout breaks lines at QChar::LineSeparator, so each "\n" becomes a forced break.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption wrapping;
    // Breaks between words where possible, and inside a word only when that word alone is wider
    // than the line.
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    const QFontMetrics metrics(font);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // When this line is the last one allowed (with maxLines 3, after two lines are kept), all
        // the remaining text from its start is taken. Forced breaks in it become spaces, the
        // result is elided to the width, and the loop stops.
        if (maxLines > 0 && lines.size() == maxLines - 1) {
            const QString rest = laidOut.mid(line.textStart()).replace(QChar::LineSeparator, QLatin1Char(' '));
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        // Removes the separator that ends a line cut at a forced break, so it is not drawn.
        lines << laidOut.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator);
    }
    layout.endLayout();
    // Lines are joined by "\n" for drawText, which starts a new line at each one.
    return lines.join(QLatin1Char('\n'));
}
