#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// A plain connection of its own to a file, with the durability the library's
// connections run with, so that only the statements differ; gone again at
// the end. The raw side of each benchmark, the limit the library is held to.
class CBenchRawConnection
{
public:
    explicit CBenchRawConnection(const QString &path);
    ~CBenchRawConnection();
    CBenchRawConnection(const CBenchRawConnection &) = delete;
    CBenchRawConnection &operator=(const CBenchRawConnection &) = delete;

    QSqlDatabase &database() { return m_database; }

    // The work between one BEGIN and COMMIT.
    template <typename Work>
    void transaction(Work work)
    {
        m_database.transaction();
        work();
        m_database.commit();
    }

    // Binds a row's values to the places of a prepared statement in order.
    static void bindRow(QSqlQuery &query, const QVariantList &values);

private:
    QSqlDatabase m_database;
};
