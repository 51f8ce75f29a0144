#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The command lines the plug-in writes to the VoIP engine: one compact JSON
// object per line (keys in ascending order, "messagetype" and the
// command's "param1" to "param6"), UTF-8, ended by a line feed. Texts are
// JSON-escaped, so a line feed in a name never splits a command.
class CQuellinLinkWriter
{
public:
    // The commands without parameters.
    enum BareCommand {
        AcceptCall,
        AcceptConf,
        RejectCall,
        RejectConf,
        HangUpCall,
        HangupConf,
    };

    // The three conference controls; the engine knows them by these numbers'
    // texts "kick", "mute" and "unmute".
    enum ConfControl {
        ConfKick = 0,
        ConfMute = 1,
        ConfUnmute = 2,
    };

    static QByteArray regeditUser(const QString &userId, const QString &nickName, const QString &registerExtra);
    static QByteArray unReg(const QString &userId);
    static QByteArray callUser(const QString &userId, bool isVideo);
    // The own id goes twice (the inviter and the moderator); connectedIds
    // are the members the engine last reported.
    static QByteArray add2Conference(const QStringList &ids, const QString &myUserId, bool isVideo,
                                     const QStringList &connectedIds);
    // For all members the engine's own "non_moderator" stands in place of
    // the member. Empty (nothing to send) for an unknown operation or a
    // missing member id.
    static QByteArray controlConf(int operation, bool allMembers, const QString &userId);
    static QByteArray bare(BareCommand command);
    static QByteArray setMicEnable(bool enable);
    static QByteArray setSpeakerEnable(bool enable);
    // The bare last line before the plug-in closes the link; not JSON.
    static QByteArray quit();

    // A written line as the log may show it: the registration text of
    // "RegeditUser" can be a credential, so it is hidden.
    static QString logText(const QByteArray &line);
};
