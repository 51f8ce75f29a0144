/*
 * Maps contacts between FriendData and the localfriendNew table through two column tables. One
 * lists each selected expression with the function that puts its value into the contact or its
 * card; the other lists each written column with the function that takes its value, and whether an
 * update keeps the stored value. The select text and the upsert statement are each built once from
 * those tables, so a column's place in the query always matches its place in the row or in the
 * bound values. The list and search readers also give the service account its own group name, and
 * the pinyin back-fill writes a whole map in one batch.
 */
#include "DBFriend.h"

#include "CDbStatement.h"
#include "CUrlInfo.h"
#include "CommonFun.h"
#include "DBConnection.h"

#include <QSqlRecord>
#include <QStringList>

namespace {

// Setting key read from the file at CUrlInfo::filePath(); the jid below is used when that setting
// is missing or empty.
const QString dbFriendServiceAccountKey = QStringLiteral("/serviceaccount/jid");
const QString dbFriendServiceAccountDefault = QStringLiteral("zq6005626532");

// One column of the readers' select list and where its value goes.
struct DBFriendReadColumnData
{
    // Put verbatim into the select list; the entry's position in the array is its column index in
    // every row read.
    const char *expression;
    // Stores the value in the contact or in the card; card fields reach the contact only when
    // dbFriendFromRow attaches the whole card at the end.
    void (*read)(FriendData &contact, VcardInfo &card, const QVariant &value);
};

// Builds a reader that stores the value as text in target, a field of contact or card; both
// parameters are cast to void because each expansion uses only one of them.
#define DBFRIEND_TEXT(target)                                                                      \
    [](FriendData &contact, VcardInfo &card, const QVariant &value) {                               \
        (void)contact;                                                                              \
        (void)card;                                                                                 \
        target = value.toString();                                                                  \
    }
// Reader for a column that is selected but not kept, so the columns after it keep their positions.
#define DBFRIEND_SKIP [](FriendData &, VcardInfo &, const QVariant &) {}

// "a" is the contact, "b" its roster group and "c" the group of a friend from
// another enterprise.
const DBFriendReadColumnData dbFriendReadColumns[] = {
    {"a.jid", DBFRIEND_TEXT(contact.jid)},
    {"a.mysetname", DBFRIEND_TEXT(contact.mysetname)},
    {"a.nickname", DBFRIEND_TEXT(card.nickName)},
    {"a.accountuid", DBFRIEND_TEXT(card.userId)},
    {"a.accountno", DBFRIEND_TEXT(card.employeeCode)},
    {"a.issys", DBFRIEND_SKIP},
    {"a.signature", DBFRIEND_TEXT(card.sign)},
    {"a.samllversion", [](FriendData &, VcardInfo &card, const QVariant &value) { card.version = value.toInt(); }},
    {"a.birthday", DBFRIEND_SKIP},
    {"a.sex", DBFRIEND_TEXT(card.sex)},
    {"a.photoname", [](FriendData &, VcardInfo &card, const QVariant &value) { card.setHeadImage(value.toString()); }},
    {"a.groupid", DBFRIEND_TEXT(contact.groupid)},
    {"a.department", DBFRIEND_TEXT(card.department)},
    {"a.fulldepartment", DBFRIEND_TEXT(card.fulldepartment)},
    {"a.profession", DBFRIEND_TEXT(card.duty)},
    {"a.systemmobile", DBFRIEND_TEXT(card.mobile)},
    {"a.otherphone", DBFRIEND_TEXT(card.otherPhone)},
    {"a.extensionnum", DBFRIEND_TEXT(card.extension)},
    {"a.mail", DBFRIEND_TEXT(card.email)},
    {"a.leadername", DBFRIEND_TEXT(card.leaderName)},
    {"a.leaderuid", DBFRIEND_TEXT(card.leaderUserId)},
    {"a.worklocation", DBFRIEND_TEXT(card.location)},
    {"a.isemployee", [](FriendData &, VcardInfo &card, const QVariant &value) { card.isemployee = value.toBool(); }},
    // Stored as the texts "true" and "false".
    {"a.isadmin", [](FriendData &, VcardInfo &card, const QVariant &value) { card.isAdmin = value.toBool(); }},
    {"a.iscooperate", DBFRIEND_SKIP},
    {"a.companycode", DBFRIEND_TEXT(card.companyCode)},
    {"a.ismyfriend", [](FriendData &contact, VcardInfo &, const QVariant &value) { contact.ismyfriend = value.toInt() != 0; }},
    {"a.fullversion", [](FriendData &, VcardInfo &card, const QVariant &value) { card.fullVersion = value.toInt(); }},
    {"a.extension1", DBFRIEND_TEXT(contact.extension1)},
    {"a.extension2", DBFRIEND_TEXT(contact.extension2)},
    {"b.groupName", DBFRIEND_TEXT(contact.groupName)},
    {"a.isoutsidefriend",
     [](FriendData &contact, VcardInfo &, const QVariant &value) { contact.isoutsidefriend = value.toInt() != 0; }},
    {"c.groupName", DBFRIEND_TEXT(contact.friendGroupName)},
    {"a.namePY", DBFRIEND_TEXT(card.namePY)},
    {"a.authType", [](FriendData &, VcardInfo &card, const QVariant &value) { card.authType = value.toInt(); }},
    {"a.shopName", DBFRIEND_TEXT(card.shopName)},
};

#undef DBFRIEND_TEXT
#undef DBFRIEND_SKIP

// A text that was never set is stored as an empty one, so that the filters
// (groupid != -1, nickname != '') treat it as the empty text it stands for.
QVariant dbFriendText(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// Flags are stored as the integers 1 and 0, which the listed-contact filter tests with = 1 and the
// readers turn back with != 0.
QVariant dbFriendFlag(bool on)
{
    return on ? 1 : 0;
}

// One column that a save writes. The kept ones are written for a new contact
// only; a stored contact keeps what it has there.
struct DBFriendWriteColumnData
{
    // Put verbatim into the insert list and, unless the column is kept, into the update list.
    const char *column;
    // Gives the value to bind; values are bound in the array's order, which is also the order of
    // the placeholders.
    QVariant (*value)(const FriendData &contact);
    // When true the column is left out of the ON CONFLICT update; jid is marked so as well, since
    // it is the conflict key itself.
    bool keptOnUpdate;
};

// Every column a save writes, in bind order; the reader's issys and birthday have no entry here,
// so a save never writes them.
const DBFriendWriteColumnData dbFriendWriteColumns[] = {
    {"jid", [](const FriendData &c) { return dbFriendText(c.jid); }, true},
    {"mysetname", [](const FriendData &c) { return dbFriendText(c.mysetname); }, false},
    {"nickname", [](const FriendData &c) { return dbFriendText(c.card.nickName); }, false},
    {"accountuid", [](const FriendData &c) { return dbFriendText(c.card.userId); }, false},
    {"accountno", [](const FriendData &c) { return dbFriendText(c.card.employeeCode); }, false},
    {"signature", [](const FriendData &c) { return dbFriendText(c.card.sign); }, false},
    {"samllversion", [](const FriendData &c) { return QVariant(c.card.version); }, false},
    {"sex", [](const FriendData &c) { return dbFriendText(c.card.sex); }, false},
    {"photoname", [](const FriendData &c) { return dbFriendText(c.card.photoName); }, false},
    {"groupid", [](const FriendData &c) { return dbFriendText(c.groupid); }, false},
    {"department", [](const FriendData &c) { return dbFriendText(c.card.department); }, false},
    {"fulldepartment", [](const FriendData &c) { return dbFriendText(c.card.fulldepartment); }, false},
    {"profession", [](const FriendData &c) { return dbFriendText(c.card.duty); }, false},
    {"systemmobile", [](const FriendData &c) { return dbFriendText(c.card.mobile); }, false},
    {"otherphone", [](const FriendData &c) { return dbFriendText(c.card.otherPhone); }, false},
    {"extensionnum", [](const FriendData &c) { return dbFriendText(c.card.extension); }, false},
    {"mail", [](const FriendData &c) { return dbFriendText(c.card.email); }, false},
    {"isemployee", [](const FriendData &c) { return dbFriendFlag(c.card.isemployee); }, false},
    {"leaderuid", [](const FriendData &c) { return dbFriendText(c.card.leaderUserId); }, false},
    {"leadername", [](const FriendData &c) { return dbFriendText(c.card.leaderName); }, false},
    {"worklocation", [](const FriendData &c) { return dbFriendText(c.card.location); }, false},
    {"isAdmin", [](const FriendData &c) { return QVariant(c.card.isAdmin ? QStringLiteral("true") : QStringLiteral("false")); }, false},
    // Changed only by updateCooperate.
    {"iscooperate", [](const FriendData &) { return QVariant(0); }, true},
    {"companycode", [](const FriendData &c) { return dbFriendText(c.card.companyCode); }, false},
    {"fullversion", [](const FriendData &c) { return QVariant(c.card.fullVersion); }, false},
    {"ismyfriend", [](const FriendData &c) { return dbFriendFlag(c.ismyfriend); }, false},
    {"isoutsidefriend", [](const FriendData &c) { return dbFriendFlag(c.isoutsidefriend); }, false},
    {"extension1", [](const FriendData &c) { return dbFriendText(c.extension1); }, false},
    {"extension2", [](const FriendData &c) { return dbFriendText(c.extension2); }, false},
    {"namePY", [](const FriendData &c) { return dbFriendText(c.card.namePY); }, false},
    {"authType", [](const FriendData &c) { return QVariant(c.card.authType); }, false},
    {"shopName", [](const FriendData &c) { return dbFriendText(c.card.shopName); }, false},
};

// Builds the select list from dbFriendReadColumns once and appends the caller's text, which may be
// a WHERE clause or nothing. The left joins keep a contact whose group ids match no group; its
// group names are then read from NULL columns.
QString dbFriendSelect(const QString &condition)
{
    // A static local is initialised once even when several threads call at the same time, so every
    // caller sees the finished text.
    static const QString select = []() -> QString {
        QStringList expressions;
        for (const DBFriendReadColumnData &column : dbFriendReadColumns)
            expressions << QString::fromLatin1(column.expression);
        return QStringLiteral("SELECT ") + expressions.join(QStringLiteral(", ")) +
               QStringLiteral(" FROM localfriendNew a LEFT JOIN grouptable b ON a.groupid = b.groupId "
                              "LEFT JOIN friendGrouptable c ON a.extension1 = c.groupId ");
    }();
    return select + condition;
}

// Listed contacts: friends of either kind that sit in a roster group.
const QString dbFriendListedCondition =
    QStringLiteral("a.groupid != -1 AND (a.ismyfriend = 1 OR a.isoutsidefriend = 1)");

// Reads columns by position in the array's order, so row.value(n) belongs to the n-th entry of
// dbFriendReadColumns; adding a column means adding one entry there and nothing else.
FriendData dbFriendFromRow(const QSqlRecord &row)
{
    FriendData contact;
    VcardInfo card;
    int position = 0;
    for (const DBFriendReadColumnData &column : dbFriendReadColumns)
        column.read(contact, card, row.value(position++));
    // Attached only after every column is read, so setVcardInfo sees all card fields together.
    contact.setVcardInfo(card);
    return contact;
}

// Runs the joined select with the condition and values, then gives each row whose jid equals the
// service account's the group name below, whatever group is stored for it.
QList<FriendData> dbFriendListed(const QString &condition, const QVariantList &values)
{
    // Read once per call and not per row, since serviceAccountJid reads the settings file each
    // time.
    const QString serviceJid = DBFriend::serviceAccountJid();
    QList<FriendData> contacts =
        CDbStatement(DB::getDataBase(), dbFriendSelect(condition), values).rows<FriendData>(dbFriendFromRow);
    for (FriendData &contact : contacts) {
        if (contact.jid == serviceJid)
            contact.groupName = QStringLiteral("服务号");
    }
    return contacts;
}

// The first column of the contact's row, or the fallback without one.
QVariant dbFriendColumn(const char *column, const QString &jid, const QVariant &fallback)
{
    // The column name goes into the statement text and the jid is bound; callers pass only fixed
    // column names from this file.
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("SELECT %1 FROM localfriendNew WHERE jid = ?").arg(QLatin1String(column)),
                        {dbFriendText(jid)})
        .value(fallback);
}

// The assignments hold their own placeholders; values binds those first and the jid last, to match
// the trailing WHERE jid = ?. A jid with no row matches nothing.
bool dbFriendUpdate(const char *assignments, const QVariantList &values)
{
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("UPDATE localfriendNew SET %1 WHERE jid = ?").arg(QLatin1String(assignments)),
                        values)
        .exec();
}

