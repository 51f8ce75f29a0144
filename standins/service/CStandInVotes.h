#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QString>
#include <QStringList>

// The votes of the stand-in service, as the vote API answers them: the
// pages of the votes the user took part in or launched, one vote's
// details, its status, the voters of an option, and the user's own casts,
// launches and removals, which last as long as the run. Callable from any
// thread.
class CStandInVotes
{
public:
    // The list reply of votes.json, the voters of voters.json (vote id to
    // option id to voters), and the signed-in user.
    CStandInVotes(const QJsonObject &votes, const QJsonObject &voters, const QString &userId);

    // type 1: the votes the user may take part in (all of them); type 2:
    // those the user launched. Pages count from 1.
    QJsonObject list(int pageNo, int pageSize, int type) const;
    QJsonObject info(const QString &voteId) const;
    QJsonObject status(const QString &voteId) const;
    QJsonObject voters(const QString &voteId, const QString &optionId) const;
    QJsonObject cast(const QString &voteId, const QStringList &optionIds, qint64 nowMs);
    // The launch form's fields; "sub" is the JSON array of the options.
    QJsonObject create(const QHash<QString, QString> &form, qint64 nowMs);
    QJsonObject remove(const QString &voteId);

    // The vote's status values.
    static const int Underway = 1;
    static const int Ended = 2;

private:
    int indexOf(const QString &voteId) const;
    static void recount(QJsonObject &vote);

    QString m_userId;
    mutable QMutex m_lock;
    QJsonArray m_votes;
    QJsonObject m_voters;
    int m_launched = 0;
};
