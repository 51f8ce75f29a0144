/*
 * Fills the signed-in user's theme and bubble lists and builds the theme or bubble grid from them.
 * It then checks the layout of title rows and three-wide cell rows. Clicks are sent to cells, and
 * each test reads back the current skin, the settings file and the events captured by the bus
 * recorder to see what a pick changed, saved and broadcast. init installs the bus recorder and a
 * main-program recorder before any view exists, and cleanup removes them before releasing the
 * user. The preview picture written in initTestCase gives the thumbnail test a known colour to
 * look for.
 */
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CMainProgramRecorder.h"
#include "CModifyConfigFile.h"
#include "CTestEnvironment.h"
#include "CTestFiles.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestSignedInUser.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "EventAddress.h"
#include "SkinBubbleTableView.h"
#include "SkinChangeDelegate.h"
#include "SkinItemRoles.h"
#include "SkinSelectTableView.h"

#include <QDir>
#include <QSettings>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// Starts from the default skin, so unset fields hold ordinary values. The theme colour is #0000
// plus a number from 10 to 99 taken from the id's hash, e.g. a hash of 205 gives 205 % 90 + 10 =
// 35 and #000035.
SysUIData theme(const QString &id, bool personality, const QString &preview = QString())
{
    SysUIData skin = CommonFun::getDefaultSysUIData();
    skin.setPackID(id);
    skin.setPackName(id + QStringLiteral(" name"));
    skin.setThemeName(id);
    skin.setPersonality(personality);
    skin.setPreviewBG(preview);
    skin.setThemeColor(QStringLiteral("#0000") + QString::number(qHash(id) % 90 + 10));
    return skin;
}

// Image names carry four widths, and the margins exceed them, so the derived padding is positive:
// left 30-20, 10-4, 10-4 and 15-10.
ChatBubbleData pack(const QString &id)
{
    ChatBubbleData bubbles;
    bubbles.setPackID(id);
    bubbles.setPackName(id);
    bubbles.setLeftImage(QStringLiteral("images/Bubbles/%1_left_20_4_4_10.png").arg(id));
    bubbles.setLeftMargin(QStringLiteral("30px 10px 10px 15px"));
    bubbles.setRightImage(QStringLiteral("images/Bubbles/%1_right_20_10_4_4.png").arg(id));
    bubbles.setRightMargin(QStringLiteral("30px 15px 10px 10px"));
    return bubbles;
}

// One text per row: "T:<title>" for a title row, else the cells' ids, "~"
// for an empty cell; a column without an item is left out.
QStringList layout(const QStandardItemModel &model)
{
    // A title row is recognised by its first cell alone. Other cells count as pack cells when they
    // carry the header role at all, whatever its value, so "~" marks an item with no such role.
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QStandardItem *first = model.item(row, 0);
        if (first && first->data(SkinItemRoles::SkinItemHeaderRole).toBool()) {
            rows << QStringLiteral("T:") + first->data(SkinItemRoles::SkinItemTitleRole).toString();
            continue;
        }
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column) {
            if (const QStandardItem *item = model.item(row, column))
                cells << (item->data(SkinItemRoles::SkinItemHeaderRole).isValid()
                              ? item->data(SkinItemRoles::SkinItemPackIdRole).toString()
                              : QStringLiteral("~"));
        }
        rows << cells.join(QLatin1Char(','));
    }
    return rows;
}

// A pointer move over the grid, as the system sends it to a tracking view.
void moveTo(CSkinGridView &view, const QPoint &position)
{
    // Sent to the viewport, where the view takes its mouse input; the global point is mapped from
    // the viewport, so the two positions agree.
    QMouseEvent move(QEvent::MouseMove, position, view.viewport()->mapToGlobal(position), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
}

} // namespace

