/*
 * Checks the queued configuration writer against real files in a temporary folder. init makes a
 * fresh folder and points the registry store's root inside it, and cleanup resets that root before
 * deleting the folder, so no test sees another's files. Each test sends requests to a
 * CModifyConfigFile and calls waitForPendingWrites before reading back; the one exception relies
 * on destroying the writer to finish its queue. Results are read either as raw bytes or through a
 * new QSettings object.
 */
#include "CTestEnvironment.h"
#include "CModifyConfigFile.h"
#include "CRegistryStore.h"
#include "CTestRunner.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A new QSettings object is built on each call, so every read comes from what is on disk at that
// moment; the UTF-8 codec lets non-ASCII values compare equal to the strings the tests wrote.
QVariant readIni(const QString &path, const QString &key)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    return settings.value(key);
}


} // namespace

class TstConfigwriter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writesIniInUtf8();
    void nativeTypesGoToTheRegistryStore_data();
    void nativeTypesGoToTheRegistryStore();
    void registryKeyStaysInsideTheStore();
    void requestsLandInOrder();
    void mapWriteSkipsEmptyKeys();
    void removingAMissingKeyChangesNothing();
    void queuedWritesSurviveAnImmediateStop();
    void unwritableFileDoesNotStopTheWriter();

private:
    // Created in init and deleted in cleanup; deleting it removes the folder together with every
    // INI file and the registry tree written below it.
    QTemporaryDir *m_dir = nullptr;
    QString m_ini;
};

void TstConfigwriter::init()
{
    m_dir = new QTemporaryDir;
    m_ini = m_dir->filePath(QStringLiteral("newConfig.ini"));
    // Registry-style keys in these tests therefore resolve to files under the temporary folder.
    CRegistryStore::setRootPath(m_dir->filePath(QStringLiteral("registry")));
}

void TstConfigwriter::cleanup()
{
    // Reset before the folder is deleted, so the store is not left pointing into a removed
    // directory.
    CRegistryStore::setRootPath(QString());
    delete m_dir;
}

void TstConfigwriter::writesIniInUtf8()
{
    CModifyConfigFile writer;
    // Type 1 writes to the INI path. The key's leading slash must not survive: the checks find a
    // [msgSetting] section holding msgfilepath, and the raw bytes must contain the non-ASCII path
    // as UTF-8 text.
    writer.changeConfigValue(m_ini, QStringLiteral("/msgSetting/msgfilepath"), QStringLiteral("D:/文件"), 1);
    // Writes are queued, so the file is read only after this returns.
    writer.waitForPendingWrites();
    const QByteArray bytes = CTestEnvironment::readFile(m_ini);
    QVERIFY2(bytes.contains("[msgSetting]"), bytes.constData());
    QVERIFY2(bytes.contains(QStringLiteral("msgfilepath=D:/文件").toUtf8()), bytes.constData());
    QCOMPARE(readIni(m_ini, QStringLiteral("msgSetting/msgfilepath")).toString(), QStringLiteral("D:/文件"));
}

void TstConfigwriter::nativeTypesGoToTheRegistryStore_data()
{
    // Types 0, 2 and -1 all send the request to the registry store instead of an INI file.
    QTest::addColumn<int>("type");
    QTest::newRow("0") << 0;
    QTest::newRow("2") << 2;
    QTest::newRow("-1") << -1;
}

void TstConfigwriter::nativeTypesGoToTheRegistryStore()
{
    QFETCH(int, type);
    const QString key = QStringLiteral("HKEY_CURRENT_USER\\Software\\OrvaneIm");
    CModifyConfigFile writer;
    writer.changeConfigValue(key, QStringLiteral("ThisVersion"), QStringLiteral("5.2.1"), type);
    writer.waitForPendingWrites();
    // Backslashes in the key become folders under the store's root, and the last part becomes an
    // .ini file: A\B\C maps to registry/A/B/C.ini.
    const QString file = m_dir->filePath(QStringLiteral("registry/HKEY_CURRENT_USER/Software/OrvaneIm.ini"));
    QCOMPARE(CRegistryStore::settingsPath(key), file);
    QCOMPARE(readIni(file, QStringLiteral("ThisVersion")).toString(), QStringLiteral("5.2.1"));
    // The key text itself must never have been used as a file path.
    QVERIFY(!QFile::exists(key));
}

