/*
 * Builds the frameless message box in code, with a title bar above a stack of five pages above an
 * accept and a close button, and runs one page per call. The constructor builds the widgets,
 * translates them and connects the signals. It then puts the event filter on the two buttons and
 * the tag field, scales for DPI and places the tag page, in that order. Each show operation
 * selects its page through showPageWithAccept or showPageWithCloseOnly, which set the title, the
 * buttons and the default button; it then runs exec() and reads the page's field. The button
 * slots, the settings link and reject() set m_bAccepted, the text slots keep the accept button and
 * the length budgets in step with the fields, and changeEvent rewords the form on a language
 * change.
 */
#include "ErrorMessage.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CExternalLink.h"
#include "CIconButtonEx.h"
#include "CLineEditEx.h"
#include "CTextBudget.h"
#include "CTextEditEx.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "HotLabel.h"
#include "PushButtonEx.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTextCursor>

namespace {

// The code point given to CDialogParts::titleButton for the title bar's close button.
const int ErrorMessage_closeGlyph = 0xE62C;

// Applied to the whole dialog by the constructor after dpiScaleStyleSheet, so its pixel sizes
// follow the screen scale; the object-name selectors match names given while building, such as
// titlelabel, msgLabel and label_11, the hot-key link.
const char ErrorMessage_styleSheet[] =
    "QLabel{font-family:'微软雅黑';}QLabel{font-size:12px;color:#585858;}"
    "QLabel#titlelabel{font-size:14px;color:#000000;}QLabel#msgLabel{font-size:12px;color:#585858;}"
    "QLabel#autoReplyLabel{font-size:12px;color:#585858;}QLabel#label_11{font-size:12px;color:#2AB0FF;}"
    "QLabel#label_11:hover{font-size:12px;color:#0066FF;text-decoration:underline;}"
    "a:link{font-size:12px;color:#2AB0FF;}a:hover{font-size:12px;color:#2AB0FF;text - decoration: underline;}";

// Set on the title and tip labels themselves; a widget's own style sheet wins over the dialog's
// for the same property.
const char ErrorMessage_labelFont[] = "font: 12px \"微软雅黑\";";

// The notice's first line and the start of its second line, by conflict
// type; the link and the full stop that follow are the same for all.
struct ErrorMessage_HotKeyTexts
{
    const char *notice;
    const char *request;
};

// Indexed directly by HotKeyType in applyHotKeyTexts, so the row order must follow the enum values
// 0, 1 and 2. QT_TRANSLATE_NOOP only marks the keys under the QObject context; QObject::tr
// translates them when they are applied, which lets a language change reword them.
const ErrorMessage_HotKeyTexts ErrorMessage_hotKeyTexts[] = {
    { QT_TRANSLATE_NOOP("QObject", "yourPickMsgHotKeyUsedAndRevise"),
      QT_TRANSLATE_NOOP("QObject", "makeSureFunction") },
    { QT_TRANSLATE_NOOP("QObject", "yourScreenCutHotKeyUsedAndRevise"),
      QT_TRANSLATE_NOOP("QObject", "makeSureFunction") },
    { QT_TRANSLATE_NOOP("QObject", "yourHotKeyUsedAndRevise"), QT_TRANSLATE_NOOP("QObject", "makeSureCanBeUsed") },
};

// Guards the table lookup: anything outside 0 to 2, such as the -1 that m_nHotKeyType starts with,
// is refused.
bool ErrorMessage_isKnownHotKeyType(int type)
{
    return type >= ErrorMessage::PickMessageHotKey && type <= ErrorMessage::OtherHotKey;
}

// Label must derive from QFrame for setLineWidth, as QLabel and HotLabel do.
template <typename Label>
Label *ErrorMessage_expandingLabel(QWidget *parent, const char *name)
{
    auto *label = new Label(parent);
    label->setObjectName(QLatin1String(name));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label->setLineWidth(0);
    return label;
}

} // namespace

