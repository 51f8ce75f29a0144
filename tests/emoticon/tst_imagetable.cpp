/*
 * Tests CImageTable, the grid of one emoticon group, against a new CEmoticonTestUser in each test.
 * grid() builds a 425-wide, 7-column table for a group, writes coloured pictures to the group's
 * folder, lists them in its UserDefine.xml and the global table, and loads them into the grid.
 * m_pictures keeps their paths in order, so later lists of cells can be compared to them. Menu
 * tests call prepareMenuFor on a row before triggering an action; the request then goes to the
 * manager, the cells change only if it accepts, and file changes are checked after waitForJobs.
 */
#include "CEmoticonGroupKeys.h"
#include "CEmoticonManager.h"
#include "CEmoticonTestUser.h"
#include "CGlobalData.h"
#include "CommonFun.h"
#include "CImageTable.h"
#include "CMenuEx.h"
#include "CModalDialogDriver.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "DpiScale.h"
#include "ImageTableDelegate.h"

#include <QAction>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The grid of one emoticon group: its cells, its menu for the user's own
// groups, what it asks of the manager and what it changes once the manager
// took a request.
class TstImageTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cellSize_data();
    void cellSize();
    void cellsCarryTheirEmoticon();
    void builtInPacksHaveNoMenu_data();
    void builtInPacksHaveNoMenu();
    void menuRules();
    void clickReportsTheEmoticon();
    void refusedRequestsLeaveTheCells();
    void acceptedRequestsChangeTheCells();
    void finishedMoveRemovesThePicturesCell();
    void deleteAllAsksFirst();
    void delegatePlacesThePicture();
    void previewOfACell();

private:
    // Gives the caller ownership of the table; each call replaces m_pictures with the new group's
    // paths.
    std::unique_ptr<CImageTable> grid(const QString &group, int pictures);

    // Made anew in init under grid1, grid2 and so on, so groups and files never carry over between
    // tests.
    std::unique_ptr<CEmoticonTestUser> m_user;
    QStringList m_pictures;
    int m_run = 0;
};

void TstImageTable::initTestCase()
{
    // Built-in pack resources are found relative to the test binary's folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

void TstImageTable::init()
{
    m_user = std::make_unique<CEmoticonTestUser>(QStringLiteral("grid%1").arg(++m_run));
}

void TstImageTable::cleanup()
{
    m_user.reset();
}

std::unique_ptr<CImageTable> TstImageTable::grid(const QString &group, int pictures)
{
    auto table = std::make_unique<CImageTable>();
    // Width 425 and 7 columns, as in the classic and selfDefine rows of cellSize.
    table->setFixedWidth(425);
    table->setGroupName(group);
    table->setColumnCount(7);
    const QString folder = m_user->manager()->getEmoFolder(group);
    m_pictures.clear();
    QList<EmoticonItem> items;
    for (int i = 0; i < pictures; ++i) {
        EmoticonItem item;
        // The hue steps by 40 degrees, so the largest grid of nine pictures ends at 320, inside
        // the 0 to 359 range.
        item.imagePath = CEmoticonTestUser::addPicture(folder, QColor::fromHsv(i * 40, 200, 200));
        m_pictures << item.imagePath;
        items << item;
    }
    // The lambda runs at once to turn the stored paths into the file names the group list holds.
    CEmoticonTestUser::writeGroupXml(folder + "/UserDefine.xml", [&] {
        QStringList names;
        for (const QString &path : m_pictures)
            names << QFileInfo(path).fileName();
        return names;
    }());
    CommonFun::getGlobalData()->setEmoticonGroup(group, items);
    // The same items go to the global table and to the grid, so the grid's and manager's views
    // agree.
    table->setEmoticonList(items);
    return table;
}

void TstImageTable::cellSize_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("size");
    const QString selfDefine = CEmoticonGroupKeys::selfDefineKey();
    // The cell side depends on the group as well as on the width and columns. At width 425:
    // default with 10 columns gives 41, classic with 7 gives 59 and selfDefine with 7 gives 58.
    // With 0 columns the side stays 39.
    QTest::newRow("default, 10") << CEmoticonGroupKeys::key(CEmoticonGroupKeys::DefaultId) << 10 << 41;
    QTest::newRow("classic, 7") << CEmoticonGroupKeys::key(CEmoticonGroupKeys::ClassicId) << 7 << 59;
    QTest::newRow("selfDefine, 7") << selfDefine << 7 << 58;
    QTest::newRow("no columns keeps the size") << selfDefine << 0 << 39;
}

