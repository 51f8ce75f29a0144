#include <QtTest>

class TstMonitorlog : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TstMonitorlog)
#include "tst_monitorlog.moc"
