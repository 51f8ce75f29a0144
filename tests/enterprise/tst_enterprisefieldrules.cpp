/*
 * Table tests of CEnterpriseFieldRules::checkName and checkShortName, each mapping a string to a
 * Verdict of Empty, TooShort, Invalid or Valid. The rows also fix the order of the verdicts. Empty
 * comes first, and an invalid character wins over shortness: "a?" is Invalid, not TooShort.
 */
#include "CEnterpriseFieldRules.h"
#include "CTestRunner.h"

#include <QtTest>

// Verdict has to be a registered meta type to sit in a QTest data column.
Q_DECLARE_METATYPE(CEnterpriseFieldRules::Verdict)

// What the sign-up form accepts as an enterprise's name and short name.
class TstEnterpriseFieldRules : public QObject
{
    Q_OBJECT

private slots:
    void name_data();
    void name();
    void shortName_data();
    void shortName();
};

void TstEnterpriseFieldRules::name_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<CEnterpriseFieldRules::Verdict>("verdict");

    using R = CEnterpriseFieldRules;
    QTest::newRow("empty") << "" << R::Empty;
    // A name needs four characters: three valid ones give TooShort and four give Valid, with no
    // upper cap (60 letters pass).
    QTest::newRow("three valid") << "abc" << R::TooShort;
    QTest::newRow("four valid") << "ab-_" << R::Valid;
    QTest::newRow("ideographs") << QStringLiteral("测试企业") << R::Valid;
    // U+4E00 and U+9FA5 both pass, and U+9FA6 fails, which pins both ends of the accepted
    // ideograph range.
    QTest::newRow("edges of the ideographs") << QStringLiteral("\u4E00\u9FA5\u4E00\u9FA5") << R::Valid;
    QTest::newRow("past the ideographs") << QStringLiteral("\u4E00\u9FA6\u4E00\u4E00") << R::Invalid;
    // Both ASCII and full-width parentheses are allowed, along with '_' and '-'.
    QTest::newRow("both kinds of parentheses") << QStringLiteral("(有限)（公司）") << R::Valid;
    QTest::newRow("inner blank") << "ab cd" << R::Invalid;
    QTest::newRow("full-width question mark") << QStringLiteral("企业名称？") << R::Invalid;
    QTest::newRow("book title mark") << QStringLiteral("《企业》") << R::Invalid;
    QTest::newRow("ampersand") << "Acme&Co" << R::Invalid;
    QTest::newRow("invalid and short") << "a?" << R::Invalid;
    QTest::newRow("no upper bound") << QString(60, QLatin1Char('a')) << R::Valid;
}

void TstEnterpriseFieldRules::name()
{
    QFETCH(QString, name);
    QFETCH(CEnterpriseFieldRules::Verdict, verdict);
    QCOMPARE(CEnterpriseFieldRules::checkName(name), verdict);
}

void TstEnterpriseFieldRules::shortName_data()
{
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<CEnterpriseFieldRules::Verdict>("verdict");

    using R = CEnterpriseFieldRules;
    QTest::newRow("empty") << "" << R::Empty;
    // One letter is TooShort, and only ASCII letters and digits are allowed: hyphen, blank,
    // ideograph and full-width letters all fail.
    QTest::newRow("one letter") << "a" << R::TooShort;
    QTest::newRow("letters and digits") << "Acme01" << R::Valid;
    QTest::newRow("hyphen") << "ac-me" << R::Invalid;
    QTest::newRow("inner blank") << "ac me" << R::Invalid;
    QTest::newRow("ideograph") << QStringLiteral("ac企") << R::Invalid;
    QTest::newRow("full-width letter") << QStringLiteral("ａｂｃ") << R::Invalid;
    // What a form value could smuggle into the fields after it.
    QTest::newRow("form syntax") << "a&encryptPassword=x" << R::Invalid;
}

void TstEnterpriseFieldRules::shortName()
{
    QFETCH(QString, shortName);
    QFETCH(CEnterpriseFieldRules::Verdict, verdict);
    QCOMPARE(CEnterpriseFieldRules::checkShortName(shortName), verdict);
}

ORVANE_TEST_APPLESS_MAIN(TstEnterpriseFieldRules)
#include "tst_enterprisefieldrules.moc"
