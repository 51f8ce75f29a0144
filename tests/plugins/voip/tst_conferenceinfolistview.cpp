/*
 * Tests for the conference history list view and its delegate. init writes a peer photo into a
 * test environment directory, installs a friend-lookup hook and a card recorder, then builds a 500
 * by 300 list. The cases fill the list through setConfInfoList, addConfInfo and deleteConfInfo and
 * read the model roles of column 0. Some cases paint rows so the delegate writes back head and
 * detail hit rectangles, which later hover, click and menu events depend on. cleanup tears
 * everything down in reverse order.
 */
#include "CCardRecorder.h"
#include "CConferenceInfoListView.h"
#include "CConferenceInfoListViewDelegate.h"
#include "CGlobalData.h"
#include "CMenuEx.h"
#include "CQuellinContactHooks.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "ConfInfoData.h"
#include "DpiScale.h"
#include "FriendData.h"
#include "ProxyConfig.h"

#include <QAction>
#include <QImage>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const QString kMe = QStringLiteral("me@im");
// Head path expected for any creator without a photo in its card: the user, unknown ids and an
// empty creator.
const QString kDefaultHead = QStringLiteral("Resources/images/FriendDetail/defaultHead.png");
using Role = CConferenceInfoListView::Role;

// The connected flag is set apart from callTime here, so a record can be connected with a duration
// of "0".
ConfInfoData record(const QString &confId, const QString &creator = kMe, const QString &callTime = "61",
                    bool connected = true)
{
    ConfInfoData info;
    info.setConfID(confId);
    info.setCreatUserID(creator);
    info.setCreatTime(QStringLiteral("2026-03-01 09:30:00"));
    info.setCallTime(callTime);
    info.setIsConnect(connected);
    return info;
}


} // namespace

class TstConferenceInfoListView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowsFromRecords_data();
    void rowsFromRecords();
    void oneRowPerShownRecord();
    void rowGeometry_data();
    void rowGeometry();
    void hoveredRowShowsItsDetailGlyph();
    void leftClickOpensDetailOnlyOnTheGlyph();
    void menuByConnectedFlag_data();
    void menuByConnectedFlag();
    void menuStaysOnTheScreen_data();
    void menuStaysOnTheScreen();
    void cardFollowsThePointer_data();
    void cardFollowsThePointer();
    void noCardForARecordWithoutCreator();

private:
    QStringList shownIds() const;
    QModelIndex rowOf(const QString &confId) const;
    void paintRow(const QModelIndex &index, bool hovered);
    void sendMouse(QEvent::Type type, const QPoint &pos, Qt::MouseButton button);

    // Supplies rootPath for the photo file; it is reset last in cleanup, after everything that
    // could still refer to the file.
    std::unique_ptr<CTestEnvironment> m_env;
    std::unique_ptr<CGlobalData> m_data;
    ProxyConfig m_account;
    std::unique_ptr<CConferenceInfoListView> m_list;
    QString m_photo;
    // Installed in init; collects requested cards in shown, which verifyHoverOutcome checks
    // against the hovered head.
    CCardRecorder m_cards;
};

