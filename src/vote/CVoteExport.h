#pragma once

#include "VoteInfoData.h"

#include <QString>

// A vote's result as a text file: the title, then one line per option with
// its votes, the voters and its share (CVoteFigures::exportLines), in UTF-8.
// The file is written beside its target and moved over it when complete,
// so a failed export leaves a file that was there as it was.
class CVoteExport
{
public:
    CVoteExport() = delete;

    // False, with the reason in errorText when given, when the file cannot
    // be opened, written or put in place.
    static bool writeResult(const QString &path, const VoteInfoData &vote, QString *errorText = nullptr);
};