// The theme and bubble grids of the skin window: how they lay out the lists,
// and what a click on a cell changes, saves and broadcasts.
class TstSkinPickers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void themeGrid_data();
    void themeGrid();
    void bubbleGrid_data();
    void bubbleGrid();
    void themePickSavesBothAndBroadcastsOnce();
    void themePickTakesTheFirstOfEqualIds();
    void themePickOfAVanishedThemeOnlyBroadcasts();
    void clicksOnTitlesAndEmptyCellsChangeNothing();
    void bubblePickLaysThePackOnTheCurrentTheme();
    void bubblesOffLeavesTheBubbleGridInert();
    void thumbnailsArePaintedWithTheirNames();

private:
    void click(CSkinGridView &view, int row, int column);
    QString savedSetting(const char *key) const;
    QVector<RecordedEvent> broadcasts() const;

    CTestEnvironment m_env;
    std::unique_ptr<CTestSignedInUser> m_user;
    std::unique_ptr<CMainProgramRecorder> m_mainProgram;
    QString m_preview;
};

void TstSkinPickers::initTestCase()
{
    QVERIFY(m_env.isValid());
    // The program folder becomes current, so relative paths, including a theme's preview, resolve
    // inside the test's own folder.
    QVERIFY(QDir::setCurrent(m_env.makeFolder(QStringLiteral("program"))));
    m_preview = QDir::current().absoluteFilePath(QStringLiteral("preview.png"));
    // A solid 180x150 picture in one known colour, which the thumbnail test samples back.
    QVERIFY(writeTestFile(m_preview, testPngBytes(QColor(0x20, 0x80, 0xf0), QSize(180, 150))));
}

void TstSkinPickers::init()
{
    dpiSetFactor(1.0);
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("alice"));
    // The current skin as start-up sets it.
    CommonFun::getSysUIData();
    // Installed before any view exists, so the broadcasts from the first click are captured.
    CBusRecorder::install(BusGuids::kestoview);
    m_mainProgram = std::make_unique<CMainProgramRecorder>();
}

void TstSkinPickers::cleanup()
{
    // Torn down in reverse order of init.
    m_mainProgram.reset();
    CBusRecorder::reset();
    m_user.reset();
    dpiResetFactor();
}

// Aims at the cell's centre on the viewport, then delivers the bus events queued by the click, so
// later reads see what the pick sent.
void TstSkinPickers::click(CSkinGridView &view, int row, int column)
{
    const QRect cell = view.visualRect(view.gridModel()->index(row, column));
    QVERIFY2(cell.isValid(), "no such cell on screen");
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    CBusRecorder::deliverPosted();
}

QString TstSkinPickers::savedSetting(const char *key) const
{
    // Waits for queued config writes so the read below sees them; a key never written reads back
    // as an empty string.
    CommonFun::getModifyConfigFile()->waitForPendingWrites();
    return QSettings(m_user->userSetting()->getNewConfigPath(), QSettings::IniFormat)
        .value(QLatin1String(key))
        .toString();
}

QVector<RecordedEvent> TstSkinPickers::broadcasts() const
{
    return CBusRecorder::events(4526);
}

void TstSkinPickers::themeGrid_data()
{
    QTest::addColumn<QList<SysUIData>>("themes");
    QTest::addColumn<QStringList>("rows");

    // The built-ins have the personality flag off, the packs have it on.
    const SysUIData g = theme("g", false), b = theme("b", false), y = theme("y", false);
    const SysUIData p1 = theme("p1", true), p2 = theme("p2", true), p3 = theme("p3", true), p4 = theme("p4", true);
    // With no list, both section titles still appear, each as its own row.
    QTest::newRow("no list yet") << QList<SysUIData>() << QStringList{"T:themecolor", "T:themepersonality"};
    QTest::newRow("built-ins only") << QList<SysUIData>{g, b, y}
                                    << QStringList{"T:themecolor", "g,b,y", "T:themepersonality"};
    // Cells are laid three to a row; the fourth pack opens a second row, padded with an empty
    // cell.
    QTest::newRow("built-ins and four packs")
        << QList<SysUIData>{g, b, y, p1, p2, p3, p4}
        << QStringList{"T:themecolor", "g,b,y", "T:themepersonality", "p1,p2,p3", "p4,~"};
    // The expected rows put the first three themes under the colour title whatever their flag. So
    // p1 sits there, and the personality section gets one empty cell.
    QTest::newRow("two colour themes")
        << QList<SysUIData>{g, b, p1} << QStringList{"T:themecolor", "g,b,p1", "T:themepersonality", "~"};
}

