#include <QtTest>

class TstDpi : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TstDpi)
#include "tst_dpi.moc"
