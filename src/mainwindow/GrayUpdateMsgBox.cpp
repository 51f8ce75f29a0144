/*
 * Builds a fixed-size, frameless, translucent tool window that offers a gray-release version. It
 * holds a title bar with a close button, a tip line, a read-only browser for the server's change
 * log, and a refuse and an accept button. One instance exists at a time. instance() creates it
 * lazily, and the destructor clears the static pointer. The buttons only emit signals; the box
 * changes nothing itself. Its texts come from translation keys and are set again whenever the
 * language changes.
 */
#include "GrayUpdateMsgBox.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CExternalLink.h"
#include "CGlobalData.h"
#include "CIconButtonEx.h"
#include "CLogManger.h"
#include "CServerTextBrowser.h"
#include "CToastCorner.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "MyLabel.h"
#include "ProgramConstants.h"
#include "PushButtonEx.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QUrl>

namespace {

// Unscaled pixels. setupForm pins the current, minimum and maximum size to this before the
// constructor's DPI pass runs.
const QSize GrayUpdateMsgBox_size(286, 192);

} // namespace

GrayUpdateMsgBox *GrayUpdateMsgBox::s_instance = nullptr;

GrayUpdateMsgBox *GrayUpdateMsgBox::instance()
{
    // Created with no parent, so the box is a top-level window. The pointer is reset only by the
    // destructor.
    if (!s_instance)
        s_instance = new GrayUpdateMsgBox;
    return s_instance;
}

bool GrayUpdateMsgBox::isShowing()
{
    return s_instance && s_instance->isVisible();
}

GrayUpdateMsgBox::GrayUpdateMsgBox(QWidget *parent)
    : QWidget(parent)
{
    // Must come first: retranslate and every connect below dereference the widgets that setupForm
    // creates.
    setupForm();
    retranslate();
    setAttribute(Qt::WA_TranslucentBackground);
    // No system frame, so the form's own title band and close button replace the native title bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    connect(m_acceptBtn, &PushButtonEx::clicked, this, &GrayUpdateMsgBox::slot_accept);
    connect(m_refuseBtn, &PushButtonEx::clicked, this, &GrayUpdateMsgBox::slot_refuse);
    connect(m_btnClose, &CIconButtonEx::clicked, this, &GrayUpdateMsgBox::slot_close);
    // The server's change log must not navigate the box, nor open local
    // files or programs through the desktop; its browser reads no file the
    // text names.
    m_textBrowserTip->setOpenExternalLinks(false);
    // Each clicked link is handed to openChangeLogLink, which decides whether anything opens.
    connect(m_textBrowserTip, &QTextBrowser::anchorClicked, this, &GrayUpdateMsgBox::openChangeLogLink);

    m_refuseBtn->setAutoDefault(false);
    m_btnClose->setAutoDefault(false);
    // Enter triggers accept. The refuse and close buttons are kept from becoming default when they
    // take focus.
    m_acceptBtn->setDefault(true);
    m_acceptBtn->setBtnType(0);
    m_backWidget->setTitleHeight(36);
    m_backWidget->setOpaqueMode(true);
    m_btnClose->setIconInfo(QString(QChar(0xE62C)), 8, 3);
    applyStyleSheets();
    dpiScaleWidget(this);
}

GrayUpdateMsgBox::~GrayUpdateMsgBox()
{
    // Only the live instance clears the pointer, so isShowing and instance never reach a deleted
    // box.
    if (s_instance == this)
        s_instance = nullptr;
}

void GrayUpdateMsgBox::setupForm()
{
    setObjectName(QStringLiteral("GrayUpdateMsgBox"));
    resize(GrayUpdateMsgBox_size);
    setMinimumSize(GrayUpdateMsgBox_size);
    setMaximumSize(GrayUpdateMsgBox_size);
    auto *outer = CDialogParts::vbox(this, "verticalLayout_3", 0, QMargins());
    m_backWidget = new CBaseFormEx(this);
    m_backWidget->setObjectName(QStringLiteral("backWidget"));
    outer->addWidget(m_backWidget);
    // The parts join this column as they are made.
    CDialogParts::vbox(m_backWidget, "verticalLayout_2", 0, QMargins(4, 4, 4, 4));
    // The title band, then the change log, then the buttons: the order in which they stack in the
    // back widget's column.
    setupTop();
    setupMiddle();
    setupBottom();
}

void GrayUpdateMsgBox::setupTop()
{
    QWidget *top = CDialogParts::band(m_backWidget, "TopWid", 36);
    auto *row = CDialogParts::hbox(top, "horizontalLayout_5", 0, QMargins(10, 0, 10, 0));
    m_titleLab = new QLabel(top);
    m_titleLab->setObjectName(QStringLiteral("titleLab"));
    m_titleLab->setMinimumSize(220, 18);
    m_titleLab->setFixedHeight(18);
    // Plain text, so markup characters in a translation show as typed.
    m_titleLab->setTextFormat(Qt::PlainText);
    row->addWidget(m_titleLab);
    row->addItem(CDialogParts::hSpacer(84, 20));
    m_btnClose = new CIconButtonEx(top);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_btnClose->setFixedSize(24, 24);
    m_btnClose->setMouseTracking(true);
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    m_btnClose->setIconSize(QSize(18, 18));
    m_btnClose->setCheckable(true);
    m_btnClose->setFlat(true);
    row->addWidget(m_btnClose);
}