void TstSkinPickers::themeGrid()
{
    QFETCH(QList<SysUIData>, themes);
    QFETCH(QStringList, rows);
    m_user->globalData()->setThemeList(themes);

    SkinSelectTableView view;

    QCOMPARE(layout(*view.gridModel()), rows);
    // At scale 1.0, title rows are 30 high, columns 190 wide and cell rows 180 high.
    QCOMPARE(view.rowHeight(0), 30);
    QCOMPARE(view.columnWidth(2), 190);
    // With only the two titles, row 1 is a title, so the cell height is checked only when there
    // are more rows.
    if (rows.size() > 2)
        QCOMPARE(view.rowHeight(1), 180);
}

void TstSkinPickers::bubbleGrid_data()
{
    QTest::addColumn<QStringList>("packs");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("none") << QStringList() << QStringList{"T:bubbleSet"};
    QTest::newRow("three") << QStringList{"a", "b", "c"} << QStringList{"T:bubbleSet", "a,b,c"};
    // Same three-wide layout as the theme grid, under a single title.
    QTest::newRow("four") << QStringList{"a", "b", "c", "d"} << QStringList{"T:bubbleSet", "a,b,c", "d,~"};
}

void TstSkinPickers::bubbleGrid()
{
    QFETCH(QStringList, packs);
    QFETCH(QStringList, rows);
    QList<ChatBubbleData> list;
    for (const QString &id : packs)
        list << pack(id);
    m_user->globalData()->setBubbleList(list);

    SkinBubbleTableView view;

    QCOMPARE(layout(*view.gridModel()), rows);
}

