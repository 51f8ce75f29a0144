/*
 * Computes the behaviour of the main window's self-drawn frame from plain arguments and
 * dpiScaleInt. A border drag uses hitTestEdges for the grabbed region and cursorForRegion for its
 * cursor. resizeLimits is taken once, then rubberRect runs on each move; it takes
 * frameGeometryProposal's rectangle and clamps it. Some constants pass through dpiScaleInt and
 * others are used as raw pixels, as each function shows.
 */
#include "CMainFrameGeometry.h"

#include "DpiScale.h"

#include <QtGlobal>

namespace {

// Close enough to a border to grab it; deliberately not scaled.
constexpr int kFrameGeometryGrabMargin = 4;
constexpr int kFrameGeometryMinHeight = 610;
constexpr int kFrameGeometryListWidth = 247;
constexpr int kFrameGeometryDragBottomMargin = 10;
constexpr int kFrameGeometryReleaseTopMargin = 2;
constexpr int kFrameGeometryMaximisedOverlap = 2;
constexpr int kFrameGeometryTaskBarStrip = 40;
// The opening size when none fits; not scaled.
constexpr int kFrameGeometryDefaultWidth = 880;
constexpr int kFrameGeometryDefaultHeight = 610;
constexpr int kFrameGeometrySmallestKept = 5;
constexpr int kFrameGeometryEdgeMargin = 10;
constexpr int kFrameGeometryCornerY = 11;

// The proposal for one dragged border before the limits are applied.
QRect frameGeometryProposal(int region, const QPoint &g, const QRect &w, const QRect &previous,
                        const CMainFrameGeometry::ResizeLimits &limits)
{
    const int right = w.x() + w.width();
    const int bottom = w.y() + w.height();
    switch (region) {
    case CMainFrameGeometry::LeftEdge: {
        const int width = right - g.x();
        if (width > limits.maxWidth)
            return QRect(right - limits.maxWidth, w.y(), limits.maxWidth, w.height());
        if (width < limits.minWidth)
            return QRect(right - limits.minWidth, w.y(), limits.minWidth, w.height());
        return QRect(g.x(), w.y(), width, w.height());
    }
    case CMainFrameGeometry::TopEdge: {
        const int height = bottom - g.y();
        if (height < limits.minHeight)
            return QRect(w.x(), bottom - limits.minHeight, w.width(), limits.minHeight);
        if (height >= limits.available.height())
            return QRect(w.x(), bottom - limits.available.height(), w.width(), limits.available.height());
        return QRect(w.x(), g.y(), w.width(), height);
    }
    case CMainFrameGeometry::LeftEdge | CMainFrameGeometry::TopEdge: {
        const QPoint corner(qMin(g.x(), right - limits.minWidth), qMin(g.y(), bottom - limits.minHeight));
        // The corner never comes closer than the minimum size to the fixed bottom-right.
        // QRect(point, point) includes both points, so that corner keeps its pixel.
        return QRect(corner, w.bottomRight());
    }
    case CMainFrameGeometry::RightEdge:
        return QRect(w.x(), w.y(), g.x() - w.x(), w.height());
    case CMainFrameGeometry::TopEdge | CMainFrameGeometry::RightEdge: {
        const int top = qMin(g.y(), bottom - limits.minHeight);
        return QRect(w.x(), top, g.x() - w.x(), bottom - top);
    }
    case CMainFrameGeometry::BottomEdge:
        return QRect(w.x(), w.y(), w.width(), g.y() - w.y());
    case CMainFrameGeometry::LeftEdge | CMainFrameGeometry::BottomEdge: {
        const int left = qMin(g.x(), right - limits.minWidth);
        return QRect(left, w.y(), right - left, g.y() - w.y());
    }
    case CMainFrameGeometry::RightEdge | CMainFrameGeometry::BottomEdge:
        return QRect(w.topLeft(), g);
    default:
        return previous;
    }
}

} // namespace

int CMainFrameGeometry::hitTestEdges(const QRect &rect, const QPoint &pos)
{
    int region = NoEdge;
    // The tests use absolute distances, so a point up to 4 pixels outside the rectangle also
    // counts. In a very narrow window both side flags can be set, and cursorForRegion answers such
    // a combination with the arrow.
    if (qAbs(pos.x()) <= kFrameGeometryGrabMargin)
        region |= LeftEdge;
    if (qAbs(pos.y()) <= kFrameGeometryGrabMargin)
        region |= TopEdge;
    if (qAbs(rect.right() - pos.x()) <= kFrameGeometryGrabMargin)
        region |= RightEdge;
    if (qAbs(rect.bottom() - pos.y()) <= kFrameGeometryGrabMargin)
        region |= BottomEdge;
    return region;
}

