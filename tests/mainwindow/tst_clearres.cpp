#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CUserSetting.h"
#include "ClearRes.h"
#include "CommonFun.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

enum class Cache { HeadImages, DynamicImages };

// Small limits, so a trim shows with a few kilobytes in a few dozen files.
ClearRes::Limits smallLimits()
{
    ClearRes::Limits limits;
    limits.sizeLimit = 8000;
    limits.headImagesKept = 50;
    limits.dynamicImagesKept = 20;
    return limits;
}

const QDateTime kOldest = QDateTime(QDate(2024, 3, 1), QTime(8, 0), Qt::UTC);

// A file of that size (sparse: no disk space is used) last changed at that time.
bool makeFile(const QString &path, qint64 size, const QDateTime &modified)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size)
        && file.setFileTime(modified, QFileDevice::FileModificationTime);
}

// The files of a folder tree as paths relative to it, sorted.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << root.relativeFilePath(it.next());
    files.sort();
    return files;
}

// The files that remain of those made once the gone ones are removed, sorted.
QStringList withoutEach(QStringList files, const QStringList &gone)
{
    for (const QString &file : gone)
        files.removeOne(file);
    files.sort();
    return files;
}

} // namespace

Q_DECLARE_METATYPE(Cache)

class TstClearRes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void trim_data();
    void trim();
    void defaultLimitsAreTheSpecifiedOnes();
    void keepList_data();
    void keepList();
    void equalTimesGoInScanOrderAndFoldersStay();
    void symbolicLinksAreNeverFollowed();
    void linkedCacheFolderIsNotTrimmed();
    void missingCachesAndUserAreHarmless();
    void trimmerKeepsWhatTheChatWindowNames();

private:
    QString folderOf(Cache cache) const;
    // count files of size bytes each in the cache, file i changed i minutes
    // after the oldest; names run against age, so a trim by name would show.
    QStringList fillCache(Cache cache, int count, qint64 size, const QString &subfolder = QString());
    // The names of the count oldest files fillCache made.
    static QStringList oldest(const QStringList &made, int count) { return made.mid(0, count); }

    CTestEnvironment m_env;
    std::unique_ptr<CTestSignedInUser> m_user;
    CUserSetting *m_setting = nullptr;
};

void TstClearRes::initTestCase()
{
    QVERIFY(m_env.isValid());
}

void TstClearRes::init()
{
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("alice"));
    m_setting = m_user->userSetting();
    QVERIFY(m_setting->getDesignHeadImagePath().endsWith(QLatin1Char('/')));
}

void TstClearRes::cleanup()
{
    CBusRecorder::reset();
    m_user.reset();
}

QString TstClearRes::folderOf(Cache cache) const
{
    return cache == Cache::HeadImages ? m_setting->getDesignHeadImagePath()
                                      : m_setting->getUserDataPath() + QStringLiteral("/dynamic/");
}

QStringList TstClearRes::fillCache(Cache cache, int count, qint64 size, const QString &subfolder)
{
    QStringList made;
    const QString folder = folderOf(cache) + subfolder;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1.png").arg(count - i, 5, 10, QLatin1Char('0'));
        if (!makeFile(folder + name, size, kOldest.addSecs(60 * i)))
            return {};
        made << subfolder + name;
    }
    return made;
}

void TstClearRes::trim_data()
{
    QTest::addColumn<Cache>("cache");
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("removed");

    // Limits: more than 8000 bytes; 50 head images, 20 feed pictures kept.
    QTest::newRow("head images over the limit lose the oldest") << Cache::HeadImages << 60 << qint64(150) << 10;
    QTest::newRow("head images over the limit in few files stay") << Cache::HeadImages << 40 << qint64(225) << 0;
    QTest::newRow("head images under the limit stay") << Cache::HeadImages << 200 << qint64(35) << 0;
    QTest::newRow("head images at the limit stay") << Cache::HeadImages << 80 << qint64(100) << 0;
    QTest::newRow("feed pictures over the limit lose the oldest") << Cache::DynamicImages << 25 << qint64(360) << 5;
    QTest::newRow("feed pictures at the kept count stay") << Cache::DynamicImages << 20 << qint64(450) << 0;
}

