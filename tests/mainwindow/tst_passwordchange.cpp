/*
 * Tests for the password-change dialog CPassWordChang: field checks and their tips, the form post
 * to a local test HTTP server, the handling of each service answer, the 4245 notice to the account
 * plug-in, emptying on close, dragging and retranslation. initTestCase starts the server and
 * writes an allurl.ini that points the modify-password URL at it. init signs the user in, marks
 * the client connected, sets the employee code and shows the dialog. cleanup deletes the singleton
 * so the next test builds a fresh one. CBoxCatcher answers message boxes, and seen() turns its
 * record or the visible tip into one comparable string.
 */
#include "BaseDialogEx.h"
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CHttpSession.h"
#include "CLineEditEx.h"
#include "CMonitorLogApi.h"
#include "CPassWordChang.h"
#include "CTestEnvironment.h"
#include "CTestHttpServer.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CTestTranslation.h"
#include "CUrlInfo.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "LoginUserData.h"
#include "PushButtonEx.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Every reply set on the server and every request looked up is keyed on this path.
const char PasswordPath[] = "/im/modifyPwd.do";
// The employee code is the first text of each 4245 notice; the account is the userId posted to the
// service.
const char EmployeeCode[] = "E1024";
const char Account[] = "ann";
// Short enough that a reply held back by the service outlasts it at once.
const int ShortTimeoutMs = 300;

using Reply = CTestHttpServer::Reply;

CPassWordChang *dialog()
{
    return CPassWordChang::instance();
}

template<typename Widget>
Widget *part(const char *name)
{
    // Looks up by object name under whatever dialog instance() returns right now, which is a new
    // one after each cleanup.
    return dialog()->findChild<Widget *>(QLatin1String(name));
}

CLineEditEx *field(const char *name)
{
    return part<CLineEditEx>(name);
}

// The order matters: focusOutTips uses index which−1 for the field it leaves and which % 3 for the
// next one, so the third field wraps to the first.
const char *const PasswordFields[] = {"LineEditCurPassWord", "LineEditNewPassWord", "LineEditConfigPassWord"};

// Key by key, ideographs included (QTest::keyClicks takes Latin-1 only).
void typeInto(const char *name, const QString &text)
{
    QLineEdit *edit = field(name)->lineEdit();
    // Clearing first makes the typed text replace the old text instead of being added to it.
    edit->clear();
    // One key event per character, with the character as its text, sends each one through the line
    // edit's own insert path and any length limit on it.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

void fill(const QString &current, const QString &newPassword, const QString &confirm)
{
    typeInto("LineEditCurPassWord", current);
    typeInto("LineEditNewPassWord", newPassword);
    typeInto("LineEditConfigPassWord", confirm);
}

QStringList fieldTexts()
{
    QStringList texts;
    for (const char *name : PasswordFields)
        texts << field(name)->lineEdit()->text();
    return texts;
}

bool okEnabled()
{
    return part<PushButtonEx>("btnOK")->isEnabled();
}

void clickOk()
{
    // PushButtonEx wraps a QPushButton, and only that inner button takes the click.
    QTest::mouseClick(part<PushButtonEx>("btnOK")->findChild<QPushButton *>(), Qt::LeftButton);
}

// The visible tip as "tip <n>: <text>", or "no tip".
QString shownTip()
{
    const char *const tips[] = {"lblCurTips", "lblNewTips", "lblConfigTips"};
    QStringList shown;
    // isVisibleTo checks only the chain up to the dialog, so it reads correctly while the dialog
    // is hidden; more than one visible tip is joined with ", ", so a stray tip breaks the
    // comparison.
    for (int i = 0; i < 3; ++i) {
        const QLabel *tip = part<QLabel>(tips[i]);
        if (tip->isVisibleTo(dialog()))
            shown << QStringLiteral("tip %1: %2").arg(i + 1).arg(tip->text());
    }
    return shown.isEmpty() ? QStringLiteral("no tip") : shown.join(QLatin1String(", "));
}

QString tip(int which, const char *key)
{
    // The key goes through tr(), so the expected text follows whatever translator is installed, or
    // is the key itself when none is.
    return QStringLiteral("tip %1: %2").arg(which).arg(QObject::tr(key));
}

QString box(const char *key)
{
    return QStringLiteral("box: ") + QObject::tr(key);
}

// The 4245 notices, one line each with their two texts.
QStringList passwordNotices()
{
    QStringList lines;
    for (const RecordedEvent &event : CBusRecorder::events(4245)) {
        const auto [code, password] = CEventPayload::read<QString, QString>(event.payload);
        // Each payload is read as employee code, then password, and printed in the same form
        // notice() builds, so the two lists compare directly.
        lines << QStringLiteral("%1 to %2: %3 %4").arg(event.messageId).arg(event.targetId, code, password);
    }
    return lines;
}

QString notice(const QString &password)
{
    return QStringLiteral("4245 to %1: %2 %3").arg(BusGuids::account, QLatin1String(EmployeeCode), password);
}

} // namespace