ErrorMessage::ErrorMessage(const QString &acceptText, const QString &closeText, QWidget *parent)
    : QDialog(parent)
{
    buildForm();
    retranslateForm();
    CDialogParts::makeFramelessDialog(this);
    m_backWidget->setTitleHeight(100);
    connectForm();
    // filterEvents reaches only children that already exist, so it has to run after buildForm.
    filterEvents(m_acceptBtn);
    filterEvents(m_closeBtn);
    filterEvents(m_addLineEdit);
    // With autoDefault off, moving focus onto a button does not make it the default; setDefaultBtn
    // and presses seen in eventFilter choose the default instead.
    m_btnClose->setAutoDefault(false);
    m_acceptBtn->setAutoDefault(false);
    m_closeBtn->setAutoDefault(false);
    m_acceptBtn->setBtnType(0);
    setBtnText(acceptText, closeText);

    // The style sheet goes on after the pass over the tree and is scaled on
    // its own, so its lengths are scaled once.
    dpiScaleWidget(this);
    setStyleSheet(dpiScaleStyleSheet(QString::fromUtf8(ErrorMessage_styleSheet)));
    // Runs after the DPI pass because placeTagPage scales its own positions.
    placeTagPage();
    m_acceptBtn->setEnabled(false);
}

void ErrorMessage::connectForm()
{
    connect(m_acceptBtn, &PushButtonEx::clicked, this, &ErrorMessage::slot_clickedAccptBtn);
    connect(m_closeBtn, &PushButtonEx::clicked, this, &ErrorMessage::slot_clickedCloseBtn);
    connect(m_btnClose, &CIconButtonEx::clicked, this, &ErrorMessage::slot_clickedCloseBtn);
    // Both slots share a name, so QOverload picks the no-argument one for the reply editor and the
    // QString one for the tag field.
    connect(m_autoReplyTextEdit, &CTextEditEx::textChanged, this, QOverload<>::of(&ErrorMessage::slot_textChanged));
    connect(m_addLineEdit, &CLineEditEx::textChanged, this, QOverload<QString>::of(&ErrorMessage::slot_textChanged));
    // label_11 is the HotLabel; it holds link markup only while the pointer is over it.
    connect(m_label11, &QLabel::linkActivated, this, &ErrorMessage::slot_linkActivated);
    connect(m_msgLabel, &QLabel::linkActivated, this, &ErrorMessage::slot_tipLinkActivated);
}

// The tag page's widgets stand without a layout, out of the DPI pass's
// reach. The error goes under the field rather than over its top edge.
void ErrorMessage::placeTagPage()
{
    // Unscaled, the field spans y 20 to 50 at its fixed 30-pixel height, so the error's top at y
    // 50 sits right under it.
    m_addLineEdit->move(dpiScalePoint(QPoint(30, 20)));
    m_lblerror->move(dpiScalePoint(QPoint(30, 50)));
    m_lblerror->resize(dpiScaleSize(QSize(191, 16)));
}

void ErrorMessage::buildForm()
{
    setObjectName(QStringLiteral("ErrorMessage"));
    resize(288, 158);
    CDialogParts::vbox(this, "verticalLayout", 0, QMargins());
    m_backWidget = new CBaseFormEx(this);
    m_backWidget->setObjectName(QStringLiteral("backWidget"));
    m_backWidget->setFixedSize(288, 158);
    layout()->addWidget(m_backWidget);
    CDialogParts::vbox(m_backWidget, "backWidgetLayout", 0, QMargins(3, 3, 3, 3));
    // The title bar, the pages and the bottom bar go into the back widget's vertical layout in
    // this order, top to bottom.
    buildTitleBar(m_backWidget);
    buildPages(m_backWidget);
    buildBottomBar(m_backWidget);
}

void ErrorMessage::buildTitleBar(QWidget *parent)
{
    QWidget *titleWidget = CDialogParts::widget(parent, "titleWidget");
    titleWidget->setFixedHeight(35);
    QHBoxLayout *row = CDialogParts::hbox(titleWidget, "horizontalLayout", 0, QMargins(10, 0, 5, 0));
    m_titlelabel = CDialogParts::label(titleWidget, "titlelabel");
    m_titlelabel->setMinimumWidth(60);
    QFont font;
    font.setFamily(QStringLiteral("微软雅黑"));
    font.setBold(false);
    font.setItalic(false);
    font.setWeight(QFont::Normal);
    m_titlelabel->setFont(font);
    m_titlelabel->setStyleSheet(QString::fromUtf8(ErrorMessage_labelFont));
    row->addItem(CDialogParts::hSpacer(40, 20));
    m_btnClose = CDialogParts::titleButton(titleWidget, "btnClose", ErrorMessage_closeGlyph, 3);
    row->addWidget(m_btnClose);
}

