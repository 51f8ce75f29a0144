/*
 * Builds the frameless prompt, input and update-notes dialog in code and drives it from the three
 * construction numbers. The constructor builds every widget and page, sets translated default
 * texts and scales the form; applyLook then lays the caller's data over it: texts, button
 * visibility, the input limit and the kind's body page. open() runs applyLook again. Values a
 * caller sets later are kept in members as well as shown, so a later applyLook or language change
 * puts them back.
 */
#include "BaseDialogEx.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CExternalLink.h"
#include "CIconButtonEx.h"
#include "CLineEditEx.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "PushButtonEx.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBrowser>

namespace {

const int BaseDialogEx_closeGlyph = 0xE62C;
const int BaseDialogEx_minimiseGlyph = 0xE62A;

// Size, top band and body page of each kind; an unknown kind shows as the
// first one, a prompt.
struct BaseDialogEx_KindLook
{
    int kind;
    QSize size;
    // Handed to CBaseFormEx::setTitleHeight unscaled, unlike size, which applyKindSize passes
    // through dpiScaleSize.
    int titleBand;
    // An index into m_bodyPages, counted in the order buildBody adds pages: prompt 0, input 1, set
    // 2, update notes 3. Reordering the build calls shifts every kind's page.
    int page;
};

// The first entry doubles as the fallback for unknown kinds, so it must stay the prompt.
const BaseDialogEx_KindLook BaseDialogEx_kindLooks[] = {
    { BaseDialogEx::PromptKind, QSize(288, 158), 100, 0 },
    { BaseDialogEx::InputKind, QSize(288, 158), 100, 1 },
    { BaseDialogEx::UpdateNotesKind, QSize(548, 308), 250, 3 },
};

// Linear search of the three entries; a kind not listed, for example 999, gets the first entry:
// 288 x 158, band 100, page 0.
const BaseDialogEx_KindLook &BaseDialogEx_lookOf(int kind)
{
    for (const BaseDialogEx_KindLook &look : BaseDialogEx_kindLooks) {
        if (look.kind == kind)
            return look;
    }
    return BaseDialogEx_kindLooks[0];
}

// Sizes here are design pixels, because the constructor runs the sheet through dpiScaleStyleSheet.
// Each selector names an object name set in the build methods, so renaming a widget drops its
// style.
const char BaseDialogEx_styleSheet[] =
    "QLabel#titleLabel{font-size: 14px;color: #000000;}"
    "QLabel#m_labContent{font-size: 12px;color: #585858;}"
    "QLabel#m_labEditName{font-size: 14px;color: #000000;}"
    "QLabel#setNameLabel{font-size: 14px;color: #000000;}"
    "QTextEdit#m_textBrowserTipString{font-size: 14px;color: #000000;background: transparent;border-width: 0px;}"
    "QWidget#widget{background:transparent;}";

// Compared with the link after slot_linkActivated has trimmed it and stripped its line feeds.
const char BaseDialogEx_copyLink[] = "http://copy";

// A point size of 0 or less keeps the default font's size, as the prompt label does.
QFont BaseDialogEx_formFont(int pointSize)
{
    QFont font;
    font.setFamily(QStringLiteral("微软雅黑"));
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}

} // namespace

BaseDialogEx::BaseDialogEx(QWidget *parent, const QString &title, const QString &content, int kind,
                           int buttonFlags, int iconType)
    : QDialog(parent)
    , m_title(title)
    , m_content(content)
    , m_iconType(iconType)
    , m_kind(kind)
    , m_buttonFlags(buttonFlags)
{
    buildForm();
    retranslateForm();
    setWindowTitle(title);
    CDialogParts::makeFramelessDialog(this);
    m_backWidget->setOpaqueMode(false);
    // The form is laid out in design pixels; the kind's size and the style
    // sheet come after the pass, scaled by themselves, so nothing is scaled
    // twice.
    dpiScaleWidget(this);
    applyKindSize();
    setStyleSheet(dpiScaleStyleSheet(QLatin1String(BaseDialogEx_styleSheet)));
    // Comes after the style sheet is set, because showPrompt fits the content using the font the
    // sheet gives the label.
    applyLook();
    connectForm();
}

