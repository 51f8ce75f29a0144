/*
 * Tests BaseDialogEx, a frameless dialog built from a kind code, a bitmask of buttons and an icon
 * type. Parts are found by object name through part and innerButton. Modal runs are driven by a
 * callback passed to CModalDialogDriver::whenModal, which receives the shown dialog and ends it
 * through endBy, so execDialog returns without a user. init installs default UI data globally and
 * empties the link catcher. cleanup detaches the data and resets the DPI factor that some tests
 * raise.
 */
#include "BaseDialogEx.h"
#include "CBaseFormEx.h"
#include "CGlobalData.h"
#include "CIconButtonEx.h"
#include "CLineEditEx.h"
#include "CModalDialogDriver.h"
#include "CTestLinkCatcher.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "PushButtonEx.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QtTest>

namespace {

// findChild searches all descendants by default and returns null when no child of that type
// carries the name.
template <typename Widget = QWidget>
Widget *part(QWidget *dialog, const char *name)
{
    return dialog->findChild<Widget *>(QLatin1String(name));
}

// The named part wraps the real button; the first QPushButton below it is the one that gets
// clicked or becomes default.
QPushButton *innerButton(QWidget *dialog, const char *name)
{
    return part(dialog, name)->findChild<QPushButton *>();
}

// What a user does to end the dialog.
void endBy(QWidget *dialog, const QString &action)
{
    // Action strings match the rows in resultCodes_data and deleteOnClose_data; any other string,
    // such as "outside", closes the dialog directly.
    if (action == "ok")
        innerButton(dialog, "m_btnOk")->click();
    else if (action == "cancel")
        innerButton(dialog, "m_btnCancle")->click();
    else if (action == "ignore")
        innerButton(dialog, "m_btnIgnore")->click();
    else if (action == "title close")
        QTest::mouseClick(innerButton(dialog, "btnClose"), Qt::LeftButton);
    else if (action == "escape")
        QTest::keyClick(dialog, Qt::Key_Escape);
    else if (action == "return")
        QTest::keyClick(dialog, Qt::Key_Return);
    else if (action == "enter in the input")
        QTest::keyClick(part<CLineEditEx>(dialog, "m_lineEdit")->lineEdit(), Qt::Key_Enter);
    else
        dialog->close();
}

} // namespace

class TstBaseDialogEx : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void kinds_data();
    void kinds();
    void buttonFlags_data();
    void buttonFlags();
    void iconType_data();
    void iconType();
    void resultCodes_data();
    void resultCodes();
    void inputLine();
    void buttonInfoAndDefault();
    void deleteOnClose_data();
    void deleteOnClose();
    void promptFitting_data();
    void promptFitting();
    void copyLink_data();
    void copyLink();
    void onlyWebAndMailLinksOpen_data();
    void onlyWebAndMailLinksOpen();
    void openRunsWithoutWaiting();
    void languageChangeKeepsCallerTexts();

private:
    CGlobalData m_data;
    // Collects the URLs the dialog asks to open; tests compare its urls list, and init empties it.
    CTestLinkCatcher m_links;
};

void TstBaseDialogEx::init()
{
    m_data.setSysUIData(CommonFun::getDefaultSysUIData());
    CommonFun::setGlobalData(&m_data);
    m_links.urls.clear();
}

void TstBaseDialogEx::cleanup()
{
    CommonFun::setGlobalData(nullptr);
    // Resets the DPI factor that kinds and buttonInfoAndDefault raise, so later tests run at
    // factor 1.
    dpiResetFactor();
}

void TstBaseDialogEx::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("page");

    // Kind 180 shows page 0, kind 200 page 1 and kind 260 page 3, and any other code, such as 999,
    // falls back to the prompt. Size and title band scale with the factor, so 288x158 becomes
    // 576x316 at 2.0.
    QTest::newRow("prompt") << 180 << 1.0 << QSize(288, 158) << 100 << 0;
    QTest::newRow("input") << 200 << 1.0 << QSize(288, 158) << 100 << 1;
    QTest::newRow("update notes") << 260 << 1.0 << QSize(548, 308) << 250 << 3;
    QTest::newRow("unknown kind shows a prompt") << 999 << 1.0 << QSize(288, 158) << 100 << 0;
    QTest::newRow("prompt at factor 2") << 180 << 2.0 << QSize(576, 316) << 200 << 0;
    QTest::newRow("update notes at factor 2") << 260 << 2.0 << QSize(1096, 616) << 500 << 3;
}

