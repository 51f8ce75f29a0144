#include <QtTest>

class TstWinhelper : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TstWinhelper)
#include "tst_winhelper.moc"
