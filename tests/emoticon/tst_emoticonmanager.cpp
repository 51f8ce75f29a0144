/*
 * Exercises CEmoticonManager on a fresh user store for each test. Group add, rename, reorder and
 * delete are checked in the manager's list, in the ini re-read from disk, in the global table and
 * on disk. Work that touches files runs as queued jobs: tests start it, check what has changed at
 * once, then call waitForJobs before checking files and signals. Several tests pin down refusals:
 * deletions that must stay inside the user's folder, moves with a bad group or target,
 * single-emoticon requests made while an add or import is pending, and adds to a built-in pack.
 * Tips are compared against the installed English text with their numbers filled in.
 */
#include "CEmoticonGroupKeys.h"
#include "CEmoticonManager.h"
#include "CEmoticonTestUser.h"
#include "CEmoticonXmlFile.h"
#include "CGlobalData.h"
#include "CImageThread.h"
#include "CTestEnvironment.h"
#include "CTestFiles.h"
#include "CTestRunner.h"
#include "CTestTranslation.h"
#include "CommonFun.h"

#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The emoticon manager over a real user store: groups reaching the ini, the
// table and the folders; deletions that stay inside the user's folder; the
// one queue its jobs wait in.
class TstEmoticonManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void addRenameAndReorderReachTheIni();
    void deleteGroupRemovesItsFolderOnly();
    void deleteGroupWithoutAFolderOfItsOwnDeletesNothing_data();
    void deleteGroupWithoutAFolderOfItsOwnDeletesNothing();
    void deleteAndMoveKeepsWhatTheTargetRefused();
    void deleteAndMoveRefusals_data();
    void deleteAndMoveRefusals();
    void twoQueuedAddsBothReachTheXml();
    void singleEmoticonRequestsWaitForAddsAndImports_data();
    void singleEmoticonRequestsWaitForAddsAndImports();
    void jobResultsChangeTheTable();
    void deleteAllEmptiesTheGroup();
    void addToABuiltInPackIsRefused();
    void failedExportTellsTheUser();
    void lookups();

private:
    CEmoticonManager *manager() const { return m_user->manager(); }
    // Returned by value and fetched anew on each call, so each read reflects every change made
    // since the last.
    CGlobalData::EmoticonGroups table() const { return CommonFun::getGlobalData()->getEmoticonGroups(); }
    // Source pictures live outside the store, under rootPath/in, which init empties before each
    // test.
    QString picture(const QColor &colour) { return CEmoticonTestUser::addPicture(m_env.rootPath() + "/in", colour); }
    QSettings *ini() const;
    // Returns the image names from a group XML file, in file order.
    static QStringList imagesIn(const QString &xmlPath);

    CTestEnvironment m_env;
    CTestTranslation m_translation;
    std::unique_ptr<CEmoticonTestUser> m_user;
    // Replaced on every ini() call, so a pointer from an earlier call is no longer valid once
    // ini() is called again. It is mutable so the const ini() can replace it.
    mutable std::unique_ptr<QSettings> m_ini;
    int m_run = 0;
};

void TstEmoticonManager::initTestCase()
{
    QVERIFY(m_env.isValid());
    // The tips as a user reads them, their numbers filled in.
    QVERIFY(m_translation.install(QStringLiteral("en")));
}

void TstEmoticonManager::init()
{
    m_user = std::make_unique<CEmoticonTestUser>(QStringLiteral("manager%1").arg(++m_run));
    // The jid is the first argument of the manager's signals, checked as chat@x further down.
    manager()->setJid(QStringLiteral("chat@x"));
    // Removes pictures left by the previous test, so picture() starts from an empty folder.
    QDir(m_env.rootPath() + "/in").removeRecursively();
}

void TstEmoticonManager::cleanup()
{
    // The settings reader is dropped before the user store whose file it reads.
    m_ini.reset();
    m_user.reset();
}

QSettings *TstEmoticonManager::ini() const
{
    // Flushing first makes the file on disk hold what the manager has set so far. A fresh
    // QSettings then reads that file rather than an earlier copy.
    m_user->flushIni();
    m_ini = std::make_unique<QSettings>(m_user->iniPath(), QSettings::IniFormat);
    // Group names may be non-ASCII, so the file is read as UTF-8.
    m_ini->setIniCodec("UTF-8");
    return m_ini.get();
}

