/*
 * Exercises the ErrorMessage dialog page by page: tips, history tips, the reply, group-name and
 * tag inputs, and the hot-key conflict notice. Pages that run modally are driven by
 * CModalDialogDriver::whenModal. Its callback reads the dialog's state while it is up and then
 * ends it with endWith, so the show call returns and the test can compare what was captured. The
 * helpers find children by object name, and innerOf reaches the QPushButton inside a PushButtonEx,
 * where the default-button state lives. init installs a CGlobalData with the default skin and
 * empties the caught links; cleanup removes the data and resets the DPI factor.
 */
#include "CBaseFormEx.h"
#include "CGlobalData.h"
#include "CLineEditEx.h"
#include "CModalDialogDriver.h"
#include "CTestLinkCatcher.h"
#include "CTestRunner.h"
#include "CTextEditEx.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "ErrorMessage.h"
#include "PushButtonEx.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

namespace {

// One code point outside the Basic Multilingual Plane, so it takes two UTF-16 units. The length
// tests expect it to be kept or dropped whole, never split.
const QString EMOJI = QStringLiteral("\U0001F600");

template <typename Widget = QWidget>
Widget *item(QWidget *dialog, const char *name)
{
    // findChild searches all descendants and returns null when none has both that name and that
    // type.
    return dialog->findChild<Widget *>(QLatin1String(name));
}

QPushButton *innerOf(QWidget *dialog, const char *name)
{
    // PushButtonEx holds a QPushButton. isDefault and click are read from, or sent to, that inner
    // button.
    return item(dialog, name)->findChild<QPushButton *>();
}

QLineEdit *tagField(QWidget *dialog)
{
    // The tag field is the inner QLineEdit of the CLineEditEx named AddLineEdit, and that is where
    // keys and pastes go.
    return item<CLineEditEx>(dialog, "AddLineEdit")->lineEdit();
}

int currentPage(QWidget *dialog)
{
    return item<QStackedWidget>(dialog, "stackedWidget")->currentIndex();
}

QString labelText(QWidget *dialog, const char *name)
{
    return item<QLabel>(dialog, name)->text();
}

void endWith(QWidget *dialog, const QString &action)
{
    // Maps an action name to a way of ending the dialog. Any other name, such as outside, closes
    // it directly with close().
    if (action == "accept")
        innerOf(dialog, "acceptBtn")->click();
    else if (action == "close")
        innerOf(dialog, "closeBtn")->click();
    else if (action == "title close")
        QTest::mouseClick(innerOf(dialog, "btnClose"), Qt::LeftButton);
    else if (action == "escape")
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        dialog->close();
}

// A snapshot of the buttons while a page shows.
struct ButtonState
{
    bool acceptShown = false;
    bool acceptEnabled = false;
    bool acceptDefault = false;
    bool closeDefault = false;
    QString acceptText;
    QString closeText;
};

ButtonState buttonsOf(QWidget *dialog)
{
    ButtonState state;
    auto *accept = item<PushButtonEx>(dialog, "acceptBtn");
    // Visibility is only meaningful while the page is shown. So this is called from inside a
    // whenModal callback, or on a dialog left visible.
    state.acceptShown = accept->isVisible();
    state.acceptEnabled = accept->isEnabled();
    // Default state is read from the inner buttons, not from the PushButtonEx.
    state.acceptDefault = innerOf(dialog, "acceptBtn")->isDefault();
    state.closeDefault = innerOf(dialog, "closeBtn")->isDefault();
    state.acceptText = accept->text();
    state.closeText = item<PushButtonEx>(dialog, "closeBtn")->text();
    return state;
}

void placeCursor(QTextEdit *edit, int position)
{
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(position);
    edit->setTextCursor(cursor);
}

} // namespace

class TstErrorMessage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void freshDialog();
    void styleSheetScaledOnce_data();
    void styleSheetScaledOnce();
    void tipPages_data();
    void tipPages();
    void historyTipAcceptText_data();
    void historyTipAcceptText();
    void tipLinks_data();
    void tipLinks();
    void replyLimit_data();
    void replyLimit();
    void replyInputEndsOnALongPrefill();
    void groupNamePage();
    void tagPageRefusesABlankTag();
    void tagPasteFitsTheBudget_data();
    void tagPasteFitsTheBudget();
    void pasteOutsideTheTagPageIsSwallowed();
    void acceptedFlag_data();
    void acceptedFlag();
    void pressMakesTheButtonDefault();
    void hotKeyNotice_data();
    void hotKeyNotice();
    void hotKeyLinkOpensTheSettings();
    void languageChangeRewordsOnlyTheHotKeyNotice();

