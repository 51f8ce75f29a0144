// The database library's cost beside raw prepared statements on a plain
// connection in one transaction (the limit): creating the per-user schema in
// an empty file and opening a complete one again; saving 10,000 contacts and
// searching them; saving 1,500 members in each of 50 groups and reading one
// group. The library side calls the table families as the program does;
// the raw side runs the same statements, prepared once, binding values it
// already has.

#include "CBenchRawConnection.h"
#include "CBenchUserDb.h"
#include "CDbStatement.h"
#include "DBConnection.h"
#include "DBFriend.h"
#include "DBMucMember.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kContactCount = 10000;
constexpr int kGroupCount = 50;
// With kGroupCount, this gives 50 × 1,500 = 75,000 member rows per member save round.
constexpr int kMembersPerGroup = 1500;

// The columns a contact save writes, in the order it binds them; all but
// the key and the cooperation flag are updated on a stored contact.
const QStringList kContactColumns{
    "jid",          "mysetname",   "nickname",   "accountuid", "accountno",   "signature",  "samllversion",
    "sex",          "photoname",   "groupid",    "department", "fulldepartment", "profession", "systemmobile",
    "otherphone",   "extensionnum", "mail",      "isemployee", "leaderuid",   "leadername", "worklocation",
    "isAdmin",      "iscooperate", "companycode", "fullversion", "ismyfriend", "isoutsidefriend", "extension1",
    "extension2",   "namePY",      "authType",   "shopName"};

// Builds the raw side's upsert from kContactColumns: 32 columns, 32 placeholders, and an update
// list for the other 30, such as mysetname = excluded.mysetname, so a stored contact keeps its jid
// and iscooperate.
QString contactUpsert()
{
    QStringList placeholders;
    QStringList updates;
    for (const QString &column : kContactColumns) {
        placeholders << QStringLiteral("?");
        if (column != QLatin1String("jid") && column != QLatin1String("iscooperate"))
            updates << column + QStringLiteral(" = excluded.") + column;
    }
    // SQLite accepts ON CONFLICT(jid) only if the schema makes jid unique.
    return QStringLiteral("INSERT INTO localfriendNew (%1) VALUES (%2) ON CONFLICT(jid) DO UPDATE SET %3")
        .arg(kContactColumns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")),
             updates.join(QStringLiteral(", ")));
}

// The search's work: the listed contacts with their two group names whose
// names, numbers or pinyin hold the keyword.
const QString kContactSearch = QStringLiteral(
    "SELECT a.*, b.groupName, c.groupName FROM localfriendNew a "
    "LEFT JOIN grouptable b ON a.groupid = b.groupId LEFT JOIN friendGrouptable c ON a.extension1 = c.groupId "
    "WHERE a.groupid != -1 AND (a.ismyfriend = 1 OR a.isoutsidefriend = 1) AND (a.mysetname LIKE ? ESCAPE '/' "
    "OR a.extension2 LIKE ? ESCAPE '/' OR a.nickname LIKE ? ESCAPE '/' OR a.namePY LIKE ? ESCAPE '/' "
    "OR a.accountno LIKE ? ESCAPE '/' OR a.systemmobile LIKE ? ESCAPE '/' OR a.otherphone LIKE ? ESCAPE '/' "
    "OR a.extensionnum LIKE ? ESCAPE '/')");
// Must equal the number of LIKE places in kContactSearch, because the raw search binds the same
// pattern to each place.
constexpr int kContactSearchPlaces = 8;
// A member save: the stored pair updated, or inserted when there was none.
const QString kMemberUpdate = QStringLiteral(
    "UPDATE mucmembers SET memberName = ?, memberHead = ?, mucsignature = ?, mucsignaturePY = ? "
    "WHERE roomJid = ? AND memberJid = ?");
// Run only when kMemberUpdate changed no row; its places take the pair first, then the four
// details.
const QString kMemberInsert = QStringLiteral(
    "INSERT INTO mucmembers (roomJid, memberJid, memberName, memberHead, mucsignature, mucsignaturePY) "
    "VALUES (?, ?, ?, ?, ?, ?)");
