/*
 * Drives the emoticon picker through a fresh CPickerWorld for each test. Each test sends a bus
 * request with a chat id, an anchor point, a caller kind and a groups flag, then checks the
 * picker's position, page, visible panels and the bus events it sends. init builds the world under
 * a new name, writes an empty user group list and loads the built-in packs. cleanup clears every
 * scripted file-dialog answer before dropping the world, so no answer reaches a later test. Most
 * tests end by waiting for the user groups, which the first request loads; helpers turn the
 * recorded 4821 notices into text and find group buttons by label.
 */
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CDialogScript.h"
#include "CEmoticonFileDialogs.h"
#include "CEmoticonGroupKeys.h"
#include "CEmoticonManager.h"
#include "CEmoticonTestUser.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CIconButtonEx.h"
#include "CImageSelect.h"
#include "CImageTable.h"
#include "CPickerWorld.h"
#include "CTestEnvironment.h"
#include "CTestFiles.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestTranslation.h"
#include "CommonFun.h"

#include <QAction>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace BusGuids;

// The picker as chat plug-ins use it over the bus: opened and toggled by
// event 4814, the choice sent as 4815 or 4816, its showing and hiding told
// as 4821; and the settings menu's add, import and export flows.
class TstImageSelect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensAboveTheAnchorFromABusRequest();
    void opensBelowAnAnchorNearTheTop();
    void showAndToggle_data();
    void showAndToggle();
    void callerKindsWithoutSettings_data();
    void callerKindsWithoutSettings();
    void builtInChoiceReachesFourPlugins();
    void ownChoiceReachesTwoPlugins();
    void hidesWhenItLosesTheFocus();
    void bigGroupFillsOnTheFirstScroll();
    void addPicturesFromFiles();
    void addKeepsTheStartFolderInsideIt();
    void importAPackage();
    void exportWithoutAListTellsTheUser();
    void settingsMenuRules();
    void looksRight();

private:
    // Read through the world on every call, because init replaces the world, and with it the
    // picker, for each test.
    CImageSelect *picker() const { return m_world->picker(); }
    // Looks a grid up by object name and gives null if none exists; callers use the result without
    // checking it.
    CImageTable *grid(const char *name) const { return picker()->findChild<CImageTable *>(QLatin1String(name)); }
    // Flushes posted bus events, then renders each recorded 4821 event as "receiver shown kind"; a
    // hide notice to tabrel from a kind-1 caller reads "tabrel 0 1".
    QStringList journal4821() const;
    // The group's button on the bar; null when it is not there.
    QAbstractButton *groupButton(const QString &group) const;
    // Makes a user group with that many pictures and shows it.
    QString groupWithPictures(const QString &name, int count);

    // Checked once in initTestCase; its rootPath holds the pictures and packages the add, import
    // and export tests pick.
    CTestEnvironment m_env;
    CTestTranslation m_translation;
    std::unique_ptr<CPickerWorld> m_world;
    // Counter that gives each world a distinct name: picker1, picker2 and so on.
    int m_run = 0;
};

void TstImageSelect::initTestCase()
{
    QVERIFY(m_env.isValid());
    // Relative resource paths such as Resources/Emotion resolve from the test binary's folder. The
    // zh_CN translation makes translated texts differ from their keys.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QVERIFY(m_translation.install(QStringLiteral("zh_CN")));
}

void TstImageSelect::init()
{
    // A new world for every test, so no picker state or recorded event carries over.
    m_world = std::make_unique<CPickerWorld>(QStringLiteral("picker%1").arg(++m_run));
    // The user's group list is written empty before the packs load, so only groups a test adds
    // will appear.
    CEmoticonTestUser::writeGroupXml(m_world->user().folder() + "/UserDefine.xml", {});
    QVERIFY(m_world->loadBuiltInPacks());
}

void TstImageSelect::cleanup()
{
    // Each answer is reset, because a test that scripted a dialog would otherwise answer the next
    // test's dialog too.
    CEmoticonFileDialogs::answerOpenFiles({});
    CEmoticonFileDialogs::answerOpenFile({});
    CEmoticonFileDialogs::answerSaveFile({});
    m_world.reset();
}

