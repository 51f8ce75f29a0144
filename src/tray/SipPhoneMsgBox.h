#pragma once

#include "MessageData.h"

#include <QString>
#include <QWidget>

class CBaseFormEx;
class CIconButtonEx;
class PushButtonEx;
class QLabel;
class QTimer;

// The toast in the screen's corner that announces a ringing voice or video
// call: who calls, and a button to look at it. It hides by itself a few
// seconds after it shows unless the mouse rests on it, and the tray shows it
// again while the mouse rests on the tray icon.
//
// Taking or refusing the call happens in the call's own window; this toast
// cannot do either, so its accept and refuse buttons stay hidden and only
// the look-up is offered.
//
// One toast for the whole process, built on first use and never deleted;
// closing or hiding keeps it and the call it shows.
class SipPhoneMsgBox : public QWidget
{
    Q_OBJECT

public:
    static const int firstShowMs = 5000;
    static const int reshowMs = 1000;
    static const int leaveHideMs = 1000;

    static SipPhoneMsgBox *instance();

    void showCallMessage(const MessageData &message);
    // The call from that peer has ended; a newer call stays.
    void closeCall(const QString &key);
    void reshowAtCorner();

    QString callKey() const { return m_callKey; }
    bool isHideTimerActive() const;

public slots:
    void slot_close();
    void slot_lookup();
    void slot_accept();
    void slot_refuse();
    void slot_showTimeout();

signals:
    void signal_enterEvent();
    void signal_leaveEvent();
    // The user dealt with the call from the toast: the tray stops ringing.
    void signal_callDismissed();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    explicit SipPhoneMsgBox(QWidget *parent = nullptr);

    void setupForm();
    QWidget *setupTop(QWidget *parent);
    QWidget *setupMiddle(QWidget *parent);
    QWidget *setupBottom(QWidget *parent);
    void retranslateForm();
    void showCallerText();
    // Again: brought back by the tray for a short while.
    void showAtCorner(bool again);
    void stopHideTimer();

    QString m_callKey;
    MessageData m_message;
    QTimer *m_hideTimer = nullptr;

    CBaseFormEx *m_frame = nullptr;
    QLabel *m_iconLabel = nullptr;
    QLabel *m_senderLabel = nullptr;
    CIconButtonEx *m_closeBtn = nullptr;
    QLabel *m_pictureLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    PushButtonEx *m_acceptBtn = nullptr;
    PushButtonEx *m_refuseBtn = nullptr;
    PushButtonEx *m_lookupBtn = nullptr;
};
