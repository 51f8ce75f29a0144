#pragma once

#include "MessageData.h"
#include "MucData.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The chat window plug-in: opening chats, unread counts, rendered chat
// text, requests forwarded to it and the main window's clock.
class MainChatEvents
{
public:
    static void openChatWindow(const QString &userId);
    static void openChatDialog(const QString &jid, bool type);
    static void openChatSession(const QString &first, const QString &second, const QStringList &list);
    static void showScreenshot();

    // Queries; without the chat window they answer 0 or an empty text.
    static int getUnreadCount(const QString &id);
    static QString getChatRecordHtml(const QString &text);
    static QString convertChatContent(const QString &text);
    // A copy of the chat window's open messages by session; empty when it
    // answers with no map.
    static QMap<QString, QList<MessageData>> getChatMessageMap();
    static QStringList getChatStringList();

    static void sendTimerTick(bool state);
    static void showImageInViewer(const QString &path, const QStringList &paths);
    static void forwardFavoriteText(int kind, const QString &first, const QString &second);

    // Requests other plug-ins addressed to the main program, passed on.
    static void relayToChat4804(const QString &text);
    static void relayToChat4382(const QString &text, bool state);
    // The chat window gets a heap copy of the group and owns it.
    static void relayGroupToChat(const MucData &group);

    static void send4687();
    static void send4688();
    static void send4348(int value);
    static void send4349(int value, bool state);
    static void send4489(bool state, const QString &text);
    static void send4495(const QString &text);
    static void send4497(const QString &a, const QString &b, const QString &c, const QString &d);
    static void send4517(const QString &text);
    static void post4197(const QString &first, const QString &second);
};