private:
    CGlobalData m_data;
    CTestLinkCatcher m_links;
};

void TstErrorMessage::init()
{
    m_data.setSysUIData(CommonFun::getDefaultSysUIData());
    CommonFun::setGlobalData(&m_data);
    m_links.urls.clear();
}

void TstErrorMessage::cleanup()
{
    CommonFun::setGlobalData(nullptr);
    dpiResetFactor();
}

void TstErrorMessage::freshDialog()
{
    ErrorMessage dialog("Accept", "Leave");
    // A new dialog sits on page 0 with no hot-key type (-1). Its accept button is disabled with
    // btnType 0, and its close button has btnType 1.
    QCOMPARE(currentPage(&dialog), 0);
    QCOMPARE(dialog.m_bAccepted, false);
    QCOMPARE(dialog.pageType(), 0);
    QCOMPARE(dialog.hotKeyType(), -1);
    QCOMPARE(item<PushButtonEx>(&dialog, "acceptBtn")->text(), QString("Accept"));
    QCOMPARE(item<PushButtonEx>(&dialog, "acceptBtn")->btnType(), 0);
    QVERIFY(!item<PushButtonEx>(&dialog, "acceptBtn")->isEnabled());
    QCOMPARE(item<PushButtonEx>(&dialog, "closeBtn")->text(), QString("Leave"));
    QCOMPARE(item<PushButtonEx>(&dialog, "closeBtn")->btnType(), 1);
    QCOMPARE(item(&dialog, "btnClose")->toolTip(), QString("close"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("提示"));
    QCOMPARE(item<CBaseFormEx>(&dialog, "backWidget")->titleHeight(), 100);
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
}

void TstErrorMessage::styleSheetScaledOnce_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("1") << 1.0;
    QTest::newRow("2") << 2.0;
}

void TstErrorMessage::styleSheetScaledOnce()
{
    QFETCH(double, factor);
    dpiSetFactor(factor);
    ErrorMessage dialog("", "OK");
    // At factor 2 the 12-pixel font becomes 24. int() truncates when a factor does not give whole
    // pixels.
    const int twelve = int(12 * factor);
    QVERIFY(dialog.styleSheet().startsWith(QStringLiteral("QLabel{font-family:'微软雅黑';}")));
    QVERIFY(dialog.styleSheet().contains(QString("QLabel{font-size:%1px;color:#585858;}").arg(twelve)));
    QVERIFY(dialog.styleSheet().contains(QString("QLabel#titlelabel{font-size:%1px;").arg(int(14 * factor))));
    QCOMPARE(item(&dialog, "titlelabel")->styleSheet(), QStringLiteral("font: %1px \"微软雅黑\";").arg(twelve));
    // Multiplying a QSize scales both sides: 288 × 158 becomes 576 × 316 at factor 2.
    QCOMPARE(item(&dialog, "backWidget")->size(), QSize(288, 158) * factor);
    QCOMPARE(item(&dialog, "acceptBtn")->size(), QSize(70, 30) * factor);
    // The tag page has no layout: its places are scaled by hand.
    QCOMPARE(item(&dialog, "AddLineEdit")->geometry(), QRect(QPoint(30, 20) * factor, QSize(236, 30) * factor));
    QCOMPARE(item(&dialog, "lblerror")->geometry(), QRect(QPoint(30, 50) * factor, QSize(191, 16) * factor));
}

void TstErrorMessage::tipPages_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("acceptShown");
    QTest::addColumn<bool>("acceptDefault");
    QTest::addColumn<QString>("closeText");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");

    // A plain tip hides accept and relabels close as sure. A history tip keeps both labels and
    // makes accept the default. The keyword tip sets its own title and message keys.
    QTest::newRow("tip") << "tip" << false << false << "sure" << "Title" << "Message";
    QTest::newRow("history tip") << "history" << true << true << "Leave" << "Title" << "Message";
    QTest::newRow("keyword tip") << "keyword" << false << false << "sure" << "tip" << "inputkeyword";
}

