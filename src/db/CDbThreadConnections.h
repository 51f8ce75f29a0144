#pragma once

#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QString>

#include <functional>

// The connections of one database file that has a single named connection
// in the global data: the thread that opened the file works on that named
// connection, every other thread on one made for it on first use, which goes
// again when its thread ends. So no connection is ever used by two threads.
// Objects of this class live as long as the process.
class CDbThreadConnections
{
public:
    // Runs on every connection right after it opened (pragmas).
    using OpenedHook = std::function<void(QSqlDatabase &)>;

    CDbThreadConnections(const QString &mainName, const QString &connectOptions, const OpenedHook &opened);
    CDbThreadConnections(const CDbThreadConnections &) = delete;
    CDbThreadConnections &operator=(const CDbThreadConnections &) = delete;

    // Replaces whatever was open by a new named connection that belongs to
    // the calling thread; the object's address stays the same, so the global
    // data may keep a pointer to it.
    QSqlDatabase &addMain();
    // Opens the named connection on a file; false when it does not open.
    bool openMain(const QString &filePath);
    QSqlDatabase &main() { return m_main; }
    bool isMainOpen() const { return m_main.isOpen(); }

    // The calling thread's connection: the named one for its owner, a
    // connection of its own for any other thread while the file is open, an
    // invalid one otherwise.
    QSqlDatabase connection();
    // Closes every connection and removes the names from Qt's registry.
    void closeAll();

private:
    void threadEnded(Qt::HANDLE thread);
    void dropOwnLocked(Qt::HANDLE thread);
    void watchThread();
    static void dropConnection(QSqlDatabase &connection);

    const QString m_mainName;
    const QString m_options;
    const OpenedHook m_opened;
    mutable QMutex m_mutex;
    QSqlDatabase m_main;
    Qt::HANDLE m_mainThread = nullptr;
    QString m_filePath; // while the named connection is open
    QHash<Qt::HANDLE, QSqlDatabase *> m_own;
    quint64 m_count = 0;
};