void TstBaseDialogEx::kinds()
{
    QFETCH(int, kind);
    QFETCH(double, factor);
    QFETCH(QSize, size);
    QFETCH(int, band);
    QFETCH(int, page);
    dpiSetFactor(factor);
    // Flags 2|4 show close and OK, and the icon type is 1.
    BaseDialogEx dialog(nullptr, "Title", "Notes\nline two", kind, 2 | 4, 1);

    // Minimum and maximum both equal the size, so the dialog cannot be resized.
    QCOMPARE(dialog.size(), size);
    QCOMPARE(dialog.minimumSize(), size);
    QCOMPARE(dialog.maximumSize(), size);
    QCOMPARE(part<CBaseFormEx>(&dialog, "backWidget")->titleHeight(), band);
    QCOMPARE(part<QStackedWidget>(&dialog, "bodyPages")->currentIndex(), page);
    QCOMPARE(part<QLabel>(&dialog, "titleLabel")->text(), QString("Title"));
    QCOMPARE(dialog.windowTitle(), QString("Title"));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    // The style sheet is scaled once, not by the pass over the tree as well.
    QVERIFY(dialog.styleSheet().contains(QString("QLabel#titleLabel{font-size: %1px;").arg(int(14 * factor))));
    // Only the notes kind fills the text browser, with its newline kept.
    if (kind == 260)
        QCOMPARE(part<QTextBrowser>(&dialog, "m_textBrowserTipString")->toPlainText(), QString("Notes\nline two"));
}

void TstBaseDialogEx::buttonFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("okType");

    // Bits as the rows show are 1 minimise, 2 close, 4 OK, 8 Cancel, 16 Ignore and 32 check box,
    // so 37 = 32 + 4 + 1. OK's btnType is 0 when Cancel or Ignore sits beside it and 1 otherwise.
    QTest::newRow("6: close and OK") << 6 << QStringList { "btnClose", "m_btnOk" } << 1;
    QTest::newRow("10: close and Cancel") << 10 << QStringList { "btnClose", "m_btnCancle" } << 1;
    QTest::newRow("14: close, OK and Cancel") << 14 << QStringList { "btnClose", "m_btnOk", "m_btnCancle" } << 0;
    QTest::newRow("20: OK beside Ignore") << 20 << QStringList { "m_btnOk", "m_btnIgnore" } << 0;
    QTest::newRow("37: minimise, OK, check box") << 37 << QStringList { "btnMin", "m_btnOk", "m_checkBox" } << 1;
    QTest::newRow("63: everything") << 63
                                    << QStringList { "btnMin", "btnClose", "m_btnOk", "m_btnCancle", "m_btnIgnore",
                                                     "m_checkBox" }
                                    << 0;
    QTest::newRow("0: nothing") << 0 << QStringList() << 1;
}

void TstBaseDialogEx::buttonFlags()
{
    QFETCH(int, flags);
    QFETCH(QStringList, shown);
    QFETCH(int, okType);
    BaseDialogEx dialog(nullptr, "t", "c", 180, flags, 0);

    // All six parts are checked, so any part missing from the row must be hidden.
    for (const char *name : { "btnMin", "btnClose", "m_btnOk", "m_btnCancle", "m_btnIgnore", "m_checkBox" })
        QCOMPARE(!part(&dialog, name)->isHidden(), shown.contains(name));
    QCOMPARE(part<PushButtonEx>(&dialog, "m_btnOk")->btnType(), okType);
}

void TstBaseDialogEx::iconType_data()
{
    QTest::addColumn<int>("iconType");
    QTest::addColumn<bool>("logo");

    // The logo shows for icon types 1 and 5 and stays hidden for 0, 6 and -1.
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << true;
    QTest::newRow("5") << 5 << true;
    QTest::newRow("6") << 6 << false;
    QTest::newRow("-1") << -1 << false;
}

void TstBaseDialogEx::iconType()
{
    QFETCH(int, iconType);
    QFETCH(bool, logo);
    BaseDialogEx dialog(nullptr, "t", "notes", 260, 6, iconType);
    QCOMPARE(!part(&dialog, "m_labtipIcon")->isHidden(), logo);
}

