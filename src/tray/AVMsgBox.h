#pragma once

#include "VcardInfo.h"

#include <QString>
#include <QWidget>

class CBaseFormEx;
class CIconButtonEx;
class QLabel;
class QPushButton;
class QTimer;

// The toast in the screen's corner that offers a voice or video call, or an
// invitation to a conference, with accept, refuse and close. Every way it
// ends answers the multimedia service once: accepted, refused, or not
// answered (the close button, a minute without an answer, or the caller
// giving up). A new invitation while one is shown takes the toast over and
// refuses the one it replaces, so no caller waits for an answer that will
// never come.
//
// One toast at a time; closing deletes it and the next invitation builds a
// new one.
class AVMsgBox : public QWidget
{
    Q_OBJECT

public:
    static const int answerTimeoutMs = 60000;

    // The kinds of conference an invitation can name.
    enum ConferenceKind { VideoConference = 0, LiveConference = 2, PolycomLiveConference = 3 };

    static AVMsgBox *instance();
    // The toast when one exists; null otherwise.
    static AVMsgBox *existing();
    // A toast exists and is on the screen; builds nothing.
    static bool isShowing();

    // The last two texts are not used.
    void showCallInvitation(const QString &id, const QString &jid, int video, const QString &, const QString &);
    // The fourth text is not used.
    void showConferenceInvitation(const QString &id, const QString &jid, const QString &subject, const QString &,
                                  int kind);
    // The caller gave up: ends the shown invitation, not answered, when it
    // comes from that jid. False when it does not, or the toast stays.
    bool closeInvitation(const QString &jid);

    bool isWaitingForAnswer() const;

public slots:
    void slot_close();
    void slot_lookup() {}
    void slot_accept();
    void slot_refuse();
    void popupBox();
    // The contacts service announced a card: a stranger's name becomes known.
    void slot_updateStranger(const QString &strJid, const VcardInfo &v_info);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    explicit AVMsgBox(QWidget *parent = nullptr);
    ~AVMsgBox() override;

    void setupForm();
    QWidget *setupTop(QWidget *parent);
    QWidget *setupMiddle(QWidget *parent);
    QWidget *setupBottom(QWidget *parent);
    void retranslateForm();
    void retranslateButtons();
    void takeOver(const QString &id, const QString &jid);
    void showText(const QString &name);
    void startWaiting();
    // Answers the invitation shown, at most once, and stops waiting.
    void answer(int result);
    void slot_answerTimeout();

    QTimer *m_answerTimer = nullptr;
    bool m_waiting = false;
    QString m_peerJid;
    QString m_peerName;
    bool m_isConference = true;
    int m_conferenceKind = VideoConference;
    QString m_invitationId;
    QString m_subject;
    int m_video = 0;

    CBaseFormEx *m_frame = nullptr;
    QLabel *m_senderLabel = nullptr;
    CIconButtonEx *m_closeBtn = nullptr;
    QLabel *m_textLabel = nullptr;
    QPushButton *m_acceptBtn = nullptr;
    QPushButton *m_refuseBtn = nullptr;
};
