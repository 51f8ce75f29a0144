/*
 * Runs each job of CImageThread on real files under a temporary root: adding pictures, importing
 * and exporting packages, deleting, reordering, moving between groups and removing group folders.
 * Each test builds its inputs with the test helpers and starts one job through run(). run()
 * returns the job's signals as text lines, in the order they arrived. The test then compares those
 * lines, the group's list and the folder's files with what it expects. init() wipes store and in
 * before every test, so tests share only the root and the translation installed once in
 * initTestCase.
 */
#include "CEmoticonGroupKeys.h"
#include "CEmoticonImageName.h"
#include "CEmoticonTestUser.h"
#include "CEmoticonXmlFile.h"
#include "CImageThread.h"
#include "CTestEnvironment.h"
#include "CTestFiles.h"
#include "CTestRunner.h"
#include "CTestTranslation.h"

#include <QDir>
#include <QtTest>

#include <functional>
#include <limits>

// The jobs of the emoticon job thread on real files: what each one adds,
// refuses, writes, removes and reports, in the order it reports it.
class TstImageThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    // Each row runs once as a plain add and once as an import, at the limit and one byte over it.
    void sizeLimitAtItsBoundary_data();
    void sizeLimitAtItsBoundary();
    void addNamesPicturesByContentAndType();
    void addTellsDuplicatesAndLeavesOneEntry();
    void addCountsWhatItCannotRead();
    void emptyGroupNameIsTheDefaultGroup();
    void exportedPackageImportsBack();
    void importTakesPicturesOnlyAndStaysInTheFolder();
    void importRefusesOversizedEntriesUnread();
    void importStopsAtItsLimits_data();
    void importStopsAtItsLimits();
    void importOfNoPackage();
    void exportLeavesOutMissingPictures();
    void exportOfAnUnreadableListFails();
    void deleteRemovesEntryAndPictureOfTheGroupOnly();
    void moveToFirstMovesOnlyWhatIsThere();
    void moveToGroupReportsInOrder();
    void moveToAGroupThatHoldsThePicture();
    void removeGroupFolderKeepsWhatWasNotTaken();
    void removeGroupFolderRefusesOtherFolders();

private:
    // Runs one job on a thread of its own and returns every signal it
    // sent, in order, one line each.
    QStringList run(const QString &group, const QString &folder, const std::function<void(CImageThread &)> &start);
    // Group folders sit under <root>/store, which init() removes, so every test starts with no
    // groups.
    QString groupFolder(const QString &name) const { return m_env.rootPath() + QStringLiteral("/store/") + name; }
    // A group keeps its list in UserDefine.xml inside its own folder, so that file shows up among
    // the folder's files.
    static QString xmlOf(const QString &folder) { return folder + QStringLiteral("/UserDefine.xml"); }
    // Whether read succeeded is not checked; tests take an empty result to mean a group with no
    // listed pictures.
    static QStringList imagesIn(const QString &xmlPath);
    // Source pictures go to <root>/in, away from the group folders, so an add can be seen not to
    // move or delete them.
    QString picture(const QString &name, const QByteArray &bytes) { return m_env.writeFile(QStringLiteral("in/") + name, bytes); }
    // A valid PNG padded with zero bytes to exactly size bytes.
    static QByteArray pngOfSize(qint64 size);

    // Supplies the root, writes and reads files under it.
    CTestEnvironment m_env;
    CTestTranslation m_translation;
    int m_run = 0;
};

void TstImageThread::initTestCase()
{
    // Every path below is built on the root, so no test can run without it.
    QVERIFY(m_env.isValid());
    // The tips as a user reads them, their numbers filled in.
    QVERIFY(m_translation.install(QStringLiteral("en")));
}

void TstImageThread::init()
{
    // Clearing both folders keeps lists, pictures and packages from one test from turning into
    // duplicates or extra files in the next.
    QDir(m_env.rootPath() + QStringLiteral("/store")).removeRecursively();
    QDir(m_env.rootPath() + QStringLiteral("/in")).removeRecursively();
}