void TstConferenceInfoListView::init()
{
    // A factor of 1 keeps the pixel expectations exact, such as the 500 by 62 size hint and the
    // head at 10, 10, 40, 40.
    dpiSetFactor(1.0);
    m_env = std::make_unique<CTestEnvironment>();
    m_data = std::make_unique<CGlobalData>();
    m_account.jid = kMe;
    m_data->setUserProfile(&m_account);
    CommonFun::setGlobalData(m_data.get());
    // A 16 by 16 blue PNG written under the test root; QVERIFY fails init if it cannot be saved.
    m_photo = m_env->rootPath() + QStringLiteral("/peer.png");
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(m_photo, "PNG"));

    CQuellinContactHooks &hooks = CQuellinContactHooks::instance();
    // The path is captured by value so the lambda holds no reference into the fixture.
    const QString photo = m_photo;
    hooks.friendData = [photo](const QString &userId) {
        static const QMap<QString, QString> names{
            {kMe, QStringLiteral("Me")},
            {QStringLiteral("peer"), QStringLiteral("<b>Peer</b> & Co")},
        };
        if (!names.contains(userId))
            return FriendData();
        FriendData member(userId);
        member.setMySetName(names.value(userId));
        // Only the peer gets a card with a photo, so HeadRole falls back to the default head for
        // the user.
        if (userId == QLatin1String("peer")) {
            VcardInfo card;
            card.setPhotoPath(photo);
            member.setVcardInfo(card);
        }
        return member;
    };
    m_cards.install();

    m_list = std::make_unique<CConferenceInfoListView>();
    // Without a frame the viewport starts at the widget's origin, so the first row's visual rect
    // is 0, 0, 500, 62.
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->resize(500, 300);
}

void TstConferenceInfoListView::cleanup()
{
    m_list.reset();
    CQuellinContactHooks::instance() = CQuellinContactHooks();
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
    m_env.reset();
}

QStringList TstConferenceInfoListView::shownIds() const
{
    QStringList ids;
    // Reads ConfIdRole of column 0 for each row, in display order.
    for (int row = 0; row < m_list->model()->rowCount(); ++row)
        ids.append(m_list->model()->index(row, 0).data(Role::ConfIdRole).toString());
    return ids;
}

QModelIndex TstConferenceInfoListView::rowOf(const QString &confId) const
{
    // indexOf gives -1 for an id not shown, which yields an invalid index.
    return m_list->model()->index(shownIds().indexOf(confId), 0);
}

// Paints the row as the list would, hovered or not; the delegate records its
// hit rectangles in the row.
void TstConferenceInfoListView::paintRow(const QModelIndex &index, bool hovered)
{
    // Paints onto a throwaway image; only the rectangles the delegate stores in the model matter.
    // State is replaced entirely, so the option carries either MouseOver or no flag at all.
    QImage canvas(m_list->size(), QImage::Format_ARGB32);
    QPainter painter(&canvas);
    QStyleOptionViewItem option;
    option.initFrom(m_list.get());
    option.rect = m_list->visualRect(index);
    option.state = hovered ? QStyle::State_MouseOver : QStyle::State_None;
    m_list->itemDelegateForColumn(0)->paint(&painter, option, index);
}

void TstConferenceInfoListView::sendMouse(QEvent::Type type, const QPoint &pos, Qt::MouseButton button)
{
    // Only a press reports the button as held; moves and releases report none, as they do for real
    // input.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, pos, m_list->viewport()->mapToGlobal(pos), button, held, Qt::NoModifier);
    // Sent to the viewport, because item views receive their mouse input there.
    QApplication::sendEvent(m_list->viewport(), &event);
}

// What a row holds comes from its record and the creator's contact data: the
// duration only for a number of seconds, the own flag only for the user's
// conferences, a peer's name as written.
void TstConferenceInfoListView::rowsFromRecords_data()
{
    // "PHOTO" stands for the photo path and is replaced by m_photo in the test, since that path
    // depends on the environment root. status is what statusText makes of the connected flag and
    // duration. A never-connected record gets a fixed text, and a connected one with no duration
    // gets an empty string.
    QTest::addColumn<ConfInfoData>("info");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("status");

    QTest::newRow("own, an hour") << record("1", kMe, "3661") << "Me" << kDefaultHead << "1小时1分1秒" << true
                                  << "1小时1分1秒";
    QTest::newRow("peer with photo and markup in the name")
        << record("2", "peer", "59") << "<b>Peer</b> & Co" << "PHOTO" << "59秒" << false << "59秒";
    QTest::newRow("never connected") << record("3", "peer", "0", false) << "<b>Peer</b> & Co" << "PHOTO" << ""
                                     << false << "未接通";
    QTest::newRow("connected for no second") << record("4", kMe, "0") << "Me" << kDefaultHead << "" << true << "";
    QTest::newRow("stored time not a number") << record("5", kMe, "1h") << "Me" << kDefaultHead << "" << true
                                              << "";
    QTest::newRow("unknown creator") << record("6", "stranger", "3600") << "" << kDefaultHead << "1小时" << false
                                     << "1小时";
    QTest::newRow("no creator") << record("7", "", "5") << "" << kDefaultHead << "5秒" << false << "5秒";
}

