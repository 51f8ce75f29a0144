/*
 * Builds a frameless, always-on-top notice of one chat message and moves it with one geometry
 * animation between a place just past the desktop's right edge and a place near the top right.
 * setNotice fills the labels. slot_showWindow slides the notice in and starts the hide timer, and
 * slot_hideWindow or slot_replay slide it back out. m_shown records whether the notice is in view,
 * and m_startGeometry and m_endGeometry hold the two ends of the last slide-in.
 */
#include "CQuickMsgNoticeWidget.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CHostServices.h"
#include "MainEventProcess.h"
#include "MainWindowServices.h"
#include "PushButtonEx.h"
#include "VcardHeadLabel.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDesktopWidget>
#include <QEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTextDocument>
#include <QTimer>

namespace {

// 320 by 60 is both the starting size and the least size; only the height may grow, to at most 69.
const QSize CQuickMsgNoticeWidget_size(320, 60);
const int CQuickMsgNoticeWidget_maximumHeight = 69;
const int CQuickMsgNoticeWidget_top = 100;
// Left of the desktop's right edge when slid in.
const int CQuickMsgNoticeWidget_edgeGap = 50;
const QSize CQuickMsgNoticeWidget_textSize(188, 22);
// A conversation of a group.
const int CQuickMsgNoticeWidget_groupMessage = 3;

QLabel *CQuickMsgNoticeWidget_textLabel(QWidget *parent, const char *name)
{
    QLabel *label = CDialogParts::label(parent, name);
    label->setFixedSize(CQuickMsgNoticeWidget_textSize);
    // Names and messages come from peers: shown as written, never as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

CQuickMsgNoticeWidget::CQuickMsgNoticeWidget(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    retranslateForm();
    m_background->setNoBgImage(true);
    m_background->setTitleHeight(CQuickMsgNoticeWidget_size.height());
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowStaysOnTopHint);
    connect(m_replyBtn, &PushButtonEx::clicked, this, &CQuickMsgNoticeWidget::slot_replay);
    m_animation = new QPropertyAnimation(this, "geometry", this);
    m_hideTimer = new QTimer(this);
    connect(m_hideTimer, &QTimer::timeout, this, &CQuickMsgNoticeWidget::slot_hideWindow);
    // Parks the notice off-screen at the right edge. A slide whose two ends are equal only sets
    // the geometry, so show() makes the window visible where it cannot be seen.
    m_startGeometry = outsideAt(1);
    m_endGeometry = m_startGeometry;
    slide(slideOutMs, m_startGeometry, m_endGeometry);
    show();
}

void CQuickMsgNoticeWidget::setupForm()
{
    setObjectName(QStringLiteral("QuickMsgNoticeWidget"));
    resize(CQuickMsgNoticeWidget_size);
    setMinimumSize(CQuickMsgNoticeWidget_size);
    setMaximumSize(CQuickMsgNoticeWidget_size.width(), CQuickMsgNoticeWidget_maximumHeight);
    CDialogParts::hbox(this, "horizontalLayout", 0, QMargins());
    m_background = new CBaseFormEx(this);
    m_background->setObjectName(QStringLiteral("widget_bak"));
    m_background->setFixedHeight(CQuickMsgNoticeWidget_size.height());
    layout()->addWidget(m_background);
    CDialogParts::vbox(m_background, "verticalLayout_2", 0, QMargins(10, 0, 0, 0));
    setupContent(CDialogParts::widget(m_background, "widget_base"));
}

void CQuickMsgNoticeWidget::setupContent(QWidget *parent)
{
    auto *row = CDialogParts::hbox(parent, "horizontalLayout_2", -1, QMargins(4, 5, 9, 5));
    m_headLabel = new VcardHeadLabel(parent);
    m_headLabel->setObjectName(QStringLiteral("label_icon"));
    m_headLabel->setFixedSize(28, 28);
    row->addWidget(m_headLabel);
    QWidget *content = CDialogParts::widget(parent, "widget_content");
    content->setFixedHeight(50);
    CDialogParts::vbox(content, "verticalLayout_5", 5, QMargins(10, 0, 2, 0));
    m_senderLabel = CQuickMsgNoticeWidget_textLabel(content, "label_sender");
    m_contentLabel = CQuickMsgNoticeWidget_textLabel(content, "label_content");
    m_replyBtn = CDialogParts::pushButton(parent, "btnReply", QSize(60, 30));
    m_replyBtn->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_replyBtn);
}