void ErrorMessage::buildPages(QWidget *parent)
{
    m_stackedWidget = new QStackedWidget(parent);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    parent->layout()->addWidget(m_stackedWidget);
    // Built in the order of the Page enum, because the show operations pass a Page straight to
    // setCurrentIndex: MsgShowPage is index 0 and HotKeyPage is index 4.
    buildMsgShowPage();
    buildTextEditPage();
    buildLineEditPage();
    buildAddLabelPage();
    buildHotKeyPage();
    m_stackedWidget->setCurrentIndex(MsgShowPage);
}

QWidget *ErrorMessage::addPage(const char *name)
{
    // Created without a parent; QStackedWidget::addWidget reparents the page and takes ownership
    // of it.
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(name));
    m_stackedWidget->addWidget(page);
    return page;
}

void ErrorMessage::buildMsgShowPage()
{
    QWidget *page = addPage("MsgShow");
    CDialogParts::hbox(page, "horizontalLayout_3", 0, QMargins(20, 5, 20, 0));
    m_msgLabel = CDialogParts::label(page, "msgLabel");
    m_msgLabel->setFrameShape(QFrame::NoFrame);
    m_msgLabel->setAlignment(Qt::AlignCenter);
    m_msgLabel->setWordWrap(true);
    m_msgLabel->setFont(m_titlelabel->font());
    m_msgLabel->setStyleSheet(QString::fromUtf8(ErrorMessage_labelFont));
}

void ErrorMessage::buildTextEditPage()
{
    QWidget *page = addPage("TextEdit");
    CDialogParts::vbox(page, "verticalLayout_2", 0, QMargins(20, 0, 20, 10));
    m_autoReplyLabel = CDialogParts::label(page, "autoReplyLabel");
    m_autoReplyTextEdit = new CTextEditEx(page);
    m_autoReplyTextEdit->setObjectName(QStringLiteral("AutoReplytextEdit"));
    m_autoReplyTextEdit->setFixedHeight(45);
    page->layout()->addWidget(m_autoReplyTextEdit);
}

void ErrorMessage::buildLineEditPage()
{
    QWidget *page = addPage("LineEdit");
    CDialogParts::hbox(page, "horizontalLayout_5", 2, QMargins(15, 10, 15, 25));
    m_labelGroup = CDialogParts::label(page, "label_group");
    m_labelGroup->setFixedHeight(30);
    m_lineEdit = new CLineEditEx(page);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_lineEdit->setFixedHeight(30);
    page->layout()->addWidget(m_lineEdit);
}

void ErrorMessage::buildAddLabelPage()
{
    QWidget *page = addPage("AddLabel");
    // This page has no layout; placeTagPage positions the field and its error label.
    m_addLineEdit = new CLineEditEx(page);
    m_addLineEdit->setObjectName(QStringLiteral("AddLineEdit"));
    m_addLineEdit->setFixedSize(236, 30);
    m_lblerror = CDialogParts::label(page, "lblerror");
}

void ErrorMessage::buildHotKeyPage()
{
    QWidget *page = addPage("page_MsgAndScreen");
    QVBoxLayout *outer = CDialogParts::vbox(page, "verticalLayout_3", 0, QMargins(5, 10, 5, 10));
    QVBoxLayout *lines = CDialogParts::nestedVBox(outer, "verticalLayout_8", 0, QMargins());
    m_label8 = new QLabel(page);
    m_label8->setObjectName(QStringLiteral("label_8"));
    // The notices are longer than the box is wide in some languages.
    m_label8->setWordWrap(true);
    lines->addWidget(m_label8);
    QHBoxLayout *second = CDialogParts::nestedHBox(lines, "horizontalLayout_7", 0, QMargins());
    m_label9 = ErrorMessage_expandingLabel<QLabel>(page, "label_9");
    // The middle part of the second line is the link to the hot-key settings; the spacer after the
    // three parts keeps them to the left.
    m_label11 = ErrorMessage_expandingLabel<HotLabel>(page, "label_11");
    m_label10 = ErrorMessage_expandingLabel<QLabel>(page, "label_10");
    second->addWidget(m_label9);
    second->addWidget(m_label11);
    second->addWidget(m_label10);
    second->addItem(CDialogParts::hSpacer(80, 20));
}

