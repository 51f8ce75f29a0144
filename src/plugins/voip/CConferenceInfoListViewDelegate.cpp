/*
 * Paints one conference row from the roles CConferenceInfoListView::createConfItem fills: the
 * creator's head, the name with the call status to its right, an own-or-others glyph before the
 * creation time, and a bottom rule. It writes the head and detail-glyph rectangles back into the
 * row. The list's mouse handlers test those rectangles for the card hover and for opening the
 * detail page.
 */
#include "CConferenceInfoListViewDelegate.h"

#include "CConferenceInfoListView.h"
#include "CommonFun.h"
#include "DpiScale.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QTextOption>

namespace {

const QColor CConferenceInfoListDetailBlue(76, 152, 223);
const QColor CConferenceInfoListTextGrey(QStringLiteral("#333333"));
const QColor CConferenceInfoListSeparatorGrey(224, 224, 224);

// Icon-font code points; the own and others glyphs are the same ones the detail page shows for a
// conference's creator.
const QChar CConferenceInfoListDetailGlyph(0xE657);
const QChar CConferenceInfoListOwnGlyph(0xF730);
const QChar CConferenceInfoListOthersGlyph(0xF731);

// The delegate paints from a const index; the rectangles it reports back are
// part of the row's data, so they are written through the model.
void CConferenceInfoList_storeRect(const QModelIndex &index, int role, const QRect &rect)
{
    const_cast<QAbstractItemModel *>(index.model())->setData(index, rect, role);
}

void CConferenceInfoList_drawElided(QPainter *painter, const QRect &rect, const QString &text)
{
    // qMax keeps a negative width, which a row narrower than its fixed parts would give, from
    // reaching elidedText.
    const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, qMax(0, rect.width()));
    painter->drawText(rect, Qt::TextWrapAnywhere, shown);
}

} // namespace

CConferenceInfoListViewDelegate::CConferenceInfoListViewDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_iconFont(CommonFun::getIconFont())
{
}

CConferenceInfoListViewDelegate::~CConferenceInfoListViewDelegate() = default;

QString CConferenceInfoListViewDelegate::statusText(bool connected, const QString &duration)
{
    // A record that never connected shows a fixed label in place of its duration.
    return connected ? duration : QStringLiteral("未接通");
}

void CConferenceInfoListViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    painter->save();
    // The save here and the restore at the end keep the fonts, pens and render hint set below from
    // carrying over into the next row's painting.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);

    const QRect r = option.rect;
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    const bool connected = index.data(CConferenceInfoListView::ConnectedRole).toBool();
    const bool own = index.data(CConferenceInfoListView::OwnConferenceRole).toBool();
    const QString name = index.data(CConferenceInfoListView::NameRole).toString();
    const QString title =
        QStringLiteral("【语音会议】 ") + index.data(CConferenceInfoListView::CreatTimeRole).toString();
    const QString status =
        statusText(connected, index.data(CConferenceInfoListView::DurationRole).toString());
    const int gap = dpiScaleInt(10);
    const int headSide = dpiScaleInt(40);
    const int lineHeight = dpiScaleInt(20);
    const int glyphSide = dpiScaleInt(16);
    const int secondLineY = r.y() + gap + lineHeight + dpiScaleInt(5);

    const QRect headRect(r.x() + gap, r.y() + gap, headSide, headSide);
    // HeadRole holds a file path, and the picture is loaded from it on each paint.
    const QPixmap head(index.data(CConferenceInfoListView::HeadRole).toString());
    if (!head.isNull())
        painter->drawPixmap(headRect, CommonFun::toRoundPixmap(head, headRect.width()));
    CConferenceInfoList_storeRect(index, CConferenceInfoListView::HeadRectRole, headRect);

    // Only a connected record has a detail page to open.
    const bool detailShown = hovered && connected;
    QRect detailRect;
    if (detailShown) {
        detailRect = QRect(r.x() + r.width() - gap - glyphSide, secondLineY, glyphSide, glyphSide);
        QFont detailFont = m_iconFont;
        detailFont.setPixelSize(16);
        painter->setFont(detailFont);
        painter->setPen(CConferenceInfoListDetailBlue);
        painter->drawText(detailRect, QString(CConferenceInfoListDetailGlyph), QTextOption());
    }
    // Stored on every paint, even when empty, so a rectangle left by an earlier hovered paint is
    // overwritten and the pointer or a click no longer hits a glyph that is gone.
    CConferenceInfoList_storeRect(index, CConferenceInfoListView::DetailRectRole, detailRect);

    QFont textFont = painter->font();
    textFont.setFamily(QStringLiteral("微软雅黑"));
    textFont.setPixelSize(dpiScaleInt(12));
    painter->setFont(textFont);
    painter->setPen(CConferenceInfoListTextGrey);
    const int statusWidth = painter->fontMetrics().horizontalAdvance(status);
    // The measured width is rounded; wrapping would push the last character
    // of a duration below the line, out of sight.
    QTextOption statusOption(Qt::AlignRight | Qt::AlignTop);
    statusOption.setWrapMode(QTextOption::NoWrap);
    painter->drawText(QRect(r.x() + r.width() - gap - statusWidth, r.y() + gap, statusWidth, lineHeight), status,
                      statusOption);

    const int textX = headRect.x() + headSide + gap;
    // For a 500-wide row and a 60-wide status, the name gets 500-60-20-40-20 = 360, from x+60 to
    // x+420; the status starts at x+430, one gap further on.
    const QRect nameRect(textX, r.y() + gap, r.width() - statusWidth - 2 * gap - headSide - 2 * gap, lineHeight);
    CConferenceInfoList_drawElided(painter, nameRect, name);

    QFont glyphFont = m_iconFont;
    glyphFont.setPixelSize(dpiScaleInt(12));
    painter->setFont(glyphFont);
    painter->drawText(QRect(textX, secondLineY, glyphSide, glyphSide), Qt::TextWrapAnywhere,
                      QString(own ? CConferenceInfoListOwnGlyph : CConferenceInfoListOthersGlyph));

    // The title stops short of the detail glyph while that is shown.
    const int titleWidth = detailShown ? r.width() - 2 * glyphSide - 2 * gap - headSide - 3 * gap
                                       : r.width() - glyphSide - 2 * gap - headSide - 2 * gap;
    // The title starts at x+86 in a 500-wide row. Without the detail glyph it is 404 wide and ends
    // at x+490; with it, 378 wide, ending at x+464, one gap before the glyph at x+474.
    CConferenceInfoList_drawElided(painter, QRect(textX + gap + glyphSide, secondLineY, titleWidth, lineHeight),
                                   title);

    // The rule lies along the row's last pixel line and runs from the text column to the right
    // edge: x+60 for 440 in a 500-wide row.
    painter->fillRect(QRect(textX, r.y() + r.height() - dpiScaleInt(1), r.width() - gap - headSide - gap,
                            dpiScaleInt(1)),
                      CConferenceInfoListSeparatorGrey);
    painter->restore();
}
