#pragma once

#include "MessageData.h"

#include <QRect>
#include <QString>
#include <QWidget>

class CBaseFormEx;
class PushButtonEx;
class QLabel;
class QPropertyAnimation;
class QTimer;
class VcardHeadLabel;

// A small notice of one incoming chat message: the sender's head picture,
// the sender's (or the group's) name, one shortened line of the message and
// a reply button that opens the conversation in the main window. It waits
// just beyond the desktop's right edge, slides in 100 pixels below the top,
// stays five seconds and slides out again; it is never closed, only filled
// and slid in once more.
class CQuickMsgNoticeWidget : public QWidget
{
    Q_OBJECT

public:
    static const int stayMs = 5000;
    static const int slideInMs = 500;
    // Moving out of sight is all but a jump.
    static const int slideOutMs = 10;

    explicit CQuickMsgNoticeWidget(QWidget *parent = nullptr);

    // Fills the notice; it does not slide in.
    void setNotice(const QString &jid, const MessageData &message);
    void slide(int milliseconds, const QRect &from, const QRect &to);

    bool isShown() const { return m_shown; }
    bool isCountingDown() const;

public slots:
    void slot_showWindow();
    void slot_replay();
    void slot_hideWindow();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupForm();
    void setupContent(QWidget *parent);
    void retranslateForm();
    void retranslateButton();
    // Out of sight beside the desktop's right edge, at the height y.
    QRect outsideAt(int y) const;

    QString m_jid;
    MessageData m_message;
    QRect m_startGeometry;
    QRect m_endGeometry;
    bool m_shown = false;

    CBaseFormEx *m_background = nullptr;
    VcardHeadLabel *m_headLabel = nullptr;
    QLabel *m_senderLabel = nullptr;
    QLabel *m_contentLabel = nullptr;
    PushButtonEx *m_replyBtn = nullptr;
    QTimer *m_hideTimer = nullptr;
    QPropertyAnimation *m_animation = nullptr;
};