void ErrorMessage::buildBottomBar(QWidget *parent)
{
    QWidget *bottomWidget = CDialogParts::widget(parent, "bottomWidget");
    bottomWidget->setFixedHeight(50);
    QHBoxLayout *row = CDialogParts::hbox(bottomWidget, "horizontalLayout_2", 10, QMargins(0, 0, 10, 0));
    row->addItem(CDialogParts::hSpacer(166, 20));
    m_acceptBtn = CDialogParts::actionButton(bottomWidget, "acceptBtn");
    m_closeBtn = CDialogParts::actionButton(bottomWidget, "closeBtn");
    row->addWidget(m_acceptBtn);
    row->addWidget(m_closeBtn);
}

void ErrorMessage::retranslateForm()
{
    // changeEvent also calls this on a language change, so every text set here is set again then,
    // and m_lblerror is emptied each time.
    setWindowTitle(QCoreApplication::translate("ErrorMessage", "提示"));
    m_btnClose->setToolTip(QCoreApplication::translate("ErrorMessage", "关闭"));
    m_autoReplyLabel->setText(QCoreApplication::translate("ErrorMessage", "回复内容(100字以内)："));
    m_labelGroup->setText(QCoreApplication::translate("ErrorMessage", "组名："));
    m_lblerror->clear();
    m_closeBtn->setText(QCoreApplication::translate("ErrorMessage", "确定"));
    m_btnClose->setToolTip(QObject::tr("close"));
}

// The buttons and the tag field are filtered down to their inner widgets,
// which are the ones that receive the presses and the keys.
void ErrorMessage::filterEvents(QWidget *widget)
{
    widget->installEventFilter(this);
    // findChildren searches recursively, so every descendant present at this moment gets the
    // filter.
    const QList<QWidget *> inner = widget->findChildren<QWidget *>();
    for (QWidget *child : inner)
        child->installEventFilter(this);
}

void ErrorMessage::setBtnText(const QString &acceptText, const QString &closeText)
{
    m_acceptBtn->setText(acceptText);
    m_closeBtn->setText(closeText);
}

void ErrorMessage::setDefaultBtn(bool accept)
{
    (accept ? m_acceptBtn : m_closeBtn)->setDefault(true);
}

void ErrorMessage::skinChange(const SysUIData &skin)
{
    m_backWidget->skinChange(skin);
}

void ErrorMessage::showPageWithAccept(Page page, const QString &title)
{
    m_stackedWidget->setCurrentIndex(page);
    // The accept button returns visible and enabled even if an earlier close-only page hid it;
    // showTagInput adjusts the enabled state afterwards.
    m_acceptBtn->show();
    m_acceptBtn->setEnabled(true);
    m_titlelabel->setText(title);
    setDefaultBtn(true);
}

void ErrorMessage::showPageWithCloseOnly(Page page, const QString &title)
{
    // Stays hidden until a later showPageWithAccept.
    m_acceptBtn->hide();
    m_stackedWidget->setCurrentIndex(page);
    m_closeBtn->setText(QObject::tr("sure"));
    m_titlelabel->setText(title);
    setDefaultBtn(false);
}

void ErrorMessage::showTip(const QString &title, const QString &text)
{
    showPageWithCloseOnly(MsgShowPage, title);
    m_msgLabel->setText(text);
    // Set before exec(), so link clicks in the message label reach CExternalLink::open through
    // slot_tipLinkActivated.
    m_bOpenTipLinks = true;
    exec();
}

void ErrorMessage::showHistoryTip(const QString &title, const QString &text)
{
    showPageWithAccept(MsgShowPage, title);
    m_msgLabel->setText(text);
    // Compared with the translated key, so the match follows the current language.
    if (text.contains(QObject::tr("lookupHistoryMsg")))
        m_acceptBtn->setText(QObject::tr("readrecord"));
    exec();
}

