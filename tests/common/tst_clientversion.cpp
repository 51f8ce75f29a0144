/*
 * Tests CommonFun's version, product-name and language lookups against Version.ini, the IM info
 * ini and a registry store kept in the test environment's folder. initTestCase points the registry
 * root into that folder and checks the locale that runTests set through the environment before the
 * application existed. init deletes both ini files before each test, so every test sees only the
 * files it writes itself. Data-driven rows pass file contents, stored codes or locale values
 * through QFETCH and compare the CommonFun result.
 */
#include "CProductPaths.h"
#include "CRegistryStore.h"
#include "CTestEnvironment.h"
#include "CommonFun.h"
#include "CTestRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QtTest>

namespace {

// Creates any missing parent folders first, then truncates; returns true only when the file opened
// and every byte of text was written.
bool writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// Reads through a fresh QSettings using UTF-8, so non-ASCII values such as the Chinese title
// compare equal to the literals that were written.
QVariant iniValue(const QString &path, const QString &key)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    return settings.value(key);
}

} // namespace

// Runs under a Chinese (Taiwan) system locale, set before the application
// starts, so the locale fallback can be seen end to end.
class TstClientversion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void clientVersion();
    void productShowName_data();
    void productShowName();
    void setThisVersion();
    void languageStored_data();
    void languageStored();
    void languageFallsBackToSystemLocale();
    void languageFromLocale_data();
    void languageFromLocale();

private:
    CTestEnvironment m_env;
};

void TstClientversion::initTestCase()
{
    QVERIFY(m_env.isValid());
    // Redirecting the registry root keeps setThisVersion's writes inside the test folder; the
    // locale check fails early if the LC_ALL and LANG values from runTests did not take effect.
    CRegistryStore::setRootPath(m_env.makeFolder(QStringLiteral("registry")));
    QCOMPARE(QLocale::system().country(), QLocale::Taiwan);
}

void TstClientversion::init()
{
    // Removing both files keeps languageFallsBackToSystemLocale and the no-file row of
    // productShowName independent of earlier tests.
    QFile::remove(CProductPaths::getVersionIniPath());
    QFile::remove(CProductPaths::getIMInfoIniPath());
}

void TstClientversion::clientVersion()
{
    QCOMPARE(CommonFun::getClientVersion(), QStringLiteral("5.2.0.1"));
}

void TstClientversion::productShowName_data()
{
    QTest::addColumn<QByteArray>("versionIni"); // empty: no file
    QTest::addColumn<QString>("expected");

    // A missing file and an empty title both expect the built-in name plimsaShowName; only a
    // non-empty title replaces it.
    QTest::newRow("no Version.ini") << QByteArray() << "plimsaShowName";
    QTest::newRow("empty title") << QByteArray("[ThisVersion]\ntitle=\nthisversion=5.2.0.1\n") << "plimsaShowName";
    QTest::newRow("title") << QByteArray("[ThisVersion]\ntitle=橙讯企业版\n") << QStringLiteral("橙讯企业版");
}

void TstClientversion::productShowName()
{
    QFETCH(QByteArray, versionIni);
    QFETCH(QString, expected);
    if (!versionIni.isEmpty())
        QVERIFY(writeText(CProductPaths::getVersionIniPath(), versionIni));
    QCOMPARE(CommonFun::getProductShowName(), expected);
}