// Answers every message box the dialog opens, writing down its title and
// text; a box nobody expected then shows in the comparison instead of
// blocking the test.
class CBoxCatcher : public QObject
{
    Q_OBJECT

public:
    CBoxCatcher()
    {
        // A zero-interval timer fires on every pass of the event loop, including the nested loop
        // of a modal box, so a box is answered while its exec() holds up the test.
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, &CBoxCatcher::answer);
    }
    void start()
    {
        shown.clear();
        m_timer.start();
    }
    void stop() { m_timer.stop(); }

    QStringList shown;

private:
    void answer()
    {
        // A tick with no modal widget, or one that is not a BaseDialogEx, does nothing.
        auto *box = qobject_cast<BaseDialogEx *>(QApplication::activeModalWidget());
        if (!box)
            return;
        const QString title = box->findChild<QLabel *>(QStringLiteral("titleLabel"))->text();
        // The " | " between title and text lets seen() cut the title off with section().
        shown << title + QStringLiteral(" | ") + box->findChild<QLabel *>(QStringLiteral("m_labContent"))->text();
        // Closes the box through its OK slot, as if the user had confirmed it.
        box->slot_Ok();
    }

    QTimer m_timer;
};

class TstPasswordChange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void form();
    void okFlow_data();
    void okFlow();
    void notConnectedAsksToWait();
    void focusOutTips_data();
    void focusOutTips();
    void typingHidesTipsAndFollowsTheFields();
    void answer_data();
    void answer();
    void unreachableService_data();
    void unreachableService();
    void passwordsArriveIntactAndStayOutOfTheMonitor_data();
    void passwordsArriveIntactAndStayOutOfTheMonitor();
    void closingEmptiesTheFields_data();
    void closingEmptiesTheFields();
    void changeConfirmedAfterCloseStillReachesTheAccountPlugin();
    void dragFromTheFrameMovesTheDialog();
    void languageChangeSetsTheKeyTexts();

private:
    void pointAt(const QString &url);
    // Shows the dialog, fills it, presses OK and waits for the answer's
    // handling to end (a box included).
    void changeAndWait(const QString &current, const QString &newPassword, const QString &confirm);
    // What the user saw of the last request: a box or the tip.
    QString seen() const;

    CTestEnvironment m_env;
    // Held by pointer so the signed-in user is made only after the environment check and dropped
    // before the test ends.
    std::unique_ptr<CTestSignedInUser> m_user;
    CTestHttpServer m_server;
    CBoxCatcher m_boxes;
};

void TstPasswordChange::initTestCase()
{
    QVERIFY(m_env.isValid());
    // Relative paths then resolve against the test binary's directory.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    dpiSetFactor(1.0);
    m_user = std::make_unique<CTestSignedInUser>(QLatin1String(Account));
    // The dialog's records are checked where they are made; none goes out.
    CMonitorLogApi::instance()->setEnabled(false);
    QVERIFY(m_server.start());
    // Every test starts pointed at the local server.
    pointAt(m_server.url(QLatin1String(PasswordPath)));
}