// Reads one room's members, each joined on its jid to the contact with the same jid; the joined
// columns are null where no such contact was saved.
const QString kMemberRead = QStringLiteral(
    "SELECT a.memberJid, a.memberName, a.mucsignature, b.mysetname, b.nickname, b.accountno, b.photoname, "
    "b.samllversion, b.ismyfriend, b.isemployee, b.companycode, b.isoutsidefriend, b.namePY, b.extension2, "
    "a.mucsignaturePY FROM mucmembers a LEFT JOIN localfriendNew b ON a.memberJid = b.jid WHERE a.roomJid = ?");

// Each contact name is one of these plus its index, so the set includes a quote, %, _ and / for
// the keywords to look for; contactName(13) is x/y13.
const QStringList kNames{QStringLiteral("张三"), QStringLiteral("O'Neil"), QStringLiteral("Zoë"),
                         QStringLiteral("100%"), QStringLiteral("a_b"), QStringLiteral("x/y"),
                         QStringLiteral("李小明"), QStringLiteral("Jack Lee")};

QString contactName(int i)
{
    return kNames.at(i % kNames.size()) + QString::number(i);
}

// Fills the fields the library's save takes. The jid u<i>@im.orvane is also the member jid that
// groupMembers uses, so members join to contacts.
FriendData contactData(int i)
{
    const QString name = contactName(i);
    FriendData contact(QStringLiteral("u%1@im.orvane").arg(i));
    contact.groupid = QStringLiteral("1");
    contact.ismyfriend = true;
    contact.card.nickName = name;
    contact.card.employeeCode = QStringLiteral("E%1").arg(i);
    contact.card.sign = QStringLiteral("signature of ") + name;
    contact.card.department = QStringLiteral("研发部/平台组");
    contact.card.mobile = QStringLiteral("1380000%1").arg(i);
    contact.card.email = QStringLiteral("u%1@orvane.example").arg(i);
    contact.card.companyCode = QStringLiteral("C01");
    contact.card.namePY = QStringLiteral("zhangsan%1").arg(i);
    return contact;
}

// The same contact as the values of kContactColumns.
QVariantList contactValues(int i)
{
    const QString name = contactName(i);
    const QString none = QStringLiteral("");
    // Positional: the 32 values follow kContactColumns, for example the E<i> code in accountno and
    // -1 in samllversion and fullversion.
    return {QStringLiteral("u%1@im.orvane").arg(i), none, name, none, QStringLiteral("E%1").arg(i),
            QString(QStringLiteral("signature of ") + name), -1, none, none, QStringLiteral("1"),
            QStringLiteral("研发部/平台组"), none, none, QStringLiteral("1380000%1").arg(i), none, none,
            QStringLiteral("u%1@orvane.example").arg(i), 1, none, none, none, QStringLiteral("false"), 0,
            QStringLiteral("C01"), -1, 1, 0, none, none, QStringLiteral("zhangsan%1").arg(i), 0, none};
}

QString roomJid(int group)
{
    return QStringLiteral("room%1@muc.im.orvane").arg(group);
}

// Every one of the 50 groups gets this same list: members u0 to u1499, who are also the first
// 1,500 contacts.
QList<MucMemberData> groupMembers()
{
    QList<MucMemberData> members;
    for (int i = 0; i < kMembersPerGroup; ++i) {
        MucMemberData member(QStringLiteral("u%1@im.orvane").arg(i));
        member.name = contactName(i);
        member.memberHeadPath = QStringLiteral("/heads/%1.png").arg(i);
        member.mucsignature = QStringLiteral("card ") + member.name;
        member.mucsignaturePY = QStringLiteral("card%1").arg(i);
        members << member;
    }
    return members;
}

