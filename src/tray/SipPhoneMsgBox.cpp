#include "SipPhoneMsgBox.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CToastCorner.h"
#include "CToastText.h"
#include "CToastTimer.h"
#include "MainEventProcess.h"
#include "PushButtonEx.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

namespace {

const QSize SipPhoneMsgBox_size(274, 164);
const int SipPhoneMsgBox_titleHeight = 114;
const int SipPhoneMsgBox_closeGlyph = 0xE62C;
const QSize SipPhoneMsgBox_buttonSize(72, 30);
const QString SipPhoneMsgBox_callingIcon =
    QStringLiteral("QLabel{border-image: url(Resources/images/VoIP/ic_voip_calling.png);}");


PushButtonEx *SipPhoneMsgBox_button(QWidget *parent, const char *name, QBoxLayout *layout)
{
    PushButtonEx *button = CDialogParts::pushButton(parent, name, SipPhoneMsgBox_buttonSize);
    // The toast comes up on its own and on hovering the tray: keys typed
    // elsewhere must not press its buttons.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
}

} // namespace

SipPhoneMsgBox *SipPhoneMsgBox::instance()
{
    static SipPhoneMsgBox *box = new SipPhoneMsgBox;
    return box;
}

SipPhoneMsgBox::SipPhoneMsgBox(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    retranslateForm();
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::Tool);
    connect(m_acceptBtn, &PushButtonEx::clicked, this, &SipPhoneMsgBox::slot_accept);
    connect(m_refuseBtn, &PushButtonEx::clicked, this, &SipPhoneMsgBox::slot_refuse);
    connect(m_lookupBtn, &PushButtonEx::clicked, this, &SipPhoneMsgBox::slot_lookup);
    connect(m_closeBtn, &CIconButtonEx::clicked, this, &SipPhoneMsgBox::slot_close);
    m_frame->setTitleHeight(SipPhoneMsgBox_titleHeight);
    m_frame->setOpaqueMode(true);
    // A move anywhere over the toast, children included, keeps it up.
    setMouseTracking(true);
    m_hideTimer = new CToastTimer(this, leaveHideMs);
    connect(m_hideTimer, &QTimer::timeout, this, &SipPhoneMsgBox::slot_showTimeout);
}

void SipPhoneMsgBox::setupForm()
{
    setObjectName(QStringLiteral("SipPhoneMsgBox"));
    resize(SipPhoneMsgBox_size);
    setMinimumSize(SipPhoneMsgBox_size);
    setMaximumSize(SipPhoneMsgBox_size);
    auto *outer = CDialogParts::vbox(this, "verticalLayout_3", 0, QMargins());
    m_frame = new CBaseFormEx(this);
    m_frame->setObjectName(QStringLiteral("backWidget"));
    m_frame->setFixedSize(SipPhoneMsgBox_size);
    outer->addWidget(m_frame);
    auto *bands = CDialogParts::vbox(m_frame, "verticalLayout_2", 0, QMargins(4, 4, 4, 4));
    bands->addWidget(setupTop(m_frame));
    bands->addWidget(setupMiddle(m_frame));
    bands->addWidget(setupBottom(m_frame));
}

QWidget *SipPhoneMsgBox::setupTop(QWidget *parent)
{
    auto *top = new QWidget(parent);
    top->setObjectName(QStringLiteral("TopWid"));
    top->setMinimumSize(230, 40);
    auto *row = CDialogParts::hbox(top, "horizontalLayout_5", 6, QMargins(10, 0, 0, 0));
    m_iconLabel = CDialogParts::label(top, "img_icon");
    m_iconLabel->setFixedSize(30, 30);
    m_senderLabel = CDialogParts::label(top, "Sender_lab");
    m_senderLabel->setMinimumSize(80, 18);
    m_senderLabel->setMaximumHeight(18);
    row->addItem(CDialogParts::hSpacer(40, 20));
    auto *closeColumn = CDialogParts::nestedVBox(row, "verticalLayout_4", 0, QMargins());
    m_closeBtn = CDialogParts::titleButton(top, "btnClose", SipPhoneMsgBox_closeGlyph, 3);
    m_closeBtn->setFixedSize(22, 22);
    m_closeBtn->setMouseTracking(true);
    closeColumn->addWidget(m_closeBtn);
    closeColumn->addItem(CDialogParts::vSpacer(20, 10));
    return top;
}

