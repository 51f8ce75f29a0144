#pragma once

#include "FriendData.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Every event the call plug-in sends, one function each, with its payload
// fields in wire order. Nothing here keeps state; no instance is ever made.
// Only the vcard request is posted; the rest are sent synchronously and
// deleted here once the receivers have run.
class QuellinEventProcess
{
public:
    QuellinEventProcess() = delete;

    // To the chat window: a call or conference invitation is ringing; the
    // user's answer comes back as its own event.
    static void notifyIncomingCall(const QString &userId, bool isConf, bool isVideo);
    // To the chat window: a one-to-one call has ended.
    static void notifyCallFinished(bool isVideo, const QString &peerId, int reason, bool myCall, bool connected,
                                   qint64 durationSeconds);
    // To the main program: the call with the peer has ended.
    static void notifyMainCallFinished(const QString &peerId);
    // The contact cache first, else the contact-record plug-in; an empty
    // record when neither knows the user.
    static FriendData getFriendData(const QString &userId);
    // fullVersions[i] is the decimal full version of the card held for
    // userIds[i]; the cards arrive later on their own.
    static void requestVcard(const QStringList &userIds, const QStringList &fullVersions, bool flag);
    // Asks the chat window to set up a conference with these members
    // preselected (none for a new one).
    static void selectConferenceMembers(const QStringList &memberIds);
    // The ids the user chose in the chat window's picker; unanswered, the
    // list that was sent.
    static QStringList selectMembersToAdd(const QStringList &currentMembers);
    // The contacts window's card pop-up at a global position beside a view
    // of the given width, and its withdrawal.
    static void showUserCard(const QString &userId, int x, int y, int width, bool first, bool second);
    static void hideUserCard();

private:
    // The payload the event holds once every receiver has run, and whether
    // a receiver replaced the request with an answer. Called while the event
    // still exists, as an answering receiver's record may live as long as it.
    using AnswerReader = std::function<void(const QByteArray &payload, bool answered)>;

    static void post(int messageId, const char *targetId, const QByteArray &payload);
    static void send(int messageId, const char *targetId, const QByteArray &payload,
                     const AnswerReader &reader = {}, const char *sourceId = nullptr);
};
