#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QSettings;

// The signed-in user's settings and the paths of the user's data, one object
// per process shared with the plug-ins through the global data. Filled in two
// steps: initDataRoot at start-up chooses the root of the per-user folders
// from newIMInfo.ini, loadUserSetting at login reads the user's newConfig.ini.
// The setters change only what this object holds; the file is written by
// CommonFun's per-user settings accessors.
//
// Used on the GUI thread; the object takes no lock.
class CUserSetting
{
public:
    // Settings held as text, most exactly as their newConfig.ini key reads;
    // the Save* three come from newIMInfo.ini; the versions and the reserved
    // texts (kept for the plug-ins, filled by nothing here) have no key.
    enum TextItem {
        ReservedText1,
        AutoLogin,
        AutoLunch,
        AutoLoginStatu,
        MainwindowWarn,
        HideMainWindow,
        CloseMainWindow,
        CloseVoice,
        OpenUnColsedDialog,
        SaveToRoot,
        SaveToMyDoc,
        SaveToMyChosen,
        ReservedText2,
        ReservedText3,
        AllowShaked,
        ChangeToAway,  // "1" means on
        AwayMinute,    // whole minutes
        ChangeToBusy,  // "1" means on
        IsAutoReply,
        NewAutoReplyStr,  // decoded from its stored Base64
        NewFastReplyStr,  // decoded from its stored Base64
        CatchMsgHotkey,
        CutPictureHotKey,
        SendMsgFastkey,  // "Enter" when the file gives none
        SnapHide,        // "0" or "1"
        AllAllowed,
        SomeAllowed,
        AllForbidden,
        AlwaysCloseAllDialog,
        NotAllIMUser,
        HaveExistFriend,
        ReservedText4,
        ReservedText5,
        ClientVersion,  // the client's own version, stored by the upgrade check
        ServerVersion,  // the newest version the upgrade answer reported
        MsgSync,
        RemoteAllow,
        CanSearch,  // the three privacy texts: "1" when the file gives none
        CanViewCompanyInfo,
        CanViewMobile,
        TextItemCount
    };

    enum FlagItem {
        BubbleEnabled,
        AutoBusySuppressed,  // the idle check does not switch to busy while set
        ShowAllRoom,
        FirstOpenBurn,
        FirstReadBurnMsg,
        AutoSort,
        FirstRecallMsg,
        SynchroMode,
        SessionGroupEnabled,
        FlagItemCount
    };

    struct ChatFontData
    {
        QString family;
        bool bold = false;
        bool italic = false;
        double size = 0;
        bool underline = false;
        QColor color;  // invalid when the stored name is unknown
    };

    // Clears everything and takes the default data root from the Documents
    // folder; reads no file.
    CUserSetting();

    // The process-wide object, created on first use and never deleted.
    static CUserSetting *getInstance();

    // Chooses the data root from newIMInfo.ini and creates it when missing.
    void initDataRoot();
    // Reads the user's newConfig.ini below the data root; must follow
    // initDataRoot. Missing values get their defaults, and the few the file
    // must come to hold are queued for the configuration writer.
    void loadUserSetting(const QString &userName);

    QString getText(TextItem item) const;
    void setText(TextItem item, const QString &value);
    bool isFlagOn(FlagItem item) const;
    void setFlag(FlagItem item, bool on);

    // Paths.
    // The data root made absolute; before initDataRoot the current folder.
    QString getDataRootPath() const;
    // Replaces the held root only: the user's paths keep what the last load
    // computed from the old one.
    void setDataRootPath(const QString &path) { m_dataRootPath = path; }
    QString getDefaultDataRootPath() const { return m_defaultDataRootPath; }
    // The received-files folder made absolute and created when missing; a
    // held "0" is answered unchanged.
    QString getTransFilePath() const;
    void setTransFilePath(const QString &path) { m_transFilePath = path; }
    QString getDefaultTransFilePath() const { return m_defaultTransFilePath; }
    QString getUserName() const { return m_userName; }
    QString getUserDataPath() const { return m_userDataPath; }
    QString getDesignHeadImagePath() const { return m_designHeadImagePath; }  // ends with "/"
    QString getDataLocationPath() const { return m_dataLocationPath; }
    QString getNewConfigPath() const { return m_newConfigPath; }
    QString getUsersInfoPath() const { return m_usersInfoPath; }
    QString getImInfoPath() const { return m_imInfoPath; }
    QString getLocalDbPath() const { return m_localDbPath; }
    QString getCurrentMonth() const { return m_currentMonth; }
    void setCurrentMonth(const QString &month) { m_currentMonth = month; }

