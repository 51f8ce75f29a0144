/*
 * Tests for CCompanyListFiles: the fixed scale list, and readProvinces and readTrades, which parse
 * XML into provinces with their cities, or into industry names. Data rows feed XML through a
 * QBuffer, and describe() flattens the result into one text for the compare. The last test reads
 * the files shipped beside the test program.
 */
#include "CCompanyListFiles.h"
#include "CTestRunner.h"

#include <QBuffer>
#include <QDir>
#include <QtTest>

namespace {

using Province = CCompanyListFiles::Province;

// Each province becomes "name:city,city", joined with ';'. A province without cities gives "name:"
// and an empty list gives "", so one compare covers order, names and city lists.
QString describe(const QList<Province> &provinces)
{
    QStringList lines;
    for (const Province &province : provinces)
        lines << province.first + QLatin1Char(':') + province.second.join(QLatin1Char(','));
    return lines.join(QLatin1Char(';'));
}

} // namespace

// The sign-up form's scale list and the readers of its province and
// industry files.
class TstCompanyListFiles : public QObject
{
    Q_OBJECT

private slots:
    void scales();
    void provinces_data();
    void provinces();
    void trades_data();
    void trades();
    void missingFiles();
    void shippedFiles();
};

void TstCompanyListFiles::scales()
{
    // Eight entries; the first is the placeholder shown when nothing is chosen.
    const QStringList scales = CCompanyListFiles::scales();
    QCOMPARE(scales.size(), 8);
    QCOMPARE(scales.first(), QStringLiteral("请选择"));
    QCOMPARE(scales.at(2), QStringLiteral("50~150人"));
    QCOMPARE(scales.last(), QStringLiteral("10000以上"));
}

void TstCompanyListFiles::provinces_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("provinces");

    QTest::newRow("provinces with cities")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><p Name=\"广东\"><c Name=\"广州\"/>"
                      "<c Name=\"深圳\"/></p><p Name=\"北京\"/></r>")
        << true << QStringLiteral("广东:广州,深圳;北京:");
    // Whatever the tags, the second level's Name is a province and the third level's Name is a
    // city. Deeper levels, text and comments are skipped.
    QTest::newRow("any tags, text and comments skipped, deeper levels ignored")
        << QByteArray("<x>t<!-- c --><y Name=\"A\">t<z Name=\"a1\"><w Name=\"deep\"/></z><!-- c --></y></x>")
        << true << QStringLiteral("A:a1");
    // A missing Name reads as an empty province or city, unlike the trades reader, which drops
    // such entries.
    QTest::newRow("names missing read as empty")
        << QByteArray("<r><p><c/></p></r>") << true << QStringLiteral(":");
    // Duplicates are not merged: both provinces named A stay, in document order.
    QTest::newRow("equal names both kept") << QByteArray("<r><p Name=\"A\"><c Name=\"1\"/></p><p Name=\"A\"/></r>")
                                           << true << QStringLiteral("A:1;A:");
    // Empty input and unclosed elements return false and leave the list empty.
    QTest::newRow("no document element") << QByteArray() << false << QString();
    QTest::newRow("not closed") << QByteArray("<r><p Name=\"A\">") << false << QString();
}

void TstCompanyListFiles::provinces()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, read);
    QFETCH(QString, provinces);
    // The buffer reads the row's bytes in place and must be open before the reader gets it.
    QBuffer buffer(&xml);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QList<Province> list;
    QCOMPARE(CCompanyListFiles::readProvinces(buffer, list), read);
    QCOMPARE(describe(list), provinces);
}

void TstCompanyListFiles::trades_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QStringList>("trades");

    // The result is each second-level Name, in document order.
    QTest::newRow("in order") << QByteArray("<t><a Name=\"IT\"/><b Name=\"教育\"/></t>") << true
                              << QStringList{"IT", "教育"};
    // Empty and missing Names are both skipped, and a third-level Name is ignored.
    QTest::newRow("empty and missing names skipped")
        << QByteArray("<t><a Name=\"\"/><a/>x<!-- c --><a Name=\"Z\"><a Name=\"deep\"/></a></t>") << true
        << QStringList{"Z"};
    // Skipping every entry still counts as read: true with an empty list.
    QTest::newRow("none named") << QByteArray("<t><a/></t>") << true << QStringList();
    QTest::newRow("malformed") << QByteArray("<t><a Name=\"IT\">") << false << QStringList();
}

void TstCompanyListFiles::trades()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, read);
    QFETCH(QStringList, trades);
    QBuffer buffer(&xml);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QStringList list;
    QCOMPARE(CCompanyListFiles::readTrades(buffer, list), read);
    QCOMPARE(list, trades);
}

void TstCompanyListFiles::missingFiles()
{
    QList<Province> provinces;
    QStringList trades;
    // A path that cannot be opened returns false from both readers.
    QVERIFY(!CCompanyListFiles::readProvinces(QStringLiteral("no/such/file.xml"), provinces));
    QVERIFY(!CCompanyListFiles::readTrades(QStringLiteral("no/such/file.xml"), trades));
}

// What the program ships beside itself.
void TstCompanyListFiles::shippedFiles()
{
    // The current folder moves to the program's folder before provinceFile and tradeFile are
    // looked up, since the shipped files lie there.
    QVERIFY(QDir::setCurrent(QCoreApplication::applicationDirPath()));
    QList<Province> provinces;
    QVERIFY(CCompanyListFiles::readProvinces(CCompanyListFiles::provinceFile(), provinces));
    // There are 34 provinces; each has a name and at least one city, and no city is empty.
    QCOMPARE(provinces.size(), 34);
    for (const Province &province : qAsConst(provinces)) {
        QVERIFY(!province.first.isEmpty());
        QVERIFY2(!province.second.isEmpty(), qPrintable(province.first));
        QVERIFY(!province.second.contains(QString()));
    }
    QStringList trades;
    QVERIFY(CCompanyListFiles::readTrades(CCompanyListFiles::tradeFile(), trades));
    // Only a lower bound is set on the industries.
    QVERIFY(trades.size() > 10);
}

ORVANE_TEST_GUILESS_MAIN(TstCompanyListFiles)
#include "tst_companylistfiles.moc"