void CQuickMsgNoticeWidget::retranslateForm()
{
    // Sets the reply button's text from the form's translation context. On a language change
    // retranslateButton runs right after this, so its text is the one left on the button.
    m_replyBtn->setText(QCoreApplication::translate("QuickMsgNoticeWidget", "回复"));
}

void CQuickMsgNoticeWidget::retranslateButton()
{
    m_replyBtn->setText(QObject::tr("response"));
}

QRect CQuickMsgNoticeWidget::outsideAt(int y) const
{
    // x is the desktop's full width, so the rectangle starts exactly at the right edge; keeping
    // the widget's current size stops the animation from resizing it.
    return QRect(QApplication::desktop()->width(), y, width(), height());
}

void CQuickMsgNoticeWidget::setNotice(const QString &jid, const MessageData &message)
{
    m_jid = jid;
    m_message = message;
    QString headPath;
    // For a group, the room's name stands in for the sender and no friend's photo is looked up.
    if (message.getMsgType() == CQuickMsgNoticeWidget_groupMessage) {
        m_senderLabel->setText(MainEventProcess::getMucData(jid).getRoomName());
    } else {
        m_senderLabel->setText(message.getNickName());
        headPath = MainEventProcess::getFriendData(jid).getVcardInfo().getPhotoPath();
    }
    // An empty path shows the default head picture.
    m_headLabel->setHeadImage(headPath);
    const QString text = message.getDisplayText();
    // Elided to 10 pixels less than the label's width, so with the 188-pixel label the visible
    // text ends within 178 pixels.
    m_contentLabel->setText(
        m_contentLabel->fontMetrics().elidedText(text, Qt::ElideRight, m_contentLabel->width() - 10));
    // Tool tips take markup when they look like it; escaped, the text
    // shows as written.
    m_contentLabel->setToolTip(Qt::convertFromPlainText(text));
}

void CQuickMsgNoticeWidget::slide(int milliseconds, const QRect &from, const QRect &to)
{
    // QPropertyAnimation::start does nothing while the animation is running, so stopping first
    // lets a new slide replace one that is still moving.
    m_animation->stop();
    m_animation->setDuration(milliseconds);
    m_animation->setStartValue(from);
    m_animation->setEndValue(to);
    m_animation->start();
}

bool CQuickMsgNoticeWidget::isCountingDown() const
{
    return m_hideTimer->isActive();
}

void CQuickMsgNoticeWidget::slot_showWindow()
{
    m_startGeometry = outsideAt(CQuickMsgNoticeWidget_top);
    // On a 1920-pixel desktop the notice slides from x 1920 to 1920 − 320 − 50 = 1550, at y 100.
    m_endGeometry = m_startGeometry.translated(-width() - CQuickMsgNoticeWidget_edgeGap, 0);
    slide(slideInMs, m_startGeometry, m_endGeometry);
    m_shown = true;
    // Restarting the timer gives each slide-in the full five seconds, even when the notice was
    // already in view.
    m_hideTimer->start(stayMs);
}

void CQuickMsgNoticeWidget::slot_hideWindow()
{
    // A second timeout, or a hide after a reply, finds m_shown false and does not slide again.
    if (!m_shown)
        return;
    m_shown = false;
    m_hideTimer->stop();
    // The end point is recomputed rather than taken from m_startGeometry, so it follows any change
    // in the desktop's width since the slide-in.
    slide(slideOutMs, m_endGeometry, outsideAt(CQuickMsgNoticeWidget_top));
}

// The hide timer keeps running; when it ends it finds the notice out.
void CQuickMsgNoticeWidget::slot_replay()
{
    // Opens the conversation, then clears m_shown before sliding back to m_startGeometry, the
    // off-screen end of the last slide-in.
    CHostServices::instance().mainWindow->openChatDialog(m_jid, m_message.isTypedChat());
    m_shown = false;
    slide(slideOutMs, m_endGeometry, m_startGeometry);
}

void CQuickMsgNoticeWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateForm();
        retranslateButton();
    }
}