void TstBaseDialogEx::resultCodes_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("signal");

    // Results are 0 for Cancel, title close, Escape or an outside close, 1 for OK or Return, 2 for
    // Ignore, and 3 for OK with the box both shown (flag 32) and ticked. Only OK, Cancel and title
    // close emit a signal.
    QTest::newRow("OK") << 14 << false << "ok" << 1 << "ok";
    QTest::newRow("OK, box shown and ticked") << 46 << true << "ok" << 3 << "ok";
    QTest::newRow("OK, box shown, not ticked") << 46 << false << "ok" << 1 << "ok";
    QTest::newRow("OK, box ticked but not shown") << 14 << true << "ok" << 1 << "ok";
    QTest::newRow("Ignore") << 30 << false << "ignore" << 2 << "";
    QTest::newRow("Cancel") << 14 << false << "cancel" << 0 << "cancel";
    QTest::newRow("title close") << 14 << false << "title close" << 0 << "close";
    QTest::newRow("Escape") << 14 << false << "escape" << 0 << "";
    QTest::newRow("Return is OK") << 14 << false << "return" << 1 << "ok";
    QTest::newRow("Return, ticked") << 46 << true << "return" << 3 << "ok";
    QTest::newRow("closed from outside") << 14 << false << "outside" << 0 << "";
}

void TstBaseDialogEx::resultCodes()
{
    QFETCH(int, flags);
    QFETCH(bool, tick);
    QFETCH(QString, action);
    QFETCH(int, result);
    QFETCH(QString, signal);
    BaseDialogEx dialog(nullptr, "t", "c", 180, flags, 0);
    QSignalSpy ok(&dialog, &BaseDialogEx::signal_OkBtnClicked);
    QSignalSpy cancel(&dialog, &BaseDialogEx::signal_CancleBtnClicked);
    QSignalSpy close(&dialog, &BaseDialogEx::signal_CloseBtnClicked);
    part<QCheckBox>(&dialog, "m_checkBox")->setChecked(tick);

    // Registered before execDialog so that it runs once the dialog is modal; the action is
    // captured by value.
    CModalDialogDriver::whenModal([action](QWidget *modal) { endBy(modal, action); });
    QCOMPARE(dialog.execDialog(), result);
    // Every way out leaves the dialog hidden.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(ok.count(), signal == "ok" ? 1 : 0);
    QCOMPARE(cancel.count(), signal == "cancel" ? 1 : 0);
    QCOMPARE(close.count(), signal == "close" ? 1 : 0);
    // A tick counts only when flag 32 has shown the box.
    QCOMPARE(dialog.isCheckBoxChecked(), tick && (flags & 32));
}

void TstBaseDialogEx::inputLine()
{
    BaseDialogEx dialog(nullptr, "Rename", "Name:", 200, 2 | 4 | 8, 0);
    // The budget is 6 units, and the kept result shows that each of these characters costs 2, so
    // the fourth one no longer fits.
    dialog.setInputMaxLength(6);
    dialog.setInputText(QStringLiteral("中文名字"));
    QCOMPARE(part<QLabel>(&dialog, "m_labEditName")->text(), QString("Name:"));
    QCOMPARE(part<QLabel>(&dialog, "m_laberror")->text(), QString());

    QString selected;
    bool lineHasFocus = false;
    // Runs inside the modal loop: it records the selection and focus, moves the cursor to the end,
    // types two blanks and presses Enter in the line edit.
    CModalDialogDriver::whenModal([&](QWidget *modal) {
        QLineEdit *line = part<CLineEditEx>(modal, "m_lineEdit")->lineEdit();
        selected = line->selectedText();
        lineHasFocus = modal->focusWidget() == line;
        line->end(false);
        QTest::keyClicks(line, "  ");
        endBy(modal, "enter in the input");
    });
    QCOMPARE(dialog.execDialog(), 1);
    // The line starts focused with all of its text selected, already cut to the budget.
    QCOMPARE(selected, QStringLiteral("中文名"));
    QVERIFY(lineHasFocus);
    // Trimmed; the budget kept the typed blanks out past six units anyway.
    QCOMPARE(dialog.getInputText(), QStringLiteral("中文名"));
}