QStringList TstImageThread::run(const QString &group, const QString &folder,
                                const std::function<void(CImageThread &)> &start)
{
    // Every lambda captures events by reference; run() only returns after the wait below, so the
    // list is filled before it is handed back.
    QStringList events;
    CImageThread job;
    // The list path is always the folder's UserDefine.xml, and the folder is passed as given,
    // without a trailing slash.
    job.setGroupInfo(group, xmlOf(folder), folder);
    // Queued connections deliver each signal as an event on the test's thread, processed inside
    // qWaitFor, so lines are appended without locking and in the order they were sent.
    const auto queued = Qt::QueuedConnection;
    connect(&job, &CImageThread::signal_addEmoticon, this,
            [&events](const QString &g, const QString &path) { events << "add " + g + " " + path; }, queued);
    connect(&job, &CImageThread::signal_addEmoFinished, this,
            [&events](const QString &tip) { events << "finished " + tip; }, queued);
    connect(&job, &CImageThread::signal_deleteEmoFinished, this,
            [&events](const QString &g, const QString &path) { events << "deleted " + g + " " + path; }, queued);
    connect(&job, &CImageThread::signal_moveEmoToFirstFinished, this,
            [&events](const QString &g, const QString &path) { events << "first " + g + " " + path; }, queued);
    connect(&job, &CImageThread::signal_moveToGroupFinished, this,
            [&events](bool ok, const QString &g, const QString &path) {
                // arg(ok) prints a bool as 1 or 0, so a refused move with empty group and path
                // reads "moved 0  ", ending in two spaces.
                events << QStringLiteral("moved %1 %2 %3").arg(ok).arg(g, path);
            },
            queued);
    connect(&job, &CImageThread::signal_imageExportFinished, this,
            [&events](bool ok) { events << QStringLiteral("exported %1").arg(ok); }, queued);
    connect(&job, &CImageThread::signal_groupFilesRemoved, this,
            [&events](const QString &g) { events << "removed " + g; }, queued);
    bool ended = false;
    // finished is queued too, so it arrives after every signal the job sent before ending, and
    // ended turns true only once those lines are in events.
    connect(&job, &QThread::finished, this, [&ended] { ended = true; }, queued);
    // The callback chooses which start method the job runs and with what arguments.
    start(job);
    // Waits up to 20000 ms. A job that never ends adds a line that no expected list contains, so
    // the test fails instead of hanging.
    if (!QTest::qWaitFor([&ended] { return ended; }, 20000))
        events << QStringLiteral("the job did not end");
    return events;
}

QStringList TstImageThread::imagesIn(const QString &xmlPath)
{
    QList<EmoticonEntryData> entries;
    CEmoticonXmlFile::read(xmlPath, &entries);
    QStringList images;
    for (const EmoticonEntryData &entry : entries)
        images << entry.image;
    return images;
}

QByteArray TstImageThread::pngOfSize(qint64 size)
{
    // size must be at least the PNG's own length. For example, pngOfSize(6291456) keeps the whole
    // PNG and adds zeros until the result is 6291456 bytes.
    QByteArray bytes = testPngBytes(Qt::cyan);
    bytes.append(QByteArray(int(size - bytes.size()), '\0'));
    return bytes;
}

void TstImageThread::sizeLimitAtItsBoundary_data()
{
    QTest::addColumn<bool>("fromPackage");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("tip");
    // Rows are named "add: ..." and "import: ...", one pair per source.
    for (const bool fromPackage : {false, true}) {
        const char *source = fromPackage ? "import" : "add";
        // 6291456 is 6 * 1024 * 1024. The accepted row expects an empty tip, so a full success
        // ends with "finished " and nothing after it.
        QTest::addRow("%s: exactly 6 MiB", source) << fromPackage << qint64(6291456) << true << QString();
        QTest::addRow("%s: one byte more", source)
            << fromPackage << qint64(6291457) << false << QObject::tr("addExpressMore6MFail");
    }
}