void TstErrorMessage::tipPages()
{
    QFETCH(QString, page);
    QFETCH(bool, acceptShown);
    QFETCH(bool, acceptDefault);
    QFETCH(QString, closeText);
    QFETCH(QString, title);
    QFETCH(QString, message);
    ErrorMessage dialog("Accept", "Leave");

    ButtonState state;
    int shownPage = -1;
    CModalDialogDriver::whenModal([&](QWidget *modal) {
        state = buttonsOf(modal);
        shownPage = currentPage(modal);
        endWith(modal, "close");
    });
    if (page == "tip")
        dialog.showTip("Title", "Message");
    else if (page == "history")
        dialog.showHistoryTip("Title", "Message");
    else
        dialog.showInputKeywordTip();

    QCOMPARE(shownPage, 0);
    QCOMPARE(state.acceptShown, acceptShown);
    // Accept is enabled exactly when it is shown, and the default is whichever of the two buttons
    // the data names.
    QCOMPARE(state.acceptEnabled, acceptShown);
    QCOMPARE(state.acceptDefault, acceptDefault);
    QCOMPARE(state.closeDefault, !acceptDefault);
    QCOMPARE(state.closeText, closeText);
    QCOMPARE(labelText(&dialog, "titlelabel"), title);
    QCOMPARE(labelText(&dialog, "msgLabel"), message);
}

void TstErrorMessage::historyTipAcceptText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("acceptText");

    // The accept text changes only when the message contains lookupHistoryMsg in exactly this
    // case.
    QTest::newRow("mentions the history") << "Please lookupHistoryMsg first" << "readrecord";
    QTest::newRow("another case is another text") << "Please LOOKUPHISTORYMSG first" << "Accept";
    QTest::newRow("does not mention it") << "Delete this?" << "Accept";
}

void TstErrorMessage::historyTipAcceptText()
{
    QFETCH(QString, message);
    QFETCH(QString, acceptText);
    ErrorMessage dialog("", "Leave");
    // setBtnText gives the accept button the text that the non-matching rows expect.
    dialog.setBtnText("Accept", "Leave");
    QString shown;
    CModalDialogDriver::whenModal([&](QWidget *modal) {
        shown = item<PushButtonEx>(modal, "acceptBtn")->text();
        endWith(modal, "accept");
    });
    dialog.showHistoryTip("t", message);
    QCOMPARE(shown, acceptText);
}

void TstErrorMessage::tipLinks_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");

    // Only the plain tip opens links, and only https and mailto ones. A file link, or any link on
    // the history tip, opens nothing.
    QTest::newRow("tip, https") << "tip" << "https://example.com/help" << true;
    QTest::newRow("tip, mailto") << "tip" << "mailto:help@example.com" << true;
    QTest::newRow("tip, local file") << "tip" << "file:///etc/passwd" << false;
    QTest::newRow("history tip, https") << "history" << "https://example.com/help" << false;
}

void TstErrorMessage::tipLinks()
{
    QFETCH(QString, page);
    QFETCH(QString, link);
    QFETCH(bool, opened);
    ErrorMessage dialog("Accept", "Leave");
    const QString text = QString("See <a href=\"%1\">help</a>").arg(link);
    CModalDialogDriver::whenModal([link](QWidget *modal) {
        // Emits the label's linkActivated directly, as a click on the link would.
        emit item<QLabel>(modal, "msgLabel")->linkActivated(link);
        endWith(modal, "close");
    });
    if (page == "tip")
        dialog.showTip("t", text);
    else
        dialog.showHistoryTip("t", text);
    // m_links.urls lists the URLs the dialog handed on for opening.
    QCOMPARE(m_links.urls, opened ? QList<QUrl> { QUrl(link) } : QList<QUrl>());
}

void TstErrorMessage::replyLimit_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCursor");

    // The reply edit keeps a budget of 200, where these rows show a letter costs 1 and an
    // ideograph or emoji costs 2. Input beyond the budget is cut, and a character that would cross
    // the limit is left out whole.
    const QString a200(200, 'a');
    const QString a199(199, 'a');
    // 198 letters plus an ideograph counted as 2 reach exactly 200, so it goes in and the cursor
    // moves to 199.
    QTest::newRow("fits at 200") << QString(198, 'a') << 198 << "中" << QString(198, 'a') + "中" << 199;
    QTest::newRow("a letter typed in the middle") << a200 << 10 << "b" << a200 << 10;
    // 199 + 2 would make 201, so the ideograph is refused and both text and cursor stay as they
    // were.
    QTest::newRow("an ideograph past 199 letters leaves 199") << a199 << 199 << "中" << a199 << 199;
    QTest::newRow("an emoji goes whole") << a199 << 199 << EMOJI << a199 << 199;
    // 190 letters leave room for 10 of the 20 pasted b, taken from the paste's start. The cursor
    // ends after them, at 10.
    QTest::newRow("a paste at the start loses its end") << QString(190, 'a') << 0 << QString(20, 'b')
                                                         << QString(10, 'b') + QString(190, 'a') << 10;
    // With an empty start, the 250 x go in through setPlainText. They are kept to the first 200,
    // with the cursor left at 0.
    QTest::newRow("a prefill with the cursor at 0 is cut from the end") << "" << 0 << QString(250, 'x')
                                                                         << QString(200, 'x') << 0;
}