    // The settings the main program reads and sets by name.
    QString getMainwindowWarn() const { return getText(MainwindowWarn); }
    void setMainwindowWarn(const QString &value) { setText(MainwindowWarn, value); }
    QString getHideMainWindow() const { return getText(HideMainWindow); }
    void setHideMainWindow(const QString &value) { setText(HideMainWindow, value); }
    QString getCloseMainWindow() const { return getText(CloseMainWindow); }
    void setCloseMainWindow(const QString &value) { setText(CloseMainWindow, value); }
    QString getChangeToAway() const { return getText(ChangeToAway); }
    QString getAwayMinute() const { return getText(AwayMinute); }
    QString getChangeToBusy() const { return getText(ChangeToBusy); }
    QString getClientVersion() const { return getText(ClientVersion); }
    void setClientVersion(const QString &version) { setText(ClientVersion, version); }
    QString getServerVersion() const { return getText(ServerVersion); }
    void setServerVersion(const QString &version) { setText(ServerVersion, version); }
    bool isAutoBusySuppressed() const { return isFlagOn(AutoBusySuppressed); }
    void setAutoBusySuppressed(bool on) { setFlag(AutoBusySuppressed, on); }
    bool isBubbleEnabled() const { return isFlagOn(BubbleEnabled); }

    QStringList getNewAutoReplyList() const { return m_newAutoReplyList; }
    void setNewAutoReplyList(const QStringList &list) { m_newAutoReplyList = list; }
    QStringList getNewFastReplyList() const { return m_newFastReplyList; }
    void setNewFastReplyList(const QStringList &list) { m_newFastReplyList = list; }
    int getNeedHide() const { return m_needHide; }
    void setNeedHide(int value) { m_needHide = value; }

    // The chat fonts as held; the getters below answer with the defaults
    // a window draws with.
    ChatFontData getChatFont() const { return m_chatFont; }
    void setChatFont(const ChatFontData &font) { m_chatFont = font; }
    ChatFontData getAgentChatFont() const { return m_agentChatFont; }
    void setAgentChatFont(const ChatFontData &font) { m_agentChatFont = font; }
    QString getChatFontFamily() const;  // "微软雅黑" when none is held
    double getChatFontSize() const;     // 12 when the held size is not above 0
    bool isChatFontBold() const { return m_chatFont.bold; }
    bool isChatFontItalic() const { return m_chatFont.italic; }
    bool isChatFontUnderline() const { return m_chatFont.underline; }
    QColor getChatFontColor() const { return m_chatFont.color; }
    static QString defaultChatFontFamily();

    // The stored form of the reply texts: the UTF-8 bytes in padded Base64.
    static QByteArray encodeStoredText(const QString &text);
    static QString decodeStoredText(const QString &stored);
    static QStringList encodeStoredList(const QStringList &texts);
    static QStringList decodeStoredList(const QStringList &stored);

private:
    void setUserPaths(const QString &userName);
    void loadTexts(const QSettings &settings);
    void loadFlags(const QSettings &settings);
    void loadTransFilePath(QSettings &settings);
    void loadReplies(const QSettings &settings);
    void loadChatFonts(const QSettings &settings, QVariantMap &pending);
    void loadPrivacy(const QSettings &settings, QVariantMap &pending);

    QString m_texts[TextItemCount];
    bool m_flags[FlagItemCount] = {};
    QStringList m_newAutoReplyList;
    QStringList m_newFastReplyList;
    ChatFontData m_chatFont;
    ChatFontData m_agentChatFont;
    int m_needHide = 0;

    QString m_dataRootPath;
    QString m_transFilePath;
    QString m_defaultTransFilePath;
    QString m_defaultDataRootPath;
    QString m_userName;
    QString m_userDataPath;
    QString m_dataLocationPath;
    QString m_newConfigPath;
    QString m_usersInfoPath;
    QString m_imInfoPath;
    QString m_localDbPath;
    QString m_designHeadImagePath;
    QString m_currentMonth;
};
