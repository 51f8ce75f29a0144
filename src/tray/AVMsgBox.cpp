/*
 * Shows one corner toast at a time for an incoming audio or video call or a conference invitation,
 * and reports the user's answer. A file-level pointer holds the current toast: instance builds it
 * on demand, and closeEvent and the destructor clear it, so the next invitation gets a fresh
 * widget while a closed one awaits deletion. Each show sets the title and text, marks the toast as
 * waiting and starts the single-shot answer timer. Accept, refuse, timeout and every close all go
 * through answer, which reports only once per invitation.
 */
#include "AVMsgBox.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CToastCorner.h"
#include "DpiScale.h"
#include "FriendData.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

const QSize AVMsgBox_size(286, 160);
const int AVMsgBox_titleHeight = 36;
const int AVMsgBox_closeGlyph = 0xE62C;
const QSize AVMsgBox_buttonSize(68, 26);

// The one live toast, or null when none exists or the last one has closed; only this file sets it.
AVMsgBox *AVMsgBox_current = nullptr;


QPushButton *AVMsgBox_button(QWidget *parent, const char *name, const char *colour, QBoxLayout *layout)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(AVMsgBox_buttonSize);
    button->setAutoDefault(false);
    button->setFlat(true);
    // Shown without the user asking: a stray Enter or Space must not take
    // or refuse a call.
    button->setFocusPolicy(Qt::NoFocus);
    // The object-name selector keeps the style to this one button; name and colour come from the
    // literals in setupBottom.
    button->setStyleSheet(QStringLiteral("QPushButton#%1{color:#ffffff;background-color:%2; font:12px '微软雅黑';"
                                         "border-style:none;}")
                              .arg(QLatin1String(name), QLatin1String(colour)));
    layout->addWidget(button);
    return button;
}

QString AVMsgBox_nameOf(const QString &jid)
{
    // For a peer whose card arrives later, slot_updateStranger replaces this name in the text.
    return MainEventProcess::getFriendData(jid).getShowName();
}

} // namespace

AVMsgBox *AVMsgBox::instance()
{
    // Built on demand with no parent; with WA_DeleteOnClose, a close ends its life.
    if (!AVMsgBox_current)
        AVMsgBox_current = new AVMsgBox;
    return AVMsgBox_current;
}

AVMsgBox *AVMsgBox::existing()
{
    return AVMsgBox_current;
}

bool AVMsgBox::isShowing()
{
    // False both when no toast exists and when one exists but is hidden.
    return AVMsgBox_current && AVMsgBox_current->isVisible();
}

AVMsgBox::AVMsgBox(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    retranslateForm();
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowStaysOnTopHint);
    // Closing schedules deletion, which is why closeEvent drops the current pointer at once.
    setAttribute(Qt::WA_DeleteOnClose);
    m_answerTimer = new QTimer(this);
    m_answerTimer->setObjectName(QStringLiteral("answerTimer"));
    // One timeout per invitation; each startWaiting starts it again.
    m_answerTimer->setSingleShot(true);
    connect(m_answerTimer, &QTimer::timeout, this, &AVMsgBox::slot_answerTimeout);
    connect(m_acceptBtn, &QPushButton::clicked, this, &AVMsgBox::slot_accept);
    connect(m_refuseBtn, &QPushButton::clicked, this, &AVMsgBox::slot_refuse);
    connect(m_closeBtn, &CIconButtonEx::clicked, this, &AVMsgBox::slot_close);
    // Every friend-info signal reaches the toast; slot_updateStranger keeps only the one for the
    // current peer's jid.
    connect(MainSignalSender::instance(), &MainSignalSender::signal_friendInfo, this,
            &AVMsgBox::slot_updateStranger);
    m_frame->setTitleHeight(AVMsgBox_titleHeight);
    m_frame->setOpaqueMode(true);
    dpiScaleWidget(this);
}

AVMsgBox::~AVMsgBox()
{
    if (AVMsgBox_current == this)
        AVMsgBox_current = nullptr;
}

void AVMsgBox::setupForm()
{
    setObjectName(QStringLiteral("AVMsgBox"));
    // Equal minimum and maximum sizes fix the toast at 286×160 before scaling.
    resize(AVMsgBox_size);
    setMinimumSize(AVMsgBox_size);
    setMaximumSize(AVMsgBox_size);
    auto *outer = CDialogParts::vbox(this, "verticalLayout_3", 0, QMargins());
    m_frame = new CBaseFormEx(this);
    m_frame->setObjectName(QStringLiteral("backWidget"));
    outer->addWidget(m_frame);
    auto *bands = CDialogParts::vbox(m_frame, "verticalLayout_2", 0, QMargins(4, 4, 4, 4));
    bands->addWidget(setupTop(m_frame));
    bands->addWidget(setupMiddle(m_frame));
    bands->addWidget(setupBottom(m_frame));
}

