/*
 * Turns the main program's call, remote-desktop, urgent-message and file actions into events for
 * named plug-ins through CMainEventSender. Each method picks an event id, builds a Route of a
 * target and an optional sender name, and packs its arguments with CEventPayload::write. Records
 * go out as the qint64 address of a fresh heap copy, and every such copy in this file goes out
 * with post. Plain values use send, and query4296 reads its bool through askOne.
 */
#include "MainCallEvents.h"

#include "CMainEventSender.h"

namespace {

using Route = CMainEventSender::Route;

Route to(const char *target)
{
    // Only the target is given; the sender field keeps whatever Route defaults to.
    return {QLatin1String(target)};
}

// To the chat service as if the chat window asked.
Route chatServiceForChatWindow()
{
    // The target is the chat service, and the sender name is the chat window.
    return {QLatin1String(PLUGIN_ID_CHAT), QLatin1String(PLUGIN_ID_KESTOVIEW)};
}

// The receiver owns the copy. Each event needs a copy of its own: two
// receivers freeing one object would free it twice.
template<typename Record>
qint64 heapCopy(const Record &record)
{
    // The pointer is turned into a number for the payload; nothing here frees it.
    return EventAddress::toValue(new Record(record));
}

void postNotice(int messageId, const char *target, const TrayNoticeData &notice)
{
    CMainEventSender::post(messageId, to(target), CEventPayload::write(heapCopy(notice)));
}

} // namespace

void MainCallEvents::acceptRemoteDesktop(const QString &a, const QString &b, const QString &c, const QString &d,
                                         bool state)
{
    // The sender name is set explicitly empty, unlike in the one-field routes.
    CMainEventSender::send(4252, {QLatin1String(PLUGIN_ID_KESTOVIEW), QString()},
                           CEventPayload::write(a, b, c, d, state));
}

void MainCallEvents::lookupRemoteDesktop(const TrayNoticeData &notice)
{
    postNotice(4576, PLUGIN_ID_KESTOVIEW, notice);
}

void MainCallEvents::notifyRemoteDesktopAccepted(const TrayNoticeData &notice)
{
    postNotice(4579, PLUGIN_ID_KESTOVIEW, notice);
}

void MainCallEvents::refuseRemoteDesktop(const TrayNoticeData &notice)
{
    // Two heap copies are made, one per event: the contacts service gets its notice first, then
    // the chat window through notifyRemoteDesktopRefused.
    postNotice(4623, PLUGIN_ID_CONTACTS, notice);
    notifyRemoteDesktopRefused(notice);
}

void MainCallEvents::notifyRemoteDesktopRefused(const TrayNoticeData &notice)
{
    postNotice(4578, PLUGIN_ID_KESTOVIEW, notice);
}

void MainCallEvents::lookupBiuMessage(const DingMsgData &message, int value)
{
    CMainEventSender::post(4840, to(PLUGIN_ID_KESTOVIEW), CEventPayload::write(heapCopy(message), value));
}

void MainCallEvents::answerAvCall(const QString &id, int answer)
{
    CMainEventSender::send(4747, to(PLUGIN_ID_MOSTRAK), CEventPayload::write(id, answer));
}

void MainCallEvents::sendAvCallFinished(const QString &id, int kind, int answer)
{
    CMainEventSender::send(4869, to(PLUGIN_ID_MOSTRAK), CEventPayload::write(id, kind, answer));
}

void MainCallEvents::notifyAvCallAccepted(const QString &id)
{
    CMainEventSender::send(4875, to(PLUGIN_ID_CONTACTS), CEventPayload::write(id));
}

void MainCallEvents::answerAvInvitation(const QString &id, int kind, bool conference, int answer)
{
    // Worked cases: not a conference, of any kind, gives answerAvCall(id, answer). A conference of
    // kind 3 with answer AvAccepted (1) gives notifyAvCallAccepted. A conference of kind 3 with
    // AvRefused, or of any other kind, gives sendAvCallFinished with kind and answer.
    if (!conference)
        answerAvCall(id, answer);
    else if (kind == 3 && answer == AvAccepted)
        notifyAvCallAccepted(id);
    else
        sendAvCallFinished(id, kind, answer);
}

void MainCallEvents::openVoiceConference()
{
    CMainEventSender::send(4750, to(PLUGIN_ID_QUELLIN));
}

void MainCallEvents::openMultimediaApp1()
{
    CMainEventSender::send(4897, to(PLUGIN_ID_MOSTRAK));
}

void MainCallEvents::openMultimediaApp2()
{
    CMainEventSender::send(4898, to(PLUGIN_ID_MOSTRAK));
}

void MainCallEvents::openMultimediaApp3()
{
    CMainEventSender::send(4899, to(PLUGIN_ID_MOSTRAK));
}

void MainCallEvents::answerFileTransfer(const QString &type, const MessageData &message, const QString &action)
{
    // The message is a heap copy, but type and action go as plain strings in the same payload.
    CMainEventSender::post(4525, to(PLUGIN_ID_KESTOVIEW), CEventPayload::write(type, heapCopy(message), action));
}

void MainCallEvents::sendFileToChat(const QString &a, const QString &b, const QString &c, const QString &d,
                                    const QString &e)
{
    CMainEventSender::send(4498, {QLatin1String(PLUGIN_ID_KESTOVIEW), QLatin1String(PLUGIN_ID_DOVREL)},
                           CEventPayload::write(a, b, c, d, e));
}

void MainCallEvents::openFileManager(const QString &first, const QString &second)
{
    CMainEventSender::send(4584, to(PLUGIN_ID_DOVREL), CEventPayload::write(first, second));
}

void MainCallEvents::downloadFavoriteFile(const QString &key, const QString &fileName, const QString &fileId,
                                          const QString &path, qint64 size)
{
    // size travels as a qint64 alongside the four strings.
    CMainEventSender::send(4725, chatServiceForChatWindow(), CEventPayload::write(key, fileName, fileId, path, size));
}

void MainCallEvents::cancelFavoriteFileDownload(const QString &fileId)
{
    CMainEventSender::send(4292, chatServiceForChatWindow(), CEventPayload::write(fileId));
}

bool MainCallEvents::query4296(const QString &text)
{
    return CMainEventSender::askOne<bool>(4296, chatServiceForChatWindow(), CEventPayload::write(text));
}
