/*
 * Tests the reply mode of the ComboboxEx list: which signal a press in a row's text, edit or
 * delete area emits, which tool tip each area shows, and which glyphs the delegate paints.
 * ReplyCombo builds a combo with one row of a chosen kind and opens its list. Its pointIn finds
 * points through ListvDelegate's own area functions, so the tests press the same rectangles the
 * delegate uses. initTestCase makes a program folder holding the icon font and makes it current.
 * init installs a global data object with the default skin before each test, and cleanup withdraws
 * it and resets the DPI factor.
 */
#include "CGlobalData.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "ComboboxEx.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "ListV.h"
#include "ListvDelegate.h"

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolTip>
#include <QtTest>

namespace {

// The text of the one reply row. The edit and throw signals and the line edit are expected to
// carry it back.
const QString REPLY = QStringLiteral("I am in a meeting");
// The one colour glyphPixels counts: a painted edit or delete glyph leaves pixels of exactly this
// colour in its area.
const QColor GLYPH(QStringLiteral("#7c7c7c"));

// Undeletable is a reply row carrying the delete marker. Add and DisabledAdd are add rows that
// differ only in their text.
enum RowKind { Reply, Undeletable, Add, DisabledAdd };
// The three parts of a reply row that a test presses or hovers. pointIn returns the centre of
// each.
enum Area { TextArea, EditArea, DeleteArea };

// A combo in reply mode with one row of the kind, shown with its list open.
struct ReplyCombo
{
    ComboboxEx combo;

    // setListMode(1) puts the combo in reply mode before the list is opened. The list is opened
    // only after show(), so the tests can send mouse events to its viewport.
    explicit ReplyCombo(RowKind kind)
    {
        // The text alone tells the two add rows apart: replyAreas expects "addnewreply" to report
        // an edit press and "notaddnewreply" to report nothing.
        const QString addText = kind == Add ? QObject::tr("addnewreply") : QObject::tr("notaddnewreply");
        const bool addRow = kind == Add || kind == DisabledAdd;
        combo.addItem(addRow ? addText : REPLY, ListV::TextRole);
        // The reply role holds the same text as the display, so for a reply row the edit and throw
        // reports carry REPLY.
        combo.setItemData(0, addRow ? addText : REPLY, ListV::ReplyRole);
        // With this marker, a press in the row's delete area reports nothing, while its edit area
        // still reports.
        if (kind == Undeletable)
            combo.setItemData(0, QStringLiteral("can_not_del"), ListV::DeleteMarkerRole);
        combo.setListMode(1);
        combo.resize(240, 28);
        combo.show();
        combo.slot_listViewShow();
    }

    // This is a static_cast with no check, so the combo's view must be a ListV.
    ListV *list() const { return static_cast<ListV *>(combo.view()); }

    // Takes row 0's rectangle from the open list and cuts it with the delegate's area helpers. The
    // centre keeps the point clear of the area's edges.
    QPoint pointIn(Area area) const
    {
        const QRect row = list()->visualRect(combo.model()->index(0, 0));
        switch (area) {
        case TextArea:
            return ListvDelegate::replyTextArea(row).center();
        case EditArea:
            return ListvDelegate::replyEditArea(row).center();
        default:
            return ListvDelegate::replyDeleteArea(row).center();
        }
    }
};

// Checks every pixel of area, right and bottom edges included, because QRect's bottom() and
// right() are inclusive. For example, a 10 by 10 area checks 100 pixels. Any count above zero
// means a glyph was drawn there.
int glyphPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == GLYPH)
                ++count;
        }
    }
    return count;
}

} // namespace

class TstListV : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void replyAreas_data();
    void replyAreas();
    void plainPressReportsAtOnce();
    void toolTips_data();
    void toolTips();
    void paintedGlyphs_data();
    void paintedGlyphs();

private:
    // Makes folders under its own root; the program folder made from it becomes the current folder
    // for the whole run.
    CTestEnvironment m_env;
    // Handed to CommonFun::setGlobalData in init and taken back in cleanup, so it outlives every
    // test that reads it.
    CGlobalData m_data;
};

void TstListV::initTestCase()
{
    // The glyphs come from the icon font, read from the program folder,
    // which start-up makes the current folder.
    const QString font = QFINDTESTDATA("../../resources/BaseConfig/orvaneimiconfont.ttf");
    // QFINDTESTDATA gives an empty string when it cannot find the file.
    QVERIFY(!font.isEmpty());
    const QString folder = m_env.makeFolder(QStringLiteral("program/Resources/BaseConfig"));
    QVERIFY(QFile::copy(font, folder + QStringLiteral("/orvaneimiconfont.ttf")));
    // Relative resource paths now resolve inside the folder tree made above.
    QVERIFY(QDir::setCurrent(m_env.rootPath() + QStringLiteral("/program")));
}

