/*
 * Keeps the vote list and the voter map as in-memory JSON, seeded from the data set, and answers
 * the vote API from them. Each public call takes m_lock, create only after parsing its form, and
 * indexOf and recount run only inside such calls. Votes are found by a linear search on id. Edits
 * are made on copies taken from the QJsonArray and written back with replace, since at() returns
 * values, not references.
 */
#include "CStandInVotes.h"

#include <QJsonDocument>
#include <QMutexLocker>

#include <algorithm>

namespace {

// The vote API's codes: 1 a vote that is gone, 2 a vote that has ended.
const int VoteGone = 1;
const int VoteOver = 2;
// Returned for a cast, a launch or a removal that is refused.
const int VoteRefused = 3;

QJsonObject voteCode(int code)
{
    return QJsonObject{ { "code", code } };
}

} // namespace

// Only the result array of the votes reply is kept; the voter map is kept whole, keyed by vote id,
// then option id.
CStandInVotes::CStandInVotes(const QJsonObject &votes, const QJsonObject &voters, const QString &userId)
    : m_userId(userId)
    , m_votes(votes.value("result").toArray())
    , m_voters(voters)
{
}

// Returns the first vote with that id, or -1.
int CStandInVotes::indexOf(const QString &voteId) const
{
    for (int i = 0; i < m_votes.size(); ++i) {
        if (m_votes.at(i).toObject().value("id").toString() == voteId)
            return i;
    }
    return -1;
}

QJsonObject CStandInVotes::list(int pageNo, int pageSize, int type) const
{
    QMutexLocker locker(&m_lock);
    // Filtering comes before paging, so count is the number of matching votes, not the size of the
    // page.
    QJsonArray chosen;
    for (const QJsonValue &vote : m_votes) {
        if (type != 2 || vote.toObject().value("userId").toString() == m_userId)
            chosen.append(vote);
    }
    QJsonArray page;
    // A pageSize below 1 is taken as 1 and a pageNo below 1 as the first page: pageNo 3 with
    // pageSize 10 gives items 20 to 29, and a page past the end gives an empty result with the
    // full count.
    const int size = std::max(1, pageSize);
    const int first = std::max(0, pageNo - 1) * size;
    for (int i = first; i < chosen.size() && i < first + size; ++i)
        page.append(chosen.at(i));
    return QJsonObject{ { "code", 0 }, { "count", chosen.size() }, { "result", page } };
}

QJsonObject CStandInVotes::info(const QString &voteId) const
{
    QMutexLocker locker(&m_lock);
    const int index = indexOf(voteId);
    if (index < 0)
        return voteCode(VoteGone);
    return QJsonObject{ { "code", 0 }, { "data", m_votes.at(index) } };
}

QJsonObject CStandInVotes::status(const QString &voteId) const
{
    QMutexLocker locker(&m_lock);
    const int index = indexOf(voteId);
    if (index < 0)
        return voteCode(VoteGone);
    // Only Ended maps to code 2; Underway or any other status answers 0.
    return voteCode(m_votes.at(index).toObject().value("voteStatus").toInt() == Ended ? VoteOver : 0);
}

QJsonObject CStandInVotes::voters(const QString &voteId, const QString &optionId) const
{
    QMutexLocker locker(&m_lock);
    if (indexOf(voteId) < 0)
        return voteCode(VoteGone);
    // An unknown option, or a vote with no voters entry, gives an empty result with code 0.
    const QJsonArray found = m_voters.value(voteId).toObject().value(optionId).toArray();
    return QJsonObject{ { "code", 0 }, { "result", found } };
}

