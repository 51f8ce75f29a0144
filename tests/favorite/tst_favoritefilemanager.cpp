/*
 * Tests FavoriteFileManager, which sends a download request over the bus, turns MainSignalSender's
 * progress and end signals into its own signals, and keeps each file's local path in the database.
 * Each test run gets a signed-in user, a fresh database folder and a manager whose clock reads
 * m_now, so speeds depend only on the milliseconds a test adds. A bus recorder installed for
 * chatService captures every event the manager sends and, on a download request, writes
 * m_pluginWrites to the path named in that request. Tests play the plug-in by emitting
 * MainSignalSender signals directly, then check the manager's signals, the files on disk and the
 * stored path.
 */
#include "BaseEvent.h"
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CTestEnvironment.h"
#include "CTestFiles.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "DBConnection.h"
#include "DBFavorite.h"
#include "FavoriteFileManager.h"
#include "MainSignalSender.h"

#include <QFile>
#include <QtTest>

#include <memory>

using namespace BusGuids;

namespace {

// One progress report as the plug-in sends it, and the milliseconds that
// pass before it arrives.
struct ProgressReport
{
    // Milliseconds added to the test clock just before this report is emitted, so each time is
    // relative to the report before it.
    qint64 afterMs;
    // Bytes done and total as reported; the rows show that a total of zero or below yields percent
    // 0.
    qint64 done;
    qint64 total;
};

using ProgressReports = QList<ProgressReport>;
// What the viewer hears: "percent speed", one per report that counts.
using Heard = QStringList;

// Fixed start for the test clock; init resets m_now to it so every run measures from the same
// point.
constexpr qint64 startMs = Q_INT64_C(1700000000000);

// Returns the text <missing> when the file cannot be opened, so an absent file compares as its own
// value rather than as empty content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Registers ProgressReports with the meta-type system so it can be a QTest data column and be read
// with QFETCH.
Q_DECLARE_METATYPE(ProgressReports)

// The chat service plug-in moves the bytes; a recorder stands in for it and,
// like the real one, writes the file where the request says.
class TstFavoriteFileManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sizeTextBecomesANumber_data();
    void sizeTextBecomesANumber();
    void runningIdIsRequestedOnce();
    void progressGivesPercentAndSpeed_data();
    void progressGivesPercentAndSpeed();
    void runningStateIsReadable();
    void endReplacesTargetOnlyOnSuccess_data();
    void endReplacesTargetOnlyOnSuccess();
    void cancelStopsTracking();
    void localPathTableRoundTrip();

private:
    // Plays the plug-in's end of a download by emitting the app-wide finished signal that the
    // manager listens to.
    void finish(const QString &id, bool success, const QString &code = QString());

    CTestEnvironment m_env;
    std::unique_ptr<CTestSignedInUser> m_user;
    std::unique_ptr<FavoriteFileManager> m_manager;
    // Recorder installed for chatService in init; it holds the handler that writes the plug-in's
    // bytes.
    CBusRecorder *m_chat = nullptr;
    // A null array makes the recorder write nothing, which is how a download that left no file is
    // played.
    QByteArray m_pluginWrites;
    // Handed to the manager through setClock; tests advance it by hand.
    qint64 m_now = startMs;
    // Each test function starts with a database of its own.
    int m_run = 0;
};

void TstFavoriteFileManager::initTestCase()
{
    QVERIFY(m_env.isValid());
}

void TstFavoriteFileManager::init()
{
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("u1"));
    // init runs before every run, data rows included, so the counter gives each its own folder
    // (db1, db2, ...) and stored paths never carry over.
    QVERIFY(DB::initByUserName(QStringLiteral("u1"), m_env.makeFolder(QStringLiteral("db%1").arg(++m_run)), true));
    m_manager = std::make_unique<FavoriteFileManager>();
    m_now = startMs;
    // The manager reads time from m_now instead of the wall clock, so speed results are exact.
    m_manager->setClock([this] { return m_now; });
    m_chat = CBusRecorder::install(chatService);
    m_pluginWrites = "NEW";
    // Only events with id 4725 are handled; the fourth payload field is where the bytes go, which
    // sizeTextBecomesANumber shows is the part path beside the target.
    m_chat->onEvent = [this](BaseEvent *event) {
        if (event->getMessageId() != 4725 || m_pluginWrites.isNull())
            return;
        const auto fields =
            CEventPayload::read<QString, QString, QString, QString, qint64>(event->getPayload());
        writeTestFile(std::get<3>(fields), m_pluginWrites);
    };
}

