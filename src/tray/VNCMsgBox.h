#pragma once

#include "TrayNoticeData.h"

#include <QString>
#include <QWidget>

class CBaseFormEx;
class CIconButtonEx;
class PushButtonEx;
class QLabel;
class QTimer;

// The pop-up in the screen's corner telling the user that a contact asks to
// control this desktop, with the buttons to accept or refuse. It hides by
// itself unless the mouse rests on it; the tray shows it again while the
// mouse rests on the tray icon, until the request is answered or withdrawn.
//
// Granting control is the most dangerous thing a pop-up of this program
// does, so the pop-up never takes the keyboard focus: it shows without
// being activated and its buttons take no focus, so a key press meant for
// another window can never answer it.
//
// One pop-up for the whole process, made on first use and never deleted;
// closing and hiding keep the request it holds.
class VNCMsgBox : public QWidget
{
    Q_OBJECT

public:
    // How long the pop-up stays when a request comes, and when the tray
    // shows it again or the mouse leaves it.
    static const int showMs = 5000;
    static const int reshowMs = 1000;

    static VNCMsgBox *instance();

    // A pending request (kind 1) shows; any other notice about the shown
    // request's peer closes the pop-up and ends the request.
    void showRemoteRequest(const TrayNoticeData &notice);
    // The peer withdrew: the pop-up closes when it shows that peer's request.
    void closeRequest(const QString &peerJid);
    // Back into the corner for a short while.
    void reshowAtCorner();

    QString peerKey() const { return m_peerKey; }
    const TrayNoticeData &request() const { return m_request; }

signals:
    // The request shown was answered here or ended by its peer; nobody
    // waits for an answer any more.
    void signal_requestEnded();

public slots:
    void slot_close();
    void slot_accept();
    void slot_refuse();
    void slot_showTimeout();

protected:
    void changeEvent(QEvent *event) override;

private:
    explicit VNCMsgBox(QWidget *parent = nullptr);

    void setupForm();
    QWidget *setupTop(QWidget *parent);
    QWidget *setupMiddle(QWidget *parent);
    QWidget *setupBottom(QWidget *parent);
    PushButtonEx *addButton(QWidget *parent, const char *name);
    void retranslateForm();
    void retranslateButtons();
    void showRequestText(const QString &displayName);
    void showAt(int hideMs);
    void endRequest();

    QString m_peerKey;
    TrayNoticeData m_request;
    QTimer *m_hideTimer = nullptr;
    CBaseFormEx *m_background = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_senderLabel = nullptr;
    CIconButtonEx *m_closeBtn = nullptr;
    QLabel *m_textLabel = nullptr;
    PushButtonEx *m_lookupBtn = nullptr;
    PushButtonEx *m_acceptBtn = nullptr;
    PushButtonEx *m_refuseBtn = nullptr;
};
