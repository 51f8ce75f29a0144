#include "CDBFileCheck.h"

#include "CLogManger.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlQuery>

CDBFileCheck::CDBFileCheck(const QString &connectionPrefix, const QString &filePath)
    : m_filePath(filePath)
{
    static QAtomicInteger<quint64> nextNumber;
    // A process-wide atomic counter gives every check its own name, so checks on different threads
    // never share a connection: my_sql_db_check becomes my_sql_db_check_0, then _1.
    m_connectionName = connectionPrefix + QLatin1Char('_') + QString::number(nextNumber.fetchAndAddRelaxed(1));
}

CDBFileCheck::~CDBFileCheck()
{
    if (!m_added) {
        return;
    }
    // The driver warns, and keeps the file open, while a handle of the
    // connection is still alive; this scope's handle is the last one.
    {
        QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool CDBFileCheck::open()
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    // Set straight after addDatabase, so the destructor removes the connection even when opening
    // fails.
    m_added = true;
    database.setDatabaseName(m_filePath);
    // Another connection may be writing the file; waiting for its lock keeps
    // a busy file from looking broken.
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (database.open()) {
        return true;
    }
    logDamage(database.lastError().text());
    return false;
}

QSqlDatabase CDBFileCheck::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

bool CDBFileCheck::passesQuickCheck()
{
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
        logDamage(query.lastError().text());
        return false;
    }
    // quick_check answers one row "ok" when it finds no problem; otherwise its first row,
    // describing a problem, is logged.
    const QString answer = query.next() ? query.value(0).toString() : QString();
    if (answer == QLatin1String("ok")) {
        return true;
    }
    logDamage(answer);
    return false;
}

bool CDBFileCheck::isFileSound(const QString &connectionPrefix, const QString &filePath)
{
    if (!QFileInfo::exists(filePath)) {
        return true;
    }
    CDBFileCheck check(connectionPrefix, filePath);
    return check.open() && check.passesQuickCheck();
}

int CDBFileCheck::sqliteCode(const QSqlError &error)
{
    // The low byte of an extended SQLite result code is its primary code: 266 becomes 10.
    return error.nativeErrorCode().toInt() & 0xff;
}

bool CDBFileCheck::isDamageError(const QSqlError &error)
{
    const int code = sqliteCode(error);
    return code == SqliteCorrupt || code == SqliteNotADatabase;
}

void CDBFileCheck::logDamage(const QString &reason) const
{
    LOG_WARN << "CDBFileCheck: " << m_filePath << " is damaged: " << reason;
}
