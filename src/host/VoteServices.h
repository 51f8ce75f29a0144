#pragma once

#include <QString>

// What the main program's event handler asks of the vote windows. They
// implement it and register with CHostServices; until they do, this base
// does nothing.
class VoteServices
{
public:
    virtual ~VoteServices() = default;

    virtual void setLaunchSession(const QString &) {}
    virtual void launchVote(int, int) {}
    virtual void showVoteDetail(const QString &, const QString &) {}
    virtual void showVoteWidget() {}
};
