#include <QtTest>

class TstRsa : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TstRsa)
#include "tst_rsa.moc"