QWidget *SipPhoneMsgBox::setupMiddle(QWidget *parent)
{
    auto *middle = new QWidget(parent);
    middle->setObjectName(QStringLiteral("MidWidget"));
    middle->setMinimumSize(230, 70);
    auto *row = CDialogParts::hbox(middle, "horizontalLayout_3", 6, QMargins(10, 0, 10, 0));
    m_pictureLabel = CDialogParts::label(middle, "lbl_img");
    m_pictureLabel->setFixedSize(50, 50);
    m_textLabel = CDialogParts::label(middle, "lbl_text");
    m_textLabel->setFixedSize(180, 32);
    // The caller's name comes from the peer: never markup.
    m_textLabel->setTextFormat(Qt::PlainText);
    row->addItem(CDialogParts::hSpacer(10, 20));
    return middle;
}

QWidget *SipPhoneMsgBox::setupBottom(QWidget *parent)
{
    auto *bottom = new QWidget(parent);
    bottom->setObjectName(QStringLiteral("BottomWid"));
    bottom->setMinimumSize(230, 52);
    auto *row = CDialogParts::hbox(bottom, "horizontalLayout", 6, QMargins(10, 0, 10, 10));
    row->addItem(CDialogParts::hSpacer(40, 20));
    m_acceptBtn = SipPhoneMsgBox_button(bottom, "Accept_btn", row);
    m_refuseBtn = SipPhoneMsgBox_button(bottom, "Refuse_btn", row);
    m_lookupBtn = SipPhoneMsgBox_button(bottom, "Lookup_btn", row);
    return bottom;
}

void SipPhoneMsgBox::retranslateForm()
{
    m_acceptBtn->setText(QCoreApplication::translate("SipPhoneMsgBox", "接受"));
    m_acceptBtn->setProperty("Function", QCoreApplication::translate("SipPhoneMsgBox", "Receive"));
    m_refuseBtn->setText(QCoreApplication::translate("SipPhoneMsgBox", "拒绝"));
    m_refuseBtn->setProperty("Function", QCoreApplication::translate("SipPhoneMsgBox", "Reject"));
    m_lookupBtn->setText(QCoreApplication::translate("SipPhoneMsgBox", "查看"));
}

void SipPhoneMsgBox::showCallMessage(const MessageData &message)
{
    // The call itself is answered in its own window; each button here
    // dismisses the toast and stops the tray's ringing.
    m_acceptBtn->show();
    m_refuseBtn->show();
    m_lookupBtn->show();
    m_acceptBtn->setText(QObject::tr("listen"));
    m_message = message;
    m_callKey = message.getFromJid();
    showCallerText();
    m_iconLabel->setFixedSize(16, 16);
    m_iconLabel->setStyleSheet(SipPhoneMsgBox_callingIcon);
    m_senderLabel->setText(QObject::tr("callingtip"));
    showAtCorner(false);
}

void SipPhoneMsgBox::showCallerText()
{
    CToastText::showNameWithSuffix(m_textLabel, m_message.getNickName(), QObject::tr("requestcall"));
}

void SipPhoneMsgBox::showAtCorner(bool again)
{
    CToastCorner::place(this);
    if (again) {
        activateWindow();
        showNormal();
    } else {
        show();
    }
    m_hideTimer->start(again ? reshowMs : firstShowMs);
}

void SipPhoneMsgBox::reshowAtCorner()
{
    showAtCorner(true);
}

void SipPhoneMsgBox::closeCall(const QString &key)
{
    if (key == m_callKey)
        slot_close();
}

bool SipPhoneMsgBox::isHideTimerActive() const
{
    return m_hideTimer->isActive();
}

void SipPhoneMsgBox::stopHideTimer()
{
    if (m_hideTimer->isActive())
        m_hideTimer->stop();
}

void SipPhoneMsgBox::slot_close()
{
    if (isVisible())
        close();
}

void SipPhoneMsgBox::slot_lookup()
{
    MainEventProcess::lookupSipCall(m_message.getSpareText4(), m_message.getSpareText5());
    slot_close();
    emit signal_callDismissed();
}

void SipPhoneMsgBox::slot_accept()
{
    slot_close();
    MainEventProcess::acceptSipCall(m_message.getSpareText4(), m_message.getSpareText5());
    emit signal_callDismissed();
}

void SipPhoneMsgBox::slot_refuse()
{
    MainEventProcess::refuseSipCall(m_message.getSpareText4(), m_message.getSpareText5());
    slot_close();
    emit signal_callDismissed();
}

void SipPhoneMsgBox::slot_showTimeout()
{
    stopHideTimer();
    hide();
}

void SipPhoneMsgBox::enterEvent(QEvent *event)
{
    emit signal_enterEvent();
    QWidget::enterEvent(event);
}

void SipPhoneMsgBox::leaveEvent(QEvent *event)
{
    emit signal_leaveEvent();
    QWidget::leaveEvent(event);
}

void SipPhoneMsgBox::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateForm();
        m_acceptBtn->setText(QObject::tr("accept"));
        m_refuseBtn->setText(QObject::tr("refuse"));
        m_lookupBtn->setText(QObject::tr("read"));
    }
}
