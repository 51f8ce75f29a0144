#include "BaseEvent.h"
#include "BusTestHelpers.h"
#include "CBusRecorder.h"
#include "CGlobalData.h"
#include "CTestTranslation.h"
#include "CToastCorner.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "FriendData.h"
#include "MessageData.h"
#include "MucData.h"
#include "PluginIds.h"
#include "SmallMsgBox.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

namespace {

QString conversation(int number)
{
    return QStringLiteral("c%1@im").arg(number, 2, 10, QLatin1Char('0'));
}

// Message n is n minutes after the first one, so later numbers are newer.
MessageData messageAt(int minute, int typeCode = 2, const QString &nickName = QString())
{
    MessageData message;
    MessageAuxData aux;
    aux.setDateTime(QDateTime(QDate(2026, 3, 1), QTime(8, 0)).addSecs(60 * minute));
    message.setAuxPart(aux);
    // The tray hands the box messages as the chat plug-in sends them: the
    // display kind set, the conversation type left at its default.
    message.setShowKind(typeCode);
    message.setNickName(nickName);
    return message;
}

QListView *listOf(SmallMsgBox &box)
{
    return box.findChild<QListView *>(QStringLiteral("MsgList"));
}

QLabel *titleOf(SmallMsgBox &box)
{
    return box.findChild<QLabel *>(QStringLiteral("ShowTotal"));
}

// The shown conversations top to bottom.
QStringList shownJids(SmallMsgBox &box)
{
    QStringList jids;
    const QAbstractItemModel *model = listOf(box)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        jids.append(model->index(row, 0).data(SmallMsgBox::JidRole).toString());
    return jids;
}

QString boxTitle(int count)
{
    return QObject::tr("messageBox") + QStringLiteral("(%1)").arg(count);
}

} // namespace

class TstUnreadBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowsArePushedOutAndBroughtBack_data();
    void rowsArePushedOutAndBroughtBack();
    void rowNamesAndTitle_data();
    void rowNamesAndTitle();
    void unreadCountText_data();
    void unreadCountText();
    void actionsDismissEverythingAndReport_data();
    void actionsDismissEverythingAndReport();
    void boxSitsInTheWorkAreaCorner_data();
    void boxSitsInTheWorkAreaCorner();
    void peerNamesStayPlainText_data();
    void peerNamesStayPlainText();
    void languageChangeTranslatesTheTexts();

private:
    void add(SmallMsgBox &box, int number, int minute);

    std::unique_ptr<CGlobalData> m_data;
    QHash<QString, int> m_unread;
};

void TstUnreadBox::init()
{
    dpiSetFactor(1.0);
    m_data = std::make_unique<CGlobalData>();
    CommonFun::setGlobalData(m_data.get());
    m_unread.clear();
    CBusRecorder::installEach({PLUGIN_ID_USERDATA, PLUGIN_ID_CONTACTS});
    // The chat plug-in knows each conversation's unread count.
    CBusRecorder::install(PLUGIN_ID_KESTOVIEW)->onEvent = [this](BaseEvent *event) {
        if (event->getMessageId() != 4255)
            return;
        const QString jid = std::get<0>(CEventPayload::read<QString>(event->getPayload()));
        event->setPayload(CEventPayload::write(m_unread.value(jid, 1)));
    };
}

void TstUnreadBox::cleanup()
{
    CBusRecorder::reset();
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
    dpiResetFactor();
}

void TstUnreadBox::add(SmallMsgBox &box, int number, int minute)
{
    box.setdata(conversation(number), messageAt(minute));
}