void TstImageThread::sizeLimitAtItsBoundary()
{
    QFETCH(bool, fromPackage);
    QFETCH(qint64, size);
    QFETCH(bool, added);
    QFETCH(QString, tip);
    const QByteArray bytes = pngOfSize(size);
    const QString folder = groupFolder(QStringLiteral("limit"));
    // The package holds the same padded bytes as big.png, so both sources give the job identical
    // content.
    const QString path = fromPackage
        ? m_env.writeFile(QStringLiteral("in/big.zip"), emoticonTestZip({{"big.png", bytes}}))
        : picture(QStringLiteral("big.png"), bytes);
    const QStringList events = run(QStringLiteral("g"), folder, [&](CImageThread &job) {
        if (fromPackage)
            job.startImportPackage(path, folder + "/");
        else
            job.startAddImages({path});
    });
    // The stored name depends only on the bytes and the type, so the expected path is computed
    // without reading the folder.
    const QString name = CEmoticonImageName::nameOfBytes(bytes, QStringLiteral("png"));
    QStringList expected;
    // A refused picture sends no add line, only the finishing tip.
    if (added)
        expected << "add g " + folder + "/" + name;
    expected << "finished " + tip;
    QCOMPARE(events, expected);
    QCOMPARE(imagesIn(xmlOf(folder)), added ? QStringList{name} : QStringList());
    QCOMPARE(QFileInfo::exists(folder + QLatin1Char('/') + name), added);
}

void TstImageThread::addNamesPicturesByContentAndType()
{
    const QByteArray red = testPngBytes(Qt::red);
    const QByteArray green = testPngBytes(Qt::green);
    // Red PNG bytes behind a .jpg suffix and green ones behind an upper-case .PNG suffix are both
    // expected under png names.
    const QString asJpg = picture(QStringLiteral("red.jpg"), red);
    const QString upper = picture(QStringLiteral("green.PNG"), green);
    // One byte over MaxBytes, so it is refused and counted as the tip's second number.
    const QString tooBig = picture(QStringLiteral("big.png"), pngOfSize(CEmoticonImageName::MaxBytes + 1));
    const QString folder = groupFolder(QStringLiteral("names"));
    const QStringList events =
        run(QStringLiteral("g"), folder, [&](CImageThread &job) { job.startAddImages({asJpg, upper, tooBig}); });
    const QString redName = CEmoticonImageName::nameOfBytes(red, QStringLiteral("png"));
    const QString greenName = CEmoticonImageName::nameOfBytes(green, QStringLiteral("png"));
    QVERIFY(redName.endsWith(QLatin1String(".png")));
    // The add lines follow the order of the given paths. The tip gets 2 added and 1 refused.
    QCOMPARE(events, (QStringList{"add g " + folder + "/" + redName, "add g " + folder + "/" + greenName,
                                  "finished " + QObject::tr("addExpressSucc6M").arg(2).arg(1)}));
    QCOMPARE(imagesIn(xmlOf(folder)), (QStringList{redName, greenName}));
    // Sorting both sides compares the folder as a set: the two pictures and the list, and nothing
    // for the refused one.
    QStringList files = QDir(folder).entryList(QDir::Files);
    files.sort();
    QStringList wanted{redName, greenName, QStringLiteral("UserDefine.xml")};
    wanted.sort();
    QCOMPARE(files, wanted);
    // The pictures chosen stay where they were.
    QVERIFY(QFileInfo::exists(asJpg));
}

void TstImageThread::addTellsDuplicatesAndLeavesOneEntry()
{
    const QString path = picture(QStringLiteral("once.png"), testPngBytes(Qt::blue));
    const QString folder = groupFolder(QStringLiteral("twice"));
    // This run only places the picture; its lines are not checked.
    run(QStringLiteral("g"), folder, [&](CImageThread &job) { job.startAddImages({path}); });
    const QStringList again = run(QStringLiteral("g"), folder, [&](CImageThread &job) { job.startAddImages({path}); });
    // The same content added again sends no add line, only the tip, and the list keeps a single
    // entry.
    QCOMPARE(again, QStringList{"finished " + QObject::tr("expressionExist")});
    QCOMPARE(imagesIn(xmlOf(folder)).size(), 1);
}