void TstBaseDialogEx::buttonInfoAndDefault()
{
    dpiSetFactor(2.0);
    BaseDialogEx dialog(nullptr, "t", "c", 180, 63, 0);
    auto *cancel = part<PushButtonEx>(&dialog, "m_btnCancle");

    // Factor 2 scales the size, so 80x30 becomes 160x60; setting Cancel's info also makes Cancel
    // the default button.
    dialog.setBtnInfo(8, "Later", QSize(80, 30));
    QCOMPARE(cancel->text(), QString("Later"));
    QCOMPARE(cancel->size(), QSize(160, 60));
    QVERIFY(innerButton(&dialog, "m_btnCancle")->isDefault());

    // At factor 2 the asked 300 ends up as a minimum width of 140 for the check box.
    dialog.setBtnInfo(32, "Never again", QSize(300, 300));
    QCOMPARE(part<QCheckBox>(&dialog, "m_checkBox")->text(), QString("Never again"));
    QCOMPARE(part(&dialog, "m_checkBox")->minimumWidth(), 140);
    // The close button keeps 48x48 at factor 2, whatever size is passed.
    dialog.setBtnInfo(2, "ignored", QSize(90, 90));
    QCOMPARE(part(&dialog, "btnClose")->size(), QSize(48, 48));

    // Not a button flag: neither the focus nor the default moves.
    QWidget *focus = dialog.focusWidget();
    dialog.setDefaultBtn(3);
    QCOMPARE(dialog.focusWidget(), focus);
    QVERIFY(innerButton(&dialog, "m_btnCancle")->isDefault());

    // Flag 16 makes Ignore the default while focus moves to the OK part, and Cancel loses default
    // status.
    dialog.setDefaultBtn(16);
    QCOMPARE(dialog.focusWidget(), part(&dialog, "m_btnOk"));
    QVERIFY(innerButton(&dialog, "m_btnIgnore")->isDefault());
    QVERIFY(!innerButton(&dialog, "m_btnCancle")->isDefault());
    dialog.setDefaultBtn(2);
    // Flag 2 makes the title close button the default.
    QVERIFY(innerButton(&dialog, "btnClose")->isDefault());
}

void TstBaseDialogEx::deleteOnClose_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("result");

    // Flag 32 is added where the ticked box must raise the result to 3; 22 is 16 + 6 for Ignore.
    QTest::newRow("OK") << "ok" << 6 << 1;
    QTest::newRow("OK, ticked") << "ok" << 38 << 3;
    QTest::newRow("Ignore") << "ignore" << 22 << 2;
    QTest::newRow("title close") << "title close" << 6 << 0;
}

void TstBaseDialogEx::deleteOnClose()
{
    QFETCH(QString, action);
    QFETCH(int, flags);
    QFETCH(int, result);
    QPointer<BaseDialogEx> dialog = new BaseDialogEx(nullptr, "t", "c", 180, flags, 0);
    dialog->setDeleteOnClose(true);
    part<QCheckBox>(dialog, "m_checkBox")->setChecked(true);

    CModalDialogDriver::whenModal([action](QWidget *modal) { endBy(modal, action); });
    QCOMPARE(dialog->execDialog(), result);
    // Still alive when execDialog returns; deletion waits for the DeferredDelete events sent on
    // the next line, and the QPointer turns null once that happens.
    QVERIFY(dialog);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
}

void TstBaseDialogEx::promptFitting_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("wrapped");

    // Short text stays on one line and centred; long text gets newlines inserted, aligns to the
    // top left, and is otherwise unchanged.
    QTest::newRow("one short line is centred") << "Saved." << false;
    QTest::newRow("a long text is wrapped and aligned left")
        << QString("The database of this account is damaged and has to be repaired before you go on. ").repeated(2)
        << true;
}

void TstBaseDialogEx::promptFitting()
{
    QFETCH(QString, content);
    QFETCH(bool, wrapped);
    BaseDialogEx dialog(nullptr, "t", content, 180, 6, 0);
    auto *label = part<QLabel>(&dialog, "m_labContent");

    // The label sits at 20,15 in both cases.
    QCOMPARE(label->pos(), QPoint(20, 15));
    if (wrapped) {
        QVERIFY(label->text().contains('\n'));
        QCOMPARE(QString(label->text()).remove('\n'), content);
        QCOMPARE(label->alignment(), Qt::Alignment(Qt::AlignTop));
    } else {
        QCOMPARE(label->text(), content);
        QCOMPARE(label->alignment(), Qt::AlignTop | Qt::AlignHCenter);
    }

    // Later content is set exactly as given, with no fitting.
    dialog.setContentText("other");
    QCOMPARE(label->text(), QString("other"));
}