void TstConferenceInfoListView::rowsFromRecords()
{
    QFETCH(ConfInfoData, info);
    QFETCH(QString, name);
    QFETCH(QString, head);
    QFETCH(QString, duration);
    QFETCH(bool, own);
    QFETCH(QString, status);

    // With an empty creator, clearing the jid as well keeps two empty strings from matching, so
    // the row must not count as the user's own.
    if (info.getCreatUserID().isEmpty())
        m_account.jid.clear();
    m_list->setConfInfoList({info});
    QCOMPARE(m_list->model()->rowCount(), 1);
    const QModelIndex row = m_list->model()->index(0, 0);
    QCOMPARE(row.data(Role::NameRole).toString(), name);
    QCOMPARE(row.data(Role::HeadRole).toString(), head == QLatin1String("PHOTO") ? m_photo : head);
    QCOMPARE(row.data(Role::ConfIdRole).toString(), info.getConfID());
    QCOMPARE(row.data(Role::CreatorIdRole).toString(), info.getCreatUserID());
    QCOMPARE(row.data(Role::ConnectedRole).toBool(), info.getIsConnect());
    QCOMPARE(row.data(Role::CreatTimeRole).toString(), info.getCreatTime());
    QCOMPARE(row.data(Role::DurationRole).toString(), duration);
    QCOMPARE(row.data(Role::OwnConferenceRole).toBool(), own);
    // Each row's size hint is the list width by 62 pixels.
    QCOMPARE(row.data(Qt::SizeHintRole).toSize(), QSize(500, 62));
    QCOMPARE(CConferenceInfoListViewDelegate::statusText(info.getIsConnect(), duration), status);
}

// The list shows each record once: the first fill in the store's order, new
// ones on top, and ids that are empty, shown already or not shown change
// nothing.
void TstConferenceInfoListView::oneRowPerShownRecord()
{
    // The duplicate "b" and the empty id are dropped, giving c, b. The empty list that follows
    // leaves the shown rows as they are.
    m_list->setConfInfoList({record("c"), record("b"), record("b"), record("")});
    m_list->setConfInfoList({});
    QCOMPARE(shownIds(), (QStringList{"c", "b"}));

    // New records go on top: d is inserted, c is already shown, and the empty id is ignored,
    // giving d, c, b.
    m_list->addConfInfo(record("d"));
    m_list->addConfInfo(record("c"));
    m_list->addConfInfo(record(""));
    QCOMPARE(shownIds(), (QStringList{"d", "c", "b"}));

    // Unknown and empty ids remove nothing; c goes once, and deleting it again changes nothing.
    m_list->deleteConfInfo(QStringLiteral("x"));
    m_list->deleteConfInfo(QString());
    m_list->deleteConfInfo(QStringLiteral("c"));
    QCOMPARE(shownIds(), (QStringList{"d", "b"}));
    m_list->deleteConfInfo(QStringLiteral("c"));
    QCOMPARE(shownIds(), (QStringList{"d", "b"}));

    // A deleted record may come back, as a new conference with its id would.
    m_list->addConfInfo(record("c"));
    QCOMPARE(shownIds(), (QStringList{"c", "d", "b"}));
}