void TstPasswordChange::cleanupTestCase()
{
    // An empty path leaves the written ini out of later lookups.
    CUrlInfo::setFilePath(QString());
    m_server.stop();
    m_user.reset();
    dpiResetFactor();
}

void TstPasswordChange::init()
{
    // The user, the connected state and the employee code are set again before each test, since
    // the request and the notices read them and some tests change them.
    m_user->publish();
    CommonFun::setConnected(true);
    LoginUserData own;
    own.card.setEmployeeCode(QLatin1String(EmployeeCode));
    CommonFun::setMyData(own);
    // Notices sent to the account plug-in's id then land in the journal.
    CBusRecorder::install(BusGuids::account);
    m_server.clearReplies();
    m_server.clearRequests();
    // The default answer is success (code 1); tests that must keep the dialog open set another.
    m_server.setReply(QLatin1String(PasswordPath), Reply::json(R"({"code":1})"));
    // Started before the dialog is shown so no box goes unanswered; start() also clears the
    // record.
    m_boxes.start();
    dialog()->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog()));
}

void TstPasswordChange::cleanup()
{
    m_boxes.stop();
    // A new dialog for each test means no text, tips or shortened timeout carry over.
    delete CPassWordChang::instance();
    // Lets go of any reply held back, so a stalled request does not outlive its test.
    m_server.releaseStalls();
    CBusRecorder::reset();
    // Undoes unreachableService pointing the URL elsewhere.
    pointAt(m_server.url(QLatin1String(PasswordPath)));
}

void TstPasswordChange::pointAt(const QString &url)
{
    // Writes a [modifypwd] section whose theurl key holds the address, then checks that CUrlInfo
    // returns exactly that address, the empty one included.
    CUrlInfo::setFilePath(m_env.writeFile(QStringLiteral("allurl.ini"), "[modifypwd]\ntheurl=" + url.toUtf8() + "\n"));
    QCOMPARE(CUrlInfo::getModifyPwdUrl(), url);
}

void TstPasswordChange::changeAndWait(const QString &current, const QString &newPassword, const QString &confirm)
{
    // The spy is attached before the click so an answer that comes back at once is not missed.
    QSignalSpy answered(dialog()->findChild<CHttpSession *>(), &CHttpSession::finished);
    fill(current, newPassword, confirm);
    clickOk();
    QVERIFY(answered.wait(20000));
}

QString TstPasswordChange::seen() const
{
    // A box takes precedence over the tip; for one box, "title | text" comes out as "text".
    if (!m_boxes.shown.isEmpty())
        return QStringLiteral("box: ") + m_boxes.shown.join(QLatin1String(", ")).section(QLatin1String(" | "), 1);
    // A hidden dialog with no box reads as "closed", which in answer() only code 1 gives.
    return dialog()->isVisible() ? shownTip() : QStringLiteral("closed");
}

// The widgets the dialog is addressed by, as the form builds them; a fresh
// dialog waits for all three passwords.
void TstPasswordChange::form()
{
    QCOMPARE(dialog()->size(), QSize(365, 261));
    QVERIFY(dialog()->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dialog()->testAttribute(Qt::WA_TranslucentBackground));
    for (const char *name : PasswordFields) {
        QCOMPARE(field(name)->size(), QSize(210, 30));
        QCOMPARE(field(name)->lineEdit()->echoMode(), QLineEdit::Password);
    }
    QCOMPARE(part<QLabel>("label_4")->text(), QStringLiteral("密码修改"));
    QCOMPARE(shownTip(), QStringLiteral("no tip"));
    // OK stays disabled until all three fields hold something.
    QVERIFY(!okEnabled());
    QCOMPARE(dialog(), CPassWordChang::instance());

    // Twenty units at most, an ideograph counting two.
    typeInto("LineEditNewPassWord", QStringLiteral("密码密码密码密码密码密码"));
    // Twelve ideographs would count 24 units, so only the first ten, 20 units, are kept.
    QCOMPARE(field("LineEditNewPassWord")->getText(), QStringLiteral("密码密码密码密码密码"));
}

