/*
 * Builds and drives the corner pop-up for a contact's request to control this desktop. The
 * constructor builds three bands: the icon, caption and close button on top, the wrapped
 * plain-text message in the middle, and the look-up, accept and refuse buttons at the bottom. It
 * then makes the window show without activation and takes focus away from every push button.
 * showRemoteRequest stores a kind-1 notice and its contact as m_peerKey, places the pop-up in the
 * corner and shows it for showMs, after which the hide timer hides it unless reshowAtCorner
 * restarts it. Accept and refuse send their answer through MainEventProcess only while a peer key
 * is held, and both end by closing and emitting signal_requestEnded.
 */
#include "VNCMsgBox.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CLogManger.h"
#include "CToastCorner.h"
#include "CToastText.h"
#include "CToastTimer.h"
#include "DpiScale.h"
#include "FriendData.h"
#include "MainEventProcess.h"
#include "PushButtonEx.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// setupForm gives the window and its background form this same fixed size, so the background fills
// the whole window.
const QSize VNCMsgBox_size(274, 164);
const QSize VNCMsgBox_buttonSize(72, 30);
// Kind 1 is an incoming request that gets shown; kind 2 is stamped on the refusal that slot_refuse
// sends back.
const int VNCMsgBox_requestKind = 1;
const int VNCMsgBox_refusalKind = 2;
const int VNCMsgBox_closeGlyph = 0xE62C;
const QString VNCMsgBox_textFont = QStringLiteral("font: 10pt \"微软雅黑\";");
const QString VNCMsgBox_iconStyle =
    QStringLiteral("QLabel{border-image: url(Resources/images/SysTrayIcon/ic_tray_control.png);}");

// Set once by instance() and never reset, so every caller shares one pop-up.
VNCMsgBox *VNCMsgBox_instance = nullptr;

// Names come from the peer: never read as rich text.
QLabel *VNCMsgBox_plainLabel(QLabel *label)
{
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(VNCMsgBox_textFont);
    return label;
}

// The one text of the notice that carries a person's name: the asking
// contact's in a request, the user's own in its refusal.
QString VNCMsgBox_displayName(const TrayNoticeData &notice)
{
    return notice.getSpareText3();
}

} // namespace

VNCMsgBox *VNCMsgBox::instance()
{
    // Made on the first call with no parent, so the pop-up is its own top-level window.
    if (!VNCMsgBox_instance)
        VNCMsgBox_instance = new VNCMsgBox;
    return VNCMsgBox_instance;
}

VNCMsgBox::VNCMsgBox(QWidget *parent)
    : QWidget(parent)
{
    // setupForm must run before retranslateForm and the connects below, because they use the
    // buttons it creates.
    setupForm();
    retranslateForm();
    setAttribute(Qt::WA_TranslucentBackground);
    // Showing must never take the keyboard from the window the user types in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus);
    connect(m_acceptBtn, &PushButtonEx::clicked, this, &VNCMsgBox::slot_accept);
    connect(m_refuseBtn, &PushButtonEx::clicked, this, &VNCMsgBox::slot_refuse);
    connect(m_closeBtn, &CIconButtonEx::clicked, this, &VNCMsgBox::slot_close);
    m_background->setTitleHeight(114);
    m_background->setOpaqueMode(true);
    // Any move over the pop-up holds it, not only a drag.
    setMouseTracking(true);
    // Each show restarts this timer with its own duration. Its timeout only hides the pop-up, so
    // m_request and m_peerKey survive for a later reshow.
    m_hideTimer = new CToastTimer(this, reshowMs);
    connect(m_hideTimer, &QTimer::timeout, this, &VNCMsgBox::slot_showTimeout);
    // Not even a click may leave a button holding the focus for a later key.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setFocusPolicy(Qt::NoFocus);
    dpiScaleWidget(this);
}

void VNCMsgBox::setupForm()
{
    setObjectName(QStringLiteral("VNCMsgBox"));
    setFixedSize(VNCMsgBox_size);
    auto *outer = CDialogParts::vbox(this, "verticalLayout", 0, QMargins());
    m_background = new CBaseFormEx(this);
    m_background->setObjectName(QStringLiteral("backWidget"));
    m_background->setFixedSize(VNCMsgBox_size);
    outer->addWidget(m_background);
    auto *bands = CDialogParts::vbox(m_background, "verticalLayout_2", 0, QMargins(4, 4, 4, 4));
    bands->addWidget(setupTop(m_background));
    bands->addWidget(setupMiddle(m_background));
    bands->addWidget(setupBottom(m_background));
}

