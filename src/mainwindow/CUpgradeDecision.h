#pragma once

#include <QString>

// What the upgrade check does with the outcome of one check: which prompt
// or box it shows, what it tells the login window (automatic checks only,
// exactly once per check) and whether the main window's grey-release check
// runs. Order of the steps: login notice, prompt, grey check.
class CUpgradeDecision
{
public:
    CUpgradeDecision() = delete;

    enum AnswerKind {
        // No answer: a network error, an empty body, a time-out or an ended
        // sign-on. Their error boxes are the checker's own business.
        NoAnswer,
        // An answer that cannot be read.
        Unreadable,
        Answered
    };
    enum Prompt { NoPrompt, UpToDateBox, QueryFailedBox, NewVersionPrompt, ForcedUpgradePrompt };
    enum LoginNotice { NoNotice, NoticeUpgrading, NoticeNotUpgrading };

    struct AnswerData
    {
        bool manual = false;
        AnswerKind kind = NoAnswer;
        QString code;
        QString answerVersion;
        QString clientVersion;
        // isupdate "Y".
        bool forced = false;
        // The declined-version keys name this answer's version.
        bool declined = false;
        // A grey release worth offering (see grayQualifies).
        bool gray = false;
    };

    struct StepsData
    {
        LoginNotice notice = NoNotice;
        Prompt prompt = NoPrompt;
        // The new-version prompt offers "do not remind me of this version".
        bool noRemindBox = false;
        bool grayCheck = false;
    };

    static StepsData decide(const AnswerData &answer);

    // A grey release is offered when it has a download address, was not
    // declined for its own version and is newer than the client.
    static bool grayQualifies(const QString &grayUrl, const QString &grayVersion, const QString &clientVersion,
                              bool grayDeclined);

    static const QString VersionAnswerCode;
    static const QString NothingNewerCode;
};
