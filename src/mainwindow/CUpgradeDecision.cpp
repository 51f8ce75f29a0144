#include "CUpgradeDecision.h"

#include "CVersionNumber.h"

const QString CUpgradeDecision::VersionAnswerCode = QStringLiteral("0");
const QString CUpgradeDecision::NothingNewerCode = QStringLiteral("1000");

namespace {

using Steps = CUpgradeDecision::StepsData;

// The client is current: the user who asked hears so, then the grey release
// may be offered; the login window hears that nothing is coming.
Steps CUpgradeDecision_upToDate(bool manual, bool gray)
{
    Steps steps;
    if (manual)
        steps.prompt = CUpgradeDecision::UpToDateBox;
    else
        steps.notice = CUpgradeDecision::NoticeNotUpgrading;
    steps.grayCheck = gray;
    return steps;
}

Steps CUpgradeDecision_newer(const CUpgradeDecision::AnswerData &answer)
{
    Steps steps;
    steps.prompt = CUpgradeDecision::NewVersionPrompt;
    if (answer.manual)
        return steps;
    if (answer.declined) {
        steps.prompt = CUpgradeDecision::NoPrompt;
        steps.notice = CUpgradeDecision::NoticeNotUpgrading;
        steps.grayCheck = answer.gray;
        return steps;
    }
    steps.notice = CUpgradeDecision::NoticeUpgrading;
    steps.noRemindBox = true;
    return steps;
}

Steps CUpgradeDecision_versionAnswer(const CUpgradeDecision::AnswerData &answer)
{
    if (answer.forced) {
        Steps steps;
        steps.prompt = CUpgradeDecision::ForcedUpgradePrompt;
        steps.notice = answer.manual ? CUpgradeDecision::NoNotice : CUpgradeDecision::NoticeUpgrading;
        return steps;
    }
    if (CVersionNumber::isNewer(answer.answerVersion, answer.clientVersion))
        return CUpgradeDecision_newer(answer);
    // The same or an older version: only a check the user asked for goes on
    // to the grey release; an automatic one offers it on the service's
    // "nothing newer" answer.
    return CUpgradeDecision_upToDate(answer.manual, answer.manual && answer.gray);
}

} // namespace

CUpgradeDecision::StepsData CUpgradeDecision::decide(const AnswerData &answer)
{
    StepsData steps;
    if (answer.kind == Answered && answer.code == VersionAnswerCode)
        return CUpgradeDecision_versionAnswer(answer);
    if (answer.kind == Answered && answer.code == NothingNewerCode)
        return CUpgradeDecision_upToDate(answer.manual, answer.gray);
    if (answer.kind == Answered)
        steps.prompt = answer.manual ? QueryFailedBox : NoPrompt;
    if (!answer.manual)
        steps.notice = NoticeNotUpgrading;
    return steps;
}

bool CUpgradeDecision::grayQualifies(const QString &grayUrl, const QString &grayVersion,
                                     const QString &clientVersion, bool grayDeclined)
{
    return !grayUrl.isEmpty() && !grayDeclined && CVersionNumber::isNewer(grayVersion, clientVersion);
}