void ErrorMessage::showInputKeywordTip()
{
    showPageWithCloseOnly(MsgShowPage, QObject::tr("tip"));
    m_msgLabel->setText(QObject::tr("inputkeyword"));
    exec();
}

QString ErrorMessage::showReplyInput(const QString &title, const QString &text)
{
    showPageWithAccept(TextEditPage, title);
    // setPlainText fires textChanged, so an initial text over ReplyLimit is cut to fit before the
    // dialog appears.
    m_autoReplyTextEdit->setPlainText(text);
    exec();
    return m_autoReplyTextEdit->toPlainText().trimmed();
}

QString ErrorMessage::showGroupNameInput(const QString &title)
{
    m_lineEdit->show();
    // UniqueConnection keeps a reused dialog at one connection however often this runs; the slot
    // keeps accept disabled while the name is blank.
    connect(m_lineEdit, &CLineEditEx::textChanged, this, QOverload<QString>::of(&ErrorMessage::slot_textChanged),
            Qt::UniqueConnection);
    showPageWithAccept(LineEditPage, title);
    // Cleared after showPageWithAccept has enabled accept. The name is returned however the dialog
    // ended, and m_bAccepted tells the cases apart.
    m_lineEdit->clear();
    m_lineEdit->setFocus();
    exec();
    return m_lineEdit->getText();
}

QString ErrorMessage::showTagInput(const QString &title)
{
    // Lets slot_paste act; only this operation sets m_nPageType.
    m_nPageType = AddLabelPage;
    m_lblerror->hide();
    m_addLineEdit->limitLength(TagLimit);
    showPageWithAccept(AddLabelPage, title);
    // Accepting waits for a character that is not blank.
    m_acceptBtn->setEnabled(!m_addLineEdit->getText().isEmpty());
    m_addLineEdit->setPlaceholderText(QObject::tr("tagsevenwords"));
    exec();
    return m_addLineEdit->getText();
}

void ErrorMessage::showHotKeyConflict(const QString &title, int type)
{
    // Kept so that changeEvent can reword the notice and the title after a language change.
    m_nHotKeyType = type;
    m_strHotKeyTitle = title;
    m_acceptBtn->hide();
    // An unknown type leaves the current page on show; only the title and the close button change.
    if (ErrorMessage_isKnownHotKeyType(type)) {
        applyHotKeyTexts();
        m_stackedWidget->setCurrentIndex(HotKeyPage);
    }
    m_closeBtn->setText(QObject::tr("sure"));
    m_titlelabel->setText(title);
    setDefaultBtn(false);
    // show() rather than exec(): the call returns at once, before m_bAccepted has its final value.
    show();
}

void ErrorMessage::applyHotKeyTexts()
{
    if (!ErrorMessage_isKnownHotKeyType(m_nHotKeyType))
        return;
    // For example, ScreenCaptureHotKey (1) takes the second row with its "makeSureFunction"
    // request, and OtherHotKey (2) takes the third with "makeSureCanBeUsed".
    const ErrorMessage_HotKeyTexts &texts = ErrorMessage_hotKeyTexts[m_nHotKeyType];
    m_label8->setText(QObject::tr(texts.notice));
    m_label9->setText(QObject::tr(texts.request));
    // HotLabel's enter and leave handlers later swap this text for its link form and back.
    m_label11->setText(QObject::tr("modifyhotkey"));
    m_label10->setText(QObject::tr("period"));
}

void ErrorMessage::slot_textChanged(QString text)
{
    // Text of only whitespace counts as blank, so "  " disables accept.
    const bool blank = text.trimmed().isEmpty();
    m_acceptBtn->setEnabled(!blank);
    // An error shown after a refused accept stays while the user types and goes away once the
    // field is empty.
    if (blank)
        m_lblerror->hide();
}