void TstFavoriteFileManager::cleanup()
{
    // Teardown runs in reverse of init: recorder, manager, database, then user.
    CBusRecorder::reset();
    m_manager.reset();
    DB::closeAllDataBase();
    m_user.reset();
}

void TstFavoriteFileManager::finish(const QString &id, bool success, const QString &code)
{
    emit MainSignalSender::instance()->signal_favoriteFileDownloadFinished(id, success, code);
}

void TstFavoriteFileManager::sizeTextBecomesANumber_data()
{
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<qint64>("size");
    // Plain digits parse; a value above 4 GiB still parses, so the size is 64-bit; text with a
    // unit or empty text becomes 0.
    QTest::newRow("decimal") << "2048" << qint64(2048);
    QTest::newRow("above 4 GiB") << "5368709127" << Q_INT64_C(5368709127);
    QTest::newRow("with a unit") << "12kb" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
}

void TstFavoriteFileManager::sizeTextBecomesANumber()
{
    QFETCH(QString, sizeText);
    QFETCH(qint64, size);
    const QString target = m_env.makeFolder(QStringLiteral("size")) + QStringLiteral("/a.pdf");
    m_manager->downloadFile(QStringLiteral("f1"), QStringLiteral("a.pdf"), QStringLiteral("f1"), target, sizeText);
    // Exactly one request may go out, and it must come from kestoview.
    const QVector<RecordedEvent> events = CBusRecorder::events(4725);
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().sourceId, kestoview);
    // Payload order is file id, name, second id, path, size; only the path differs from what was
    // passed to downloadFile.
    const auto [fileId, name, fileId2, path, sent] =
        CEventPayload::read<QString, QString, QString, QString, qint64>(events.first().payload);
    QCOMPARE(fileId, QStringLiteral("f1"));
    QCOMPARE(name, QStringLiteral("a.pdf"));
    QCOMPARE(fileId2, QStringLiteral("f1"));
    // The bytes go beside the target until the download has succeeded.
    QCOMPARE(path, FavoriteFileManager::partPath(target));
    QVERIFY(path != target);
    QCOMPARE(sent, size);
}

void TstFavoriteFileManager::runningIdIsRequestedOnce()
{
    const QString folder = m_env.makeFolder(QStringLiteral("once"));
    m_manager->downloadFile(QStringLiteral("f1"), QStringLiteral("a.pdf"), QStringLiteral("f1"),
                            folder + QStringLiteral("/a.pdf"), QStringLiteral("3"));
    // Same id while the first is still running: no second request, and the stored target stays
    // a.pdf, not b.pdf.
    m_manager->downloadFile(QStringLiteral("f1"), QStringLiteral("a.pdf"), QStringLiteral("f1"),
                            folder + QStringLiteral("/b.pdf"), QStringLiteral("3"));
    QCOMPARE(CBusRecorder::events(4725).size(), 1);
    QCOMPARE(m_manager->getDownloadInfo(QStringLiteral("f1")).filePath, folder + QStringLiteral("/a.pdf"));
    // Once ended, the same file may be asked for again.
    finish(QStringLiteral("f1"), true);
    m_manager->downloadFile(QStringLiteral("f1"), QStringLiteral("a.pdf"), QStringLiteral("f1"),
                            folder + QStringLiteral("/a.pdf"), QStringLiteral("3"));
    QCOMPARE(CBusRecorder::events(4725).size(), 2);
}

