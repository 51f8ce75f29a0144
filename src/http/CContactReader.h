#pragma once

#include "CRosterInfoData.h"
#include "SearchOutsideFriendData.h"

#include <QMap>
#include <QString>

namespace Json {
class Value;
}

// The readers of the roster service's replies, apart from the network so
// that any text can be fed to them. None of them throws: a reply of another
// shape than the service sends reads as false, and the caller reports the
// operation's failure rather than a result it would trust.
class CContactReader
{
public:
    // The envelope's "code": false when it is missing or no integer (a
    // number with a fraction, a text, a number beyond int).
    static bool code(const Json::Value &root, int &code);

    // "data" of the roster: its groups ("rosterGroups", each with its
    // "rosterItems") and version. A missing group array is no roster.
    static bool roster(const Json::Value &data, GroupInfoList &groups, int &version);
    // "data" of the outside-friend list: the same shape under the names
    // "friendGroups", "friendItems" and "friendCount".
    static bool outsideFriendGroups(const Json::Value &data, GroupInfoList &groups, int &version);
    // "data" of the search: false when it holds no user.
    static bool searchedFriend(const Json::Value &data, SearchOutsideFriendData &found);
    // "data" of the request states, request id to state; a request id that
    // comes twice keeps its last state. Missing data is no request.
    static bool requestStates(const Json::Value &data, QMap<QString, int> &states);
};