void ErrorMessage::slot_textChanged()
{
    QString text = m_autoReplyTextEdit->toPlainText();
    // CommonFun::getDisplayLength counts in the same units as ReplyLimit; at 200 or fewer, nothing
    // changes.
    if (CommonFun::getDisplayLength(text) <= ReplyLimit)
        return;
    // cutDown receives the current cursor position, and the position it returns is restored below,
    // since replacing the text moves the cursor.
    const int position = CTextBudget::cutDown(text, m_autoReplyTextEdit->textCursor().position(), ReplyLimit,
                                              CTextBudget::DisplayUnits);
    // Setting the text comes back here with a text that fits.
    m_autoReplyTextEdit->setPlainText(text);
    QTextCursor cursor = m_autoReplyTextEdit->textCursor();
    cursor.setPosition(position);
    m_autoReplyTextEdit->setTextCursor(cursor);
}

void ErrorMessage::slot_clickedAccptBtn()
{
    // Set before the blank check, so a refused blank tag leaves it true while the dialog stays
    // open; reject() clears it if the dialog is then dismissed.
    m_bAccepted = true;
    if (m_stackedWidget->currentIndex() == AddLabelPage && m_addLineEdit->getText().isEmpty()) {
        m_lblerror->setText(QObject::tr("tagcannotspace"));
        m_lblerror->setStyleSheet(QStringLiteral("color:red;"));
        m_lblerror->show();
        return;
    }
    // Not through close(): a close counts as a refusal (see reject()).
    accept();
}

void ErrorMessage::slot_clickedCloseBtn()
{
    m_bAccepted = false;
    close();
}

void ErrorMessage::slot_linkActivated(QString str_link)
{
    Q_UNUSED(str_link)
    m_bAccepted = false;
    // Emitted while the dialog is still open, before close() leads to reject().
    emit signal_OpenSysSetUi();
    close();
}

void ErrorMessage::slot_tipLinkActivated(const QString &link)
{
    // Ignored until showTip has run on this dialog, so links in a history tip are not followed.
    if (m_bOpenTipLinks)
        CExternalLink::open(link);
}

void ErrorMessage::slot_paste()
{
    if (m_nPageType != AddLabelPage)
        return;
    // For example, ten Chinese characters on the clipboard are 20 units at the header's two units
    // per character, so the first seven are kept. They replace the whole field instead of being
    // inserted at the cursor.
    const QString text = QApplication::clipboard()->text();
    if (!text.isEmpty())
        m_addLineEdit->setText(CTextBudget::fittingPrefix(text, TagLimit, CTextBudget::DisplayUnits));
}

// Escape, the close buttons, the hot-key link and a close from outside all
// end here: none of them confirms, whatever was pressed before (such as
// accept on a blank tag).
void ErrorMessage::reject()
{
    m_bAccepted = false;
    QDialog::reject();
}

PushButtonEx *ErrorMessage::pushButtonOf(QObject *object) const
{
    for (PushButtonEx *button : { m_acceptBtn, m_closeBtn }) {
        // qobject_cast gives null for an object that is not a widget, and isAncestorOf never
        // matches null, so such an object matches only when it is the button itself.
        if (object == button || button->isAncestorOf(qobject_cast<QWidget *>(object)))
            return button;
    }
    return nullptr;
}

bool ErrorMessage::isPasteKey(QEvent *event) const
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // The modifier is tested as a bit, so Ctrl+Shift+V and other combinations that hold Ctrl also
    // count.
    return key->key() == Qt::Key_V && (key->modifiers() & Qt::ControlModifier);
}

bool ErrorMessage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // A press on a button or any of its inner widgets makes that button the default, so Enter
        // then triggers the button pressed last.
        if (PushButtonEx *button = pushButtonOf(watched))
            button->setDefault(true);
    } else if (isPasteKey(event)) {
        slot_paste();
        // Consumed on every filtered widget, the buttons included, so the field's own paste never
        // runs; slot_paste ignores the key on other pages.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ErrorMessage::changeEvent(QEvent *event)
{
    // The base handler runs first, for every type of change.
    QDialog::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    retranslateForm();
    // Only a notice on show is worded again; another page keeps its texts.
    if (m_stackedWidget->currentIndex() == HotKeyPage) {
        applyHotKeyTexts();
        // Restored from the stored copy, because retranslateForm does not set the title label.
        m_titlelabel->setText(m_strHotKeyTitle);
    }
}
