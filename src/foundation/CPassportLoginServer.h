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

private:
    QString read(const QString &member) const;
    void store(QString &member, const QString &value);

    mutable QReadWriteLock m_lock;
    QString m_imTgc;
    QString m_imIdsRMe;
    QString m_imAuthId;
};