void TstImageTable::cellSize()
{
    QFETCH(QString, group);
    QFETCH(int, columns);
    QFETCH(int, size);
    CImageTable table;
    table.setFixedWidth(425);
    table.setGroupName(group);
    table.setColumnCount(columns);
    QCOMPARE(table.cellSize(), size);
    // A cell added afterwards reports that side in both directions as its size hint.
    table.addEmoticonByPath(QStringLiteral("/x.png"));
    QCOMPARE(table.model()->index(0, 0).data(Qt::SizeHintRole).toSize(), QSize(size, size));
}

void TstImageTable::cellsCarryTheirEmoticon()
{
    CImageTable table;
    EmoticonItem item;
    item.explain = QStringLiteral("微笑");
    item.shortcut = QStringLiteral("/:wx");
    item.imagePath = QStringLiteral("/p/a.gif");
    item.showImagePath = QStringLiteral("/p/a.png");
    table.addEmoticon(item);
    table.addEmoticonByPath(QStringLiteral("/p/b.png"));
    const QModelIndex first = table.model()->index(0, 0);
    QCOMPARE(first.data(CImageTable::ImagePathRole).toString(), item.imagePath);
    QCOMPARE(first.data(CImageTable::DisplayImageRole).toString(), item.showImagePath);
    QCOMPARE(first.data(CImageTable::ShortcutRole).toString(), item.shortcut);
    // The tooltip puts the explanation and the shortcut in bold on white. A cell added by path
    // alone has no tooltip and shows its own path.
    QCOMPARE(first.data(Qt::ToolTipRole).toString(), QStringLiteral("<b style=\"background:white;\">微笑 /:wx</b>"));
    const QModelIndex second = table.model()->index(1, 0);
    QCOMPARE(second.data(CImageTable::DisplayImageRole).toString(), QStringLiteral("/p/b.png"));
    QVERIFY(second.data(Qt::ToolTipRole).toString().isEmpty());
    // The second cell reports the hover frame until stopPreview.
    QVERIFY(second.data(CImageTable::HoverFrameRole).toBool());
    table.stopPreview();
    QVERIFY(!second.data(CImageTable::HoverFrameRole).toBool());
    // clearTable leaves the grid empty.
    table.clearTable();
    QVERIFY(table.isTableEmpty());
}

void TstImageTable::builtInPacksHaveNoMenu_data()
{
    QTest::addColumn<QString>("group");
    // One row per built-in pack, named by its id.
    for (const char *id : {CEmoticonGroupKeys::DefaultId, CEmoticonGroupKeys::ClassicId,
                           CEmoticonGroupKeys::SmallLionId, CEmoticonGroupKeys::DragonBallId,
                           CEmoticonGroupKeys::GrvlId})
        QTest::newRow(id) << CEmoticonGroupKeys::key(id);
}

void TstImageTable::builtInPacksHaveNoMenu()
{
    QFETCH(QString, group);
    CImageTable table;
    table.setGroupName(group);
    table.addEmoticonByPath(QStringLiteral("/x.png"));
    // A built-in pack offers no menu for any cell, so prepareMenuFor refuses even an existing row.
    QVERIFY(!table.prepareMenuFor(0));
}

void TstImageTable::menuRules()
{
    const QString selfDefine = CEmoticonGroupKeys::selfDefineKey();
    auto own = grid(selfDefine, 2);
    // Row 0 is already first, so move-to-first is off; row 1 turns it on. Row 5 is past the two
    // cells and is refused.
    QVERIFY(own->prepareMenuFor(0));
    QVERIFY(!own->moveToFirstAction()->isEnabled());
    // No other group to move to.
    QVERIFY(!own->moveToMenu()->isEnabled());
    QVERIFY(own->prepareMenuFor(1));
    QVERIFY(own->moveToFirstAction()->isEnabled());
    QVERIFY(!own->prepareMenuFor(5));

    m_user->manager()->addGroup(QStringLiteral("cats"));
    m_user->manager()->addGroup(QStringLiteral("dogs"));
    auto cats = grid(QStringLiteral("cats"), 1);
    QVERIFY(cats->prepareMenuFor(0));
    QVERIFY(cats->moveToMenu()->isEnabled());
    QStringList targets;
    for (QAction *action : cats->moveToMenu()->actions())
        targets << action->text();
    // The move-to menu lists every user group but the current one, here the default group and then
    // dogs.
    QCOMPARE(targets, (QStringList{selfDefine, "dogs"}));
}