void TstImageThread::addCountsWhatItCannotRead()
{
    // Three inputs that cannot be read: an empty file, a file with no suffix, and a path that was
    // never written.
    const QString empty = picture(QStringLiteral("empty.png"), QByteArray());
    const QString noType = picture(QStringLiteral("noSuffix"), "not a picture");
    const QString gone = m_env.rootPath() + QStringLiteral("/in/gone.png");
    const QString folder = groupFolder(QStringLiteral("unread"));
    const QStringList events =
        run(QStringLiteral("g"), folder, [&](CImageThread &job) { job.startAddImages({empty, noType, gone}); });
    // With nothing added, the tip is failToAddExpression with no counts.
    QCOMPARE(events, QStringList{"finished " + QObject::tr("failToAddExpression")});
    // Nothing named "<md5>." is ever recorded.
    QVERIFY(imagesIn(xmlOf(folder)).isEmpty());
    // The folder and its list still exist, even though no picture went in.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"UserDefine.xml"});
}

void TstImageThread::emptyGroupNameIsTheDefaultGroup()
{
    const QString path = picture(QStringLiteral("a.png"), testPngBytes(Qt::darkRed));
    const QString folder = groupFolder(QStringLiteral("default"));
    // An empty group name is reported as the key that selfDefineKey() returns; only the start of
    // the first line is checked.
    const QStringList events = run(QString(), folder, [&](CImageThread &job) { job.startAddImages({path}); });
    QVERIFY(events.first().startsWith("add " + CEmoticonGroupKeys::selfDefineKey() + " "));
}

void TstImageThread::exportedPackageImportsBack()
{
    const QString source = groupFolder(QStringLiteral("source"));
    // The source group is built directly by the helpers, without an add job.
    const QString a = CEmoticonTestUser::addPicture(source, Qt::red);
    const QString b = CEmoticonTestUser::addPicture(source, Qt::green);
    CEmoticonTestUser::writeGroupXml(xmlOf(source), {QFileInfo(a).fileName(), QFileInfo(b).fileName()});
    const QString package = m_env.rootPath() + QStringLiteral("/store/out.zip");
    // A successful export sends just its result line, 1.
    QCOMPARE(run(QStringLiteral("s"), source, [&](CImageThread &job) { job.startExportPackage(package); }),
             QStringList{"exported 1"});
    // The package holds the pictures under their stored names, then the list.
    QCOMPARE(emoticonTestZipNames(package),
             (QStringList{QFileInfo(a).fileName(), QFileInfo(b).fileName(), "UserDefine.xml"}));

    const QString target = groupFolder(QStringLiteral("target"));
    // The destination is the target folder with a trailing slash. Names in the package are kept,
    // so the added paths end in the exported names.
    const QStringList events = run(QStringLiteral("t"), target,
                                   [&](CImageThread &job) { job.startImportPackage(package, target + "/"); });
    QCOMPARE(events, (QStringList{"add t " + target + "/" + QFileInfo(a).fileName(),
                                  "add t " + target + "/" + QFileInfo(b).fileName(), "finished "}));
    QCOMPARE(imagesIn(xmlOf(target)), (QStringList{QFileInfo(a).fileName(), QFileInfo(b).fileName()}));

    // Importing the same package again adds nothing. The tip carries the number of pictures
    // already present, 2.
    const QStringList again = run(QStringLiteral("t"), target,
                                  [&](CImageThread &job) { job.startImportPackage(package, target + "/"); });
    QCOMPARE(again, QStringList{"finished " + QObject::tr("expressFailSomeExist").arg(2)});
    QCOMPARE(imagesIn(xmlOf(target)).size(), 2);
}

void TstImageThread::importTakesPicturesOnlyAndStaysInTheFolder()
{
    const QByteArray png = testPngBytes(Qt::magenta);
    const QString package = m_env.writeFile(
        QStringLiteral("in/hostile.zip"),
        emoticonTestZip({{"notes.txt", "hello"},
                         {"deep/sub/PICTURE.PNG", png},
                         {"../escape.png", testPngBytes(Qt::yellow)},
                         {"/absolute.png", testPngBytes(Qt::gray)},
                         {"sub\\..\\..\\win.gif", testPngBytes(Qt::black)}}));
    const QString folder = groupFolder(QStringLiteral("hostile"));
    // The folder exists before the job, so its listing below shows only what the job wrote.
    QDir().mkpath(folder);
    const QStringList events = run(QStringLiteral("h"), folder,
                                   [&](CImageThread &job) { job.startImportPackage(package, folder + "/"); });
    // The type is passed in upper case; the name is checked to end in lower-case .png.
    const QString name = CEmoticonImageName::nameOfBytes(png, QStringLiteral("PNG"));
    QCOMPARE(name.right(4), QStringLiteral(".png"));
    QCOMPARE(events, (QStringList{"add h " + folder + "/" + name,
                                  "finished " + QObject::tr("successAndFailToAddExpression").arg(1).arg(3)}));
    QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{name, "UserDefine.xml"}));
    // Nothing may appear beside the group folder: no store/escape.png and no files directly in
    // store.
    QVERIFY(!QFileInfo::exists(groupFolder(QStringLiteral("escape.png"))));
    QVERIFY(QDir(m_env.rootPath() + QStringLiteral("/store")).entryList(QDir::Files).isEmpty());
}