// True when the condition matches a row: the first matching jid is read, and with no row the value
// comes back as an empty text.
bool dbFriendHasRow(const char *condition)
{
    return !CDbStatement(DB::getDataBase(),
                         QStringLiteral("SELECT jid FROM localfriendNew WHERE %1 LIMIT 1").arg(QLatin1String(condition)))
                .value()
                .toString()
                .isEmpty();
}

// Writes each entry, jid to pinyin, into the named column inside one runBatch call; the statement
// text is built once and bound per entry with the pinyin first and the jid second. The entry count
// goes with the failure log.
void dbFriendWritePinyin(const char *column, const QMap<QString, QString> &pinyin, const DbFailureData &failure)
{
    const QSqlDatabase database = DB::getDataBase();
    const QString statement = QStringLiteral("UPDATE localfriendNew SET %1 = ? WHERE jid = ?").arg(QLatin1String(column));
    CDbStatement::runBatch(
        database,
        [&] {
            // Best effort: a row that fails leaves the others to be written.
            for (auto entry = pinyin.cbegin(); entry != pinyin.cend(); ++entry)
                CDbStatement(database, statement, {dbFriendText(entry.value()), dbFriendText(entry.key())}).exec();
            // Success whatever each row did, so one row's failure is not treated as the batch's.
            return true;
        },
        failure, QString::number(pinyin.size()));
}

} // namespace