void BaseDialogEx::connectForm()
{
    connect(m_btnClose, &CIconButtonEx::clicked, this, &BaseDialogEx::slot_Close);
    connect(m_btnMin, &CIconButtonEx::clicked, this, &BaseDialogEx::slot_Min);
    connect(m_btnOk, &PushButtonEx::clicked, this, &BaseDialogEx::slot_Ok);
    connect(m_btnCancle, &PushButtonEx::clicked, this, &BaseDialogEx::slot_Cancle);
    connect(m_btnIgnore, &PushButtonEx::clicked, this, &BaseDialogEx::slot_Ignore);
    connect(m_labContent, &QLabel::linkActivated, this, &BaseDialogEx::slot_linkActivated);
}

void BaseDialogEx::buildForm()
{
    setObjectName(QStringLiteral("BaseDialogEx"));
    resize(478, 331);
    CDialogParts::vbox(this, "BaseDialogLayout", 0, QMargins());
    m_backWidget = new CBaseFormEx(this);
    m_backWidget->setObjectName(QStringLiteral("backWidget"));
    m_backWidget->setMinimumSize(288, 158);
    layout()->addWidget(m_backWidget);
    CDialogParts::vbox(m_backWidget, "backWidgetLayout", 0, QMargins(3, 3, 3, 3));
    buildTitleBar(m_backWidget);
    buildBody(m_backWidget);
    buildBottomBar(m_backWidget);
}

void BaseDialogEx::buildTitleBar(QWidget *parent)
{
    QWidget *titleWidget = CDialogParts::widget(parent, "titleWidget");
    titleWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    titleWidget->setFixedHeight(35);
    QVBoxLayout *outer = CDialogParts::vbox(titleWidget, "verticalLayout_6", 0, QMargins());
    QHBoxLayout *row = CDialogParts::nestedHBox(outer, "horizontalLayout_4", 0, QMargins(0, 0, 5, 0));

    auto *blank = new QWidget(titleWidget);
    // Named "widget" so that the sheet's QWidget#widget rule makes this 10-pixel gap transparent.
    blank->setObjectName(QStringLiteral("widget"));
    blank->setFixedWidth(10);
    row->addWidget(blank);
    m_titleLabel = new QLabel(titleWidget);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setMinimumWidth(50);
    m_titleLabel->setFont(BaseDialogEx_formFont(10));
    row->addWidget(m_titleLabel);
    row->addItem(CDialogParts::hSpacer(40, 20));

    QVBoxLayout *buttonColumn = CDialogParts::nestedVBox(row, "verticalLayout_5", 0, QMargins());
    QHBoxLayout *buttons = CDialogParts::nestedHBox(buttonColumn, "horizontalLayout", 0, QMargins());
    m_btnMin = CDialogParts::titleButton(titleWidget, "btnMin", BaseDialogEx_minimiseGlyph, 2);
    m_btnClose = CDialogParts::titleButton(titleWidget, "btnClose", BaseDialogEx_closeGlyph, 3);
    buttons->addWidget(m_btnMin);
    buttons->addWidget(m_btnClose);
}

void BaseDialogEx::buildBody(QWidget *parent)
{
    QWidget *middleWidget = CDialogParts::widget(parent, "middleWidget");
    CDialogParts::vbox(middleWidget, "verticalLayout_4", 0, QMargins());
    // Holds one page per body; showBody picks the current page from the kind's table entry.
    m_bodyPages = new QStackedWidget(middleWidget);
    m_bodyPages->setObjectName(QStringLiteral("bodyPages"));
    m_bodyPages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    middleWidget->layout()->addWidget(m_bodyPages);
    buildPromptPage();
    buildInputPage();
    buildSetPage();
    buildUpdateNotesPage();
}