void TstClearRes::trim()
{
    QFETCH(Cache, cache);
    QFETCH(int, count);
    QFETCH(qint64, size);
    QFETCH(int, removed);
    const QStringList made = fillCache(cache, count, size);
    QCOMPARE(made.size(), count);
    // The other cache is full as well, and stays as it is.
    const Cache other = cache == Cache::HeadImages ? Cache::DynamicImages : Cache::HeadImages;
    const QStringList untouched = fillCache(other, 10, 1000);

    ClearRes trimmer;
    trimmer.setLimits(smallLimits());
    trimmer.trimCaches();

    QCOMPARE(filesBelow(folderOf(cache)), withoutEach(made, oldest(made, removed)));
    QCOMPARE(filesBelow(folderOf(other)), withoutEach(untouched, {}));
}

void TstClearRes::defaultLimitsAreTheSpecifiedOnes()
{
    // 900 MiB in 6000 head images and in 2500 feed pictures.
    const QStringList heads = fillCache(Cache::HeadImages, 6000, 157287);
    const QStringList pictures = fillCache(Cache::DynamicImages, 2500, 377488);
    QCOMPARE(heads.size(), 6000);
    QCOMPARE(pictures.size(), 2500);

    ClearRes trimmer;
    trimmer.trimCaches();

    QCOMPARE(filesBelow(folderOf(Cache::HeadImages)), withoutEach(heads, oldest(heads, 1000)));
    QCOMPARE(filesBelow(folderOf(Cache::DynamicImages)), withoutEach(pictures, oldest(pictures, 500)));
}

void TstClearRes::keepList_data()
{
    QTest::addColumn<bool>("byPath");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("removed");

    // Two old 2000-byte files in a subfolder, named in the keep list.
    QTest::newRow("by path: kept files are not removed") << true << 60 << 10;
    QTest::newRow("by name: kept files are not removed") << false << 60 << 10;
    QTest::newRow("by path: kept files do not count") << true << 55 << 0;
    QTest::newRow("by name: kept files do not count") << false << 55 << 0;
}

void TstClearRes::keepList()
{
    QFETCH(bool, byPath);
    QFETCH(int, count);
    QFETCH(int, removed);
    const QString folder = folderOf(Cache::HeadImages);
    const QStringList kept{QStringLiteral("old/kept1.jpg"), QStringLiteral("old/kept2.jpg")};
    for (const QString &file : kept)
        QVERIFY(makeFile(folder + file, 2000, kOldest.addDays(-1)));
    const QStringList made = fillCache(Cache::HeadImages, count, 140);

    ClearRes trimmer;
    trimmer.setLimits(smallLimits());
    QStringList keepList{QStringLiteral("unrelated.png")};
    for (const QString &file : kept)
        keepList << (byPath ? QDir::cleanPath(folder + file) : QFileInfo(file).fileName());
    trimmer.setKeepList(keepList);
    trimmer.trimHeadImages();

    QStringList expected = withoutEach(made, oldest(made, removed)) + kept;
    expected.sort();
    QCOMPARE(filesBelow(folder), expected);
}

void TstClearRes::equalTimesGoInScanOrderAndFoldersStay()
{
    const QString folder = folderOf(Cache::HeadImages);
    // Listed by name ignoring case, folders at their place, depth first.
    const QStringList scanOrder{QStringLiteral("a/x.png"), QStringLiteral("a/y.png"), QStringLiteral("B/z.png"),
                                QStringLiteral("c.png"), QStringLiteral("D/w.png")};
    for (const QString &file : scanOrder)
        QVERIFY(makeFile(folder + file, 3000, kOldest));

    ClearRes::Limits limits = smallLimits();
    limits.headImagesKept = 2;
    ClearRes trimmer;
    trimmer.setLimits(limits);
    trimmer.trimHeadImages();

    QCOMPARE(filesBelow(folder), (QStringList{QStringLiteral("D/w.png"), QStringLiteral("c.png")}));
    QVERIFY(QDir(folder + QStringLiteral("a")).exists());
    QVERIFY(QDir(folder + QStringLiteral("B")).exists());
}

