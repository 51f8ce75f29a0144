#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>

// A real SQLite file in a temporary folder on a connection of its own, with
// the few helpers the schema tests need to build old files from SQL text and
// to read back what is stored.
class CTestSqliteFile
{
public:
    explicit CTestSqliteFile(const QString &fileName = QStringLiteral("localDataNew.db"))
        : m_connectionName(QUuid::createUuid().toString())
    {
        m_path = m_dir.filePath(fileName);
        m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        m_database.setDatabaseName(m_path);
        m_database.open();
    }

    ~CTestSqliteFile()
    {
        m_database.close();
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }

    CTestSqliteFile(const CTestSqliteFile &) = delete;
    CTestSqliteFile &operator=(const CTestSqliteFile &) = delete;

    QSqlDatabase database() const { return m_database; }
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

    // Runs statements separated by ";" at line ends; the first failure is returned.
    QString exec(const QString &script) const
    {
        const QStringList statements = script.split(QStringLiteral(";\n"), Qt::SkipEmptyParts);
        for (const QString &statement : statements) {
            if (statement.trimmed().isEmpty())
                continue;
            QSqlQuery query(m_database);
            if (!query.exec(statement))
                return statement + QStringLiteral(": ") + query.lastError().text();
        }
        return QString();
    }

    // Every row of a query, its values as text joined by "|" (NULL as "<null>").
    QStringList rows(const QString &sql, const QVariantList &values = {}) const
    {
        QSqlQuery query(m_database);
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        QStringList result;
        if (!query.exec())
            return {QStringLiteral("error: ") + query.lastError().text()};
        while (query.next()) {
            QStringList fields;
            for (int i = 0; i < query.record().count(); ++i)
                fields << (query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
            result << fields.join(QLatin1Char('|'));
        }
        return result;
    }

    // The columns as "name TYPE", with " pk" and " default X" where declared.
    QStringList columns(const QString &table) const
    {
        QStringList result;
        const QStringList info =
            rows(QStringLiteral("SELECT name, type, pk, dflt_value FROM pragma_table_info(?)"), {table});
        for (const QString &row : info) {
            const QStringList f = row.split(QLatin1Char('|'));
            QString column = f.value(0) + QLatin1Char(' ') + f.value(1);
            if (f.value(2) != QLatin1String("0"))
                column += QStringLiteral(" pk");
            if (f.value(3) != QLatin1String("<null>"))
                column += QStringLiteral(" default ") + f.value(3);
            result << column;
        }
        return result;
    }

    // The whole schema as SQLite records it, in a stable order.
    QStringList schema() const
    {
        return rows(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
    }

private:
    QTemporaryDir m_dir;
    QString m_connectionName;
    QString m_path;
    QSqlDatabase m_database;
};
