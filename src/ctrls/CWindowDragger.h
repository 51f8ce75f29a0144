#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>

class QWidget;

// Moves a frameless window by dragging, the way every dialog and transient
// window of the library does: a left press (inside the drag area, when one is
// given) keeps the mouse's offset from the window's top-left corner, a move
// places the window at the mouse minus that offset, the release forgets it.
// A computed position of exactly (0, 0) is not applied. The window's own
// mouse handling still sees every event.
class CWindowDragger : public QObject
{
public:
    // Where a press may start a drag, in the window's coordinates; the whole
    // window when no area is given.
    using DragArea = std::function<QRect()>;

    explicit CWindowDragger(QWidget *window, DragArea area = {});

    bool isDragging() const { return m_dragging; }

    // Keeps the window's top at least this many pixels (DPI-scaled) above
    // the bottom of the primary screen's available area, so its title stays
    // where the user can grab it again; 0, the default, leaves y free.
    void setBottomKeep(int pixels) { m_bottomKeep = pixels; }

    // A top-left corner with its y limited that way; x is never limited.
    static QPoint keepAboveBottom(const QPoint &topLeft, int bottomKeep);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    DragArea m_area;
    // Apart from the offset: a press on the window's top-left pixel has a
    // null offset and still drags.
    bool m_dragging = false;
    QPoint m_offset;
    int m_bottomKeep = 0;
};
