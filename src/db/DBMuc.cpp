/*
 * Keeps the group chats of the mucrecord table and the per-account list version in
 * mucroomidversion, all on the calling thread's connection. Each reader maps rows through
 * dbMucReadRow, which fills a MucData field only when the row carries its column. That lets SELECT
 * *, the current-group select and the four-column gone-group select share one mapper. Current
 * means localExist 'T' and isExist 'T' or NULL. Single-property writers go through dbMucSet, one
 * UPDATE of every row with the room jid, while saveMucData refreshes those rows first and inserts
 * only when none changed; flags are stored as 0 or 1, classify as decimal text and subOwners as
 * comma-joined text.
 */
#include "DBMuc.h"

#include "CDbStatement.h"
#include "DBConnection.h"

#include <QSqlRecord>

namespace {

// A NULL isExist counts as current, so rows never marked either way are listed; callers append
// further " AND ..." conditions to this WHERE.
const QString dbMucCurrentRows = QStringLiteral(
    "SELECT roomJid,roomName,ownerJid,managerJid,memberCount,createTime,version,classify,noticesubject,"
    "noticecontent,headImage,isOpenBarCode,isOpenJoinValidate,isAutoRelease,isOpenWaterMark,isInnerMuc,"
    "companyCode,namePY,maxUsers,isChatDisable,subOwners FROM mucrecord"
    " WHERE localExist = 'T' AND (isExist = 'T' OR isExist IS NULL)");

QString dbMucText(const QSqlRecord &record, const char *column)
{
    return record.value(QLatin1String(column)).toString();
}

bool dbMucFlag(const QSqlRecord &record, const char *column)
{
    // Only the number 1 reads as true; 0, NULL or a text such as "T" reads false.
    return record.value(QLatin1String(column)).toInt() == 1;
}

QStringList dbMucSplitSubOwners(const QString &text)
{
    // An empty text gives an empty list rather than one empty entry; empty parts inside are kept,
    // so "a,,b" gives three entries.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','), Qt::KeepEmptyParts);
}

// Fills the fields whose columns the row carries; the others keep what the
// record holds. A row without a picture keeps the record's.
void dbMucReadRow(const QSqlRecord &record, MucData &muc)
{
    using TextField = QString MucData::*;
    using FlagField = bool MucData::*;
    // Columns missing from the row, as in narrow selects, are skipped by the contains() tests
    // below, so these tables serve full and partial queries alike.
    static const QList<QPair<const char *, TextField>> texts = {
        {"roomJid", &MucData::roomJid},         {"roomName", &MucData::roomName},
        {"ownerJid", &MucData::ownerJid},       {"managerJid", &MucData::managerJid},
        {"memberCount", &MucData::memberCount}, {"createTime", &MucData::createTime},
        {"version", &MucData::version},         {"noticesubject", &MucData::noticesubject},
        {"noticecontent", &MucData::noticecontent}, {"companyCode", &MucData::companyCode},
        {"namePY", &MucData::namePY},
    };
    static const QList<QPair<const char *, FlagField>> flags = {
        {"isOpenBarCode", &MucData::isOpenBarCode}, {"isOpenJoinValidate", &MucData::isOpenJoinValidate},
        {"isAutoRelease", &MucData::isAutoRelease}, {"isOpenWaterMark", &MucData::isOpenWaterMark},
        {"isInnerMuc", &MucData::isInnerMuc},       {"isChatDisable", &MucData::isChatDisable},
    };
    for (const auto &text : texts) {
        if (record.contains(QLatin1String(text.first)))
            muc.*text.second = dbMucText(record, text.first);
    }
    for (const auto &flag : flags) {
        if (record.contains(QLatin1String(flag.first)))
            muc.*flag.second = dbMucFlag(record, flag.first);
    }
    // Stored as text; anything that is not a decimal number becomes 0.
    if (record.contains(QStringLiteral("classify")))
        muc.classify = dbMucText(record, "classify").toInt();
    if (record.contains(QStringLiteral("maxUsers")))
        muc.maxUsers = record.value(QStringLiteral("maxUsers")).toInt();
    if (record.contains(QStringLiteral("subOwners")))
        muc.subOwners = dbMucSplitSubOwners(dbMucText(record, "subOwners"));
    // Read without a contains() test: an absent column gives an empty text and so also leaves the
    // picture as it was.
    const QString headImage = dbMucText(record, "headImage");
    if (!headImage.isEmpty())
        muc.headImage = headImage;
}

MucData dbMucFromRow(const QSqlRecord &record)
{
    MucData muc;
    dbMucReadRow(record, muc);
    return muc;
}

QMap<QString, MucData> dbMucByJid(const QList<QSqlRecord> &records)
{
    QMap<QString, MucData> result;
    for (const QSqlRecord &record : records) {
        const MucData muc = dbMucFromRow(record);
        // With duplicate rows for one room, the row read last replaces the earlier ones in the
        // map.
        result.insert(muc.roomJid, muc);
    }
    return result;
}

QStringList dbMucFirstColumn(const QList<QSqlRecord> &records)
{
    QStringList result;
    for (const QSqlRecord &record : records)
        result << record.value(0).toString();
    return result;
}

// The last row's first value, or the fallback when there is none.
QVariant dbMucLastValue(CDbStatement &&statement, const QVariant &fallback)
{
    const QList<QSqlRecord> records = statement.records();
    // With duplicate rows of a group, the last one returned by the query decides.
    return records.isEmpty() ? fallback : records.last().value(0);
}

// assignments becomes part of the statement text while the values are bound. The room jid is
// appended last because the WHERE placeholder is the final one, and values is taken by value, so
// the caller's list is untouched.
bool dbMucSet(const char *assignments, QVariantList values, const QString &roomJid)
{
    values << roomJid;
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("UPDATE mucrecord SET ") + QLatin1String(assignments)
                            + QStringLiteral(" WHERE roomJid = ?"),
                        values)
        .exec();
}

