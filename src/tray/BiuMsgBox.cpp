/*
 * Builds and fills one corner toast per urgent message or mention. showNewBiu and showReplyMention
 * store their data, write the sender line and body as plain text, then call showBox to place the
 * toast, show it and start a five-second countdown on a CToastTimer. The countdown, the close
 * button and the look-up button all end in close(), and WA_DeleteOnClose then deletes the toast.
 * When the sender's nickname is not yet known, the toast asks the contacts service for the card
 * and rewrites the sender line once the matching card is announced.
 */
#include "BiuMsgBox.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CLogManger.h"
#include "CMentionText.h"
#include "CToastCorner.h"
#include "CToastTimer.h"
#include "CommonFun.h"
#include "DBDingMsg.h"
#include "DpiScale.h"
#include "FriendData.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"
#include "PushButtonEx.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTextDocument>
#include <QTimer>

namespace {

const QSize BiuMsgBox_size(274, 164);
const int BiuMsgBox_senderWidth = 220;
// About two lines of the text label.
const int BiuMsgBox_textWidth = 440;
const int BiuMsgBox_closeGlyph = 0xE62C;
// The message type that carries a voice part and earns the voice marker.
const int BiuMsgBox_voice = 1;

QString BiuMsgBox_marker(const QString &what)
{
    return QLatin1Char('[') + what + QLatin1Char(']');
}

// What the text does not show of a message: its voice part, then one
// marker per picture and per file.
QString BiuMsgBox_markers(int type, int pictures, int files)
{
    // Example: type 1 with two pictures and one file gives the voice marker, two picture markers
    // and one file marker, each in square brackets, in that order.
    QString markers;
    if (type == BiuMsgBox_voice)
        markers += BiuMsgBox_marker(QObject::tr("voiceAudio"));
    for (int i = 0; i < pictures; ++i)
        markers += BiuMsgBox_marker(QObject::tr("pic"));
    for (int i = 0; i < files; ++i)
        markers += BiuMsgBox_marker(QObject::tr("file"));
    return markers;
}

QString BiuMsgBox_displayName(const QString &id)
{
    // The own jid is read from the logged-in user's data rather than through getFriendData.
    if (id == CommonFun::getMyJid())
        return FriendData(MainEventProcess::getMyFriendData()).getShowName();
    return MainEventProcess::getFriendData(id).getShowName();
}

} // namespace

BiuMsgBox::BiuMsgBox(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    retranslateForm();
    setAttribute(Qt::WA_TranslucentBackground);
    // Each toast deletes itself when it closes, so the tray keeps no pointer to any of them.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    connect(m_lookupBtn, &PushButtonEx::clicked, this, &BiuMsgBox::slot_lookup);
    connect(m_closeBtn, &CIconButtonEx::clicked, this, &BiuMsgBox::slot_close);
    m_background->setTitleHeight(114);
    m_background->setOpaqueMode(true);
    // The one-second leave delay goes to the CToastTimer here; showBox starts it with the
    // five-second delay.
    m_timer = new CToastTimer(this, leaveCloseMs);
    connect(m_timer, &QTimer::timeout, this, &BiuMsgBox::slot_showTimeout);
    dpiScaleWidget(this);
}

void BiuMsgBox::setupForm()
{
    setObjectName(QStringLiteral("BiuMsgBox"));
    resize(BiuMsgBox_size);
    auto *outer = CDialogParts::vbox(this, "verticalLayout", 0, QMargins());
    m_background = new CBaseFormEx(this);
    m_background->setObjectName(QStringLiteral("backWidget"));
    m_background->setFixedSize(BiuMsgBox_size);
    outer->addWidget(m_background);
    // Each band adds itself to the frame's layout.
    CDialogParts::vbox(m_background, "verticalLayout_2", 0, QMargins());
    setupTitle(m_background);
    setupText(m_background);
    setupButtons(m_background);
}