void TstSkinPickers::themePickSavesBothAndBroadcastsOnce()
{
    m_user->globalData()->setThemeList({theme("g", false), theme("sky", true, m_preview)});
    SkinSelectTableView view;
    view.resize(600, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // Going by the layout checked in themeGrid, row 1 holds g then sky, so column 1 is sky.
    click(view, 1, 1);

    QCOMPARE(CommonFun::getSysUIData().getPackID(), QStringLiteral("sky"));
    QCOMPARE(savedSetting("SkinSetting/SkinName"), QStringLiteral("sky"));
    // The theme brings its own bubbles, and its id becomes the bubble setting.
    QCOMPARE(savedSetting("SkinSetting/ChatBubble"), QStringLiteral("sky"));
    const QVector<RecordedEvent> sent = broadcasts();
    // One to every plug-in, one to the main program, which the bus hands out
    // in its own order.
    QStringList receivers = CBusRecorder::receiversOf(sent);
    receivers.sort();
    QStringList expected{BusGuids::kestoview, BusGuids::mainProgram};
    expected.sort();
    QCOMPARE(receivers, expected);
    // Both receivers get the same payload, which is read as the address of a skin record.
    QCOMPARE(sent.first().payload, sent.last().payload);
    const SysUIData *broadcast = std::get<0>(CEventPayload::read<AddressOf<SysUIData>>(sent.first().payload));
    QVERIFY(broadcast);
    QCOMPARE(broadcast->getPackID(), QStringLiteral("sky"));
    // The broadcast carries the picked theme's own colour, not the previous skin's.
    QCOMPARE(broadcast->getThemeColor(), theme("sky", true).getThemeColor());
}

void TstSkinPickers::themePickTakesTheFirstOfEqualIds()
{
    SysUIData first = theme("sky", true, m_preview);
    // Same id and fields; the two are told apart only by colour.
    SysUIData second = first;
    first.setThemeColor(QStringLiteral("#111111"));
    second.setThemeColor(QStringLiteral("#222222"));
    m_user->globalData()->setThemeList({first, second});
    SkinSelectTableView view;
    view.resize(600, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    click(view, 2, 1);

    // The first entry with the clicked id wins.
    QCOMPARE(CommonFun::getSysUIData().getThemeColor(), QStringLiteral("#111111"));
}

// The grid keeps the list it was filled with; the skin stays, nothing is
// saved, and the unchanged skin still goes out.
void TstSkinPickers::themePickOfAVanishedThemeOnlyBroadcasts()
{
    m_user->globalData()->setThemeList({theme("gone", true, m_preview)});
    SkinSelectTableView view;
    view.resize(600, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The cell keeps its place but now names an id that is not in the list.
    view.gridModel()->item(2, 0)->setData(QStringLiteral("elsewhere"), SkinItemRoles::SkinItemPackIdRole);

    click(view, 2, 0);

    // The skin stays the one set up in init, whose id is ThemeGreen.
    QCOMPARE(CommonFun::getSysUIData().getPackID(), QStringLiteral("ThemeGreen"));
    QCOMPARE(savedSetting("SkinSetting/SkinName"), QString());
    // Two events, one per receiver, as after a successful pick.
    QCOMPARE(broadcasts().size(), 2);
}

void TstSkinPickers::clicksOnTitlesAndEmptyCellsChangeNothing()
{
    m_user->globalData()->setThemeList({theme("g", false), theme("b", false)});
    SkinSelectTableView view;
    view.resize(600, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    click(view, 0, 0);      // the title
    click(view, 1, 2);      // the empty cell after the list
    // An empty id in an otherwise normal cell must be ignored like an empty cell.
    view.gridModel()->item(1, 0)->setData(QString(), SkinItemRoles::SkinItemPackIdRole);
    click(view, 1, 0);      // a cell without an id
    // A point inside the resized view, well past the last row.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(590, 690));  // empty space
    CBusRecorder::deliverPosted();

    QVERIFY(broadcasts().isEmpty());
    // Nothing is saved either: the bubble setting, which a theme pick writes, stays unset.
    QCOMPARE(savedSetting("SkinSetting/ChatBubble"), QString());
}

void TstSkinPickers::bubblePickLaysThePackOnTheCurrentTheme()
{
    const SysUIData before = CommonFun::getSysUIData();
    ChatBubbleData cat = pack(QStringLiteral("cat"));
    // Only cat gets a preview; dog takes column 0 and cat is the cell clicked at row 1, column 1.
    cat.setPreviewImage(m_preview);
    m_user->globalData()->setBubbleList({pack(QStringLiteral("dog")), cat});
    SkinBubbleTableView view;
    view.resize(600, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    click(view, 1, 1);

    const SysUIData skin = CommonFun::getSysUIData();
    // The id and colour stay those of the theme in use; only the bubble fields and the theme name
    // change.
    QCOMPARE(skin.getPackID(), before.getPackID());
    QCOMPARE(skin.getThemeColor(), before.getThemeColor());
    QCOMPARE(skin.getThemeName(), QStringLiteral("cat"));
    QCOMPARE(skin.getLeftBubbleImageStyle(),
             QStringLiteral("url(images/Bubbles/cat_left_20_4_4_10.png) 20 4 4 10 fill stretch stretch"));
    // The padding is the pack's margins minus the widths in its image names, as set up by the pack
    // helper.
    QCOMPARE(skin.getLeftBubblePadding(), QStringLiteral("10px 6px 6px 5px"));
    QCOMPARE(skin.getRightBubblePadding(), QStringLiteral("10px 5px 6px 6px"));
    QCOMPARE(savedSetting("SkinSetting/ChatBubble"), QStringLiteral("cat"));
    // A bubble pick writes only the bubble setting.
    QCOMPARE(savedSetting("SkinSetting/SkinName"), QString());
    const QVector<RecordedEvent> sent = broadcasts();
    QCOMPARE(sent.size(), 2);
    const SysUIData *broadcast = std::get<0>(CEventPayload::read<AddressOf<SysUIData>>(sent.first().payload));
    QCOMPARE(broadcast->getPackID(), before.getPackID());
    // The broadcast record already holds the new widths, 20 10 4 4, taken from the right image's
    // name.
    QCOMPARE(broadcast->getRightBubbleBorderWidths(), QStringLiteral("20px 10px 4px 4px"));
}

// Arrow cursor, no hover frame, no pick; switching bubbles on takes effect
// at the next move.
void TstSkinPickers::bubblesOffLeavesTheBubbleGridInert()
{
    m_user->userSetting()->setFlag(CUserSetting::BubbleEnabled, false);
    m_user->globalData()->setBubbleList({pack(QStringLiteral("cat"))});
    SkinBubbleTableView view;
    view.resize(600, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QPoint cell = view.visualRect(view.gridModel()->index(1, 0)).center();

    // An Enter event comes first, then a move, in the order a real pointer produces them.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&view, &enter);
    moveTo(view, cell);
    // The delegate's hover state stays off while bubbles are disabled.
    QVERIFY(!view.gridDelegate()->isHover());
    QCOMPARE(view.viewport()->cursor().shape(), Qt::ArrowCursor);
    click(view, 1, 0);
    QVERIFY(broadcasts().isEmpty());
    QCOMPARE(savedSetting("SkinSetting/ChatBubble"), QString());

    m_user->userSetting()->setFlag(CUserSetting::BubbleEnabled, true);
    QCoreApplication::sendEvent(&view, &enter);
    moveTo(view, cell + QPoint(1, 1));
    QVERIFY(view.gridDelegate()->isHover());
    QCOMPARE(view.viewport()->cursor().shape(), Qt::PointingHandCursor);
    // Off the cells the hand stays.
    moveTo(view, QPoint(590, 690));
    QCOMPARE(view.viewport()->cursor().shape(), Qt::PointingHandCursor);
}

// The thumbnail fills the cell but for its name line; a cell whose picture
// cannot be read stays blank, name included.
void TstSkinPickers::thumbnailsArePaintedWithTheirNames()
{
    // The second theme points at a file that does not exist, which gives a preview that cannot be
    // read.
    m_user->globalData()->setThemeList({theme("sky", true, m_preview), theme("blank", true, "missing.png")});
    SkinSelectTableView view;
    view.resize(600, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QImage picture = view.viewport()->grab().toImage();
    QVERIFY(keepTestShot(picture, QStringLiteral("skinpickers-thumbnails")));
    const QRect sky = view.visualRect(view.gridModel()->index(2, 0));
    const QRect blank = view.visualRect(view.gridModel()->index(2, 1));
    // A point 90 across and 70 down lies inside the picture, which must show the preview colour
    // unchanged.
    QCOMPARE(picture.pixelColor(sky.topLeft() + QPoint(90, 70)), QColor(0x20, 0x80, 0xf0));
    // The name's dark text under the picture.
    bool nameDrawn = false;
    // Scans the left 100 pixels of an 18-pixel band ending 10 above the cell's bottom for any
    // pixel with HSV value below 160, and stops at the first one found.
    for (int x = sky.left(); x < sky.left() + 100 && !nameDrawn; ++x) {
        for (int y = sky.bottom() - 28; y < sky.bottom() - 10 && !nameDrawn; ++y)
            nameDrawn = picture.pixelColor(x, y).value() < 160;
    }
    QVERIFY(nameDrawn);
    // Every seventh pixel across the blank cell must match that cell's own background near its
    // corner, so nothing was drawn there.
    const QColor background = picture.pixelColor(blank.topLeft() + QPoint(5, 5));
    for (int x = blank.left(); x < blank.right(); x += 7) {
        for (int y = blank.top(); y < blank.bottom(); y += 7)
            QCOMPARE(picture.pixelColor(x, y), background);
    }
}

ORVANE_TEST_MAIN(TstSkinPickers)
#include "tst_skinpickers.moc"
