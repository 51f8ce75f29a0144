/*
 * Presents the main window to the rest of the program through CHostServices. install registers one
 * adapter object, and each method forwards to CMainWindowNew::instance(), sometimes under another
 * name or with fixed arguments. Requests meant for the chat or contacts page's plug-in are wrapped
 * in closures and handed to relayToPage with a page type. Every method except isMainWindowVisible
 * reaches the window through instance().
 */
#include "CMainWindowAdapter.h"

#include "CHostServices.h"
#include "CMainWindowNew.h"
#include "MainEventProcess.h"

namespace {

CMainWindowNew *adaptedWindow()
{
    return CMainWindowNew::instance();
}

// The page types of the requests relayed to a page's plug-in.
constexpr int kAdapterChatPage = 0;
constexpr int kAdapterContactsPage = 1;

} // namespace

void CMainWindowAdapter::install()
{
    // A function-local static is built on the first install and lives until the program ends.
    // Every later install registers the same object, so the address given to setObject stays valid
    // for the program's run.
    static CMainWindowAdapter adapter;
    CHostServices::instance().mainWindow.setObject(&adapter);
}

void CMainWindowAdapter::slot_showMainWindow()
{
    adaptedWindow()->slot_showMainWindow();
}

void CMainWindowAdapter::slot_buttonClicked(int btnType)
{
    adaptedWindow()->slot_buttonClicked(btnType);
}

bool CMainWindowAdapter::isMainWindowVisible() const
{
    // existingInstance is asked here instead of instance(), and a null answer reads as not
    // visible.
    const CMainWindowNew *window = CMainWindowNew::existingInstance();
    return window && window->isVisible();
}

void CMainWindowAdapter::closeWindow()
{
    adaptedWindow()->close();
}

void CMainWindowAdapter::closeMainWindow()
{
    adaptedWindow()->closeMainWindow();
}

void CMainWindowAdapter::minMainWindow()
{
    adaptedWindow()->minMainWindow();
}

void CMainWindowAdapter::maxMainWindow()
{
    adaptedWindow()->maxMainWindow();
}

void CMainWindowAdapter::adjustPageWidth(int mode, int width)
{
    adaptedWindow()->setLeftWidth(mode, width);
}

void CMainWindowAdapter::shakeWindow()
{
    adaptedWindow()->shakeWindow();
}

void CMainWindowAdapter::applyFeatureSwitches()
{
    adaptedWindow()->applyFeatureSwitches();
}

void CMainWindowAdapter::onLoginFinished(int status)
{
    adaptedWindow()->applyLoginPresence(status);
}

void CMainWindowAdapter::onHttpLoginFailed(const QString &code, const QString &text)
{
    adaptedWindow()->onHttpLoginFailed(code, text);
}

void CMainWindowAdapter::setProxyConfig(const ProxyConfig &record)
{
    adaptedWindow()->setLoginRecord(record);
}

void CMainWindowAdapter::republishPresence()
{
    adaptedWindow()->republishPresence();
}

int CMainWindowAdapter::getPresenceChoice() const
{
    // The chosen status, as opposed to getPresenceCode, which answers getMyStatus.
    return adaptedWindow()->getChosenStatus();
}

int CMainWindowAdapter::getPresenceCode() const
{
    return adaptedWindow()->getMyStatus();
}

bool CMainWindowAdapter::isOffline() const
{
    return adaptedWindow()->isOffline();
}

// Post-login timers start through the window's argument-less onLoginFinished. The adapter's
// onLoginFinished(int) goes to applyLoginPresence instead.
void CMainWindowAdapter::startPostLoginTimers()
{
    adaptedWindow()->onLoginFinished();
}

CloudUserData CMainWindowAdapter::queryCloudUser()
{
    // A default-built record is filled in by the window, then returned by value.
    CloudUserData record;
    adaptedWindow()->queryCloudUser(record);
    return record;
}

void CMainWindowAdapter::checkDB()
{
    adaptedWindow()->checkDB();
}

void CMainWindowAdapter::slot_checkGrayVersion()
{
    adaptedWindow()->slot_checkGrayVersion();
}

void CMainWindowAdapter::slot_checkUpdate()
{
    // The update check, the change of user and the silent exit all go through handleSystemCommand,
    // each with its own command number.
    adaptedWindow()->handleSystemCommand(1);
}

// The handler passes no text: the request is the change of user itself.
void CMainWindowAdapter::slot_changeUser(const QString &)
{
    adaptedWindow()->handleSystemCommand(2);
}

void CMainWindowAdapter::slot_exitWithoutNotice()
{
    adaptedWindow()->handleSystemCommand(3);
}

void CMainWindowAdapter::slot_showReceiveMessage()
{
    adaptedWindow()->slot_showReceiveMessage();
}

void CMainWindowAdapter::slot_showScreenshot()
{
    adaptedWindow()->slot_showScreenshot();
}

void CMainWindowAdapter::slot_skinChangeWidgetShow()
{
    adaptedWindow()->slot_skinChangeWidgetShow();
}