void BiuMsgBox::setupTitle(QWidget *parent)
{
    QWidget *title = CDialogParts::band(parent, "widget_2", 30);
    auto *row = CDialogParts::hbox(title, "horizontalLayout", 0, QMargins(10, 0, 10, 0));
    m_senderLabel = CDialogParts::label(title, "Sender_lab");
    m_senderLabel->setTextFormat(Qt::PlainText);
    m_senderLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_senderLabel->setFixedHeight(26);
    row->addItem(CDialogParts::hSpacer(112, 20));
    m_closeBtn = CDialogParts::titleButton(title, "btnClose", BiuMsgBox_closeGlyph, 3);
    row->addWidget(m_closeBtn);
}

void BiuMsgBox::setupText(QWidget *parent)
{
    QWidget *middle = CDialogParts::widget(parent, "widget_3");
    CDialogParts::vbox(middle, "verticalLayout_3", 6, QMargins(11, 11, 11, 11));
    m_textLabel = CDialogParts::label(middle, "lbl_text");
    m_textLabel->setTextFormat(Qt::PlainText);
    // Fixed at 240 by 40 with word wrap; setBody replaces the centred alignment with left and top
    // for every message shown.
    m_textLabel->setFixedSize(240, 40);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(10);
    m_textLabel->setFont(font);
    m_textLabel->setAlignment(Qt::AlignCenter);
    m_textLabel->setWordWrap(true);
}

void BiuMsgBox::setupButtons(QWidget *parent)
{
    QWidget *bottom = CDialogParts::band(parent, "widget_4", 40);
    auto *row = CDialogParts::hbox(bottom, "horizontalLayout_2", 6, QMargins(0, 0, 10, 5));
    row->addItem(CDialogParts::hSpacer(183, 20));
    m_lookupBtn = CDialogParts::pushButton(bottom, "Lookup_btn", QSize(72, 30));
    row->addWidget(m_lookupBtn);
}

void BiuMsgBox::retranslateForm()
{
    setWindowTitle(QCoreApplication::translate("BiuMsgBox", "BiuMsgBox"));
    m_lookupBtn->setText(QCoreApplication::translate("BiuMsgBox", "查看"));
}

void BiuMsgBox::retranslateButton()
{
    m_lookupBtn->setText(QObject::tr("read"));
}

void BiuMsgBox::showNewBiu(const DingMsgData &message)
{
    LOG_INFO << "entry fun BiuMsgBox::showNewBiu()";
    m_mode = NewBiu;
    // Kept so that slot_lookup can open it and slot_updatevcard can compare the creator's jid.
    m_message = message;
    setSenderLine(senderName(message.getCreaterNickName(), message.getCreaterJid()) + senderSuffix());
    setBody(CommonFun::htmlToEmoCode(message.getMsgContent())
            + BiuMsgBox_markers(message.getType(), message.getPicList().size(), message.getFileList().size()));
    showBox();
    LOG_INFO << "exit fun BiuMsgBox::showNewBiu()";
}

void BiuMsgBox::showReplyMention(const DingReplyData &reply)
{
    LOG_INFO << "entry fun BiuMsgBox::showReplyMention()";
    m_mode = ReplyMention;
    // Kept for the session id and lookup value that slot_lookup needs, and for the replier's jid
    // that slot_updatevcard compares.
    m_reply = reply;
    setSenderLine(senderName(reply.getReplierNickName(), reply.getReplierJid()) + senderSuffix());
    // A reply carries no files.
    QString body = CommonFun::htmlToEmoCode(reply.getContent())
                   + BiuMsgBox_markers(reply.getType(), reply.getPicList().size(), 0);
    // Mentions are resolved over the whole body, markers included, with BiuMsgBox_displayName
    // supplying each name.
    replaceMentions(body);
    setBody(body);
    showBox();
    LOG_INFO << "exit fun BiuMsgBox::showReplyMention()";
}

void BiuMsgBox::replaceMentions(QString &text)
{
    text = CMentionText::resolve(text, BiuMsgBox_displayName);
}

