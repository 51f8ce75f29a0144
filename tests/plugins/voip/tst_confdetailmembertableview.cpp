/*
 * Tests CConfDetailMemberTableView, the member grid of a conference. init() builds a fresh test
 * folder and global data. It makes a 16x16 PNG and sets a friendData hook that knows only "alice",
 * with that picture as her photo. It installs a card recorder in the contact hooks and makes a
 * 500x300 table. cleanup() tears these down in reverse order and resets the hooks singleton. The
 * tests cover the layout in rows of six, the name and head roles, the delayed hover card, and the
 * bus requests made when no hooks are set.
 */
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CCardRecorder.h"
#include "CConfDetailMemberTableView.h"
#include "CGlobalData.h"
#include "CQuellinContactHooks.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CEventPayload.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "EventManager.h"
#include "FriendData.h"
#include "QuellinMessageProcess.h"

#include <QImage>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The head the view gives a member that friendData does not know.
const QString kDefaultHead = QStringLiteral("Resources/images/FriendDetail/defaultHead.png");


} // namespace

class TstConfDetailMemberTableView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void membersFillRowsOfSix_data();
    void membersFillRowsOfSix();
    void cellsCarryNameAndHead();
    void cardFollowsThePointer_data();
    void cardFollowsThePointer();
    void withoutHooksTheCardPlugInIsAsked();

private:
    QString userIdAt(int row, int column) const;
    void moveTo(const QPoint &pos);
    QRect headRectOf(int row, int column) const;

    std::unique_ptr<CTestEnvironment> m_env;
    std::unique_ptr<CGlobalData> m_data;
    std::unique_ptr<CConfDetailMemberTableView> m_table;
    QString m_photo;
    CCardRecorder m_cards;
};

void TstConfDetailMemberTableView::init()
{
    dpiSetFactor(1.0);
    m_env = std::make_unique<CTestEnvironment>();
    m_data = std::make_unique<CGlobalData>();
    // Undone in cleanup() before m_data is destroyed, so CommonFun is not left holding a deleted
    // object.
    CommonFun::setGlobalData(m_data.get());
    m_photo = m_env->rootPath() + QStringLiteral("/alice.png");
    // A real file on disk, so HeadRole can be compared with an existing photo path.
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(m_photo, "PNG"));

    CQuellinContactHooks &hooks = CQuellinContactHooks::instance();
    // Copied into the lambda so the hook does not depend on this test object.
    const QString photo = m_photo;
    hooks.friendData = [photo](const QString &userId) {
        // Any id but "alice" gets an empty FriendData: no name and no photo.
        if (userId != QLatin1String("alice"))
            return FriendData();
        FriendData member(userId);
        member.setMySetName(QStringLiteral("Alice"));
        VcardInfo card;
        card.setPhotoPath(photo);
        member.setVcardInfo(card);
        return member;
    };
    // install() also empties what the previous test recorded.
    m_cards.install();

    m_table = std::make_unique<CConfDetailMemberTableView>();
    // A fixed size, so every run lays out the same cells.
    m_table->setFixedSize(500, 300);
}

void TstConfDetailMemberTableView::cleanup()
{
    // The table goes first while the hooks and global data it may use still exist. The hooks are
    // then reset so no lambda pointing at m_cards survives the test.
    m_table.reset();
    CQuellinContactHooks::instance() = CQuellinContactHooks();
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
    m_env.reset();
}

// Empty for a cell that holds no member.
QString TstConfDetailMemberTableView::userIdAt(int row, int column) const
{
    return m_table->model()->index(row, column).data(CConfDetailMemberTableView::UserIdRole).toString();
}

// Used as viewport coordinates both by moveTo() and by the card position check.
QRect TstConfDetailMemberTableView::headRectOf(int row, int column) const
{
    return m_table->model()->index(row, column).data(CConfDetailMemberTableView::HeadRectRole).toRect();
}

void TstConfDetailMemberTableView::moveTo(const QPoint &pos)
{
    // A move with no button pressed, with the global position mapped from the viewport, sent to
    // the viewport as real pointer motion is.
    QMouseEvent move(QEvent::MouseMove, pos, m_table->viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(m_table->viewport(), &move);
}

// Six members to a row; the seventh starts the next one, and a second fill
// replaces the first instead of adding to it.
void TstConfDetailMemberTableView::membersFillRowsOfSix_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QPoint>("lastCell");

    QStringList seven;
    for (int n = 1; n <= 7; ++n)
        seven.append(QStringLiteral("m%1").arg(n));
    // Seven ids make 2 rows, with the last in column 0 of row 1. QPoint holds (column, row).
    QTest::newRow("seven") << seven << 2 << QPoint(0, 1);
    QTest::newRow("six") << QStringList(seven.mid(0, 6)) << 1 << QPoint(5, 0);
    // A duplicate id is not merged: both copies take a cell, so the last is at column 1.
    QTest::newRow("one id twice") << QStringList{QStringLiteral("m1"), QStringLiteral("m1")} << 1 << QPoint(1, 0);
    // No ids, no rows. lastCell is not read because ids is empty.
    QTest::newRow("none") << QStringList() << 0 << QPoint(-1, -1);
}