void BaseDialogEx::buildPromptPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("PromptPage"));
    m_labContent = new QLabel(page);
    m_labContent->setObjectName(QStringLiteral("m_labContent"));
    // The prompt page has no layout, so the label is placed by hand; showPrompt later moves it to
    // a scaled (20, 15).
    m_labContent->setGeometry(80, 20, 260, 60);
    m_labContent->setFixedSize(260, 60);
    m_labContent->setFont(BaseDialogEx_formFont(0));
    m_labContent->setWordWrap(true);
    m_labContent->setFrameShadow(QFrame::Plain);
    m_labContent->setContextMenuPolicy(Qt::NoContextMenu);
    m_labContent->setMouseTracking(true);
    m_bodyPages->addWidget(page);
}

void BaseDialogEx::buildInputPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ModifyPage"));
    QVBoxLayout *column = CDialogParts::vbox(page, "verticalLayout_2", -1, QMargins(20, 0, 20, 2));
    QHBoxLayout *row = CDialogParts::nestedHBox(column, "labEditLayout", 2, QMargins());
    m_labEditName = new QLabel(page);
    m_labEditName->setObjectName(QStringLiteral("m_labEditName"));
    row->addWidget(m_labEditName);
    m_lineEdit = new CLineEditEx(page);
    m_lineEdit->setObjectName(QStringLiteral("m_lineEdit"));
    m_lineEdit->setFixedHeight(30);
    row->addWidget(m_lineEdit);
    m_laberror = CDialogParts::label(page, "m_laberror");
    m_laberror->setFixedHeight(20);
    m_laberror->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    m_bodyPages->addWidget(page);
}

void BaseDialogEx::buildSetPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("SetPage"));
    CDialogParts::vbox(page, "verticalLayout_3", 2, QMargins(10, 0, 10, 0));
    m_setNameLabel = CDialogParts::label(page, "setNameLabel");
    m_setContentEdit = new QTextEdit(page);
    m_setContentEdit->setObjectName(QStringLiteral("setContentEdit"));
    m_setContentEdit->setStyleSheet(QStringLiteral(
        "border-radius:8px;\nbackground-color: rgb(255, 255, 255);\nborder:2px solid rgb(255,255,255);"));
    m_setContentEdit->setFont(BaseDialogEx_formFont(9));
    page->layout()->addWidget(m_setContentEdit);
    m_bodyPages->addWidget(page);
}

void BaseDialogEx::buildUpdateNotesPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("UpDataPage"));
    page->setMouseTracking(true);
    CDialogParts::hbox(page, "horizontalLayout_3", 50, QMargins(50, 10, 10, 10));
    // Shown only for icon types 1 to 5, and given the logo image when the update-notes kind is
    // shown.
    m_labtipIcon = CDialogParts::label(page, "m_labtipIcon");
    m_labtipIcon->setFixedSize(90, 90);
    m_textBrowserTipString = new QTextBrowser(page);
    m_textBrowserTipString->setObjectName(QStringLiteral("m_textBrowserTipString"));
    m_textBrowserTipString->setReadOnly(true);
    m_textBrowserTipString->setFrameShape(QFrame::NoFrame);
    m_textBrowserTipString->setFocusPolicy(Qt::NoFocus);
    m_textBrowserTipString->setContextMenuPolicy(Qt::NoContextMenu);
    m_textBrowserTipString->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The notes are plain text; nothing in them is followed.
    m_textBrowserTipString->setOpenLinks(false);
    page->layout()->addWidget(m_textBrowserTipString);
    m_bodyPages->addWidget(page);
}

