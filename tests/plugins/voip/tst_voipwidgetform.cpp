/*
 * Drives CVoipWidget through real mouse clicks and key presses on a shown window, with a Chinese
 * translation installed for the whole case. Each test starts with a connected conference of three
 * members convened by this user, and the contact hook returns bare records holding only an id.
 * Confirmation boxes are answered through answerBox, which registers a handler with
 * CModalDialogDriver before the action that opens the box; the handler records the box's texts and
 * presses accept or close. QSignalSpy counts what reaches the engine client.
 */
#include "CConferenceListView.h"
#include "CGlobalData.h"
#include "CIconButtonEx.h"
#include "CModalDialogDriver.h"
#include "CQuellinContactHooks.h"
#include "CTestRunner.h"
#include "CTestTranslation.h"
#include "CVoipWidget.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "ErrorMessage.h"
#include "FriendData.h"
#include "PushButtonEx.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const QString kPeer = QStringLiteral("bob@im");
// The hook gives each of these a record holding only its id.
const QStringList kMembers{QStringLiteral("a"), QStringLiteral("b"), kPeer};

// What the confirmation box asked, and how the test answered it.
struct CAnsweredBox
{
    // Filled by the answerBox handler; asked counts the ErrorMessage boxes it answered.
    QString title;
    QString question;
    QString acceptText;
    QString closeText;
    int asked = 0;
};

} // namespace

// The call window's controls as the user works them: the three toggles with
// their glyphs, the bar buttons, the member list's requests, and the close
// button and Escape, which ask before they end a call.
class TstVoipWidgetForm : public QObject
{
    Q_OBJECT

private slots:
    // The translation is installed once for the whole case; formSpeaksEnglish swaps it and puts it
    // back.
    void initTestCase();
    void init();
    void cleanup();

    void togglesFlipSignalAndGlyph_data();
    void togglesFlipSignalAndGlyph();
    void hangUpLeavesTheWindowToTheClient();
    void cancelHangsUpAndCloses();
    void closeButtonAsksFirst_data();
    void closeButtonAsksFirst();
    void escapeAsksBeforeHangingUp_data();
    void escapeAsksBeforeHangingUp();
    void memberRequestsReachTheClient();
    void formSpeaksEnglish();

private:
    template <typename Widget>
    Widget *part(const char *name) const
    {
        auto *widget = m_window->findChild<Widget *>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }
    // The button inside one of the library's glyph or text buttons.
    QPushButton *innerButton(const char *name) const;
    void answerBox(bool accept);

    // Chinese translation kept installed between tests.
    CTestTranslation m_chinese;
    std::unique_ptr<CGlobalData> m_data;
    std::unique_ptr<CVoipWidget> m_window;
    CAnsweredBox m_box;
};

void TstVoipWidgetForm::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    dpiSetFactor(1.0);
    QVERIFY(m_chinese.install(QStringLiteral("zh_CN")));
}

void TstVoipWidgetForm::init()
{
    m_data = std::make_unique<CGlobalData>();
    CommonFun::setGlobalData(m_data.get());
    // Every lookup returns a record with only the id, so names and codes are empty.
    CQuellinContactHooks::instance().friendData = [](const QString &userId) { return FriendData(userId); };
    m_window = std::make_unique<CVoipWidget>();
    // Convened by this user, so the mute-all and add-member controls are shown; connecting shows
    // the hang-up bar.
    m_window->setCallInfo(kMembers, CVoipWidget::ConferenceCall, true, false);
    m_window->setVoipConnect(true);
    m_window->show();
    // Waits until the window is on screen so that simulated clicks and keys reach it.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Clears what the previous test's box recorded.
    m_box = CAnsweredBox();
}

void TstVoipWidgetForm::cleanup()
{
    m_window.reset();
    CQuellinContactHooks::instance() = CQuellinContactHooks();
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
}

