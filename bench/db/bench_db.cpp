// The database library's cost beside raw prepared statements on a plain
// connection in one transaction (the limit): creating the per-user schema in
// an empty file and opening a complete one again; saving 10,000 contacts and
// searching them; saving 1,500 members in each of 50 groups and reading one
// group. The library side saves the way the table families do, one bound
// statement of the helper per row inside its batch.

#include "CDbStatement.h"
#include "CGlobalData.h"
#include "CommonFun.h"
#include "DBConnection.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kContactCount = 10000;
constexpr int kGroupCount = 50;
constexpr int kMembersPerGroup = 1500;
const QString kUser = QStringLiteral("bench");
const QString kRawConnection = QStringLiteral("bench_db_raw");

const QString kContactUpsert = QStringLiteral(
    "INSERT INTO localfriendNew (jid, mysetname, nickname, accountno, signature, department, systemmobile, mail, "
    "companycode, namePY) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
    "ON CONFLICT(jid) DO UPDATE SET mysetname = excluded.mysetname, nickname = excluded.nickname, "
    "accountno = excluded.accountno, signature = excluded.signature, department = excluded.department, "
    "systemmobile = excluded.systemmobile, mail = excluded.mail, companycode = excluded.companycode, "
    "namePY = excluded.namePY");
const QString kContactSearch = QStringLiteral(
    "SELECT jid, nickname, namePY FROM localfriendNew "
    "WHERE nickname LIKE ? ESCAPE '/' OR namePY LIKE ? ESCAPE '/' OR accountno LIKE ? ESCAPE '/'");
const QString kMemberClear = QStringLiteral("DELETE FROM mucmembers WHERE roomJid = ?");
const QString kMemberInsert = QStringLiteral(
    "INSERT INTO mucmembers (roomJid, memberJid, memberName, memberHead, mucsignature, mucsignaturePY) "
    "VALUES (?, ?, ?, ?, ?, ?)");
const QString kMemberRead = QStringLiteral(
    "SELECT memberJid, memberName, memberHead, mucsignature FROM mucmembers WHERE roomJid = ?");

const QStringList kNames{QStringLiteral("张三"), QStringLiteral("O'Neil"), QStringLiteral("Zoë"),
                         QStringLiteral("100%"), QStringLiteral("a_b"), QStringLiteral("x/y"),
                         QStringLiteral("李小明"), QStringLiteral("Jack Lee")};

QVariantList contactValues(int i)
{
    const QString name = kNames.at(i % kNames.size()) + QString::number(i);
    return {QStringLiteral("u%1@im.orvane").arg(i), name, name, QStringLiteral("E%1").arg(i),
            QString(QStringLiteral("signature of ") + name), QStringLiteral("研发部/平台组"), QStringLiteral("1380000%1").arg(i),
            QStringLiteral("u%1@orvane.example").arg(i), QStringLiteral("C01"), QStringLiteral("zhangsan%1").arg(i)};
}

QString roomJid(int group)
{
    return QStringLiteral("room%1@muc.im.orvane").arg(group);
}

QVariantList memberValues(int group, int i)
{
    const QString name = kNames.at(i % kNames.size()) + QString::number(i);
    return {roomJid(group), QStringLiteral("u%1@im.orvane").arg(i), name, QStringLiteral("/heads/%1.png").arg(i),
            QString(QStringLiteral("card ") + name), QString(QStringLiteral("card") + QString::number(i))};
}

// A published global data object and a temporary data root; the user's
// file is opened through the library as the program opens it.
class CBenchUserDb
{
public:
    CBenchUserDb() { CommonFun::setGlobalData(&m_data); }
    ~CBenchUserDb()
    {
        DB::closeAllDataBase();
        CommonFun::setGlobalData(nullptr);
    }

    bool open() { return DB::initByUserName(kUser, m_root.path(), true); }
    QString filePath() const { return DB::userDataBasePath(kUser, m_root.path()); }
    QString root() const { return m_root.path(); }

private:
    CGlobalData m_data;
    QTemporaryDir m_root;
};

// A plain connection of its own to a file, gone again at the end.
class CRawConnection
{
public:
    explicit CRawConnection(const QString &path)
    {
        m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kRawConnection);
        m_database.setDatabaseName(path);
        m_database.open();
        // The durability the library's connections run with, so only the
        // statements differ.
        QSqlQuery(m_database).exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    }
    ~CRawConnection()
    {
        m_database.close();
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(kRawConnection);
    }
    QSqlDatabase &database() { return m_database; }

    // The work between one BEGIN and COMMIT.
    template <typename Work>
    void transaction(Work work)
    {
        m_database.transaction();
        work();
        m_database.commit();
    }