// What the library's schema leaves in a file, as statements that can run
// again on a file that has it all.
QStringList schemaStatements()
{
    // A throwaway library database under its own temporary root; its freshly created schema is
    // read back.
    CBenchUserDb db;
    QStringList statements;
    // Declared after db, so the query is destroyed before db closes the library's connections.
    QSqlQuery query(DB::getDataBase());
    // The '/' escape makes the _ literal, so only SQLite's own sqlite_ objects are skipped; type
    // DESC puts tables ahead of indexes.
    query.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite/_%' "
                              "ESCAPE '/' ORDER BY type DESC"));
    while (query.next()) {
        QString statement = query.value(0).toString();
        // IF NOT EXISTS lets the same statements run again on a file that already has the schema,
        // as BM_SchemaReopen_Raw does.
        statement.replace(QStringLiteral("CREATE TABLE "), QStringLiteral("CREATE TABLE IF NOT EXISTS "));
        statement.replace(QStringLiteral("CREATE INDEX "), QStringLiteral("CREATE INDEX IF NOT EXISTS "));
        statements << statement;
    }
    return statements;
}

void rawSchema(const QString &path, const QStringList &statements)
{
    // Each call opens and later removes its own connection, so the raw timings include opening the
    // file.
    CBenchRawConnection raw(path);
    raw.transaction([&] {
        QSqlQuery query(raw.database());
        for (const QString &statement : statements)
            query.exec(statement);
    });
}

// --- schema ---------------------------------------------------------------

void BM_SchemaCreate_Library(benchmark::State &state)
{
    for (auto _ : state) {
        // Making and removing the temporary root and global data stay out of the timing; only
        // open() on an empty root is timed.
        state.PauseTiming();
        {
            CBenchUserDb db(QStringLiteral("bench"), false);
            state.ResumeTiming();
            bool opened = db.open();
            benchmark::DoNotOptimize(opened);
            state.PauseTiming();
        }
        // Timing must be running again before the iteration ends, after db's destructor has closed
        // the connections and removed the root.
        state.ResumeTiming();
    }
}