void TstPasswordChange::okFlow_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirm");
    // "request" or what the dialog shows instead; "disabled" when OK cannot be pressed.
    QTest::addColumn<QString>("outcome");

    QTest::newRow("current empty") << "" << "new456" << "new456" << "disabled";
    QTest::newRow("confirm empty") << "old123" << "new456" << "" << "disabled";
    // Blanks alone count as empty, so OK stays disabled.
    QTest::newRow("new only blanks") << "old123" << "   " << "   " << "disabled";
    // Five characters are still sent: the length tip seen in focusOutTips does not block OK.
    QTest::newRow("short new password is sent") << "old123" << "new45" << "new45" << "request";
    QTest::newRow("same as current") << "old123" << "old123" << "old123" << tip(2, "newPwdIsSameToOriginalAndInputAgain");
    // The same-as-current check runs before the mismatch check, so only tip 2 shows.
    QTest::newRow("same is found before a mismatch") << "old123" << "old123" << "other9"
                                                      << tip(2, "newPwdIsSameToOriginalAndInputAgain");
    QTest::newRow("mismatch") << "old123" << "new456" << "new457" << tip(3, "twoInputPwdAndInputAgain");
    // Blanks at the ends are trimmed before comparing and sending, so these three count as
    // matching.
    QTest::newRow("blanks around are no part of it") << " old123 " << " new456" << "new456 " << "request";
    QTest::newRow("plain") << "old123" << "new456" << "new456" << "request";
}

void TstPasswordChange::okFlow()
{
    QFETCH(QString, current);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirm);
    QFETCH(QString, outcome);
    // Code −300 keeps the dialog open after a request, so every row ends with the dialog still
    // shown.
    m_server.setReply(QLatin1String(PasswordPath), Reply::json(R"({"code":-300})"));

    fill(current, newPassword, confirm);
    // OK is enabled exactly when the row is not expected to be disabled.
    QCOMPARE(okEnabled(), outcome != QLatin1String("disabled"));
    // The click is made in every row; on a disabled button it does nothing.
    clickOk();

    if (outcome != QLatin1String("request")) {
        if (outcome != QLatin1String("disabled"))
            QCOMPARE(shownTip(), outcome);
        // A request leaves its record behind the moment it is sent.
        QVERIFY(dialog()->monitorRecord().getRequestBody().isEmpty());
        // Rows that send nothing end here; the rest check what the server received.
        return;
    }
    QVERIFY(m_server.waitForRequests(QLatin1String(PasswordPath), 1));
    const CTestHttpServer::Request request = m_server.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    const QList<QPair<QString, QString>> expected{{QStringLiteral("userId"), QLatin1String(Account)},
                                                   {QStringLiteral("passwd"), current.trimmed()},
                                                   {QStringLiteral("newpass"), newPassword.trimmed()}};
    // A list of pairs also checks the field order: userId, then passwd, then newpass, each
    // trimmed.
    QCOMPARE(request.formFields(), expected);
}

void TstPasswordChange::notConnectedAsksToWait()
{
    CommonFun::setConnected(false);
    fill(QStringLiteral("old123"), QStringLiteral("new456"), QStringLiteral("new456"));
    clickOk();
    // A lost connection gives one box, titled "tip", and nothing is sent.
    QCOMPARE(m_boxes.shown, QStringList{QObject::tr("tip") + QStringLiteral(" | ") + QObject::tr("feedbackwithlaunch")});
    QVERIFY(dialog()->monitorRecord().getRequestBody().isEmpty());
    // The input is kept so the user can try again once connected.
    QCOMPARE(fieldTexts(), (QStringList{"old123", "new456", "new456"}));
}

void TstPasswordChange::focusOutTips_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");

    const char *const emptyKeys[] = {"inputPwd", "inputNewPwdWithStar", "inputConfirmPwdWithStar"};
    for (int which = 1; which <= 3; ++which) {
        const char *name = PasswordFields[which - 1];
        // Blanks count as empty and get the same tip as an empty field.
        QTest::addRow("%s empty", name) << which << "" << tip(which, emptyKeys[which - 1]);
        QTest::addRow("%s blanks", name) << which << "     " << tip(which, emptyKeys[which - 1]);
        // Five characters get the format tip and six get none, so the accepted length starts at
        // six.
        QTest::addRow("%s five", name) << which << "abcd5" << tip(which, "pwdFormatErrorAndInputAgain");
        QTest::addRow("%s six", name) << which << "abcde6" << "no tip";
    }
}