QJsonObject CStandInVotes::cast(const QString &voteId, const QStringList &optionIds, qint64 nowMs)
{
    QMutexLocker locker(&m_lock);
    const int index = indexOf(voteId);
    if (index < 0)
        return voteCode(VoteGone);
    QJsonObject vote = m_votes.at(index).toObject();
    // voteType bounds how many options one cast may pick, with 0 or a missing value taken as 1:
    // voteType 3 allows up to three ids.
    const int most = std::max(1, vote.value("voteType").toInt());
    // Checks run in order: a gone vote, then an ended one, then a user who already voted, an empty
    // choice, or too many options.
    if (vote.value("voteStatus").toInt() == Ended)
        return voteCode(VoteOver);
    if (vote.value("userSubStatus").toBool() || optionIds.isEmpty() || optionIds.size() > most)
        return voteCode(VoteRefused);
    QJsonObject voters = m_voters.value(voteId).toObject();
    QJsonArray options = vote.value("sublist").toArray();
    // Every option's optionSelect is rewritten, so only this cast's options read as selected; each
    // chosen one gains one count and a voter entry naming the user as both id and name.
    for (int i = 0; i < options.size(); ++i) {
        QJsonObject option = options.at(i).toObject();
        const QString optionId = option.value("optionId").toString();
        const bool chosen = optionIds.contains(optionId);
        option.insert("optionSelect", chosen);
        if (chosen) {
            option.insert("selectNum", option.value("selectNum").toInt() + 1);
            QJsonArray optionVoters = voters.value(optionId).toArray();
            optionVoters.append(QJsonObject{ { "userId", m_userId }, { "userName", m_userId },
                                             { "subTime", double(nowMs) } });
            voters.insert(optionId, optionVoters);
        }
        options.replace(i, option);
    }
    vote.insert("sublist", options);
    vote.insert("userSubStatus", true);
    // partakeNum counts casts, one each, while recount's voteNum counts chosen options, so a
    // two-option cast adds 1 to the first and 2 to the second.
    vote.insert("partakeNum", vote.value("partakeNum").toInt() + 1);
    recount(vote);
    m_votes.replace(index, vote);
    m_voters.insert(voteId, voters);
    return QJsonObject{ { "code", 0 }, { "data", vote } };
}

// The choices cast and each option's share of them, in whole percent.
void CStandInVotes::recount(QJsonObject &vote)
{
    // Counts 1 and 2 give a total of 3 and shares of 33 and 66 by integer division, so shares need
    // not sum to 100; with no counts, every share is 0.
    QJsonArray options = vote.value("sublist").toArray();
    int total = 0;
    for (const QJsonValue &option : options)
        total += option.toObject().value("selectNum").toInt();
    for (int i = 0; i < options.size(); ++i) {
        QJsonObject option = options.at(i).toObject();
        const int share = total ? option.value("selectNum").toInt() * 100 / total : 0;
        option.insert("totalPercentage", QString::number(share));
        options.replace(i, option);
    }
    vote.insert("sublist", options);
    vote.insert("voteNum", total);
}

QJsonObject CStandInVotes::create(const QHash<QString, QString> &form, qint64 nowMs)
{
    // Parsed before the lock is taken; a missing or malformed sub parses to an empty array and is
    // refused, as are a blank title and fewer than two options.
    const QJsonArray given = QJsonDocument::fromJson(form.value("sub").toUtf8()).array();
    const QString title = form.value("voteTitle").trimmed();
    if (title.isEmpty() || given.size() < 2)
        return voteCode(VoteRefused);
    QMutexLocker locker(&m_lock);
    // m_launched only grows, so each launch in this object gets a new id: the first is
    // vote-launched-1, with options vote-launched-1-o1, vote-launched-1-o2 and so on.
    const QString voteId = QStringLiteral("vote-launched-%1").arg(++m_launched);
    QJsonArray options;
    for (int i = 0; i < given.size(); ++i) {
        const QJsonObject option = given.at(i).toObject();
        options.append(QJsonObject{ { "optionId", QStringLiteral("%1-o%2").arg(voteId).arg(i + 1) },
                                    { "title", option.value("title").toString() },
                                    { "objectId", option.value("objectId").toString() },
                                    { "selectNum", 0 },
                                    { "totalPercentage", "0" },
                                    { "optionSelect", false } });
    }
    const QJsonObject vote{ { "id", voteId },
                            { "voteTitle", title },
                            { "userId", m_userId },
                            { "userName", m_userId },
                            { "partakeNum", 0 },
                            { "createTime", double(nowMs) },
                            { "endTime", form.value("endTime").toDouble() },
                            { "voteType", form.value("voteType").toInt() },
                            { "sharingMode", form.value("sharingMode") == QLatin1String("true") },
                            { "voteResType", form.value("voteResType").toInt() },
                            { "voteSubType", form.value("voteSubType").toInt() },
                            { "voteStatus", Underway },
                            { "voteNum", 0 },
                            { "anonYmous", form.value("anonYmous") == QLatin1String("true") },
                            { "userSubStatus", false },
                            { "companyCode", "demo" },
                            { "sublist", options } };
    // Prepended, so a new vote leads the first page of list().
    m_votes.prepend(vote);
    return QJsonObject{ { "code", 0 }, { "voteId", voteId } };
}

QJsonObject CStandInVotes::remove(const QString &voteId)
{
    QMutexLocker locker(&m_lock);
    const int index = indexOf(voteId);
    if (index < 0)
        return voteCode(VoteGone);
    // Only the one who launched a vote may remove it.
    if (m_votes.at(index).toObject().value("userId").toString() != m_userId)
        return voteCode(VoteRefused);
    // The vote's voters are dropped with it.
    m_votes.removeAt(index);
    m_voters.remove(voteId);
    return voteCode(0);
}
