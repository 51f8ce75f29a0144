/*
 * Drives the group-delete and add-to-group dialogs directly through their public slots and named
 * child widgets. Each test function and each data row gets a fresh CEmoticonTestUser, so groups
 * added in one never reach another. Delete-dialog tests read the outcome from signal_delEmoGroup
 * through a QSignalSpy. Add-dialog tests compare the groups the dialog offers with what the
 * manager holds once its queued jobs have drained. Group names are scripted with CDialogScript
 * before slot_AddGroup is called.
 */
#include "AddEmoSelectWidget.h"
#include "CDialogScript.h"
#include "CEmoticonGroupKeys.h"
#include "CEmoticonManager.h"
#include "CEmoticonTestUser.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestTranslation.h"
#include "ComboboxEx.h"
#include "DeleteEmoGroupWidget.h"
#include "PushButtonEx.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The two small group dialogs: the one that decides what becomes of a
// deleted group's emoticons, and the one that adds offered pictures to a
// group.
class TstEmoticonDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void deleteDialogOffersTheOtherGroups();
    void deleteDialogKeepsItsChoice();
    void deleteDialogCancelSaysNothing();
    void addDialogOffersTheGroups();
    void addDialogWithAMissingPicture_data();
    void addDialogWithAMissingPicture();
    void addDialogMakesAGroup();
    void addDialogRefusesNames_data();
    void addDialogRefusesNames();
    void looksRight();

private:
    // Shared by every test function: validated once in initTestCase and used as the root for
    // source pictures.
    CTestEnvironment m_env;
    // Installed once for the whole run, so every dialog is built with Chinese text.
    CTestTranslation m_translation;
    // Made in init and destroyed in cleanup, so each test function, and each row of a data-driven
    // test, starts with its own user store.
    std::unique_ptr<CEmoticonTestUser> m_user;
    // Makes user names distinct: the increment runs before arg, so the first user is dialogs1, the
    // second dialogs2.
    int m_run = 0;
};

void TstEmoticonDialogs::initTestCase()
{
    QVERIFY(m_env.isValid());
    // Relative paths then resolve against the test binary's folder, whatever folder the runner was
    // started from.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // Both the seven-character name limit in addDialogMakesAGroup and the label-width check in
    // looksRight are measured under this translation.
    QVERIFY(m_translation.install(QStringLiteral("zh_CN")));
}

void TstEmoticonDialogs::init()
{
    m_user = std::make_unique<CEmoticonTestUser>(QStringLiteral("dialogs%1").arg(++m_run));
}

void TstEmoticonDialogs::cleanup()
{
    m_user.reset();
}

void TstEmoticonDialogs::deleteDialogOffersTheOtherGroups()
{
    DeleteEmoGroupWidget dialog;
    auto *keep = dialog.findChild<QRadioButton *>(QStringLiteral("deleteSaveRadioBtn"));
    // Before showForGroup runs, keep-and-move is already preselected, and deleteType agrees with
    // the button.
    QVERIFY(keep->isChecked());
    QCOMPARE(dialog.deleteType(), int(DeleteEmoGroupWidget::DeleteAndMove));
    // The list holds the deleted group twice. The expected targets drop it both times and put the
    // self-define key first, so a group is never offered as its own target.
    dialog.showForGroup(QStringLiteral("cats"), {QStringLiteral("cats"), QStringLiteral("dogs"), QStringLiteral("cats")});
    QCOMPARE(dialog.targetGroups(), (QStringList{CEmoticonGroupKeys::selfDefineKey(), "dogs"}));
    auto *combo = dialog.findChild<ComboboxEx *>(QStringLiteral("comboBox"));
    QCOMPARE(combo->currentText(), CEmoticonGroupKeys::selfDefineKey());

    QSignalSpy chosen(&dialog, &DeleteEmoGroupWidget::signal_delEmoGroup);
    // Calling the OK slot directly emits exactly once and hides the dialog. The arguments are the
    // type (1 with the keep button, 0 with delete-all in the next test), the group and the target.
    dialog.slot_getDelInfo();
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first(), (QList<QVariant>{1, "cats", CEmoticonGroupKeys::selfDefineKey()}));
    QVERIFY(!dialog.isVisible());
}