// Leaving a field points out what is wrong with it, under it.
void TstPasswordChange::focusOutTips()
{
    QFETCH(int, which);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    CLineEditEx *left = field(PasswordFields[which - 1]);
    // For which = 3 this is index 0, the first field.
    CLineEditEx *next = field(PasswordFields[which % 3]);
    // Focus changes give focus-out events only in an active window.
    dialog()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog()));
    typeInto(PasswordFields[which - 1], value);
    // Focusing the edited field first makes the next focus change a real focus-out from it.
    left->lineEdit()->setFocus();
    QTRY_VERIFY(left->lineEdit()->hasFocus());

    next->lineEdit()->setFocus();
    QTRY_VERIFY(next->lineEdit()->hasFocus());
    QCOMPARE(shownTip(), shown);
}

void TstPasswordChange::typingHidesTipsAndFollowsTheFields()
{
    fill(QStringLiteral("old123"), QStringLiteral("new456"), QStringLiteral("new457"));
    QVERIFY(okEnabled());
    clickOk();
    QCOMPARE(shownTip(), tip(3, "twoInputPwdAndInputAgain"));

    // Any edit hides the tip; "old12" is left, so OK stays enabled.
    QTest::keyClick(field("LineEditCurPassWord")->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(shownTip(), QStringLiteral("no tip"));
    QVERIFY(okEnabled());

    // OK follows the field contents as they change: clearing one disables it and a single
    // character enables it again.
    field("LineEditNewPassWord")->lineEdit()->clear();
    QVERIFY(!okEnabled());
    typeInto("LineEditNewPassWord", QStringLiteral("x"));
    QVERIFY(okEnabled());
}

void TstPasswordChange::answer_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("codeHeader");
    QTest::addColumn<QByteArray>("body");
    // "whole", "dropped" (headers, then the connection closes) or "late"
    // (held past the request's time-out).
    QTest::addColumn<QString>("delivery");
    // What the user sees: a box, the tip, or the dialog closed.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("changed");

    const QByteArray one = R"({"code":1})";
    const QString exception = box("serverexception");
    QTest::newRow("code 1") << 200 << QByteArray() << one << "whole" << "closed" << true;
    // 1.0 equals 1, so the code is compared as a number; the extra msg key does not matter.
    QTest::newRow("code 1 as a whole real") << 200 << QByteArray() << QByteArray(R"({"code":1.0,"msg":"ok"})")
                                            << "whole" << "closed" << true;
    // A header code of 0, or one that is not a number, leaves the body's code 1 in charge.
    QTest::newRow("code 1, header code 0") << 200 << QByteArray("0") << one << "whole" << "closed" << true;
    QTest::newRow("code 1, header not a number") << 200 << QByteArray("ok") << one << "whole" << "closed" << true;
    // A nonzero header code turns an otherwise successful answer into the exception box.
    QTest::newRow("code 1, header code 5") << 200 << QByteArray("5") << one << "whole" << exception << false;
    QTest::newRow("code 0") << 200 << QByteArray() << QByteArray(R"({"code":0})") << "whole" << exception << false;
    QTest::newRow("code absent") << 200 << QByteArray() << QByteArray(R"({"msg":"done"})") << "whole" << exception
                                 << false;
    // The text "1" is not the number 1.
    QTest::newRow("code as text") << 200 << QByteArray() << QByteArray(R"({"code":"1"})") << "whole" << exception
                                  << false;
    QTest::newRow("code 2") << 200 << QByteArray() << QByteArray(R"({"code":2})") << "whole" << exception << false;
    QTest::newRow("code -100") << 200 << QByteArray() << QByteArray(R"({"code":-100})") << "whole" << exception
                               << false;
    QTest::newRow("code -500") << 200 << QByteArray() << QByteArray(R"({"code":-500})") << "whole" << exception
                               << false;
    // Only −200, −300 and −400 point at the current-password field with tip 1; every other failing
    // code gives the exception box.
    QTest::newRow("code -200") << 200 << QByteArray() << QByteArray(R"({"code":-200})") << "whole"
                               << tip(1, "userIsNotExist") << false;
    QTest::newRow("code -300") << 200 << QByteArray() << QByteArray(R"({"code":-300})") << "whole"
                               << tip(1, "originalPwdErrorAndInputAgain") << false;
    QTest::newRow("code -400") << 200 << QByteArray() << QByteArray(R"({"code":-400})") << "whole"
                               << tip(1, "asteriskServerInnerError") << false;
    QTest::newRow("array") << 200 << QByteArray() << QByteArray("[1]") << "whole" << exception << false;
    QTest::newRow("unparsable") << 200 << QByteArray() << QByteArray("<html>busy</html>") << "whole" << exception
                                << false;
    QTest::newRow("empty") << 200 << QByteArray() << QByteArray() << "whole" << exception << false;
    // A status other than 200 fails even with code 1 in the body.
    QTest::newRow("HTTP 500 with code 1") << 500 << QByteArray() << one << "whole" << exception << false;
    QTest::newRow("HTTP 404") << 404 << QByteArray() << QByteArray() << "whole" << exception << false;
    // A transport failure, whether a dropped connection or a time-out, gives the connection box,
    // not the exception box.
    QTest::newRow("dropped") << 200 << QByteArray() << one << "dropped" << box("connectservererror") << false;
    QTest::newRow("past the time-out") << 200 << QByteArray() << one << "late" << box("connectservererror") << false;
}

