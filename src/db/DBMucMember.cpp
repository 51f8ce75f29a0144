/*
 * Reads and writes the rows of the mucmembers table, one per room and member jid, and reads each
 * member together with its row in localfriendNew so that lists can show contact data. Every bound
 * text goes through dbMucMemberText, so a null QString is stored and matched as an empty text.
 * Single and multi-member saves go through one path: a DbMucMemberWriteData is built for the kind
 * of save and handed to dbMucMemberUpsert, which updates the pair and inserts only when nothing
 * matched. Multi-row writes run inside CDbStatement::runBatch; their loop stops at the first
 * failure, except in the pinyin back-fill, which carries on.
 */
#include "DBMucMember.h"

#include "CDbStatement.h"
#include "DBConnection.h"

#include <QSqlRecord>

namespace {

// The column order is the index order that dbMucMemberFromRow reads. Columns 0 to 2 and 14 come
// from mucmembers, and 3 to 13 come from the joined contact row, which is all NULL for a member
// who is not a contact. searchMucMembers appends its conditions after the room placeholder, so
// this text must keep ending in its WHERE clause.
const QString dbMucMemberSelect = QStringLiteral(
    "SELECT a.memberJid,a.memberName,a.mucsignature,b.mysetname,b.nickname,b.accountno,b.photoname,"
    "b.samllversion,b.ismyfriend,b.isemployee,b.companycode,b.isoutsidefriend,b.namePY,b.extension2,"
    "a.mucsignaturePY FROM mucmembers a LEFT JOIN localfriendNew b ON a.memberJid = b.jid "
    "WHERE a.roomJid = ?");

// Texts are stored as texts, never as NULL, so that a pair saved without a
// value is still found by its ids and counts as lacking pinyin.
QVariant dbMucMemberText(const QString &value)
{
    // Only a null string is replaced; an empty but non-null string passes through unchanged, and
    // either way the stored text is the same.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// A member as lists show it: the contact's data where the member is a
// contact, the stored member name where the contact has no nickname.
MucMemberData dbMucMemberFromRow(const QSqlRecord &row)
{
    MucMemberData member(row.value(0).toString());
    const QString nickname = row.value(4).toString();
    // For a member who is not a contact, the joined nickname is NULL, which reads as empty, so the
    // stored member name is shown. A contact whose nickname is empty also falls back to the stored
    // name.
    member.name = nickname.isEmpty() ? row.value(1).toString() : nickname;
    member.mucsignature = row.value(2).toString();
    member.mysetname = row.value(3).toString();
    member.accountNo = row.value(5).toString();
    member.setMemberHead(row.value(6).toString());
    // Values below -1 are raised to -1, while the NULL of a member who is not a contact reads as
    // 0.
    member.smallVersion = qMax(row.value(7).toInt(), -1);
    // isMyFriend and isOutsideFriend need exactly 1, but isEmployee takes any non-zero value, so a
    // stored 2 makes an employee but not a friend.
    member.isMyFriend = row.value(8).toInt() == 1;
    member.isEmployee = row.value(9).toInt() != 0;
    member.companyCode = row.value(10).toString();
    member.isOutsideFriend = row.value(11).toInt() == 1;
    member.namePY = row.value(12).toString();
    member.extension2 = row.value(13).toString();
    member.mucsignaturePY = row.value(14).toString();
    return member;
}

// What one save writes to a member's row: the assignments of an existing
// row, and the name, picture, nickname and pinyin of a new one.
struct DbMucMemberWriteData
{
    // SET clause text whose placeholders are filled in order by assignmentValues; the upsert
    // appends the room and member jid for its WHERE.
    QString assignments;
    QVariantList assignmentValues;
    // Four values in the insert's column order: memberName, memberHead, mucsignature,
    // mucsignaturePY. The upsert puts the pair in front of them.
    QVariantList columnValues;
};

// The table has no key on the pair, so no ON CONFLICT can catch a second
// row: the row is updated, and inserted only when there was none. Callers
// run it inside a batch, whose write lock keeps another connection from
// inserting the same pair in between.
bool dbMucMemberUpsert(const QSqlDatabase &database, const QString &roomJid, const QString &memberJid,
                       const DbMucMemberWriteData &write, const DbFailureData &failure)
{
    // Both jids get the same empty-text mapping used when they were stored, so a null jid matches
    // a row that was saved with an empty one.
    const QVariantList pair{dbMucMemberText(roomJid), dbMucMemberText(memberJid)};
    CDbStatement update(database,
                        QStringLiteral("UPDATE mucmembers SET ") + write.assignments +
                            QStringLiteral(" WHERE roomJid = ? AND memberJid = ?"),
                        write.assignmentValues + pair);
    // A failing update returns here, and the insert is not tried.
    if (!update.write(failure, memberJid))
        return false;
    // The WHERE matches every row of the pair, so a pair that already has several rows gets all of
    // them updated and no new one.
    if (update.query().numRowsAffected() > 0)
        return true;
    return CDbStatement(database,
                        QStringLiteral("INSERT INTO mucmembers (roomJid, memberJid, memberName, memberHead, "
                                       "mucsignature, mucsignaturePY) VALUES (?, ?, ?, ?, ?, ?)"),
                        pair + write.columnValues)
        .write(failure, memberJid);
}

DbMucMemberWriteData dbMucMemberWholeRow(const MucMemberData &member)
{
    const QVariantList values{dbMucMemberText(member.name), dbMucMemberText(member.memberHeadPath),
                              dbMucMemberText(member.mucsignature), dbMucMemberText(member.mucsignaturePY)};
    // One list serves both the update and the insert, because the SET order matches the insert's
    // column order after the pair.
    return {QStringLiteral("memberName = ?, memberHead = ?, mucsignature = ?, mucsignaturePY = ?"), values, values};
}

// Only the nickname; its pinyin stays while the nickname does.
DbMucMemberWriteData dbMucMemberNicknameOnly(const QString &mucsignature)
{
    const QVariant value = dbMucMemberText(mucsignature);
    // SQLite evaluates every SET expression against the row as it was, so the CASE sees the old
    // nickname; IS also treats a stored NULL as unequal to any text. For example, old 'Tom' and
    // new 'Tom' keep the pinyin, while new 'Tim' clears it to '' for the back-fill. A new row gets
    // an empty name, picture and pinyin.
    return {QStringLiteral("mucsignaturePY = CASE WHEN mucsignature IS ? THEN mucsignaturePY ELSE '' END, "
                           "mucsignature = ?"),
            {value, value}, {QStringLiteral(""), QStringLiteral(""), value, QStringLiteral("")}};
}

QStringList dbMucMemberJids(const QString &roomJid)
{
    QStringList jids;
    const QList<QSqlRecord> rows =
        CDbStatement(DB::getDataBase(), QStringLiteral("SELECT memberJid FROM mucmembers WHERE roomJid = ?"),
                     {dbMucMemberText(roomJid)})
            .records();
    for (const QSqlRecord &row : rows) {
        const QString jid = row.value(0).toString();
        // Rows saved with a null member jid hold an empty text and are left out here.
        if (!jid.isEmpty())
            jids << jid;
    }
    return jids;
}

} // namespace

namespace DBMucMember {

QList<MucMemberData> getMucMembers(const QString &roomJid)
{
    // There is no ORDER BY, so callers that need a fixed order must sort the list themselves.
    return CDbStatement(DB::getDataBase(), dbMucMemberSelect, {dbMucMemberText(roomJid)})
        .rows<MucMemberData>(dbMucMemberFromRow);
}

QMap<QString, MucMemberData> searchMucMembers(const QString &roomJid, const QString &text)
{
    const QString pattern = CDbStatement::containsPattern(text);
    QVariantList values{dbMucMemberText(roomJid)};
    // The pattern fills the seven LIKE placeholders that follow the room placeholder. Adding or
    // removing a condition in the text below means changing the 7 as well.
    for (int i = 0; i < 7; ++i)
        values << pattern;
    CDbStatement search(DB::getDataBase(),
                        dbMucMemberSelect +
                            QStringLiteral(" AND (b.mysetname LIKE ? ESCAPE '/' OR b.extension2 LIKE ? ESCAPE '/' "
                                           "OR b.nickname LIKE ? ESCAPE '/' OR b.namePY LIKE ? ESCAPE '/' "
                                           "OR b.accountno LIKE ? ESCAPE '/' OR a.mucsignature LIKE ? ESCAPE '/' "
                                           "OR a.mucsignaturePY LIKE ? ESCAPE '/')"),
                        values);
    QMap<QString, MucMemberData> found;
    // The table has no key on the pair, so duplicate rows for one member collapse here into the
    // last one returned.
    for (const MucMemberData &member : search.rows<MucMemberData>(dbMucMemberFromRow))
        found.insert(member.memberJid, member);
    return found;
}

QStringList getMemberJids(const QString &roomJid)
{
    return dbMucMemberJids(roomJid);
}

QStringList getMucMemberJids(const QString &roomJid)
{
    return dbMucMemberJids(roomJid);
}

int getOtherMemberCount(const QString &roomJid, const QString &memberJid)
{
    // This counts rows, not distinct members, so each duplicate row of a member is counted.
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("SELECT count(1) FROM mucmembers WHERE roomJid = ? AND memberJid != ?"),
                        {dbMucMemberText(roomJid), dbMucMemberText(memberJid)})
        .value(0)
        .toInt();
}

QString getMucSignature(const QString &roomJid, const QString &memberJid)
{
    // A member saved without a nickname holds an empty text here, not NULL.
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("SELECT mucsignature FROM mucmembers WHERE roomJid = ? AND memberJid = ? "
                                       "LIMIT 1"),
                        {dbMucMemberText(roomJid), dbMucMemberText(memberJid)})
        .value(QString())
        .toString();
}

