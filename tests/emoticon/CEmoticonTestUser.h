#pragma once

#include "CTestSignedInUser.h"
#include "ProxyConfig.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

class CEmoticonManager;

// A signed-in user for the emoticon tests: the global data with its
// configuration writer, the account whose id names the user's emoticon
// folder, and a fresh emoticon manager bound to that user. The destructor
// lets the manager's jobs end and removes the user's emoticon folder.
class CEmoticonTestUser
{
public:
    explicit CEmoticonTestUser(const QString &account);
    ~CEmoticonTestUser();

    CEmoticonTestUser(const CEmoticonTestUser &) = delete;
    CEmoticonTestUser &operator=(const CEmoticonTestUser &) = delete;

    QString account() const { return m_account.getJid(); }
    QString folder() const;
    QString iniPath() const;
    CEmoticonManager *manager() const;

    // Waits (bounded) until the manager has no job left; false when one is
    // still waiting or running.
    bool waitForJobs() const;
    // Waits until the group ini holds what the manager wrote.
    void flushIni() const;

    // Writes the group ini at once: the groups in order and their folders.
    void writeGroupIni(const QStringList &groups, const QMap<QString, QString> &folders) const;
    // Writes a group's XML naming the pictures (file names in its folder).
    static void writeGroupXml(const QString &xmlPath, const QStringList &images);
    // Writes a picture of one colour into the folder under its content's
    // name and returns its path.
    static QString addPicture(const QString &folder, const QColor &colour);

private:
    std::unique_ptr<CTestSignedInUser> m_user;
    ProxyConfig m_account;
};

// The bytes of a zip holding the entries (name to content).
QByteArray emoticonTestZip(const QList<QPair<QString, QByteArray>> &entries);
// The entry names of a zip file; empty when it cannot be read.
QStringList emoticonTestZipNames(const QString &path);
