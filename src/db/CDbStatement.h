#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

// Where and how a failed write reports itself: the operation's own text
// ("DBFavorite::saveFavorite(),ERROR:保存收藏失败.favoriteCode=") and its
// call site, which the log line names as its source.
struct DbFailureData
{
    const char *text;
    const char *file;
    int line;
};
#define DB_FAILURE(text) (DbFailureData{(text), __FILE__, __LINE__})

// One statement on one connection, its values bound in order. Values are
// never written into the statement text, so whatever they hold stays data.
// On the connections the library opens, the prepared statement is kept for
// the next statement of the same text.
class CDbStatement
{
public:
    CDbStatement(const QSqlDatabase &database, const QString &text, const QVariantList &values = {});
    ~CDbStatement();
    CDbStatement(const CDbStatement &) = delete;
    CDbStatement &operator=(const CDbStatement &) = delete;

    // Runs the statement; false when it could not be prepared or run.
    bool exec();
    // Runs it and logs a failure as "<text><key>，数据库错误:<driver text>".
    bool write(const DbFailureData &failure, const QString &key);

    // Reads: what was found, or the fallback when the statement failed or
    // found nothing.
    QVariant value(const QVariant &fallback = QVariant());
    QList<QSqlRecord> records();
    // Each row converted as it is read, without a list of records first.
    template <typename Data>
    QList<Data> rows(const std::function<Data(const QSqlRecord &)> &toData)
    {
        QList<Data> result;
        if (!exec())
            return result;
        while (m_query.next())
            result << toData(m_query.record());
        return result;
    }

    QString errorText() const;
    QSqlQuery &query() { return m_query; }

    // "%keyword%" for "LIKE ? ESCAPE '/'": the keyword's "/", "%" and "_"
    // match only themselves.
    static QString containsPattern(const QString &keyword);
    static QString escapeLike(const QString &keyword);

    // Runs work in one transaction that takes the write lock at once; on a
    // failure everything is rolled back and the failure logged with the
    // driver's text. False when anything failed.
    static bool runBatch(const QSqlDatabase &database, const std::function<bool()> &work,
                         const DbFailureData &failure, const QString &key);

    static void logFailure(const DbFailureData &failure, const QString &key, const QString &errorText);

private:
    QString m_connectionName;
    QString m_text;
    int m_valueCount = 0;
    bool m_prepared = false;
    QSqlQuery m_query;
};
