#include "CTestRunner.h"
#include "SqlQuote.h"

#include <QtTest>

// The legacy quoting keeps the texts it is given inside one literal, so a
// value can never close it early, whatever it holds.
class TstSqlQuote : public QObject
{
    Q_OBJECT

private slots:
    void quoting_data();
    void quoting();
};

void TstSqlQuote::quoting_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("quoted");

    QTest::newRow("plain") << "alice" << "'alice'";
    QTest::newRow("empty") << "" << "''";
    QTest::newRow("apostrophe dropped") << "it's" << "'its'";
    QTest::newRow("closing attempt") << "x' OR '1'='1" << "'x OR 1=1'";
    QTest::newRow("wildcards kept") << "50%_a/b" << "'50%_a/b'";
    QTest::newRow("chinese") << QStringLiteral("张三") << QStringLiteral("'张三'");
}

void TstSqlQuote::quoting()
{
    QFETCH(QString, value);
    QFETCH(QString, quoted);
    QCOMPARE(sqlQuote(value), quoted);
}

ORVANE_TEST_GUILESS_MAIN(TstSqlQuote)
#include "tst_sqlquote.moc"