QWidget *VNCMsgBox::setupTop(QWidget *parent)
{
    QWidget *top = CDialogParts::widget(parent, "TopWid");
    top->setMinimumSize(230, 40);
    CDialogParts::hbox(top, "horizontalLayout_5", 6, QMargins(10, 5, 5, 0));
    m_icon = CDialogParts::label(top, "img_icon");
    m_icon->setFixedSize(30, 30);
    m_senderLabel = VNCMsgBox_plainLabel(CDialogParts::label(top, "Sender_lab"));
    m_senderLabel->setMinimumSize(80, 18);
    m_senderLabel->setMaximumSize(220, 18);
    m_senderLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QWidget *closeColumn = CDialogParts::widget(top, "widget");
    closeColumn->setFixedWidth(24);
    auto *closeLayout = CDialogParts::vbox(closeColumn, "verticalLayout_4", 0, QMargins());
    m_closeBtn = CDialogParts::titleButton(closeColumn, "btnClose", VNCMsgBox_closeGlyph, 3);
    m_closeBtn->setMouseTracking(true);
    closeLayout->addWidget(m_closeBtn);
    closeLayout->addItem(CDialogParts::vSpacer(20, 40));
    return top;
}

QWidget *VNCMsgBox::setupMiddle(QWidget *parent)
{
    QWidget *middle = CDialogParts::widget(parent, "MidWidget");
    middle->setMinimumSize(230, 70);
    auto *row = CDialogParts::hbox(middle, "horizontalLayout_4", 0, QMargins());
    m_textLabel = VNCMsgBox_plainLabel(CDialogParts::label(middle, "lbl_text"));
    m_textLabel->setFixedSize(240, 40);
    m_textLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_textLabel->setWordWrap(true);
    row->setAlignment(m_textLabel, Qt::AlignCenter);
    return middle;
}

QWidget *VNCMsgBox::setupBottom(QWidget *parent)
{
    QWidget *bottom = CDialogParts::widget(parent, "BottomWid");
    bottom->setMinimumSize(230, 52);
    auto *row = CDialogParts::hbox(bottom, "horizontalLayout", 8, QMargins(10, 0, 10, 0));
    row->addItem(CDialogParts::hSpacer(40, 20));
    m_lookupBtn = addButton(bottom, "Lookup_btn");
    m_acceptBtn = addButton(bottom, "Accept_btn");
    m_refuseBtn = addButton(bottom, "Refuse_btn");
    return bottom;
}

// Each button is appended to the parent's layout after the spacer added in setupBottom. The
// buttons are therefore pushed right in call order: look-up, accept, refuse.
PushButtonEx *VNCMsgBox::addButton(QWidget *parent, const char *name)
{
    PushButtonEx *button = CDialogParts::actionButton(parent, name);
    button->setFixedSize(VNCMsgBox_buttonSize);
    parent->layout()->addWidget(button);
    return button;
}

void VNCMsgBox::retranslateForm()
{
    m_lookupBtn->setText(QCoreApplication::translate("VNCMsgBox", "查看"));
    m_acceptBtn->setText(QCoreApplication::translate("VNCMsgBox", "接受"));
    m_refuseBtn->setText(QCoreApplication::translate("VNCMsgBox", "拒绝"));
    m_acceptBtn->setProperty("Function", QCoreApplication::translate("VNCMsgBox", "Receive"));
    m_refuseBtn->setProperty("Function", QCoreApplication::translate("VNCMsgBox", "Reject"));
}

void VNCMsgBox::retranslateButtons()
{
    // On a language change this runs after retranslateForm, so these tr() texts replace the button
    // labels set there.
    m_lookupBtn->setText(QObject::tr("read"));
    m_acceptBtn->setText(QObject::tr("accept"));
    m_refuseBtn->setText(QObject::tr("refuse"));
}