void BM_SchemaCreate_Raw(benchmark::State &state)
{
    // Read once, outside the timing, from a file the library made.
    const QStringList statements = schemaStatements();
    for (auto _ : state) {
        state.PauseTiming();
        {
            QTemporaryDir dir;
            state.ResumeTiming();
            rawSchema(dir.filePath(QStringLiteral("localDataNew.db")), statements);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void BM_SchemaReopen_Library(benchmark::State &state)
{
    // Opened once by the constructor, so every timed open() finds the complete schema already
    // there.
    CBenchUserDb db;
    for (auto _ : state) {
        bool opened = db.open();
        benchmark::DoNotOptimize(opened);
    }
}

void BM_SchemaReopen_Raw(benchmark::State &state)
{
    const QStringList statements = schemaStatements();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("localDataNew.db"));
    // The first run creates the schema untimed; each timed run then opens the complete file and
    // runs every statement again.
    rawSchema(path, statements);
    for (auto _ : state)
        rawSchema(path, statements);
}

// --- contacts -------------------------------------------------------------

// The program saves a roster in one transaction, one contact at a time.
bool librarySaveContacts()
{
    // The lambda stops at the first contact the library fails to save and returns false; the
    // benchmarks keep runBatch's result only so it is not optimized away.
    return CDbStatement::runBatch(
        DB::getDataBase(),
        [] {
            for (int i = 0; i < kContactCount; ++i) {
                if (!DBFriend::saveFriendData(contactData(i)))
                    return false;
            }
            return true;
        },
        DB_FAILURE("bench::saveContacts(),ERROR:batch failed.count="), QString::number(kContactCount));
}


// Prepared once, as the limit; or anew for every row, which shows what
// preparing costs.
void rawSaveContacts(CBenchRawConnection &raw, bool preparePerRow = false)
{
    const QString upsert = contactUpsert();
    raw.transaction([&] {
        QSqlQuery query(raw.database());
        query.prepare(upsert);
        for (int i = 0; i < kContactCount; ++i) {
            // Preparing again discards the previous preparation, so every row pays for compiling
            // the 32-column upsert.
            if (preparePerRow)
                query.prepare(upsert);
            // The row's values are built inside the timed part, just as contactData is on the
            // library side.
            CBenchRawConnection::bindRow(query, contactValues(i));
            query.exec();
        }
    });
}

void clearTable(const QSqlDatabase &database, const QString &table)
{
    // Runs while timing is paused, so each save round starts from an empty table.
    QSqlQuery(database).exec(QStringLiteral("DELETE FROM ") + table);
}

void BM_ContactsSave_Library(benchmark::State &state)
{
    CBenchUserDb db;
    for (auto _ : state) {
        state.PauseTiming();
        clearTable(DB::getDataBase(), QStringLiteral("localfriendNew"));
        state.ResumeTiming();
        bool saved = librarySaveContacts();
        benchmark::DoNotOptimize(saved);
    }
    state.SetItemsProcessed(state.iterations() * kContactCount);
}

void BM_ContactsSave_Raw(benchmark::State &state, bool preparePerRow)
{
    CBenchUserDb db;
    // The library's connections close first, so the raw connection has the file alone; db keeps
    // the temporary root and its schema until after raw is destroyed.
    db.close();
    CBenchRawConnection raw(db.filePath());
    for (auto _ : state) {
        state.PauseTiming();
        clearTable(raw.database(), QStringLiteral("localfriendNew"));
        state.ResumeTiming();
        rawSaveContacts(raw, preparePerRow);
    }
    state.SetItemsProcessed(state.iterations() * kContactCount);
}

// Each keyword carries one of the characters the names hold, a quote, %, _ or /, besides Chinese
// and one full pinyin value.
const QStringList kKeywords{QStringLiteral("张"), QStringLiteral("O'N"), QStringLiteral("0%"),
                            QStringLiteral("a_"), QStringLiteral("x/"), QStringLiteral("zhangsan99")};

void BM_ContactsSearch_Library(benchmark::State &state)
{
    CBenchUserDb db;
    librarySaveContacts();
    int found = 0;
    for (auto _ : state) {
        for (const QString &keyword : kKeywords)
            found += DBFriend::searchFriends(keyword).size();
    }
    // Rows found per iteration across all six keywords, to set beside the raw side's count.
    state.counters["found"] = double(found) / double(state.iterations());
}

void BM_ContactsSearch_Raw(benchmark::State &state)
{
    CBenchUserDb db;
    db.close();
    CBenchRawConnection raw(db.filePath());
    rawSaveContacts(raw);
    QSqlQuery query(raw.database());
    // Set before the query runs, so the driver need not keep rows for moving backwards.
    query.setForwardOnly(true);
    query.prepare(kContactSearch);
    int found = 0;
    for (auto _ : state) {
        for (const QString &keyword : kKeywords) {
            // One pattern per keyword, bound to all eight places; ESCAPE '/' makes a / in the
            // pattern mark the next character as literal.
            const QString pattern = CDbStatement::containsPattern(keyword);
            for (int place = 0; place < kContactSearchPlaces; ++place)
                query.bindValue(place, pattern);
            query.exec();
            while (query.next()) {
                // Each row is copied into a record, as a reader of the result would take it.
                QSqlRecord record = query.record();
                benchmark::DoNotOptimize(record);
                ++found;
            }
        }
    }
    state.counters["found"] = double(found) / double(state.iterations());
}

// --- group members --------------------------------------------------------

// Each group's member list arrives and is saved as a whole.
void librarySaveMembers(const QList<MucMemberData> &members)
{
    // One library call per group, 50 in all, with the same 1,500 members each time.
    for (int group = 0; group < kGroupCount; ++group)
        DBMucMember::saveMucMembers(roomJid(group), members);
}

void rawSaveMembers(CBenchRawConnection &raw)
{
    // All 50 groups go into one transaction, with the update and the insert each prepared once.
    raw.transaction([&] {
        QSqlQuery update(raw.database());
        update.prepare(kMemberUpdate);
        QSqlQuery insert(raw.database());
        insert.prepare(kMemberInsert);
        for (int group = 0; group < kGroupCount; ++group) {
            for (int i = 0; i < kMembersPerGroup; ++i) {
                const QString name = contactName(i);
                const QVariantList details{name, QStringLiteral("/heads/%1.png").arg(i),
                                           QString(QStringLiteral("card ") + name), QStringLiteral("card%1").arg(i)};
                const QVariantList pair{roomJid(group), QStringLiteral("u%1@im.orvane").arg(i)};
                // The update's places take the details, then the pair; the insert's places take
                // the pair, then the details.
                CBenchRawConnection::bindRow(update, details + pair);
                update.exec();
                // A stored pair is updated and skips the insert; after clearTable none is stored,
                // so each round runs 75,000 updates and 75,000 inserts.
                if (update.numRowsAffected() > 0)
                    continue;
                CBenchRawConnection::bindRow(insert, pair + details);
                insert.exec();
            }
        }
    });
}

void BM_MembersSave_Library(benchmark::State &state)
{
    CBenchUserDb db;
    const QList<MucMemberData> members = groupMembers();
    for (auto _ : state) {
        state.PauseTiming();
        clearTable(DB::getDataBase(), QStringLiteral("mucmembers"));
        state.ResumeTiming();
        librarySaveMembers(members);
    }
    // 75,000 member rows per round.
    state.SetItemsProcessed(state.iterations() * kGroupCount * kMembersPerGroup);
}

void BM_MembersSave_Raw(benchmark::State &state)
{
    CBenchUserDb db;
    db.close();
    CBenchRawConnection raw(db.filePath());
    for (auto _ : state) {
        state.PauseTiming();
        clearTable(raw.database(), QStringLiteral("mucmembers"));
        state.ResumeTiming();
        rawSaveMembers(raw);
    }
    state.SetItemsProcessed(state.iterations() * kGroupCount * kMembersPerGroup);
}

// Every member is a contact too, as in a real group, so the join finds rows.
void BM_MembersReadGroup_Library(benchmark::State &state)
{
    CBenchUserDb db;
    librarySaveContacts();
    // Members are saved after the contacts they join to.
    librarySaveMembers(groupMembers());
    for (auto _ : state) {
        QList<MucMemberData> members = DBMucMember::getMucMembers(roomJid(kGroupCount / 2));
        benchmark::DoNotOptimize(members);
    }
    state.SetItemsProcessed(state.iterations() * kMembersPerGroup);
}

void BM_MembersReadGroup_Raw(benchmark::State &state)
{
    CBenchUserDb db;
    db.close();
    CBenchRawConnection raw(db.filePath());
    rawSaveContacts(raw);
    rawSaveMembers(raw);
    QSqlQuery query(raw.database());
    query.setForwardOnly(true);
    query.prepare(kMemberRead);
    for (auto _ : state) {
        // Bound again each iteration before exec, with the same group the library side reads.
        query.bindValue(0, roomJid(kGroupCount / 2));
        query.exec();
        while (query.next()) {
            QSqlRecord record = query.record();
            benchmark::DoNotOptimize(record);
        }
    }
    state.SetItemsProcessed(state.iterations() * kMembersPerGroup);
}

} // namespace

BENCHMARK(BM_SchemaCreate_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchemaCreate_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchemaReopen_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchemaReopen_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsSave_Library)->Unit(benchmark::kMillisecond);
// BENCHMARK_CAPTURE passes false or true as preparePerRow and appends its label to the benchmark's
// name.
BENCHMARK_CAPTURE(BM_ContactsSave_Raw, prepared_once, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ContactsSave_Raw, prepared_per_row, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsSearch_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsSearch_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MembersSave_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MembersSave_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MembersReadGroup_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MembersReadGroup_Raw)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