QWidget *AVMsgBox::setupTop(QWidget *parent)
{
    auto *top = new QWidget(parent);
    top->setObjectName(QStringLiteral("TopWid"));
    top->setFixedHeight(AVMsgBox_titleHeight);
    auto *row = CDialogParts::hbox(top, "horizontalLayout_5", 0, QMargins(10, 0, 10, 0));
    m_senderLabel = CDialogParts::label(top, "Sender_lab");
    m_senderLabel->setTextFormat(Qt::PlainText);
    m_senderLabel->setMinimumSize(80, 18);
    m_senderLabel->setFixedHeight(18);
    m_senderLabel->setStyleSheet(QStringLiteral("QLabel#Sender_lab{font:14px '微软雅黑'; font-weight:bold}"));
    row->addItem(CDialogParts::hSpacer(84, 20));
    m_closeBtn = CDialogParts::titleButton(top, "btnClose", AVMsgBox_closeGlyph, 3);
    m_closeBtn->setMouseTracking(true);
    row->addWidget(m_closeBtn);
    return top;
}

QWidget *AVMsgBox::setupMiddle(QWidget *parent)
{
    auto *middle = new QWidget(parent);
    middle->setObjectName(QStringLiteral("MidWidget"));
    middle->setMinimumSize(230, 80);
    CDialogParts::hbox(middle, "horizontalLayout_3", 6, QMargins(10, 10, 10, 20));
    m_textLabel = CDialogParts::label(middle, "lbl_text");
    // Names and subjects come from peers and the server: never markup.
    m_textLabel->setTextFormat(Qt::PlainText);
    m_textLabel->setAlignment(Qt::AlignCenter);
    m_textLabel->setWordWrap(true);
    m_textLabel->setStyleSheet(QStringLiteral("QLabel#lbl_text{font:12px '微软雅黑'}"));
    return middle;
}

QWidget *AVMsgBox::setupBottom(QWidget *parent)
{
    auto *bottom = new QWidget(parent);
    bottom->setObjectName(QStringLiteral("BottomWid"));
    bottom->setMinimumSize(230, 52);
    auto *row = CDialogParts::hbox(bottom, "horizontalLayout", 5, QMargins(0, 9, 0, 9));
    m_acceptBtn = AVMsgBox_button(bottom, "Accept_btn", "#41b24e", row);
    m_refuseBtn = AVMsgBox_button(bottom, "Refuse_btn", "#ff383c", row);
    return bottom;
}

void AVMsgBox::retranslateForm()
{
    // Clears the message, so showText must run again to refill it, as changeEvent does while an
    // invitation is waiting.
    m_textLabel->clear();
    m_acceptBtn->setText(QCoreApplication::translate("AVMsgBox", "接受"));
    m_acceptBtn->setProperty("Function", QCoreApplication::translate("AVMsgBox", "Receive"));
    m_refuseBtn->setText(QCoreApplication::translate("AVMsgBox", "拒绝"));
    m_refuseBtn->setProperty("Function", QCoreApplication::translate("AVMsgBox", "Reject"));
}

void AVMsgBox::retranslateButtons()
{
    // Runs after retranslateForm on a language change, so these texts replace the ones it set.
    m_acceptBtn->setText(QObject::tr("accept"));
    m_refuseBtn->setText(QObject::tr("refuse"));
}

// A different invitation takes the toast over: the one it replaces is
// refused. The same invitation again only refreshes it.
void AVMsgBox::takeOver(const QString &id, const QString &jid)
{
    if (m_waiting && id != m_invitationId)
        answer(MainEventProcess::AvRefused);
    m_acceptBtn->show();
    m_refuseBtn->show();
    m_acceptBtn->setText(QObject::tr("accept"));
    // Set only after the refusal above, so the replaced invitation is answered under its own id.
    m_invitationId = id;
    m_peerJid = jid;
}

void AVMsgBox::showCallInvitation(const QString &id, const QString &jid, int video, const QString &,
                                  const QString &)
{
    takeOver(id, jid);
    m_isConference = false;
    // Any nonzero value counts as video, in both the title and the text.
    m_video = video;
    m_senderLabel->setText(video != 0 ? QStringLiteral("视频通话邀请") : QStringLiteral("音频通话邀请"));
    showText(AVMsgBox_nameOf(jid));
    startWaiting();
}

