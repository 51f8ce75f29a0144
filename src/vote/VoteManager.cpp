/*
 * Runs the vote feature's entry points through one lazily made instance that serves the host. It
 * opens launch forms and routes each created vote to the chat, the feed or the vote window its
 * form was opened for. Vote details come from one HttpVote request per call; the reply fills the
 * single detail window or, for a deleted vote, shows its deleted view with the title the request
 * carried.
 */
#include "VoteManager.h"

#include "CHostServices.h"
#include "CLogManger.h"
#include "CommonFun.h"
#include "DynamicShareParts.h"
#include "ForceVoteWidget.h"
#include "FriendData.h"
#include "HttpVote.h"
#include "MainEventProcess.h"
#include "VoteDetailWidget.h"
#include "VoteMessageData.h"
#include "VoteWidget.h"

namespace {

VoteManager *VoteManager_instance = nullptr;

QString VoteManager_ownShowName()
{
    return FriendData(MainEventProcess::getMyFriendData()).getShowName();
}

} // namespace

VoteManager *VoteManager::getInstance()
{
    // The instance is made on first use; the destructor clears the pointer, so a later call makes
    // a new one.
    if (!VoteManager_instance)
        VoteManager_instance = new VoteManager;
    return VoteManager_instance;
}

VoteManager::~VoteManager()
{
    VoteManager_instance = nullptr;
}

void VoteManager::registerWithHost()
{
    // The host gets a factory rather than the object, so the instance is made only when the
    // service is first asked for.
    CHostServices::instance().votes.set([]() -> VoteServices * { return getInstance(); });
}

void VoteManager::setChatId(const QString &chatId)
{
    m_strChatId = chatId;
}

void VoteManager::launchVote(int mode, QWidget *parent)
{
    // Registered so VoteCreateData can be a signal argument between the form and the manager.
    qRegisterMetaType<VoteCreateData>();
    auto *form = new ForceVoteWidget(parent);
    // The chat goes only to a form of that chat: another form checks no
    // group's rules and sends its vote nowhere near a chat.
    const QString chatId = mode == ChatLaunch ? m_strChatId : QString();
    if (!chatId.isEmpty())
        form->setChatId(chatId);
    // Mode and chat id are captured when the form opens, so a later setChatId does not send this
    // form's vote to another chat.
    connect(form, &ForceVoteWidget::signal_launchVoteFinished, this,
            [this, mode, chatId](bool ok, const QString &voteId, const VoteCreateData &vote) {
                slot_launchVoteFinished(mode, chatId, ok, voteId, vote);
            });
    // A form without a parent blocks the whole application.
    form->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // Chat and feed forms fix sharing off or on and hide the choice; only the window form lets the
    // user choose. An unknown mode leaves the form's defaults.
    switch (mode) {
    case ChatLaunch:
        form->setDefaultShare(false);
        form->setShareModeVisible(false);
        break;
    case FeedLaunch:
        form->setDefaultShare(true);
        form->setShareModeVisible(false);
        break;
    case WindowLaunch:
        form->setShareModeVisible(true);
        break;
    default:
        break;
    }
    form->show();
    form->activateWindow();
}

void VoteManager::slot_launchVoteFinished(int mode, const QString &chatId, bool bSuccess, const QString &strVoteId,
                                          const VoteCreateData &voteData)
{
    // A failed launch, or one that returns no id, hands nothing on.
    if (!bSuccess || strVoteId.isEmpty())
        return;
    switch (mode) {
    case ChatLaunch: {
        VoteMessageData card;
        card.setVoteId(strVoteId);
        card.setVoteTitle(voteData.getVoteTitle());
        card.setKind(false);
        // The card is sent as the signed-in user's message, under his jid and show name.
        card.setFromUid(CommonFun::getMyJid());
        card.setFromName(VoteManager_ownShowName());
        MainEventProcess::shareVoteToChat(chatId, card);
        break;
    }
    case FeedLaunch: {
        ShareVoteInfo share;
        share.setVoteId(strVoteId);
        share.setVoteName(voteData.getVoteTitle());
        // In the feed entry, the describe field carries the launcher's show name.
        share.setVoteDescribe(VoteManager_ownShowName());
        share.setVoteUid(MainEventProcess::getMyFriendData().getUserId());
        share.setShareMode(true);
        MainEventProcess::shareVoteToDynamic(share);
        break;
    }
    case WindowLaunch: {
        showVoteWidget();
        VoteWidget *window = VoteWidget::getInstance();
        // The window switches to the user's launched votes before opening the new card, so that
        // card is among the listed ones.
        window->showLaunchedVotes();
        window->openVoteCard(strVoteId);
        break;
    }
    default:
        break;
    }
}

void VoteManager::showVoteDetail(const QString &voteId, const QString &title)
{
    if (voteId.isEmpty()) {
        LOG_WARN << "VoteManager::showVoteDetail() a vote without an id is not shown";
        return;
    }
    VoteDetailWidget *window = VoteDetailWidget::getInstance();
    // A window that already holds this vote is only raised, with no request.
    if (window->getVoteId() == voteId) {
        window->showAndActivate();
        return;
    }
    getVoteInfo(voteId, title);
}

void VoteManager::showVoteWidget()
{
    VoteWidget::getInstance()->showAndActivate();
}

void VoteManager::getVoteInfo(const QString &voteId, const QString &title)
{
    qRegisterMetaType<VoteInfoData>();
    // Each request is parented to the manager, so it lives with the manager and not with any
    // window.
    auto *request = new HttpVote(this);
    // The title travels with its own request: a later request for another
    // vote does not lend it its title.
    connect(request, &HttpVote::signal_getVoteInfoFinished, this,
            [this, title](bool ok, const QString &voteId, const VoteInfoData &vote) {
                slot_getVoteInfoFinished(title, ok, voteId, vote);
            });
    request->getVoteInfo(voteId);
}

void VoteManager::slot_getVoteInfoFinished(const QString &title, bool bSuccess, const QString &strVoteId,
                                           const VoteInfoData &voteInfoData)
{
    VoteDetailWidget *window = VoteDetailWidget::getInstance();
    if (bSuccess) {
        window->setVoteInfo(voteInfoData);
        window->showAndActivate();
    } else if (voteInfoData.getVoteStatus() == HttpVote::DeletedVoteStatus) {
        window->showDeletedVote(strVoteId, title);
        window->showAndActivate();
    }
}