void TstImageTable::clickReportsTheEmoticon()
{
    CImageTable table;
    table.setGroupName(QStringLiteral("g"));
    EmoticonItem item;
    item.shortcut = QStringLiteral("/:wx");
    item.imagePath = QStringLiteral("/p/a.gif");
    table.addEmoticon(item);
    QSignalSpy chosen(&table, &CImageTable::signal_selectEmoticon);
    // One signal whose arguments are the group, the shortcut and the image path.
    table.slot_itemClicked(table.model()->index(0, 0));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first(), (QList<QVariant>{"g", "/:wx", "/p/a.gif"}));
}

void TstImageTable::refusedRequestsLeaveTheCells()
{
    const QString selfDefine = CEmoticonGroupKeys::selfDefineKey();
    auto table = grid(selfDefine, 3);
    // An add waits: the manager refuses the grid's requests.
    m_user->manager()->setCurrentGroup(selfDefine);
    m_user->manager()->setImagePathList({CEmoticonTestUser::addPicture(QDir::tempPath() + "/grid-in", Qt::black)});
    m_user->manager()->startImageThread(CEmoticonManager::AddJob);
    QVERIFY(m_user->manager()->isBusy());
    const QStringList before = table->imagePaths();
    QVERIFY(table->prepareMenuFor(2));
    table->slot_triggerAction(table->moveToFirstAction());
    QVERIFY(table->prepareMenuFor(1));
    // Action 2 of the context menu deletes the chosen cell.
    table->slot_triggerAction(table->contextMenu()->actions().at(2));
    QCOMPARE(table->imagePaths(), before);
    QVERIFY(m_user->waitForJobs());
    // Refused requests leave all three files on disk after the job ends.
    for (const QString &path : before)
        QVERIFY(QFileInfo::exists(path));
}

void TstImageTable::acceptedRequestsChangeTheCells()
{
    const QString selfDefine = CEmoticonGroupKeys::selfDefineKey();
    auto table = grid(selfDefine, 3);
    QVERIFY(table->prepareMenuFor(2));
    table->slot_triggerAction(table->moveToFirstAction());
    // Moving row 2 to the front gives the order p2, p0, p1.
    QCOMPARE(table->imagePaths(), (QStringList{m_pictures.at(2), m_pictures.at(0), m_pictures.at(1)}));
    QVERIFY(table->prepareMenuFor(1));
    table->slot_triggerAction(table->contextMenu()->actions().at(2));
    // Row 1 is now p0, so deleting it leaves p2 and p1.
    QCOMPARE(table->imagePaths(), (QStringList{m_pictures.at(2), m_pictures.at(1)}));
    QVERIFY(m_user->waitForJobs());
    // The deleted picture's file is gone once the job ends, and the manager's list now starts with
    // p2.
    QVERIFY(!QFileInfo::exists(m_pictures.at(0)));
    QCOMPARE(m_user->manager()->getEmoticonByGroup(selfDefine).first().imagePath, m_pictures.at(2));
}