private:
    QSqlDatabase m_database;
};

// What the library's schema leaves in a file, as statements that can run
// again on a file that has it all.
QStringList schemaStatements()
{
    CBenchUserDb db;
    db.open();
    QStringList statements;
    QSqlQuery query(DB::getDataBase());
    query.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite/_%' "
                              "ESCAPE '/' ORDER BY type DESC"));
    while (query.next()) {
        QString statement = query.value(0).toString();
        statement.replace(QStringLiteral("CREATE TABLE "), QStringLiteral("CREATE TABLE IF NOT EXISTS "));
        statement.replace(QStringLiteral("CREATE INDEX "), QStringLiteral("CREATE INDEX IF NOT EXISTS "));
        statements << statement;
    }
    return statements;
}

void rawSchema(const QString &path, const QStringList &statements)
{
    CRawConnection raw(path);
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
        state.PauseTiming();
        {
            CBenchUserDb db;
            state.ResumeTiming();
            bool opened = db.open();
            benchmark::DoNotOptimize(opened);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void BM_SchemaCreate_Raw(benchmark::State &state)
{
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
    CBenchUserDb db;
    db.open();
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
    rawSchema(path, statements);
    for (auto _ : state)
        rawSchema(path, statements);
}

// --- contacts -------------------------------------------------------------

bool librarySaveContacts(const QSqlDatabase &database)
{
    return CDbStatement::runBatch(
        database,
        [&] {
            for (int i = 0; i < kContactCount; ++i) {
                if (!CDbStatement(database, kContactUpsert, contactValues(i))
                         .write(DB_FAILURE("bench::saveContacts(),ERROR:save failed.jid="), QString::number(i)))
                    return false;
            }
            return true;
        },
        DB_FAILURE("bench::saveContacts(),ERROR:batch failed.count="), QString::number(kContactCount));
}

void bindRow(QSqlQuery &query, const QVariantList &values)
{
    for (int column = 0; column < values.size(); ++column)
        query.bindValue(column, values.at(column));
}

// Prepared once, as the limit; or anew for every row as the helper does,
// which shows what the difference to the limit is made of.
void rawSaveContacts(CRawConnection &raw, bool preparePerRow = false)
{
    raw.transaction([&] {
        QSqlQuery query(raw.database());
        query.prepare(kContactUpsert);
        for (int i = 0; i < kContactCount; ++i) {
            if (preparePerRow)
                query.prepare(kContactUpsert);
            bindRow(query, contactValues(i));
            query.exec();
        }
    });
}

void clearTable(const QSqlDatabase &database, const QString &table)
{
    QSqlQuery(database).exec(QStringLiteral("DELETE FROM ") + table);
}

void BM_ContactsSave_Library(benchmark::State &state)
{
    CBenchUserDb db;
    db.open();
    for (auto _ : state) {
        state.PauseTiming();
        clearTable(DB::getDataBase(), QStringLiteral("localfriendNew"));
        state.ResumeTiming();
        bool saved = librarySaveContacts(DB::getDataBase());
        benchmark::DoNotOptimize(saved);
    }
    state.SetItemsProcessed(state.iterations() * kContactCount);
}

void BM_ContactsSave_Raw(benchmark::State &state, bool preparePerRow)
{
    CBenchUserDb db;
    db.open();
    DB::closeAllDataBase();
    CRawConnection raw(db.filePath());
    for (auto _ : state) {
        state.PauseTiming();
        clearTable(raw.database(), QStringLiteral("localfriendNew"));
        state.ResumeTiming();
        rawSaveContacts(raw, preparePerRow);
    }
    state.SetItemsProcessed(state.iterations() * kContactCount);
}

const QStringList kKeywords{QStringLiteral("张"), QStringLiteral("O'N"), QStringLiteral("0%"),
                            QStringLiteral("a_"), QStringLiteral("x/"), QStringLiteral("zhangsan99")};

void BM_ContactsSearch_Library(benchmark::State &state)
{
    CBenchUserDb db;
    db.open();
    librarySaveContacts(DB::getDataBase());
    int found = 0;
    for (auto _ : state) {
        for (const QString &keyword : kKeywords) {
            const QString pattern = CDbStatement::containsPattern(keyword);
            found += CDbStatement(DB::getDataBase(), kContactSearch, {pattern, pattern, pattern}).records().size();
        }
    }
    state.counters["found"] = double(found) / double(state.iterations());
}

void BM_ContactsSearch_Raw(benchmark::State &state)
{
    CBenchUserDb db;
    db.open();
    DB::closeAllDataBase();
    CRawConnection raw(db.filePath());
    rawSaveContacts(raw);
    QSqlQuery query(raw.database());
    query.prepare(kContactSearch);
    int found = 0;
    for (auto _ : state) {
        for (const QString &keyword : kKeywords) {
            QString escaped = keyword;
            escaped.replace(QLatin1Char('/'), QStringLiteral("//"));
            escaped.replace(QLatin1Char('%'), QStringLiteral("/%"));
            escaped.replace(QLatin1Char('_'), QStringLiteral("/_"));
            const QString pattern = QLatin1Char('%') + escaped + QLatin1Char('%');
            for (int column = 0; column < 3; ++column)
                query.bindValue(column, pattern);
            query.exec();
            while (query.next()) {
                QSqlRecord record = query.record();
                benchmark::DoNotOptimize(record);
                ++found;
            }
        }
    }
    state.counters["found"] = double(found) / double(state.iterations());
}

// --- group members --------------------------------------------------------

// Each group's list replaces what was stored for it, as a member list
// arriving from the server does.
bool librarySaveMembers(const QSqlDatabase &database)
{
    return CDbStatement::runBatch(
        database,
        [&] {
            for (int group = 0; group < kGroupCount; ++group) {
                if (!CDbStatement(database, kMemberClear, {roomJid(group)})
                         .write(DB_FAILURE("bench::saveMembers(),ERROR:clear failed.roomJid="), roomJid(group)))
                    return false;
                for (int i = 0; i < kMembersPerGroup; ++i) {
                    if (!CDbStatement(database, kMemberInsert, memberValues(group, i))
                             .write(DB_FAILURE("bench::saveMembers(),ERROR:save failed.roomJid="), roomJid(group)))
                        return false;
                }
            }
            return true;
        },
        DB_FAILURE("bench::saveMembers(),ERROR:batch failed.count="), QString::number(kGroupCount));
}

void rawSaveMembers(CRawConnection &raw)
{
    raw.transaction([&] {
        QSqlQuery clear(raw.database());
        clear.prepare(kMemberClear);
        QSqlQuery insert(raw.database());
        insert.prepare(kMemberInsert);
        for (int group = 0; group < kGroupCount; ++group) {
            clear.bindValue(0, roomJid(group));
            clear.exec();
            for (int i = 0; i < kMembersPerGroup; ++i) {
                bindRow(insert, memberValues(group, i));
                insert.exec();
            }
        }
    });
}

void BM_MembersSave_Library(benchmark::State &state)
{
    CBenchUserDb db;
    db.open();
    for (auto _ : state) {
        bool saved = librarySaveMembers(DB::getDataBase());
        benchmark::DoNotOptimize(saved);
    }
    state.SetItemsProcessed(state.iterations() * kGroupCount * kMembersPerGroup);
}

void BM_MembersSave_Raw(benchmark::State &state)
{
    CBenchUserDb db;
    db.open();
    DB::closeAllDataBase();
    CRawConnection raw(db.filePath());
    for (auto _ : state)
        rawSaveMembers(raw);
    state.SetItemsProcessed(state.iterations() * kGroupCount * kMembersPerGroup);
}

void BM_MembersReadGroup_Library(benchmark::State &state)
{
    CBenchUserDb db;
    db.open();
    librarySaveMembers(DB::getDataBase());
    for (auto _ : state) {
        QList<QSqlRecord> rows = CDbStatement(DB::getDataBase(), kMemberRead, {roomJid(kGroupCount / 2)}).records();
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kMembersPerGroup);
}

void BM_MembersReadGroup_Raw(benchmark::State &state)
{
    CBenchUserDb db;
    db.open();
    DB::closeAllDataBase();
    CRawConnection raw(db.filePath());
    rawSaveMembers(raw);
    QSqlQuery query(raw.database());
    query.prepare(kMemberRead);
    for (auto _ : state) {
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
BENCHMARK_CAPTURE(BM_ContactsSave_Raw, prepared_once, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ContactsSave_Raw, prepared_per_row, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsSearch_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsSearch_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MembersSave_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MembersSave_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MembersReadGroup_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MembersReadGroup_Raw)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