void TstBaseDialogEx::copyLink_data()
{
    QTest::addColumn<QString>("copyText");
    QTest::addColumn<QString>("link");

    // Blanks and a line break inside the link still count as the copy link; an empty copy text
    // still replaces the clipboard contents.
    QTest::newRow("an address") << "someone@example.com" << "http://copy";
    QTest::newRow("broken by the fitting, with blanks") << "someone@example.com" << " http://co\npy ";
    QTest::newRow("nothing to copy") << "" << "http://copy";
}

void TstBaseDialogEx::copyLink()
{
    QFETCH(QString, copyText);
    QFETCH(QString, link);
    QApplication::clipboard()->setText("before");
    BaseDialogEx dialog(nullptr, "t", "Mail: <a href=\"http://copy\">copy</a>", 180, 6, 0);
    dialog.setCopyText(copyText);

    // Emitted as if the label had been clicked: the copy link must put copyText on the clipboard,
    // show copymailAddressSuccess in place of the content, and open nothing.
    emit part<QLabel>(&dialog, "m_labContent")->linkActivated(link);
    QCOMPARE(QApplication::clipboard()->text(), copyText);
    QCOMPARE(part<QLabel>(&dialog, "m_labContent")->text(), QString("copymailAddressSuccess"));
    QVERIFY(m_links.urls.isEmpty());
}

void TstBaseDialogEx::onlyWebAndMailLinksOpen_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("opened");

    // Only http, https and mailto links open, after blanks and line breaks are stripped; file,
    // javascript, ftp and relative links open nothing.
    QTest::newRow("https") << "https://example.com/a?b=1" << "https://example.com/a?b=1";
    QTest::newRow("http, broken and padded") << " http://exam\nple.com/ " << "http://example.com/";
    QTest::newRow("mailto") << "mailto:someone@example.com" << "mailto:someone@example.com";
    QTest::newRow("a local file") << "file:///etc/passwd" << "";
    QTest::newRow("a script") << "javascript:alert(1)" << "";
    QTest::newRow("ftp") << "ftp://example.com/x" << "";
    QTest::newRow("relative") << "index.html" << "";
}

void TstBaseDialogEx::onlyWebAndMailLinksOpen()
{
    QFETCH(QString, link);
    QFETCH(QString, opened);
    BaseDialogEx dialog(nullptr, "t", "c", 180, 6, 0);
    dialog.slot_linkActivated(link);
    QCOMPARE(m_links.urls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl> { QUrl(opened) });
}

void TstBaseDialogEx::openRunsWithoutWaiting()
{
    BaseDialogEx dialog(nullptr, "t", "c", 180, 6, 0);
    QSignalSpy finished(&dialog, &QDialog::finished);
    // open() shows the dialog without a nested loop, with the prompt size and OK only; Return then
    // finishes it with result 1, reported through finished.
    dialog.open();
    QVERIFY(dialog.isVisible());
    QVERIFY(!part(&dialog, "m_btnOk")->isHidden());
    QVERIFY(part(&dialog, "m_btnCancle")->isHidden());
    QCOMPARE(dialog.size(), QSize(288, 158));
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 1);
}

void TstBaseDialogEx::languageChangeKeepsCallerTexts()
{
    BaseDialogEx dialog(nullptr, "Rename", "Name:", 200, 2 | 4 | 8 | 32, 0);
    dialog.setBtnInfo(4, "Save", QSize(70, 30));
    dialog.setCheckBoxText("Never");

    QEvent change(QEvent::LanguageChange);
    // A LanguageChange must keep the texts the caller set, such as the title, the input label,
    // OK's text and the check box, while Cancel and the minimise tooltip take their built-in
    // Chinese texts.
    QCoreApplication::sendEvent(&dialog, &change);
    QCOMPARE(part<QLabel>(&dialog, "titleLabel")->text(), QString("Rename"));
    QCOMPARE(part<QLabel>(&dialog, "m_labEditName")->text(), QString("Name:"));
    QCOMPARE(part<PushButtonEx>(&dialog, "m_btnOk")->text(), QString("Save"));
    QCOMPARE(part<QCheckBox>(&dialog, "m_checkBox")->text(), QString("Never"));
    QCOMPARE(part<PushButtonEx>(&dialog, "m_btnCancle")->text(), QStringLiteral("取消"));
    QCOMPARE(part(&dialog, "btnMin")->toolTip(), QStringLiteral("最小化"));
}

ORVANE_TEST_MAIN(TstBaseDialogEx)
#include "tst_basedialogex.moc"
