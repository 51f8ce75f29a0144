/*
 * Drives a picker built by CPickerWorld for a test user and checks its bar of group buttons. It
 * covers how many buttons fit, how the page buttons move through them, which menu entries each
 * button enables, and what add, rename, delete and reorder do. init gives each test a fresh world
 * named bar1, bar2 and so on, and cleanup drops it. openWith writes the user's group ini, opens
 * the picker and waits for it to read the groups. Tests then call picker slots directly and
 * compare lists that must stay equal: the picker's userGroups, the manager's getGroupList and the
 * ini read back by storedGroups.
 */
#include "CDialogScript.h"
#include "CEmoticonFileDialogs.h"
#include "CEmoticonGroupKeys.h"
#include "CEmoticonManager.h"
#include "CEmoticonTestUser.h"
#include "CGlobalData.h"
#include "CGroupBarLayout.h"
#include "CIconButtonEx.h"
#include "CImageSelect.h"
#include "CPickerWorld.h"
#include "CPushBttonWithMenu.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestTranslation.h"
#include "CommonFun.h"
#include "DeleteEmoGroupWidget.h"

#include <QAction>
#include <QSettings>
#include <QtTest>

#include <memory>

// The picker's bar of group buttons: which groups it shows and how it pages,
// the menus of its buttons, and the group actions that keep the picker's
// lists, the manager's and the store in step.
class TstGroupBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pagingArithmetic();
    void pagesThroughMoreGroupsThanFit();
    void pageButtonsOnlyWhenNeeded();
    void menusOfTheButtons();
    void addPlacesTheNewGroup_data();
    void addPlacesTheNewGroup();
    void addRefusesNames_data();
    void addRefusesNames();
    void renameKeepsTheGroupCurrent();
    void deleteTheCurrentGroup_data();
    void deleteTheCurrentGroup();
    void deleteAGroupWithEmoticonsIntoAnother();
    void deleteIntoAGroupWithoutAFolderChangesNothing();
    void deleteWhileAnAddRuns();
    void reorder();

private:
    // A picker opened for a user with these groups (each with a folder).
    void openWith(const QStringList &groups);
    CImageSelect *picker() const { return m_world->picker(); }
    // Returns the button with this text only if it is visible to the picker, so a group paged off
    // the bar gives nullptr.
    CPushBttonWithMenu *button(const QString &group) const;
    // An entry the button has no action for also reads as disabled.
    static bool entryEnabled(CPushBttonWithMenu *button, const QString &entry);
    // The GroupList/groupList value as the user's ini file holds it.
    QStringList storedGroups() const;

    CTestTranslation m_translation;
    std::unique_ptr<CPickerWorld> m_world;
    // Incremented before use, so the first world is bar1 and no two tests share a user.
    int m_run = 0;
};

void TstGroupBar::initTestCase()
{
    // Set once for all tests; the group keys used in the rows and checks are built under this
    // translation.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QVERIFY(m_translation.install(QStringLiteral("zh_CN")));
}

void TstGroupBar::init()
{
    m_world = std::make_unique<CPickerWorld>(QStringLiteral("bar%1").arg(++m_run));
    // Each user starts with an empty self-defined list before any picker opens.
    CEmoticonTestUser::writeGroupXml(m_world->user().folder() + "/UserDefine.xml", {});
}

void TstGroupBar::cleanup()
{
    // Drops the world so the next init builds a new one.
    m_world.reset();
}

void TstGroupBar::openWith(const QStringList &groups)
{
    QMap<QString, QString> folders;
    // Group i gets the folder UserAdd2401011200 followed by 100 + i. For example, the first group
    // gets UserAdd2401011200100, a name in the form the store accepts.
    for (int i = 0; i < groups.size(); ++i)
        folders.insert(groups.at(i), QStringLiteral("UserAdd2401011200%1").arg(100 + i));
    m_world->user().writeGroupIni(groups, folders);
    m_world->request(QStringLiteral("chat"), QPoint(300, 700), 1, true);
    // A failing QVERIFY here returns only from openWith. The calling test carries on, so its later
    // steps may fail as well.
    QVERIFY(m_world->waitForUserGroups());
}

CPushBttonWithMenu *TstGroupBar::button(const QString &group) const
{
    for (CPushBttonWithMenu *candidate : picker()->findChildren<CPushBttonWithMenu *>()) {
        if (candidate->text() == group && candidate->isVisibleTo(picker()))
            return candidate;
    }
    return nullptr;
}