// Only the service's code 1 closes the dialog and tells the account plug-in
// the new password; every other answer leaves the input for another try.
void TstPasswordChange::answer()
{
    QFETCH(int, status);
    QFETCH(QByteArray, codeHeader);
    QFETCH(QByteArray, body);
    QFETCH(QString, delivery);
    QFETCH(QString, shown);
    QFETCH(bool, changed);
    Reply reply = Reply::json(body, status);
    if (!codeHeader.isEmpty())
        reply = reply.withHeader("code", codeHeader);
    // The headers are sent and then the connection is closed.
    reply.drop = delivery == QLatin1String("dropped");
    // A delay of 20000 ms is far past the 300 ms set below, so the session gives up first.
    if (delivery == QLatin1String("late"))
        reply.delayMs = 20000;
    m_server.setReply(QLatin1String(PasswordPath), reply);
    // Set on the dialog's own session, which cleanup deletes together with the dialog.
    dialog()->findChild<CHttpSession *>()->setTimeout(ShortTimeoutMs);

    changeAndWait(QStringLiteral("old123"), QStringLiteral("new456"), QStringLiteral("new456"));

    QCOMPARE(seen(), shown);
    // Success sends exactly one notice carrying the new password and empties the fields; any
    // failure keeps all three entries.
    QCOMPARE(passwordNotices(), changed ? QStringList{notice(QStringLiteral("new456"))} : QStringList());
    QCOMPARE(fieldTexts(), changed ? (QStringList{"", "", ""}) : (QStringList{"old123", "new456", "new456"}));
    // The status is recorded only when a reply arrived whole.
    if (delivery == QLatin1String("whole"))
        QCOMPARE(dialog()->monitorRecord().getStatusCode(), QString::number(status));
}

void TstPasswordChange::unreachableService_data()
{
    QTest::addColumn<bool>("configured");
    QTest::newRow("connection refused") << true;
    QTest::newRow("no address configured") << false;
}

void TstPasswordChange::unreachableService()
{
    QFETCH(bool, configured);
    // Stays empty when not configured, so the dialog is given no address at all.
    QString url;
    if (configured) {
        // A port that was just given up: nothing listens there.
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        url = QStringLiteral("http://127.0.0.1:%1%2").arg(gone.serverPort()).arg(QLatin1String(PasswordPath));
        // Closing the listener frees the port before the request is made.
        gone.close();
    }
    pointAt(url);

    changeAndWait(QStringLiteral("old123"), QStringLiteral("new456"), QStringLiteral("new456"));

    QCOMPARE(seen(), box("connectservererror"));
    QCOMPARE(passwordNotices(), QStringList());
    QCOMPARE(fieldTexts(), (QStringList{"old123", "new456", "new456"}));
}

