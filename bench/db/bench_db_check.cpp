// The database health probe's quick check on a file of about 200 MB beside
// SQLite's own "PRAGMA quick_check" on a plain connection. The file is built
// once per run in a temporary folder: a message table with the per-user
// schema's two message indexes, filled by one recursive insert.

#include "DBHealthProbe.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>

namespace {

// Each row holds a 32-character messageid and a 900-character content in hex, about 1 KB per row,
// so 200,000 rows give a file of roughly 200 MB.
constexpr int kCheckRows = 200000;
const QString kCheckConnection = QStringLiteral("bench_db_check_raw");

// Builds the check file in its constructor on a connection name of its own. The QSqlDatabase
// handle lives in an inner scope, so it is gone before removeDatabase is called. Journal and sync
// are switched off only to speed up building.
class CBenchCheckFile
{
public:
    CBenchCheckFile()
    {
        const QString name = kCheckConnection + QStringLiteral("_build");
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(path());
            database.open();
            QSqlQuery query(database);
            for (const char *statement :
                 {"PRAGMA journal_mode = OFF", "PRAGMA synchronous = OFF",
                  "CREATE TABLE msgrecord (id VARCHAR(20) PRIMARY KEY, unique_jid VARCHAR(100), "
                  "ztime VARCHAR(100), messageid VARCHAR(100), content TEXT)",
                  "CREATE INDEX msgrecord_index1 ON msgrecord (unique_jid)",
                  "CREATE INDEX msgrecord_index_uniquejid_time ON msgrecord (unique_jid, ztime)"})
                query.exec(QString::fromLatin1(statement));
            // The recursive CTE counts from 1 up to the bound row count. i % 500 spreads the rows
            // over 500 jids, and ztime is zero-padded to 13 digits, so text order matches numeric
            // order in the index on (unique_jid, ztime).
            query.prepare(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO msgrecord SELECT 'm' || i, 'user' || (i % 500) || '@im.orvane', "
                "printf('%013d', 1700000000000 + i), hex(randomblob(16)), hex(randomblob(450)) FROM n"));
            query.addBindValue(kCheckRows);
            query.exec();
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    QString folder() const { return m_dir.path(); }
    QString path() const { return m_dir.filePath(QStringLiteral("localDataNew.db")); }

private:
    // The temporary folder and the file inside it are removed when this object is destroyed.
    QTemporaryDir m_dir;
};

// A function-local static, so the large file is built once, on first use, and shared by both
// benchmarks.
const CBenchCheckFile &benchCheckFile()
{
    static const CBenchCheckFile file;
    return file;
}

// The probe is given the folder, not the file path. A failed check stops the benchmark with an
// error rather than reporting a time.
void BM_QuickCheck_Library(benchmark::State &state)
{
    const CBenchCheckFile &file = benchCheckFile();
    for (auto _ : state) {
        bool sound = DB::checkLocalDataBase(file.folder(), true);
        benchmark::DoNotOptimize(sound);
        if (!sound)
            state.SkipWithError("the file did not pass");
    }
    // Reports the file size in MB beside the time, so results from different runs can be compared.
    state.counters["MB"] = double(QFileInfo(file.path()).size()) / (1024.0 * 1024.0);
}

void BM_QuickCheck_Raw(benchmark::State &state)
{
    const CBenchCheckFile &file = benchCheckFile();
    {
        // One connection serves every iteration. The scope ends before removeDatabase, so no
        // handle is still alive at removal.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kCheckConnection);
        database.setDatabaseName(file.path());
        database.open();
        for (auto _ : state) {
            QSqlQuery query(database);
            query.exec(QStringLiteral("PRAGMA quick_check"));
            QString answer = query.next() ? query.value(0).toString() : QString();
            benchmark::DoNotOptimize(answer);
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(kCheckConnection);
    state.counters["MB"] = double(QFileInfo(file.path()).size()) / (1024.0 * 1024.0);
}

} // namespace

// Iterations are fixed at 3 because each check reads the whole file.
BENCHMARK(BM_QuickCheck_Library)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QuickCheck_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);
