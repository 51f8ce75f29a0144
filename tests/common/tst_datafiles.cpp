/*
 * Tests CommonFun's readers of data files and its migration of the older IM info ini. Province
 * names are read from a fixed path relative to the current folder, so initTestCase moves into a
 * program folder from the test environment and each test rewrites that file. XML records are read
 * from a file the environment writes. The migration tests build an older ini with QSettings, run
 * migrateIniFile and compare the new file's keys and values, also checking that the older file's
 * bytes stay the same.
 */
#include "CTestEnvironment.h"
#include "CommonFun.h"
#include "CTestRunner.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

using Records = QList<QMap<QString, QString>>;

const QString PROVINCE_FILE = QStringLiteral("Resources/BaseConfig/ProvinceWeath.xml");
// The IM domain that ids of the older client versions end in.
const QString FORMER_DOMAIN = QStringLiteral("im.example.com");


// Gives the name, an @ and the former domain; migration is expected to turn such an id into
// name@im.
QString formerId(const QString &name)
{
    return name + QLatin1Char('@') + FORMER_DOMAIN;
}

QString formerGroupId(const QString &room)
{
    return room + QStringLiteral("@conference.") + FORMER_DOMAIN;
}

} // namespace

class TstDatafiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void shippedProvinceFile();
    void provinceNames_data();
    void provinceNames();
    void xmlRecords_data();
    void xmlRecords();

    void migrationRewritesIds();
    void migrationWithoutGroupsWritesNothing_data();
    void migrationWithoutGroupsWritesNothing();

private:
    CTestEnvironment m_env;
};

void TstDatafiles::initTestCase()
{
    QVERIFY(m_env.isValid());
    // The province file is read relative to the program folder, which
    // start-up makes the current folder.
    QVERIFY(QDir::setCurrent(m_env.makeFolder(QStringLiteral("program"))));
    // Relative to the new current folder, so the folder of PROVINCE_FILE exists before any test
    // writes it.
    QDir().mkpath(QStringLiteral("Resources/BaseConfig"));
}

void TstDatafiles::shippedProvinceFile()
{
    // QFINDTESTDATA resolves the path against the test's source folder and gives an empty string
    // when nothing is found, hence the check.
    const QString shipped = QFINDTESTDATA("../../resources/BaseConfig/ProvinceWeath.xml");
    QVERIFY(!shipped.isEmpty());
    // QFile::copy does not overwrite, so a file left by an earlier test would make the copy fail.
    QFile::remove(PROVINCE_FILE);
    QVERIFY(QFile::copy(shipped, PROVINCE_FILE));

    // The file lists provinces with their cities; the names read are the
    // cities (a municipality's districts), every one of them named.
    const QStringList names = CommonFun::getProvinceNames();
    QVERIFY2(names.size() > 300, qPrintable(QString::number(names.size())));
    QCOMPARE(names.first(), QStringLiteral("东城区"));
    QVERIFY(names.contains(QStringLiteral("深圳")));
    QVERIFY(!names.contains(QString()));
}

void TstDatafiles::provinceNames_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("names");

    // Names come from the Name attribute of each grandchild of the root, in document order; text
    // and comments between them are skipped, and deeper elements such as City are not read.
    QTest::newRow("three in order, text and comments skipped")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<ProvinceWeath><Country Name=\"中国\">\n"
                      "  <Province Name=\"北京\"/>some text<!-- a comment -->\n"
                      "  <Province Name=\"上海\"><City Name=\"ignored\"/></Province>\n"
                      "  <!-- another --><Province Name=\"广东\"/>\n"
                      "</Country></ProvinceWeath>")
        << QStringList({QStringLiteral("北京"), QStringLiteral("上海"), QStringLiteral("广东")});
    // Grandchildren under several children of the root are joined in order, and one without Name
    // still adds an empty string.
    QTest::newRow("several areas, a name missing")
        << QByteArray("<r><a><p Name=\"one\"/><p/></a>text<b><p Name=\"two\"/></b></r>")
        << QStringList({QStringLiteral("one"), QString(), QStringLiteral("two")});
    QTest::newRow("no grandchildren") << QByteArray("<r><a Name=\"area\"/></r>") << QStringList();
    // A document that fails to parse gives an empty list, even though a well-formed grandchild
    // comes before the error.
    QTest::newRow("malformed") << QByteArray("<r><a><p Name=\"one\"/></a>") << QStringList();
    QTest::newRow("missing") << QByteArray() << QStringList();
}

void TstDatafiles::provinceNames()
{
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, names);

    // Removing first leaves no file for the missing row; the other rows write it afresh.
    QFile::remove(PROVINCE_FILE);
    if (!xml.isEmpty()) {
        QFile file(PROVINCE_FILE);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(xml);
    }
    QCOMPARE(CommonFun::getProvinceNames(), names);
}

void TstDatafiles::xmlRecords_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<Records>("records");

    const QByteArray head("<data><group>"
                          "<count>2</count><page>1</page><total>9</total><status>ok</status>");
    const QMap<QString, QString> values{{QStringLiteral("count"), QStringLiteral("2")},
                                        {QStringLiteral("page"), QStringLiteral("1")},
                                        {QStringLiteral("total"), QStringLiteral("9")},
                                        {QStringLiteral("status"), QStringLiteral("ok")}};

    // The first record holds the four group values count, page, total and status; each item then
    // adds a record mapping child tag to text.
    QTest::newRow("four values only") << head + "</group></data>" << Records({values});
    // In the second item name appears twice and the record keeps the later text, since a map holds
    // one value per key.
    QTest::newRow("values and two records")
        << head + "<item><id>7</id><name>张三</name></item>"
                  "<item><id>8</id><name>李四</name><name>王五</name></item></group></data>"
        << Records({values,
                    {{QStringLiteral("id"), QStringLiteral("7")},
                     {QStringLiteral("name"), QStringLiteral("张三")}},
                    {{QStringLiteral("id"), QStringLiteral("8")},
                     {QStringLiteral("name"), QStringLiteral("王五")}}});
    QTest::newRow("an empty record") << head + "<item/></group></data>"
                                     << Records({values, {}});
    // A group with three other values expects no records at all, not a partial first record.
    QTest::newRow("three values") << QByteArray("<data><group><a>1</a><b>2</b><c>3</c></group></data>")
                                  << Records();
    QTest::newRow("no group") << QByteArray("<data/>") << Records();
    // head alone leaves data and group unclosed, so parsing fails and nothing is returned.
    QTest::newRow("malformed") << head << Records();
    QTest::newRow("missing") << QByteArray() << Records();
}

