#pragma once

#include "CommonGlobalAccess.h"
#include "CommonIds.h"
#include "CommonDateTexts.h"
#include "CommonSizeTexts.h"
#include "CommonClientVersion.h"
#include "CommonFileHelpers.h"
#include "CommonImageFiles.h"
#include "CommonUserFolders.h"
#include "CommonMessagePictures.h"
#include "CommonEmoji.h"
#include "CommonTextLayout.h"
#include "CommonHtmlText.h"
#include "CommonIconFont.h"
#include "CommonPictureShaping.h"
#include "CommonWaterMark.h"
#include "CommonDataFiles.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class CGlobalData;
class CModifyConfigFile;
class CUserSetting;

// The signed-in user's own settings in the user's newConfig.ini: one row per
// getter/setter pair of CommonFun (get<Name>, set<Name>), expanded below into
// declarations and in CommonFunUserSettings.cpp into bodies.
//
//   ROW(Name, type, key, kind, default)
//
// Kinds, as stored / as read back:
//   Text            the text / the value as text
//   FontFamily      Text, but a family longer than 50 characters is stored
//                   and read as "微软雅黑"
//   Integer         an int / the value as int, 0 when not a number
//   DecimalTextNow  the decimal text of the int, written on the caller's
//                   thread and in the file when the setter returns (the main
//                   window's close choices) / parsed base 10, 0 when not a
//                   number
//   Flag            "true"/"false" / false when missing, empty, "0" or "false"
//   OneZeroFlag     "1"/"0" / true exactly for "1"
//   List            QSettings' list notation / the value as a list
//   Base64Text      the UTF-8 bytes in padded Base64 / decoded again
//   Base64List      every element as for Base64Text
// Defaults: NoDefault (the kind's empty value), DocumentsFolder or
// DesktopFolder (the user's folder at the time of the call, never written to
// the file).
//
// Keys are spelled as the deployed files spell them ("defaulOpenPath",
// "Recevie", "Vedio", "Pictrue", "statu", "isagent"). /RectNew/width and
// /RectNew/height form the one pair of a different shape, getRectNewSize.
#define COMMONFUN_USER_SETTINGS(ROW)                                                                    \
    ROW(RecevieFilePath, QString, "/defaulOpenPath/RecevieFilePath", Text, DocumentsFolder)                  \
    ROW(ReceviePicPath, QString, "/defaulOpenPath/ReceviePicPath", Text, DesktopFolder)                      \
    ROW(RecevieVedioPath, QString, "/defaulOpenPath/RecevieVedioPath", Text, DesktopFolder)                  \
    ROW(AddFilePath, QString, "/defaulOpenPath/addFilePath", Text, DesktopFolder)                            \
    ROW(AddPictruePath, QString, "/defaulOpenPath/addPictruePath", Text, DesktopFolder)                      \
    ROW(AddEmotionPath, QString, "/defaulOpenPath/addEmotionPath", Text, DesktopFolder)                      \
    ROW(SavePicPath, QString, "/defaulOpenPath/savePicPath", Text, NoDefault)                             \
    ROW(AddHeadPath, QString, "/defaulOpenPath/addHeadPath", Text, NoDefault)                             \
    ROW(UploadPath, QString, "/uploadpath/path", Text, DesktopFolder)                                        \
    ROW(RectNewLeftwidth, int, "/RectNew/leftwidth", Integer, NoDefault)                                  \
    ROW(ChatDialogLeftWidth, int, "/chatDialogSize/leftWidth", Integer, NoDefault)                        \
    ROW(MainwindowWarn, int, "/basicSetting/mainwindowWarn", DecimalTextNow, NoDefault)                   \
    ROW(HideMainWindow, int, "/basicSetting/hideMainWindow", DecimalTextNow, NoDefault)                   \
    ROW(CloseMainWindow, int, "/basicSetting/closeMainWindow", DecimalTextNow, NoDefault)                 \
    ROW(AlwaysCloseAllDialog, QString, "/basicSetting/alwaysCloseAllDialog", Text, NoDefault)             \
    ROW(AutoLogin, int, "/basicSetting/autoLogin", Integer, NoDefault)                                    \
    ROW(AutoLoginStatu, int, "/basicSetting/autoLogin_statu", Integer, NoDefault)                         \
    ROW(Isagent, bool, "/basicSetting/isagent", Flag, NoDefault)                                          \
    ROW(ReminderBirthday, QString, "/reminder/birthday", Text, NoDefault)                                 \
    ROW(ReminderHire, QString, "/reminder/hire", Text, NoDefault)                                         \
    ROW(EvremindList, QStringList, "/reminder/evremindList", List, NoDefault)                             \
    ROW(SkinName, QString, "/SkinSetting/SkinName", Text, NoDefault)                                      \
    ROW(ChatBubble, QString, "/SkinSetting/ChatBubble", Text, NoDefault)                                  \
    ROW(SkinWidgetOpen, bool, "/SkinSetting/SkinWidgetOpen", OneZeroFlag, NoDefault)                      \
    ROW(AlphaBackground, int, "/SkinSetting/AlphaBackground", Integer, NoDefault)                         \
    ROW(AlphaWhite, int, "/SkinSetting/AlphaWhite", Integer, NoDefault)                                   \
    ROW(BPaintPic, bool, "/SkinSetting/BPaintPic", Flag, NoDefault)                                       \
    ROW(ActivityWidgetOpen, bool, "/Activity/ActivityWidgetOpen", OneZeroFlag, NoDefault)                 \
    ROW(DynamicLatestStatusId, int, "/dynamic/latestStatusId", Integer, NoDefault)                        \
    ROW(ChatFontFamily, QString, "/chatFontSetting/fontfamily", FontFamily, NoDefault)                    \
    ROW(ChatFontSize, int, "/chatFontSetting/fontsize", Integer, NoDefault)                               \
    ROW(ChatFontIsBold, bool, "/chatFontSetting/isbold", Flag, NoDefault)                                 \
    ROW(ChatFontIsItalic, bool, "/chatFontSetting/isitalic", Flag, NoDefault)                             \
    ROW(ChatFontHasUnderline, bool, "/chatFontSetting/hasunderline", Flag, NoDefault)                     \
    ROW(ChatFontTextColor, QString, "/chatFontSetting/textcolor", Text, NoDefault)                        \
    ROW(AgentChatFontFamily, QString, "/agentChatFontSetting/fontfamily", FontFamily, NoDefault)          \
    ROW(AgentChatFontSize, int, "/agentChatFontSetting/fontsize", Integer, NoDefault)                     \
    ROW(AgentChatFontIsBold, bool, "/agentChatFontSetting/isbold", Flag, NoDefault)                       \
    ROW(AgentChatFontIsItalic, bool, "/agentChatFontSetting/isitalic", Flag, NoDefault)                   \
    ROW(AgentChatFontHasUnderline, bool, "/agentChatFontSetting/hasunderline", Flag, NoDefault)           \
    ROW(AgentChatFontTextColor, QString, "/agentChatFontSetting/textcolor", Text, NoDefault)              \
    ROW(SendMsgFastkey, QString, "/hotkeySetting/SendMsgFastkey", Text, NoDefault)                        \
    ROW(SnapHide, QString, "/hotkeySetting/SnapHide", Text, NoDefault)                                    \
    ROW(AirBubbleMode, QString, "/msgSetting/airBubbleMode", Text, NoDefault)                             \
    ROW(NewAutoReplyStr, QString, "/statusSetting/NewAutoReplyStr", Base64Text, NoDefault)                \
    ROW(NewAutoReplyList, QStringList, "/statusSetting/NewAutoReplyList", Base64List, NoDefault)          \
    ROW(NewFastReplyStr, QString, "/statusSetting/NewFastReplyStr", Base64Text, NoDefault)                \
    ROW(NewFastReplyList, QStringList, "/statusSetting/NewFastReplyList", Base64List, NoDefault)