void TstClientversion::setThisVersion()
{
    const QString versionIni = CProductPaths::getVersionIniPath();
    QVERIFY(writeText(versionIni, "[ThisVersion]\ntitle=橙讯\nthisversion=5.1.0.0\n"));

    CommonFun::setThisVersion(QStringLiteral("5.2.0.1"));

    // Only thisversion changes: the title in the same group survives the rewrite, and the same
    // version is also stored as ThisVersion in the registry key's settings file.
    QCOMPARE(iniValue(versionIni, QStringLiteral("ThisVersion/thisversion")).toString(), QStringLiteral("5.2.0.1"));
    QCOMPARE(iniValue(versionIni, QStringLiteral("ThisVersion/title")).toString(), QStringLiteral("橙讯"));
    const QString registry = CRegistryStore::settingsPath(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane\\IM"));
    QVERIFY(registry.startsWith(CRegistryStore::rootPath()));
    QCOMPARE(iniValue(registry, QStringLiteral("ThisVersion")).toString(), QStringLiteral("5.2.0.1"));
}

void TstClientversion::languageStored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");

    // The stored code comes back unchanged when it is made of letters, digits, hyphens and
    // underscores, even an unknown one like pt-BR_2; an empty value, or one holding a slash, a dot
    // or a blank, gives the system-locale result zh_TW instead.
    QTest::newRow("Japanese") << "ja" << "ja";
    QTest::newRow("simplified") << "zh_CN" << "zh_CN";
    QTest::newRow("English") << "uk" << "uk";
    QTest::newRow("unknown code kept") << "pt-BR_2" << "pt-BR_2";
    QTest::newRow("empty") << "" << "zh_TW";
    QTest::newRow("path outside") << "../../../tmp/evil" << "zh_TW";
    QTest::newRow("separator") << "zh/CN" << "zh_TW";
    QTest::newRow("blank inside") << "zh CN" << "zh_TW";
    QTest::newRow("trailing blank") << "ja " << "zh_TW";
    QTest::newRow("dot") << "ja.qm" << "zh_TW";
}

void TstClientversion::languageStored()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);

    QSettings settings(CProductPaths::getIMInfoIniPath(), QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    settings.setValue(QStringLiteral("languageSetting/language"), stored);
    // The status check tells a failed write apart from the fallback case, which would otherwise
    // look the same.
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);

    QCOMPARE(CommonFun::getLanguage(), expected);
}

void TstClientversion::languageFallsBackToSystemLocale()
{
    QVERIFY(!QFile::exists(CProductPaths::getIMInfoIniPath()));
    QCOMPARE(CommonFun::getLanguage(), QStringLiteral("zh_TW"));
}

void TstClientversion::languageFromLocale_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("country");
    QTest::addColumn<QString>("expected");

    // Only Chinese with Taiwan or Hong Kong maps to zh_TW; every other pair, English in Taiwan
    // included, gives zh_CN, so the country alone does not decide.
    QTest::newRow("Chinese, Taiwan") << int(QLocale::Chinese) << int(QLocale::Taiwan) << "zh_TW";
    QTest::newRow("Chinese, Hong Kong") << int(QLocale::Chinese) << int(QLocale::HongKong) << "zh_TW";
    QTest::newRow("Chinese, China") << int(QLocale::Chinese) << int(QLocale::China) << "zh_CN";
    QTest::newRow("Chinese, Singapore") << int(QLocale::Chinese) << int(QLocale::Singapore) << "zh_CN";
    QTest::newRow("English, Taiwan") << int(QLocale::English) << int(QLocale::Taiwan) << "zh_CN";
    QTest::newRow("English, US") << int(QLocale::English) << int(QLocale::UnitedStates) << "zh_CN";
    QTest::newRow("Japanese") << int(QLocale::Japanese) << int(QLocale::Japan) << "zh_CN";
}

void TstClientversion::languageFromLocale()
{
    QFETCH(int, language);
    QFETCH(int, country);
    QFETCH(QString, expected);
    QCOMPARE(CommonFun::languageFromLocale(language, country), expected);
}

static int runTests(int argc, char **argv)
{
    // LC_ALL takes precedence over LANG on POSIX systems; both are set before QCoreApplication
    // exists so that QLocale::system() reports Taiwan.
    qputenv("LC_ALL", "zh_TW.UTF-8");
    qputenv("LANG", "zh_TW.UTF-8");
    QCoreApplication app(argc, argv);
    TstClientversion test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

ORVANE_TEST_ENTRY(runTests)
#include "tst_clientversion.moc"