void VNCMsgBox::showRemoteRequest(const TrayNoticeData &notice)
{
    LOG_INFO << "entry fun VNCMsgBox::showRemoteRequest()";
    m_acceptBtn->show();
    m_refuseBtn->show();
    m_icon->show();
    // Only kind 1 fills and shows the pop-up. A notice of another kind ends the request only when
    // it names the held peer; for example, a kind-2 notice for the stored contact closes the
    // pop-up and emits signal_requestEnded. A notice of another kind for any other peer, or one
    // arriving while no peer is held, is ignored.
    if (notice.getKind() == VNCMsgBox_requestKind) {
        m_lookupBtn->hide();
        showRequestText(VNCMsgBox_displayName(notice));
        // A request shows a scaled 16x16 icon in place of the 30x30 size set in setupTop.
        m_icon->setFixedSize(dpiScaleSize(QSize(16, 16)));
        m_icon->setStyleSheet(VNCMsgBox_iconStyle);
        m_senderLabel->setText(QObject::tr("remotetip"));
        // The notice is kept so that accept and refuse later answer this notice's contact.
        m_request = notice;
        m_peerKey = notice.getContactJid();
        CToastCorner::place(this);
        showAt(showMs);
    } else if (!m_peerKey.isEmpty() && m_peerKey == notice.getContactJid()) {
        endRequest();
    }
    LOG_INFO << "exit fun VNCMsgBox::showRemoteRequest()";
}

void VNCMsgBox::showRequestText(const QString &displayName)
{
    CToastText::showNameWithSuffix(m_textLabel, displayName, QObject::tr("requestremote"));
}

void VNCMsgBox::closeRequest(const QString &peerJid)
{
    // An empty key never matches, so before any request no jid closes the pop-up.
    if (!m_peerKey.isEmpty() && peerJid == m_peerKey)
        slot_close();
}

void VNCMsgBox::reshowAtCorner()
{
    CToastCorner::place(this);
    showAt(reshowMs);
}

void VNCMsgBox::showAt(int hideMs)
{
    // Shown without activating it: the tray brings it back whenever the
    // mouse passes over the icon.
    if (isMinimized())
        showNormal();
    else
        show();
    // start() replaces any running countdown. For example, a request shown for 5000 ms and reshown
    // 2 s later now hides 1000 ms after the reshow.
    m_hideTimer->start(hideMs);
}

void VNCMsgBox::slot_close()
{
    // Without WA_DeleteOnClose, close() only hides the widget, so the instance pointer and the
    // held request stay valid.
    if (isVisible())
        close();
}

void VNCMsgBox::slot_accept()
{
    LOG_INFO << "entry fun VNCMsgBox::slot_accept()";
    // With no held peer nothing is sent, but endRequest still runs, so the pop-up closes and
    // signal_requestEnded is emitted.
    if (!m_peerKey.isEmpty()) {
        MainEventProcess::acceptRemoteDesktop(m_request.getContactJid(), QString(), QString(), QString(), false);
        MainEventProcess::notifyRemoteDesktopAccepted(m_request);
    }
    endRequest();
    LOG_INFO << "exit fun VNCMsgBox::slot_accept()";
}

void VNCMsgBox::slot_refuse()
{
    LOG_INFO << "entry fun VNCMsgBox::slot_refuse()";
    if (!m_peerKey.isEmpty()) {
        // The refusal is built fresh. It copies the request's first spare number and contact, and
        // puts the user's own show name in the text that VNCMsgBox_displayName reads.
        TrayNoticeData refusal;
        refusal.setKind(VNCMsgBox_refusalKind);
        refusal.setSpareNumber1(m_request.getSpareNumber1());
        refusal.setSpareFlag1(false);
        refusal.setContactJid(m_request.getContactJid());
        refusal.setSpareText3(FriendData(MainEventProcess::getMyFriendData()).getShowName());
        MainEventProcess::refuseRemoteDesktop(refusal);
    }
    endRequest();
    LOG_INFO << "exit fun VNCMsgBox::slot_refuse()";
}

void VNCMsgBox::endRequest()
{
    // The pop-up is closed before the signal goes out, so listeners already find it hidden.
    slot_close();
    emit signal_requestEnded();
}

void VNCMsgBox::slot_showTimeout()
{
    // Stopping leaves the timer idle until the next showAt, and hiding keeps the request so
    // reshowAtCorner can bring it back.
    if (m_hideTimer->isActive())
        m_hideTimer->stop();
    hide();
}

void VNCMsgBox::changeEvent(QEvent *event)
{
    // The base class handles the event first; the texts are set again only on LanguageChange.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateForm();
        retranslateButtons();
    }
}
