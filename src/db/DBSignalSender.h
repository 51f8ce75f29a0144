#pragma once

#include "DBMessageSave.h"
#include "FriendData.h"
#include "MucData.h"
#include "MucMemberData.h"

#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QString>

// Announces what database work produced away from its caller: the work emits
// on its own thread, the receivers get the values on theirs. Every argument
// type of the signals is registered with the meta-type system when the
// library loads, so queued connections need no set-up by the receiver.
class DBSignalSender : public QObject
{
    Q_OBJECT

public:
    explicit DBSignalSender(QObject *parent = nullptr);
    ~DBSignalSender() override;

    void emitLocalMessageLoaded(const QString &jid, const QMultiMap<QString, DBMessageSave> &messages);
    void emitLocalRoomMembersData(const QString &roomJid, const QMap<QString, MucMemberData> &members);
    // type is the pinyin back-fill's kind (0 to 5), the map goes from a row's
    // key to the pinyin of its name.
    void emitIdPyData(int type, const QMap<QString, QString> &idPyData);
    void emitLatestFriendData(const QString &searchText, const QList<FriendData> &friends);
    void emitSearchLocalMucDataByMember(const QString &searchText, const QList<MucData> &mucs);

signals:
    void signal_localMessageLoaded(QString strJid, QMultiMap<QString, DBMessageSave> dbMessage);
    void signal_getLocalRoomMembersData(QString strRoomJid, QMap<QString, MucMemberData> mspMucMemberData);
    void signal_idPyData(int nType, QMap<QString, QString> mapIdPYData);
    void signal_getLatestFriendData(QString strSearhText, QList<FriendData> listFriendData);
    void signal_searchLocalMucDataByMember(QString strSearhText, QList<MucData> listMucData);
};
