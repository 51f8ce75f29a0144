#include "DBUpdateNamePinyinObject.h"

#include "CChCharacterToPP.h"
#include "CommonFun.h"
#include "DBSignalSender.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

namespace {

// What one kind reads: its statement, the columns that make the key (joined
// by "^") and the column whose text is converted.
struct DBUpdateNamePinyinKindData
{
    const char *statement;
    int keyColumns;
};

const DBUpdateNamePinyinKindData dbUpdateNamePinyinKinds[] = {
    {"SELECT jid, nickname FROM localfriendNew where  nickname !='' and (namePY='' or namePY is null)", 1},
    {"SELECT roomJid, roomName FROM mucrecord where roomJid !='' and roomName !='' and (namePY='' or namePY is null)",
     1},
    {"SELECT servicecode, name FROM servicenumber where name != '' and (namePY='' or namePY is null)", 1},
    {"SELECT channelId, channelName FROM cs_channel where channelName !='' and (namePY='' or namePY is null)", 1},
    {"SELECT jid, mysetname FROM localfriendNew where mysetname != '' and (extension2='' or extension2 is null)", 1},
    {"select memberJid,roomJid,mucsignature from mucmembers where mucsignature !='' and (mucsignaturePY='' or "
     "mucsignaturePY is null) ",
     2},
};

constexpr int dbUpdateNamePinyinKindCount = int(sizeof dbUpdateNamePinyinKinds / sizeof dbUpdateNamePinyinKinds[0]);

QMap<QString, QString> dbUpdateNamePinyinRead(const QSqlDatabase &connection, const DBUpdateNamePinyinKindData &kind)
{
    QMap<QString, QString> result;
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    if (!query.exec(QString::fromLatin1(kind.statement)))
        return result;
    while (query.next()) {
        QStringList keyParts;
        for (int column = 0; column < kind.keyColumns; ++column)
            keyParts << query.value(column).toString();
        const QString key = keyParts.join(QLatin1Char('^'));
        // A joined key always holds its "^"; only a single column can be empty.
        if (key.isEmpty())
            continue;
        result.insert(key, CChCharacterToPP::getPinyin(query.value(kind.keyColumns).toString(), false));
    }
    return result;
}

QMap<QString, QString> dbUpdateNamePinyinReadFile(const QString &dataBasePath, int type)
{
    if (type < 0 || type >= dbUpdateNamePinyinKindCount)
        return {};
    // Runs started together each need a name of their own: the number is
    // drawn atomically.
    const QString connectionName = QStringLiteral("sqlUpdatePYDataBase") + CommonFun::nextSequenceNumber();
    QMap<QString, QString> result;
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        connection.setDatabaseName(dataBasePath);
        // Read-only: a path without a file stays without one, instead of
        // leaving an empty database behind. The wait rides out a writer that
        // holds the file for a moment.
        connection.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (connection.open())
            result = dbUpdateNamePinyinRead(connection, dbUpdateNamePinyinKinds[type]);
        connection.close();
    }
    // Every handle of the connection is gone here, so it leaves the registry
    // for good.
    QSqlDatabase::removeDatabase(connectionName);
    return result;
}

} // namespace

DBUpdateNamePinyinObject::DBUpdateNamePinyinObject(QObject *parent)
    : QObject(parent)
{
}

DBUpdateNamePinyinObject::~DBUpdateNamePinyinObject() = default;

void DBUpdateNamePinyinObject::updateNamePinyin(const QString &dataBasePath, DBSignalSender *sender, int type)
{
    const QMap<QString, QString> idPyData = dbUpdateNamePinyinReadFile(dataBasePath, type);
    if (sender && !idPyData.isEmpty())
        sender->emitIdPyData(type, idPyData);
}