void TstListV::init()
{
    // The default skin is set again before every test, so changes made by one test do not reach
    // the next.
    m_data.setSysUIData(CommonFun::getDefaultSysUIData());
    CommonFun::setGlobalData(&m_data);
}

void TstListV::cleanup()
{
    // Clearing the global pointer keeps code outside a test from reading the data until init
    // installs it again.
    CommonFun::setGlobalData(nullptr);
    dpiResetFactor();
}

void TstListV::replyAreas_data()
{
    // Kinds and areas are stored as int and cast back to RowKind and Area in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("area");
    // "text", "edit <text>" or "throw <text>", with the row.
    QTest::addColumn<QStringList>("reported");

    // A text press reports only through currentIndexChanged, with the row index.
    QTest::newRow("reply, text") << int(Reply) << int(TextArea) << QStringList{ "text 0" };
    QTest::newRow("reply, edit") << int(Reply) << int(EditArea) << QStringList{ "edit 0 " + REPLY };
    QTest::newRow("reply, delete") << int(Reply) << int(DeleteArea) << QStringList{ "throw 0 " + REPLY };
    // The delete marker silences only the delete area; the same row's edit area still reports with
    // the reply text.
    QTest::newRow("undeletable, delete") << int(Undeletable) << int(DeleteArea) << QStringList();
    QTest::newRow("undeletable, edit") << int(Undeletable) << int(EditArea) << QStringList{ "edit 0 " + REPLY };
    // An add row reports an edit press with empty text, so the line reads "edit 0 ", from its text
    // area and its delete area alike.
    QTest::newRow("add row") << int(Add) << int(TextArea) << QStringList{ "edit 0 " };
    QTest::newRow("add row, delete area") << int(Add) << int(DeleteArea) << QStringList{ "edit 0 " };
    // A disabled add row reports nothing at all.
    QTest::newRow("disabled add row") << int(DisabledAdd) << int(TextArea) << QStringList();
}

void TstListV::replyAreas()
{
    QFETCH(int, kind);
    QFETCH(int, area);
    QFETCH(QStringList, reported);
    ReplyCombo reply{ RowKind(kind) };
    // Waits until the list is on screen, so the mouse press reaches a shown viewport.
    QVERIFY(QTest::qWaitForWindowExposed(reply.list()));
    // The log collects every report in arrival order, in the same "kind row text" form as the data
    // column. It is compared as a whole, so an extra or missing signal fails the row.
    QStringList log;
    connect(&reply.combo, qOverload<int>(&ComboboxEx::currentIndexChanged), this,
            [&log](int row) { log << QStringLiteral("text %1").arg(row); });
    connect(&reply.combo, &ComboboxEx::signal_pressEditArea, this,
            [&log](int row, const QString &text) { log << QStringLiteral("edit %1 %2").arg(row).arg(text); });
    connect(&reply.combo, &ComboboxEx::signal_pressThrowArea, this,
            [&log](const QString &text, int row) { log << QStringLiteral("throw %1 %2").arg(row).arg(text); });

    // Only a press is sent: the reports are expected at the press, before any release.
    QTest::mousePress(reply.list()->viewport(), Qt::LeftButton, Qt::NoModifier, reply.pointIn(Area(area)));
    QCOMPARE(log, reported);
    // Choosing a reply through its text closes the list and puts the reply text in both the line
    // edit and its tool tip.
    if (reported == QStringList{ "text 0" }) {
        QVERIFY(!reply.list()->isVisible());
        QCOMPARE(reply.combo.lineEdit()->text(), REPLY);
        QCOMPARE(reply.combo.lineEdit()->toolTip(), REPLY);
    }
    // The release's click of the disabled add row chooses nothing either.
    if (kind == DisabledAdd) {
        // The release lands on the same point as the press, so it is a full click on the disabled
        // row.
        QTest::mouseRelease(reply.list()->viewport(), Qt::LeftButton, Qt::NoModifier, reply.pointIn(Area(area)));
        QCOMPARE(log, QStringList());
        QVERIFY(reply.combo.lineEdit()->text().isEmpty());
    }
}

