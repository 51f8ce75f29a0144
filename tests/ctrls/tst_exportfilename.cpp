/*
 * Tests CExportFileName::propose, which turns a list of response headers into the name under which
 * an export is saved. Each data row pairs a header list with the name it should produce, and
 * proposedName passes the row through propose and compares the result. The rows cover reading
 * Content-Disposition, a raw filename header taking precedence, suffix handling, and stripping
 * folders, leading dots and control characters. When nothing usable remains, the expected result
 * is a translated fallback name.
 */
#include "CExportFileName.h"
#include "CTestRunner.h"

#include <QtTest>

using HeaderList = QList<CExportFileName::Header>;
// QTest can only hold a type in a data column once it is registered as a metatype.
Q_DECLARE_METATYPE(HeaderList)

class TstExportFileName : public QObject
{
    Q_OBJECT

private slots:
    void proposedName_data();
    void proposedName();
};

void TstExportFileName::proposedName_data()
{
    QTest::addColumn<HeaderList>("headers");
    QTest::addColumn<QString>("proposed");
    // Content-Type comes first, so the name has to be found past a header that does not match.
    const auto disposition = [](const QByteArray &value) {
        return HeaderList{ { "Content-Type", "application/vnd.ms-excel" }, { "Content-Disposition", value } };
    };
    // The name expected whenever no usable name survives: the translated base name plus the .xls
    // suffix.
    const QString fallback = QObject::tr("customerServiceForm") + QStringLiteral(".xls");

    QTest::newRow("disposition") << disposition("attachment; filename=report.xls") << "report.xls";
    QTest::newRow("header names in any case")
        << HeaderList{ { "content-disposition", "attachment; filename=report.xls" } } << "report.xls";
    QTest::newRow("percent-encoded, no suffix")
        << disposition("attachment; filename=%E5%AE%A2%E6%9C%8D%E8%A1%A8%E5%8D%95") << "客服表单.xls";
    QTest::newRow("ends in a dot") << disposition("attachment; filename=a.") << "a.xls";
    QTest::newRow("other suffix kept") << disposition("attachment;filename=form.csv") << "form.csv";
    QTest::newRow("no name") << disposition("attachment") << fallback;
    QTest::newRow("no headers") << HeaderList() << fallback;
    // Only the plain filename parameter is read, so a list with only the filename* form gives the
    // fallback.
    QTest::newRow("extended form only") << disposition("attachment; filename*=UTF-8''x.xls") << fallback;
    // A header literally named filename wins over Content-Disposition, even though it is listed
    // after it.
    QTest::newRow("raw filename header wins")
        << HeaderList{ { "Content-Disposition", "attachment; filename=other.xls" }, { "filename", "first.xls" } }
        << "first.xls";
    QTest::newRow("quoted") << disposition("attachment; filename=\"report.xls\"") << "report.xls";
    QTest::newRow("folders up") << disposition("attachment; filename=../../.config/autostart.xls")
                                << "autostart.xls";
    QTest::newRow("encoded folders up") << disposition("attachment; filename=..%2F..%2Fetc%2Fpasswd")
                                        << "passwd.xls";
    QTest::newRow("backslashes") << HeaderList{ { "filename", "..\\..\\Windows\\evil.xls" } } << "evil.xls";
    QTest::newRow("absolute path") << HeaderList{ { "filename", "/tmp/x/report.xls" } } << "report.xls";
    QTest::newRow("hidden file") << HeaderList{ { "filename", ".profile" } } << "profile.xls";
    // Names that strip down to nothing, such as bare dots or a trailing separator, also give the
    // fallback.
    QTest::newRow("dots only") << HeaderList{ { "filename", ".." } } << fallback;
    QTest::newRow("ends in a separator") << HeaderList{ { "filename", "reports/" } } << fallback;
    QTest::newRow("runs of dots") << HeaderList{ { "filename", "report..xls" } } << "report.xls";
    QTest::newRow("control characters") << disposition("attachment; filename=re%0Apo%00rt%7F.xls")
                                        << "report.xls";
}

void TstExportFileName::proposedName()
{
    QFETCH(HeaderList, headers);
    QFETCH(QString, proposed);
    QCOMPARE(CExportFileName::propose(headers), proposed);
}

ORVANE_TEST_GUILESS_MAIN(TstExportFileName)
#include "tst_exportfilename.moc"
