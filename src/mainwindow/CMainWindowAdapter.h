#pragma once

#include "CShellWindowServices.h"

// The main window as the event handler and start-up know it. The handler
// names each request by what it asks for; the window names its operations
// by what they do, and the two sets of names differ. This adapter maps one
// onto the other, once, here:
//
//   event  handler's name (MainWindowServices)     main window (CMainWindowNew)
//   -----  --------------------------------------  ------------------------------------------------
//   4174   setProxyConfig(record)                  setLoginRecord(record); the window's account
//                                                  record is the account service's ProxyConfig
//                                                  (the "login account record" of the window)
//   4177   onLoginFinished(status)                 applyLoginPresence(status)
//   4198   applySkinByName(name)                   applyLoginSkin(name): the user's saved skin is
//                                                  applied, the name is not read
//   4691   startPostLoginTimers()                  onLoginFinished(): also selects the messages
//                                                  page and starts the cache trimmer
//   4176   getPresenceChoice()                     getChosenStatus()
//   4464   getPresenceCode()                       getMyStatus()
//   4465   isOffline()                             isOffline()
//   4233   queryCloudUser() -> record              queryCloudUser(record&) on an empty record
//   4589   republishPresence()                     republishPresence(): announced to the account
//                                                  service and the contacts service, with the
//                                                  address of the window's record as a 64-bit value
//   4933   adjustPageWidth(mode, width)            setLeftWidth(mode, width)
//   4251   alertNewMessage(jid, message)           notifyNewMessage(jid, message)
//   4505   setDynamicNoticeCount(n, text, flag)    setDynamicNoticeCount(n, imageId): the text is
//                                                  the notice's image id, the flag is dropped
//   4692   getDynamicNoticeText()                  getDynamicNoticeImageId()
//   4310   resetDynamicDetailMode()                setPendingDynamicKind(0)
//   4941   showInnerBrowser(w, h, url)             showUrlInInnerBrowser(w, h, url): the payload
//                                                  is read as width, height, url; the inner
//                                                  browser's own openUrl takes height first
//   4539   showHotKeyConflict(type)                showHotKeyConflictNotice(type)
//   4622   slot_showMessageCount(n)                setMessageCount(n)
//   4669   slot_checkUpdate()                      handleSystemCommand(1)
//   4670   slot_changeUser("")                     handleSystemCommand(2)
//   4671   slot_exitWithoutNotice()                handleSystemCommand(3)
//   4326   closeWindow() when visible              close(): closing only hides the window
//   4988   isMainWindowVisible()                   a window exists and is visible; asks create none
//   4382, 4804, 4383                               relayToPage(0, ...) then the same event to the
//          relayChat4382/4804, relayGroupChat      chat window (relayToChat4382/4804,
//                                                  relayGroupToChat)
//   4252   acceptRemoteDesktop(...)                relayToPage(0, ...) then acceptRemoteDesktop
//   4672, 4677 relayContacts4672/4677              relayToPage(1, ...) then relayToContacts4672/4677
//   4204   showContactWarning(id, flag)            MainWindowWarn::showFiredPage (the base class)
//   4242, 4697 setMainWindowText, setFeedFlag      nothing: no part of the window reads them
//   4713   checkDB()                               checkDB()
//   4802   setAgentUnreadMessageCount(n, alert)    setAgentUnreadMessageCount(n, alert)
//   4814   showEmoticonPicker(who, pos, type, x)   showImageSelect(who, pos, type, x)
//   4817   showAddEmoticonDialog(files)            showAddEmoticon(files)
//   4820   isEmoticonPickerVisible()               isImageSelectVisible()
//   -      showTopicDynamic(topic) (favourites)    showDynamicFromFavorite(topic): the feed page in
//                                                  topic mode
//
// Further names that differ between the window and its neighbours, settled
// the same way (the window calls the first one):
//   - the window's outgoing events use the host's senders as they are named
//     there: notifyChatPageReselected = send4688, notifyMessageTabDoubleClicked
//     = send4687, notifyDynamicPageShown = send4700, openTopicPage = send4314,
//     notifyLoginPresenceApplied = send4605, hideSignatureEditor = post4272,
//     notifyNavigationPressed = post4698, notifyHeadPictureClicked = post4907,
//     getFilesToKeep = getChatStringList; 4272, 4698 and 4907 stay posted;
//   - the tray (TrayServices): retranslate = retranslateMenu, hasUnreadMessages
//     = hasUnreadMessage, abortMessageBoxShake = abortUnreadBox, the tray's
//     status number = setStatus, its signed-elsewhere flag = clearLoggerChanged;
//   - the workbench (WorkbenchServices): ApplicationMainWidget::instance =
//     applicationMainWidget, openApplicationCenter = showApplicationCenter;
//     favourites (FavoriteServices): getInstance = favoriteWidget,
//     refreshFavorite = refreshList;
//   - the skin loader (SkinServices::createDefaultDataThread) is a thread the
//     window starts itself, so it has no startLoad of its own;
//   - the emoticon loader (EmoticonServices::loadSysEmoticons) stands for
//     LoadEmotionThread and its siganl_loadSysEmo;
//   - the name label's update is showMyName (updateUserNameLabel elsewhere).
// The database check is checkDB() without the user's name (the window
// takes the signed-in user's folder) and its thread deletes itself; the
// checker's prompt and user-request flags are isPromptShowing,
// setManualCheck and setShowSearching.
// The emoticons (EmoticonServices) hand out the picker widget (imageSelect
// for CImageSelect::instance) and take openImageSelectFor,
// refreshImageSelectGroups and setImageSelectExtrasVisible
// (openFor/showForChat, refreshGroups/refreshGroupList, setExtrasVisible),
// the add-emoticon window's setImageFiles/setPictures is
// setAddEmoticonFiles, and the user's own emoticons (signal_loadDefineEmo)
// load through loadUserEmoticons; the reminder page is the tray's
// showReminders (setReminderList); the workbench's new-application mark is
// getRootTip.
//
// Every request goes through CMainWindowNew::instance, which creates the
// window on first use, as the sign-in's events do (4174, 4177, 4198, 4691
// arrive first); only the visibility query creates nothing.
class CMainWindowAdapter : public CShellWindowServices
{
public:
    // Registers the one adapter with the host's services, in place of the
    // side windows' services it extends.
    static void install();