// The head always has its place; the detail glyph only on a hovered row of a
// connected record, and a glyph no longer drawn leaves no place to click.
void TstConferenceInfoListView::rowGeometry_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<QRect>("detail");

    // The 16 by 16 glyph ends at x 490, 10 px inside the 500 width, and spans y 35 to 51 within
    // the 62 px row.
    QTest::newRow("connected, hovered") << true << true << QRect(474, 35, 16, 16);
    QTest::newRow("connected, not hovered") << true << false << QRect();
    QTest::newRow("never connected, hovered") << false << true << QRect();
}

void TstConferenceInfoListView::rowGeometry()
{
    QFETCH(bool, connected);
    QFETCH(bool, hovered);
    QFETCH(QRect, detail);

    m_list->setConfInfoList({record("1", kMe, connected ? "61" : "0", connected)});
    const QModelIndex row = m_list->model()->index(0, 0);
    QCOMPARE(m_list->visualRect(row), QRect(0, 0, 500, 62));
    // Painting hovered first and then by the data row shows that a later plain paint clears the
    // rectangle left by the hovered one.
    paintRow(row, true);
    paintRow(row, hovered);
    QCOMPARE(row.data(Role::HeadRectRole).toRect(), QRect(10, 10, 40, 40));
    QCOMPARE(row.data(Role::DetailRectRole).toRect(), detail);
}

// The list itself tells the delegate which row the pointer is over: only
// that row of a connected record gets the glyph, and the pointer turns into
// a hand on it.
void TstConferenceInfoListView::hoveredRowShowsItsDetailGlyph()
{
    m_list->setConfInfoList({record("1"), record("2"), record("3", kMe, "0", false)});
    // Hover goes to row 1 and then row 2. Row 2 is the never-connected record, so on the second
    // pass no row may keep a glyph; grab forces a paint so the delegate refreshes its rectangles.
    for (int row : {1, 2}) {
        const QPoint inRow = m_list->visualRect(m_list->model()->index(row, 0)).center();
        QHoverEvent hover(QEvent::HoverMove, inRow, QPoint());
        QApplication::sendEvent(m_list->viewport(), &hover);
        m_list->grab();
        for (int other = 0; other < 3; ++other) {
            const bool shown = !m_list->model()->index(other, 0).data(Role::DetailRectRole).toRect().isEmpty();
            QCOMPARE(shown, other == 1 && row == 1);
        }
    }

    // Hovering row 1 again brings its glyph back. Moving onto the glyph gives a hand cursor, and
    // moving to x 150 on the same height restores the arrow.
    QHoverEvent back(QEvent::HoverMove, m_list->visualRect(m_list->model()->index(1, 0)).center(), QPoint());
    QApplication::sendEvent(m_list->viewport(), &back);
    m_list->grab();
    const QRect glyph = m_list->model()->index(1, 0).data(Role::DetailRectRole).toRect();
    sendMouse(QEvent::MouseMove, glyph.center(), Qt::NoButton);
    QCOMPARE(m_list->cursor().shape(), Qt::PointingHandCursor);
    sendMouse(QEvent::MouseMove, QPoint(150, glyph.center().y()), Qt::NoButton);
    QCOMPARE(m_list->cursor().shape(), Qt::ArrowCursor);
}

