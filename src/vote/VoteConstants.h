#pragma once

#include <QLatin1String>

// The values the vote windows share.
namespace VoteConstants {

// The user id of the product's official team account, whose votes name
// the team instead of a person and open the team's card.
inline constexpr QLatin1String OfficialTeamAccountId("10000");

// voteStatus of a vote.
enum VoteStatus { Underway = 1, Over = 2, Deleted = 3 };

// Where a vote card sits; passed down to its option grid and text rows.
enum HostKind { VoteWindowHost = 0, DetailWindowHost = 1 };

// voteSubType of a vote.
enum OptionKind { TextOptions = 0, PictureOptions = 1 };

} // namespace VoteConstants