void TstConfigwriter::registryKeyStaysInsideTheStore()
{
    const QString root = CRegistryStore::rootPath();
    // Parent steps, a leading slash, an empty key and a bare .. must all stay under root after
    // cleanPath. The appended slash keeps a sibling folder whose name merely starts with root's
    // text from passing.
    for (const QString &key : { QStringLiteral("..\\..\\etc\\passwd"), QStringLiteral("/../x/./y"),
                                QStringLiteral(""), QStringLiteral("..") }) {
        const QString path = QDir::cleanPath(CRegistryStore::settingsPath(key));
        QVERIFY2(path.startsWith(root + QLatin1Char('/')), qPrintable(path));
    }
}

void TstConfigwriter::requestsLandInOrder()
{
    CModifyConfigFile writer;
    // 200 writes to one key leave only the last value, 199, which is possible only if requests are
    // applied in the order given.
    for (int i = 0; i < 200; ++i)
        writer.changeConfigValue(m_ini, QStringLiteral("g/counter"), i, 1);
    // Removing and then re-adding must keep the key, while adding and then removing must drop it;
    // applying either pair in the other order would flip the result.
    writer.removeConfigKey(m_ini, QStringLiteral("g/removed"), 1);
    writer.changeConfigValue(m_ini, QStringLiteral("g/removed"), QStringLiteral("back"), 1);
    writer.changeConfigValue(m_ini, QStringLiteral("g/gone"), QStringLiteral("x"), 1);
    writer.removeConfigKey(m_ini, QStringLiteral("g/gone"), 1);
    writer.waitForPendingWrites();
    QCOMPARE(readIni(m_ini, QStringLiteral("g/counter")).toInt(), 199);
    QCOMPARE(readIni(m_ini, QStringLiteral("g/removed")).toString(), QStringLiteral("back"));
    QVERIFY(!readIni(m_ini, QStringLiteral("g/gone")).isValid());
}

void TstConfigwriter::mapWriteSkipsEmptyKeys()
{
    CModifyConfigFile writer;
    // The entry with a null key is skipped, while the other two entries are still written.
    writer.changeConfigValues(m_ini, { { QString(), 1 }, { QStringLiteral("a/x"), 2 }, { QStringLiteral("b/y"), 3 } }, 1);
    writer.waitForPendingWrites();
    QSettings settings(m_ini, QSettings::IniFormat);
    QCOMPARE(settings.allKeys(), (QStringList { QStringLiteral("a/x"), QStringLiteral("b/y") }));
}

void TstConfigwriter::removingAMissingKeyChangesNothing()
{
    CModifyConfigFile writer;
    writer.changeConfigValue(m_ini, QStringLiteral("a/x"), 1, 1);
    writer.waitForPendingWrites();
    const QByteArray before = CTestEnvironment::readFile(m_ini);
    // Byte-for-byte equality shows that removing an absent key does not rewrite the file in any
    // form.
    writer.removeConfigKey(m_ini, QStringLiteral("a/missing"), 1);
    writer.waitForPendingWrites();
    QCOMPARE(CTestEnvironment::readFile(m_ini), before);
}

void TstConfigwriter::queuedWritesSurviveAnImmediateStop()
{
    {
        // There is no waitForPendingWrites call here. The writer is destroyed as the scope ends,
        // and all 300 keys must still reach the file, so destruction has to drain the queue.
        CModifyConfigFile writer;
        for (int i = 0; i < 300; ++i)
            writer.changeConfigValue(m_ini, QStringLiteral("g/k%1").arg(i), i, 1);
    } // destroyed at once, with most requests still queued
    QSettings settings(m_ini, QSettings::IniFormat);
    QCOMPARE(settings.allKeys().size(), 300);
    QCOMPARE(settings.value(QStringLiteral("g/k299")).toInt(), 299);
}

void TstConfigwriter::unwritableFileDoesNotStopTheWriter()
{
    // A regular file where a folder should be makes the first path unwritable.
    QFile blocker(m_dir->filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CModifyConfigFile writer;
    // blocker is a regular file, so blocker/newConfig.ini cannot be created. That request must
    // fail on its own, and the next request must still be written.
    writer.changeConfigValue(m_dir->filePath(QStringLiteral("blocker/newConfig.ini")), QStringLiteral("a/x"), 1, 1);
    writer.changeConfigValue(m_ini, QStringLiteral("a/x"), 2, 1);
    writer.waitForPendingWrites();
    QCOMPARE(readIni(m_ini, QStringLiteral("a/x")).toInt(), 2);
}

ORVANE_TEST_GUILESS_MAIN(TstConfigwriter)
#include "tst_configwriter.moc"