void TstErrorMessage::replyLimit()
{
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, expectedCursor);
    ErrorMessage dialog("", "OK");
    auto *edit = item<CTextEditEx>(&dialog, "AutoReplytextEdit");

    // An empty start sends the typed text as a prefill; otherwise it is inserted at the cursor,
    // like typing or a paste.
    if (start.isEmpty()) {
        edit->setPlainText(typed);
    } else {
        edit->setPlainText(start);
        placeCursor(edit, cursor);
        edit->insertPlainText(typed);
    }
    QCOMPARE(edit->toPlainText(), expected);
    QCOMPARE(edit->textCursor().position(), expectedCursor);
}

void TstErrorMessage::replyInputEndsOnALongPrefill()
{
    ErrorMessage dialog("Save", "Cancel");
    bool acceptEnabled = false;
    CModalDialogDriver::whenModal([&](QWidget *modal) {
        acceptEnabled = item<PushButtonEx>(modal, "acceptBtn")->isEnabled();
        endWith(modal, "close");
    });
    // The budget keeps the two spaces and 198 x, and the returned reply is that text trimmed. It
    // is returned even though the dialog was closed rather than accepted.
    const QString reply = dialog.showReplyInput("Reply", "  " + QString(300, 'x'));
    QCOMPARE(reply, QString(198, 'x'));
    QVERIFY(acceptEnabled);
    QCOMPARE(dialog.m_bAccepted, false);
    // The reply input is page 1.
    QCOMPARE(currentPage(&dialog), 1);
}

void TstErrorMessage::groupNamePage()
{
    ErrorMessage dialog("Create", "Cancel");
    QList<bool> enabled;
    CModalDialogDriver::whenModal([&](QWidget *modal) {
        QLineEdit *field = item<CLineEditEx>(modal, "lineEdit")->lineEdit();
        auto *accept = item<PushButtonEx>(modal, "acceptBtn");
        enabled << accept->isEnabled();
        // Accept starts enabled on the empty field, turns off for spaces only, and turns on again
        // once there is text. The returned name loses its trailing space.
        QTest::keyClicks(field, "   ");
        enabled << accept->isEnabled();
        QTest::keyClicks(field, "Team ");
        enabled << accept->isEnabled();
        endWith(modal, "accept");
    });
    QCOMPARE(dialog.showGroupNameInput("New group"), QString("Team"));
    QCOMPARE(enabled, (QList<bool> { true, false, true }));
    QCOMPARE(dialog.m_bAccepted, true);
    QCOMPARE(labelText(&dialog, "titlelabel"), QString("New group"));
    // The group-name input is page 2.
    QCOMPARE(currentPage(&dialog), 2);
}

void TstErrorMessage::tagPageRefusesABlankTag()
{
    ErrorMessage dialog("Add", "Cancel");
    QList<bool> enabled;
    bool stayedOpen = false;
    bool acceptedWhileRefused = false;
    QString error;
    QString placeholder;
    CModalDialogDriver::whenModal([&](QWidget *modal) {
        QLineEdit *field = tagField(modal);
        auto *accept = item<PushButtonEx>(modal, "acceptBtn");
        placeholder = field->placeholderText();
        enabled << accept->isEnabled();
        QTest::keyClicks(field, "a");
        enabled << accept->isEnabled();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, "  ");
        enabled << accept->isEnabled();
        // invokeMethod calls the accept slot by name even though the button is disabled, which
        // reaches the refusal for a blank tag.
        QMetaObject::invokeMethod(modal, "slot_clickedAccptBtn");
        stayedOpen = modal->isVisible();
        // The flag is already true during the refusal; only the later escape clears it.
        acceptedWhileRefused = static_cast<ErrorMessage *>(modal)->m_bAccepted;
        // The error text is read only while its label shows, so an empty string means no error was
        // displayed.
        error = item<QLabel>(modal, "lblerror")->isVisible() ? labelText(modal, "lblerror") : QString();
        endWith(modal, "escape");
    });
    QCOMPARE(dialog.showTagInput("New tag"), QString());
    QCOMPARE(enabled, (QList<bool> { false, true, false }));
    QCOMPARE(placeholder, QString("tagsevenwords"));
    QVERIFY(stayedOpen);
    QVERIFY(acceptedWhileRefused);
    QCOMPARE(error, QString("tagcannotspace"));
    // Escape after the refusal does not count as a confirmation.
    QCOMPARE(dialog.m_bAccepted, false);
    // The tag page reports pageType 3.
    QCOMPARE(dialog.pageType(), 3);

    CModalDialogDriver::whenModal([](QWidget *modal) {
        QTest::keyClicks(tagField(modal), "work");
        endWith(modal, "accept");
    });
    // The same dialog can be shown again; this time a real tag is returned and the flag is set.
    QCOMPARE(dialog.showTagInput("New tag"), QString("work"));
    QCOMPARE(dialog.m_bAccepted, true);
}