bool isMucMembersExist(const QString &roomJid)
{
    // This tests the selected roomJid text, so a room stored under an empty jid reports false even
    // when it has rows.
    return !CDbStatement(DB::getDataBase(),
                         QStringLiteral("SELECT roomJid FROM mucmembers WHERE roomJid = ? LIMIT 1"),
                         {dbMucMemberText(roomJid)})
                .value(QString())
                .toString()
                .isEmpty();
}

bool isMucMemberExist(const QString &roomJid, const QString &memberJid)
{
    // The query selects the constant 1, so, unlike isMucMembersExist, a row stored under empty
    // jids still reports true.
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("SELECT 1 FROM mucmembers WHERE roomJid = ? AND memberJid = ? LIMIT 1"),
                        {dbMucMemberText(roomJid), dbMucMemberText(memberJid)})
        .value()
        .isValid();
}

bool saveMucMembers(const QString &roomJid, const QList<MucMemberData> &members)
{
    // The batch and every statement inside it use this one handle, so they all run on the same
    // connection as the batch's transaction.
    const QSqlDatabase database = DB::getDataBase();
    return CDbStatement::runBatch(
        database,
        [&] {
            for (const MucMemberData &member : members) {
                // The loop stops at the first failing member and hands false to runBatch.
                if (!dbMucMemberUpsert(database, roomJid, member.memberJid, dbMucMemberWholeRow(member),
                                       DB_FAILURE("DBMucMember::saveMucMembers(),ERROR:保存群成员失败.memberJid=")))
                    return false;
            }
            return true;
        },
        DB_FAILURE("DBMucMember::saveMucMembers(),ERROR:保存群成员失败.roomJid="), roomJid);
}