// A left click opens the record's detail only on the glyph; elsewhere it
// neither opens nor selects the row, and below the rows it is the base
// class's.
void TstConferenceInfoListView::leftClickOpensDetailOnlyOnTheGlyph()
{
    m_list->setConfInfoList({record("1"), record("2")});
    QSignalSpy detail(m_list.get(), &CConferenceInfoListView::signal_ShowConfDetail);
    const QModelIndex second = m_list->model()->index(1, 0);
    paintRow(second, true);
    const QRect glyph = second.data(Role::DetailRectRole).toRect();
    QVERIFY(!glyph.isEmpty());

    // A point 15 px into the second row at x 100 lies on the row but away from the glyph, so the
    // click must neither open the detail nor select the row.
    const QPoint onName(100, m_list->visualRect(second).top() + 15);
    sendMouse(QEvent::MouseButtonPress, onName, Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, onName, Qt::LeftButton);
    QCOMPARE(detail.count(), 0);
    QVERIFY(!m_list->selectionModel()->hasSelection());

    sendMouse(QEvent::MouseButtonPress, glyph.center(), Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, glyph.center(), Qt::LeftButton);
    QCOMPARE(detail.count(), 1);
    QCOMPARE(detail.first().first().toString(), QStringLiteral("2"));

    // The two rows cover y 0 to 123, so y 250 is empty area. The click there goes to the base
    // class and emits nothing.
    const QPoint below(100, 250);
    sendMouse(QEvent::MouseButtonPress, below, Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, below, Qt::LeftButton);
    QCOMPARE(detail.count(), 1);
}

// A right click offers calling again only for a record that was connected;
// each entry reports the right-clicked record, and a right click below the
// rows opens no menu.
void TstConferenceInfoListView::menuByConnectedFlag_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("connected") << true << QStringList{"再次发起", "删除"};
    QTest::newRow("never connected") << false << QStringList{"删除"};
}

void TstConferenceInfoListView::menuByConnectedFlag()
{
    QFETCH(bool, connected);
    QFETCH(QStringList, entries);

    // Record "this" is the second row, with the peer as creator; only its connected flag varies
    // between data rows.
    m_list->setConfInfoList({record("other"), record("this", "peer", connected ? "61" : "0", connected)});
    auto *menu = m_list->findChild<CMenuEx *>();
    QVERIFY(menu);
    QSignalSpy recall(m_list.get(), &CConferenceInfoListView::signal_ReCallConf);
    QSignalSpy remove(m_list.get(), &CConferenceInfoListView::signal_DeleteConfInfo);

    // y 295 lies below both rows, so no menu opens.
    sendMouse(QEvent::MouseButtonRelease, QPoint(100, 300 - 5), Qt::RightButton);
    QVERIFY(!menu->isVisible());

    // Whatever the last right click offered is gone at the next one.
    sendMouse(QEvent::MouseButtonRelease, m_list->visualRect(rowOf("other")).center(), Qt::RightButton);
    sendMouse(QEvent::MouseButtonRelease, m_list->visualRect(rowOf("this")).center(), Qt::RightButton);
    QVERIFY(menu->isVisible());
    QStringList shown;
    for (const QAction *action : menu->actions())
        shown.append(action->text());
    QCOMPARE(shown, entries);

    // Triggering every shown entry checks that each one reports "this" and not the earlier
    // right-clicked "other".
    for (QAction *action : menu->actions())
        action->trigger();
    menu->close();
    QCOMPARE(recall.count(), connected ? 1 : 0);
    if (connected)
        QCOMPARE(recall.first().first().toString(), QStringLiteral("this"));
    QCOMPARE(remove.count(), 1);
    QCOMPARE(remove.first().first().toString(), QStringLiteral("this"));
}

void TstConferenceInfoListView::menuStaysOnTheScreen_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("at");

    // The menu is 100 by 200. At 1900, 1030 the menu would end at 2000 and 1230, past 1920 and
    // 1040, so it moves left by its width and up by its height to 1800, 830. At 1820, 840 it ends
    // exactly on both edges and stays put. For the area starting at 40, 40, the edges move to 1960
    // and 1080, so 1800, 850 fits.
    const QRect screen(0, 0, 1920, 1040);
    QTest::newRow("room enough") << QPoint(100, 100) << screen << QPoint(100, 100);
    QTest::newRow("bottom right corner") << QPoint(1900, 1030) << screen << QPoint(1800, 830);
    QTest::newRow("bottom edge only") << QPoint(100, 1000) << screen << QPoint(100, 800);
    QTest::newRow("right edge only") << QPoint(1850, 100) << screen << QPoint(1750, 100);
    QTest::newRow("just fits") << QPoint(1820, 840) << screen << QPoint(1820, 840);
    // A task bar at the top moves the whole area down.
    QTest::newRow("area not at the origin") << QPoint(1800, 850) << QRect(40, 40, 1920, 1040) << QPoint(1800, 850);
}