// The properties a save refreshes, in the column order of both statements.
QVariantList dbMucSavedValues(const MucData &muc)
{
    // Seventeen values, one per column of dbMucSavedColumns and in its order; flags go in as 0 or
    // 1 and classify as decimal text, matching how dbMucReadRow reads them back.
    return {muc.roomName,
            muc.getManagerJid(),
            muc.memberCount,
            muc.createTime,
            QString::number(muc.classify),
            muc.noticesubject,
            muc.noticecontent,
            muc.getHeadImage(),
            int(muc.isOpenBarCode),
            int(muc.isOpenJoinValidate),
            int(muc.isOpenWaterMark),
            int(muc.isInnerMuc),
            muc.companyCode,
            muc.namePY,
            muc.maxUsers,
            int(muc.isChatDisable),
            muc.getAdminList().join(QLatin1Char(','))};
}

// Shared by the UPDATE column tuple and the INSERT column list in saveMucData, so both stay
// aligned with dbMucSavedValues.
const char dbMucSavedColumns[] = "roomName, managerJid, memberCount, createTime, classify, noticesubject, "
                                 "noticecontent, headImage, isOpenBarCode, isOpenJoinValidate, isOpenWaterMark, "
                                 "isInnerMuc, companyCode, namePY, maxUsers, isChatDisable, subOwners";

} // namespace