void TstUnreadBox::rowsArePushedOutAndBroughtBack_data()
{
    QTest::addColumn<int>("added");
    // "read N" reads conversation N; "new N" is a newer message from it.
    QTest::addColumn<QStringList>("then");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<int>("title");

    QTest::newRow("ten fit") << 10 << QStringList() << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 10;
    QTest::newRow("the eleventh pushes out the oldest, still counted")
        << 11 << QStringList() << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << 11;
    QTest::newRow("reading a shown one brings back the last pushed out")
        << 12 << QStringList{"read 5"} << QList<int>{2, 3, 4, 6, 7, 8, 9, 10, 11, 12} << 11;
    QTest::newRow("two reads bring back both, newest pushed out first")
        << 12 << QStringList{"read 5", "read 7"} << QList<int>{1, 2, 3, 4, 6, 8, 9, 10, 11, 12} << 10;
    QTest::newRow("reading a waiting one only forgets it")
        << 12 << QStringList{"read 1"} << QList<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12} << 11;
    QTest::newRow("a waiting one with a new message is shown and counted once")
        << 11 << QStringList{"new 1"} << QList<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 1} << 11;
    QTest::newRow("a shown one with a new message moves to the bottom")
        << 3 << QStringList{"new 1"} << QList<int>{2, 3, 1} << 3;
    QTest::newRow("reading the last one hides the box")
        << 1 << QStringList{"read 1"} << QList<int>{} << 0;
}

void TstUnreadBox::rowsArePushedOutAndBroughtBack()
{
    QFETCH(int, added);
    QFETCH(QStringList, then);
    QFETCH(QList<int>, shown);
    QFETCH(int, title);

    SmallMsgBox box;
    for (int number = 1; number <= added; ++number)
        add(box, number, number);
    box.showSmallMsgBox(QRect());
    int minute = 100;
    for (const QString &step : then) {
        const int number = step.section(QLatin1Char(' '), 1).toInt();
        if (step.startsWith(QLatin1String("read")))
            box.slot_handleDataAfterOpenDialog(conversation(number));
        else
            add(box, number, ++minute);
    }
    box.updateShowSmallMsgBox();

    QStringList expected;
    for (int number : shown)
        expected.append(conversation(number));
    QCOMPARE(shownJids(box), expected);
    QCOMPARE(box.conversationCount(), title);
    if (title > 1)
        QCOMPARE(titleOf(box)->text(), boxTitle(title));
    QCOMPARE(box.isVisible(), title > 0);
    if (title > 0)
        QCOMPARE(listOf(box)->height(), 30 * shown.size() + 10);
}

void TstUnreadBox::rowNamesAndTitle_data()
{
    QTest::addColumn<QString>("jid");
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<QString>("nickName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("group");
    QTest::addColumn<bool>("service");
    // Whether the contacts plug-in is asked for the card.
    QTest::addColumn<bool>("asksCard");

    const QString muc = QObject::tr("muc");
    QTest::newRow("team account") << "zq6005626532@im" << 2 << "" << "Plimsa团队" << false << false << false;
    QTest::newRow("group with a name") << "room1@c.im" << 3 << "" << muc + "：Design" << true << false << false;
    QTest::newRow("group without a name") << "room2@c.im" << 3 << "" << muc + ":" + muc << true << false << false;
    QTest::newRow("friend with an employee code") << "ann@im" << 2 << "" << "Ann(E042)" << false << false << false;
    QTest::newRow("service account") << "news@im" << 38 << "Daily" << "服务号:Daily" << false << true << false;
    QTest::newRow("service account without a name") << "news@im" << 38 << "" << "服务号:服务号" << false << true
                                                    << false;
    QTest::newRow("stranger by nickname") << "zed@im" << 2 << "Zed" << "Zed" << false << false << true;
}

void TstUnreadBox::rowNamesAndTitle()
{
    QFETCH(QString, jid);
    QFETCH(int, typeCode);
    QFETCH(QString, nickName);
    QFETCH(QString, name);
    QFETCH(bool, group);
    QFETCH(bool, service);
    QFETCH(bool, asksCard);

    FriendData ann(QStringLiteral("ann@im"));
    VcardInfo card;
    card.setNickName(QStringLiteral("Ann"));
    card.setEmployeeCode(QStringLiteral("E042"));
    ann.setVcardInfo(card);
    ann.setIsMyFriend(true);
    m_data->setFriendMap({{ann.getJid(), ann}});
    MucData design(QStringLiteral("room1@c.im"));
    design.setRoomName(QStringLiteral("Design"));
    m_data->updateMucs({{design.getRoomJid(), design}, {QStringLiteral("room2@c.im"), MucData(QStringLiteral("room2@c.im"))}});

    SmallMsgBox box;
    box.setdata(jid, messageAt(1, typeCode, nickName));
    box.showSmallMsgBox(QRect());
    CBusRecorder::deliverPosted();

    const QModelIndex row = listOf(box)->model()->index(0, 0);
    QCOMPARE(row.data(SmallMsgBox::NameRole).toString(), name);
    QCOMPARE(row.data(SmallMsgBox::GroupRole).toBool(), group);
    QCOMPARE(row.data(SmallMsgBox::ServiceRole).toBool(), service);
    QCOMPARE(titleOf(box)->text(), name);
    QCOMPARE(CBusRecorder::events(4159).size(), asksCard ? 1 : 0);

    box.setdata(QStringLiteral("other@im"), messageAt(2));
    box.updateShowSmallMsgBox();
    QCOMPARE(titleOf(box)->text(), boxTitle(2));
}

void TstUnreadBox::unreadCountText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown");

    QTest::newRow("one") << 1 << "(1)";
    QTest::newRow("999") << 999 << "(999)";
    QTest::newRow("1000") << 1000 << "(999+)";
    QTest::newRow("far more") << 123456 << "(999+)";
}

