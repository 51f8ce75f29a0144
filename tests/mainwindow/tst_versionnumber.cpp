/*
 * Checks CVersionNumber::compare as a three-way comparison of dotted versions: parts compare as
 * numbers, a missing, empty or non-numeric part counts as 0, and leading zeros do not matter. Each
 * row is also run with the arguments swapped, so the result must be exactly -1, 0 or 1 and flip
 * sign.
 */
#include "CTestRunner.h"
#include "CVersionNumber.h"

#include <QtTest>

class TstVersionNumber : public QObject
{
    Q_OBJECT

private slots:
    void compare_data();
    void compare();
};

void TstVersionNumber::compare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");

    QTest::newRow("same") << "5.2.0.1" << "5.2.0.1" << 0;
    // 5.10 is newer because 10 > 2 as a number, although "1" sorts before "2" as text.
    QTest::newRow("numbers, not text") << "5.10.0.0" << "5.2.0.1" << 1;
    QTest::newRow("an earlier part decides") << "5.3.0.1" << "5.2.9" << 1;
    QTest::newRow("last part lower") << "5.2.0.1" << "5.2.0.2" << -1;
    QTest::newRow("missing part counts as 0") << "5.2.0" << "5.2.0.1" << -1;
    QTest::newRow("trailing zero is the same") << "5.2.0" << "5.2.0.0" << 0;
    QTest::newRow("longer and newer") << "5.2.0.1" << "5.2.0" << 1;
    QTest::newRow("no number counts as 0") << "5.x.1" << "5.0.1" << 0;
    QTest::newRow("empty part counts as 0") << "5..1" << "5.0.1" << 0;
    QTest::newRow("empty against a version") << "" << "1" << -1;
    QTest::newRow("both empty") << "" << "" << 0;
    QTest::newRow("leading zeros") << "05.02" << "5.2" << 0;
}

void TstVersionNumber::compare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    QCOMPARE(CVersionNumber::compare(a, b), expected);
    // Swapping the arguments must negate the result; for equal rows, -0 is still 0.
    QCOMPARE(CVersionNumber::compare(b, a), -expected);
}

ORVANE_TEST_MAIN(TstVersionNumber)
#include "tst_versionnumber.moc"
