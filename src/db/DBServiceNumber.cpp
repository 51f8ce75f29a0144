/*
 * Reads and writes service accounts in two tables of one layout, servicenumber and
 * localservicenumber, and keeps a per-account version in servicenumberversion. One column array
 * drives the work: each entry pairs a column name with a writer that turns a DBServiceData member
 * into a bound value and a reader that sets the member back. The select builder, the row reader
 * and the upsert all walk that array in the same order. Each statement runs through CDbStatement
 * on DB::getDataBase() with its values bound to placeholders. Table names come only from the two
 * constants here.
 */
#include "DBServiceNumber.h"

#include "CDbStatement.h"
#include "DBConnection.h"

#include <QSqlRecord>
#include <QStringList>

namespace {

// The save compares its table argument with this constant to choose how issub is handled.
const QString dbServiceNumberList = QStringLiteral("servicenumber");
const QString dbServiceNumberLocal = QStringLiteral("localservicenumber");

// A text that was never set is stored as an empty one, which the pinyin
// filters (name != '') treat as the empty text it stands for.
QVariant dbServiceNumberText(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QVariant dbServiceNumberFlag(bool on)
{
    return on ? 1 : 0;
}

bool dbServiceNumberIsOne(const QVariant &value)
{
    // Only exactly 1 reads as true. NULL, 0 and any text that toInt cannot parse all read as
    // false.
    return value.toInt() == 1;
}

// One column of both tables: how a record is written to it and read from it.
struct DBServiceNumberColumnData
{
    // Must be spelled exactly as in the schema, because the save compares it case-sensitively with
    // issub and servicecode.
    const char *column;
    // Captureless lambdas, such as the ones the macros below produce, convert to these plain
    // function pointers.
    QVariant (*write)(const DBServiceData &service);
    void (*read)(DBServiceData &service, const QVariant &value);
};

// Expands to both the write and the read initializer of one entry; the comma between the two
// lambdas separates them inside the entry's braces. A NULL column reads back as an empty QString.
#define DBSERVICENUMBER_TEXT(member)                                                               \
    [](const DBServiceData &s) { return dbServiceNumberText(s.member); },                          \
        [](DBServiceData &s, const QVariant &value) { s.member = value.toString(); }
#define DBSERVICENUMBER_FLAG(member)                                                               \
    [](const DBServiceData &s) { return dbServiceNumberFlag(s.member); },                          \
        [](DBServiceData &s, const QVariant &value) { s.member = dbServiceNumberIsOne(value); }

// The columns of both tables, in the order the readers select them and the
// saves write them.
const DBServiceNumberColumnData dbServiceNumberColumns[] = {
    {"servicecode", DBSERVICENUMBER_TEXT(serviceCode)},
    {"name", DBSERVICENUMBER_TEXT(name)},
    {"description", DBSERVICENUMBER_TEXT(description)},
    {"serviceicon", DBSERVICENUMBER_TEXT(serviceIcon)},
    {"subtype", [](const DBServiceData &s) { return QVariant(s.subType); },
     [](DBServiceData &s, const QVariant &value) { s.subType = value.toInt(); }},
    {"isbindapp", DBSERVICENUMBER_FLAG(isBindApp)},
    {"issub", DBSERVICENUMBER_FLAG(isSub)},
    {"isInteractive",
     [](const DBServiceData &s) { return QVariant(s.isInteractive ? QStringLiteral("T") : QStringLiteral("F")); },
     [](DBServiceData &s, const QVariant &value) { s.isInteractive = value.toString() == QLatin1String("T"); }},
    {"menu", DBSERVICENUMBER_TEXT(menu)},
    {"subject", DBSERVICENUMBER_TEXT(subject)},
    {"contactWay", DBSERVICENUMBER_TEXT(contactWay)},
    {"isFold", DBSERVICENUMBER_FLAG(isFold)},
    {"channelId", DBSERVICENUMBER_TEXT(channelId)},
    {"version", [](const DBServiceData &s) { return dbServiceNumberText(s.version); },
     [](DBServiceData &s, const QVariant &value) {
         // An account stored without a version asks for it afresh.
         s.version = value.toString().isEmpty() ? QStringLiteral("-1") : value.toString();
     }},
    {"namePY", DBSERVICENUMBER_TEXT(namePY)},
    {"isOpenWaterMark", DBSERVICENUMBER_FLAG(isOpenWaterMark)},
};

#undef DBSERVICENUMBER_TEXT
#undef DBSERVICENUMBER_FLAG

// Lets the save find the issub entry, so it must match that entry's spelling exactly.
const char dbServiceNumberSubColumn[] = "issub";

QString dbServiceNumberQuoted(const QString &table)
{
    // Double quotes make the name an SQL identifier. Quotes inside the name are not escaped, and
    // the function is only called with the two table constants above.
    return QLatin1Char('"') + table + QLatin1Char('"');
}

QString dbServiceNumberSelect(const QString &table, const QString &condition)
{
    // For example, with the local table and "WHERE servicecode = ?" this builds SELECT
    // servicecode,name,...,isOpenWaterMark FROM "localservicenumber" WHERE servicecode = ?. An
    // empty condition just leaves a trailing space.
    QStringList columns;
    for (const DBServiceNumberColumnData &column : dbServiceNumberColumns)
        columns << QLatin1String(column.column);
    return QStringLiteral("SELECT %1 FROM %2 %3")
        .arg(columns.join(QLatin1Char(',')), dbServiceNumberQuoted(table), condition);
}

// Starts from the record it is given, so members of DBServiceData that have no column keep their
// values. Every column entry overwrites its member. A column missing from the row reads as an
// invalid value, which gives empty text, 0, false, or "-1" for the version.
DBServiceData dbServiceNumberFromRow(const QSqlRecord &row, DBServiceData service = DBServiceData())
{
    for (const DBServiceNumberColumnData &column : dbServiceNumberColumns)
        column.read(service, row.value(QLatin1String(column.column)));
    return service;
}

QVector<DBServiceData> dbServiceNumberRead(const QString &condition, const QVariantList &values)
{
    // Always reads the list table. The local table is read only by getLocalServiceNumber.
    return CDbStatement(DB::getDataBase(), dbServiceNumberSelect(dbServiceNumberList, condition), values)
        .rows<DBServiceData>([](const QSqlRecord &row) { return dbServiceNumberFromRow(row); })
        .toVector();
}

// One upsert for both tables. The list table marks every new account
// subscribed and never overwrites the flag; the local table stores it.
bool dbServiceNumberSave(const QString &table, const DBServiceData &service)
{
    // For example, saving an unsubscribed account (isSub false) to servicenumber binds issub = 1
    // for a new row and leaves issub out of the SET list, so an existing row keeps its flag. The
    // same call on localservicenumber stores 0.
    const bool keepsSub = table == dbServiceNumberList;
    QStringList columns;
    QStringList placeholders;
    QStringList updates;
    QVariantList values;
    for (const DBServiceNumberColumnData &column : dbServiceNumberColumns) {
        const QString name = QLatin1String(column.column);
        const bool isSub = name == QLatin1String(dbServiceNumberSubColumn);
        columns << name;
        placeholders << QStringLiteral("?");
        values << (isSub && keepsSub ? QVariant(1) : column.write(service));
        // servicecode is the conflict target, so it never appears in the SET list.
        if (name != QLatin1String("servicecode") && !(isSub && keepsSub))
            updates << name + QStringLiteral(" = excluded.") + name;
    }
    // The upsert needs servicecode to be the table's primary key, as the schema declares it. The
    // sixteen placeholders line up with the sixteen bound values.
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT(servicecode) DO UPDATE SET %4")
                            .arg(dbServiceNumberQuoted(table), columns.join(QLatin1Char(',')),
                                 placeholders.join(QStringLiteral(", ")), updates.join(QStringLiteral(", "))),
                        values)
        .exec();
}

} // namespace

