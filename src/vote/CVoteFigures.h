#pragma once

#include "VoteInfoData.h"

#include <QString>
#include <QStringList>

// What the vote windows work out from a vote as the service sent it: an
// option's share as a bar's fraction, its count text, the lines of an
// exported result and whether a list is complete. The service's numbers
// and texts are taken as they come; nothing here trusts them to be sane.
class CVoteFigures
{
public:
    CVoteFigures() = delete;

    // The share of an option from its totalPercentage, a decimal number of
    // percent as the service formats it ("25", "33.3"): between 0 and 1,
    // 0 for a text that is no finite number.
    static double shareOf(const QString &totalPercentage);

    // "votes/voters(percent%)", as 3/12(25%).
    static QString countText(int selectNum, int voteNum, const QString &totalPercentage);

    // The exported result: the title, then one line per option of the
    // vote's list, "title    votes/voters(percent%)".
    static QStringList exportLines(const VoteInfoData &vote);

    // Whether a page ends the list: (page - 1) * pageSize + received
    // reaches the total. Computed without overflow for any int.
    static bool completesList(int pageNumber, int pageSize, int received, int totalCount);

    // The vote's choice rule: single choice, or at most voteType options.
    static QString choiceRuleText(int voteType);

    // Translated texts put together as one: Chinese ones run on as they
    // are; between two Latin words a blank goes in, a full-width colon after
    // a Latin word becomes ":", and a Latin text starts with a capital.
    static QString joined(const QStringList &parts);
};