QStringList TstImageSelect::journal4821() const
{
    // Notices can be posted rather than sent, so they are delivered first or the list would miss
    // them.
    CBusRecorder::deliverPosted();
    QStringList lines;
    for (const RecordedEvent &event : CBusRecorder::events(4821)) {
        const auto [shown, kind] = CEventPayload::read<bool, int>(event.payload);
        // Any receiver other than kestoview is printed as tabrel; shown prints as 1 or 0.
        lines << QStringLiteral("%1 %2 %3").arg(event.receiver == kestoview ? "kestoview" : "tabrel").arg(shown).arg(kind);
    }
    return lines;
}

QAbstractButton *TstImageSelect::groupButton(const QString &group) const
{
    // The first button whose text equals the group and that the picker shows wins; hidden buttons
    // with the same text are skipped.
    for (QAbstractButton *candidate : picker()->findChildren<QAbstractButton *>()) {
        if (candidate->text() == group && candidate->isVisibleTo(picker()))
            return candidate;
    }
    return nullptr;
}

// Registers the group with the manager, writes count pictures to its folder, lists their file
// names in the group's UserDefine.xml, puts the items into the global table and flushes the
// settings. Returns the group's folder.
QString TstImageSelect::groupWithPictures(const QString &name, int count)
{
    CEmoticonManager *manager = m_world->user().manager();
    manager->addGroup(name);
    const QString folder = manager->getEmoFolder(name);
    QList<EmoticonItem> items;
    QStringList names;
    for (int i = 0; i < count; ++i) {
        EmoticonItem item;
        // Colours differ by picture: picture 1 gets hue 37 and value 151, picture 10 gets hue 10
        // and value 160.
        item.imagePath = CEmoticonTestUser::addPicture(folder, QColor::fromHsv((i * 37) % 360, 200, 150 + i % 100));
        items << item;
        names << QFileInfo(item.imagePath).fileName();
    }
    // In the table and in the files, as the user loader reads them.
    CEmoticonTestUser::writeGroupXml(folder + QStringLiteral("/UserDefine.xml"), names);
    CommonFun::getGlobalData()->setEmoticonGroup(name, items);
    // Flushes the settings so the loader sees the new group on the next request.
    m_world->user().flushIni();
    return folder;
}

void TstImageSelect::opensAboveTheAnchorFromABusRequest()
{
    // The anchor (300, 700) leaves room above, so the picker's top-left is at x 300 and y 700
    // minus its height, and its bottom edge meets the anchor.
    m_world->request(QStringLiteral("chat-1"), QPoint(300, 700), 1, true);
    QVERIFY(picker());
    QVERIFY(picker()->isVisible());
    QCOMPARE(picker()->pos(), QPoint(300, 700 - picker()->height()));
    QCOMPARE(picker()->chatId(), QStringLiteral("chat-1"));
    QCOMPARE(picker()->currentPage(), int(CImageSelect::DefaultPage));
    // The default pack's grid holds 67 emoticons once the picker is open.
    QCOMPARE(grid("defaultTable")->imagePaths().size(), 67);
    // Opening sends one shown notice each to kestoview and tabrel, carrying the caller's kind 1.
    QCOMPARE(journal4821(), (QStringList{"kestoview 1 1", "tabrel 1 1"}));
    // The first request loads the user's own groups.
    QVERIFY(m_world->waitForUserGroups());
}

void TstImageSelect::opensBelowAnAnchorNearTheTop()
{
    // At y 100 the picker does not fit above the anchor, so its top-left sits on the anchor
    // itself.
    m_world->request(QStringLiteral("chat-1"), QPoint(40, 100), 1, true);
    QCOMPARE(picker()->pos(), QPoint(40, 100));
    QVERIFY(m_world->waitForUserGroups());
}