QStringList TstEmoticonManager::imagesIn(const QString &xmlPath)
{
    QList<EmoticonEntryData> entries;
    CEmoticonXmlFile::read(xmlPath, &entries);
    QStringList images;
    for (const EmoticonEntryData &entry : entries)
        images << entry.image;
    return images;
}

void TstEmoticonManager::addRenameAndReorderReachTheIni()
{
    manager()->addGroup(QStringLiteral("cats"));
    manager()->addGroup(QStringLiteral("dogs"));
    // Each group's folder name is stored under GroupFolder/ followed by the group name.
    const QString catsFolder = ini()->value(QStringLiteral("GroupFolder/cats")).toString();
    const QString dogsFolder = ini()->value(QStringLiteral("GroupFolder/dogs")).toString();
    QVERIFY(CEmoticonGroupKeys::isGroupFolderName(catsFolder));
    // Made within one millisecond, they still get folders of their own.
    QVERIFY(catsFolder != dogsFolder);
    QCOMPARE(ini()->value(QStringLiteral("GroupList/groupList")).toStringList(), (QStringList{"cats", "dogs"}));
    QVERIFY(table().contains(QStringLiteral("cats")));

    // Renaming keeps the folder. Only the ini key, the list entry and the table key move to the
    // new name.
    manager()->renameGroup(QStringLiteral("cats"), QStringLiteral("kittens"));
    QCOMPARE(manager()->getGroupList(), (QStringList{"kittens", "dogs"}));
    QCOMPARE(ini()->value(QStringLiteral("GroupFolder/kittens")).toString(), catsFolder);
    QVERIFY(!ini()->contains(QStringLiteral("GroupFolder/cats")));
    QVERIFY(table().contains(QStringLiteral("kittens")));
    QVERIFY(!table().contains(QStringLiteral("cats")));
    // The folder path is the user folder joined with the folder name stored in the ini.
    QCOMPARE(manager()->getEmoFolder(QStringLiteral("kittens")), m_user->folder() + "/" + catsFolder);

    // saveGroupList writes the given order as it is.
    manager()->saveGroupList({QStringLiteral("dogs"), QStringLiteral("kittens")});
    QCOMPARE(ini()->value(QStringLiteral("GroupList/groupList")).toStringList(), (QStringList{"dogs", "kittens"}));
}

void TstEmoticonManager::deleteGroupRemovesItsFolderOnly()
{
    manager()->addGroup(QStringLiteral("cats"));
    const QString folder = manager()->getEmoFolder(QStringLiteral("cats"));
    CEmoticonTestUser::addPicture(folder, Qt::red);
    const QString own = CEmoticonTestUser::addPicture(m_user->folder(), Qt::green);
    QSignalSpy finished(manager(), &CEmoticonManager::signal_delEmoGroupFinished);
    // The list and the table change at once. The folder is removed only by the job, checked after
    // the wait.
    manager()->deleteGroup(QStringLiteral("cats"));
    QVERIFY(!manager()->getGroupList().contains(QStringLiteral("cats")));
    QVERIFY(!table().contains(QStringLiteral("cats")));
    QVERIFY(m_user->waitForJobs());
    QCOMPARE(finished.count(), 1);
    // The first signal argument is the jid set in init.
    QCOMPARE(finished.first().first().toString(), QStringLiteral("chat@x"));
    QVERIFY(!QFileInfo::exists(folder));
    // A picture in the user folder itself, outside the group's folder, must survive the delete.
    QVERIFY(QFileInfo::exists(own));
    QVERIFY(!ini()->contains(QStringLiteral("GroupFolder/cats")));
}

void TstEmoticonManager::deleteGroupWithoutAFolderOfItsOwnDeletesNothing_data()
{
    QTest::addColumn<QString>("folderName");
    // Each row gives the group a folder value that is not a folder of its own: no key, the user
    // folder itself, a path climbing out, or a name that is not a group folder name.
    QTest::newRow("no folder key") << QString();
    QTest::newRow("the user folder") << ".";
    QTest::newRow("outside") << "../../..";
    QTest::newRow("another name") << "Pictures";
}