void TstImageThread::importRefusesOversizedEntriesUnread()
{
    // Seven MiB of zeros pack into a few kilobytes.
    const QString package = m_env.writeFile(
        QStringLiteral("in/bomb.zip"),
        emoticonTestZip({{"bomb.png", pngOfSize(7 * 1024 * 1024)}, {"fine.png", testPngBytes(Qt::darkGreen)}}));
    // The package stays under 100 KiB, so only the unpacked size of bomb.png is over the limit.
    QVERIFY(QFileInfo(package).size() < 100 * 1024);
    const QString folder = groupFolder(QStringLiteral("bomb"));
    const QStringList events = run(QStringLiteral("b"), folder,
                                   [&](CImageThread &job) { job.startImportPackage(package, folder + "/"); });
    // One add line for fine.png, then the tip with 1 added and 1 refused.
    QCOMPARE(events.size(), 2);
    QCOMPARE(events.last(), "finished " + QObject::tr("addExpressSucc6M").arg(1).arg(1));
    QCOMPARE(imagesIn(xmlOf(folder)).size(), 1);
}

void TstImageThread::importStopsAtItsLimits_data()
{
    // The import's total is set to the bytes of the first pictures and a
    // little more or less (none: as it comes); the disk keeps its free space
    // unless told to keep more than it can have.
    QTest::addColumn<int>("totalOfPictures");
    // This value is added to the sum of the first totalOfPictures pictures; -1 makes the limit one
    // byte too small for the last of them.
    QTest::addColumn<qint64>("totalBeyond");
    QTest::addColumn<qint64>("minFreeBytes");
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("countsTip");
    // The counts tip for a pictures added and f failed.
    const auto addedAndFailed = [](int a, int f) { return QObject::tr("successAndFailToAddExpression").arg(a).arg(f); };
    // The limit equals the red and green bytes: both are written, then blue and yellow fail,
    // giving 2 and 2.
    QTest::newRow("total reached exactly") << 2 << qint64(0) << qint64(0) << 2 << addedAndFailed(2, 2);
    // One byte short: red fits, green is the stop, and green, blue and yellow fail, giving 1 and
    // 3.
    QTest::newRow("total one byte short") << 2 << qint64(-1) << qint64(0) << 1 << addedAndFailed(1, 3);
    // -1 leaves maxWrittenBytes as EmoticonImportLimitsData sets it. A free-space demand of the
    // largest qint64 stops the import before the first picture, and the counts tip has no numbers.
    QTest::newRow("disk nearly full") << -1 << qint64(0) << std::numeric_limits<qint64>::max() << 0
                                      << QObject::tr("failToAddExpression");
}

