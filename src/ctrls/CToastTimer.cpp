/*
 * A QTimer parented to the pop-up that filters the pop-up's events. Entering it or moving over it
 * stops the count-down, and leaving starts it from afterLeaveMs unless it is already running.
 */
#include "CToastTimer.h"

#include <QEvent>
#include <QTimerEvent>
#include <QWidget>

CToastTimer::CToastTimer(QWidget *toast, int afterLeaveMs)
    : QTimer(toast)
    , m_toast(toast)
    , m_afterLeaveMs(afterLeaveMs)
{
    setObjectName(QStringLiteral("hideTimer"));
    toast->installEventFilter(this);
}

bool CToastTimer::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        stop();
        break;
    case QEvent::Leave:
        if (!isActive())
            start(m_afterLeaveMs);
        break;
    default:
        break;
    }
    return QTimer::eventFilter(watched, event);
}

void CToastTimer::timerEvent(QTimerEvent *event)
{
    // A tick of this timer that finds the mouse on the visible pop-up stops the timer instead of
    // emitting timeout(). Ticks of other timer ids go on to QTimer.
    if (event->timerId() == timerId() && m_toast->isVisible() && m_toast->underMouse()) {
        stop();
        return;
    }
    QTimer::timerEvent(event);
}
