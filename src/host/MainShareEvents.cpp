#include "MainShareEvents.h"

#include "CMainEventSender.h"
#include "CServiceNumData.h"
#include "DynamicShareParts.h"
#include "ServiceContentData.h"
#include "SysUIData.h"
#include "VoteMessageData.h"

#include <memory>
#include <vector>

namespace {

using Route = CMainEventSender::Route;

Route chat()
{
    return {QLatin1String(PLUGIN_ID_KESTOVIEW)};
}

// Handled by the main program's own handler, which ignores the flag.
Route mainProgramItself()
{
    return {QLatin1String(PLUGIN_ID_MAIN), QLatin1String(PLUGIN_ID_MAIN), 0};
}

Route userData()
{
    return {QLatin1String(PLUGIN_ID_USERDATA)};
}

// A copy for the one event that carries it; its receiver frees it.
template<typename Record>
qint64 handOver(const Record &record)
{
    return EventAddress::toValue(new Record(record));
}

// Who hears of a picked emoticon: the chat window and customer service.
QStringList emoticonTargets()
{
    return {QLatin1String(PLUGIN_ID_KESTOVIEW), QLatin1String(PLUGIN_ID_TABREL)};
}

QByteArray emoticon(const QString &key, const QString &shortcut, const QString &imageName, int value)
{
    return CEventPayload::write(key, shortcut, imageName, value);
}

// Every plug-in and the main program read a broadcast skin through one
// address and none of them frees it, so the copies stay here. The bus
// re-posts a clone per plug-in, so an earlier broadcast may still be queued
// when the next one comes; freeing its copy then would leave those events
// pointing at freed memory. Skins change only when the user picks one, so
// every copy is kept until exit. GUI thread only, like every sender.
const SysUIData *keepSkin(const SysUIData &skin)
{
    static std::vector<std::unique_ptr<const SysUIData>> kept;
    kept.push_back(std::make_unique<const SysUIData>(skin));
    return kept.back().get();
}

} // namespace

void MainShareEvents::forwardFavorite(const QString &text, const ServiceContentData &content)
{
    CMainEventSender::post(4673, chat(), CEventPayload::write(text, handOver(content)));
}

void MainShareEvents::forwardLinkFavorite(const QString &text, const ShareLinkInfo &link)
{
    CMainEventSender::post(4674, chat(), CEventPayload::write(text, handOver(link)));
}

void MainShareEvents::shareServiceFavoriteToDynamic(const ShareServiceInfo &service)
{
    CMainEventSender::post(4695, mainProgramItself(), CEventPayload::write(handOver(service)));
}

void MainShareEvents::shareLinkFavoriteToDynamic(const ShareLinkInfo &link)
{
    CMainEventSender::post(4696, mainProgramItself(), CEventPayload::write(handOver(link)));
}

void MainShareEvents::shareVoteToDynamic(const ShareVoteInfo &vote)
{
    CMainEventSender::post(4718, {QLatin1String(PLUGIN_ID_SOLLENVIEW)}, CEventPayload::write(handOver(vote)));
}

void MainShareEvents::shareVoteToChat(const QString &text, const VoteMessageData &vote)
{
    CMainEventSender::post(4719, chat(), CEventPayload::write(text, handOver(vote)));
}

void MainShareEvents::forwardVoteToChat(const VoteMessageData &vote)
{
    CMainEventSender::post(4722, chat(), CEventPayload::write(handOver(vote)));
}

void MainShareEvents::broadcastEmoticonSelected(const QString &key, const QString &shortcut,
                                                const QString &imageName, int value)
{
    // A built-in pack's emoticon also reaches the feed and multimedia.
    const QStringList targets = emoticonTargets()
        << QLatin1String(PLUGIN_ID_SOLLENVIEW) << QLatin1String(PLUGIN_ID_MOSTRAK);
    CMainEventSender::sendToEach(4815, targets, emoticon(key, shortcut, imageName, value));
}

void MainShareEvents::sendEmoticonSelected(const QString &key, const QString &shortcut, const QString &imageName,
                                           int value)
{
    CMainEventSender::sendToEach(4816, emoticonTargets(), emoticon(key, shortcut, imageName, value));
}

void MainShareEvents::sendEmoticonToChat(bool state, int value)
{
    CMainEventSender::postToEach(4821, emoticonTargets(), CEventPayload::write(state, value));
}

void MainShareEvents::broadcastSkinChange(const SysUIData &skin)
{
    // An empty target reaches every plug-in; the main program comes second.
    CMainEventSender::postToEach(4526, {QString(), QLatin1String(PLUGIN_ID_MAIN)},
                                 CEventPayload::write(EventAddress::toValue(keepSkin(skin))));
}

void MainShareEvents::subscribeServiceNumber(const CServiceNumData &service)
{
    CMainEventSender::post(4629, userData(), CEventPayload::write(handOver(service)));
}

void MainShareEvents::notifyApplicationOperation(const QString &appCode, const QString &text)
{
    CMainEventSender::post(4630, userData(), CEventPayload::write(appCode, text));
}
