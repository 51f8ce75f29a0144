// The pinyin back-fill of 10,000 contact nicknames end to end: the run of
// kind 0 reading and converting over its private connection, then the
// contacts' batch write of the announced map on the user's connection; beside
// the same work done raw (one SELECT, the conversion, one prepared UPDATE
// bound per row in one transaction; or prepared anew for every row, as the
// statement helper does, to show what the difference is made of). The run is called on the benchmark's
// thread: starting a thread costs microseconds and would only add noise.

#include "CChCharacterToPP.h"
#include "CBenchRawConnection.h"
#include "CBenchUserDb.h"
#include "DBConnection.h"
#include "DBFriend.h"
#include "DBSignalSender.h"
#include "DBUpdateNamePinyinObject.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

constexpr int kBenchPinyinContacts = 10000;
const QString kBenchPinyinUser = QStringLiteral("benchpy");
const QStringList kBenchPinyinNames{QStringLiteral("张伟"), QStringLiteral("王芳"), QStringLiteral("李娜"),
                                    QStringLiteral("刘洋"), QStringLiteral("陈静"), QStringLiteral("Tom李"),
                                    QStringLiteral("欧阳明"), QStringLiteral("O'Neil")};

// A user's file with 10,000 contacts whose nicknames lack their pinyin.
class CBenchPinyinUserDb
{
public:
    CBenchPinyinUserDb()
        : m_db(kBenchPinyinUser)
    {
        QSqlDatabase database = DB::getDataBase();
        database.transaction();
        QSqlQuery insert(database);
        insert.prepare(QStringLiteral("INSERT INTO localfriendNew (jid, nickname) VALUES (?, ?)"));
        for (int i = 0; i < kBenchPinyinContacts; ++i) {
            CBenchRawConnection::bindRow(insert, {QStringLiteral("u%1@im.orvane").arg(i),
                                                  QString(kBenchPinyinNames.at(i % kBenchPinyinNames.size()) +
                                                          QString::number(i))});
            insert.exec();
        }
        database.commit();
    }
    QString filePath() const { return m_db.filePath(); }

    // Every nickname without its pinyin again.
    void clearPinyin() { QSqlQuery(DB::getDataBase()).exec(QStringLiteral("UPDATE localfriendNew SET namePY = NULL")); }

private:
    CBenchUserDb m_db;
};

void BM_PinyinBackfill_Library(benchmark::State &state)
{
    CBenchPinyinUserDb db;
    DBSignalSender sender;
    QMap<QString, QString> announced;
    QObject::connect(&sender, &DBSignalSender::signal_idPyData, &sender,
                     [&announced](int, QMap<QString, QString> map) { announced = map; }, Qt::DirectConnection);
    for (auto _ : state) {
        state.PauseTiming();
        db.clearPinyin();
        announced.clear();
        state.ResumeTiming();
        DBUpdateNamePinyinObject().updateNamePinyin(db.filePath(), &sender, 0);
        DBFriend::updateFriendNamePY(announced);
    }
    state.counters["names"] = double(announced.size());
    state.SetItemsProcessed(state.iterations() * kBenchPinyinContacts);
}

void BM_PinyinBackfill_Raw(benchmark::State &state, bool preparePerRow)
{
    CBenchPinyinUserDb db;
    CBenchRawConnection connection(db.filePath());
    QSqlDatabase &raw = connection.database();
    const QString updateText = QStringLiteral("UPDATE localfriendNew SET namePY = ? WHERE jid = ?");
    for (auto _ : state) {
        state.PauseTiming();
        db.clearPinyin();
        state.ResumeTiming();
        QVector<QPair<QString, QString>> pinyin;
        QSqlQuery read(raw);
        read.setForwardOnly(true);
        read.exec(QStringLiteral("SELECT jid, nickname FROM localfriendNew "
                                 "WHERE nickname != '' AND (namePY = '' OR namePY IS NULL)"));
        while (read.next())
            pinyin.append({read.value(0).toString(), CChCharacterToPP::getPinyin(read.value(1).toString())});
        read.finish();
        connection.transaction([&] {
            QSqlQuery update(raw);
            update.prepare(updateText);
            for (const auto &entry : pinyin) {
                if (preparePerRow)
                    update.prepare(updateText);
                CBenchRawConnection::bindRow(update, {entry.second, entry.first});
                update.exec();
            }
        });
    }
    state.SetItemsProcessed(state.iterations() * kBenchPinyinContacts);
}

} // namespace

BENCHMARK(BM_PinyinBackfill_Library)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PinyinBackfill_Raw, prepared_once, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PinyinBackfill_Raw, prepared_per_row, true)->Unit(benchmark::kMillisecond);
