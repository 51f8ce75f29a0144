// Feeds arbitrary bytes, as a reply body, through the reading every API
// worker shares into the readers of the vote API: the list, a vote's
// details (also the answer to a cast), a vote's status and an option's
// voters. Besides crashes and sanitizer reports it checks what the vote
// windows rely on:
// - no exception leaves the shared reading, whatever the body holds;
// - a body the shared reading accepts is a JSON object;
// - a list's votes each carry the id of their element, and reading it
//   twice gives the same votes;
// - a details answer is either the vote asked for, the deleted mark on
//   that id alone, or nothing;
// - the status is one of the four answers the caller knows.
#include "CHttpApiCall.h"
#include "FuzzCheck.h"
#include "HttpVote.h"

#include <jsoncpp/json/json.h>

namespace {

using FuzzCheck::require;

const QString FuzzVoteId = QStringLiteral("vote-under-test");

void readList(const Json::Value &root)
{
    require(root.isObject(), "accepted body is no object", QString());
    int total = 0;
    const QList<VoteInfoData> first = HttpVote::readVoteList(root, &total);
    const QList<VoteInfoData> again = HttpVote::readVoteList(root, &total);
    require(first.size() == again.size(), "vote list reads differently twice", QString::number(first.size()));
    for (int i = 0; i < first.size(); ++i) {
        require(first.at(i).voteId == again.at(i).voteId, "vote id reads differently twice", first.at(i).voteId);
        require(first.at(i).sublist.size() == again.at(i).sublist.size(), "options read differently twice",
                first.at(i).voteId);
    }
}

void readAnswer(const Json::Value &root)
{
    VoteInfoData vote;
    vote.voteTitle = QStringLiteral("stale");
    const bool found = HttpVote::readVoteAnswer(root, FuzzVoteId, &vote);
    if (found) {
        require(vote.voteId == FuzzVoteId, "answer names another vote", vote.voteId);
        return;
    }
    // Nothing of an earlier record may survive a failed answer.
    require(vote.voteTitle.isEmpty() && vote.sublist.isEmpty(), "failed answer carries a vote", vote.voteTitle);
    const bool deleted = vote.voteStatus == HttpVote::DeletedVoteStatus && vote.voteId == FuzzVoteId;
    const bool none = vote.voteStatus == 0 && vote.voteId.isEmpty();
    require(deleted || none, "failed answer is neither deleted nor empty", vote.voteId);
}

void readStatus(const Json::Value &root)
{
    const int status = HttpVote::readVoteStatus(root);
    require(status == 1 || status == 2 || status == HttpVote::DeletedVoteStatus || status == HttpVote::UnknownStatus,
            "status the caller does not know", QString::number(status));
}

void readVoters(const Json::Value &root)
{
    const QList<VoteOptionSelectInfo> voters = HttpVote::readVoteUsers(root);
    const Json::Value &result = root["result"];
    require(voters.size() == int(result.size()), "voters lost or made up", QString::number(voters.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), int(size));
    CHttpApiCall::readJsonReply(body, readList);
    CHttpApiCall::readJsonReply(body, readAnswer);
    CHttpApiCall::readJsonReply(body, readStatus);
    CHttpApiCall::readJsonReply(body, readVoters);
    return 0;
}
