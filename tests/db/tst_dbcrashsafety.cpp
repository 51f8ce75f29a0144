#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "DBConnection.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Enough kills to land in every part of a transaction (the journal write,
// the page writes, the commit, the print) and in the opening itself, while
// the whole run stays within seconds.
constexpr int crashSafetyDefaultTrials = 80;
// Each trial starts its ids here times its number, so the ids of one run
// never meet those of another.
constexpr qint64 crashSafetyIdsPerTrial = 1000000;
const QString crashSafetyUser = QStringLiteral("crash");

int crashSafetyTrials()
{
    bool ok = false;
    const int trials = qEnvironmentVariableIntValue("ORVANE_CRASH_TRIALS", &ok);
    return ok && trials > 0 ? trials : crashSafetyDefaultTrials;
}

quint32 crashSafetySeed()
{
    bool ok = false;
    const quint32 seed = static_cast<quint32>(qEnvironmentVariableIntValue("ORVANE_CRASH_SEED", &ok));
    return ok ? seed : QRandomGenerator::global()->generate();
}

// What the file has to hold after every kill: the rows of each transaction
// the writer reported committed.
struct CrashSafetyExpectedData
{
    QSet<QString> contacts;
    QSet<QString> members;
    qint64 groupTimestamp = -1;
    qint64 sessionSetTime = -1;

    void addCommitted(qint64 id)
    {
        const QString prefix = QStringLiteral("cw%1_").arg(id);
        switch (id % 3) {
        case 0:
            contacts << prefix + QLatin1Char('a') << prefix + QLatin1Char('b');
            groupTimestamp = qMax(groupTimestamp, id);
            break;
        case 1:
            for (int i = 0; i < 3; ++i)
                members << QStringLiteral("cwroom%1|m%2").arg(id).arg(i);
            break;
        default:
            contacts << prefix + QLatin1Char('a');
            sessionSetTime = qMax(sessionSetTime, id);
            break;
        }
    }
};

// What the file holds, read on a plain connection of its own as the next
// start of the program would find it (a hot journal is rolled back first).
class CCrashSafetyFile
{
public:
    explicit CCrashSafetyFile(const QString &path)
        : m_name(QStringLiteral("crashsafety_%1").arg(++s_count))
    {
        m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_database.setDatabaseName(path);
        m_open = m_database.open();
    }
    ~CCrashSafetyFile()
    {
        m_database.close();
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }

    bool isOpen() const { return m_open; }
    QStringList column(const QString &sql) const
    {
        QStringList values;
        QSqlQuery query(m_database);
        if (!query.exec(sql))
            return {QStringLiteral("error: ") + query.lastError().text()};
        while (query.next())
            values << query.value(0).toString();
        return values;
    }
    qint64 mark(const QString &key) const
    {
        const QStringList values =
            column(QStringLiteral("SELECT lastTime FROM last_time WHERE sessionId = '%1'").arg(key));
        return values.isEmpty() ? -1 : values.first().toLongLong();
    }

private:
    static int s_count;
    QString m_name;
    QSqlDatabase m_database;
    bool m_open = false;
};

int CCrashSafetyFile::s_count = 0;

QList<qint64> crashSafetyReported(const QByteArray &output)
{
    QList<qint64> ids;
    // A line cut off by the kill was never finished, so it does not count.
    const QList<QByteArray> lines = output.split('\n');
    for (int i = 0; i + 1 < lines.size(); ++i) {
        bool ok = false;
        const qint64 id = lines.at(i).toLongLong(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}

} // namespace

class TstDbCrashSafety : public QObject
{
    Q_OBJECT

private slots:
    void killedWriterLosesNoCommittedRow();

private:
    CTestEnvironment m_env;
};

// The writer is killed at a random moment, now during its start and the
// opening of the file, now in the middle of its transactions; after each
// kill the file must pass SQLite's integrity check and hold every row of
// every transaction the writer reported committed, in this and all earlier
// runs.
void TstDbCrashSafety::killedWriterLosesNoCommittedRow()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString filePath = DB::userDataBasePath(crashSafetyUser, root.path());
    const int trials = crashSafetyTrials();
    const quint32 seed = crashSafetySeed();
    qInfo("crash trials: %d, seed: %u (ORVANE_CRASH_SEED repeats a run)", trials, seed);
    QRandomGenerator random(seed);

    CrashSafetyExpectedData expected;
    int killedMidWrite = 0;
    for (int trial = 0; trial < trials; ++trial) {
        QProcess writer;
        writer.setProgram(QStringLiteral(CRASH_WRITER_PATH));
        writer.setArguments({root.path(), crashSafetyUser, QString::number(trial * crashSafetyIdsPerTrial)});
        writer.start();
        QVERIFY2(writer.waitForStarted(-1), qPrintable(writer.errorString()));
        // One trial in four may die before its first commit; the others run
        // into their transactions first.
        if (random.bounded(4) != 0) {
            while (writer.bytesAvailable() == 0 && writer.state() == QProcess::Running)
                writer.waitForReadyRead(1000);
            ++killedMidWrite;
        }
        QThread::usleep(random.bounded(30000));
        writer.kill();
        QVERIFY(writer.waitForFinished(-1));
        QVERIFY2(writer.exitStatus() == QProcess::CrashExit,
                 qPrintable(QStringLiteral("trial %1: the writer ended before the kill: %2")
                                .arg(trial)
                                .arg(QString::fromLocal8Bit(writer.readAllStandardError()))));
        for (const qint64 id : crashSafetyReported(writer.readAllStandardOutput()))
            expected.addCommitted(id);

        const QString where = QStringLiteral("trial %1, seed %2: ").arg(trial).arg(seed);
        if (!QFileInfo::exists(filePath))
            continue; // killed before the file was made
        CCrashSafetyFile file(filePath);
        QVERIFY2(file.isOpen(), qPrintable(where + QStringLiteral("the file does not open")));
        QCOMPARE(file.column(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
        const QStringList contacts =
            file.column(QStringLiteral("SELECT jid FROM localfriendNew WHERE jid LIKE 'cw%'"));
        const QSet<QString> storedContacts(contacts.cbegin(), contacts.cend());
        const QStringList members = file.column(
            QStringLiteral("SELECT roomJid || '|' || memberJid FROM mucmembers WHERE roomJid LIKE 'cwroom%'"));
        const QSet<QString> storedMembers(members.cbegin(), members.cend());
        QVERIFY2(storedContacts.contains(expected.contacts), qPrintable(where + QStringLiteral("a contact is lost")));
        QVERIFY2(storedMembers.contains(expected.members), qPrintable(where + QStringLiteral("a member is lost")));
        // Marks only grow: an older one than the last reported means a lost commit.
        QVERIFY2(file.mark(QStringLiteral("group_timestamp")) >= expected.groupTimestamp,
                 qPrintable(where + QStringLiteral("the group time stamp went back")));
        QVERIFY2(file.mark(QStringLiteral("session_set")) >= expected.sessionSetTime,
                 qPrintable(where + QStringLiteral("the session-setting time went back")));
    }
    qInfo("killed %d times in the middle of writing; %d contacts and %d members reported committed", killedMidWrite,
          int(expected.contacts.size()), int(expected.members.size()));
    // The kills have to hit running writes for the check to mean anything.
    QVERIFY(!expected.contacts.isEmpty());
    QVERIFY(!expected.members.isEmpty());
}

ORVANE_TEST_GUILESS_MAIN(TstDbCrashSafety)
#include "tst_dbcrashsafety.moc"
