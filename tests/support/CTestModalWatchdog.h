#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWindow>

// A modal dialog that no test answers would block its test in a nested
// event loop until CTest kills the process, and the log would not say why.
// While a test runs, this closes a modal window that has stood unanswered
// for longer than the limit and names it; the test's own bounded wait then
// fails with its own message. Tests that drive a dialog (CModalDialogDriver)
// answer it long before the limit. Does nothing without a GUI application.
class CTestModalWatchdog : public QObject
{
    Q_OBJECT

public:
    static constexpr int LimitMs = 10000;

    explicit CTestModalWatchdog(int limitMs = LimitMs);

private:
    void check();

    int m_limitMs;
    QTimer m_timer;
    QPointer<QWindow> m_modal;
    QElapsedTimer m_since;
};