namespace DBFriend {

QString serviceAccountJid()
{
    // Read afresh on every call: a private reader of the file, so worker
    // threads never share the URL table's one.
    const QString jid =
        CommonFun::getConfigValue(CUrlInfo::filePath(), dbFriendServiceAccountKey).toString();
    return jid.isEmpty() ? dbFriendServiceAccountDefault : jid;
}

FriendData getFriendData(const QString &jid)
{
    // The jid is bound through dbFriendText, so a null jid looks for a stored empty one; of
    // several matches only the first is returned.
    const QList<FriendData> found = CDbStatement(DB::getDataBase(), dbFriendSelect(QStringLiteral("WHERE a.jid = ?")),
                                                 {dbFriendText(jid)})
                                        .rows<FriendData>(dbFriendFromRow);
    return found.isEmpty() ? FriendData() : found.first();
}

QList<FriendData> getAllFriends()
{
    // No ORDER BY is given, so the rows come back in whatever order the query yields.
    return dbFriendListed(QStringLiteral("WHERE ") + dbFriendListedCondition, {});
}

QMap<QString, FriendData> searchFriends(const QString &text)
{
    // Eight columns, each tested with LIKE against the same contains-pattern, so a match in any
    // one of them is enough.
    static const char *const searched[] = {"a.mysetname", "a.extension2", "a.nickname",   "a.namePY",
                                           "a.accountno", "a.systemmobile", "a.otherphone", "a.extensionnum"};
    QStringList matches;
    QVariantList values;
    const QString pattern = CDbStatement::containsPattern(text);
    for (const char *column : searched) {
        // The escape character declared here must be the one containsPattern puts before %, _ and
        // /, or those would act as wildcards again.
        matches << QLatin1String(column) + QStringLiteral(" LIKE ? ESCAPE '/'");
        values << pattern;
    }
    QMap<QString, FriendData> result;
    // The OR group is put in parentheses so the listed-contact filter applies to every match and
    // not only to the first.
    const QString condition =
        QStringLiteral("WHERE %1 AND (%2)").arg(dbFriendListedCondition, matches.join(QStringLiteral(" OR ")));
    // Keyed by jid, so a contact appears once however many columns matched.
    for (const FriendData &contact : dbFriendListed(condition, values))
        result.insert(contact.jid, contact);
    return result;
}

bool isFriendExist(const QString &jid)
{
    // A stored empty jid counts as absent, the same as a missing row, whose fallback is a null
    // variant.
    return !dbFriendColumn("jid", jid, QVariant()).toString().isEmpty();
}

int getFullVersion(const QString &jid)
{
    return dbFriendColumn("fullversion", jid, -1).toInt();
}

int getSmallVersion(const QString &jid)
{
    return dbFriendColumn("samllversion", jid, -1).toInt();
}

bool saveFriendData(const FriendData &friendData)
{
    // An empty jid would create or update a row keyed by the empty text, so it is refused before
    // any statement runs.
    if (friendData.jid.isEmpty())
        return false;
    // Built on first use: the table holds 32 columns, 2 of them kept, so the statement has 32
    // placeholders and 30 assignments of the form name = excluded.name.
    static const QString statement = []() -> QString {
        QStringList columns;
        QStringList placeholders;
        QStringList updates;
        for (const DBFriendWriteColumnData &column : dbFriendWriteColumns) {
            const QString name = QString::fromLatin1(column.column);
            columns << name;
            placeholders << QStringLiteral("?");
            if (!column.keptOnUpdate)
                updates << name + QStringLiteral(" = excluded.") + name;
        }
        return QStringLiteral("INSERT INTO localfriendNew (%1) VALUES (%2) ON CONFLICT(jid) DO UPDATE SET %3")
            .arg(columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")),
                 updates.join(QStringLiteral(", ")));
    }();
    // Values taken from the contact in the same array order as the columns and placeholders above.
    QVariantList values;
    for (const DBFriendWriteColumnData &column : dbFriendWriteColumns)
        values << column.value(friendData);
    return CDbStatement(DB::getDataBase(), statement, values).exec();
}

bool clearFriendFlag(const QString &jid, bool innerFriend)
{
    // Only the flag is cleared; once both flags are 0 the contact drops out of the list and the
    // search, since the listed filter needs one of them.
    return dbFriendUpdate(innerFriend ? "ismyfriend = 0" : "isoutsidefriend = 0", {dbFriendText(jid)});
}

bool updateCooperate(const QString &jid, bool cooperate)
{
    // saveFriendData writes 0 here for a new row only, so the value set here survives later saves.
    return dbFriendUpdate("iscooperate = ?", {dbFriendFlag(cooperate), dbFriendText(jid)});
}

bool updateMySetName(const QString &jid, const QString &mysetname, const QString &mysetnamePY)
{
    // The remark name and its pinyin change in one statement, so the row never holds one without
    // the other's new value.
    return dbFriendUpdate("mysetname = ?, extension2 = ?",
                          {dbFriendText(mysetname), dbFriendText(mysetnamePY), dbFriendText(jid)});
}

bool updatePhotoName(const QString &jid, const QString &photoname)
{
    return dbFriendUpdate("photoname = ?", {dbFriendText(photoname), dbFriendText(jid)});
}

bool updateSmallVersion(const QString &jid, int version)
{
    return dbFriendUpdate("samllversion = ?", {version, dbFriendText(jid)});
}

bool hasFriendWithoutNamePY()
{
    // A NULL pinyin has to be tested on its own, since NULL = '' is not true in SQL.
    return dbFriendHasRow("nickname != '' AND (namePY = '' OR namePY IS NULL)");
}

bool hasFriendWithoutMySetNamePY()
{
    return dbFriendHasRow("mysetname != '' AND (extension2 = '' OR extension2 IS NULL)");
}

void updateFriendNamePY(QMap<QString, QString> namePY)
{
    // The map is written into namePY; the failure log carries the number of entries.
    dbFriendWritePinyin("namePY", namePY, DB_FAILURE("DBFriend::updateFriendNamePY(),ERROR:更新昵称拼音失败.count="));
}

void updateMySetNamePY(QMap<QString, QString> mySetNamePY)
{
    // Same back-fill as above, into extension2, which holds the remark name's pinyin.
    dbFriendWritePinyin("extension2", mySetNamePY,
                        DB_FAILURE("DBFriend::updateMySetNamePY(),ERROR:更新备注名拼音失败.count="));
}

} // namespace DBFriend