void TstClearRes::symbolicLinksAreNeverFollowed()
{
    const QString folder = folderOf(Cache::HeadImages);
    // Old, large files outside the cache, reached through links inside it.
    const QString outside = m_env.makeFolder(QStringLiteral("pictures"));
    QVERIFY(makeFile(outside + QStringLiteral("/holiday.jpg"), 100000, kOldest.addDays(-10)));
    QVERIFY(makeFile(outside + QStringLiteral("/sub/family.jpg"), 100000, kOldest.addDays(-10)));
    const QStringList made = fillCache(Cache::HeadImages, 60, 150);
    QVERIFY(QFile::link(outside, folder + QStringLiteral("linkedFolder")));
    QVERIFY(QFile::link(outside + QStringLiteral("/holiday.jpg"), folder + QStringLiteral("linkedFile.jpg")));

    ClearRes trimmer;
    trimmer.setLimits(smallLimits());
    trimmer.trimHeadImages();

    // The links neither count nor go, and what they lead to stays.
    QVERIFY(QFileInfo(folder + QStringLiteral("linkedFolder")).isSymLink());
    QVERIFY(QFileInfo(folder + QStringLiteral("linkedFile.jpg")).isSymLink());
    QCOMPARE(filesBelow(outside), (QStringList{QStringLiteral("holiday.jpg"), QStringLiteral("sub/family.jpg")}));
    const QStringList expected = withoutEach(made, oldest(made, 10));
    const QStringList remaining =
        QDir(folder).entryList(QDir::Files | QDir::System | QDir::NoSymLinks, QDir::Name);
    QCOMPARE(remaining, expected);
}

void TstClearRes::linkedCacheFolderIsNotTrimmed()
{
    const QString outside = m_env.makeFolder(QStringLiteral("elsewhere"));
    for (int i = 0; i < 60; ++i)
        QVERIFY(makeFile(outside + QStringLiteral("/%1.png").arg(i), 150, kOldest.addSecs(i)));
    const QString dynamic = QDir::cleanPath(folderOf(Cache::DynamicImages));
    QDir(dynamic).removeRecursively();
    // The account's folder may still wait for the settings writer to make it.
    QVERIFY(QDir().mkpath(QFileInfo(dynamic).path()));
    QVERIFY(QFile::link(outside, dynamic));

    ClearRes trimmer;
    trimmer.setLimits(smallLimits());
    trimmer.trimDynamicImages();

    QCOMPARE(filesBelow(outside).size(), 60);
}

void TstClearRes::missingCachesAndUserAreHarmless()
{
    QDir(folderOf(Cache::HeadImages)).removeRecursively();
    QDir(folderOf(Cache::DynamicImages)).removeRecursively();
    ClearRes trimmer;
    trimmer.setLimits(smallLimits());
    trimmer.trimCaches();
    QVERIFY(!QDir(folderOf(Cache::HeadImages)).exists());

    const QStringList made = fillCache(Cache::HeadImages, 60, 150);
    CommonFun::setUserSetting(nullptr);
    trimmer.trimCaches();
    QCOMPARE(filesBelow(folderOf(Cache::HeadImages)), withoutEach(made, {}));
}

void TstClearRes::trimmerKeepsWhatTheChatWindowNames()
{
    const QString folder = folderOf(Cache::HeadImages);
    QVERIFY(makeFile(folder + QStringLiteral("open-chat.png"), 150, kOldest.addDays(-1)));
    const QStringList made = fillCache(Cache::HeadImages, 60, 150);
    CBusRecorder *chatWindow = CBusRecorder::install(BusGuids::kestoview);
    chatWindow->answer(4919, CEventPayload::write(QStringList{QStringLiteral("open-chat.png")}));

    ClearRes *trimmer = ClearRes::startTrimmer(smallLimits());
    QSignalSpy gone(trimmer, &QObject::destroyed);
    QVERIFY(gone.wait(60000));

    QCOMPARE(CBusRecorder::idsOf(CBusRecorder::events()), QList<int>{4919});
    QStringList expected = withoutEach(made, oldest(made, 10)) << QStringLiteral("open-chat.png");
    expected.sort();
    QCOMPARE(filesBelow(folder), expected);
}

ORVANE_TEST_MAIN(TstClearRes)
#include "tst_clearres.moc"
