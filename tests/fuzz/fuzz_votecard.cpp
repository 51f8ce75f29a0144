// Feeds arbitrary bytes, as a reply body of the vote list or of a vote's
// details, through the vote API's readers and then through what the vote
// window and its cards work out from each vote. Besides crashes and
// sanitizer reports it checks what the windows rely on:
// - an option's share is a fraction between 0 and 1 whatever its text;
// - the exported result has the title line and one line per option;
// - the choice rule is never empty;
// - whether a page ends the list is decided for any numbers, the total
//   count included, without overflow.
#include "CHttpApiCall.h"
#include "CVoteFigures.h"
#include "FuzzCheck.h"
#include "HttpVote.h"

#include <jsoncpp/json/json.h>

#include <cmath>

namespace {

using FuzzCheck::require;

void checkVote(const VoteInfoData &vote, int totalCount)
{
    for (const VoteOptionData &option : vote.sublist) {
        const double share = CVoteFigures::shareOf(option.totalPercentage);
        require(std::isfinite(share) && share >= 0 && share <= 1, "share outside the bar", option.totalPercentage);
        require(!CVoteFigures::countText(option.selectNum, vote.voteNum, option.totalPercentage).isEmpty(),
                "empty count text", option.optionId);
    }
    require(CVoteFigures::exportLines(vote).size() == vote.sublist.size() + 1, "export lines lost", vote.voteId);
    require(!CVoteFigures::choiceRuleText(vote.voteType).isEmpty(), "no choice rule", vote.voteId);
    // The window's paging with the list's own numbers, as a page and as a refill.
    CVoteFigures::completesList(vote.voteType, vote.partakeNum, vote.sublist.size(), totalCount);
    CVoteFigures::completesList(vote.voteNum, 1, 1, totalCount);
}

void readList(const Json::Value &root)
{
    int total = 0;
    for (const VoteInfoData &vote : HttpVote::readVoteList(root, &total))
        checkVote(vote, total);
}

void readAnswer(const Json::Value &root)
{
    VoteInfoData vote;
    if (HttpVote::readVoteAnswer(root, QStringLiteral("vote-under-test"), &vote))
        checkVote(vote, vote.partakeNum);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), int(size));
    CHttpApiCall::readJsonReply(body, readList);
    CHttpApiCall::readJsonReply(body, readAnswer);
    return 0;
}