void TstEmoticonManager::deleteGroupWithoutAFolderOfItsOwnDeletesNothing()
{
    QFETCH(QString, folderName);
    QMap<QString, QString> folders;
    if (!folderName.isEmpty())
        folders.insert(QStringLiteral("odd"), folderName);
    // With an empty folderName, no folder key is written at all.
    m_user->writeGroupIni({QStringLiteral("odd")}, folders);
    const QString own = CEmoticonTestUser::addPicture(m_user->folder(), Qt::green);
    CEmoticonTestUser::writeGroupXml(m_user->folder() + "/UserDefine.xml", {QFileInfo(own).fileName()});
    QSignalSpy finished(manager(), &CEmoticonManager::signal_delEmoGroupFinished);
    manager()->deleteGroup(QStringLiteral("odd"));
    QVERIFY(m_user->waitForJobs());
    // The job still runs and reports, and the group leaves the list. The files that must survive
    // are checked next.
    QCOMPARE(finished.count(), 1);
    QVERIFY(manager()->getGroupList().isEmpty());
    QVERIFY(QFileInfo::exists(own));
    QVERIFY(QFileInfo::exists(m_user->folder() + "/UserDefine.xml"));
    // The ini file in the user folder survives too.
    QVERIFY(QFileInfo::exists(m_user->iniPath()));
}

void TstEmoticonManager::deleteAndMoveKeepsWhatTheTargetRefused()
{
    manager()->addGroup(QStringLiteral("from"));
    manager()->addGroup(QStringLiteral("to"));
    const QString from = manager()->getEmoFolder(QStringLiteral("from"));
    const QString to = manager()->getEmoFolder(QStringLiteral("to"));
    const QString moves = CEmoticonTestUser::addPicture(from, Qt::red);
    const QString there = CEmoticonTestUser::addPicture(from, Qt::green);
    // The target already holds a green picture, so the green one in the source is a duplicate.
    CEmoticonTestUser::addPicture(to, Qt::green);
    QByteArray big = testPngBytes(Qt::blue);
    // Zero bytes appended after a valid PNG make big.png too large for the target, so the move
    // refuses it.
    big.append(QByteArray(6291457, '\0'));
    const QString tooBig = from + "/big.png";
    QVERIFY(writeTestFile(tooBig, big));
    CEmoticonTestUser::writeGroupXml(from + "/UserDefine.xml",
                                     {QFileInfo(moves).fileName(), QFileInfo(there).fileName(), "big.png"});
    QSignalSpy finished(manager(), &CEmoticonManager::signal_delEmoGroupFinished);
    QSignalSpy tips(manager(), &CEmoticonManager::signal_AddEmoTips);

    // The list and the table change before the job runs. Files and the tip are checked after the
    // wait.
    manager()->deleteGroupAndMove(QStringLiteral("from"), QStringLiteral("to"));
    QCOMPARE(manager()->getGroupList(), QStringList{"to"});
    QVERIFY(!table().contains(QStringLiteral("from")));
    QVERIFY(m_user->waitForJobs());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(tips.count(), 1);
    // One tip with three counts, each filled in as 1: one picture moved, one already there, one
    // refused.
    QCOMPARE(tips.first().at(2).toString(), QObject::tr("addExpressSuccExist6M").arg(1).arg(1).arg(1));
    QVERIFY(QFileInfo::exists(to + "/" + QFileInfo(moves).fileName()));
    // After the move, the target's table entry holds a single item.
    QCOMPARE(table().value(QStringLiteral("to")).size(), 1);
    // The moved and the duplicate picture go with the folder; the one the
    // target refused stays.
    QCOMPARE(QDir(from).entryList(QDir::Files), QStringList{"big.png"});
}