void TstEmoticonDialogs::deleteDialogKeepsItsChoice()
{
    DeleteEmoGroupWidget dialog;
    dialog.showForGroup(QStringLiteral("cats"), {QStringLiteral("cats")});
    auto *all = dialog.findChild<QRadioButton *>(QStringLiteral("deleteAllRadioBtn"));
    // The only group offered is the one being deleted, so there is no target, and delete-all sends
    // an empty string as the target.
    all->click();
    QCOMPARE(dialog.deleteType(), int(DeleteEmoGroupWidget::DeleteAll));
    QSignalSpy chosen(&dialog, &DeleteEmoGroupWidget::signal_delEmoGroup);
    dialog.slot_getDelInfo();
    QCOMPARE(chosen.first(), (QList<QVariant>{0, "cats", QString()}));

    // Opened again for another group, the choice stands.
    dialog.showForGroup(QStringLiteral("dogs"), {QStringLiteral("cats"), QStringLiteral("dogs")});
    // The same button pointer is still checked, so the dialog keeps its child widgets and their
    // state between showings.
    QVERIFY(all->isChecked());
    QCOMPARE(dialog.deleteType(), int(DeleteEmoGroupWidget::DeleteAll));
    dialog.findChild<QRadioButton *>(QStringLiteral("deleteSaveRadioBtn"))->click();
    // Index 1 is cats: index 0 is the self-define key, and dogs is left out as the group being
    // deleted.
    dialog.findChild<ComboboxEx *>(QStringLiteral("comboBox"))->setCurrentIndex(1);
    dialog.slot_getDelInfo();
    QCOMPARE(chosen.last(), (QList<QVariant>{1, "dogs", "cats"}));
}

void TstEmoticonDialogs::deleteDialogCancelSaysNothing()
{
    DeleteEmoGroupWidget dialog;
    // An empty group list still opens the dialog, and cancelling must emit nothing.
    dialog.showForGroup(QStringLiteral("cats"), {});
    QSignalSpy chosen(&dialog, &DeleteEmoGroupWidget::signal_delEmoGroup);
    // Emitting clicked() fires the button's connections without a real mouse press.
    emit dialog.findChild<PushButtonEx *>(QStringLiteral("btnCancel"))->clicked();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(chosen.count(), 0);
}

void TstEmoticonDialogs::addDialogOffersTheGroups()
{
    // Added through the manager before the dialog exists. The dialog lists the self-define key
    // first, then the manager's groups.
    m_user->manager()->addGroup(QStringLiteral("cats"));
    AddEmoSelectWidget dialog;
    // The path is never opened here; only the group list is under test.
    dialog.setPictures({QStringLiteral("/a.png")});
    QCOMPARE(dialog.allGroups(), (QStringList{CEmoticonGroupKeys::selfDefineKey(), "cats"}));
    QCOMPARE(dialog.currentGroup(), CEmoticonGroupKeys::selfDefineKey());
}

void TstEmoticonDialogs::addDialogWithAMissingPicture_data()
{
    QTest::addColumn<int>("present");
    QTest::addColumn<int>("missing");
    QTest::addColumn<bool>("added");
    // With only a missing picture, the dialog reports signal_picNotexist once and starts no add.
    // With a real picture beside it, nothing is reported and one add finishes.
    QTest::newRow("one, gone") << 0 << 1 << false;
    QTest::newRow("one there, one gone") << 1 << 1 << true;
}

void TstEmoticonDialogs::addDialogWithAMissingPicture()
{
    QFETCH(int, present);
    QFETCH(int, missing);
    QFETCH(bool, added);
    QStringList pictures;
    for (int i = 0; i < present; ++i)
        pictures << CEmoticonTestUser::addPicture(m_env.rootPath() + "/in", QColor::fromHsv(i * 60, 255, 255));
    for (int i = 0; i < missing; ++i)
        pictures << m_env.rootPath() + QStringLiteral("/in/gone%1.png").arg(i);
    AddEmoSelectWidget dialog;
    dialog.setPictures(pictures);
    dialog.show();
    QSignalSpy gone(&dialog, &AddEmoSelectWidget::signal_picNotexist);
    QSignalSpy finished(m_user->manager(), &CEmoticonManager::signal_addEmoticonFinished);
    dialog.slot_addEmoToGroup();
    // The dialog hides whether or not anything is added.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(gone.count(), added ? 0 : 1);
    // The add runs as a queued manager job, so finished signals are counted only after waiting.
    QVERIFY(m_user->waitForJobs());
    QCOMPARE(finished.count(), added ? 1 : 0);
    // No group was chosen, so the pictures land in the self-define group.
    QCOMPARE(m_user->manager()->getEmoticonByGroup(CEmoticonGroupKeys::selfDefineKey()).size(), added ? present : 0);
}