QPushButton *TstVoipWidgetForm::innerButton(const char *name) const
{
    // The named wrappers are library buttons; clicks and text are checked on the first QPushButton
    // found under the wrapper.
    QWidget *outer = part<QWidget>(name);
    auto *inner = outer->findChild<QPushButton *>();
    Q_ASSERT(inner);
    return inner;
}

void TstVoipWidgetForm::answerBox(bool accept)
{
    // Registered before the action, because the box runs modally inside that action; a modal
    // dialog that is not an ErrorMessage is closed so it cannot hold the test.
    CModalDialogDriver::whenModal([this, accept](QWidget *dialog) {
        auto *box = qobject_cast<ErrorMessage *>(dialog);
        if (!box) {
            dialog->close();
            return;
        }
        ++m_box.asked;
        m_box.title = box->findChild<QLabel *>(QStringLiteral("titlelabel"))->text();
        m_box.question = box->findChild<QLabel *>(QStringLiteral("msgLabel"))->text();
        m_box.acceptText = box->findChild<PushButtonEx *>(QStringLiteral("acceptBtn"))->text();
        m_box.closeText = box->findChild<PushButtonEx *>(QStringLiteral("closeBtn"))->text();
        // The answer is given by invoking the box's slot by name, spelt as the box declares it.
        QMetaObject::invokeMethod(box, accept ? "slot_clickedAccptBtn" : "slot_clickedCloseBtn");
    });
}

// clicks is how many times the button is pressed; emitted is each emission's argument in order;
// glyph, colour and tool tip are what the button shows after the last click.
void TstVoipWidgetForm::togglesFlipSignalAndGlyph_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QVariantList>("emitted");
    QTest::addColumn<int>("glyph");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<bool>("rowsMuted");

    const QByteArray mic = SIGNAL(signal_SetMicEnable(bool));
    const QByteArray speaker = SIGNAL(signal_SetSpeakerEnable(bool));
    const QByteArray muteAll = SIGNAL(signal_MuteAll(bool));
    const QString grey = QStringLiteral("rgb(184,184,184)");
    const QString red = QStringLiteral("rgb(255, 96, 88)");
    // The first click turns the microphone off and emits false; its tool tip then offers to turn
    // it back on.
    QTest::newRow("microphone muted") << QByteArray("btnMic") << mic << 1 << QVariantList{false} << 0xE64C << grey
                                      << "打开麦克风" << false;
    QTest::newRow("microphone open again") << QByteArray("btnMic") << mic << 2 << QVariantList{false, true} << 0xE64D
                                           << grey << "关闭麦克风" << false;
    QTest::newRow("speaker muted") << QByteArray("btnSpeaker") << speaker << 1 << QVariantList{false} << 0xE66A
                                   << grey << "打开声音" << false;
    QTest::newRow("speaker open again") << QByteArray("btnSpeaker") << speaker << 2 << QVariantList{false, true}
                                        << 0xE669 << grey << "静音" << false;
    // Mute-all runs the other way: the first click emits true, turns the glyph red and marks every
    // row muted.
    QTest::newRow("all muted") << QByteArray("btnMuteAll") << muteAll << 1 << QVariantList{true} << 0xF66A << red
                               << "取消全体静音" << true;
    QTest::newRow("all heard again") << QByteArray("btnMuteAll") << muteAll << 2 << QVariantList{true, false}
                                     << 0xE66A << grey << "全体静音" << false;
}