// The count is read when a message arrives and again after a partial read.
void TstUnreadBox::unreadCountText()
{
    QFETCH(int, count);
    QFETCH(QString, shown);

    SmallMsgBox box;
    m_unread.insert(conversation(1), count);
    add(box, 1, 1);
    const QModelIndex row = listOf(box)->model()->index(0, 0);
    QCOMPARE(row.data(SmallMsgBox::CountRole).toString(), shown);

    m_unread.insert(conversation(1), 2);
    box.removeMsgBySequenceAndUpdate(conversation(1), QStringLiteral("seq"));
    QCOMPARE(row.data(SmallMsgBox::CountRole).toString(), QStringLiteral("(2)"));
    m_unread.insert(conversation(1), -1);
    box.removeMsgBySequenceAndUpdate(conversation(1), QStringLiteral("seq"));
    QCOMPARE(row.data(SmallMsgBox::CountRole).toString(), QStringLiteral("(2)"));
    m_unread.insert(conversation(1), 0);
    box.removeMsgBySequenceAndUpdate(conversation(1), QStringLiteral("seq"));
    QCOMPARE(box.conversationCount(), 0);
}

void TstUnreadBox::actionsDismissEverythingAndReport_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("jid");
    QTest::addColumn<bool>("service");

    QTest::newRow("click a row") << "click 2" << "open" << conversation(2) << false;
    QTest::newRow("click a service row") << "click 4" << "open" << conversation(4) << true;
    QTest::newRow("view all opens the newest") << "view all" << "view all" << conversation(4) << true;
    QTest::newRow("ignore all") << "ignore all" << "ignore all" << QString() << false;
}

void TstUnreadBox::actionsDismissEverythingAndReport()
{
    QFETCH(QString, action);
    QFETCH(QString, signal);
    QFETCH(QString, jid);
    QFETCH(bool, service);

    SmallMsgBox box;
    for (int number = 1; number <= 3; ++number)
        add(box, number, number);
    box.setdata(conversation(4), messageAt(4, 38, QStringLiteral("Daily")));
    for (int number = 5; number <= 12; ++number)
        add(box, number, number - 20);  // older than the first four: pushed out
    box.showSmallMsgBox(QRect());
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QSignalSpy opened(&box, &SmallMsgBox::signal_openChat);
    QSignalSpy viewedAll(&box, &SmallMsgBox::signal_viewAll);
    QSignalSpy ignored(&box, &SmallMsgBox::signal_ignoreAll);
    if (action.startsWith(QLatin1String("click"))) {
        QListView *list = listOf(box);
        const int row = shownJids(box).indexOf(conversation(action.section(QLatin1Char(' '), 1).toInt()));
        const QRect place = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    } else {
        const char *button = action == QLatin1String("view all") ? "ReviewAll_btn" : "AbortShake_btn";
        QWidget *outer = box.findChild<QWidget *>(QLatin1String(button));
        QTest::mouseClick(outer->findChild<QPushButton *>(), Qt::LeftButton);
    }

    const QMap<QString, QSignalSpy *> spies{{"open", &opened}, {"view all", &viewedAll}, {"ignore all", &ignored}};
    for (auto spy = spies.cbegin(); spy != spies.cend(); ++spy)
        QCOMPARE(spy.value()->size(), spy.key() == signal ? 1 : 0);
    if (!jid.isEmpty())
        QCOMPARE(spies.value(signal)->first(), (QVariantList{jid, service}));
    QCOMPARE(box.conversationCount(), 0);
    QCOMPARE(listOf(box)->model()->rowCount(), 0);
    QVERIFY(!box.isVisible());
}

