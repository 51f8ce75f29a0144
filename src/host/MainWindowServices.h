#pragma once

#include "CloudUserData.h"
#include "MessageData.h"
#include "MucData.h"
#include "ProxyConfig.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>

// What the main program's event handler and start-up ask of the main window
// and its side windows (the first-run guide, the contact warning). The main
// window implements it and registers with CHostServices; until it does, this
// base answers every call by doing nothing and every query with its default,
// so events for a window that does not exist are dropped.
class MainWindowServices
{
public:
    virtual ~MainWindowServices() = default;

    // Window state and pages.
    virtual void slot_showMainWindow() {}
    virtual void slot_buttonClicked(int) {}
    virtual bool isMainWindowVisible() const { return false; }
    // Closes the window itself; closeMainWindow is the close button's action.
    virtual void closeWindow() {}
    virtual void closeMainWindow() {}
    virtual void minMainWindow() {}
    virtual void maxMainWindow() {}
    virtual void adjustPageWidth(int, int) {}
    virtual void shakeWindow() {}
    virtual void applyFeatureSwitches() {}

    // Session.
    virtual void onLoginFinished(int) {}
    virtual void onHttpLoginFailed(const QString &, const QString &) {}
    virtual void setProxyConfig(const ProxyConfig &) {}
    virtual void republishPresence() {}
    virtual int getPresenceChoice() const { return 0; }
    virtual int getPresenceCode() const { return 0; }
    virtual bool isOffline() const { return false; }
    virtual void startPostLoginTimers() {}
    virtual CloudUserData queryCloudUser() { return {}; }
    virtual void checkDB() {}

    // Actions the plug-ins trigger.
    virtual void slot_checkGrayVersion() {}
    virtual void slot_checkUpdate() {}
    virtual void slot_changeUser(const QString &) {}
    virtual void slot_exitWithoutNotice() {}
    virtual void slot_showReceiveMessage() {}
    virtual void slot_showScreenshot() {}
    virtual void slot_skinChangeWidgetShow() {}
    virtual void slot_openEnterpriseRegisterWidget() {}
    virtual void applySkinByName(const QString &) {}
    virtual void setMainWindowText(const QString &) {}
    virtual void setFeedFlag(bool) {}

    // Relays to the plug-in that owns the page.
    virtual void openChatDialog(const QString &, bool) {}
    virtual void openChatSession(const QString &, const QString &, const QStringList &) {}
    virtual void acceptRemoteDesktop(const QString &, const QString &, const QString &, const QString &,
                                     bool)
    {
    }
    virtual void relayChat4382(const QString &, bool) {}
    virtual void relayChat4804(const QString &) {}
    virtual void relayGroupChat(const MucData &) {}
    virtual void relayContacts4672(const QString &) {}
    virtual void relayContacts4677(const QString &, bool) {}
    virtual void openAddContact() {}
    virtual void openFileManager(const QString &, const QString &) {}
    virtual void openApplicationCenter() {}

    // Counters, badges and the feed.
    virtual void alertNewMessage(const QString &, const MessageData &) {}
    virtual void slot_showMessageCount(int) {}
    virtual void setAgentUnreadMessageCount(int, bool) {}
    virtual void setDynamicNoticeCount(int, const QString &, bool) {}
    virtual int getDynamicNoticeCount() const { return 0; }
    virtual QString getDynamicNoticeText() const { return {}; }
    virtual void resetDynamicDetailMode() {}
    virtual void showDynamicWidget(const QString &) {}
    // The feed page on one topic's posts.
    virtual void showTopicDynamic(const QString &) {}
    virtual void showDynamicDetail(const QByteArray &, int) {}

    // Secondary windows.
    virtual void showEmoticonPicker(const QString &, const QPoint &, int, bool) {}
    virtual bool isEmoticonPickerVisible() const { return false; }
    virtual void showAddEmoticonDialog(const QStringList &) {}
    virtual void showHotKeyConflict(int) {}
    virtual void showInnerBrowser(int, int, const QString &) {}
    virtual void showContactWarning(const QString &, bool) {}
    virtual void showGuidePage() {}
};