bool TstGroupBar::entryEnabled(CPushBttonWithMenu *button, const QString &entry)
{
    for (QAction *action : button->findChildren<QAction *>()) {
        if (action->text() == entry)
            return action->isEnabled();
    }
    return false;
}

QStringList TstGroupBar::storedGroups() const
{
    // flushIni runs first so the read sees the store's latest writes.
    m_world->user().flushIni();
    QSettings ini(m_world->user().iniPath(), QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    return ini.value(QStringLiteral("GroupList/groupList")).toStringList();
}

void TstGroupBar::pagingArithmetic()
{
    // Five groups of 50 on a bar of 120: two fit.
    const QList<int> widths{50, 50, 50, 50, 50};
    // From index 4, the page before takes 3 and then 2, using 100 of 120; adding 1 would make 150,
    // so the page starts at 2. From 2 it takes 1 and 0, and from 1 only 0 is left.
    QCOMPARE(CGroupBarLayout::pageUpStart(widths, 4, 120), 2);
    QCOMPARE(CGroupBarLayout::pageUpStart(widths, 2, 120), 0);
    QCOMPARE(CGroupBarLayout::pageUpStart(widths, 1, 120), 0);
    // Widths never seen count 0: the walk goes back to the start.
    QCOMPARE(CGroupBarLayout::pageUpStart({0, 0, 50}, 2, 120), 0);
    // Filling pages from 0 gives [0,1], [2,3] and [4], so index 3 lies on the page starting at 2.
    QCOMPARE(CGroupBarLayout::pageStartOf(widths, 0, 120), 0);
    QCOMPARE(CGroupBarLayout::pageStartOf(widths, 2, 120), 2);
    QCOMPARE(CGroupBarLayout::pageStartOf(widths, 3, 120), 2);
    QCOMPARE(CGroupBarLayout::pageStartOf(widths, 4, 120), 4);
}

void TstGroupBar::pagesThroughMoreGroupsThanFit()
{
    const QStringList groups{"g0", "g1", "g2", "g3", "g4", "g5", "g6", "g7", "g8", "g9"};
    openWith(groups);
    const QStringList first = picker()->shownGroupButtons();
    // Ten user groups plus the self-defined one make eleven, so fewer than eleven shown means the
    // bar is full and paging is needed.
    QVERIFY(first.size() > 2);
    QVERIFY(first.size() < 11);
    QCOMPARE(first.first(), CEmoticonGroupKeys::selfDefineKey());
    auto *down = picker()->findChild<CIconButtonEx *>(QStringLiteral("pageDownBtn"));
    auto *up = picker()->findChild<CIconButtonEx *>(QStringLiteral("pageUpBtn"));
    QVERIFY(down->isVisibleTo(picker()));
    QVERIFY(down->isEnabled());
    // On the first page only page down is usable.
    QVERIFY(!up->isEnabled());
    picker()->slot_pageDownBtnClicked();
    // The first group hidden comes first.
    QCOMPARE(picker()->firstShown(), first.size());
    // The next page starts at the first hidden group, which is index first.size() of allGroups.
    QCOMPARE(picker()->shownGroupButtons().first(), picker()->allGroups().at(first.size()));
    QVERIFY(up->isEnabled());
    picker()->slot_pageUpBtnClicked();
    QCOMPARE(picker()->firstShown(), 0);
    // Page up restores the same set of buttons, not just the same first index.
    QCOMPARE(picker()->shownGroupButtons(), first);
}

void TstGroupBar::pageButtonsOnlyWhenNeeded()
{
    openWith({QStringLiteral("cats")});
    // With one user group everything fits: the self-defined button, then cats, and neither page
    // button is visible.
    QCOMPARE(picker()->shownGroupButtons(), (QStringList{CEmoticonGroupKeys::selfDefineKey(), "cats"}));
    QVERIFY(!picker()->findChild<CIconButtonEx *>(QStringLiteral("pageDownBtn"))->isVisibleTo(picker()));
    QVERIFY(!picker()->findChild<CIconButtonEx *>(QStringLiteral("pageUpBtn"))->isVisibleTo(picker()));
}

void TstGroupBar::menusOfTheButtons()
{
    openWith({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    const QString add = QObject::tr("addDiscussion");
    const QStringList others{QObject::tr("renameGroup"), QObject::tr("delGroup"), QObject::tr("topPostion"),
                             QObject::tr("moveFrontGroup"), QObject::tr("moveBackGroup")};
    // The self-defined button and the btnDefault pack button allow only adding a group; renaming,
    // deleting and moving are all off.
    for (CPushBttonWithMenu *fixed : {button(CEmoticonGroupKeys::selfDefineKey()),
                                      picker()->findChild<CPushBttonWithMenu *>(QStringLiteral("btnDefault"))}) {
        QVERIFY(entryEnabled(fixed, add));
        for (const QString &entry : others)
            QVERIFY2(!entryEnabled(fixed, entry), qPrintable(entry));
    }
    // Move entries follow position. The first user group cannot go to the top or further front,
    // the last cannot move back, and b in the middle can go to the top.
    QVERIFY(!entryEnabled(button("a"), QObject::tr("topPostion")));
    QVERIFY(!entryEnabled(button("a"), QObject::tr("moveFrontGroup")));
    QVERIFY(entryEnabled(button("a"), QObject::tr("moveBackGroup")));
    QVERIFY(entryEnabled(button("b"), QObject::tr("topPostion")));
    QVERIFY(!entryEnabled(button("c"), QObject::tr("moveBackGroup")));
    QVERIFY(entryEnabled(button("c"), QObject::tr("renameGroup")));
}

void TstGroupBar::addPlacesTheNewGroup_data()
{
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("groups");
    // A group added from the self-defined button or a pack button goes to the front of the user
    // groups. Added from a user group, it goes right after that group.
    QTest::newRow("from the default group") << CEmoticonGroupKeys::selfDefineKey() << QStringList{"new", "a", "b"};
    QTest::newRow("from a pack") << CEmoticonGroupKeys::key(CEmoticonGroupKeys::DefaultId)
                                 << QStringList{"new", "a", "b"};
    QTest::newRow("from a user group") << "a" << QStringList{"a", "new", "b"};
    QTest::newRow("from the last group") << "b" << QStringList{"a", "b", "new"};
}

void TstGroupBar::addPlacesTheNewGroup()
{
    QFETCH(QString, after);
    QFETCH(QStringList, groups);
    openWith({QStringLiteral("a"), QStringLiteral("b")});
    // The typed "n,e,w" loses its commas in the name check, so the new group is "new".
    CDialogScript script({CDialogScript::type(QStringLiteral("n,e,w"))});
    picker()->slot_triggerGroupAction(after, QObject::tr("addDiscussion"));
    QVERIFY(script.done());
    QCOMPARE(picker()->userGroups(), groups);
    QCOMPARE(m_world->user().manager()->getGroupList(), groups);
    // The picker, the manager and the ini must all hold the same order.
    QCOMPARE(storedGroups(), groups);
    // The new group is current, checked, and its empty page shows.
    QCOMPARE(picker()->currentGroup(), QStringLiteral("new"));
    QCOMPARE(picker()->checkedButton()->text(), QStringLiteral("new"));
    QCOMPARE(picker()->currentPage(), int(CImageSelect::EmptyPage));
    // Adding pictures is open for the new group even though it is empty.
    QVERIFY(picker()->addEmoticonAction()->isEnabled());
}

void TstGroupBar::addRefusesNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    // Each refused name shows its tip in a dialog that the script accepts; the script then closes
    // the name dialog, so no group is added.
    QTest::newRow("commas only") << ",," << QObject::tr("groupNameNoNull");
    QTest::newRow("taken") << "a" << QObject::tr("groupNameExisted");
    QTest::newRow("selfDefine") << CEmoticonGroupKeys::selfDefineKey() << QObject::tr("groupNameExisted");
    QTest::newRow("dragonBall pack") << CEmoticonGroupKeys::key(CEmoticonGroupKeys::DragonBallId)
                                     << QObject::tr("groupNameExisted");
    QTest::newRow("emoji raw") << "emoji" << QObject::tr("groupNameExisted");
    QTest::newRow("backslash") << "a\\b" << QObject::tr("groupNameBadCharacter");
}

void TstGroupBar::addRefusesNames()
{
    QFETCH(QString, name);
    QFETCH(QString, tip);
    openWith({QStringLiteral("a")});
    CDialogScript script({CDialogScript::type(name), CDialogScript::accept(), CDialogScript::close()});
    picker()->addGroup(CEmoticonGroupKeys::selfDefineKey());
    QVERIFY(script.done());
    // seen.value(1) is the text met at the second step, the refusal tip. value() returns an empty
    // string if fewer dialogs appeared.
    QVERIFY2(script.seen.value(1).contains(tip), qPrintable(script.seen.join(" / ")));
    QCOMPARE(picker()->userGroups(), QStringList{"a"});
}

void TstGroupBar::renameKeepsTheGroupCurrent()
{
    openWith({QStringLiteral("a"), QStringLiteral("b")});
    // Clicking makes a current, which the rename must carry over to the new name.
    button("a")->click();
    QCOMPARE(picker()->currentGroup(), QStringLiteral("a"));
    // The name unchanged counts as taken; then a new one.
    CDialogScript script({CDialogScript::type(QStringLiteral("a")), CDialogScript::accept(),
                          CDialogScript::type(QStringLiteral("aa"))});
    picker()->slot_triggerGroupAction(QStringLiteral("a"), QObject::tr("renameGroup"));
    QVERIFY(script.done());
    // The renamed group keeps its place at the front.
    QCOMPARE(picker()->userGroups(), (QStringList{"aa", "b"}));
    QCOMPARE(picker()->currentGroup(), QStringLiteral("aa"));
    QCOMPARE(storedGroups(), (QStringList{"aa", "b"}));
    // Its folder stayed, so the next add goes into it.
    QCOMPARE(m_world->user().manager()->getEmoFolder(QStringLiteral("aa")),
             m_world->user().folder() + QStringLiteral("/UserAdd2401011200100"));
}

void TstGroupBar::deleteTheCurrentGroup_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("nowCurrent");
    // Deleting the current group moves to the group before it, or to the self-defined group when
    // it was first. Deleting another group leaves the current one.
    QTest::newRow("current, with one before") << "b" << "b" << "a";
    QTest::newRow("current, the first") << "a" << "a" << CEmoticonGroupKeys::selfDefineKey();
    QTest::newRow("another") << "a" << "c" << "a";
}

void TstGroupBar::deleteTheCurrentGroup()
{
    QFETCH(QString, current);
    QFETCH(QString, deleted);
    QFETCH(QString, nowCurrent);
    openWith({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    button(current)->click();
    // An empty group goes without a question.
    picker()->slot_triggerGroupAction(deleted, QObject::tr("delGroup"));
    QVERIFY(!picker()->userGroups().contains(deleted));
    QCOMPARE(picker()->currentGroup(), nowCurrent);
    QVERIFY(!picker()->shownGroupButtons().contains(deleted));
    // The ini is checked only after the user's jobs finish.
    QVERIFY(m_world->user().waitForJobs());
    QVERIFY(!storedGroups().contains(deleted));
}

void TstGroupBar::deleteAGroupWithEmoticonsIntoAnother()
{
    openWith({QStringLiteral("a"), QStringLiteral("b")});
    CEmoticonManager *manager = m_world->user().manager();
    // The picture is placed in a's folder, listed in its XML and set in the global data. That
    // makes a non-empty, so the delete asks where to move its pictures.
    const QString from = manager->getEmoFolder(QStringLiteral("a"));
    EmoticonItem item;
    item.imagePath = CEmoticonTestUser::addPicture(from, Qt::red);
    CEmoticonTestUser::writeGroupXml(from + "/UserDefine.xml", {QFileInfo(item.imagePath).fileName()});
    CommonFun::getGlobalData()->setEmoticonGroup(QStringLiteral("a"), {item});

    picker()->slot_triggerGroupAction(QStringLiteral("a"), QObject::tr("delGroup"));
    DeleteEmoGroupWidget *dialog = picker()->deleteGroupDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // The targets are the self-defined group and the other user group, not a itself.
    QCOMPARE(dialog->targetGroups(), (QStringList{CEmoticonGroupKeys::selfDefineKey(), "b"}));
    // Calls the dialog's result slot directly: delete a and move its pictures into b.
    picker()->slot_delEmoGroup(DeleteEmoGroupWidget::DeleteAndMove, QStringLiteral("a"), QStringLiteral("b"));
    QCOMPARE(picker()->userGroups(), QStringList{"b"});
    QCOMPARE(picker()->currentGroup(), QStringLiteral("b"));
    QVERIFY(m_world->user().waitForJobs());
    // QTRY_COMPARE polls because b's list in the manager fills in only after the move.
    QTRY_COMPARE(manager->getEmoticonByGroup(QStringLiteral("b")).size(), 1);
    QVERIFY(!QFileInfo::exists(from));
    QCOMPARE(storedGroups(), QStringList{"b"});
}

void TstGroupBar::deleteIntoAGroupWithoutAFolderChangesNothing()
{
    // "b" lost its folder key: the manager has nowhere to move "a"'s
    // pictures and refuses, so the bar keeps "a" as well.
    m_world->user().writeGroupIni({QStringLiteral("a"), QStringLiteral("b")},
                                  {{QStringLiteral("a"), QStringLiteral("UserAdd2401011200100")}});
    // The picker is opened here rather than through openWith, which would give b a folder.
    m_world->request(QStringLiteral("chat"), QPoint(300, 700), 1, true);
    QVERIFY(m_world->waitForUserGroups());
    CEmoticonManager *manager = m_world->user().manager();
    const QString from = manager->getEmoFolder(QStringLiteral("a"));
    const QString picture = CEmoticonTestUser::addPicture(from, Qt::red);
    button("a")->click();
    // Recorded to show the bar looks the same after the refusal.
    const QStringList shown = picker()->shownGroupButtons();

    picker()->slot_delEmoGroup(DeleteEmoGroupWidget::DeleteAndMove, QStringLiteral("a"), QStringLiteral("b"));
    QCOMPARE(picker()->userGroups(), (QStringList{"a", "b"}));
    QCOMPARE(picker()->shownGroupButtons(), shown);
    QCOMPARE(picker()->currentGroup(), QStringLiteral("a"));
    QCOMPARE(manager->getGroupList(), (QStringList{"a", "b"}));
    QVERIFY(m_world->user().waitForJobs());
    QCOMPARE(storedGroups(), (QStringList{"a", "b"}));
    // The picture in a's folder is still on disk.
    QVERIFY(QFileInfo::exists(picture));
}

void TstGroupBar::deleteWhileAnAddRuns()
{
    openWith({QStringLiteral("a")});
    // The source picture is made in the temp folder, outside the user's store.
    const QString picture = CEmoticonTestUser::addPicture(QDir::tempPath() + "/bar-in", Qt::red);
    CEmoticonFileDialogs::answerOpenFiles(
        [picture](const QString &, const QString &, const QString &) { return QStringList{picture}; });
    picker()->AddEmotion();
    CEmoticonFileDialogs::answerOpenFiles({});
    // The add is still running when the delete arrives.
    QVERIFY(picker()->isBusy());
    CDialogScript script({CDialogScript::close()});
    // The delete is refused with a message that the add is unfinished; the script closes that
    // message, and a stays.
    picker()->slot_delEmoGroup(DeleteEmoGroupWidget::DeleteAll, QStringLiteral("a"), QString());
    QVERIFY(script.done());
    QVERIFY2(script.seen.first().contains(QStringLiteral("表情添加未完成！")), qPrintable(script.seen.first()));
    QCOMPARE(picker()->userGroups(), QStringList{"a"});
    // The add finishes before its source picture is removed.
    QVERIFY(m_world->user().waitForJobs());
    QFile::remove(picture);
}

void TstGroupBar::reorder()
{
    openWith({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Worked order: top on c gives c,a,b; front on b gives c,b,a; back on c gives b,c,a.
    picker()->slot_triggerGroupAction(QStringLiteral("c"), QObject::tr("topPostion"));
    QCOMPARE(picker()->userGroups(), (QStringList{"c", "a", "b"}));
    picker()->slot_triggerGroupAction(QStringLiteral("b"), QObject::tr("moveFrontGroup"));
    QCOMPARE(picker()->userGroups(), (QStringList{"c", "b", "a"}));
    picker()->slot_triggerGroupAction(QStringLiteral("c"), QObject::tr("moveBackGroup"));
    QCOMPARE(picker()->userGroups(), (QStringList{"b", "c", "a"}));
    // The ends stay where they are.
    picker()->moveGroupFront(QStringLiteral("b"));
    picker()->moveGroupBack(QStringLiteral("a"));
    QCOMPARE(picker()->userGroups(), (QStringList{"b", "c", "a"}));
    QCOMPARE(storedGroups(), (QStringList{"b", "c", "a"}));
    // The buttons after the self-defined one show the same order.
    QCOMPARE(picker()->shownGroupButtons().mid(1), (QStringList{"b", "c", "a"}));
    QVERIFY(keepTestShot(picker(), QStringLiteral("groupbar")));
}

ORVANE_TEST_MAIN(TstGroupBar)
#include "tst_groupbar.moc"
