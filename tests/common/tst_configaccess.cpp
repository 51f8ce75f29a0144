/*
 * Tests CommonFun's config-file helpers and the queued writer they use. init publishes a fresh
 * CGlobalData holding a new CModifyConfigFile, and writes go through that writer while one is
 * published, landing in the file only after waitForPendingWrites or releaseModifyConfigFile. Reads
 * go to the file itself, so tests wait for the writer before checking values. cleanup releases the
 * writer and unpublishes the data before deleting the data and the temporary folder.
 */
#include "CGlobalData.h"
#include "CModifyConfigFile.h"
#include "CommonFun.h"
#include "CTestRunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstConfigaccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readingAMissingFileGivesTheDefault();
    void emptyMapWritesNothing();
    void writeIsVisibleOnceTheWriterRan();
    void keyFoundWithOrWithoutLeadingSlash_data();
    void keyFoundWithOrWithoutLeadingSlash();
    void releaseDrainsAndLaterWritesStillLand();
    void publishingOtherDataUsesItsWriter();

private:
    // Recreated by init and deleted by cleanup, so every test gets its own empty folder for m_ini.
    QTemporaryDir *m_dir = nullptr;
    QString m_ini;
    CGlobalData *m_data = nullptr;
};

void TstConfigaccess::init()
{
    m_dir = new QTemporaryDir;
    m_ini = m_dir->filePath(QStringLiteral("newIMInfo.ini"));
    m_data = new CGlobalData;
    m_data->setModifyConfigFile(new CModifyConfigFile);
    CommonFun::setGlobalData(m_data);
}

void TstConfigaccess::cleanup()
{
    // Releasing first drains queued writes while the folder still exists; deleting m_data while it
    // is still published would leave CommonFun holding a deleted object.
    CommonFun::releaseModifyConfigFile();
    CommonFun::setGlobalData(nullptr);
    delete m_data;
    delete m_dir;
}

void TstConfigaccess::readingAMissingFileGivesTheDefault()
{
    QCOMPARE(CommonFun::getConfigValue(m_ini, QStringLiteral("/languageSetting/language"), QStringLiteral("zh_CN")).toString(),
             QStringLiteral("zh_CN"));
    // Reading neither reports the key nor creates the file as a side effect.
    QVERIFY(!CommonFun::hasConfigKey(m_ini, QStringLiteral("/languageSetting/language")));
    QVERIFY(!QFile::exists(m_ini));
}

void TstConfigaccess::emptyMapWritesNothing()
{
    CommonFun::setConfigValues(m_ini, QVariantMap());
    // The wait comes before the check, since a queued write could otherwise create the file after
    // it.
    CommonFun::getModifyConfigFile()->waitForPendingWrites();
    QVERIFY(!QFile::exists(m_ini));
}

void TstConfigaccess::writeIsVisibleOnceTheWriterRan()
{
    CommonFun::setConfigValue(m_ini, QStringLiteral("/msgSetting/msgfilepath"), QStringLiteral("/home/用户/文件"));
    CommonFun::setConfigValues(m_ini, { { QStringLiteral("/msgSetting/SaveToRoot"), true },
                                        { QStringLiteral("/ShowGuide/showGuide"), QStringLiteral("1") } });
    // Writes are queued, so the values read back are only certain to be in the file after this
    // wait.
    CommonFun::getModifyConfigFile()->waitForPendingWrites();
    QCOMPARE(CommonFun::getConfigValue(m_ini, QStringLiteral("/msgSetting/msgfilepath")).toString(),
             QStringLiteral("/home/用户/文件"));
    QCOMPARE(CommonFun::getConfigValue(m_ini, QStringLiteral("/msgSetting/SaveToRoot")).toBool(), true);
    QCOMPARE(CommonFun::getConfigValue(m_ini, QStringLiteral("/ShowGuide/showGuide")).toString(), QStringLiteral("1"));
}

void TstConfigaccess::keyFoundWithOrWithoutLeadingSlash_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("asked");
    // Rows expect a leading slash on either side, and a trailing slash on the asked key, to be
    // ignored when matching.
    QTest::newRow("slash, none") << "/ShowGuide/showGuide" << "ShowGuide/showGuide";
    QTest::newRow("none, slash") << "ShowGuide/showGuide" << "/ShowGuide/showGuide";
    QTest::newRow("trailing") << "ShowGuide/showGuide" << "ShowGuide/showGuide/";
}

void TstConfigaccess::keyFoundWithOrWithoutLeadingSlash()
{
    QFETCH(QString, written);
    QFETCH(QString, asked);
    CommonFun::setConfigValue(m_ini, written, 1);
    CommonFun::getModifyConfigFile()->waitForPendingWrites();
    QVERIFY(CommonFun::hasConfigKey(m_ini, asked));
}

void TstConfigaccess::releaseDrainsAndLaterWritesStillLand()
{
    for (int i = 0; i < 100; ++i)
        CommonFun::setConfigValue(m_ini, QStringLiteral("g/k%1").arg(i), i);
    // Release waits for all 100 queued writes, so the last one is readable with no explicit wait,
    // and it clears the writer from both the data and CommonFun.
    CommonFun::releaseModifyConfigFile();
    QCOMPARE(CommonFun::getConfigValue(m_ini, QStringLiteral("g/k99")).toInt(), 99);
    QVERIFY(!m_data->getModifyConfigFile());
    QVERIFY(!CommonFun::getModifyConfigFile());

    // Without a writer a write is carried out at once rather than lost.
    CommonFun::setConfigValue(m_ini, QStringLiteral("g/late"), QStringLiteral("kept"));
    QCOMPARE(CommonFun::getConfigValue(m_ini, QStringLiteral("g/late")).toString(), QStringLiteral("kept"));
    CommonFun::removeConfigKey(m_ini, QStringLiteral("g/late"));
    QVERIFY(!CommonFun::hasConfigKey(m_ini, QStringLiteral("g/late")));
}

// The writer in use is the published data's: publishing other data must
// not leave writes going to the writer of the data published before.
void TstConfigaccess::publishingOtherDataUsesItsWriter()
{
    QCOMPARE(CommonFun::getModifyConfigFile(), m_data->getModifyConfigFile());
    CGlobalData other;
    auto *otherWriter = new CModifyConfigFile;
    other.setModifyConfigFile(otherWriter);

    CommonFun::setGlobalData(&other);
    QCOMPARE(CommonFun::getModifyConfigFile(), otherWriter);
    // Release acts on the published data only, clearing other's writer while m_data keeps its own.
    CommonFun::releaseModifyConfigFile();
    QVERIFY(!other.getModifyConfigFile());

    // Re-publishing m_data before other goes out of scope keeps CommonFun from pointing at a
    // destroyed local, and leaves m_data's writer for cleanup to release.
    CommonFun::setGlobalData(m_data);
    QCOMPARE(CommonFun::getModifyConfigFile(), m_data->getModifyConfigFile());
    QVERIFY(CommonFun::getModifyConfigFile());
}

ORVANE_TEST_GUILESS_MAIN(TstConfigaccess)
#include "tst_configaccess.moc"