void TstImageThread::importStopsAtItsLimits()
{
    QFETCH(int, totalOfPictures);
    QFETCH(qint64, totalBeyond);
    QFETCH(qint64, minFreeBytes);
    QFETCH(int, added);
    QFETCH(QString, countsTip);
    // Listed in package order. d.gif carries PNG bytes, and notes.txt and a UserDefine.xml sit
    // between the pictures.
    const QList<QByteArray> pictures{testPngBytes(Qt::red), testPngBytes(Qt::green), testPngBytes(Qt::blue),
                                     testPngBytes(Qt::yellow)};
    const QString package = m_env.writeFile(QStringLiteral("in/many.zip"),
                                            emoticonTestZip({{"a.png", pictures.at(0)},
                                                             {"notes.txt", "hello"},
                                                             {"b.png", pictures.at(1)},
                                                             {"c.png", pictures.at(2)},
                                                             {"d.gif", pictures.at(3)},
                                                             {"UserDefine.xml", "<emoticons/>"}}));
    EmoticonImportLimitsData limits;
    // A negative count leaves the total at its default.
    if (totalOfPictures >= 0) {
        limits.maxWrittenBytes = totalBeyond;
        for (const QByteArray &bytes : pictures.mid(0, totalOfPictures))
            limits.maxWrittenBytes += bytes.size();
    }
    limits.minFreeBytes = minFreeBytes;
    const QString folder = groupFolder(QStringLiteral("stops"));
    const QStringList events = run(QStringLiteral("s"), folder, [&](CImageThread &job) {
        job.startImportPackage(package, folder + "/", limits);
    });

    // The picture at the stop and every picture after it count as failed,
    // the other entries only in the total; the tip says the package went in
    // only in part.
    QStringList names;
    QStringList expected;
    // Every expected name uses type png, matching the PNG content of each entry.
    for (const QByteArray &bytes : pictures.mid(0, added)) {
        names << CEmoticonImageName::nameOfBytes(bytes, QStringLiteral("png"));
        expected << "add s " + folder + "/" + names.last();
    }
    // The counts tip goes into importPackageInPart as its single argument.
    expected << "finished " + QObject::tr("importPackageInPart").arg(countsTip);
    QCOMPARE(events, expected);
    // What was written before the stop stays and is listed; nothing after it
    // is written.
    QCOMPARE(imagesIn(xmlOf(folder)), names);
    QStringList files = QDir(folder).entryList(QDir::Files);
    // The list is dropped from the listing, and both sides are sorted, so pictures are compared as
    // a set; the list check above already checked their order.
    files.removeOne(QStringLiteral("UserDefine.xml"));
    files.sort();
    names.sort();
    QCOMPARE(files, names);
}

void TstImageThread::importOfNoPackage()
{
    // A file named .zip whose content is not a readable package.
    const QString corrupt = picture(QStringLiteral("corrupt.zip"), "PK\x03\x04 not really a zip");
    const QString empty = m_env.writeFile(QStringLiteral("in/empty.zip"), emoticonTestZip({}));
    const QString folder = groupFolder(QStringLiteral("none"));
    // Corrupt, empty and missing packages each end with the plain failure tip and no add line; all
    // three runs reuse the same folder.
    for (const QString &package : QStringList{corrupt, empty, m_env.rootPath() + QStringLiteral("/in/missing.zip")}) {
        QCOMPARE(run(QStringLiteral("n"), folder,
                     [&](CImageThread &job) { job.startImportPackage(package, folder + "/"); }),
                 QStringList{"finished " + QObject::tr("failToAddExpression")});
    }
}

void TstImageThread::exportLeavesOutMissingPictures()
{
    const QString source = groupFolder(QStringLiteral("partial"));
    const QString kept = CEmoticonTestUser::addPicture(source, Qt::red);
    // The list names a picture that is not there, one that is, and one outside the folder through
    // ../; only the existing picture goes into the package.
    CEmoticonTestUser::writeGroupXml(xmlOf(source), {QStringLiteral("deleted.png"), QFileInfo(kept).fileName(),
                                                     QStringLiteral("../outside.png")});
    // outside.png really exists in store, so leaving it out comes from its path, not from a
    // missing file.
    m_env.writeFile(QStringLiteral("store/outside.png"), "not in the group");
    const QString package = m_env.rootPath() + QStringLiteral("/store/partial.zip");
    // Missing entries do not fail the export: the result is still 1.
    QCOMPARE(run(QStringLiteral("p"), source, [&](CImageThread &job) { job.startExportPackage(package); }),
             QStringList{"exported 1"});
    QCOMPARE(emoticonTestZipNames(package), (QStringList{QFileInfo(kept).fileName(), "UserDefine.xml"}));
}