namespace DBMuc {

QMap<QString, MucData> getLocalMucs(const QString &jid)
{
    return dbMucByJid(CDbStatement(DB::getDataBase(), dbMucCurrentRows + QStringLiteral(" AND jid = ?"), {jid})
                          .records());
}

QMap<QString, MucData> getNotExistMucs(const QString &jid)
{
    // Only four columns are selected; dbMucReadRow leaves every other field at its default.
    return dbMucByJid(CDbStatement(DB::getDataBase(),
                                   QStringLiteral("SELECT roomJid,roomName,headImage,namePY FROM mucrecord"
                                                  " WHERE jid = ? AND isExist = 'F'"),
                                   {jid})
                          .records());
}

QStringList getNotExistMucJids(const QString &jid)
{
    QStringList result;
    const QStringList jids = dbMucFirstColumn(
        CDbStatement(DB::getDataBase(),
                     QStringLiteral("SELECT roomJid FROM mucrecord WHERE isExist = 'F' AND jid = ?"), {jid})
            .records());
    // Drops empty jids and repeats, keeping the first-seen order.
    for (const QString &roomJid : jids) {
        if (!roomJid.isEmpty() && !result.contains(roomJid))
            result << roomJid;
    }
    return result;
}

QStringList getLocalMucJids()
{
    return dbMucFirstColumn(
        CDbStatement(DB::getDataBase(), QStringLiteral("SELECT roomJid FROM mucrecord WHERE localExist = 'T'"))
            .records());
}

MucData getMucData(const QString &roomJid)
{
    // Starting from MucData(roomJid) keeps the jid when no row matches. When several rows match,
    // each is applied in turn, so later rows overwrite earlier ones except for an empty picture.
    MucData muc(roomJid);
    const QList<QSqlRecord> records =
        CDbStatement(DB::getDataBase(), QStringLiteral("SELECT * FROM mucrecord WHERE roomJid = ?"), {roomJid})
            .records();
    for (const QSqlRecord &record : records)
        dbMucReadRow(record, muc);
    return muc;
}

QList<MucData> searchLocalMucs(const QString &text)
{
    // The statement declares '/' as the LIKE escape, so the pattern text is read with that escape
    // in both comparisons.
    const QString pattern = CDbStatement::containsPattern(text);
    return CDbStatement(DB::getDataBase(),
                        dbMucCurrentRows
                            + QStringLiteral(" AND (roomName LIKE ? ESCAPE '/' OR namePY LIKE ? ESCAPE '/')"),
                        {pattern, pattern})
        .rows<MucData>(dbMucFromRow);
}

QString getMucVersion(const QString &roomJid)
{
    return dbMucLastValue(CDbStatement(DB::getDataBase(),
                                       QStringLiteral("SELECT version FROM mucrecord WHERE roomJid = ?"), {roomJid}),
                          QStringLiteral("-1"))
        .toString();
}

QStringList getSubOwners(const QString &roomJid)
{
    return dbMucSplitSubOwners(
        dbMucLastValue(CDbStatement(DB::getDataBase(),
                                    QStringLiteral("SELECT subOwners FROM mucrecord WHERE roomJid = ?"), {roomJid}),
                       QString())
            .toString());
}

// The table has no unique key on the room jid (older files may even hold
// the same group twice), so there is no upsert: the refresh runs first, and
// the insert adds the row only while no other writer has added it meanwhile.
// No transaction of its own either, so callers may batch saves in theirs.
bool saveMucData(const QString &jid, const MucData &muc)
{
    // One handle for both statements, so the refresh and the insert run on the same connection and
    // inside any transaction the caller has opened there.
    const QSqlDatabase database = DB::getDataBase();
    const QVariantList values = dbMucSavedValues(muc);
    // Eighteen bound values: the seventeen saved properties and the room jid. localExist and
    // isExist are set to 'T', so saving a group marked gone makes it current again.
    CDbStatement refresh(database,
                         QStringLiteral("UPDATE mucrecord SET (") + QLatin1String(dbMucSavedColumns)
                             + QStringLiteral(", localExist, isExist) = (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                              "?, ?, 'T', 'T') WHERE roomJid = ?"),
                         values + QVariantList{muc.roomJid});
    if (!refresh.exec())
        return false;
    // Every row of the group is refreshed, duplicates included; SQLite counts a row as changed
    // even when its values stay the same, so an existing group returns here.
    if (refresh.query().numRowsAffected() > 0)
        return true;
    // Twenty-two bound values: jid, room jid, owner and version, the seventeen saved properties,
    // then the room jid for NOT EXISTS. When another writer added the row meanwhile, nothing is
    // inserted.
    return CDbStatement(database,
                        QStringLiteral("INSERT INTO mucrecord (jid, roomJid, ownerJid, version, topsigntype, "
                                       "topsigndate, localExist, isExist, ")
                            + QLatin1String(dbMucSavedColumns)
                            + QStringLiteral(") SELECT ?, ?, ?, ?, 0, '', 'T', 'T', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                             "?, ?, ?, ?, ?, ? WHERE NOT EXISTS "
                                             "(SELECT 1 FROM mucrecord WHERE roomJid = ?)"),
                        QVariantList{jid, muc.roomJid, muc.ownerJid, muc.version} + values
                            + QVariantList{muc.roomJid})
        .exec();
}

bool updateClassify(const QString &roomJid, int classify)
{
    // Decimal text, as saveMucData stores it; e.g. 3 is stored as "3".
    return dbMucSet("classify = ?", {QString::number(classify)}, roomJid);
}

bool updateHeadImage(const QString &roomJid, const QString &headImage)
{
    return dbMucSet("headImage = ?", {headImage}, roomJid);
}

bool updateChatDisable(const QString &roomJid, bool flag)
{
    // Stored as 0 or 1, the values dbMucFlag reads back.
    return dbMucSet("isChatDisable = ?", {int(flag)}, roomJid);
}

bool updateInnerMuc(const QString &roomJid, bool flag)
{
    return dbMucSet("isInnerMuc = ?", {int(flag)}, roomJid);
}

bool updateOpenBarCode(const QString &roomJid, bool flag)
{
    return dbMucSet("isOpenBarCode = ?", {int(flag)}, roomJid);
}

bool updateOpenJoinValidate(const QString &roomJid, bool flag)
{
    return dbMucSet("isOpenJoinValidate = ?", {int(flag)}, roomJid);
}

bool updateOpenWaterMark(const QString &roomJid, bool flag)
{
    return dbMucSet("isOpenWaterMark = ?", {int(flag)}, roomJid);
}

bool updateManagerJid(const QString &roomJid, const QString &managerJid)
{
    return dbMucSet("managerJid = ?", {managerJid}, roomJid);
}

bool updateNotice(const QString &roomJid, const QString &subject, const QString &content)
{
    return dbMucSet("noticesubject = ?, noticecontent = ?", {subject, content}, roomJid);
}

bool updateSubOwners(const QString &roomJid, const QStringList &subOwners)
{
    // Joined with commas, e.g. {"a","b"} becomes "a,b"; an empty list stores an empty text, which
    // getSubOwners reads back as an empty list.
    return dbMucSet("subOwners = ?", {subOwners.join(QLatin1Char(','))}, roomJid);
}

void updateIsExist(const QString &roomJid, const QString &isExist)
{
    // The result of the update is not passed on.
    dbMucSet("isExist = ?", {isExist}, roomJid);
}

void updateMucVersion(const QString &roomJid, const QString &version)
{
    dbMucSet("version = ?", {version}, roomJid);
}

bool hasMucWithoutNamePY()
{
    // value() yields the first matching row's jid; a non-empty text counts as a match.
    return !CDbStatement(DB::getDataBase(),
                         QStringLiteral("SELECT jid FROM mucrecord WHERE roomJid != '' AND roomName != ''"
                                        " AND (namePY = '' OR namePY IS NULL)"))
                .value()
                .toString()
                .isEmpty();
}

void updateMucNamePY(const QMap<QString, QString> &namePYs)
{
    // Best effort: a pinyin that cannot be written is computed again by the
    // next back-fill, so one failure neither stops nor undoes the others.
    CDbStatement::runBatch(
        DB::getDataBase(),
        [&] {
            // Each dbMucSet result is ignored, and the lambda always reports true to runBatch.
            for (auto it = namePYs.cbegin(); it != namePYs.cend(); ++it)
                dbMucSet("namePY = ?", {it.value()}, it.key());
            return true;
        },
        DB_FAILURE("DBMuc::updateMucNamePY(),ERROR:保存群名拼音失败.count="), QString::number(namePYs.size()));
}

QString getMucListVersion(const QString &myjid)
{
    return CDbStatement(DB::getDataBase(), QStringLiteral("SELECT version FROM mucroomidversion WHERE myjid = ?"),
                        {myjid})
        .value(QStringLiteral("0"))
        .toString();
}

void saveMucListVersion(const QString &myjid, const QString &version)
{
    // The upsert needs a unique index or key on myjid; the statement's result is not returned.
    CDbStatement(DB::getDataBase(),
                 QStringLiteral("INSERT INTO mucroomidversion (myjid, version) VALUES (?, ?)"
                                " ON CONFLICT(myjid) DO UPDATE SET version = excluded.version"),
                 {myjid, version})
        .exec();
}

} // namespace DBMuc
