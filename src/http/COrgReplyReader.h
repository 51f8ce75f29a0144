#pragma once

#include "OrgElement.h"
#include "SearchResponseData.h"

namespace Json {
class Value;
}

// Reads the organisation directory's replies into records, without a
// network, so that a worker and a fuzz target run the same code. Scalars are
// read leniently (a number gives its decimal text, 64-bit ids stay exact);
// a reply of another shape (a list that is no array, an entry that is no
// object) throws Json::LogicError, which the caller takes for a failure.
class COrgReplyReader
{
public:
    struct FuzzyResult
    {
        SearchResponseData users;
        // The service's own count of the units, not the size of either list.
        int orgCount = 0;
        OrgElementList units;
    };

    // The direct content of one unit: its units, then its employees.
    static OrgElementList readUnitContent(const Json::Value &root);
    // The located unit followed by its subtree, depth first; false when the
    // reply locates nothing.
    static bool readLocation(const Json::Value &root, OrgElementList &elements);
    // Throws as well when the reply holds no "data".
    static FuzzyResult readFuzzyResult(const Json::Value &root);

    // "away" 2, "xa" 3, "dnd" 4, "chat" 5, any other word 1.
    static int showTypeOf(const QString &word);
};
