/*
 * Declares a main-window test double for MainWindowServices. Each command is written into a
 * CCallJournal as its name followed by its arguments as text, and each query answers from a
 * WindowState the test fills in. The journal is held by reference and belongs to the test, so it
 * must outlive the fake and may be shared with other fakes to show call order across services.
 * queryCloudUser and applyFeatureSwitches also run optional hooks inside the call. Apart from
 * queryCloudUser, queries leave no journal line.
 */
#pragma once

#include "CCallJournal.h"
#include "MainWindowServices.h"

#include <functional>

// What the fake main window answers when it is asked.
struct WindowState
{
    // Returned by getPresenceChoice; presenceCode backs getPresenceCode and offline backs
    // isOffline.
    int presenceChoice = 0;
    int presenceCode = 0;
    bool offline = false;
    // noticeCount and noticeText back getDynamicNoticeCount and getDynamicNoticeText;
    // setDynamicNoticeCount only journals and does not update them.
    int noticeCount = 0;
    QString noticeText;
    // pickerVisible answers isEmoticonPickerVisible and windowVisible answers isMainWindowVisible;
    // the show calls only journal, so the test sets these itself.
    bool pickerVisible = false;
    bool windowVisible = false;
};

// The main window as the handler's tests see it: each operation is a line in
// the call journal, each query answers from the state.
class FakeMainWindow : public MainWindowServices
{
public:
    explicit FakeMainWindow(CCallJournal &journal)
        : m_journal(journal)
    {
    }

    // Only queries read it, and no command changes it.
    WindowState state;
    // Returned by queryCloudUser after its hook has run, so the hook may still change it before it
    // is read.
    CloudUserData cloudAnswer;
    // Run inside the call, where the real window spins its event loop or
    // reads the bus's switches.
    std::function<void()> whileQuerying;
    // Runs after the applyFeatureSwitches line is journaled, so anything the hook records comes
    // after that line.
    std::function<void()> whileApplyingSwitches;

    // Back to a fresh window; the journal is the test's to clear.
    void reset();

    void slot_showMainWindow() override { m_journal.record("slot_showMainWindow"); }
    void slot_buttonClicked(int page) override { m_journal.record("slot_buttonClicked", page); }
    // Queries answer from state and leave no journal line.
    bool isMainWindowVisible() const override { return state.windowVisible; }
    void closeWindow() override { m_journal.record("closeWindow"); }
    void closeMainWindow() override { m_journal.record("closeMainWindow"); }
    void minMainWindow() override { m_journal.record("minMainWindow"); }
    void maxMainWindow() override { m_journal.record("maxMainWindow"); }
    // Arguments are journaled in call order: adjustPageWidth(1, 300) gives "adjustPageWidth 1
    // 300".
    void adjustPageWidth(int flag, int width) override { m_journal.record("adjustPageWidth", flag, width); }
    void shakeWindow() override { m_journal.record("shakeWindow"); }
    void applyFeatureSwitches() override;

    void onLoginFinished(int presence) override { m_journal.record("onLoginFinished", presence); }
    // Each argument goes through CCallJournal::text, so an empty string shows as "" and the two
    // arguments stay distinguishable.
    void onHttpLoginFailed(const QString &a, const QString &b) override { m_journal.record("onHttpLoginFailed", a, b); }
    // Only the account's presence is journaled, in braces after "presence".
    void setProxyConfig(const ProxyConfig &account) override { m_journal.record("setProxyConfig", account); }
    void republishPresence() override { m_journal.record("republishPresence"); }
    int getPresenceChoice() const override { return state.presenceChoice; }
    int getPresenceCode() const override { return state.presenceCode; }
    bool isOffline() const override { return state.offline; }
    void startPostLoginTimers() override { m_journal.record("startPostLoginTimers"); }
    CloudUserData queryCloudUser() override;
    void checkDB() override { m_journal.record("checkDB"); }