void TstFavoriteFileManager::progressGivesPercentAndSpeed_data()
{
    QTest::addColumn<ProgressReports>("reports");
    QTest::addColumn<Heard>("heard");
    // The first report only records 10 bytes at time 0, so speed is 0; 1500 ms later 40 bytes
    // gives (40 - 10) / 1.5 s = 20 B/S.
    QTest::newRow("first report measures nothing yet, later ones a second apart")
        << ProgressReports{ { 0, 10, 100 }, { 1500, 40, 100 } } << Heard{ "10 0B/S", "40 20B/S" };
    // The third report, 30, is below the 40 bytes measured at 1500 ms, so nothing is emitted for
    // it.
    QTest::newRow("going back below the last measurement is dropped")
        << ProgressReports{ { 0, 10, 100 }, { 1500, 40, 100 }, { 100, 30, 100 } } << Heard{ "10 0B/S", "40 20B/S" };
    // Both 100 ms steps stay under a second, so the measurement stays at 10 bytes; 15 is below the
    // last report, 20, but above 10, so it is heard.
    QTest::newRow("compared with the last measurement, not the last report")
        << ProgressReports{ { 0, 10, 100 }, { 100, 20, 100 }, { 100, 15, 100 } }
        << Heard{ "10 0B/S", "20 0B/S", "15 0B/S" };
    // 3072 bytes in 2 s is 1536 B/S, shown as 1.5KB/S; 500 ms later speed is not remeasured while
    // percent moves to 90.
    QTest::newRow("speed text changes at most once a second")
        << ProgressReports{ { 0, 0, 10000 }, { 2000, 3072, 10000 }, { 500, 9000, 10000 } }
        << Heard{ "0 0B/S", "30 1.5KB/S", "90 1.5KB/S" };
    // 4 MiB in 2 s shows as 2.0MB/S, yet 4 MiB of 1 GiB truncates to percent 0.
    QTest::newRow("two MiB a second")
        << ProgressReports{ { 0, 0, Q_INT64_C(1) << 30 }, { 2000, Q_INT64_C(4) << 20, Q_INT64_C(1) << 30 } }
        << Heard{ "0 0B/S", "0 2.0MB/S" };
    // 500 MiB in 1001 ms is close to 500 MiB/S, but the text shows 15.0MB/S; 500/1024 of the total
    // truncates to 48.
    QTest::newRow("faster than the cap")
        << ProgressReports{ { 0, 0, Q_INT64_C(1) << 30 }, { 1001, Q_INT64_C(500) << 20, Q_INT64_C(1) << 30 } }
        << Heard{ "0 0B/S", "48 15.0MB/S" };
    // Done above total is clamped to 100.
    QTest::newRow("more than the total") << ProgressReports{ { 0, 150, 100 } } << Heard{ "100 0B/S" };
    QTest::newRow("total unknown") << ProgressReports{ { 0, 150, 0 } } << Heard{ "0 0B/S" };
    QTest::newRow("total negative") << ProgressReports{ { 0, 150, -1 } } << Heard{ "0 0B/S" };
}

void TstFavoriteFileManager::progressGivesPercentAndSpeed()
{
    QFETCH(ProgressReports, reports);
    QFETCH(Heard, heard);
    m_manager->downloadFile(QStringLiteral("f1"), QStringLiteral("a.pdf"), QStringLiteral("f1"),
                            m_env.makeFolder(QStringLiteral("progress")) + QStringLiteral("/a.pdf"),
                            QStringLiteral("100"));
    // The spy starts after downloadFile, so it records only progress signals.
    QSignalSpy spy(m_manager.get(), &FavoriteFileManager::signal_favoriteFileDownloadProgress);
    MainSignalSender *sender = MainSignalSender::instance();
    for (const ProgressReport &report : reports) {
        m_now += report.afterMs;
        // The clock moves first, so the manager sees the new time when it handles this report.
        emit sender->signal_favoriteFileDownloadProgress(QStringLiteral("f1"), report.done, report.total);
        // A report for a file nobody asked for is nobody's business.
        emit sender->signal_favoriteFileDownloadProgress(QStringLiteral("other"), report.done, report.total);
    }
    Heard got;
    for (const QList<QVariant> &args : spy) {
        QCOMPARE(args.at(0).toString(), QStringLiteral("f1"));
        // Argument 1 is percent, argument 2 the speed text, joined in the same form as Heard.
        got << QStringLiteral("%1 %2").arg(args.at(1).toInt()).arg(args.at(2).toString());
    }
    QCOMPARE(got, heard);
}

