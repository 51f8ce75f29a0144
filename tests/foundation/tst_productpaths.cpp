#include <QtTest>

class TstProductpaths : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TstProductpaths)
#include "tst_productpaths.moc"