void TstVoipWidgetForm::togglesFlipSignalAndGlyph()
{
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, signal);
    QFETCH(int, clicks);
    QFETCH(QVariantList, emitted);
    QFETCH(int, glyph);
    QFETCH(QString, colour);
    QFETCH(bool, rowsMuted);

    // A string signature from SIGNAL, since the data column carries the signal as a QByteArray.
    QSignalSpy spy(m_window.get(), signal.constData());
    QPushButton *inner = innerButton(button.constData());
    for (int click = 0; click < clicks; ++click)
        QTest::mouseClick(inner, Qt::LeftButton);

    QVariantList got;
    // Takes the first argument of each recorded emission.
    for (const QList<QVariant> &call : qAsConst(spy))
        got << call.value(0);
    QCOMPARE(got, emitted);
    // The button shows one character whose code is the expected glyph.
    QCOMPARE(inner->text(), QString(QChar(glyph)));
    // On failure the whole style sheet is printed.
    QVERIFY2(inner->styleSheet().contains(colour), qPrintable(inner->styleSheet()));
    QTEST(part<QWidget>(button.constData())->toolTip(), "toolTip");
    const QAbstractItemModel *rows = part<CConferenceListView>("listView")->model();
    // Toggles never add or remove members.
    QCOMPARE(rows->rowCount(), kMembers.size());
    for (int row = 0; row < rows->rowCount(); ++row)
        QCOMPARE(rows->index(row, 0).data(CConferenceListView::MutedRole).toBool(), rowsMuted);
}

// Hang-up only asks the client to end the call; clearing and closing are left to the client.
void TstVoipWidgetForm::hangUpLeavesTheWindowToTheClient()
{
    QSignalSpy hangUp(m_window.get(), &CVoipWidget::signal_HangupCurrentCall);
    QSignalSpy cleared(m_window.get(), &CVoipWidget::signal_ClearCallData);

    QTest::mouseClick(innerButton("HangUp"), Qt::LeftButton);

    QCOMPARE(hangUp.count(), 1);
    QCOMPARE(cleared.count(), 0);
    QVERIFY(m_window->isVisible());
}

// The cancel button hangs up itself, and the closing that follows asks
// again: the client must take a second hang-up in its stride.
void TstVoipWidgetForm::cancelHangsUpAndCloses()
{
    // Disconnected, so the request bar with the cancel button is shown.
    m_window->setVoipConnect(false);
    QSignalSpy hangUp(m_window.get(), &CVoipWidget::signal_HangupCurrentCall);
    QSignalSpy cleared(m_window.get(), &CVoipWidget::signal_ClearCallData);

    QTest::mouseClick(innerButton("btnCancelCall"), Qt::LeftButton);

    // One hang-up comes from the cancel button and one from the close that follows; the data is
    // cleared once.
    QCOMPARE(hangUp.count(), 2);
    QCOMPARE(cleared.count(), 1);
    QVERIFY(!m_window->isVisible());
}

void TstVoipWidgetForm::closeButtonAsksFirst_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("hangUps");
    QTest::addColumn<bool>("visible");

    // Confirming sends one hang-up and one clear and hides the window; declining sends neither and
    // leaves it shown.
    QTest::newRow("confirmed") << true << 1 << false;
    QTest::newRow("declined") << false << 0 << true;
}

void TstVoipWidgetForm::closeButtonAsksFirst()
{
    QFETCH(bool, accept);
    QSignalSpy hangUp(m_window.get(), &CVoipWidget::signal_HangupCurrentCall);
    QSignalSpy cleared(m_window.get(), &CVoipWidget::signal_ClearCallData);
    // The handler is set before the click, since the box opens during it.
    answerBox(accept);

    QTest::mouseClick(innerButton("btnClose"), Qt::LeftButton);

    QCOMPARE(m_box.asked, 1);
    QTEST(hangUp.count(), "hangUps");
    // Clears are expected in the same number as hang-ups in both rows.
    QTEST(cleared.count(), "hangUps");
    QTEST(m_window->isVisible(), "visible");
}

void TstVoipWidgetForm::escapeAsksBeforeHangingUp_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("hangUps");

    QTest::newRow("confirmed") << true << 1;
    QTest::newRow("declined") << false << 0;
}