// Each row is a sequence of requests with their kinds, followed by the expected visibility, page
// and 4821 notices.
void TstImageSelect::showAndToggle_data()
{
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("notices");

    // A single request shows the picker, and the page is the classic one the user picked after
    // opening.
    QTest::newRow("once") << QList<int>{1} << true << int(CImageSelect::ClassicPage)
                          << QStringList{"kestoview 1 1", "tabrel 1 1"};
    // A repeated request of the same kind acts as a toggle and hides the picker; the hide notices
    // carry 0 and the same kind.
    QTest::newRow("same kind again hides")
        << QList<int>{1, 1} << false << int(CImageSelect::ClassicPage)
        << QStringList{"kestoview 1 1", "tabrel 1 1", "kestoview 0 1", "tabrel 0 1"};
    QTest::newRow("and a third time shows the page it left")
        << QList<int>{1, 1, 1} << true << int(CImageSelect::ClassicPage)
        << QStringList{"kestoview 1 1", "tabrel 1 1", "kestoview 0 1", "tabrel 0 1", "kestoview 1 1", "tabrel 1 1"};
    // A request of kind 5 while kind 1 is showing keeps the picker up, sends fresh shown notices
    // with kind 5 and returns to the default page.
    QTest::newRow("another kind starts on the first page")
        << QList<int>{1, 5} << true << int(CImageSelect::DefaultPage)
        << QStringList{"kestoview 1 1", "tabrel 1 1", "kestoview 1 5", "tabrel 1 5"};
}

void TstImageSelect::showAndToggle()
{
    QFETCH(QList<int>, kinds);
    QFETCH(bool, visible);
    QFETCH(int, page);
    QFETCH(QStringList, notices);
    for (int i = 0; i < kinds.size(); ++i) {
        m_world->request(QStringLiteral("chat-1"), QPoint(300, 700), kinds.at(i), true);
        // Only after the first request does the user switch to the classic pack, so later requests
        // show whether that page survives.
        if (i == 0) {
            // The user goes to the dragon-ball pack.
            auto *dragon = picker()->findChild<QAbstractButton *>(QStringLiteral("btnClassic"));
            dragon->click();
            QCOMPARE(picker()->currentPage(), int(CImageSelect::ClassicPage));
        }
    }
    QCOMPARE(picker()->isVisible(), visible);
    QCOMPARE(picker()->currentPage(), page);
    QCOMPARE(journal4821(), notices);
    // Whatever the row, one page button stays checked.
    QVERIFY(picker()->checkedButton()->isChecked());
    QVERIFY(m_world->waitForUserGroups());
}

void TstImageSelect::callerKindsWithoutSettings_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("groups");
    QTest::addColumn<bool>("settings");
    QTest::addColumn<bool>("pageButtons");
    // In these rows the settings button shows only for kind 1, and the page buttons and group bar
    // follow the groups flag. Kind 3 with groups shows them without settings.
    QTest::newRow("chat, with groups") << 1 << true << true << true;
    QTest::newRow("chat, without groups") << 1 << false << true << false;
    QTest::newRow("kind 2") << 2 << false << false << false;
    QTest::newRow("kind 3, groups asked for") << 3 << true << false << true;
    QTest::newRow("kind 4") << 4 << false << false << false;
}

void TstImageSelect::callerKindsWithoutSettings()
{
    QFETCH(int, kind);
    QFETCH(bool, groups);
    QFETCH(bool, settings);
    QFETCH(bool, pageButtons);
    m_world->request(QStringLiteral("chat-1"), QPoint(300, 700), kind, groups);
    QCOMPARE(picker()->findChild<QWidget *>(QStringLiteral("Set_Emo"))->isVisible(), settings);
    QCOMPARE(picker()->findChild<QWidget *>(QStringLiteral("btnWidget"))->isVisible(), pageButtons);
    QCOMPARE(picker()->findChild<QWidget *>(QStringLiteral("groupWidget"))->isVisible(), groups);
    QVERIFY(m_world->waitForUserGroups());
}