// The static helpers every window, client and plug-in calls, as
// CommonFun::name. They are many, so each concern is a class of its own with
// its own header and source, and CommonFun gathers them; every name is
// declared in exactly one of them.
class CommonFun : public CommonGlobalAccess,
                  public CommonIds,
                  public CommonDateTexts,
                  public CommonSizeTexts,
                  public CommonClientVersion,
                  public CommonFileHelpers,
                  public CommonImageFiles,
                  public CommonUserFolders,
                  public CommonMessagePictures,
                  public CommonEmoji,
                  public CommonTextLayout,
                  public CommonHtmlText,
                  public CommonIconFont,
                  public CommonPictureShaping,
                  public CommonWaterMark,
                  public CommonDataFiles
{
public:
    CommonFun() = delete;

    // The process-wide state object, null until start-up (or a plug-in's
    // load) has published it.
    static void setGlobalData(CGlobalData *data);
    static CGlobalData *getGlobalData();

    // Configuration: reads are synchronous; writes are queued on the
    // configuration writer's thread. Type 1 is an ini file, any other type
    // the native store.
    static QVariant getConfigValue(const QString &path, const QString &key,
                                   const QVariant &defaultValue = QVariant());
    static bool hasConfigKey(const QString &path, const QString &key);
    static void setConfigValue(const QString &path, const QString &key, const QVariant &value,
                               int type = 1);
    static void setConfigValues(const QString &path, const QVariantMap &keyValueMap, int type = 1);
    static void removeConfigKey(const QString &path, const QString &key, int type = 1);

    static CModifyConfigFile *getModifyConfigFile();
    static CModifyConfigFile *getConfigWriter();
    // Stops the writer after its queued writes; later writes are carried out
    // synchronously on the caller's thread.
    static void releaseModifyConfigFile();

    // The per-user settings object held by the global data; null while no
    // global data is published or none has been handed to it.
    static void setUserSetting(CUserSetting *setting);
    static CUserSetting *getUserSetting();

    // ---- Per-user settings accessors ---------------------------------------
    // Over the signed-in user's newConfig.ini (CUserSetting::getNewConfigPath,
    // asked afresh on every call). Getters read on the calling thread and
    // answer the default before login or when the file lacks the key; setters
    // queue their write on the configuration writer (DecimalTextNow rows
    // write at once). A write before login has no file to go to and is
    // dropped. They neither read nor update what CUserSetting holds.
#define COMMONFUN_USER_SETTING_DECLARE(name, type, key, kind, fallback) \
    static type get##name();                                          \
    static void set##name(type value);
    COMMONFUN_USER_SETTINGS(COMMONFUN_USER_SETTING_DECLARE)
#undef COMMONFUN_USER_SETTING_DECLARE

    // "/RectNew/width" and "/RectNew/height"; 0 each when missing.
    static QSize getRectNewSize();
    static void setRectNewSize(const QSize &size);
};
