#pragma once

#include <QTimer>

// Lets one click through and ignores every further one for a short time, so
// that a double click or an impatient second click opens an application
// only once.
class CClickGuard
{
public:
    static const int GuardMs = 300;

    CClickGuard();

    // True for a click that may act, which starts the guard; false while
    // the guard runs.
    bool admit();
    // Ends the guard early; the next click acts.
    void release();
    bool isGuarding() const { return m_timer.isActive(); }

private:
    QTimer m_timer;
};