void BaseDialogEx::buildBottomBar(QWidget *parent)
{
    QWidget *bottomWidget = CDialogParts::widget(parent, "bottomWidget");
    bottomWidget->setFixedHeight(50);
    QVBoxLayout *outer = CDialogParts::vbox(bottomWidget, "verticalLayout", 0, QMargins());
    QHBoxLayout *row = CDialogParts::nestedHBox(outer, "horizontalLayout_2", 10, QMargins(10, 0, 10, 0));

    m_checkBox = new QCheckBox(bottomWidget);
    m_checkBox->setObjectName(QStringLiteral("m_checkBox"));
    m_checkBox->setMinimumWidth(70);
    m_checkBox->setFixedHeight(16);
    m_checkBox->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_checkBox);
    // A stretch that asks for no width of its own, so that in a full row it
    // gives way before the check box's text is cut.
    row->addItem(CDialogParts::hSpacer(0, 20));
    m_btnIgnore = CDialogParts::actionButton(bottomWidget, "m_btnIgnore");
    m_btnOk = CDialogParts::actionButton(bottomWidget, "m_btnOk");
    m_btnCancle = CDialogParts::actionButton(bottomWidget, "m_btnCancle");
    // The box is sized in the sheet too, so that it grows with the DPI
    // factor like its text.
    m_checkBox->setStyleSheet(QStringLiteral("QCheckBox{font: 12px \"微软雅黑\";}"
                                             "QCheckBox::indicator{width: 13px;height: 13px;}"));
    for (PushButtonEx *button : { m_btnIgnore, m_btnOk, m_btnCancle }) {
        button->setStyleSheet(QStringLiteral("font: 12px \"微软雅黑\";"));
        row->addWidget(button);
    }
}

// Sets every built-in text through the translator. Runs at construction and on each language
// change, and is followed by applyTexts, so the caller's texts win.
void BaseDialogEx::retranslateForm()
{
    m_titleLabel->setText(QCoreApplication::translate("BaseDialogEx", "提示信息"));
    m_labEditName->setText(QCoreApplication::translate("BaseDialogEx", "备注名："));
    m_setNameLabel->setText(QCoreApplication::translate("BaseDialogEx", "回复内容(100字以内)："));
    m_checkBox->setText(QCoreApplication::translate("BaseDialogEx", "不再提醒"));
    m_btnIgnore->setText(QCoreApplication::translate("BaseDialogEx", "忽略"));
    m_btnOk->setText(QCoreApplication::translate("BaseDialogEx", "确定"));
    m_btnCancle->setText(QCoreApplication::translate("BaseDialogEx", "取消"));
    m_btnMin->setToolTip(QCoreApplication::translate("BaseDialogEx", "最小化"));
    m_btnClose->setToolTip(QCoreApplication::translate("BaseDialogEx", "关闭"));
}

// What the caller gave goes over the form's own texts.
void BaseDialogEx::applyTexts()
{
    m_titleLabel->setText(m_title);
    // Only the input kind puts the content in the input label; the prompt and notes kinds show it
    // on their own pages.
    if (m_kind == InputKind)
        m_labEditName->setText(m_content);
    // Only setBtnInfo and setCheckBoxText fill this map, with the check box flag and the three
    // text-button flags.
    for (auto it = m_controlTexts.cbegin(); it != m_controlTexts.cend(); ++it) {
        if (it.key() == CheckBox)
            m_checkBox->setText(it.value());
        else if (PushButtonEx *button = textButton(it.key()))
            button->setText(it.value());
    }
}

void BaseDialogEx::applyKindSize()
{
    const BaseDialogEx_KindLook &look = BaseDialogEx_lookOf(m_kind);
    // Fixed size, so the frameless dialog cannot be resized; the update-notes kind, for example,
    // becomes 548 x 308 scaled by the DPI factor.
    setFixedSize(dpiScaleSize(look.size));
    m_backWidget->setTitleHeight(look.titleBand);
}

void BaseDialogEx::applyLook()
{
    // The stored limit, 32 unless setInputMaxLength changed it, goes on again each time the look
    // is applied.
    m_lineEdit->limitLength(m_inputLimit);
    applyTexts();
    // Icon types outside 1 to 5, including 0, hide the logo label.
    m_labtipIcon->setVisible(m_iconType >= 1 && m_iconType <= 5);
    applyButtonFlags();
    showBody();
}

// Maps the three text-button flags to their buttons and anything else to null; callers use the
// null to tell text buttons apart from other flags.
PushButtonEx *BaseDialogEx::textButton(int flag) const
{
    switch (flag) {
    case OkButton:
        return m_btnOk;
    case CancelButton:
        return m_btnCancle;
    case IgnoreButton:
        return m_btnIgnore;
    default:
        return nullptr;
    }
}