// Escape only asks the client to hang up; the window stays until the
// client closes it after the call.
void TstVoipWidgetForm::escapeAsksBeforeHangingUp()
{
    QFETCH(bool, accept);
    QSignalSpy hangUp(m_window.get(), &CVoipWidget::signal_HangupCurrentCall);
    QSignalSpy cleared(m_window.get(), &CVoipWidget::signal_ClearCallData);
    answerBox(accept);

    // Escape goes to the window itself.
    QTest::keyClick(m_window.get(), Qt::Key_Escape);

    QCOMPARE(m_box.asked, 1);
    // The box's texts are checked here only; the close-button test checks just that it asked.
    QCOMPARE(m_box.title, QStringLiteral("提示"));
    QCOMPARE(m_box.question, QStringLiteral("确定要结束当前通话吗？"));
    QCOMPARE(m_box.acceptText, QStringLiteral("确定"));
    QCOMPARE(m_box.closeText, QStringLiteral("取消"));
    QTEST(hangUp.count(), "hangUps");
    // Escape never clears the call data, whatever the answer.
    QCOMPARE(cleared.count(), 0);
    QVERIFY(m_window->isVisible());
}

void TstVoipWidgetForm::memberRequestsReachTheClient()
{
    QSignalSpy add(m_window.get(), &CVoipWidget::signal_AddConferenceMember);
    QSignalSpy remove(m_window.get(), &CVoipWidget::signal_RemoveUser);
    QSignalSpy mute(m_window.get(), &CVoipWidget::signal_MuteUser);
    QSignalSpy reinvite(m_window.get(), &CVoipWidget::signal_ReInviteConfUser);
    auto *list = part<CConferenceListView>("listView");

    // The add-member button is a plain QPushButton and is clicked directly.
    QTest::mouseClick(part<QPushButton>("btnAddMember"), Qt::LeftButton);
    // The list's requests are emitted by hand to check that the window passes each one on with the
    // same arguments.
    emit list->signal_RemoveUser(QStringLiteral("a"));
    emit list->signal_MuteUser(QStringLiteral("b"), true);
    emit list->signal_ReInviteConfUser(kPeer);

    QCOMPARE(add.count(), 1);
    using Calls = QList<QVariantList>;
    // A QSignalSpy is a list of argument lists, so the cast compares every recorded emission at
    // once.
    QCOMPARE(static_cast<const Calls &>(remove), Calls({{QStringLiteral("a")}}));
    QCOMPARE(static_cast<const Calls &>(mute), Calls({{QStringLiteral("b"), true}}));
    QCOMPARE(static_cast<const Calls &>(reinvite), Calls({{kPeer}}));
    // The list itself changes only when the client answers.
    QCOMPARE(list->model()->rowCount(), kMembers.size());
}

// Every text of the form has an English translation, so no key shows.
void TstVoipWidgetForm::formSpeaksEnglish()
{
    // English is installed only while the window is built, so the form's texts are English;
    // Chinese is put back straight after for the remaining tests.
    CTestTranslation english;
    m_chinese.remove();
    QVERIFY(english.install(QStringLiteral("en")));
    CVoipWidget window;
    english.remove();
    QVERIFY(m_chinese.install(QStringLiteral("zh_CN")));

    const auto textOf = [&window](const char *name) {
        return window.findChild<PushButtonEx *>(QLatin1String(name))->text();
    };
    const auto tipOf = [&window](const char *name) {
        return window.findChild<QWidget *>(QLatin1String(name))->toolTip();
    };
    // An English window title, with no translation key showing.
    QCOMPARE(window.windowTitle(), QStringLiteral("Call"));
    QCOMPARE(textOf("HangUp"), QStringLiteral("Hang up"));
    QCOMPARE(textOf("btnCancelCall"), QStringLiteral("Cancel"));
    QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("btnAddMember"))->text(), QStringLiteral("Invite"));
    QCOMPARE(tipOf("btnClose"), QStringLiteral("Close"));
    QCOMPARE(tipOf("btnMic"), QStringLiteral("Mute microphone"));
    QCOMPARE(tipOf("btnSpeaker"), QStringLiteral("Mute speaker"));
}

ORVANE_TEST_MAIN(TstVoipWidgetForm)
#include "tst_voipwidgetform.moc"
