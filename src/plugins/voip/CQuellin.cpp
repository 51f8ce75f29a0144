#include "CQuellin.h"

#include "CLogManger.h"

CQuellin *CQuellin::instance()
{
    static CQuellin *const client = new CQuellin;
    return client;
}

CQuellin::CQuellin()
{
    LOG_INFO << "CQuellin created";
}

CQuellin::~CQuellin() = default;

void CQuellin::updateUserInfo(const QString &userId, const VcardInfo &card)
{
    LOG_INFO << "CQuellin::updateUserInfo userId=" << userId << " nickName=" << card.getNickName();
}

void CQuellin::onLoginStateChanged(bool loggedIn)
{
    LOG_INFO << "CQuellin::onLoginStateChanged loggedIn=" << loggedIn;
}

void CQuellin::callUser(const QString &userId, bool isVideo)
{
    LOG_INFO << "CQuellin::callUser userId=" << userId << " isVideo=" << isVideo;
}

bool CQuellin::isBusy() const
{
    LOG_INFO << "CQuellin::isBusy";
    return false;
}

bool CQuellin::isInVideoCall() const
{
    LOG_INFO << "CQuellin::isInVideoCall";
    return false;
}

void CQuellin::answerCallRequest(bool accept)
{
    LOG_INFO << "CQuellin::answerCallRequest accept=" << accept;
}

void CQuellin::showVoiceConference()
{
    LOG_INFO << "CQuellin::showVoiceConference";
}

void CQuellin::exitClient()
{
    LOG_INFO << "CQuellin::exitClient";
}