void TstUnreadBox::boxSitsInTheWorkAreaCorner_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QRect>("icon");

    QTest::newRow("one row, icon unknown") << 1 << QRect();
    QTest::newRow("three rows, icon at the bottom right") << 3 << QRect(780, 580, 20, 20);
    QTest::newRow("ten rows, icon off every screen") << 12 << QRect(-500, -500, 20, 20);
}

void TstUnreadBox::boxSitsInTheWorkAreaCorner()
{
    QFETCH(int, rows);
    QFETCH(QRect, icon);

    // The offscreen platform's one screen.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 600));
    SmallMsgBox box;
    for (int number = 1; number <= rows; ++number)
        add(box, number, number);
    box.showSmallMsgBox(icon);

    const int shown = qMin(rows, SmallMsgBox::kMaxRows);
    QCOMPARE(box.geometry(), QRect(800 - 274, 600 - (125 + 30 * shown + 10), 274, 125 + 30 * shown + 10));

    // A row that arrives while the box shows grows it upwards.
    add(box, rows + 1, rows + 1);
    box.updateShowSmallMsgBox();
    QCOMPARE(box.geometry().bottomRight(), QPoint(799, 599));
    QCOMPARE(box.height(), 125 + 30 * qMin(rows + 1, SmallMsgBox::kMaxRows) + 10);

    QCOMPARE(CToastCorner::position(QRect(100, 50, 1920, 1040), QSize(274, 165)), QPoint(1746, 925));
}

void TstUnreadBox::peerNamesStayPlainText_data()
{
    QTest::addColumn<QString>("nickName");

    QTest::newRow("markup") << "<b>Boss</b> <img src=x>";
    QTest::newRow("long") << QString(80, QLatin1Char('W'));
}

void TstUnreadBox::peerNamesStayPlainText()
{
    QFETCH(QString, nickName);

    SmallMsgBox box;
    box.setdata(QStringLiteral("zed@im"), messageAt(1, 2, nickName));
    box.showSmallMsgBox(QRect());

    QLabel *title = titleOf(box);
    QCOMPARE(title->textFormat(), Qt::PlainText);
    const QString shown = title->text();
    QVERIFY(nickName.startsWith(shown.chopped(1)));
    QVERIFY(title->fontMetrics().horizontalAdvance(shown) <= title->width());
    const QString tip = listOf(box)->model()->index(0, 0).data(Qt::ToolTipRole).toString();
    QVERIFY(!tip.contains(QLatin1String("<b>")));
    QVERIFY(tip.contains(nickName.toHtmlEscaped()));
}

// The title and the buttons carry no raw translation key once a language is
// installed, with conversations shown or not.
void TstUnreadBox::languageChangeTranslatesTheTexts()
{
    SmallMsgBox box;
    CTestTranslation english;
    QVERIFY(english.install(QStringLiteral("en")));
    const auto uninstall = qScopeGuard([&english] { english.remove(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    const auto buttonText = [&box](const char *name) {
        return box.findChild<QWidget *>(QLatin1String(name))->findChild<QPushButton *>()->text();
    };
    QCOMPARE(titleOf(box)->text(), QStringLiteral("Messages"));
    QCOMPARE(buttonText("AbortShake_btn"), QStringLiteral("Ignore all"));
    QCOMPARE(buttonText("ReviewAll_btn"), QStringLiteral("View all"));

    box.setdata(QStringLiteral("room1@c.im"), messageAt(1, 3));
    box.setdata(QStringLiteral("room2@c.im"), messageAt(2, 3));
    box.showSmallMsgBox(QRect());
    QCOMPARE(titleOf(box)->text(), QStringLiteral("Messages(2)"));
    QCOMPARE(listOf(box)->model()->index(0, 0).data(SmallMsgBox::NameRole).toString(), QStringLiteral("Group:Group"));
}

ORVANE_TEST_MAIN(TstUnreadBox)
#include "tst_unreadbox.moc"
