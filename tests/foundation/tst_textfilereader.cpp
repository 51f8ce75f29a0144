#include <QtTest>

class TstTextfilereader : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TstTextfilereader)
#include "tst_textfilereader.moc"