void TstPasswordChange::passwordsArriveIntactAndStayOutOfTheMonitor_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("newPassword");

    // Each value holds form syntax that must reach the service encoded, not read as field
    // separators.
    QTest::newRow("ampersand and equals") << "old&passwd=x" << "a&newpass=b";
    QTest::newRow("plus") << "old+123" << "new+456 +";
    // Already in percent-encoded form, so decoding it a second time would change it.
    QTest::newRow("percent") << "100%sure" << "%41%42%43d";
    QTest::newRow("ideographs") << "旧密码abc" << "新密码&=+";
    // Blanks inside are kept; only the ends are trimmed.
    QTest::newRow("blank inside") << "old 123" << "new 456";
}

// A password holding "&", "=" or "+" reaches the service as typed, not cut
// into other fields; the monitor record names the fields without them.
void TstPasswordChange::passwordsArriveIntactAndStayOutOfTheMonitor()
{
    QFETCH(QString, current);
    QFETCH(QString, newPassword);
    // Code −300 keeps the dialog and its monitor record open for inspection.
    m_server.setReply(QLatin1String(PasswordPath), Reply::json(R"({"code":-300})"));

    changeAndWait(current, newPassword, newPassword);

    const CTestHttpServer::Request request = m_server.requests(QLatin1String(PasswordPath)).first();
    const QList<QPair<QString, QString>> expected{{QStringLiteral("userId"), QLatin1String(Account)},
                                                   {QStringLiteral("passwd"), current.trimmed()},
                                                   {QStringLiteral("newpass"), newPassword.trimmed()}};
    QCOMPARE(request.formFields(), expected);

    const HttpMonitorData &record = dialog()->monitorRecord();
    QCOMPARE(record.getUrl(), m_server.url(QLatin1String(PasswordPath)));
    // Both passwords are masked as *** while the field names and the account stay readable.
    QCOMPARE(record.getRequestBody(), QStringLiteral("userId=ann&passwd=***&newpass=***"));
}

void TstPasswordChange::closingEmptiesTheFields_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel") << "btnCancel";
    QTest::newRow("close button") << "btnClose";
    QTest::newRow("hidden by its opener") << "hide";
}

// No password stays behind in a hidden dialog, nor in one shown again.
void TstPasswordChange::closingEmptiesTheFields()
{
    QFETCH(QString, how);
    dialog()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog()));
    fill(QStringLiteral("old123"), QStringLiteral("new456"), QStringLiteral("new457"));
    clickOk();
    // A tip is raised first so the test also sees tips cleared when the dialog reopens.
    QCOMPARE(shownTip(), tip(3, "twoInputPwdAndInputAgain"));
    // The focus leaves this field as the dialog goes.
    field("LineEditNewPassWord")->lineEdit()->setFocus();
    // Focus must really be in the field so the close path runs with a focused edit.
    QTRY_VERIFY(field("LineEditNewPassWord")->lineEdit()->hasFocus());

    // Three ways out: the cancel button, the close button, and a plain hide() from outside.
    if (how == QLatin1String("hide"))
        dialog()->hide();
    else
        QTest::mouseClick(part<QWidget>(qPrintable(how))->findChild<QPushButton *>(), Qt::LeftButton);
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(fieldTexts(), (QStringList{"", "", ""}));

    // Reopening shows a dialog like a fresh one: empty, no tip and OK disabled.
    dialog()->show();
    QCOMPARE(fieldTexts(), (QStringList{"", "", ""}));
    QCOMPARE(shownTip(), QStringLiteral("no tip"));
    QVERIFY(!okEnabled());
}