bool saveMucSignature(const QString &roomJid, const QString &memberJid, const QString &mucsignature,
                      const QString &mucsignaturePY)
{
    const QSqlDatabase database = DB::getDataBase();
    const QVariantList values{dbMucMemberText(mucsignature), dbMucMemberText(mucsignaturePY)};
    // A new row gets an empty name and picture before the two given values, matching the insert's
    // column order.
    const DbMucMemberWriteData write{QStringLiteral("mucsignature = ?, mucsignaturePY = ?"), values,
                                     QVariantList{QStringLiteral(""), QStringLiteral("")} + values};
    return CDbStatement::runBatch(
        database,
        [&] {
            return dbMucMemberUpsert(database, roomJid, memberJid, write,
                                     DB_FAILURE("DBMucMember::saveMucSignature(),ERROR:保存群名片失败.memberJid="));
        },
        DB_FAILURE("DBMucMember::saveMucSignature(),ERROR:保存群名片失败.memberJid="), memberJid);
}

bool saveMucSignatures(const QString &roomJid, const QMap<QString, QString> &signatures)
{
    const QSqlDatabase database = DB::getDataBase();
    return CDbStatement::runBatch(
        database,
        [&] {
            for (auto it = signatures.cbegin(); it != signatures.cend(); ++it) {
                // The map is walked in key order. A nickname equal to the stored one keeps its
                // pinyin, and any other nickname clears it.
                if (!dbMucMemberUpsert(database, roomJid, it.key(), dbMucMemberNicknameOnly(it.value()),
                                       DB_FAILURE("DBMucMember::saveMucSignatures(),ERROR:保存群名片失败.memberJid=")))
                    return false;
            }
            return true;
        },
        DB_FAILURE("DBMucMember::saveMucSignatures(),ERROR:保存群名片失败.roomJid="), roomJid);
}