    // Window state and pages.
    void slot_showMainWindow() override;
    void slot_buttonClicked(int btnType) override;
    bool isMainWindowVisible() const override;
    void closeWindow() override;
    void closeMainWindow() override;
    void minMainWindow() override;
    void maxMainWindow() override;
    void adjustPageWidth(int mode, int width) override;
    void shakeWindow() override;
    void applyFeatureSwitches() override;

    // Session.
    void onLoginFinished(int status) override;
    void onHttpLoginFailed(const QString &code, const QString &text) override;
    void setProxyConfig(const ProxyConfig &record) override;
    void republishPresence() override;
    int getPresenceChoice() const override;
    int getPresenceCode() const override;
    bool isOffline() const override;
    void startPostLoginTimers() override;
    CloudUserData queryCloudUser() override;

    // Actions the plug-ins trigger.
    void checkDB() override;
    void slot_checkGrayVersion() override;
    void slot_checkUpdate() override;
    void slot_changeUser(const QString &theurl) override;
    void slot_exitWithoutNotice() override;
    void slot_showReceiveMessage() override;
    void slot_showScreenshot() override;
    void slot_skinChangeWidgetShow() override;
    void slot_openEnterpriseRegisterWidget() override;
    void applySkinByName(const QString &name) override;

    // Relays to the plug-in that owns the page.
    void openChatDialog(const QString &jid, bool flag) override;
    void openChatSession(const QString &first, const QString &second, const QStringList &list) override;
    void acceptRemoteDesktop(const QString &a, const QString &b, const QString &c, const QString &d,
                             bool flag) override;
    void relayChat4382(const QString &text, bool flag) override;
    void relayChat4804(const QString &text) override;
    void relayGroupChat(const MucData &group) override;
    void relayContacts4672(const QString &text) override;
    void relayContacts4677(const QString &text, bool flag) override;
    void openAddContact() override;
    void openFileManager(const QString &kind, const QString &extra) override;
    void openApplicationCenter() override;

    // Counters, badges and the feed.
    void alertNewMessage(const QString &jid, const MessageData &message) override;
    void slot_showMessageCount(int count) override;
    void setDynamicNoticeCount(int count, const QString &imageId, bool) override;
    int getDynamicNoticeCount() const override;
    QString getDynamicNoticeText() const override;
    void resetDynamicDetailMode() override;
    void showDynamicWidget(const QString &id) override;
    void showTopicDynamic(const QString &topicId) override;
    void showDynamicDetail(const QByteArray &data, int kind) override;

    void setAgentUnreadMessageCount(int count, bool alert) override;

    // Secondary windows.
    void showEmoticonPicker(const QString &requester, const QPoint &pos, int type, bool extras) override;
    bool isEmoticonPickerVisible() const override;
    void showAddEmoticonDialog(const QStringList &files) override;
    void showHotKeyConflict(int type) override;
    void showInnerBrowser(int width, int height, const QString &url) override;
};