void TstConfDetailMemberTableView::membersFillRowsOfSix()
{
    QFETCH(QStringList, ids);
    QFETCH(int, rows);
    QFETCH(QPoint, lastCell);

    QStringList earlier;
    // 13 earlier ids fill 3 rows (6 + 6 + 1), so leftovers from them would break the counts below.
    for (int n = 0; n < 13; ++n)
        earlier.append(QStringLiteral("old%1").arg(n));
    m_table->setMemberList(earlier);
    m_table->setMemberList(ids);

    QCOMPARE(m_table->model()->rowCount(), rows);
    QStringList shown;
    // Reading row by row must give back exactly the ids in their given order.
    for (int row = 0; row < m_table->model()->rowCount(); ++row) {
        for (int column = 0; column < m_table->model()->columnCount(); ++column) {
            if (!userIdAt(row, column).isEmpty())
                shown.append(userIdAt(row, column));
        }
    }
    QCOMPARE(shown, ids);
    if (!ids.isEmpty())
        QCOMPARE(userIdAt(lastCell.y(), lastCell.x()), ids.last());

    // Clearing must also drop all rows.
    m_table->clearMemberList();
    QCOMPARE(m_table->model()->rowCount(), 0);
}

// A known member shows the name and photo; a stranger no name and the
// default head.
void TstConfDetailMemberTableView::cellsCarryNameAndHead()
{
    m_table->setMemberList({QStringLiteral("alice"), QStringLiteral("stranger")});
    const QModelIndex alice = m_table->model()->index(0, 0);
    const QModelIndex stranger = m_table->model()->index(0, 1);
    // A known member shows its own name and the photo path from its vcard.
    QCOMPARE(alice.data(CConfDetailMemberTableView::NameRole).toString(), QStringLiteral("Alice"));
    QCOMPARE(alice.data(CConfDetailMemberTableView::HeadRole).toString(), m_photo);
    // The stranger gets no name and the default head path.
    QCOMPARE(stranger.data(CConfDetailMemberTableView::NameRole).toString(), QString());
    QCOMPARE(stranger.data(CConfDetailMemberTableView::HeadRole).toString(), kDefaultHead);
}

// Resting on a head asks for the card once the delay has run out; moving
// off the head, into an empty cell or out of the table withdraws it, and no
// card follows.
void TstConfDetailMemberTableView::cardFollowsThePointer_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("cardShown");

    QTest::newRow("rests on the head") << "rest" << true;
    QTest::newRow("moves to the name") << "name" << false;
    QTest::newRow("moves to an empty cell") << "empty cell" << false;
    QTest::newRow("leaves the table") << "leave" << false;
}

void TstConfDetailMemberTableView::cardFollowsThePointer()
{
    QFETCH(QString, then);
    QFETCH(bool, cardShown);

    // Alice sits in column 1, so the head checked is not in the first cell.
    m_table->setMemberList({QStringLiteral("bob"), QStringLiteral("alice")});
    // The head rect is read only after grab() has rendered the view, and the check below requires
    // it to be non-empty.
    m_table->grab();
    const QRect head = headRectOf(0, 1);
    QVERIFY(!head.isEmpty());
    // The delay timer is found by its object name "cardTimer".
    auto *timer = m_table->findChild<QTimer *>(QStringLiteral("cardTimer"));
    QVERIFY(timer);

    moveTo(head.center());
    // Resting on the head starts the timer with the view's delay, and no card is shown yet.
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), CConfDetailMemberTableView::kCardDelayMs);
    QVERIFY(m_cards.shown.isEmpty());

    if (then == QLatin1String("name"))
        moveTo(QPoint(head.center().x(), head.bottom() + 15));
    else if (then == QLatin1String("empty cell"))
        moveTo(m_table->visualRect(m_table->model()->index(0, 4)).center());
    else if (then == QLatin1String("leave")) {
        QEvent leave(QEvent::Leave);
        // Leave goes to the table itself, not to its viewport.
        QApplication::sendEvent(m_table.get(), &leave);
    }
    // Instead of waiting out the delay, slot_ShowSign() is called directly if the timer is still
    // running.
    if (timer->isActive())
        m_table->slot_ShowSign();

    // Both paths must leave the timer stopped.
    QVERIFY(!timer->isActive());
    m_cards.verifyHoverOutcome(cardShown, m_table.get(), head, QStringLiteral("alice"));
    if (cardShown) {
        // A shown card is asked for with the first flag set and the second clear.
        QVERIFY(m_cards.shown.first().flag1);
        QVERIFY(!m_cards.shown.first().flag2);
    }
}

// In the plug-in nobody sets the card hooks: the requests go over the bus
// to the card plug-in, the show and the withdrawal alike.
void TstConfDetailMemberTableView::withoutHooksTheCardPlugInIsAsked()
{
    // With both hooks null the view cannot use the recorder and must use the bus.
    CQuellinContactHooks::instance().showUserCard = nullptr;
    CQuellinContactHooks::instance().hideUserCard = nullptr;
    CBusRecorder::installEach({BusGuids::pellitview});
    // Gives the plug-in's message process the bus so its requests can be sent.
    QuellinMessageProcess::instance()->setEventManager(EventManager::instance());

    m_table->setMemberList({QStringLiteral("alice")});
    m_table->grab();
    moveTo(headRectOf(0, 0).center());
    m_table->slot_ShowSign();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_table.get(), &leave);
    // Posted bus events are delivered before the recorded events are read.
    CBusRecorder::deliverPosted();

    // Exactly two requests, in the order of the actions: 4271 for the show, then 4545 for the
    // withdrawal.
    QCOMPARE(CBusRecorder::idsOf(CBusRecorder::events()), (QList<int>{4271, 4545}));
    // The first field of the show request's payload is the member's user id.
    QCOMPARE(std::get<0>(CEventPayload::read<QString>(CBusRecorder::events(4271).value(0).payload)),
             QStringLiteral("alice"));
    // Emptied so later tests start with no recorded events.
    CBusRecorder::reset();
}

ORVANE_TEST_MAIN(TstConfDetailMemberTableView)
#include "tst_confdetailmembertableview.moc"
