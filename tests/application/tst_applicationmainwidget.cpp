#include "ApplicationItemListView.h"
#include "ApplicationItemListViewEx.h"
#include "ApplicationItemRoles.h"
#include "ApplicationMainWidget.h"
#include "CApplicationDialog.h"
#include "CApplicationManager.h"
#include "CMainWindowNew.h"
#include "CSearchLineEditEx.h"
#include "CShellServices.h"
#include "CTestRunner.h"
#include "CWorkbenchShell.h"
#include "CWorkbenchViewWorld.h"

#include <QDir>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using namespace ApplicationItemRoles;

namespace {

const QString Root = QStringLiteral("root");

CApplicationData entry(const QString &code, const QString &parent, const QString &name, const QString &sortKey,
                       int groupType = ApplicationType)
{
    CApplicationData app;
    app.appCode = code;
    app.parentId = parent;
    app.name = name;
    app.sortKey = sortKey;
    app.groupType = groupType;
    app.pcLevel = parent.isEmpty() ? 0 : 1;
    return app;
}

// The user's tree: one category with an application, a group with four
// applications and a group without any.
QList<CApplicationData> tree()
{
    return {
        entry(Root, QString(), QStringLiteral("root"), QStringLiteral("1"), 1),
        entry(QStringLiteral("cat"), Root, QStringLiteral("category"), QStringLiteral("11"), CategoryType),
        entry(QStringLiteral("office"), QStringLiteral("cat"), QStringLiteral("Office"), QStringLiteral("1101"), 1),
        entry(QStringLiteral("solo"), QStringLiteral("cat"), QStringLiteral("Solo"), QStringLiteral("1102")),
        entry(QStringLiteral("hollow"), QStringLiteral("cat"), QStringLiteral("Hollow"), QStringLiteral("1103"), 1),
        entry(QStringLiteral("mail"), QStringLiteral("office"), QStringLiteral("MAIL Box"), QStringLiteral("110101")),
        entry(QStringLiteral("stats"), QStringLiteral("office"), QStringLiteral("投票统计"), QStringLiteral("110102")),
        entry(QStringLiteral("iapp105"), QStringLiteral("office"), QStringLiteral("Conference"),
              QStringLiteral("110103")),
        entry(QStringLiteral("iapp107"), QStringLiteral("office"), QStringLiteral("Media"), QStringLiteral("110104")),
    };
}

QStringList codesOf(const QStandardItemModel *model)
{
    QStringList codes;
    for (int i = 0; i < model->rowCount(); ++i)
        codes.append(model->item(i)->data(AppCode).toString());
    return codes;
}

} // namespace

class TstApplicationMainWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void treeFillsBothSides();
    void voiceConferenceFollowsItsSwitch();
    void removingTheLastEntryShowsTheEmptyPage();
    void search_data();
    void search();
    void unsubscribedApplicationLeavesBothSides();
    void centreTileOpensTheApplicationCentre();
    void pageShowsInTheMainWindow();

private:
    QMultiMap<QString, CApplicationData> childIndex() const;

    std::unique_ptr<CWorkbenchViewWorld> m_world;
    std::unique_ptr<ApplicationMainWidget> m_panel;
};

void TstApplicationMainWidget::initTestCase()
{
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    m_world = std::make_unique<CWorkbenchViewWorld>();
    QVERIFY(m_world->start());
    // The tree as a previous session stored it: the manager reads it, root
    // and all, before it asks the service, which has nothing to say.
    for (const CApplicationData &app : tree())
        CApplicationManager::instance()->saveApplicationToDB(app);
    CApplicationManager::instance()->loadApplicationFromDB();
    QString root;
    bool tip = false;
    CApplicationManager::instance()->getRootApplication(root, tip);
    QCOMPARE(root, Root);
}

void TstApplicationMainWidget::init()
{
    // The voice conference's switch is off, the video one on.
    CommonFun::setFeatureList({ { QStringLiteral("VIDEO"), QStringLiteral("1") } });
    // The panel asks the manager for its tree while it is being built.
    m_panel = std::make_unique<ApplicationMainWidget>();
    m_panel->setAttribute(Qt::WA_DeleteOnClose, false);
}

void TstApplicationMainWidget::cleanup()
{
    m_panel.reset();
}

QMultiMap<QString, CApplicationData> TstApplicationMainWidget::childIndex() const
{
    QMultiMap<QString, CApplicationData> index;
    for (const CApplicationData &app : tree())
        index.insert(app.parentId, app);
    return index;
}

void TstApplicationMainWidget::treeFillsBothSides()
{
    const ApplicationMainWidgetForm &ui = m_panel->form();
    // A group without children of its own stays out of the list.
    QCOMPARE(codesOf(ui.appListView->itemModel()), (QStringList{ "office", "solo" }));
    QCOMPARE(m_panel->currentCode(), QStringLiteral("office"));
    QCOMPARE(ui.rightStackedWidget->currentIndex(), int(ApplicationMainWidgetForm::ApplicationsPage));
    // The centre's tile leads; the voice conference waits for its switch.
    QCOMPARE(codesOf(ui.listViewEx->itemModel()), (QStringList{ "-1", "mail", "stats", "iapp107" }));

    // An application without children leaves the default picture.
    m_panel->slot_loadSubApp(QStringLiteral("solo"));
    QCOMPARE(ui.rightStackedWidget->currentIndex(), int(ApplicationMainWidgetForm::DefaultPicturePage));
    QCOMPARE(ui.listViewEx->applicationCount(), 0);

    // A later tree keeps the entry the user chose.
    m_panel->slot_addApplication(Root, childIndex());
    QCOMPARE(m_panel->currentCode(), QStringLiteral("solo"));
}