// The service may take the change after the user closed the dialog: the
// account plug-in still hears the new password, though the fields are empty.
void TstPasswordChange::changeConfirmedAfterCloseStillReachesTheAccountPlugin()
{
    Reply held = Reply::json(R"({"code":1})");
    // Holds the answer back until releaseStalls(), so the request is still pending when the dialog
    // closes.
    held.delayMs = 20000;
    m_server.setReply(QLatin1String(PasswordPath), held);
    QSignalSpy answered(dialog()->findChild<CHttpSession *>(), &CHttpSession::finished);
    fill(QStringLiteral("old123"), QStringLiteral("new&456"), QStringLiteral("new&456"));
    clickOk();
    // Waits until the server has the request, so closing happens with it in flight.
    QVERIFY(m_server.waitForRequests(QLatin1String(PasswordPath), 1));
    dialog()->close();
    // Closing empties the fields even with a request pending.
    QCOMPARE(fieldTexts(), (QStringList{"", "", ""}));

    m_server.releaseStalls();
    QVERIFY(answered.wait(20000));
    // The notice carries the password as it was sent, "&" included, not the now empty field.
    QCOMPARE(passwordNotices(), QStringList{notice(QStringLiteral("new&456"))});
    // Success after closing opens no box.
    QCOMPARE(m_boxes.shown, QStringList());
}

void TstPasswordChange::dragFromTheFrameMovesTheDialog()
{
    dialog()->move(100, 100);
    // A point 60 by 12 inside the dialog's top-left corner, where the drag starts.
    const QPoint start = dialog()->mapToGlobal(QPoint(60, 12));
    // Events are sent straight to the dialog with the local position mapped from the global one;
    // buttons() reports the left button for every event except the release.
    const auto send = [](QEvent::Type type, const QPoint &global, Qt::MouseButton button) {
        QMouseEvent event(type, dialog()->mapFromGlobal(global), global, button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog(), &event);
    };
    const QPoint frameStart = dialog()->frameGeometry().topLeft();

    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    // While pressed, a move of 30 by 20 moves the window by the same offset.
    send(QEvent::MouseMove, start + QPoint(30, 20), Qt::NoButton);
    QCOMPARE(dialog()->frameGeometry().topLeft(), frameStart + QPoint(30, 20));
    send(QEvent::MouseButtonRelease, start + QPoint(30, 20), Qt::LeftButton);
    // This move still reports the left button in buttons(), so stopping here depends on the
    // dialog's own press state being cleared by the release.
    send(QEvent::MouseMove, start + QPoint(80, 80), Qt::NoButton);
    QCOMPARE(dialog()->frameGeometry().topLeft(), frameStart + QPoint(30, 20));
}

// The form's texts give way to the key texts; the window title keeps the form's.
void TstPasswordChange::languageChangeSetsTheKeyTexts()
{
    CTestTranslation english;
    QVERIFY(english.install(QStringLiteral("en")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    QCOMPARE(part<QLabel>("label_4")->text(), QObject::tr("changePwd"));
    // The key must really translate, or the check above would pass on the untranslated key.
    QVERIFY(QObject::tr("changePwd") != QLatin1String("changePwd"));
    QCOMPARE(part<QLabel>("label")->text(), QObject::tr("currPwd"));
    QCOMPARE(part<QLabel>("label_5")->text(), QObject::tr("passWordCharacter"));
    QCOMPARE(field("LineEditConfigPassWord")->lineEdit()->placeholderText(), QObject::tr("confirmNewPwd"));
    QCOMPARE(part<PushButtonEx>("btnOK")->text(), QObject::tr("sure"));
    // The title is translated in the CPassWordChang context from the form's own text, not from a
    // key.
    QCOMPARE(dialog()->windowTitle(), QCoreApplication::translate("CPassWordChang", "密码修改"));
    QVERIFY(dialog()->windowTitle() != QStringLiteral("密码修改"));

    english.remove();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // With no translator the label shows the raw key, not the form's original text.
    QCOMPARE(part<QLabel>("label_4")->text(), QStringLiteral("changePwd"));
}

ORVANE_TEST_MAIN(TstPasswordChange)
#include "tst_passwordchange.moc"
