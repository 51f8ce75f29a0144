#pragma once

#include <QTimer>

class QWidget;

// The count-down of a corner pop-up. What happens when it ends is the
// pop-up's own affair (connect timeout()); the timer only holds while the
// mouse is over the pop-up and counts down again, from afterLeaveMs, once
// the mouse has left — unless the pop-up restarted it meanwhile. A
// count-down that ends with the mouse still on the pop-up (one the pop-up
// restarted for a new item while the mouse rested there) ends in the hold,
// not in timeout(): the mouse leaving starts the after-leave count-down.
class CToastTimer : public QTimer
{
    Q_OBJECT

public:
    CToastTimer(QWidget *toast, int afterLeaveMs);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    QWidget *m_toast;
    int m_afterLeaveMs;
};
