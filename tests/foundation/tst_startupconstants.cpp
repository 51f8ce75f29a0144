#include <QtTest>

class TstStartupconstants : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TstStartupconstants)
#include "tst_startupconstants.moc"