namespace DBServiceNumber {

QVector<DBServiceData> getAllServiceNumbers()
{
    return dbServiceNumberRead(QString(), {});
}

QVector<DBServiceData> searchServiceNumbers(const QString &text)
{
    // The same pattern is bound twice, once for each placeholder. Its escaping must use '/' to
    // match the ESCAPE clause.
    const QString pattern = CDbStatement::containsPattern(text);
    return dbServiceNumberRead(QStringLiteral("WHERE name LIKE ? ESCAPE '/' OR namePY LIKE ? ESCAPE '/'"),
                               {pattern, pattern});
}

bool saveServiceNumber(const DBServiceData &service)
{
    return dbServiceNumberSave(dbServiceNumberList, service);
}

bool deleteServiceNumber(const QString &servicecode)
{
    // Removes the row from the list table only; any copy in localservicenumber stays.
    return CDbStatement(DB::getDataBase(), QStringLiteral("DELETE FROM servicenumber WHERE servicecode = ?"),
                        {dbServiceNumberText(servicecode)})
        .exec();
}

bool getLocalServiceNumber(const QString &servicecode, DBServiceData &service)
{
    const QList<QSqlRecord> rows =
        CDbStatement(DB::getDataBase(),
                     dbServiceNumberSelect(dbServiceNumberLocal, QStringLiteral("WHERE servicecode = ?")),
                     {dbServiceNumberText(servicecode)})
            .records();
    // When no row matches, the caller's record is left untouched.
    if (rows.isEmpty())
        return false;
    service = dbServiceNumberFromRow(rows.first(), service);
    return true;
}

bool saveLocalServiceNumber(const DBServiceData &service)
{
    return dbServiceNumberSave(dbServiceNumberLocal, service);
}

QString getServiceNumberVersion(const QString &myjid)
{
    // "-1" is the fallback for an account with no stored version, the same value the row reader
    // gives an empty version.
    return CDbStatement(DB::getDataBase(), QStringLiteral("SELECT version FROM servicenumberversion WHERE myjid = ?"),
                        {dbServiceNumberText(myjid)})
        .value(QStringLiteral("-1"))
        .toString();
}

// An upsert: a stored empty version is replaced like any other.
void saveServiceNumberVersion(const QString &myjid, const QString &version)
{
    // The exec result is dropped, so a failed save is not reported to the caller.
    CDbStatement(DB::getDataBase(),
                 QStringLiteral("INSERT INTO servicenumberversion (myjid, version) VALUES (?, ?)"
                                " ON CONFLICT(myjid) DO UPDATE SET version = excluded.version"),
                 {dbServiceNumberText(myjid), dbServiceNumberText(version)})
        .exec();
}

bool hasServiceWithoutNamePY()
{
    // LIMIT 1 stops at the first named account whose pinyin is empty or NULL. The answer is read
    // from that row's servicecode, so an account with an empty code would read as none.
    return !CDbStatement(DB::getDataBase(),
                         QStringLiteral("SELECT servicecode FROM servicenumber"
                                        " WHERE name != '' AND (namePY = '' OR namePY IS NULL) LIMIT 1"))
                .value()
                .toString()
                .isEmpty();
}

void updateServiceNamePY(QMap<QString, QString> namePY)
{
    const QSqlDatabase database = DB::getDataBase();
    // Each UPDATE matches by servicecode, so a code with no row updates nothing. The size of the
    // map is passed along with the failure text.
    CDbStatement::runBatch(
        database,
        [&] {
            // Best effort: a row that fails leaves the others to be written.
            for (auto entry = namePY.cbegin(); entry != namePY.cend(); ++entry)
                CDbStatement(database, QStringLiteral("UPDATE servicenumber SET namePY = ? WHERE servicecode = ?"),
                             {dbServiceNumberText(entry.value()), dbServiceNumberText(entry.key())})
                    .exec();
            // The per-row results are discarded; runBatch receives only this constant true.
            return true;
        },
        DB_FAILURE("DBServiceNumber::updateServiceNamePY(),ERROR:更新服务号拼音失败.count="),
        QString::number(namePY.size()));
}

} // namespace DBServiceNumber
