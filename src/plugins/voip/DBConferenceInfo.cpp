/*
 * Conference records go to and come from the voipConferenceInfo table through bound statements on
 * DB::getDataBase(). Saving first looks up the id and inserts only when no row holds it. Reading
 * maps each row back through dbConferenceFromRow, whose column positions follow the SELECT list.
 */
#include "DBConferenceInfo.h"

#include "CDbStatement.h"
#include "CLogManger.h"
#include "DBConnection.h"

#include <QSqlRecord>

namespace {

// Ends every member id in the stored list and is split on again when read, with empty pieces
// dropped: ["a","b"] is stored as "a,b," and read back as ["a","b"], and an empty list is stored
// as an empty text.
const QChar dbConferenceMemberEnd = QLatin1Char(',');

// Each member id followed by a comma, the stored form other readers know.
QString dbConferenceMemberText(const QStringList &members)
{
    QString text;
    for (const QString &member : members)
        text += member + dbConferenceMemberEnd;
    return text;
}

// Column indexes 0 to 5 follow the SELECT order in getAllConfInfo, so a change to either must be
// made in both.
ConfInfoData dbConferenceFromRow(const QSqlRecord &record)
{
    ConfInfoData info;
    info.setConfID(record.value(0).toString());
    info.setCreatUserID(record.value(1).toString());
    info.setCreatTime(record.value(2).toString());
    info.setCallTime(record.value(3).toString());
    info.setMemberList(record.value(4).toString().split(dbConferenceMemberEnd, Qt::SkipEmptyParts));
    // Only 1 means connected: another number or a text reads as never connected.
    info.setIsConnect(record.value(5).toInt() == 1);
    return info;
}

} // namespace

namespace DBConferenceInfo {

bool saveConfInfo(ConfInfoData info)
{
    if (info.getConfID().isEmpty()) {
        LOG_WARN << "DBConferenceInfo::saveConfInfo(): a conference without an id is not stored, creator="
                 << info.getCreatUserID();
        return false;
    }
    CDbStatement existing(DB::getDataBase(),
                          QStringLiteral("SELECT ConfID FROM voipConferenceInfo WHERE ConfID = ?"),
                          {info.getConfID()});
    // A lookup that fails to run, finds no row or finds an empty id goes on to the insert.
    const bool checked = existing.exec();
    if (checked && existing.query().next() && !existing.query().value(0).toString().isEmpty())
        return true;
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("INSERT INTO voipConferenceInfo "
                                       "(ConfID,CreatUserID,CreatTime,CallTime,MemberList,IsConnect) "
                                       "VALUES (?, ?, ?, ?, ?, ?)"),
                        {info.getConfID(), info.getCreatUserID(), info.getCreatTime(), info.getCallTime(),
                         dbConferenceMemberText(info.getMemberList()), info.getIsConnect() ? 1 : 0})
        .exec();
}

QList<ConfInfoData> getAllConfInfo()
{
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("SELECT ConfID,CreatUserID,CreatTime,CallTime,MemberList,IsConnect "
                                       "FROM voipConferenceInfo ORDER BY ConfID DESC"))
        .rows<ConfInfoData>(dbConferenceFromRow);
}

bool deleteConfInfo(const QString &confId)
{
    return CDbStatement(DB::getDataBase(), QStringLiteral("DELETE FROM voipConferenceInfo WHERE ConfID = ?"),
                        {confId})
        .exec();
}

} // namespace DBConferenceInfo