// Extends textButton to all six flags. It still gives null for any value that is not a single
// known flag, such as 12.
QWidget *BaseDialogEx::flagControl(int flag) const
{
    switch (flag) {
    case MinButton:
        return m_btnMin;
    case CloseButton:
        return m_btnClose;
    case CheckBox:
        return m_checkBox;
    default:
        return textButton(flag);
    }
}

void BaseDialogEx::applyButtonFlags()
{
    // Walks the six single-bit flags 1, 2, 4, 8, 16 and 32; flagControl returns a widget for each,
    // so the call never meets null. With flags 12, only OK and Cancel stay visible.
    for (int flag = MinButton; flag <= CheckBox; flag <<= 1)
        flagControl(flag)->setVisible(m_buttonFlags & flag);
    // Beside a way out, OK is the one in the theme's colour.
    if ((m_buttonFlags & OkButton) && (m_buttonFlags & (CancelButton | IgnoreButton)))
        m_btnOk->setBtnType(0);
    // Auto-default is off on every button, so a button taking focus does not become the default;
    // setBtnInfo and setDefaultBtn set defaults explicitly.
    m_btnOk->setAutoDefault(false);
    m_btnCancle->setAutoDefault(false);
    m_btnIgnore->setAutoDefault(false);
    m_btnMin->setAutoDefault(false);
    m_btnClose->setAutoDefault(false);
}

void BaseDialogEx::showBody()
{
    // Unknown kinds land on page 0 and in the default branch below, which matches the table's
    // fallback.
    m_bodyPages->setCurrentIndex(BaseDialogEx_lookOf(m_kind).page);
    switch (m_kind) {
    case InputKind:
        // Restores the text kept by setInputText, so reopening through open() shows it again, all
        // selected and focused.
        m_lineEdit->setText(m_inputText);
        m_lineEdit->selectAll();
        m_laberror->clear();
        m_lineEdit->setFocus();
        break;
    case UpdateNotesKind:
        m_textBrowserTipString->setPlainText(m_content);
        m_textBrowserTipString->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
        m_textBrowserTipString->setStyleSheet(QStringLiteral("background:transparent;"));
        m_labtipIcon->setStyleSheet(QStringLiteral("QLabel{image: url(Resources/images/icon/g_ic_logo_graphic.png);}"));
        break;
    default:
        showPrompt();
        break;
    }
}

void BaseDialogEx::showPrompt()
{
    // The fitting measures with the label's font, which its style sheet sets.
    m_labContent->ensurePolished();
    QString fitted;
    // When elideRichText reports true, the fitted text is shown top-aligned; otherwise the content
    // is shown as given, top-aligned and centred across the label.
    if (CommonFun::elideRichText(m_content, m_labContent, fitted, 0)) {
        m_labContent->setText(fitted);
        m_labContent->setAlignment(Qt::AlignTop);
    } else {
        m_labContent->setText(m_content);
        m_labContent->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    }
    // Replaces the hand-set position from buildPromptPage, and is scaled each time so it follows
    // the DPI factor.
    m_labContent->move(dpiScaleInt(20), dpiScaleInt(15));
}

int BaseDialogEx::execDialog()
{
    return exec();
}

void BaseDialogEx::open()
{
    applyLook();
    QDialog::open();
}

void BaseDialogEx::setContentText(const QString &s)
{
    // The next applyLook, for example from open(), puts the stored content back over this text.
    m_labContent->setText(s);
}

void BaseDialogEx::setBtnInfo(int flag, const QString &text, QSize size)
{
    if (flag == CheckBox) {
        setCheckBoxText(text);
        return;
    }
    PushButtonEx *button = textButton(flag);
    if (!button)
        return;
    // Stored so that applyTexts restores it after a language change or open().
    m_controlTexts[flag] = text;
    button->setText(text);
    // The size is given in design pixels and scaled here.
    button->setFixedSize(dpiScaleSize(size));
    if (flag == CancelButton)
        button->setDefault(true);
}

void BaseDialogEx::setDefaultBtn(int flag)
{
    // A null from flagControl filters out every value that is not one known flag.
    if (flag == CheckBox || !flagControl(flag))
        return;
    m_btnOk->setFocus();
    if (PushButtonEx *button = textButton(flag))
        button->setDefault(true);
    else
        static_cast<CIconButtonEx *>(flagControl(flag))->setDefault(true);
}

