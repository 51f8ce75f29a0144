#pragma once

#include <QObject>
#include <QReadWriteLock>
#include <QString>

// Holds the signed-in user's single-sign-on cookie values for the whole
// process. The HTTP layer refreshes them from replies while any thread (the
// call plug-in's among them) reads them to decorate its requests.
class CPassportLoginServer : public QObject
{
    Q_OBJECT

public:
    explicit CPassportLoginServer(QObject *parent = nullptr);

    QString getImAuthId() const;
    QString getIMTGC() const;
    QString getImIdsRMe() const;

    // A reply that drops or empties a cookie must not end the sign-on, so an
    // empty value keeps the stored one.
    void setImAuthId(const QString &value);
    void setIMTGC(const QString &value);
    void setImIdsRMe(const QString &value);

    // Called on a 302 from an API; the sign-on is renewed by the passport
    // service itself, so this only leaves a trace in the log. The values are
    // secrets and are logged as set or unset, never as text.
    void ManualRefreshAuthID();
    // Called on status 480; ending the sign-on is left to whoever listens to
    // signal_UserOverdue, so this only logs.
    void UserOverdue();

signals:
    // A reply announced that the sign-on has expired; the values stay.
    void signal_UserOverdue();
    void signal_RemCookieChanged(const QString &strNewCookie);

private:
    static QString stateText(const QString &value);

    QString read(const QString &member) const;
    void store(QString &member, const QString &value);

    mutable QReadWriteLock m_lock;
    QString m_imTgc;
    QString m_imIdsRMe;
    QString m_imAuthId;
};