bool updateMemberNameAndHead(const QList<MucMemberData> &members)
{
    const QSqlDatabase database = DB::getDataBase();
    return CDbStatement::runBatch(
        database,
        [&] {
            for (const MucMemberData &member : members) {
                // The WHERE names only memberJid, so the member's row in every room changes. A
                // member who has no row is not an error here.
                CDbStatement update(database,
                                    QStringLiteral("UPDATE mucmembers SET memberName = ?, memberHead = ? "
                                                   "WHERE memberJid = ?"),
                                    {dbMucMemberText(member.name), dbMucMemberText(member.memberHeadPath),
                                     dbMucMemberText(member.memberJid)});
                if (!update.write(DB_FAILURE("DBMucMember::updateMemberNameAndHead(),ERROR:更新群成员失败.memberJid="),
                                  member.memberJid))
                    return false;
            }
            return true;
        },
        DB_FAILURE("DBMucMember::updateMemberNameAndHead(),ERROR:更新群成员失败.count="),
        QString::number(members.size()));
}

bool deleteMucMembers(const QString &roomJid)
{
    // This removes every row of the room, duplicates included.
    return CDbStatement(DB::getDataBase(), QStringLiteral("DELETE FROM mucmembers WHERE roomJid = ?"),
                        {dbMucMemberText(roomJid)})
        .write(DB_FAILURE("DBMucMember::deleteMucMembers(),ERROR:删除群成员失败.roomJid="), roomJid);
}

bool deleteMucMember(const QString &roomJid, const QString &memberJid)
{
    // This removes every row of the pair, duplicates included.
    return CDbStatement(DB::getDataBase(), QStringLiteral("DELETE FROM mucmembers WHERE roomJid = ? AND memberJid = ?"),
                        {dbMucMemberText(roomJid), dbMucMemberText(memberJid)})
        .write(DB_FAILURE("DBMucMember::deleteMucMember(),ERROR:删除群成员失败.memberJid="), memberJid);
}

bool hasSignatureWithoutPY()
{
    // The rows the nickname back-fill picks up, as long as they name a member.
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("SELECT 1 FROM mucmembers WHERE mucsignature != '' AND "
                                       "(mucsignaturePY = '' OR mucsignaturePY IS NULL) AND memberJid != '' LIMIT 1"))
        .value()
        .isValid();
}

bool updateMucSignaturePY(const QMap<QString, QString> &pinyins)
{
    const QSqlDatabase database = DB::getDataBase();
    bool allStored = true;
    // Whatever can be stored is kept: a pinyin that fails is computed again
    // by the next back-fill.
    const bool committed = CDbStatement::runBatch(
        database,
        [&] {
            for (auto it = pinyins.cbegin(); it != pinyins.cend(); ++it) {
                // The key 'm^r' gives member m and room r. With more than one '^', the parts after
                // the second are ignored; a key without '^' is skipped.
                const QStringList parts = it.key().split(QLatin1Char('^'));
                if (parts.size() < 2)
                    continue;
                CDbStatement update(database,
                                    QStringLiteral("UPDATE mucmembers SET mucsignaturePY = ? "
                                                   "WHERE memberJid = ? AND roomJid = ?"),
                                    {dbMucMemberText(it.value()), parts.at(0), parts.at(1)});
                // The write comes first in the &&, so it runs for every entry even after an
                // earlier failure. allStored only records that a failure happened.
                allStored = update.write(DB_FAILURE("DBMucMember::updateMucSignaturePY(),ERROR:更新群名片拼音失败.key="),
                                         it.key()) &&
                            allStored;
            }
            // Returning true whatever failed keeps one bad entry from failing the whole batch;
            // allStored reports those failures to the caller instead.
            return true;
        },
        DB_FAILURE("DBMucMember::updateMucSignaturePY(),ERROR:更新群名片拼音失败.count="),
        QString::number(pinyins.size()));
    // This is false when the batch itself failed or when any single update failed.
    return committed && allStored;
}

} // namespace DBMucMember