// A combo without reply mode. One press on the second row emits clicked once, records "two" as the
// clicked text and selects it, with no release needed.
void TstListV::plainPressReportsAtOnce()
{
    ComboboxEx combo;
    combo.addItems({ QStringLiteral("one"), QStringLiteral("two") });
    combo.show();
    combo.slot_listViewShow();
    auto *list = static_cast<ListV *>(combo.view());
    QVERIFY(QTest::qWaitForWindowExposed(list));
    // Counts clicked emissions, so the press below the rows can be shown to add none.
    QSignalSpy clicked(list, &QAbstractItemView::clicked);
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(combo.model()->index(1, 0)).center());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(list->clickedText(), QStringLiteral("two"));
    QCOMPARE(combo.currentText(), QStringLiteral("two"));

    // Below the rows nothing happens.
    combo.slot_listViewShow();
    // A 200-pixel-high list holding two rows leaves y 190 below both rows, so the press hits no
    // row.
    list->setFixedHeight(200);
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 190));
    QCOMPARE(clicked.count(), 1);
    // The list stays open because no row was chosen.
    QVERIFY(list->isVisible());
}

void TstListV::toolTips_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("tip");

    // The text area shows the reply itself. The edit and delete areas show fixed words, and each
    // add row shows a word of its own.
    QTest::newRow("reply, text") << int(Reply) << int(TextArea) << REPLY;
    QTest::newRow("reply, edit") << int(Reply) << int(EditArea) << "edit";
    QTest::newRow("reply, delete") << int(Reply) << int(DeleteArea) << "discard";
    QTest::newRow("add row") << int(Add) << int(EditArea) << "addnewreply";
    QTest::newRow("disabled add row") << int(DisabledAdd) << int(TextArea) << "cannotadd";
}

void TstListV::toolTips()
{
    QFETCH(int, kind);
    QFETCH(int, area);
    QFETCH(QString, tip);
    ReplyCombo reply{ RowKind(kind) };
    QVERIFY(QTest::qWaitForWindowExposed(reply.list()));
    // Clears any tip left over from an earlier row, so text() reflects only this move.
    QToolTip::hideText();
    // Only a move is sent, with no wait for a hover delay; the tip is expected to be set by the
    // move itself.
    QTest::mouseMove(reply.list()->viewport(), reply.pointIn(Area(area)));
    QCOMPARE(QToolTip::text(), tip);
}

void TstListV::paintedGlyphs_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("editGlyph");
    QTest::addColumn<bool>("deleteGlyph");

    QTest::newRow("reply, hovered") << int(Reply) << true << true << true;
    QTest::newRow("reply, at rest") << int(Reply) << false << false << false;
    QTest::newRow("undeletable, hovered") << int(Undeletable) << true << true << false;
}

// Paints the delegate straight into an image with no view, so only option.state decides whether
// the row is hovered. The item holds only the reply role and, for the undeletable kind, the delete
// marker.
void TstListV::paintedGlyphs()
{
    QFETCH(int, kind);
    QFETCH(bool, hovered);
    QFETCH(bool, editGlyph);
    QFETCH(bool, deleteGlyph);
    QStandardItemModel model;
    auto *item = new QStandardItem;
    item->setData(REPLY, ListV::ReplyRole);
    if (kind == Undeletable)
        item->setData(QStringLiteral("can_not_del"), ListV::DeleteMarkerRole);
    model.appendRow(item);

    // option.rect covers the whole image, so replyEditArea(option.rect) and
    // replyDeleteArea(option.rect) give the same rectangles the delegate paints into.
    QImage image(240, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.state = hovered ? QStyle::State_MouseOver : QStyle::State_None;
    ListvDelegate delegate;
    {
        // The painter lives in its own block, so it has finished with the image before the pixels
        // are read.
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 0));
    }
    // A hovered row is grey; the delegate paints no selection.
    QCOMPARE(image.pixelColor(1, 1), hovered ? QColor(QStringLiteral("#e0e0e0")) : QColor(Qt::white));
    // A glyph counts as present when at least one pixel of its area has the GLYPH colour.
    // Undeletable rows show the edit glyph but no delete glyph when hovered.
    QCOMPARE(glyphPixels(image, ListvDelegate::replyEditArea(option.rect)) > 0, editGlyph);
    QCOMPARE(glyphPixels(image, ListvDelegate::replyDeleteArea(option.rect)) > 0, deleteGlyph);
}

ORVANE_TEST_MAIN(TstListV)
#include "tst_listv.moc"