void TstDatafiles::xmlRecords()
{
    QFETCH(QByteArray, xml);
    QFETCH(Records, records);

    // The missing row points at a path inside the environment that is never created.
    const QString path = xml.isEmpty() ? m_env.rootPath() + QStringLiteral("/no-such.xml")
                                       : m_env.writeFile(QStringLiteral("records.xml"), xml);
    QCOMPARE(CommonFun::readXmlRecords(path), records);
}

void TstDatafiles::migrationRewritesIds()
{
    // The older file as the older client wrote it.
    const QString folder = m_env.makeFolder(QStringLiteral("migration"));
    const QString oldPath = folder + QStringLiteral("/IMInfo.ini");
    const QString newPath = folder + QStringLiteral("/newIMInfo.ini");
    const QStringList openDialogs{formerId(QStringLiteral("alice")),
                                  formerGroupId(QStringLiteral("sales")),
                                  QStringLiteral("carol@partner.example.org"),
                                  formerGroupId(QStringLiteral("conference-room"))};
    {
        QSettings older(oldPath, QSettings::IniFormat);
        // orphan sits outside any group and is expected to be dropped.
        older.setValue(QStringLiteral("orphan"), 1);
        older.setValue(QStringLiteral("DialogOpen/dialogs"), openDialogs);
        older.setValue(QStringLiteral("RoomMsgSet/") + formerGroupId(QStringLiteral("sales")), 1);
        older.setValue(QStringLiteral("RoomMsgSet/") + formerGroupId(QStringLiteral("conference2024")), 2);
        older.setValue(QStringLiteral("loginSetting/name"), QStringLiteral("张三"));
        older.setValue(QStringLiteral("loginSetting/window/width"), 640);
        older.sync();
        QCOMPARE(older.status(), QSettings::NoError);
    }
    // Taken after the block has destroyed older, and compared at the end to show that migration
    // leaves the older file untouched.
    const QByteArray olderBytes = CTestEnvironment::readFile(oldPath);

    CommonFun::migrateIniFile(oldPath, newPath);

    QSettings current(newPath, QSettings::IniFormat);
    current.setIniCodec("UTF-8");
    // Former ids inside a list value are rewritten too, while carol's id from another domain stays
    // as it was.
    QCOMPARE(current.value(QStringLiteral("DialogOpen/dialogs")).toStringList(),
             QStringList({QStringLiteral("alice@im"), QStringLiteral("sales@c.im"),
                          QStringLiteral("carol@partner.example.org"),
                          QStringLiteral("conference-room@c.im")}));
    QCOMPARE(current.value(QStringLiteral("RoomMsgSet/sales@c.im")).toInt(), 1);
    // Only the suffix changes: a room whose name holds "conference" keeps it.
    QCOMPARE(current.value(QStringLiteral("RoomMsgSet/conference2024@c.im")).toInt(), 2);
    QCOMPARE(current.value(QStringLiteral("loginSetting/name")).toString(), QStringLiteral("张三"));
    QCOMPARE(current.value(QStringLiteral("loginSetting/window/width")).toInt(), 640);
    QVERIFY(!current.contains(QStringLiteral("orphan")));
    // Five keys: the dialog list, two RoomMsgSet entries and both loginSetting keys, the nested
    // window/width one included; orphan is the only key not carried over.
    QCOMPARE(current.allKeys().size(), 5);
    for (const QString &key : current.allKeys())
        QVERIFY2(!key.contains(FORMER_DOMAIN), qPrintable(key));

    QCOMPARE(CTestEnvironment::readFile(oldPath), olderBytes);
}

void TstDatafiles::migrationWithoutGroupsWritesNothing_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("keys outside groups only") << true;
    QTest::newRow("no older file") << false;
}

void TstDatafiles::migrationWithoutGroupsWritesNothing()
{
    QFETCH(bool, fileExists);
    const QString folder = m_env.makeFolder(QStringLiteral("nothing-to-migrate"));
    const QString oldPath = folder + QStringLiteral("/IMInfo.ini");
    const QString newPath = folder + QStringLiteral("/newIMInfo.ini");
    // Both files are removed so each row starts clean, whatever a previous row left in this
    // folder.
    QFile::remove(oldPath);
    QFile::remove(newPath);
    if (fileExists) {
        // older writes its file when it is destroyed at the end of this block, before migration
        // runs.
        QSettings older(oldPath, QSettings::IniFormat);
        older.setValue(QStringLiteral("language"), QStringLiteral("zh_CN"));
        older.setValue(QStringLiteral("autoLogin"), 1);
    }

    CommonFun::migrateIniFile(oldPath, newPath);
    // Top-level keys alone, or no older file at all, leave nothing to migrate, and no new file is
    // created.
    QVERIFY(!QFile::exists(newPath));
}

ORVANE_TEST_GUILESS_MAIN(TstDatafiles)
#include "tst_datafiles.moc"