void TstErrorMessage::tagPasteFitsTheBudget_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

    // The tag budget is 14, where a letter costs 1 and an ideograph 2. So 17 letters keep 14, 8
    // ideographs keep 7, and ab plus six ideographs costs 2 + 12 = 14.
    QTest::newRow("17 letters keep 14") << "abcdefghijklmnopq" << "abcdefghijklmn";
    QTest::newRow("8 ideographs keep 7") << "中文测试一二三四" << "中文测试一二三";
    QTest::newRow("mixed") << "ab中文测试一二三" << "ab中文测试一二";
    // 13 letters leave room for 1, too little for the emoji, so it is dropped whole.
    QTest::newRow("an emoji that does not fit goes whole") << "abcdefghijklm" + EMOJI << "abcdefghijklm";
    // An empty clipboard leaves the field as it was. In the other rows old is gone, so a paste
    // replaces the field's text rather than adding to it.
    QTest::newRow("no text keeps the field") << "" << "old";
}

void TstErrorMessage::tagPasteFitsTheBudget()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    ErrorMessage dialog("Add", "Cancel");
    QString pasted;
    CModalDialogDriver::whenModal([&](QWidget *modal) {
        QLineEdit *field = tagField(modal);
        field->setText("old");
        if (clipboard.isEmpty())
            QApplication::clipboard()->clear();
        else
            QApplication::clipboard()->setText(clipboard);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        pasted = field->text();
        endWith(modal, "close");
    });
    dialog.showTagInput("t");
    QCOMPARE(pasted, expected);
}

void TstErrorMessage::pasteOutsideTheTagPageIsSwallowed()
{
    ErrorMessage dialog("Add", "Cancel");
    QApplication::clipboard()->setText("pasted");
    // The dialog is never shown, so the tag page is not on display and the paste leaves the field
    // empty.
    QTest::keyClick(tagField(&dialog), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(tagField(&dialog)->text(), QString());
}

void TstErrorMessage::acceptedFlag_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("accept") << "accept" << true;
    QTest::newRow("close button") << "close" << false;
    QTest::newRow("title close") << "title close" << false;
    QTest::newRow("escape") << "escape" << false;
    QTest::newRow("closed from outside") << "outside" << false;
}

void TstErrorMessage::acceptedFlag()
{
    QFETCH(QString, action);
    QFETCH(bool, accepted);
    ErrorMessage dialog("Yes", "No");
    // The flag starts opposite to the expected value, so each row proves its end action writes it.
    dialog.m_bAccepted = !accepted;
    CModalDialogDriver::whenModal([action](QWidget *modal) { endWith(modal, action); });
    dialog.showHistoryTip("t", "Sure?");
    QCOMPARE(dialog.m_bAccepted, accepted);
    // Every way out leaves the dialog hidden.
    QVERIFY(!dialog.isVisible());
}

void TstErrorMessage::pressMakesTheButtonDefault()
{
    ErrorMessage dialog("Yes", "No");
    item<PushButtonEx>(&dialog, "acceptBtn")->setEnabled(true);
    // setDefaultBtn(false) makes the close button the default.
    dialog.setDefaultBtn(false);
    QVERIFY(innerOf(&dialog, "closeBtn")->isDefault());
    // A press alone, with no release, moves the default to accept and takes it from close.
    QTest::mousePress(innerOf(&dialog, "acceptBtn"), Qt::LeftButton);
    QVERIFY(innerOf(&dialog, "acceptBtn")->isDefault());
    QVERIFY(!innerOf(&dialog, "closeBtn")->isDefault());
}