void TstEmoticonManager::deleteAndMoveRefusals_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("target");
    // Each row is a deleteGroupAndMove call that must fail: an empty group, an empty target, a
    // target equal to the group, or a target with no folder key.
    QTest::newRow("no group") << QString() << "kept";
    QTest::newRow("no target") << "doomed" << QString();
    QTest::newRow("into itself") << "doomed" << "doomed";
    QTest::newRow("a target without a folder") << "doomed" << "homeless";
}

void TstEmoticonManager::deleteAndMoveRefusals()
{
    QFETCH(QString, group);
    QFETCH(QString, target);
    const QStringList groups{"doomed", "kept", "homeless"};
    // homeless is given no folder key.
    m_user->writeGroupIni(groups, {{"doomed", "UserAdd2401011200100"}, {"kept", "UserAdd2401011200101"}});
    const QString folder = manager()->getEmoFolder(QStringLiteral("doomed"));
    const QString picturePath = CEmoticonTestUser::addPicture(folder, Qt::red);
    QSignalSpy finished(manager(), &CEmoticonManager::signal_delEmoGroupFinished);
    // A refusal returns false and queues nothing, so pendingJobs is 0 without any wait. The list,
    // ini, folder and signal count are all unchanged.
    QVERIFY(!manager()->deleteGroupAndMove(group, target));
    QCOMPARE(manager()->pendingJobs(), 0);
    QCOMPARE(manager()->getGroupList(), groups);
    QCOMPARE(ini()->value(QStringLiteral("GroupList/groupList")).toStringList(), groups);
    QCOMPARE(ini()->value(QStringLiteral("GroupFolder/doomed")).toString(), QStringLiteral("UserAdd2401011200100"));
    QVERIFY(QFileInfo::exists(picturePath));
    QCOMPARE(finished.count(), 0);

    // The same store then accepts a valid move, which shows the refusals came from the arguments
    // alone.
    QVERIFY(manager()->deleteGroupAndMove(QStringLiteral("doomed"), QStringLiteral("kept")));
    QVERIFY(m_user->waitForJobs());
    QCOMPARE(manager()->getGroupList(), (QStringList{"kept", "homeless"}));
    QCOMPARE(finished.count(), 1);
}

void TstEmoticonManager::twoQueuedAddsBothReachTheXml()
{
    manager()->addGroup(QStringLiteral("both"));
    const QString first = picture(Qt::red);
    const QString second = picture(Qt::green);
    manager()->setCurrentGroup(QStringLiteral("both"));
    manager()->setImagePathList({first});
    manager()->startImageThread(CEmoticonManager::AddJob);
    // The group and the list are set again before the second start, so each job gets its own
    // picture.
    manager()->setCurrentGroup(QStringLiteral("both"));
    manager()->setImagePathList({second});
    manager()->startImageThread(CEmoticonManager::AddJob);
    // Both jobs are pending, and the manager reports busy until waitForJobs drains them.
    QCOMPARE(manager()->pendingJobs(), 2);
    QVERIFY(manager()->isBusy());
    QVERIFY(m_user->waitForJobs());
    QVERIFY(!manager()->isBusy());
    // Both names appear in queue order, so the second job added to the XML instead of replacing
    // the first job's entry.
    QCOMPARE(imagesIn(manager()->getEmoXmlPath(QStringLiteral("both"))),
             (QStringList{QFileInfo(first).fileName(), QFileInfo(second).fileName()}));
    QCOMPARE(table().value(QStringLiteral("both")).size(), 2);
}

void TstEmoticonManager::singleEmoticonRequestsWaitForAddsAndImports_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("add") << int(CEmoticonManager::AddJob);
    QTest::newRow("import") << int(CEmoticonManager::ImportJob);
}