bool BaseDialogEx::isCheckBoxChecked() const
{
    // A ticked box whose flag bit is off counts as unticked.
    return (m_buttonFlags & CheckBox) && m_checkBox->isChecked();
}

void BaseDialogEx::setInputMaxLength(int n)
{
    // Kept so that applyLook can put the limit on again.
    m_inputLimit = n;
    m_lineEdit->limitLength(n);
}

void BaseDialogEx::setInputText(const QString &s)
{
    // Kept so that showBody restores it when the input kind is shown again.
    m_inputText = s;
    m_lineEdit->setText(s);
    m_lineEdit->selectAll();
}

QString BaseDialogEx::getInputText() const
{
    // Returns the stored copy, not the live line: edits count only once slot_Ok reads them.
    return m_inputText;
}

void BaseDialogEx::setDeleteOnClose(bool on)
{
    m_deleteOnClose = on;
}

void BaseDialogEx::setCheckBoxText(const QString &s)
{
    m_controlTexts[CheckBox] = s;
    m_checkBox->setText(s);
}

void BaseDialogEx::setCopyText(const QString &s)
{
    m_copyText = s;
}

void BaseDialogEx::slot_Close()
{
    emit signal_CloseBtnClicked();
    close();
}

void BaseDialogEx::slot_Min()
{
    showMinimized();
}

void BaseDialogEx::slot_Ok()
{
    // Emitted before the line is read, so a handler calling getInputText still sees the earlier
    // value.
    emit signal_OkBtnClicked();
    m_inputText = m_lineEdit->getText();
    // When ticked, done() sets 3 and hides the dialog, and close() runs closeEvent, which also
    // handles deletion.
    if (isCheckBoxChecked()) {
        done(OkTickedResult);
        close();
        return;
    }
    // accept() sets 1 and hides the dialog without a close event, so the deletion has to be
    // scheduled here.
    accept();
    if (m_deleteOnClose)
        deleteLater();
}

void BaseDialogEx::slot_Cancle()
{
    emit signal_CancleBtnClicked();
    // reject() gives result 0, the same as the close button.
    reject();
}

void BaseDialogEx::slot_Ignore()
{
    // Set before close(), which keeps it through closeEvent, so execDialog returns 2.
    setResult(IgnoreResult);
    close();
}

void BaseDialogEx::slot_linkActivated(QString link)
{
    // Trimmed and stripped of line feeds before the comparison, so a link split across lines still
    // matches.
    link = link.trimmed().remove(QLatin1Char('\n'));
    if (link == QLatin1String(BaseDialogEx_copyLink))
        copyToClipboard();
    else
        CExternalLink::open(link);
}

void BaseDialogEx::copyToClipboard()
{
    QClipboard *clipboard = QApplication::clipboard();
    if (clipboard->ownsClipboard())
        clipboard->clear();
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    auto *data = new QMimeData;
    data->setText(m_copyText);
    clipboard->setMimeData(data);
    // Reads the text back to confirm the copy took; the label then shows one of two translated
    // messages in place of the content.
    const bool copied = clipboard->text() == m_copyText;
    m_labContent->setText(copied ? QObject::tr("copymailAddressSuccess") : QObject::tr("copyMailAddressFail"));
}

// Closing keeps the result code as it is: Ignore has set its own.
void BaseDialogEx::closeEvent(QCloseEvent *event)
{
    if (m_deleteOnClose)
        deleteLater();
    event->accept();
}

void BaseDialogEx::keyPressEvent(QKeyEvent *event)
{
    // Enter and Return confirm through slot_Ok in every kind, before the base dialog handles the
    // key as well.
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return)
        slot_Ok();
    QDialog::keyPressEvent(event);
}

void BaseDialogEx::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The translated defaults come back first, then applyTexts lays the caller's title and texts
    // over them again.
    if (event->type() == QEvent::LanguageChange) {
        retranslateForm();
        applyTexts();
    }
}