void TstImageSelect::builtInChoiceReachesFourPlugins()
{
    // Kind 7 is used so the payload shows that the caller's kind travels with the choice.
    m_world->request(QStringLiteral("chat-1"), QPoint(300, 700), 7, true);
    QVERIFY(m_world->waitForUserGroups());
    CBusRecorder::deliverPosted();
    // Only the events sent while the lambda runs are recorded, because posted ones from the
    // opening were delivered just before.
    const QStringList journal = CBusRecorder::journalAfter([this] {
        CImageTable *table = grid("defaultTable");
        // Row 1 of the default grid is the emoticon whose code is "/:dx" and whose image is the
        // laughter gif.
        table->slot_itemClicked(table->model()->index(1, 0));
    });
    const QString image = QDir::current().absoluteFilePath(QStringLiteral("Resources/Emotion/zelk_small_a002_laughter.gif"));
    // The payload holds the chat id, code, absolute image path and caller kind.
    ExpectedEvent expected{4815, {}, CEventPayload::write(QStringLiteral("chat-1"), QStringLiteral("/:dx"), image, 7)};
    // Sent while the click is handled, one after the other; no 4821.
    QStringList wanted = describe(expected.toEach({kestoview, tabrel, sollenview, mostrak}));
    // The last four entries must be one 4815 to each of kestoview, tabrel, sollenview and mostrak,
    // in that order.
    QCOMPARE(journal.mid(journal.size() - 4), wanted);
    QVERIFY(!picker()->isVisible());
    // Nor later, when the hidden picker loses the focus.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(picker(), &deactivate);
    QTest::qWait(200);
    CBusRecorder::deliverPosted();
    // Only the two shown notices from opening were ever sent: neither the choice nor the
    // deactivation of the hidden picker adds a hide notice.
    QCOMPARE(CBusRecorder::events(4821).size(), 2);
}

void TstImageSelect::ownChoiceReachesTwoPlugins()
{
    // A user group of two pictures, made before the request so the picker loads it with the other
    // user groups.
    const QString folder = groupWithPictures(QStringLiteral("cats"), 2);
    m_world->request(QStringLiteral("chat-2"), QPoint(300, 700), 1, true);
    QVERIFY(m_world->waitForUserGroups());
    const QList<EmoticonItem> cats = m_world->user().manager()->getEmoticonByGroup(QStringLiteral("cats"));
    QCOMPARE(cats.size(), 2);
    // Clicking the group's button shows its pictures in the define grid.
    groupButton(QStringLiteral("cats"))->click();
    CImageTable *table = grid("defineTable");
    QCOMPARE(table->imagePaths().size(), 2);
    const QStringList journal = CBusRecorder::journalAfter([table] { table->slot_itemClicked(table->model()->index(1, 0)); });
    // A user emoticon has no code: its text is empty.
    ExpectedEvent expected{4816, {}, CEventPayload::write(QStringLiteral("chat-2"), QString(QLatin1String("")), cats.at(1).imagePath, 1)};
    const QStringList wanted = describe(expected.toEach({kestoview, tabrel}));
    // On a mismatch the message prints both the recorded and the expected lines.
    QVERIFY2(journal.mid(journal.size() - 2) == wanted, qPrintable(journal.join('\n') + "\n--\n" + wanted.join('\n')));
    QVERIFY(!picker()->isVisible());
    // The group's folder lies inside the user's folder.
    QVERIFY(folder.startsWith(m_world->user().folder()));
}

void TstImageSelect::hidesWhenItLosesTheFocus()
{
    m_world->request(QStringLiteral("chat-1"), QPoint(300, 700), 1, true);
    QVERIFY(m_world->waitForUserGroups());
    // The event is sent straight to the picker. The picker may hide after the event returns, so
    // the check retries until it passes or times out.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(picker(), &deactivate);
    QTRY_VERIFY2(!picker()->isVisible(), "the picker stayed up");
    // One pair of shown notices and then one pair of hide notices, both with kind 1.
    QCOMPARE(journal4821(), (QStringList{"kestoview 1 1", "tabrel 1 1", "kestoview 0 1", "tabrel 0 1"}));
}

void TstImageSelect::bigGroupFillsOnTheFirstScroll()
{
    // A group of 36 pictures: the grid first fills 35, the first scroll adds the one left, and a
    // second scroll finds nothing more.
    groupWithPictures(QStringLiteral("big"), 36);
    m_world->request(QStringLiteral("chat-1"), QPoint(300, 700), 1, true);
    QVERIFY(m_world->waitForUserGroups());
    QAbstractButton *button = groupButton(QStringLiteral("big"));
    QVERIFY(button);
    button->click();
    QCOMPARE(picker()->currentPage(), int(CImageSelect::DefinePage));
    CImageTable *table = grid("defineTable");
    QCOMPARE(table->imagePaths().size(), 35);
    emit table->verticalScrollBar()->valueChanged(1);
    QCOMPARE(table->imagePaths().size(), 36);
    emit table->verticalScrollBar()->valueChanged(2);
    QCOMPARE(table->imagePaths().size(), 36);
}

