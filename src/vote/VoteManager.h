#pragma once

#include "VoteCreateData.h"
#include "VoteInfoData.h"
#include "VoteServices.h"

#include <QObject>
#include <QString>

class QWidget;

// The one entry of the vote feature, behind the host's vote service: it
// opens the launch form for a group chat, the feed or the vote window and
// hands the vote created there on to the place the form was opened for;
// it shows one vote in the detail window, or its deleted view when the
// service no longer has it; and it brings up the vote window.
//
// Each launch form is bound to its own place and chat when it is opened,
// so a vote always goes where its form came from, however many forms are
// open. GUI thread only.
class VoteManager : public QObject, public VoteServices
{
    Q_OBJECT

public:
    // Where a launch form was opened.
    enum LaunchMode { ChatLaunch = 0, FeedLaunch = 1, WindowLaunch = 2 };

    static VoteManager *getInstance();
    // Puts the manager behind the host's vote service for the rest of the process.
    static void registerWithHost();

    // The group chat of the next launch from a chat.
    void setChatId(const QString &chatId);
    QString chatId() const { return m_strChatId; }

    // Opens a new launch form; window-modal over parent, else
    // application-modal. Only a chat launch gives the form the chat.
    void launchVote(int mode, QWidget *parent);
    // Shows the vote in the detail window; the service is asked unless the
    // window holds that vote already. An empty id is ignored.
    void showVoteDetail(const QString &voteId, const QString &title) override;
    void showVoteWidget() override;
    // Asks the service for the vote; the title is shown if it was deleted.
    void getVoteInfo(const QString &voteId, const QString &title);

    // The host's calls: the chat of event 4717, a launch without a parent.
    void setLaunchSession(const QString &chatId) override { setChatId(chatId); }
    void launchVote(int mode, int) override { launchVote(mode, nullptr); }

public slots:
    // A created vote handed on to the place its form was opened for.
    void slot_launchVoteFinished(int mode, const QString &chatId, bool bSuccess, const QString &strVoteId,
                                 const VoteCreateData &voteData);
    void slot_getVoteInfoFinished(const QString &title, bool bSuccess, const QString &strVoteId,
                                  const VoteInfoData &voteInfoData);

private:
    VoteManager() = default;
    ~VoteManager() override;

    QString m_strChatId;
};