void GrayUpdateMsgBox::setupMiddle()
{
    QWidget *middle = CDialogParts::widget(m_backWidget, "MidWidget");
    middle->setMinimumSize(230, 80);
    middle->setMaximumSize(10000, 10000);
    auto *column = CDialogParts::vbox(middle, "verticalLayout", 3, QMargins(20, 10, 2, 0));
    m_updateTipLab = new MyLabel(middle);
    m_updateTipLab->setObjectName(QStringLiteral("updateTipLab"));
    m_updateTipLab->setFixedHeight(16);
    column->addWidget(m_updateTipLab);

    m_textBrowserTip = new CServerTextBrowser(middle);
    m_textBrowserTip->setObjectName(QStringLiteral("textBrowserTip"));
    m_textBrowserTip->setFont(QFont(QStringLiteral("微软雅黑")));
    m_textBrowserTip->setMouseTracking(true);
    m_textBrowserTip->setFocusPolicy(Qt::NoFocus);
    m_textBrowserTip->setContextMenuPolicy(Qt::NoContextMenu);
    m_textBrowserTip->setAutoFillBackground(false);
    m_textBrowserTip->setFrameShape(QFrame::NoFrame);
    m_textBrowserTip->setFrameShadow(QFrame::Sunken);
    m_textBrowserTip->setTabChangesFocus(false);
    m_textBrowserTip->setReadOnly(true);
    // No text selection or editing; only the links react to mouse and keyboard.
    m_textBrowserTip->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    column->addWidget(m_textBrowserTip);
}

void GrayUpdateMsgBox::setupBottom()
{
    QWidget *bottom = CDialogParts::widget(m_backWidget, "BottomWid");
    bottom->setMinimumHeight(48);
    bottom->setMaximumSize(10000, 48);
    auto *row = CDialogParts::hbox(bottom, "horizontalLayout", 10, QMargins(10, 5, 10, 5));
    row->addItem(CDialogParts::hSpacer(40, 20));
    m_refuseBtn = CDialogParts::actionButton(bottom, "Refuse_btn");
    m_acceptBtn = CDialogParts::actionButton(bottom, "Accept_btn");
    for (PushButtonEx *button : {m_refuseBtn, m_acceptBtn}) {
        // 12 px YaHei, DPI-scaled. Not as a style sheet on the button: the
        // inner push button keeps the font of the sheet's first, unscaled form.
        button->setFontPixelSize(12);
        row->addWidget(button);
    }
}

// Called at construction and again on every language change, so all four texts follow the current
// translation.
void GrayUpdateMsgBox::retranslate()
{
    m_acceptBtn->setText(QObject::tr("experenceNow"));
    m_refuseBtn->setText(QObject::tr("neverUpdate"));
    m_titleLab->setText(QObject::tr("plimsaHasPublishGrayVersion"));
    m_updateTipLab->setText(QObject::tr("updateContent"));
}

void GrayUpdateMsgBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void GrayUpdateMsgBox::applyStyleSheets()
{
    m_updateTipLab->setStyleSheet(
        QStringLiteral("font-family:Microsoft YaHei; font-size:12px; color:%1;").arg(TEXT_COLOR_PRIMARY));
    m_titleLab->setStyleSheet(QStringLiteral("QLabel#titleLab{font:14px '微软雅黑'; font-weight:bold}"));
    m_textBrowserTip->setStyleSheet(
        QStringLiteral("QTextEdit#textBrowserTip{font-size: 12px;color:%1;background: transparent;border-width: 0px;}")
            .arg(TEXT_COLOR_PRIMARY));
}

void GrayUpdateMsgBox::closeBox()
{
    close();
}

void GrayUpdateMsgBox::setChangeLog()
{
    const CGlobalData *data = CommonFun::getGlobalData();
    // Without global data the browser is emptied instead of keeping an earlier log.
    m_textBrowserTip->setText(data ? data->getGrayChangeLog() : QString());
}

void GrayUpdateMsgBox::showAtCorner()
{
    // Placed before show, so the box never appears at its default position first.
    CToastCorner::place(this);
    show();
}

void GrayUpdateMsgBox::openChangeLogLink(const QUrl &link)
{
    CExternalLink::open(link);
}

void GrayUpdateMsgBox::slot_accept()
{
    // Only reports the choice; the box stays open until its owner closes it.
    emit signal_updateNewestGrayVersion();
}

void GrayUpdateMsgBox::slot_refuse()
{
    emit signal_noMoreRemind();
}

void GrayUpdateMsgBox::slot_close()
{
    // A click or signal while the box is hidden does nothing.
    if (!isVisible())
        return;
    close();
}