void TstImageSelect::addPicturesFromFiles()
{
    m_world->request(QStringLiteral("chat-1"), QPoint(300, 700), 1, true);
    QVERIFY(m_world->waitForUserGroups());
    // Two pictures of different colours in one folder outside the user's data.
    const QString a = CEmoticonTestUser::addPicture(m_env.rootPath() + "/pictures", Qt::red);
    const QString b = CEmoticonTestUser::addPicture(m_env.rootPath() + "/pictures", Qt::blue);
    QString askedFolder;
    // The scripted open dialog records the start folder it was offered and returns both pictures.
    CEmoticonFileDialogs::answerOpenFiles([&](const QString &, const QString &folder, const QString &) {
        askedFolder = folder;
        return QStringList{a, b};
    });
    // The default group's button.
    groupButton(CEmoticonGroupKeys::selfDefineKey())->click();
    QCOMPARE(picker()->currentPage(), int(CImageSelect::EmptyPage));
    picker()->AddEmotion();
    // The add runs as a background job and the picker reports busy until it ends.
    QVERIFY(picker()->isBusy());
    // A second add while the first runs does nothing.
    picker()->AddEmotion();
    // The job is awaited first, then busy is polled, since the flag may clear only when the job's
    // result is handled.
    QVERIFY(m_world->user().waitForJobs());
    QTRY_VERIFY(!picker()->isBusy());
    QCOMPARE(picker()->currentPage(), int(CImageSelect::DefinePage));
    QCOMPARE(grid("defineTable")->imagePaths().size(), 2);
    QVERIFY(picker()->importAction()->isEnabled());
    // After the add the remembered start folder becomes the folder the pictures came from.
    QCOMPARE(CommonFun::getAddEmotionPath(), m_env.rootPath() + "/pictures");
    QVERIFY(!askedFolder.isEmpty());
}

void TstImageSelect::addKeepsTheStartFolderInsideIt()
{
    m_world->request(QStringLiteral("chat-1"), QPoint(300, 700), 1, true);
    QVERIFY(m_world->waitForUserGroups());
    // The remembered start folder is set to the root and flushed before the add, so the dialog
    // starts there.
    CommonFun::setAddEmotionPath(m_env.rootPath());
    m_world->user().flushIni();
    const QString inside = CEmoticonTestUser::addPicture(m_env.rootPath() + "/deeper", Qt::green);
    CEmoticonFileDialogs::answerOpenFiles([&](const QString &, const QString &, const QString &) {
        return QStringList{inside};
    });
    picker()->AddEmotion();
    QVERIFY(m_world->user().waitForJobs());
    m_world->user().flushIni();
    // The picture came from a subfolder of the remembered folder, yet the remembered folder stays
    // the root instead of moving down.
    QCOMPARE(CommonFun::getAddEmotionPath(), m_env.rootPath());
}

void TstImageSelect::importAPackage()
{
    m_world->request(QStringLiteral("chat-1"), QPoint(300, 700), 1, true);
    QVERIFY(m_world->waitForUserGroups());
    // A zip package holding two PNGs, a red one and a green one.
    const QString package = m_env.writeFile(
        QStringLiteral("package.zip"),
        emoticonTestZip({{"a.png", testPngBytes(Qt::red)}, {"b.png", testPngBytes(Qt::green)}}));
    CEmoticonFileDialogs::answerOpenFile([&](const QString &, const QString &, const QString &) { return package; });
    groupButton(CEmoticonGroupKeys::selfDefineKey())->click();
    // Import goes into the group currently shown, the default user group.
    picker()->menu_clicked(picker()->importAction());
    QVERIFY(m_world->user().waitForJobs());
    // Retried because the grid may refresh after the job's result arrives.
    QTRY_COMPARE(grid("defineTable")->imagePaths().size(), 2);
    QCOMPARE(m_world->user().manager()->getEmoticonByGroup(CEmoticonGroupKeys::selfDefineKey()).size(), 2);
}