Qt::CursorShape CMainFrameGeometry::cursorForRegion(int region)
{
    switch (region) {
    case LeftEdge:
    case RightEdge:
        return Qt::SizeHorCursor;
    case TopEdge:
    case BottomEdge:
        return Qt::SizeVerCursor;
    case LeftEdge | TopEdge:
    case RightEdge | BottomEdge:
        return Qt::SizeFDiagCursor;
    case TopEdge | RightEdge:
    case LeftEdge | BottomEdge:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

CMainFrameGeometry::ResizeLimits CMainFrameGeometry::resizeLimits(const QRect &available, int minWidth,
                                                                  int leftWidth)
{
    ResizeLimits limits;
    limits.available = available;
    limits.minWidth = minWidth;
    limits.minHeight = dpiScaleInt(kFrameGeometryMinHeight);
    // Example at factor 1: an available width of 1920 and a list column 300 wide give maxWidth
    // 1920 + 300 - 247 = 1973.
    limits.maxWidth = available.width() + leftWidth - dpiScaleInt(kFrameGeometryListWidth);
    return limits;
}

QRect CMainFrameGeometry::rubberRect(int region, const QPoint &global, const QRect &window, const QRect &previous,
                                     const ResizeLimits &limits)
{
    QRect rect = frameGeometryProposal(region, global, window, previous, limits);
    // Width and height change with the top-left corner kept. On a screen
    // smaller than the window's minimum the minimum wins: the window could
    // not take a smaller rectangle anyway.
    rect.setWidth(qMax(qMin(rect.width(), limits.maxWidth), limits.minWidth));
    rect.setHeight(qMax(qMin(rect.height(), limits.available.height()), limits.minHeight));
    return rect;
}

QPoint CMainFrameGeometry::dragPosition(const QPoint &global, const QPoint &offset, const QRect &available)
{
    QPoint pos = global - offset;
    // A null point is handed back unclamped, including when the cursor sits exactly offset away
    // from the origin.
    if (pos.isNull())
        return pos;
    // Only the bottom is limited. At factor 1 with an available height of 1040, y stops at 1030; x
    // and the top are free.
    pos.setY(qMin(pos.y(), available.height() - dpiScaleInt(kFrameGeometryDragBottomMargin)));
    return pos;
}

QPoint CMainFrameGeometry::releasePosition(const QPoint &pos, const QRect &available)
{
    const int highest = available.y() - kFrameGeometryReleaseTopMargin;
    // Example: an area starting at y 0 lets the top go up to -2 and no higher; x is kept as it is.
    return QPoint(pos.x(), qMax(pos.y(), highest));
}

QRect CMainFrameGeometry::maximisedGeometry(const QRect &available, const QRect &screen)
{
    const int overlap = dpiScaleInt(kFrameGeometryMaximisedOverlap);
    const QPoint origin(available.x() - overlap, available.y() - overlap);
    // An area that contains the whole screen reserves nothing. Example: area (0,0,1920,1040) on a
    // 1920x1080 screen at factor 1 gives (-2,-2,1924,1044), overhanging each edge by 2.
    if (available.contains(screen))
        return QRect(origin, QSize(screen.width(), screen.height() - dpiScaleInt(kFrameGeometryTaskBarStrip)));
    return QRect(origin, available.size() + QSize(2 * overlap, 2 * overlap));
}

QSize CMainFrameGeometry::rememberedSize(const QSize &stored, const QRect &available)
{
    QSize size = stored;
    // Each side is checked on its own: a stored 2000x500 in a 1920x1040 area becomes 880x500.
    if (size.width() >= available.width())
        size.setWidth(kFrameGeometryDefaultWidth);
    if (size.height() >= available.height())
        size.setHeight(kFrameGeometryDefaultHeight);
    const int smallest = dpiScaleInt(kFrameGeometrySmallestKept);
    // Either side under 5 pixels (scaled) then resets both sides, so 3x700 becomes 880x610.
    if (size.width() < smallest || size.height() < smallest)
        size = QSize(kFrameGeometryDefaultWidth, kFrameGeometryDefaultHeight);
    return size;
}

QPoint CMainFrameGeometry::openingPosition(const QSize &size, const QRect &available, bool *centredAtZero)
{
    // The centre offsets come from the sizes alone and are truncated toward zero. A width equal to
    // the available width, or one pixel off it, gives cx 0.
    const int cx = (available.width() - size.width()) / 2;
    const int cy = (available.height() - size.height()) / 2;
    if (centredAtZero)
        *centredAtZero = cx == 0;
    if (cx == 0)
        return QPoint(available.right() - size.width(), kFrameGeometryCornerY);
    // A negative corner is pulled back onto the screen.
    const auto onScreen = [](int value) { return value < 0 ? dpiScaleInt(kFrameGeometryEdgeMargin) : value; };
    const int lowest = available.bottom() - size.height();
    // Only one pull-back happens, and the vertical one wins when the bottom overflows. Example:
    // 880x1100 in a 1920x1040 area at (0,0) gives cx 520, cy -30 and lowest 1039 - 1100 = -61,
    // which is negative, so the result is (520,10) at factor 1.
    if (lowest < cy)
        return QPoint(cx, onScreen(lowest));
    const int rightmost = available.right() - size.width();
    if (rightmost < cx)
        return QPoint(onScreen(rightmost), cy);
    return QPoint(cx, cy);
}

CMainFrameGeometry::CloseAction CMainFrameGeometry::closeAction(const QString &warnSetting,
                                                                const QString &closeSetting)
{
    // Example: warning "1" with close setting "0" hides the window, and with an empty close
    // setting it minimises. An empty or "0" warning asks, whatever the close setting is.
    if (warnSetting.isEmpty() || warnSetting == QLatin1String("0"))
        return AskUser;
    if (closeSetting == QLatin1String("1"))
        return ExitProgram;
    if (closeSetting == QLatin1String("0"))
        return HideWindow;
    return MinimiseWindow;
}