void TstErrorMessage::hotKeyNotice_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("request");

    // Types 0 to 2 switch to page 4 with type-specific notice and request keys. Type 3 leaves page
    // 0 with those labels empty.
    QTest::newRow("0 pick message") << 0 << 4 << "yourPickMsgHotKeyUsedAndRevise" << "makeSureFunction";
    QTest::newRow("1 screen capture") << 1 << 4 << "yourScreenCutHotKeyUsedAndRevise" << "makeSureFunction";
    QTest::newRow("2 other") << 2 << 4 << "yourHotKeyUsedAndRevise" << "makeSureCanBeUsed";
    QTest::newRow("3 unknown") << 3 << 0 << "" << "";
}

void TstErrorMessage::hotKeyNotice()
{
    QFETCH(int, type);
    QFETCH(int, page);
    QFETCH(QString, notice);
    QFETCH(QString, request);
    ErrorMessage dialog("", "OK");
    // Unlike the tips, this call does not block: the dialog is still visible when it returns.
    dialog.showHotKeyConflict("hotkeyConflict", type);

    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.hotKeyType(), type);
    QCOMPARE(currentPage(&dialog), page);
    QCOMPARE(labelText(&dialog, "titlelabel"), QString("hotkeyConflict"));
    QCOMPARE(labelText(&dialog, "label_8"), notice);
    QCOMPARE(labelText(&dialog, "label_9"), request);
    // The modify link and the label after it are filled only for types below 3.
    QCOMPARE(labelText(&dialog, "label_11"), QString(type < 3 ? "modifyhotkey" : ""));
    QCOMPARE(labelText(&dialog, "label_10"), QString(type < 3 ? "period" : ""));
    const ButtonState state = buttonsOf(&dialog);
    QVERIFY(!state.acceptShown);
    QVERIFY(state.closeDefault);
    QCOMPARE(state.closeText, QString("sure"));
}

void TstErrorMessage::hotKeyLinkOpensTheSettings()
{
    ErrorMessage dialog("", "OK");
    QSignalSpy settings(&dialog, &ErrorMessage::signal_OpenSysSetUi);
    dialog.showHotKeyConflict("hotkeyConflict", 1);
    // Set beforehand, so the check below shows that following the link clears it.
    dialog.m_bAccepted = true;
    // The href is not used as a URL: the link opens the settings through signal_OpenSysSetUi and
    // hides the dialog.
    emit item<QLabel>(&dialog, "label_11")->linkActivated("#");
    QCOMPARE(settings.count(), 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.m_bAccepted, false);
    QVERIFY(m_links.urls.isEmpty());
}

void TstErrorMessage::languageChangeRewordsOnlyTheHotKeyNotice()
{
    ErrorMessage dialog("", "OK");
    dialog.showHotKeyConflict("hotkeyConflict", 2);
    // Clearing the notice first proves that the language change writes it again.
    item<QLabel>(&dialog, "label_8")->clear();
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&dialog, &change);
    QCOMPARE(currentPage(&dialog), 4);
    QCOMPARE(labelText(&dialog, "label_8"), QString("yourHotKeyUsedAndRevise"));
    QCOMPARE(labelText(&dialog, "titlelabel"), QString("hotkeyConflict"));
    // The close button's text is reset to the dialog's own fixed literal, not the OK passed to the
    // constructor.
    QCOMPARE(item<PushButtonEx>(&dialog, "closeBtn")->text(), QStringLiteral("确定"));
    dialog.hide();

    // The same dialog showing a tip stays a tip.
    int page = -1;
    QString title;
    QString message;
    CModalDialogDriver::whenModal([&](QWidget *modal) {
        // The event is sent while the tip is modal; the page, title and message must all survive
        // it.
        QCoreApplication::sendEvent(modal, &change);
        page = currentPage(modal);
        title = labelText(modal, "titlelabel");
        message = labelText(modal, "msgLabel");
        endWith(modal, "close");
    });
    dialog.showTip("Saved", "All done");
    QCOMPARE(page, 0);
    QCOMPARE(title, QString("Saved"));
    QCOMPARE(message, QString("All done"));
}

ORVANE_TEST_MAIN(TstErrorMessage)
#include "tst_errormessage.moc"
