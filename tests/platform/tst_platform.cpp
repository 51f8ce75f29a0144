#include <QtTest>

class TstPlatform : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TstPlatform)
#include "tst_platform.moc"
