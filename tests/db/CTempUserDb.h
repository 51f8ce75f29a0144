#pragma once

#include "CGlobalData.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A signed-in user's database in a temporary data root: user "u1" opened with
// create unless asked otherwise. Everything is closed at the end and the
// connection registry goes with the global data the fixture published.
class CTempUserDb
{
public:
    explicit CTempUserDb(bool open = true, const QString &userName = QStringLiteral("u1"));
    ~CTempUserDb();

    CTempUserDb(const CTempUserDb &) = delete;
    CTempUserDb &operator=(const CTempUserDb &) = delete;

    bool open(bool create = true);
    bool isOpen() const { return m_open; }

    QString root() const { return m_root.path(); }
    QString userName() const { return m_userName; }
    QString userFolder() const;
    QString filePath() const;
    QString oldFilePath() const;

    // Runs the statements on a private connection to any file (building
    // old-schema files from SQL text); false at the first failure.
    static bool execOnFile(const QString &filePath, const QStringList &statements);
    // The first column of every row a query finds in a file.
    static QStringList queryFile(const QString &filePath, const QString &query);
    static QStringList tableNames(const QString &filePath);

    // Runs a job on a thread of its own and waits until that thread is gone.
    static void runOnThread(const std::function<void()> &job);

private:
    QTemporaryDir m_root;
    QString m_userName;
    std::unique_ptr<CGlobalData> m_ownData;
    bool m_open = false;
};