    void slot_checkGrayVersion() override { m_journal.record("slot_checkGrayVersion"); }
    void slot_checkUpdate() override { m_journal.record("slot_checkUpdate"); }
    void slot_changeUser(const QString &user) override { m_journal.record("slot_changeUser", user); }
    void slot_exitWithoutNotice() override { m_journal.record("slot_exitWithoutNotice"); }
    void slot_showReceiveMessage() override { m_journal.record("slot_showReceiveMessage"); }
    void slot_showScreenshot() override { m_journal.record("slot_showScreenshot"); }
    void slot_skinChangeWidgetShow() override { m_journal.record("slot_skinChangeWidgetShow"); }
    void slot_openEnterpriseRegisterWidget() override { m_journal.record("slot_openEnterpriseRegisterWidget"); }
    void applySkinByName(const QString &skin) override { m_journal.record("applySkinByName", skin); }
    void setMainWindowText(const QString &value) override { m_journal.record("setMainWindowText", value); }
    // A bool shows as a word: setFeedFlag(true) gives "setFeedFlag true".
    void setFeedFlag(bool flag) override { m_journal.record("setFeedFlag", flag); }

    void openChatDialog(const QString &jid, bool flag) override { m_journal.record("openChatDialog", jid, flag); }
    void openChatSession(const QString &a, const QString &b, const QStringList &c) override
    {
        // The string list shows in brackets with commas and no quotes, after the two strings.
        m_journal.record("openChatSession", a, b, c);
    }
    void acceptRemoteDesktop(const QString &a, const QString &b, const QString &c, const QString &d,
                             bool flag) override
    {
        m_journal.record("acceptRemoteDesktop", a, b, c, d, flag);
    }
    void relayChat4382(const QString &value, bool flag) override { m_journal.record("relayChat4382", value, flag); }
    void relayChat4804(const QString &value) override { m_journal.record("relayChat4804", value); }
    // A MucData is reduced to its room jid and room name.
    void relayGroupChat(const MucData &group) override { m_journal.record("relayGroupChat", group); }
    void relayContacts4672(const QString &value) override { m_journal.record("relayContacts4672", value); }
    void relayContacts4677(const QString &value, bool flag) override
    {
        m_journal.record("relayContacts4677", value, flag);
    }
    void openAddContact() override { m_journal.record("openAddContact"); }
    void openFileManager(const QString &a, const QString &b) override { m_journal.record("openFileManager", a, b); }
    void openApplicationCenter() override { m_journal.record("openApplicationCenter"); }

    void alertNewMessage(const QString &jid, const MessageData &message) override
    {
        // The message is journaled as its sender, id, kind and notice text only.
        m_journal.record("alertNewMessage", jid, message);
    }
    void slot_showMessageCount(int count) override { m_journal.record("slot_showMessageCount", count); }
    void setAgentUnreadMessageCount(int count, bool flag) override
    {
        m_journal.record("setAgentUnreadMessageCount", count, flag);
    }
    void setDynamicNoticeCount(int count, const QString &value, bool flag) override
    {
        m_journal.record("setDynamicNoticeCount", count, value, flag);
    }
    int getDynamicNoticeCount() const override { return state.noticeCount; }
    QString getDynamicNoticeText() const override { return state.noticeText; }
    void resetDynamicDetailMode() override { m_journal.record("resetDynamicDetailMode"); }
    void showDynamicWidget(const QString &value) override { m_journal.record("showDynamicWidget", value); }
    void showTopicDynamic(const QString &value) override { m_journal.record("showTopicDynamic", value); }
    void showDynamicDetail(const QByteArray &data, int mode) override
    {
        // The data bytes show as hex: bytes 0x0a 0x0b give hex:0a0b, followed by the mode.
        m_journal.record("showDynamicDetail", data, mode);
    }

    void showEmoticonPicker(const QString &a, const QPoint &at, int c, bool d) override
    {
        // The point shows as (x,y): a point at 10, 20 gives (10,20).
        m_journal.record("showEmoticonPicker", a, at, c, d);
    }
    bool isEmoticonPickerVisible() const override { return state.pickerVisible; }
    void showAddEmoticonDialog(const QStringList &paths) override { m_journal.record("showAddEmoticonDialog", paths); }
    void showHotKeyConflict(int result) override { m_journal.record("showHotKeyConflict", result); }
    void showInnerBrowser(int width, int height, const QString &link) override
    {
        m_journal.record("showInnerBrowser", width, height, link);
    }
    void showContactWarning(const QString &jid, bool flag) override
    {
        m_journal.record("showContactWarning", jid, flag);
    }
    void showGuidePage() override { m_journal.record("showGuidePage"); }

private:
    // A reference, not a copy: the journal must outlive the fake, and reset leaves it untouched.
    CCallJournal &m_journal;
};
