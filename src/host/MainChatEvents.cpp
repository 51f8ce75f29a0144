/*
 * Sends the main program's requests and queries to the chat window plug-in, which every route here
 * targets. Plain requests go through sendToChat, which packs any number of fields with
 * CEventPayload::write. 4420 and 4197 use post instead. The queries read their answer through
 * askOne, or through askRecord for the message map.
 */
#include "MainChatEvents.h"

#include "CMainEventSender.h"

namespace {

using Route = CMainEventSender::Route;

Route chatWindow()
{
    return {QLatin1String(PLUGIN_ID_KESTOVIEW)};
}

// A few queries go out without a sender's name.
Route chatWindowUnsigned()
{
    // Used by getUnreadCount, convertChatContent and getChatMessageMap; the other calls keep
    // Route's default sender field.
    return {QLatin1String(PLUGIN_ID_KESTOVIEW), QString()};
}

// Takes any number of fields, including none, as showScreenshot and send4687 use it.
template<typename... Fields>
void sendToChat(int messageId, const Fields &...fields)
{
    CMainEventSender::send(messageId, chatWindow(), CEventPayload::write(fields...));
}

} // namespace

void MainChatEvents::openChatWindow(const QString &userId)
{
    sendToChat(4254, userId);
}

void MainChatEvents::openChatDialog(const QString &jid, bool type)
{
    sendToChat(4188, jid, type);
}

void MainChatEvents::openChatSession(const QString &first, const QString &second, const QStringList &list)
{
    CMainEventSender::post(4420, chatWindow(), CEventPayload::write(first, second, list));
}

void MainChatEvents::showScreenshot()
{
    sendToChat(4257);
}

int MainChatEvents::getUnreadCount(const QString &id)
{
    return CMainEventSender::askOne<int>(4255, chatWindowUnsigned(), CEventPayload::write(id));
}

QString MainChatEvents::getChatRecordHtml(const QString &text)
{
    return CMainEventSender::askOne<QString>(4260, chatWindow(), CEventPayload::write(text));
}

QString MainChatEvents::convertChatContent(const QString &text)
{
    return CMainEventSender::askOne<QString>(4261, chatWindowUnsigned(), CEventPayload::write(text));
}

QMap<QString, QList<MessageData>> MainChatEvents::getChatMessageMap()
{
    // The map comes back through askRecord rather than askOne, over the unsigned route.
    return CMainEventSender::askRecord<QMap<QString, QList<MessageData>>>(4259, chatWindowUnsigned());
}

QStringList MainChatEvents::getChatStringList()
{
    return CMainEventSender::askOne<QStringList>(4919, chatWindow());
}

void MainChatEvents::sendTimerTick(bool state)
{
    sendToChat(4754, state);
}

void MainChatEvents::showImageInViewer(const QString &path, const QStringList &paths)
{
    sendToChat(4496, path, paths);
}

void MainChatEvents::forwardFavoriteText(int kind, const QString &first, const QString &second)
{
    sendToChat(4728, kind, first, second);
}

void MainChatEvents::relayToChat4804(const QString &text)
{
    sendToChat(4804, text);
}

void MainChatEvents::relayToChat4382(const QString &text, bool state)
{
    sendToChat(4382, text, state);
}

void MainChatEvents::relayGroupToChat(const MucData &group)
{
    // The heap copy's address is packed as a qint64; unlike the records of MainCallEvents, it goes
    // out with send, not post.
    sendToChat(4383, EventAddress::toValue(new MucData(group)));
}

void MainChatEvents::send4687()
{
    sendToChat(4687);
}

void MainChatEvents::send4688()
{
    sendToChat(4688);
}

void MainChatEvents::send4348(int value)
{
    // The int is widened to qint64 before packing, so the payload field is 64-bit; for example, 7
    // goes out as qint64 7.
    sendToChat(4348, qint64(value));
}

void MainChatEvents::send4349(int value, bool state)
{
    sendToChat(4349, qint64(value), state);
}

void MainChatEvents::send4489(bool state, const QString &text)
{
    sendToChat(4489, state, text);
}

void MainChatEvents::send4495(const QString &text)
{
    sendToChat(4495, text);
}

void MainChatEvents::send4497(const QString &a, const QString &b, const QString &c, const QString &d)
{
    sendToChat(4497, a, b, c, d);
}

void MainChatEvents::send4517(const QString &text)
{
    sendToChat(4517, text);
}

void MainChatEvents::post4197(const QString &first, const QString &second)
{
    // Like openChatSession, this request goes out with post rather than send.
    CMainEventSender::post(4197, chatWindow(), CEventPayload::write(first, second));
}