QString BiuMsgBox::senderName(const QString &nickName, const QString &jid)
{
    // A nickname carried in the message wins, and no card is requested.
    if (!nickName.isEmpty())
        return nickName;
    const FriendData sender = MainEventProcess::getFriendData(jid);
    // The name may still be incomplete; the card corrects it when it comes.
    if (sender.getVcardInfo().getNickName().isEmpty()) {
        // UniqueConnection keeps a toast that looks up a name twice from being connected twice;
        // the slot itself filters cards by sender.
        connect(MainSignalSender::instance(), &MainSignalSender::signal_friendInfo, this,
                &BiuMsgBox::slot_updatevcard, Qt::UniqueConnection);
        MainEventProcess::requestVcardFromContacts(jid);
    }
    // Returns the name known now; slot_updatevcard overwrites the line if the card arrives later.
    return sender.getShowName();
}

void BiuMsgBox::setSenderLine(const QString &line)
{
    // The label's width and the elision width are the same scaled 220, so the elided line fits the
    // label.
    const int width = dpiScaleInt(BiuMsgBox_senderWidth);
    m_senderLabel->setFixedWidth(width);
    m_senderLabel->setText(m_senderLabel->fontMetrics().elidedText(line, Qt::ElideRight, width));
    // Tool tips take markup when they look like it; the peer's text is
    // escaped so that it shows as it was written.
    m_senderLabel->setToolTip(Qt::convertFromPlainText(line));
}

void BiuMsgBox::setBody(const QString &body)
{
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Elided as a single line to the width of about two lines; word wrap then breaks the result
    // inside the 240-wide label, and the tool tip keeps the whole body.
    m_textLabel->setText(
        m_textLabel->fontMetrics().elidedText(body, Qt::ElideRight, dpiScaleInt(BiuMsgBox_textWidth)));
    m_textLabel->setToolTip(Qt::convertFromPlainText(body));
}

void BiuMsgBox::showBox()
{
    CToastCorner::place(this);
    show();
    m_timer->start(autoCloseMs);
}

bool BiuMsgBox::isCountingDown() const
{
    return m_timer->isActive();
}

void BiuMsgBox::slot_close()
{
    close();
}

void BiuMsgBox::slot_lookup()
{
    LOG_INFO << "entry fun BiuMsgBox::slot_lookup()";
    // A new message is opened from the stored data with a lookup value of 0.
    if (m_mode == NewBiu) {
        MainEventProcess::lookupBiuMessage(m_message, 0);
    } else {
        // The reply's toast opens the urgent message, as the local table
        // keeps it; one that is gone is asked for all the same.
        MainEventProcess::lookupBiuMessage(DBDingMsg::getDingMsgBySessionId(m_reply.getSessionId()),
                                           m_reply.getLookupValue());
    }
    // Closing here also deletes the toast, once the open request has been made.
    close();
    LOG_INFO << "exit fun BiuMsgBox::slot_lookup()";
}

void BiuMsgBox::slot_showTimeout()
{
    // Stops the countdown, then closes and so deletes the toast.
    m_timer->stop();
    close();
}

QString BiuMsgBox::senderSuffix() const
{
    return m_mode == NewBiu ? QObject::tr("newReceiveBiu") : QStringLiteral("在回复中提到了你");
}

void BiuMsgBox::slot_updatevcard(const QString &strJid, const VcardInfo &vcard)
{
    // The friend-info signal brings every card to every connected toast, so each one compares it
    // with its own sender's jid, chosen by mode; an empty sender matches no card.
    const QString sender = m_mode == NewBiu ? m_message.getCreaterJid() : m_reply.getReplierJid();
    if (sender.isEmpty() || strJid != sender)
        return;
    // The card's nickname replaces the whole line, with the suffix for the toast's mode appended
    // again.
    setSenderLine(vcard.getNickName() + senderSuffix());
}

void BiuMsgBox::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The built-in text is set first and the translated key second, so the key is what shows.
    if (event->type() == QEvent::LanguageChange) {
        retranslateForm();
        retranslateButton();
    }
}