void TstFavoriteFileManager::runningStateIsReadable()
{
    const QString target = m_env.makeFolder(QStringLiteral("state")) + QStringLiteral("/a.pdf");
    // Before any download the manager reports not running and returns default info with empty ids
    // and zero values.
    QVERIFY(!m_manager->isDownloading(QStringLiteral("f1")));
    const FavoriteFileDownloadInfo none = m_manager->getDownloadInfo(QStringLiteral("f1"));
    QVERIFY(none.fileId.isEmpty() && none.filePath.isEmpty() && none.percent == 0 && none.lastTime == 0);

    m_manager->downloadFile(QStringLiteral("f1"), QStringLiteral("a.pdf"), QStringLiteral("f2"), target,
                            QStringLiteral("100"));
    // A single report becomes the first measurement: 42 bytes at the current clock value, with
    // speed still 0B/S.
    emit MainSignalSender::instance()->signal_favoriteFileDownloadProgress(QStringLiteral("f1"), 42, 100);
    QVERIFY(m_manager->isDownloading(QStringLiteral("f1")));
    const FavoriteFileDownloadInfo info = m_manager->getDownloadInfo(QStringLiteral("f1"));
    QCOMPARE(info.fileId, QStringLiteral("f1"));
    // The second id is kept apart from the file id; here they differ on purpose.
    QCOMPARE(info.fileId2, QStringLiteral("f2"));
    QCOMPARE(info.filePath, target);
    QCOMPARE(info.percent, 42);
    QCOMPARE(info.lastBytes, qint64(42));
    QCOMPARE(info.lastTime, m_now);
    QCOMPARE(info.speedText, QStringLiteral("0B/S"));
}

void TstFavoriteFileManager::endReplacesTargetOnlyOnSuccess_data()
{
    QTest::addColumn<QByteArray>("oldContent");
    QTest::addColumn<QByteArray>("pluginWrites");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("heardCode");
    QTest::addColumn<QByteArray>("finalContent");

    const QByteArray missing("<missing>");
    // Empty old content means no file exists at the target, and empty plug-in bytes mean no part
    // file. In the last row the plug-in reports success but no part file exists, so the manager
    // reports failure with localMoveFailed and keeps the old file.
    QTest::newRow("success over an old file") << QByteArray("OLD") << QByteArray("NEW") << true << "" << true << ""
                                              << QByteArray("NEW");
    QTest::newRow("success, no old file") << QByteArray() << QByteArray("NEW") << true << "" << true << ""
                                          << QByteArray("NEW");
    QTest::newRow("failure keeps the old file") << QByteArray("OLD") << QByteArray("NE") << false << "E42" << false
                                                << "E42" << QByteArray("OLD");
    QTest::newRow("failure, no old file") << QByteArray() << QByteArray("NE") << false << "E42" << false << "E42"
                                          << missing;
    QTest::newRow("success without a file") << QByteArray("OLD") << QByteArray() << true << "" << false
                                            << "localMoveFailed" << QByteArray("OLD");
}

void TstFavoriteFileManager::endReplacesTargetOnlyOnSuccess()
{
    QFETCH(QByteArray, oldContent);
    QFETCH(QByteArray, pluginWrites);
    QFETCH(bool, reported);
    QFETCH(QString, code);
    QFETCH(bool, success);
    QFETCH(QString, heardCode);
    QFETCH(QByteArray, finalContent);

    // Each data row gets a folder named after its tag, so files from one row cannot affect
    // another.
    const QString target = m_env.makeFolder(QStringLiteral("end/%1").arg(QTest::currentDataTag()))
                           + QStringLiteral("/report.pdf");
    if (!oldContent.isEmpty())
        QVERIFY(writeTestFile(target, oldContent));
    // An empty column becomes a null array, so the recorder writes nothing for that row.
    m_pluginWrites = pluginWrites.isEmpty() ? QByteArray() : pluginWrites;
    // A path stored earlier lets the test tell whether the end of the download updated the
    // database.
    QVERIFY(DBFavorite::saveFavoriteFile(QStringLiteral("f1"), QStringLiteral("/earlier/report.pdf")));

    m_manager->downloadFile(QStringLiteral("f1"), QStringLiteral("report.pdf"), QStringLiteral("f1"), target,
                            QStringLiteral("3"));
    // While it runs, what the user had is still there.
    QCOMPARE(readAll(target), oldContent.isEmpty() ? QByteArray("<missing>") : oldContent);
    QSignalSpy spy(m_manager.get(), &FavoriteFileManager::signal_favoriteFileDownloadFinished);
    finish(QStringLiteral("f1"), reported, code);

    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first(), (QList<QVariant>{ QStringLiteral("f1"), success, heardCode }));
    QCOMPARE(readAll(target), finalContent);
    // The part file is gone in every row, whether it was moved into place or discarded.
    QVERIFY(!QFile::exists(FavoriteFileManager::partPath(target)));
    QCOMPARE(DBFavorite::getFavoriteFilePath(QStringLiteral("f1")),
             success ? target : QStringLiteral("/earlier/report.pdf"));
    // After the finished signal the id is no longer tracked.
    QVERIFY(!m_manager->isDownloading(QStringLiteral("f1")));
}

