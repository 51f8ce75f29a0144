/*
 * Thin wrappers that raise each signal from outside the class: every emit method passes its
 * arguments unchanged to one signal, so database code on any thread can announce a result;
 * receivers on other threads get it through a queued connection.
 */
#include "DBSignalSender.h"

#include "RecordMetaType.h"

// The records themselves are registered by their own library; these are the
// containers the signals carry them in.
REGISTER_RECORD_METATYPE("QMultiMap<QString,DBMessageSave>", QMultiMap<QString, DBMessageSave>)
REGISTER_RECORD_METATYPE("QMap<QString,MucMemberData>", QMap<QString, MucMemberData>)
REGISTER_RECORD_METATYPE("QMap<QString,QString>", QMap<QString, QString>)

DBSignalSender::DBSignalSender(QObject *parent)
    : QObject(parent)
{
}

DBSignalSender::~DBSignalSender() = default;

// Runs on the calling thread; a receiver living elsewhere gets its own copy of the map when the
// queued call is delivered.
void DBSignalSender::emitLocalMessageLoaded(const QString &jid, const QMultiMap<QString, DBMessageSave> &messages)
{
    emit signal_localMessageLoaded(jid, messages);
}

void DBSignalSender::emitLocalRoomMembersData(const QString &roomJid, const QMap<QString, MucMemberData> &members)
{
    emit signal_getLocalRoomMembersData(roomJid, members);
}

// Only one signal carries the back-fill results, so receivers tell the kinds apart by type.
void DBSignalSender::emitIdPyData(int type, const QMap<QString, QString> &idPyData)
{
    emit signal_idPyData(type, idPyData);
}

void DBSignalSender::emitLatestFriendData(const QString &searchText, const QList<FriendData> &friends)
{
    emit signal_getLatestFriendData(searchText, friends);
}

void DBSignalSender::emitSearchLocalMucDataByMember(const QString &searchText, const QList<MucData> &mucs)
{
    emit signal_searchLocalMucDataByMember(searchText, mucs);
}