void AVMsgBox::showConferenceInvitation(const QString &id, const QString &jid, const QString &subject,
                                        const QString &, int kind)
{
    takeOver(id, jid);
    m_isConference = true;
    m_subject = subject;
    // The kind is kept even when unknown; showText then leaves the message empty.
    m_conferenceKind = kind;
    // An unknown kind keeps whatever title was there.
    if (kind == PolycomLiveConference)
        m_senderLabel->setText(QStringLiteral("宝利通直播会议邀请"));
    else if (kind == LiveConference)
        m_senderLabel->setText(QStringLiteral("直播会议邀请"));
    else if (kind == VideoConference)
        m_senderLabel->setText(QStringLiteral("视频会议邀请"));
    showText(AVMsgBox_nameOf(jid));
    startWaiting();
}

void AVMsgBox::showText(const QString &name)
{
    // Kept so that a language change can build the text again.
    m_peerName = name;
    QString text;
    // A call's text is built by plain concatenation. A conference uses a translated pattern, with
    // the name or the subject filling %1.
    if (!m_isConference)
        text = name + QStringLiteral("邀请你进行") + (m_video != 0 ? QStringLiteral("视频通话") : QStringLiteral("音频通话"));
    else if (m_conferenceKind == PolycomLiveConference)
        text = QObject::tr("inviteYouViewBLTLive").arg(name);
    else if (m_conferenceKind == LiveConference || m_conferenceKind == VideoConference)
        text = name + QObject::tr("inviteYouTo").arg(m_subject);
    m_textLabel->setText(text);
}

void AVMsgBox::startWaiting()
{
    m_waiting = true;
    // Restarted for each invitation, so a replacement gets the full wait.
    m_answerTimer->start(answerTimeoutMs);
    popupBox();
}

bool AVMsgBox::isWaitingForAnswer() const
{
    return m_waiting;
}

void AVMsgBox::answer(int result)
{
    // The timer is stopped first so a late timeout cannot close the toast. The flag makes a second
    // answer do nothing: accept reports first, and the AvUnanswered from the closeEvent that
    // follows is dropped.
    m_answerTimer->stop();
    if (!m_waiting)
        return;
    m_waiting = false;
    MainEventProcess::answerAvInvitation(m_invitationId, m_conferenceKind, m_isConference, result);
}

void AVMsgBox::popupBox()
{
    // Placed in the corner before it is shown.
    CToastCorner::place(this);
    show();
}

void AVMsgBox::slot_updateStranger(const QString &strJid, const VcardInfo &v_info)
{
    if (strJid != m_peerJid)
        return;
    const QString nickName = v_info.getNickName();
    // An empty nickname falls back to the employee code.
    showText(nickName.isEmpty() ? v_info.getEmployeeCode() : nickName);
}

void AVMsgBox::slot_accept()
{
    answer(MainEventProcess::AvAccepted);
    // Answered before closing, so closeEvent's own answer does nothing.
    close();
}

void AVMsgBox::slot_refuse()
{
    answer(MainEventProcess::AvRefused);
    close();
}

void AVMsgBox::slot_close()
{
    // A hidden toast is left alone, so no close event or unanswered report comes from here.
    if (!isVisible())
        return;
    close();
}

void AVMsgBox::slot_answerTimeout()
{
    // The close reports the invitation as unanswered through closeEvent.
    close();
}

bool AVMsgBox::closeInvitation(const QString &jid)
{
    // Only the current peer's invitation is closed; the result is close()'s, false for another
    // peer.
    if (jid != m_peerJid)
        return false;
    return close();
}

void AVMsgBox::closeEvent(QCloseEvent *event)
{
    // However the toast goes, an invitation still open is left unanswered
    // rather than forgotten. The next invitation builds a fresh toast, not
    // this one while its deletion is pending.
    answer(MainEventProcess::AvUnanswered);
    QWidget::closeEvent(event);
    if (AVMsgBox_current == this)
        AVMsgBox_current = nullptr;
}

void AVMsgBox::changeEvent(QEvent *event)
{
    // Base handling runs first; a language switch then resets the form and the button texts.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateForm();
        retranslateButtons();
        // The invitation stays readable in the new language.
        if (m_waiting)
            showText(m_peerName);
    }
}
