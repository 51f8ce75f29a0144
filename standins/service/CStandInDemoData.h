#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

// The demo data set of the stand-in service, read from the JSON files and
// pictures of a folder (standins/demo, built into the plug-in): the
// workbench's applications, the favourites, the reminders, the feed post the
// favourites hold, the pages their links open and the objects of the
// storage. Most files are replies as the service sends them; the answers
// below cut them to what a request asks.
//
// The files are written as of one demo morning; their times are moved so
// that morning is now. Their texts name the service's own address as
// "@SERVICE@" (Placeholder), which the service fills in as it answers.
// Callable from any thread: the favourites deleted during a run are kept
// behind a lock.
class CStandInDemoData
{
public:
    CStandInDemoData(const QString &folder, qint64 nowMs);

    // False with errorString() when a file is missing or no JSON object.
    bool isValid() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }

    // A JSON file of the folder, its times moved; an empty object when it
    // is not there.
    QJsonObject file(const QString &name) const;

    QJsonObject myApplications() const;
    // The centre's list; a name filters it by part of the name, any case.
    QJsonObject applicationCentre(const QString &name) const;
    QJsonObject applicationInfo(const QString &code) const;

    // One page of the favourites left, counted from 1; a search text keeps
    // those whose texts hold it.
    QJsonObject favoriteList(int pageNo, int pageSize, const QString &searchText) const;
    QJsonObject removeFavorite(qint64 code);

    QJsonObject reminders() const;

    QJsonObject feedStatus(const QString &statusId) const;
    QJsonObject feedComments(const QString &statusId) const;
    // "statusId:uid" pairs joined by ",", as the comment-count refresh sends them.
    QJsonObject feedRefresh(const QString &statusIds) const;

    // The stored object of an id (a picture); empty when there is none.
    QByteArray object(const QString &id) const;
    // An HTML page of pages.json; empty when there is none.
    QByteArray page(const QString &name) const;

    // The times of the files are written as of this moment.
    static const qint64 DemoNowMs;
    static const QByteArray Placeholder;

private:
    QJsonObject load(const QString &name);
    QJsonObject status(const QString &statusId) const;

    QString m_folder;
    qint64 m_shiftMs = 0;
    QString m_error;
    QHash<QString, QJsonObject> m_files;

    mutable QMutex m_lock;
    QSet<qint64> m_removedFavorites;
};