void CMainWindowAdapter::slot_openEnterpriseRegisterWidget()
{
    adaptedWindow()->slot_openEnterpriseRegisterWidget();
}

void CMainWindowAdapter::applySkinByName(const QString &name)
{
    adaptedWindow()->applyLoginSkin(name);
}

void CMainWindowAdapter::openChatDialog(const QString &jid, bool flag)
{
    adaptedWindow()->openChatDialog(jid, flag);
}

void CMainWindowAdapter::openChatSession(const QString &first, const QString &second, const QStringList &list)
{
    adaptedWindow()->openChatSession(first, second, list);
}

void CMainWindowAdapter::acceptRemoteDesktop(const QString &a, const QString &b, const QString &c,
                                             const QString &d, bool flag)
{
    // [=] copies every argument into the closure, so it holds its own values rather than
    // references to the caller's.
    adaptedWindow()->relayToPage(kAdapterChatPage,
                                 [=] { MainEventProcess::acceptRemoteDesktop(a, b, c, d, flag); });
}

void CMainWindowAdapter::relayChat4382(const QString &text, bool flag)
{
    adaptedWindow()->relayToPage(kAdapterChatPage, [=] { MainEventProcess::relayToChat4382(text, flag); });
}

void CMainWindowAdapter::relayChat4804(const QString &text)
{
    adaptedWindow()->relayToPage(kAdapterChatPage, [=] { MainEventProcess::relayToChat4804(text); });
}

void CMainWindowAdapter::relayGroupChat(const MucData &group)
{
    adaptedWindow()->relayToPage(kAdapterChatPage, [=] { MainEventProcess::relayGroupToChat(group); });
}

void CMainWindowAdapter::relayContacts4672(const QString &text)
{
    // Contacts requests go to page type 1, and chat requests to page type 0.
    adaptedWindow()->relayToPage(kAdapterContactsPage, [=] { MainEventProcess::relayToContacts4672(text); });
}

void CMainWindowAdapter::relayContacts4677(const QString &text, bool flag)
{
    adaptedWindow()->relayToPage(kAdapterContactsPage,
                                 [=] { MainEventProcess::relayToContacts4677(text, flag); });
}

void CMainWindowAdapter::openAddContact()
{
    adaptedWindow()->openAddContact();
}

void CMainWindowAdapter::openFileManager(const QString &kind, const QString &extra)
{
    adaptedWindow()->openFileManager(kind, extra);
}

void CMainWindowAdapter::openApplicationCenter()
{
    adaptedWindow()->openApplicationCenter();
}

void CMainWindowAdapter::alertNewMessage(const QString &jid, const MessageData &message)
{
    adaptedWindow()->notifyNewMessage(jid, message);
}

void CMainWindowAdapter::slot_showMessageCount(int count)
{
    adaptedWindow()->setMessageCount(count);
}

void CMainWindowAdapter::setAgentUnreadMessageCount(int count, bool alert)
{
    adaptedWindow()->setAgentUnreadMessageCount(count, alert);
}

void CMainWindowAdapter::setDynamicNoticeCount(int count, const QString &imageId, bool)
{
    // The bool is accepted and dropped; only the count and imageId reach the window.
    adaptedWindow()->setDynamicNoticeCount(count, imageId);
}

int CMainWindowAdapter::getDynamicNoticeCount() const
{
    return adaptedWindow()->getDynamicNoticeCount();
}

QString CMainWindowAdapter::getDynamicNoticeText() const
{
    // The text answered is the notice's image id.
    return adaptedWindow()->getDynamicNoticeImageId();
}

void CMainWindowAdapter::resetDynamicDetailMode()
{
    adaptedWindow()->setPendingDynamicKind(0);
}

void CMainWindowAdapter::showDynamicWidget(const QString &id)
{
    adaptedWindow()->showDynamicWidget(id);
}

void CMainWindowAdapter::showTopicDynamic(const QString &topicId)
{
    adaptedWindow()->showDynamicFromFavorite(topicId);
}

void CMainWindowAdapter::showDynamicDetail(const QByteArray &data, int kind)
{
    adaptedWindow()->showDynamicDetail(data, kind);
}

void CMainWindowAdapter::showEmoticonPicker(const QString &requester, const QPoint &pos, int type, bool extras)
{
    // Emoticon picker calls map onto the window's image-select methods, with the arguments in the
    // same order.
    adaptedWindow()->showImageSelect(requester, pos, type, extras);
}

bool CMainWindowAdapter::isEmoticonPickerVisible() const
{
    return adaptedWindow()->isImageSelectVisible();
}

void CMainWindowAdapter::showAddEmoticonDialog(const QStringList &files)
{
    adaptedWindow()->showAddEmoticon(files);
}

void CMainWindowAdapter::showHotKeyConflict(int type)
{
    adaptedWindow()->showHotKeyConflictNotice(type);
}

void CMainWindowAdapter::showInnerBrowser(int width, int height, const QString &url)
{
    // Width is passed before height, in the same order this method receives them.
    adaptedWindow()->showUrlInInnerBrowser(width, height, url);
}