void TstImageThread::exportOfAnUnreadableListFails()
{
    const QString source = groupFolder(QStringLiteral("broken"));
    // An unclosed list that cannot be parsed.
    m_env.writeFile(QStringLiteral("store/broken/UserDefine.xml"), "<emoticons><emoticon>");
    // A file already at the package path. After the failed export its content is unchanged, so a
    // failing export does not overwrite it.
    const QString package = m_env.writeFile(QStringLiteral("store/kept.zip"), "earlier");
    QCOMPARE(run(QStringLiteral("b"), source, [&](CImageThread &job) { job.startExportPackage(package); }),
             QStringList{"exported 0"});
    QCOMPARE(CTestEnvironment::readFile(package), QByteArray("earlier"));
}

void TstImageThread::deleteRemovesEntryAndPictureOfTheGroupOnly()
{
    const QString folder = groupFolder(QStringLiteral("del"));
    const QString a = CEmoticonTestUser::addPicture(folder, Qt::red);
    const QString b = CEmoticonTestUser::addPicture(folder, Qt::green);
    CEmoticonTestUser::writeGroupXml(xmlOf(folder), {QFileInfo(a).fileName(), QFileInfo(b).fileName()});
    // The deleted line carries the group name and the full path as given.
    QCOMPARE(run(QStringLiteral("d"), folder, [&](CImageThread &job) { job.startDeleteEmoticon(a); }),
             QStringList{"deleted d " + a});
    QVERIFY(!QFileInfo::exists(a));
    QCOMPARE(imagesIn(xmlOf(folder)), QStringList{QFileInfo(b).fileName()});
    // A picture already gone still ends the job.
    QCOMPARE(run(QStringLiteral("d"), folder, [&](CImageThread &job) { job.startDeleteEmoticon(a); }),
             QStringList{"deleted d " + a});
    // A path outside the group's folder loses no file.
    const QString outside = CEmoticonTestUser::addPicture(groupFolder(QStringLiteral("other")), Qt::green);
    // Only the outside file's survival is checked here, not the lines.
    run(QStringLiteral("d"), folder, [&](CImageThread &job) { job.startDeleteEmoticon(outside); });
    QVERIFY(QFileInfo::exists(outside));
}

void TstImageThread::moveToFirstMovesOnlyWhatIsThere()
{
    const QString folder = groupFolder(QStringLiteral("first"));
    // Only the list is written and no picture files exist, so moving to first works on list
    // entries alone.
    CEmoticonTestUser::writeGroupXml(xmlOf(folder), {QStringLiteral("A.png"), QStringLiteral("B.png")});
    QCOMPARE(run(QStringLiteral("f"), folder,
                 [&](CImageThread &job) { job.startMoveToFirst(folder + QStringLiteral("/B.png")); }),
             QStringList{"first f " + folder + "/B.png"});
    QList<EmoticonEntryData> entries;
    QVERIFY(CEmoticonXmlFile::read(xmlOf(folder), &entries));
    // The moved entry comes first, with both image and showimage set to B.png.
    QCOMPARE(entries.at(0).image, QStringLiteral("B.png"));
    QCOMPARE(entries.at(0).showimage, QStringLiteral("B.png"));
    // C.png is not in the list, so the order stays B, A.
    run(QStringLiteral("f"), folder, [&](CImageThread &job) { job.startMoveToFirst(folder + QStringLiteral("/C.png")); });
    QCOMPARE(imagesIn(xmlOf(folder)), (QStringList{"B.png", "A.png"}));
}

void TstImageThread::moveToGroupReportsInOrder()
{
    const QString source = groupFolder(QStringLiteral("from"));
    const QString target = groupFolder(QStringLiteral("to"));
    const QString picturePath = CEmoticonTestUser::addPicture(source, Qt::red);
    const QString name = QFileInfo(picturePath).fileName();
    CEmoticonTestUser::writeGroupXml(xmlOf(source), {name});
    // The job's own group and folder are the source; the target's name, folder and list are passed
    // to startMoveToGroup.
    const QStringList events = run(QStringLiteral("from"), source, [&](CImageThread &job) {
        job.startMoveToGroup(QStringLiteral("to"), target, picturePath, xmlOf(target));
    });
    // The source reports its deletion, then the move result with the source group and path, then
    // the add into the target under the same name, then an empty tip.
    QCOMPARE(events, (QStringList{"deleted from " + picturePath, "moved 1 from " + picturePath,
                                  "add to " + target + "/" + name, "finished "}));
    QVERIFY(!QFileInfo::exists(picturePath));
    QVERIFY(imagesIn(xmlOf(source)).isEmpty());
    QList<EmoticonEntryData> entries;
    QVERIFY(CEmoticonXmlFile::read(xmlOf(target), &entries));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().showimage, name);
}