void TstEmoticonManager::singleEmoticonRequestsWaitForAddsAndImports()
{
    QFETCH(int, kind);
    // The self-define group's folder, holding one picture that is listed in its XML.
    const QString folder = manager()->getEmoFolder(CEmoticonGroupKeys::selfDefineKey());
    const QString kept = CEmoticonTestUser::addPicture(folder, Qt::red);
    CEmoticonTestUser::writeGroupXml(folder + "/UserDefine.xml", {QFileInfo(kept).fileName()});
    const QString added = picture(Qt::green);
    // The zip holds the same bytes as the picture being added.
    const QString package = m_env.writeFile(QStringLiteral("in/one.zip"),
                                            emoticonTestZip({{"one.png", CTestEnvironment::readFile(added)}}));
    // With an empty current group, the job targets the self-define group.
    manager()->setCurrentGroup(QString());
    manager()->setImagePathList({added});
    // Both the add settings and the import settings are given, so one start call serves either
    // row.
    manager()->setImportInfo(package, folder + "/");
    manager()->startImageThread(kind);
    const QString group = CEmoticonGroupKeys::selfDefineKey();
    // While the job is pending, deleting one emoticon, moving it to the front and emptying the
    // group are all refused with false.
    QVERIFY(!manager()->deleteEmoticon(group, kept));
    QVERIFY(!manager()->moveEmoticonToFirst(group, kept));
    QVERIFY(!manager()->deleteAllEmoticon(group));
    QVERIFY(m_user->waitForJobs());
    QVERIFY(manager()->hasEmoticon(group, folder + "/" + QFileInfo(added).fileName()));
    // Once the job has ended the manager is free again.
    QVERIFY(!manager()->isBusy());
    // The delete refused earlier left the file in place.
    QVERIFY(QFileInfo::exists(kept));
    // The same delete now succeeds, and its own job removes the file.
    QVERIFY(manager()->deleteEmoticon(group, kept));
    QVERIFY(m_user->waitForJobs());
    QVERIFY(!QFileInfo::exists(kept));
}

void TstEmoticonManager::jobResultsChangeTheTable()
{
    const QString group = CEmoticonGroupKeys::selfDefineKey();
    const QString folder = manager()->getEmoFolder(group);
    const QString a = CEmoticonTestUser::addPicture(folder, Qt::red);
    const QString b = CEmoticonTestUser::addPicture(folder, Qt::green);
    CEmoticonTestUser::writeGroupXml(folder + "/UserDefine.xml", {QFileInfo(a).fileName(), QFileInfo(b).fileName()});
    EmoticonItem itemA;
    itemA.imagePath = a;
    EmoticonItem itemB;
    itemB.imagePath = b;
    // The table is filled by hand to match the XML, without running a loader.
    CommonFun::getGlobalData()->setEmoticonGroup(group, {itemA, itemB});

    QVERIFY(manager()->moveEmoticonToFirst(group, b));
    QVERIFY(m_user->waitForJobs());
    // b is now at index 0.
    QCOMPARE(manager()->getIndexByImage(group, b), 0);

    manager()->addGroup(QStringLiteral("other"));
    QSignalSpy moved(manager(), &CEmoticonManager::signal_moveToOtherSuccess);
    QVERIFY(manager()->moveEmoticonToGroup(group, QStringLiteral("other"), a));
    QVERIFY(m_user->waitForJobs());
    QCOMPARE(moved.count(), 1);
    // The signal carries success, the source group and the image path.
    QCOMPARE(moved.first(), (QList<QVariant>{true, group, a}));
    QCOMPARE(manager()->getEmoticonByGroup(group).size(), 1);
    QCOMPARE(manager()->getEmoticonByGroup(QStringLiteral("other")).size(), 1);
    // A group cannot take an emoticon from itself.
    QVERIFY(!manager()->moveEmoticonToGroup(group, group, b));

    // Listens for the single-emoticon delete signal.
    QSignalSpy deleted(manager(), &CEmoticonManager::signal_delemo);
    QVERIFY(manager()->deleteEmoticon(group, b));
    QVERIFY(m_user->waitForJobs());
    QCOMPARE(deleted.count(), 1);
    QVERIFY(manager()->getEmoticonByGroup(group).isEmpty());
}

