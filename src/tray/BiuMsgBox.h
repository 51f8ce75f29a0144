#pragma once

#include "DingMsgData.h"
#include "DingReplyData.h"
#include "VcardInfo.h"

#include <QString>
#include <QWidget>

class CBaseFormEx;
class CIconButtonEx;
class PushButtonEx;
class QLabel;
class QTimer;

// The toast in the screen's corner that announces an urgent message the
// user has not acknowledged yet, or a reply in an urgent message's thread
// that mentions the user. Its look-up button asks the chat window to open
// the urgent message; it closes by itself five seconds after it shows, or a
// second after the mouse leaves it.
//
// The tray makes a new toast for every message; they sit on top of each
// other in the corner and each closes (and is deleted) on its own. Peer
// texts are shown as they are, never as markup.
class BiuMsgBox : public QWidget
{
    Q_OBJECT

public:
    enum Mode {
        NewBiu = 0,
        ReplyMention = 1
    };

    static const int autoCloseMs = 5000;
    static const int leaveCloseMs = 1000;

    explicit BiuMsgBox(QWidget *parent = nullptr);

    void showNewBiu(const DingMsgData &message);
    void showReplyMention(const DingReplyData &reply);

    // The mentions of a reply with the users' display names; the own jid
    // gets the own display name.
    static void replaceMentions(QString &text);

    Mode mode() const { return m_mode; }
    bool isCountingDown() const;

public slots:
    void slot_close();
    void slot_lookup();
    void slot_showTimeout();
    void slot_updatevcard(const QString &strJid, const VcardInfo &vcard);

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupForm();
    void setupTitle(QWidget *parent);
    void setupText(QWidget *parent);
    void setupButtons(QWidget *parent);
    void retranslateForm();
    void retranslateButton();

    QString senderName(const QString &nickName, const QString &jid);
    // Follows the sender's name: a new message, or a mention in a reply.
    QString senderSuffix() const;
    void setSenderLine(const QString &line);
    void setBody(const QString &body);
    void showBox();

    Mode m_mode = NewBiu;
    DingMsgData m_message;
    DingReplyData m_reply;

    CBaseFormEx *m_background = nullptr;
    QLabel *m_senderLabel = nullptr;
    CIconButtonEx *m_closeBtn = nullptr;
    QLabel *m_textLabel = nullptr;
    PushButtonEx *m_lookupBtn = nullptr;
    QTimer *m_timer = nullptr;
};