void TstImageThread::moveToAGroupThatHoldsThePicture()
{
    const QString source = groupFolder(QStringLiteral("from2"));
    const QString target = groupFolder(QStringLiteral("to2"));
    const QString picturePath = CEmoticonTestUser::addPicture(source, Qt::red);
    // The target already holds a picture made from the same red content.
    CEmoticonTestUser::addPicture(target, Qt::red);
    CEmoticonTestUser::writeGroupXml(xmlOf(source), {QFileInfo(picturePath).fileName()});
    const QStringList events = run(QStringLiteral("from2"), source, [&](CImageThread &job) {
        job.startMoveToGroup(QStringLiteral("to2"), target, picturePath, xmlOf(target));
    });
    // The refused move reports 0 with empty group and path, then the tip; the picture and its
    // entry stay in the source.
    QCOMPARE(events, (QStringList{"moved 0  ", "finished " + QObject::tr("expressionExist")}));
    QVERIFY(QFileInfo::exists(picturePath));
    QCOMPARE(imagesIn(xmlOf(source)).size(), 1);
    // A picture that is gone moves nothing.
    QCOMPARE(run(QStringLiteral("from2"), source,
                 [&](CImageThread &job) {
                     // A missing source picture gives the refusal line alone, with no tip.
                     job.startMoveToGroup(QStringLiteral("to2"), target, source + "/none.png", xmlOf(target));
                 }),
             QStringList{"moved 0  "});
}

void TstImageThread::removeGroupFolderKeepsWhatWasNotTaken()
{
    // The job's folder, UserAdd2, is the one removed; the argument is the folder of the receiving
    // group, UserAdd1.
    const QString target = groupFolder(QStringLiteral("UserAdd1"));
    const QString source = groupFolder(QStringLiteral("UserAdd2"));
    const QString taken = CEmoticonTestUser::addPicture(source, Qt::red);
    const QString refused = CEmoticonTestUser::addPicture(source, Qt::green);
    CEmoticonTestUser::writeGroupXml(xmlOf(source), {QFileInfo(taken).fileName(), QFileInfo(refused).fileName()});
    // The target already holds red content.
    CEmoticonTestUser::addPicture(target, Qt::red);
    // An empty group name makes the line "removed " with nothing after it.
    QCOMPARE(run(QString(), source, [&](CImageThread &job) { job.startRemoveGroupFolder(target); }),
             QStringList{"removed "});
    // Only the green picture stays: the red one and the list file are gone from the source.
    QCOMPARE(QDir(source).entryList(QDir::Files), QStringList{QFileInfo(refused).fileName()});

    // Without a receiving group the whole folder goes.
    run(QString(), source, [&](CImageThread &job) { job.startRemoveGroupFolder(QString()); });
    QVERIFY(!QFileInfo::exists(source));
}

void TstImageThread::removeGroupFolderRefusesOtherFolders()
{
    const QString userFolder = groupFolder(QStringLiteral("user"));
    const QString own = CEmoticonTestUser::addPicture(userFolder, Qt::red);
    m_env.writeFile(QStringLiteral("store/user/UserAddGroup.ini"), "[GroupList]\n");
    // The user folder with and without a trailing slash, and an empty folder: each run still
    // reports removed, yet the picture and the ini file stay.
    for (const QString &folder : QStringList{userFolder, userFolder + QStringLiteral("/"), QString()}) {
        QCOMPARE(run(QString(), folder, [&](CImageThread &job) { job.startRemoveGroupFolder(QString()); }),
                 QStringList{"removed "});
    }
    QVERIFY(QFileInfo::exists(own));
    QVERIFY(QFileInfo::exists(userFolder + QStringLiteral("/UserAddGroup.ini")));
}

ORVANE_TEST_MAIN(TstImageThread)
#include "tst_imagethread.moc"
