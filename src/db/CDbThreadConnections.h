#pragma once

#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QString>

#include <functional>

// The connections to one database file of the signed-in user, so that no
// connection is ever used by two threads: the thread that opened the file
// works on the main connection, a worker thread on the named connection it
// opened for itself, and any other thread on one made for it on first use.
// A thread's connections go when the thread ends (the main one stays open
// for the threads that come later). Every connection waits up to five
// seconds for another writer's lock and syncs at the NORMAL level, which
// keeps the file consistent on power loss.
//
// Objects of this class live as long as the process: the global data keeps
// pointers to their connections.
class CDbThreadConnections
{
public:
    // Told of every connection that joins the set and of every name that
    // leaves it, for the registry of thread connections kept elsewhere.
    struct Registry
    {
        std::function<void(QSqlDatabase *)> added;
        std::function<void(const QString &name)> removed;
    };

    explicit CDbThreadConnections(const QString &mainName, const Registry &registry = Registry());
    CDbThreadConnections(const CDbThreadConnections &) = delete;
    CDbThreadConnections &operator=(const CDbThreadConnections &) = delete;

    // Replaces whatever was open by a new main connection that belongs to
    // the calling thread; the object's address stays the same.
    QSqlDatabase &addMain();
    // Opens the main connection on a file; false when it does not open.
    bool openMain(const QString &filePath);
    QSqlDatabase &main() { return m_main; }
    bool isMainOpen() const { return m_main.isOpen(); }
    bool isMainThread() const;

    // Opens a connection of that name on the file for the calling thread,
    // in place of any it had; false when it does not open.
    bool openNamed(const QString &name, const QString &filePath);
    void closeNamed();

    // The calling thread's connection: the main one for its owner, the
    // named or own one of any other thread while the file is open, an
    // invalid one otherwise.
    QSqlDatabase connection();
    // Closes every connection and removes the names from Qt's registry.
    void closeAll();

    // The user's folder below dataRoot (the program's data folder when
    // empty), and making it and an empty file in it for a first opening.
    static QString userFolder(const QString &userName, const QString &dataRoot);
    static bool prepareFile(const QString &userFolder, const QString &filePath);

private:
    struct Named
    {
        QSqlDatabase *connection;
        Qt::HANDLE thread;
    };

    bool open(QSqlDatabase &connection, const QString &filePath) const;
    void threadEnded(Qt::HANDLE thread);
    void dropThreadLocked(Qt::HANDLE thread);
    void dropNamedLocked(const QString &name);
    void watchThread();
    void dropConnection(QSqlDatabase &connection);

    const QString m_mainName;
    const Registry m_registry;
    mutable QMutex m_mutex;
    QSqlDatabase m_main;
    Qt::HANDLE m_mainThread = nullptr;
    QString m_filePath; // while the main connection is open
    QHash<QString, Named> m_named;
    QHash<Qt::HANDLE, QSqlDatabase *> m_own;
    quint64 m_count = 0;
};
