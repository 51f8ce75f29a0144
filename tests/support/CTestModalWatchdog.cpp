#include "CTestModalWatchdog.h"

#include <QGuiApplication>

#include <cstdio>

CTestModalWatchdog::CTestModalWatchdog(int limitMs)
    : m_limitMs(limitMs)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    connect(&m_timer, &QTimer::timeout, this, &CTestModalWatchdog::check);
    m_timer.start(250);
}

void CTestModalWatchdog::check()
{
    QWindow *modal = QGuiApplication::modalWindow();
    if (modal != m_modal) {
        m_modal = modal;
        m_since.start();
        return;
    }
    if (!modal || m_since.elapsed() < m_limitMs)
        return;
    // Straight to stderr: the message must come out even when the test's
    // message handler is busy with the blocked function.
    std::fprintf(stderr, "CTestModalWatchdog: the modal window \"%s\" (%s) stood %d ms with nobody answering it; closed\n",
                 qPrintable(modal->title()), qPrintable(modal->objectName()), int(m_since.elapsed()));
    modal->close();
    m_since.start();
}
