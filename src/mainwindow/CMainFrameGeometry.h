#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>

// The arithmetic of the main window's own frame, which has no system frame to
// lean on: where a point hits the border, which cursor shows there, the
// rectangle the rubber band proposes while a border is dragged, where a drag
// and a release leave the window, the maximised geometry, the size and place
// the window opens with, and what the close button does. Plain functions of
// their arguments and the DPI factor, so each rule can be checked alone.
class CMainFrameGeometry
{
public:
    // Border regions, combined by OR: 3 is the top-left corner, 12 the
    // bottom-right one.
    enum Edge { NoEdge = 0, LeftEdge = 1, TopEdge = 2, RightEdge = 4, BottomEdge = 8 };

    // What the close button does, by the user's settings.
    enum CloseAction { AskUser, HideWindow, ExitProgram, MinimiseWindow };

    // What a rubber-band resize must respect.
    struct ResizeLimits
    {
        QRect available;  // the primary screen's available geometry
        int minWidth = 0;
        int minHeight = 0;
        int maxWidth = 0;  // the available width plus the list column's widening
    };

    CMainFrameGeometry() = delete;

    // The regions of the window's rectangle (window coordinates) within
    // 4 pixels of the point; the margin is the same at every DPI.
    static int hitTestEdges(const QRect &rect, const QPoint &pos);
    static Qt::CursorShape cursorForRegion(int region);

    // The limits for a window whose list column is leftWidth wide (scaled):
    // the minimum height 610 and the widest width both at the DPI factor.
    static ResizeLimits resizeLimits(const QRect &available, int minWidth, int leftWidth);
    // The rectangle the band proposes for the cursor at global, keeping the
    // border opposite to the dragged one in place, then held within the
    // limits; an unknown region keeps the previous proposal.
    static QRect rubberRect(int region, const QPoint &global, const QRect &window, const QRect &previous,
                            const ResizeLimits &limits);

    // Where a drag puts the window: its top stays 10 pixels (DPI) above the
    // available area's height. A null result means: do not move.
    static QPoint dragPosition(const QPoint &global, const QPoint &offset, const QRect &available);
    // Where a release leaves a window at pos: not above the available area
    // by more than 2 pixels.
    static QPoint releasePosition(const QPoint &pos, const QRect &available);

    // The maximised geometry on a screen with available area A and full
    // area S; a screen that reserves nothing (an auto-hidden task bar)
    // keeps a strip of 40 pixels (DPI) free at the bottom.
    static QRect maximisedGeometry(const QRect &available, const QRect &screen);

    // The remembered size as the window may take it: too wide or too high
    // for the available area, or next to nothing, falls back to 880 x 610.
    static QSize rememberedSize(const QSize &stored, const QRect &available);
    // Where a window of that size opens when no place is kept: centred,
    // pulled back into the available area; x of exactly 0 sends it to the
    // top-right corner (centredAtZero tells the caller so).
    static QPoint openingPosition(const QSize &size, const QRect &available, bool *centredAtZero = nullptr);

    // "/basicSetting/mainwindowWarn" and "/basicSetting/closeMainWindow" as
    // texts: no warning setting asks; otherwise "1" exits, "0" hides and
    // anything else minimises.
    static CloseAction closeAction(const QString &warnSetting, const QString &closeSetting);
};
