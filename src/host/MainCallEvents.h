#pragma once

#include "DingMsgData.h"
#include "MessageData.h"
#include "TrayNoticeData.h"

#include <QString>

// Calls, remote desktop, urgent messages and file offers, answered through
// the plug-ins that own them. Records handed to a plug-in travel as the
// address of a heap copy that the receiver owns, one copy per event.
class MainCallEvents
{
public:
    // How a call or conference invitation box was answered.
    enum AvAnswer {
        AvRefused = 0,
        AvAccepted = 1,
        // The box closed, timed out or was closed by the call plug-in.
        AvUnanswered = 2
    };

    static void acceptRemoteDesktop(const QString &a, const QString &b, const QString &c, const QString &d,
                                    bool state);
    static void lookupRemoteDesktop(const TrayNoticeData &notice);
    static void notifyRemoteDesktopAccepted(const TrayNoticeData &notice);
    // Tells the contacts service, then the chat window.
    static void refuseRemoteDesktop(const TrayNoticeData &notice);
    static void notifyRemoteDesktopRefused(const TrayNoticeData &notice);
    static void lookupBiuMessage(const DingMsgData &message, int value);

    static void answerAvCall(const QString &id, int answer);
    static void sendAvCallFinished(const QString &id, int kind, int answer);
    static void notifyAvCallAccepted(const QString &id);
    // The invitation box's answer: a call invitation goes back as a call
    // answer, a conference one as finished, except that accepting a
    // conference of kind 3 is a notice to the contacts service.
    static void answerAvInvitation(const QString &id, int kind, bool conference, int answer);

    static void openVoiceConference();
    static void openMultimediaApp1();
    static void openMultimediaApp2();
    static void openMultimediaApp3();

    static void answerFileTransfer(const QString &type, const MessageData &message, const QString &action);
    // Speaks in the file manager's name.
    static void sendFileToChat(const QString &a, const QString &b, const QString &c, const QString &d,
                               const QString &e);
    static void openFileManager(const QString &first, const QString &second);
    // The next three speak in the chat window's name, so the chat service
    // treats them as its requests.
    static void downloadFavoriteFile(const QString &key, const QString &fileName, const QString &fileId,
                                     const QString &path, qint64 size);
    static void cancelFavoriteFileDownload(const QString &fileId);
    static bool query4296(const QString &text);
};