void TstEmoticonDialogs::addDialogMakesAGroup()
{
    m_user->manager()->addGroup(QStringLiteral("cats"));
    AddEmoSelectWidget dialog;
    dialog.setPictures({CEmoticonTestUser::addPicture(m_env.rootPath() + "/in", Qt::red)});
    // Seven Chinese characters fill the line; the eighth is cut.
    CDialogScript script({CDialogScript::type(QStringLiteral("一二三四五六七八"))});
    // One call both creates the group in the manager and makes it the dialog's current group, as
    // the next three checks show.
    dialog.slot_AddGroup();
    QVERIFY(script.done());
    const QString name = QStringLiteral("一二三四五六七");
    QCOMPARE(dialog.allGroups(), (QStringList{CEmoticonGroupKeys::selfDefineKey(), "cats", name}));
    QCOMPARE(dialog.currentGroup(), name);
    QCOMPARE(m_user->manager()->getGroupList(), (QStringList{"cats", name}));
    // The add goes to the newly made group, because it is now the dialog's current group.
    dialog.slot_addEmoToGroup();
    QVERIFY(m_user->waitForJobs());
    QCOMPARE(m_user->manager()->getEmoticonByGroup(name).size(), 1);
}

void TstEmoticonDialogs::addDialogRefusesNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    // Each row names a group name that must be refused, with the translated tip expected to appear
    // in the second prompt.
    QTest::newRow("commas only") << ",,," << QObject::tr("groupNameNoNull");
    QTest::newRow("selfDefine") << CEmoticonGroupKeys::selfDefineKey() << QObject::tr("groupNameExisted");
    QTest::newRow("a group there") << "cats" << QObject::tr("groupNameExisted");
    QTest::newRow("default pack") << CEmoticonGroupKeys::key(CEmoticonGroupKeys::DefaultId)
                                  << QObject::tr("groupNameExisted");
    QTest::newRow("dragonBall pack") << CEmoticonGroupKeys::key(CEmoticonGroupKeys::DragonBallId)
                                     << QObject::tr("groupNameExisted");
    QTest::newRow("classic pack") << "classic" << QObject::tr("groupNameExisted");
    QTest::newRow("a slash") << "a/b" << QObject::tr("groupNameBadCharacter");
}

void TstEmoticonDialogs::addDialogRefusesNames()
{
    QFETCH(QString, name);
    QFETCH(QString, tip);
    m_user->manager()->addGroup(QStringLiteral("cats"));
    AddEmoSelectWidget dialog;
    dialog.setPictures({});
    // Three scripted steps: the name is typed and accepted, then the tip that follows is closed.
    CDialogScript script({CDialogScript::type(name), CDialogScript::accept(), CDialogScript::close()});
    dialog.slot_AddGroup();
    QVERIFY(script.done());
    QCOMPARE(script.seen.size(), 3);
    // seen holds one entry per step, and the refusal tip is expected in the second one.
    QVERIFY2(script.seen.at(1).contains(tip), qPrintable(script.seen.at(1)));
    // Still only the self-define key and cats: the refused name reached neither the dialog nor the
    // manager.
    QCOMPARE(dialog.allGroups().size(), 2);
    QCOMPARE(m_user->manager()->getGroupList(), QStringList{"cats"});
}

void TstEmoticonDialogs::looksRight()
{
    DeleteEmoGroupWidget remove;
    remove.showForGroup(QStringLiteral("cats"), {QStringLiteral("cats"), QStringLiteral("dogs")});
    // Waiting for exposure ensures the screenshot shows painted content.
    QVERIFY(QTest::qWaitForWindowExposed(&remove));
    QVERIFY(keepTestShot(&remove, QStringLiteral("deleteemogroupwidget")));
    AddEmoSelectWidget add;
    add.setPictures({});
    add.show();
    QVERIFY(QTest::qWaitForWindowExposed(&add));
    QVERIFY(keepTestShot(&add, QStringLiteral("addemoselectwidget")));
    for (QWidget *window : {static_cast<QWidget *>(&remove), static_cast<QWidget *>(&add)}) {
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            // Labels hidden inside the window are skipped. A visible label narrower than its size
            // hint would show cut-off text, and that text becomes the failure message.
            if (label->isVisibleTo(window))
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        }
    }
}

ORVANE_TEST_MAIN(TstEmoticonDialogs)
#include "tst_emoticondialogs.moc"