void TstFavoriteFileManager::cancelStopsTracking()
{
    const QString target = m_env.makeFolder(QStringLiteral("cancel")) + QStringLiteral("/a.pdf");
    QSignalSpy finished(m_manager.get(), &FavoriteFileManager::signal_favoriteFileDownloadFinished);
    QSignalSpy progress(m_manager.get(), &FavoriteFileManager::signal_favoriteFileDownloadProgress);

    // Cancelling when nothing is running sends no cancel event.
    m_manager->cancelDownload(QStringLiteral("f1"));
    QVERIFY(CBusRecorder::events(4292).isEmpty());

    m_manager->downloadFile(QStringLiteral("f1"), QStringLiteral("a.pdf"), QStringLiteral("f1"), target,
                            QStringLiteral("3"));
    m_manager->cancelDownload(QStringLiteral("f1"));
    const QVector<RecordedEvent> cancels = CBusRecorder::events(4292);
    QCOMPARE(cancels.size(), 1);
    // The cancel event carries the file id.
    QCOMPARE(std::get<0>(CEventPayload::read<QString>(cancels.first().payload)), QStringLiteral("f1"));
    QVERIFY(!m_manager->isDownloading(QStringLiteral("f1")));

    // What the plug-in says afterwards reaches no one and stores nothing.
    emit MainSignalSender::instance()->signal_favoriteFileDownloadProgress(QStringLiteral("f1"), 3, 3);
    // After cancel, later progress and finished signals for the id are ignored.
    finish(QStringLiteral("f1"), true);
    QVERIFY(finished.isEmpty());
    QVERIFY(progress.isEmpty());
    QVERIFY(DBFavorite::getFavoriteFilePath(QStringLiteral("f1")).isEmpty());
    // Because finished was ignored, the part file the recorder wrote was never moved onto the
    // target.
    QVERIFY(!QFile::exists(target));
}

void TstFavoriteFileManager::localPathTableRoundTrip()
{
    QVERIFY(m_manager->saveLocalPath(QStringLiteral("f1"), QStringLiteral("/home/u/a.pdf")));
    // A path with a space and non-ASCII characters must come back unchanged.
    QVERIFY(m_manager->saveLocalPath(QStringLiteral("f2"), QStringLiteral("/home/u/b 文件.pdf")));
    // A later download of the same file moves the stored path along.
    QVERIFY(m_manager->saveLocalPath(QStringLiteral("f1"), QStringLiteral("/home/u/Downloads/a.pdf")));
    QCOMPARE(DBFavorite::getFavoriteFilePath(QStringLiteral("f1")), QStringLiteral("/home/u/Downloads/a.pdf"));
    QCOMPARE(DBFavorite::getFavoriteFilePath(QStringLiteral("f2")), QStringLiteral("/home/u/b 文件.pdf"));
    // Deleting f1 leaves f2's path in place.
    QVERIFY(m_manager->deleteLocalPath(QStringLiteral("f1")));
    QVERIFY(DBFavorite::getFavoriteFilePath(QStringLiteral("f1")).isEmpty());
    QCOMPARE(DBFavorite::getFavoriteFilePath(QStringLiteral("f2")), QStringLiteral("/home/u/b 文件.pdf"));
}

// The moc include below is needed because this Q_OBJECT class is declared in a .cpp file.
ORVANE_TEST_MAIN(TstFavoriteFileManager)
#include "tst_favoritefilemanager.moc"
