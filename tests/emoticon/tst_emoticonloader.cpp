/*
 * Runs LoadEmotionThread against a per-test user store and checks what it publishes into the
 * process-wide CGlobalData tables. The built-in packs come from startLoadSysEmo and the user's
 * groups from startLoadDefineEmo, and each is awaited through load, which watches
 * signal_loadFinished. User stores are built by hand with writeGroupIni, addPicture and
 * writeGroupXml. This lets missing pictures, a missing XML file and a malformed XML file each be
 * set up on purpose. The last test starts both loaders together over several rounds.
 */
#include "CEmoticonGroupKeys.h"
#include "CEmoticonTestUser.h"
#include "CEmoticonXmlFile.h"
#include "CGlobalData.h"
#include "CTestEnvironment.h"
#include "CTestFiles.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "LoadEmotionThread.h"

#include <QDir>
#include <QtTest>

#include <memory>

// The loaders: the built-in packs published into the global tables, the
// user's groups read from the store, and both at once.
class TstEmoticonLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void builtInPacksFillEveryTable();
    void userGroupsAreReadFromTheStore();
    void aPreviewIsNeverRenamed();
    void bothLoadersAtOnceKeepEveryGroup();

private:
    // The tables every loader writes into. Tests here only read them, apart from the reset each
    // round in bothLoadersAtOnceKeepEveryGroup.
    CGlobalData *data() const { return CommonFun::getGlobalData(); }
    // Starts one loader and reports whether signal_loadFinished arrived within ten seconds.
    static bool load(LoadEmotionThread *loader, bool builtIn);

    CTestEnvironment m_env;
    std::unique_ptr<CEmoticonTestUser> m_user;
    // Makes user names distinct, starting at loader1.
    int m_run = 0;
};