void TstApplicationMainWidget::voiceConferenceFollowsItsSwitch()
{
    CommonFun::setFeatureList({ { QStringLiteral("VOIP"), QStringLiteral("1") } });
    m_panel->slot_loadSubApp(QStringLiteral("office"));
    // Now the video switch is the one that is off.
    QCOMPARE(codesOf(m_panel->form().listViewEx->itemModel()), (QStringList{ "-1", "mail", "stats", "iapp105" }));
}

void TstApplicationMainWidget::removingTheLastEntryShowsTheEmptyPage()
{
    const ApplicationMainWidgetForm &ui = m_panel->form();
    m_panel->slot_deleteApplicationFromListView(QStringLiteral("office"));
    QCOMPARE(ui.stackedWidget->currentIndex(), int(ApplicationMainWidgetForm::EntriesPage));
    m_panel->slot_deleteApplicationFromListView(QStringLiteral("solo"));
    QCOMPARE(ui.stackedWidget->currentIndex(), int(ApplicationMainWidgetForm::NothingFoundPage));
}

void TstApplicationMainWidget::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<int>("page");

    const int results = ApplicationMainWidgetForm::SearchPage;
    QTest::newRow("name, other case") << "mail" << QStringList{ "mail" } << results;
    QTest::newRow("Chinese name as typed") << "投票" << QStringList{ "stats" } << results;
    QTest::newRow("pinyin of a Chinese name") << "tongji" << QStringList{ "stats" } << results;
    QTest::newRow("pinyin in capitals") << "TouPiao" << QStringList{ "stats" } << results;
    QTest::newRow("an entry of the left list") << "solo" << QStringList{ "solo" } << results;
    QTest::newRow("the centre's tile is never found")
        << QObject::tr("appcenter") << QStringList() << int(ApplicationMainWidgetForm::NothingFoundPage);
    QTest::newRow("nothing") << "zzz" << QStringList() << int(ApplicationMainWidgetForm::NothingFoundPage);
}

void TstApplicationMainWidget::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    QFETCH(int, page);
    const ApplicationMainWidgetForm &ui = m_panel->form();

    ui.lineEdit->setText(text);
    QCOMPARE(ui.stackedWidget->currentIndex(), int(ApplicationMainWidgetForm::SearchPage));
    // The search runs once the typing has paused.
    m_panel->slot_sreachApp();

    QCOMPARE(codesOf(ui.searchListView->itemModel()), found);
    QCOMPARE(ui.stackedWidget->currentIndex(), page);

    ui.lineEdit->setText(QString());
    QCOMPARE(ui.stackedWidget->currentIndex(), int(ApplicationMainWidgetForm::EntriesPage));
    QCOMPARE(ui.searchListView->itemModel()->rowCount(), 0);
}

void TstApplicationMainWidget::unsubscribedApplicationLeavesBothSides()
{
    const ApplicationMainWidgetForm &ui = m_panel->form();
    m_panel->slot_NotifyApplicationOperationResult(QStringLiteral("mail"), 0, false);
    QVERIFY(codesOf(ui.listViewEx->itemModel()).contains(QStringLiteral("mail")));

    m_panel->slot_NotifyApplicationOperationResult(QStringLiteral("mail"), 0, true);
    QVERIFY(!codesOf(ui.listViewEx->itemModel()).contains(QStringLiteral("mail")));
    ui.lineEdit->setText(QStringLiteral("mail"));
    m_panel->slot_sreachApp();
    QCOMPARE(ui.searchListView->itemModel()->rowCount(), 0);
}

void TstApplicationMainWidget::centreTileOpensTheApplicationCentre()
{
    ApplicationItemListViewEx *tiles = m_panel->form().listViewEx;
    m_panel->resize(770, 443);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    tiles->doItemsLayout();
    const QRect centre = tiles->visualRect(tiles->itemModel()->item(0)->index());

    QTest::mouseClick(tiles->viewport(), Qt::LeftButton, {}, centre.center());

    QVERIFY(CApplicationDialog::instance()->isVisible());
    CApplicationDialog::instance()->close();
}

void TstApplicationMainWidget::pageShowsInTheMainWindow()
{
    CWorkbenchShell::registerWithShell();
    CMainWindowNew window;
    window.slot_buttonClicked(2);

    auto *pages = window.findChild<QStackedWidget *>(QStringLiteral("mainStackedWidget"));
    QVERIFY(pages);
    QCOMPARE(pages->currentIndex(), 2);
    QWidget *shown = pages->currentWidget()->findChild<ApplicationMainWidget *>();
    QVERIFY(shown);
    QCOMPARE(shown, ApplicationMainWidget::instance());
    CShellServices::instance().workbench.setObject(nullptr);
}

ORVANE_TEST_MAIN(TstApplicationMainWidget)
#include "tst_applicationmainwidget.moc"