void TstEmoticonManager::deleteAllEmptiesTheGroup()
{
    manager()->addGroup(QStringLiteral("all"));
    const QString folder = manager()->getEmoFolder(QStringLiteral("all"));
    const QString a = CEmoticonTestUser::addPicture(folder, Qt::red);
    CEmoticonTestUser::writeGroupXml(folder + "/UserDefine.xml", {QFileInfo(a).fileName()});
    EmoticonItem item;
    item.imagePath = a;
    CommonFun::getGlobalData()->setEmoticonGroup(QStringLiteral("all"), {item});
    QSignalSpy emptied(manager(), &CEmoticonManager::signal_delAllEmo);
    QVERIFY(manager()->deleteAllEmoticon(QStringLiteral("all")));
    // signal_delAllEmo fires and the table entry empties at once, before the job runs. The entry
    // itself stays in the table.
    QCOMPARE(emptied.count(), 1);
    QVERIFY(table().contains(QStringLiteral("all")));
    QVERIFY(table().value(QStringLiteral("all")).isEmpty());
    QVERIFY(m_user->waitForJobs());
    // Only after the job are the picture and the XML file gone. The group stays in the list.
    QVERIFY(!QFileInfo::exists(a));
    QVERIFY(!QFileInfo::exists(folder + "/UserDefine.xml"));
    QVERIFY(manager()->getGroupList().contains(QStringLiteral("all")));
}

void TstEmoticonManager::addToABuiltInPackIsRefused()
{
    QSignalSpy finished(manager(), &CEmoticonManager::signal_addEmoticonFinished);
    // A built-in pack is set as the target group.
    manager()->setCurrentGroup(CEmoticonGroupKeys::key(CEmoticonGroupKeys::DragonBallId));
    manager()->setImagePathList({picture(Qt::red)});
    manager()->startImageThread(CEmoticonManager::AddJob);
    // The add is refused at start: nothing is queued and the manager is not busy.
    // signal_addEmoticonFinished still fires once.
    QCOMPARE(manager()->pendingJobs(), 0);
    QVERIFY(!manager()->isBusy());
    QCOMPARE(finished.count(), 1);
}

void TstEmoticonManager::failedExportTellsTheUser()
{
    manager()->addGroup(QStringLiteral("broken"));
    // Malformed XML in the group makes the export fail.
    writeTestFile(manager()->getEmoXmlPath(QStringLiteral("broken")), "<emoticons><emo");
    QSignalSpy tips(manager(), &CEmoticonManager::signal_AddEmoTips);
    manager()->setCurrentGroup(QStringLiteral("broken"));
    manager()->setExportPath(m_env.rootPath() + "/out.zip");
    manager()->startImageThread(CEmoticonManager::ExportJob);
    QVERIFY(m_user->waitForJobs());
    QCOMPARE(tips.count(), 1);
    // The tip carries the jid, a translated title and the failure text.
    QCOMPARE(tips.first(), (QList<QVariant>{"chat@x", QObject::tr("tip"), QObject::tr("exportExpressFail")}));
    // The progress dialog went with the job.
    QTRY_VERIFY2(QApplication::topLevelWidgets().isEmpty()
                     || !QApplication::topLevelWidgets().first()->isVisible(),
                 "the export dialog stayed open");
}

void TstEmoticonManager::lookups()
{
    const QString group = QStringLiteral("look");
    EmoticonItem a;
    a.imagePath = QStringLiteral("/a.png");
    EmoticonItem b;
    b.imagePath = QStringLiteral("/b.png");
    // a is stored twice, at index 0 and at index 2.
    CommonFun::getGlobalData()->setEmoticonGroup(group, {a, b, a});
    // getIndexByImage gives the last match, 2 rather than 0.
    QCOMPARE(manager()->getIndexByImage(group, a.imagePath), 2);
    QVERIFY(manager()->hasEmoticon(group, b.imagePath));
    QVERIFY(!manager()->hasEmoticon(group, QStringLiteral("/c.png")));
    QCOMPARE(manager()->getEmoDataByIndex(group, 1).imagePath, b.imagePath);
    // Index 3 is past the end. The result is an item with an empty path rather than a failure.
    QVERIFY(manager()->getEmoDataByIndex(group, 3).imagePath.isEmpty());
    // An unknown group gives an empty list.
    QVERIFY(manager()->getEmoticonByGroup(QStringLiteral("none")).isEmpty());
}

ORVANE_TEST_MAIN(TstEmoticonManager)
#include "tst_emoticonmanager.moc"