void TstImageSelect::exportWithoutAListTellsTheUser()
{
    m_world->request(QStringLiteral("chat-1"), QPoint(300, 700), 1, true);
    QVERIFY(m_world->waitForUserGroups());
    // An empty group is added to the manager directly, so the list is refreshed before its button
    // can be found.
    m_world->user().manager()->addGroup(QStringLiteral("nothing"));
    picker()->refreshGroupList();
    groupButton(QStringLiteral("nothing"))->click();
    QString proposed;
    // The save dialog is offered a file name made from the group's name, "nothing.zip", and the
    // test answers with a path under the root.
    CEmoticonFileDialogs::answerSaveFile([&](const QString &, const QString &name, const QString &) -> QString {
        proposed = name;
        return m_env.rootPath() + QStringLiteral("/nothing.zip");
    });
    // Closes the first dialog the picker raises and keeps its text in seen.
    CDialogScript script({CDialogScript::close()});
    picker()->menu_clicked(picker()->exportAction());
    QCOMPARE(proposed, QStringLiteral("nothing.zip"));
    QVERIFY(script.done());
    QVERIFY2(script.seen.first().contains(QObject::tr("exportExpressFail")), qPrintable(script.seen.first()));
    // The group has nothing to export: the message carries the export-failure text and no zip file
    // is written.
    QVERIFY(!QFileInfo::exists(m_env.rootPath() + QStringLiteral("/nothing.zip")));
}

void TstImageSelect::settingsMenuRules()
{
    QStringList groups;
    QMap<QString, QString> folders;
    // Ten user groups, g0 to g9, each with its own folder name.
    for (int i = 0; i < 10; ++i) {
        groups << QStringLiteral("g%1").arg(i);
        folders.insert(groups.last(), QStringLiteral("UserAdd24010112000%1").arg(i));
    }
    m_world->user().writeGroupIni(groups, folders);
    m_world->request(QStringLiteral("chat-1"), QPoint(300, 700), 1, true);
    QVERIFY(m_world->waitForUserGroups());
    // prepareSettingsMenu sets which actions are enabled. With ten groups, adding another is
    // refused.
    picker()->prepareSettingsMenu();
    QVERIFY(!picker()->addGroupAction()->isEnabled());
    // On the packs nothing but a new group.
    QVERIFY(!picker()->importAction()->isEnabled());
    QVERIFY(!picker()->exportAction()->isEnabled());
    QVERIFY(!picker()->addEmoticonAction()->isEnabled());

    // After g9 is deleted, nine groups remain and a new group may be added again. The deletion
    // runs as a job that is awaited.
    picker()->deleteGroup(QStringLiteral("g9"));
    picker()->prepareSettingsMenu();
    QVERIFY(picker()->addGroupAction()->isEnabled());
    QVERIFY(m_world->user().waitForJobs());
}

void TstImageSelect::looksRight()
{
    // A group named in Chinese puts non-Latin text on the group bar in the kept shot.
    groupWithPictures(QStringLiteral("猫"), 3);
    m_world->request(QStringLiteral("chat-1"), QPoint(300, 700), 1, true);
    QVERIFY(m_world->waitForUserGroups());
    QVERIFY(QTest::qWaitForWindowExposed(picker()));
    QVERIFY(keepTestShot(picker(), QStringLiteral("imageselect")));
    // Every pack button shows its whole name.
    for (const char *name : {"btnDefault", "btnClassic", "btnGrvl"}) {
        auto *button = picker()->findChild<QAbstractButton *>(QLatin1String(name));
        // The text's width must be strictly less than the button's width, so no pack name is
        // clipped.
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width(), name);
    }
    const QRect bar = picker()->findChild<QWidget *>(QStringLiteral("bottomWidget"))->rect();
    auto *settings = picker()->findChild<QWidget *>(QStringLiteral("Set_Emo"));
    // The settings button must lie inside the bottom bar's rectangle.
    QVERIFY(bar.contains(settings->geometry()));
}

ORVANE_TEST_MAIN(TstImageSelect)
#include "tst_imageselect.moc"