void TstImageTable::finishedMoveRemovesThePicturesCell()
{
    const QString selfDefine = CEmoticonGroupKeys::selfDefineKey();
    m_user->manager()->addGroup(QStringLiteral("cats"));
    auto table = grid(selfDefine, 3);
    QVERIFY(table->prepareMenuFor(0));
    // Row 0 moves to the first entry of the move-to menu; cats is the only other group.
    table->slot_moveToGroup(table->moveToMenu()->actions().first());
    // The user right-clicks another cell before the move ends.
    QVERIFY(table->prepareMenuFor(2));
    QVERIFY(m_user->waitForJobs());
    // When the move ends, the moved picture's cell is removed, not the row chosen later.
    QCOMPARE(table->imagePaths(), (QStringList{m_pictures.at(1), m_pictures.at(2)}));
    // A notice for another group, or of a failure, changes nothing.
    table->slot_moveToOtherSuccess(true, QStringLiteral("cats"), m_pictures.at(1));
    table->slot_moveToOtherSuccess(false, selfDefine, m_pictures.at(1));
    QCOMPARE(table->imagePaths().size(), 2);
}

void TstImageTable::deleteAllAsksFirst()
{
    const QString selfDefine = CEmoticonGroupKeys::selfDefineKey();
    auto table = grid(selfDefine, 2);
    QSignalSpy handled(table.get(), &CImageTable::signal_deleteAllEmotion);
    // Action 3 deletes everything. The signal fires on both tries, but the cells are cleared and
    // files deleted only when the dialog is confirmed.
    QAction *deleteAll = table->contextMenu()->actions().at(3);
    // The next modal dialog is closed without confirming; the second script invokes its slot_Ok
    // instead.
    CModalDialogDriver::whenModal([](QWidget *dialog) { dialog->close(); });
    table->slot_triggerAction(deleteAll);
    QCOMPARE(handled.count(), 1);
    QCOMPARE(table->imagePaths().size(), 2);
    CModalDialogDriver::whenModal([](QWidget *dialog) {
        QMetaObject::invokeMethod(dialog, "slot_Ok");
    });
    table->slot_triggerAction(deleteAll);
    QCOMPARE(handled.count(), 2);
    QVERIFY(table->isTableEmpty());
    QVERIFY(m_user->waitForJobs());
    for (const QString &path : m_pictures)
        QVERIFY(!QFileInfo::exists(path));
}

void TstImageTable::delegatePlacesThePicture()
{
    // targetRect centres a 24-pixel picture in a 40-pixel cell at (40 - 24) / 2 = 8. A 64-pixel
    // one shrinks to 40 - 2 * 4 = 32 and starts at 10 + 4 = 14. On hover, the 24-pixel one moves
    // up to y 7 and its height grows to 25. A 38-pixel one at 1 becomes 30 wide at 5.
    const int m = 4;
    // A picture smaller than the cell sits in its middle at its own size.
    QCOMPARE(ImageTableDelegate::targetRect(QRect(0, 0, 40, 40), QSize(24, 24), m), QRect(8, 8, 24, 24));
    // A larger one fills the cell less the margin.
    QCOMPARE(ImageTableDelegate::targetRect(QRect(10, 10, 40, 40), QSize(64, 64), m), QRect(14, 14, 32, 32));
    // Under the pointer the small one grows a pixel upward.
    QCOMPARE(ImageTableDelegate::hoverTargetRect(QRect(0, 0, 40, 40), QRect(8, 8, 24, 24), m), QRect(8, 7, 24, 25));
    // One that nearly fills the cell moves in by the margin on every side.
    QCOMPARE(ImageTableDelegate::hoverTargetRect(QRect(0, 0, 40, 40), QRect(1, 1, 38, 38), m), QRect(5, 5, 30, 30));
}

void TstImageTable::previewOfACell()
{
    auto table = grid(CEmoticonGroupKeys::selfDefineKey(), 9);
    table->resize(425, 200);
    table->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.get()));
    // With seven columns model row 6 sits at the grid's right edge.
    const QRect last = table->visualRect(table->model()->index(6, 0));
    QTest::mouseMove(table->viewport(), last.center());
    // The preview appears some time after the pointer arrives, so the check retries.
    QTRY_VERIFY(table->previewLabel() && table->previewLabel()->isVisible());
    // At the right edge the preview opens on the cell's left.
    QVERIFY(table->previewLabel()->geometry().right() <= last.left());
    QVERIFY(keepTestShot(table.get(), QStringLiteral("imagetable")));
    table->stopPreview();
    // stopPreview removes the preview label altogether, not just hides it.
    QVERIFY(!table->previewLabel());
}

ORVANE_TEST_MAIN(TstImageTable)
#include "tst_imagetable.moc"
