/*
 * Paints each member row from its item roles and reports back where it drew the clickable glyphs.
 * The geometry is worked out from the row rectangle with DPI-scaled offsets, from right to left:
 * the remove glyph, the mute glyph, then the state text, whose place depends on ManageRole. The
 * name takes what is left after the head. After drawing, the glyph rectangles that were shown, or
 * empty ones, are written into RemoveRectRole and MuteRectRole. CConferenceListView reads these on
 * mouse move and release, so the hit areas follow the last paint.
 */
#include "CConferenceListViewDelegate.h"

#include "CConferenceListView.h"
#include "CommonFun.h"
#include "DpiScale.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QTextOption>
#include <QtMath>

namespace {

const QColor CConferenceListViewGlyphGrey(158, 158, 158);
const QColor CConferenceListViewRemoveRed(255, 97, 88);
const QColor CConferenceListViewConnectedGreen(0, 185, 31);
const QColor CConferenceListViewSeparatorGrey(224, 224, 224);
const QColor CConferenceListViewBadgeGrey(QStringLiteral("#7c7c7c"));

const QChar CConferenceListViewRemoveGlyph(0xE726);
const QChar CConferenceListViewMutedGlyph(0xF64C);
const QChar CConferenceListViewUnmutedGlyph(0xF64D);
const QChar CConferenceListViewConvenerGlyph(0xE65C);

// The delegate paints from a const index; the rectangles it reports back are
// part of the row's data, so they are written through the model.
void CConferenceListView_storeRect(const QModelIndex &index, int role, const QRect &rect)
{
    // Writing through the model stores the rectangles on the row's own item, where the list view
    // reads them for hit-testing.
    const_cast<QAbstractItemModel *>(index.model())->setData(index, rect, role);
}

void CConferenceListView_drawGlyph(QPainter *painter, const QRect &rect, QChar glyph, const QColor &colour)
{
    painter->setPen(colour);
    painter->drawText(rect, QString(glyph), QTextOption());
}

} // namespace

CConferenceListViewDelegate::CConferenceListViewDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_iconFont(CommonFun::getIconFont())
{
}

// Any value outside the six states falls to the default text, including a qint64 state narrowed by
// setMemberState.
QString CConferenceListViewDelegate::stateText(int state)
{
    switch (state) {
    case CConferenceListView::Calling:
        return QStringLiteral("呼叫中");
    case CConferenceListView::Connected:
        return QStringLiteral("已接通");
    case CConferenceListView::CallFailed:
        return QStringLiteral("呼叫失败");
    case CConferenceListView::Busy:
        return QStringLiteral("对方正忙");
    case CConferenceListView::HungUp:
        return QStringLiteral("已挂断");
    case CConferenceListView::Refused:
        return QStringLiteral("已拒绝");
    default:
        return QStringLiteral("未接通");
    }
}

void CConferenceListViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    // save and restore bracket every pen and font change, so the next row starts from the view's
    // painter state.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);

    const QRect r = option.rect;
    const bool canManage = index.data(CConferenceListView::ManageRole).toBool();
    const int state = index.data(CConferenceListView::StateRole).toInt();
    const int glyphSide = dpiScaleInt(18);

    // At scale 1 with a 500-wide row at x 0: glyphSide is 18, remove sits at x 462 and mute at
    // 426. A managing row puts its state text at 426 - 150 = 276, 50 wide; a non-managing row puts
    // it at 500 - 70 = 430.
    const QRect removeRect(r.x() + r.width() - dpiScaleInt(20) - glyphSide, r.y() + dpiScaleInt(10), glyphSide,
                           glyphSide);
    const QRect muteRect(removeRect.x() - glyphSide - glyphSide, r.y() + dpiScaleInt(10), glyphSide, glyphSide);
    const QRect headRect(r.x() + dpiScaleInt(20), r.y() + dpiScaleInt(8), dpiScaleInt(22), dpiScaleInt(22));
    const QRect stateRect = canManage
        ? QRect(muteRect.x() - dpiScaleInt(100) - dpiScaleInt(50), r.y() + dpiScaleInt(10), dpiScaleInt(50),
                r.height())
        : QRect(r.x() + r.width() - dpiScaleInt(50) - dpiScaleInt(20), r.y() + dpiScaleInt(10), dpiScaleInt(50),
                r.height());

    // HeadRole holds a file path. A path that does not load gives a null pixmap, and the head is
    // not drawn.
    const QPixmap head(index.data(CConferenceListView::HeadRole).toString());
    if (!head.isNull())
        painter->drawPixmap(headRect, CommonFun::toRoundPixmap(head, headRect.width()));

    QFont textFont = painter->font();
    textFont.setFamily(QStringLiteral("微软雅黑"));
    textFont.setPixelSize(dpiScaleInt(12));
    painter->setFont(textFont);
    const QFontMetrics metrics(textFont);
    const QString name = index.data(CConferenceListView::NameRole).toString();
    // For the managing row above: 276 - 42 - 10 - 18 - 36 = 170. The name then ends by x 222, and
    // the convener badge, drawn one glyphSide after it and glyphSide wide, ends by x 258, left of
    // the state text at 276.
    const int room = stateRect.x() - (headRect.x() + headRect.width()) - dpiScaleInt(10) - glyphSide - 2 * glyphSide;
    // Measured unrounded: a name whose width rounds down would be elided to
    // its first letter in a room it fits.
    const int nameWidth = qMax(0, qMin(qCeil(QFontMetricsF(textFont).horizontalAdvance(name)), room));
    const QRect nameRect(headRect.x() + headRect.width() + dpiScaleInt(10), r.y() + dpiScaleInt(10), nameWidth,
                         r.height());
    // The ceiled width passed to elidedText keeps a name that fits whole; a longer one ends in an
    // ellipsis.
    painter->drawText(nameRect, metrics.elidedText(name, Qt::ElideRight, nameWidth), QTextOption());

    // Only Connected changes the pen; every other state uses the painter's current pen.
    if (state == CConferenceListView::Connected)
        painter->setPen(CConferenceListViewConnectedGreen);
    painter->drawText(stateRect, stateText(state), QTextOption());

    QFont glyphFont = m_iconFont;
    glyphFont.setPixelSize(dpiScaleInt(14));
    painter->setFont(glyphFont);
    // A glyph that is not drawn leaves an empty rectangle, so a row whose
    // state moved on cannot be clicked where its glyph used to be.
    QRect shownRemove;
    QRect shownMute;
    // No glyphs are drawn while a member is Calling. Remove shows for any other state, mute only
    // for Connected.
    if (canManage && state != CConferenceListView::Calling) {
        const bool overRemove = index.data(CConferenceListView::RemoveHoverRole).toBool();
        CConferenceListView_drawGlyph(painter, removeRect, CConferenceListViewRemoveGlyph, overRemove ? CConferenceListViewRemoveRed : CConferenceListViewGlyphGrey);
        shownRemove = removeRect;
        if (state == CConferenceListView::Connected) {
            const bool overMute = index.data(CConferenceListView::MuteHoverRole).toBool();
            const bool muted = index.data(CConferenceListView::MutedRole).toBool();
            CConferenceListView_drawGlyph(painter, muteRect, muted ? CConferenceListViewMutedGlyph : CConferenceListViewUnmutedGlyph, overMute ? CConferenceListViewConnectedGreen : CConferenceListViewGlyphGrey);
            shownMute = muteRect;
        }
    }
    // Stored on every paint, so a glyph hidden since the last paint also loses its hit area.
    CConferenceListView_storeRect(index, CConferenceListView::RemoveRectRole, shownRemove);
    CConferenceListView_storeRect(index, CConferenceListView::MuteRectRole, shownMute);

    if (index.data(CConferenceListView::ConvenerRole).toBool()) {
        // The badge follows the name's measured width, so it sits right after a short name rather
        // than at a fixed place.
        const QRect badgeRect(nameRect.x() + nameRect.width() + glyphSide, r.y() + dpiScaleInt(10), glyphSide,
                              glyphSide);
        CConferenceListView_drawGlyph(painter, badgeRect, CConferenceListViewConvenerGlyph, CConferenceListViewBadgeGrey);
    }

    // The separator starts under the head, 20 px in at scale 1, and is 500 - 40 = 460 wide on a
    // 500-wide row.
    painter->fillRect(QRect(headRect.x(), r.y() + r.height() - dpiScaleInt(1),
                            r.width() - dpiScaleInt(20) - dpiScaleInt(20), dpiScaleInt(1)),
                      CConferenceListViewSeparatorGrey);
    painter->restore();
}
