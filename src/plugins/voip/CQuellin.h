#pragma once

#include "VcardInfo.h"

#include <QObject>
#include <QString>

// The client of the engine program that carries voice, video and conference
// media. One per process, made by the first event that needs it and never
// deleted: the engine and its connection live as long as the program.
//
// For now each entry point only notes its call in the log; the engine link
// and the call control fill them in.
class CQuellin : public QObject
{
    Q_OBJECT

public:
    static CQuellin *instance();

    // A contact card has arrived for the user.
    void updateUserInfo(const QString &userId, const VcardInfo &card);
    // True after sign-in, false after sign-out.
    void onLoginStateChanged(bool loggedIn);
    void callUser(const QString &userId, bool isVideo);
    // True while a call, an incoming call or invitation, or a conference is registered.
    bool isBusy() const;
    // Calls never report video to the other plug-ins.
    bool isInVideoCall() const;
    // The user's answer to the pending incoming call or invitation.
    void answerCallRequest(bool accept);
    void showVoiceConference();
    void exitClient();

private:
    CQuellin();
    ~CQuellin() override;
};