void TstConferenceInfoListView::menuStaysOnTheScreen()
{
    QFETCH(QPoint, cursor);
    QFETCH(QRect, available);
    QFETCH(QPoint, at);

    QCOMPARE(CConferenceInfoListView::menuPosition(cursor, QSize(100, 200), available), at);
}

// Resting on a creator's head asks for the card once the delay has run out;
// moving off the head, below the rows or out of the list withdraws it, and
// no card follows.
void TstConferenceInfoListView::cardFollowsThePointer_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("cardShown");

    // then picks what the pointer does after resting on the head; only staying on the head may end
    // in a card.
    QTest::newRow("rests on the head") << "rest" << true;
    QTest::newRow("moves within the head") << "within" << true;
    QTest::newRow("moves to the name") << "name" << false;
    QTest::newRow("moves below the rows") << "below" << false;
    QTest::newRow("leaves the list") << "leave" << false;
}

void TstConferenceInfoListView::cardFollowsThePointer()
{
    QFETCH(QString, then);
    QFETCH(bool, cardShown);

    m_list->setConfInfoList({record("1"), record("2", "peer")});
    // grab paints the rows so HeadRectRole holds the head rectangle.
    m_list->grab();
    const QRect head = m_list->model()->index(1, 0).data(Role::HeadRectRole).toRect();
    QVERIFY(!head.isEmpty());
    auto *timer = m_list->findChild<QTimer *>(QStringLiteral("cardTimer"));
    QVERIFY(timer);

    // Moving onto the head starts cardTimer with the card delay, and no card is requested before
    // it runs out.
    sendMouse(QEvent::MouseMove, head.center(), Qt::NoButton);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), CConferenceInfoListView::kCardDelayMs);
    QVERIFY(m_cards.shown.isEmpty());

    if (then == QLatin1String("within"))
        sendMouse(QEvent::MouseMove, head.center() + QPoint(3, 3), Qt::NoButton);
    else if (then == QLatin1String("name"))
        sendMouse(QEvent::MouseMove, QPoint(150, head.top() + 5), Qt::NoButton);
    else if (then == QLatin1String("below"))
        sendMouse(QEvent::MouseMove, QPoint(head.center().x(), 250), Qt::NoButton);
    else if (then == QLatin1String("leave")) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(m_list.get(), &leave);
    }
    // Calling the slot directly stands for the timer running out, so the case does not wait for
    // the delay. Afterwards the timer must be stopped in every case.
    if (timer->isActive())
        m_list->slot_ShowSign();

    QVERIFY(!timer->isActive());
    // Checks that a card for the peer at its head was requested, or that none was, as cardShown
    // says.
    m_cards.verifyHoverOutcome(cardShown, m_list.get(), head, QStringLiteral("peer"));
}

void TstConferenceInfoListView::noCardForARecordWithoutCreator()
{
    // With no creator there is nothing to show a card for, so even resting on the head must not
    // start the timer.
    m_list->setConfInfoList({record("1", QString())});
    m_list->grab();
    const QRect head = m_list->model()->index(0, 0).data(Role::HeadRectRole).toRect();
    QVERIFY(!head.isEmpty());
    auto *timer = m_list->findChild<QTimer *>(QStringLiteral("cardTimer"));
    QVERIFY(timer);

    sendMouse(QEvent::MouseMove, head.center(), Qt::NoButton);
    QVERIFY(!timer->isActive());
    QVERIFY(m_cards.shown.isEmpty());
}

ORVANE_TEST_MAIN(TstConferenceInfoListView)
#include "tst_conferenceinfolistview.moc"
