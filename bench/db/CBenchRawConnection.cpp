/*
 * Opens a uniquely named SQLite connection to one file with synchronous set to NORMAL. On
 * destruction it closes the connection and drops its own handle before removing the name from Qt's
 * registry.
 */
#include "CBenchRawConnection.h"

#include <atomic>

CBenchRawConnection::CBenchRawConnection(const QString &path)
{
    // Counts upward from 1 across all instances, so no two connections share a name.
    static std::atomic<int> count{0};
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                           QStringLiteral("bench_db_raw_%1").arg(++count));
    m_database.setDatabaseName(path);
    m_database.open();
    QSqlQuery(m_database).exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
}

CBenchRawConnection::~CBenchRawConnection()
{
    const QString name = m_database.connectionName();
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

void CBenchRawConnection::bindRow(QSqlQuery &query, const QVariantList &values)
{
    for (int column = 0; column < values.size(); ++column)
        query.bindValue(column, values.at(column));
}