void TstEmoticonLoader::initTestCase()
{
    QVERIFY(m_env.isValid());
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

void TstEmoticonLoader::init()
{
    m_user = std::make_unique<CEmoticonTestUser>(QStringLiteral("loader%1").arg(++m_run));
}

void TstEmoticonLoader::cleanup()
{
    m_user.reset();
}

bool TstEmoticonLoader::load(LoadEmotionThread *loader, bool builtIn)
{
    bool finished = false;
    // A local context object: when it is destroyed on return, the lambda is disconnected, so a
    // late signal cannot write to the finished flag after it is gone.
    QObject receiver;
    // The loader says so from its own thread and goes right after.
    connect(loader, &LoadEmotionThread::signal_loadFinished, &receiver, [&finished] { finished = true; },
            Qt::QueuedConnection);
    if (builtIn)
        loader->startLoadSysEmo();
    else
        loader->startLoadDefineEmo();
    // qWaitFor runs the event loop, which is what delivers the queued signal. It returns false
    // after 10000 ms.
    return QTest::qWaitFor([&finished] { return finished; }, 10000);
}

void TstEmoticonLoader::builtInPacksFillEveryTable()
{
    QVERIFY(load(new LoadEmotionThread(m_user->account()), true));
    const CGlobalData::EmoticonGroups groups = data()->getEmoticonGroups();
    // The counts are fixed by the packs shipped with the test: six groups, 140 of them in classic.
    QCOMPARE(groups.size(), 6);
    QCOMPARE(groups.value(CEmoticonGroupKeys::key(CEmoticonGroupKeys::ClassicId)).size(), 140);
    // The code and explain maps hold every pack's codes.
    QCOMPARE(data()->getEmoticonCodeMap().size(), 389);
    // The explain map has exactly as many entries as the code map.
    QCOMPARE(data()->getEmoticonExplainMap().size(), 389);
    QCOMPARE(data()->getEmoticonExplainMap().value(QStringLiteral("/:zqsmile")), QStringLiteral("微笑示好"));
    // An emoji code gets the general translated text rather than a name of its own.
    QCOMPARE(data()->getEmoticonExplainMap().value(QStringLiteral("/:ej1f620:")), QObject::tr("emotion"));
    QCOMPARE(data()->getEmojiTable().size(), 84);
    // An emoji code maps to the number written in it: /:ej1f64f gives 0x1F64F.
    QCOMPARE(data()->getEmojiCodeTable().value(QStringLiteral("/:ej1f64f")), 0x1F64F);
    // Paths in the code map are absolute, so only the tail is compared, and the test's own
    // location does not matter.
    QVERIFY(data()->getEmoticonCodeMap().value(QStringLiteral("/:wx")).endsWith(
        QLatin1String("/Resources/Emotion/zelk_small_a001_smile.gif")));
}

void TstEmoticonLoader::userGroupsAreReadFromTheStore()
{
    const QString cats = QStringLiteral("UserAdd2401011200001");
    // Four groups in the ini, each with its own folder. What each folder holds decides whether the
    // loader keeps the group.
    m_user->writeGroupIni({QStringLiteral("cats"), QStringLiteral("dogs"), QStringLiteral("gone"),
                           QStringLiteral("broken")},
                          {{QStringLiteral("cats"), cats},
                           {QStringLiteral("dogs"), QStringLiteral("UserAdd2401011200002")},
                           {QStringLiteral("gone"), QStringLiteral("UserAdd2401011200003")},
                           {QStringLiteral("broken"), QStringLiteral("UserAdd2401011200004")}});
    const QString folder = m_user->folder();
    const QString own = CEmoticonTestUser::addPicture(folder, Qt::red);
    // The root UserDefine.xml is the self-define group. It lists one real picture and one name
    // with no file behind it.
    CEmoticonTestUser::writeGroupXml(folder + QStringLiteral("/UserDefine.xml"),
                                     {QFileInfo(own).fileName(), QStringLiteral("missing.png")});
    const QString cat1 = CEmoticonTestUser::addPicture(folder + QLatin1Char('/') + cats, Qt::green);
    const QString cat2 = CEmoticonTestUser::addPicture(folder + QLatin1Char('/') + cats, Qt::blue);
    // The XML order is cat2 then cat1, the reverse of the order the files were made, so the loaded
    // order must come from the XML.
    CEmoticonTestUser::writeGroupXml(folder + QLatin1Char('/') + cats + QStringLiteral("/UserDefine.xml"),
                                     {QFileInfo(cat2).fileName(), QFileInfo(cat1).fileName()});
    // dogs: its only picture is gone; gone: no XML; broken: not XML.
    CEmoticonTestUser::writeGroupXml(folder + QStringLiteral("/UserAdd2401011200002/UserDefine.xml"),
                                     {QStringLiteral("nothing.png")});
    writeTestFile(folder + QStringLiteral("/UserAdd2401011200004/UserDefine.xml"), "<emoticons><emoticon>");

    QVERIFY(load(new LoadEmotionThread(m_user->account()), false));
    const CGlobalData::EmoticonGroups groups = data()->getEmoticonGroups();
    const QList<EmoticonItem> selfDefine = groups.value(CEmoticonGroupKeys::selfDefineKey());
    // The entry for the missing file is dropped, leaving one item.
    QCOMPARE(selfDefine.size(), 1);
    QCOMPARE(selfDefine.first().imagePath, own);
    QVERIFY(selfDefine.first().shortcut.isEmpty());
    const QList<EmoticonItem> catItems = groups.value(QStringLiteral("cats"));
    QCOMPARE(catItems.size(), 2);
    QCOMPARE(catItems.at(0).imagePath, cat2);
    QCOMPARE(catItems.at(1).imagePath, cat1);
    // A group whose XML lists only missing pictures is kept but empty. Groups with no XML or with
    // unreadable XML are left out entirely.
    QVERIFY(groups.contains(QStringLiteral("dogs")));
    QVERIFY(groups.value(QStringLiteral("dogs")).isEmpty());
    QVERIFY(!groups.contains(QStringLiteral("gone")));
    QVERIFY(!groups.contains(QStringLiteral("broken")));
    // User emoticons never reach the code tables.
    QVERIFY(data()->getEmoticonCodeMap().isEmpty());
}

void TstEmoticonLoader::aPreviewIsNeverRenamed()
{
    const QString folder = m_user->folder();
    const QString picture = CEmoticonTestUser::addPicture(folder, Qt::red);
    // A PNG preview under a ".jpg" name.
    const QString preview = folder + QStringLiteral("/preview.jpg");
    // PNG bytes written under the .jpg name.
    writeTestFile(preview, testPngBytes(Qt::yellow));
    QList<EmoticonEntryData> entries{{QFileInfo(picture).fileName(), QStringLiteral("preview.jpg"), {}, {}}};
    CEmoticonXmlFile::append(folder + QStringLiteral("/UserDefine.xml"), entries);

    QVERIFY(load(new LoadEmotionThread(m_user->account()), false));
    const QList<EmoticonItem> items = data()->getEmoticonGroups().value(CEmoticonGroupKeys::selfDefineKey());
    QCOMPARE(items.size(), 1);
    // The preview path is used exactly as written in the XML, and no .png copy appears beside it.
    QCOMPARE(items.first().showImagePath, preview);
    QVERIFY(QFileInfo::exists(preview));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/preview.png")));
}

void TstEmoticonLoader::bothLoadersAtOnceKeepEveryGroup()
{
    const QString folder = m_user->folder();
    m_user->writeGroupIni({QStringLiteral("cats")}, {{QStringLiteral("cats"), QStringLiteral("UserAdd2401011200001")}});
    const QString cat = CEmoticonTestUser::addPicture(folder + QStringLiteral("/UserAdd2401011200001"), Qt::green);
    CEmoticonTestUser::writeGroupXml(folder + QStringLiteral("/UserAdd2401011200001/UserDefine.xml"),
                                     {QFileInfo(cat).fileName()});
    for (int round = 0; round < 5; ++round) {
        // The table is emptied each round, so both loaders fill it from nothing.
        data()->setEmoticonGroups({});
        auto *builtIn = new LoadEmotionThread(m_user->account());
        auto *user = new LoadEmotionThread(m_user->account());
        int finished = 0;
        QObject receiver;
        // Both loaders share one counter. The connections are queued, so each increment runs on
        // this thread.
        for (LoadEmotionThread *loader : {builtIn, user})
            connect(loader, &LoadEmotionThread::signal_loadFinished, &receiver, [&finished] { ++finished; },
                    Qt::QueuedConnection);
        // Started back to back so their writes to the shared table overlap. Five rounds give that
        // overlap several chances to drop a group.
        builtIn->startLoadSysEmo();
        user->startLoadDefineEmo();
        QVERIFY2(QTest::qWaitFor([&finished] { return finished == 2; }, 10000), "both loaders did not finish");
        const CGlobalData::EmoticonGroups groups = data()->getEmoticonGroups();
        // Six packs and the user group; the default group has no file here.
        QCOMPARE(groups.size(), 7);
        // The user group keeps its one emoticon despite the built-in loader writing to the same
        // table.
        QCOMPARE(groups.value(QStringLiteral("cats")).size(), 1);
    }
}

ORVANE_TEST_MAIN(TstEmoticonLoader)
#include "tst_emoticonloader.moc"
