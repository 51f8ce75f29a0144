/*
 * Loads and keeps one user's client settings, read from INI files as UTF-8. initDataRoot must run
 * first: it reads the IM info file, fixes the data root and creates its folder. loadUserSetting
 * then builds the user's paths from that root and reads the user's newConfig.ini through a chain
 * of loaders that fill the m_texts and m_flags arrays, the reply lists and the chat fonts. Values
 * that must be written back are gathered in one map and written only after the reading settings
 * object has been destroyed. Stored replies are UTF-8 in Base64, and the encode and decode helpers
 * convert both ways.
 */
#include "CUserSetting.h"

#include "CLogManger.h"
#include "CProductPaths.h"
#include "CommonFun.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QVariantMap>

namespace {

// Texts held exactly as their key reads in newConfig.ini.
struct TextKeyData
{
    // Index into m_texts; getText and setText reject an index outside 0..TextItemCount-1.
    CUserSetting::TextItem item;
    const char *key;
};

// loadTexts reads each of these rows from the user's newConfig.ini; a missing key gives the empty
// text, and only SendMsgFastkey and SnapHide get defaults after the loop.
const TextKeyData kConfigTexts[] = {
    { CUserSetting::AutoLogin, "/basicSetting/autoLogin" },
    { CUserSetting::AutoLunch, "/basicSetting/autoLunch" },
    { CUserSetting::AutoLoginStatu, "/basicSetting/autoLogin_statu" },
    { CUserSetting::MainwindowWarn, "/basicSetting/mainwindowWarn" },
    { CUserSetting::HideMainWindow, "/basicSetting/hideMainWindow" },
    { CUserSetting::CloseMainWindow, "/basicSetting/closeMainWindow" },
    { CUserSetting::CloseVoice, "/basicSetting/closeVoice" },
    { CUserSetting::OpenUnColsedDialog, "/basicSetting/openUnColsedDialog" },
    { CUserSetting::AlwaysCloseAllDialog, "/basicSetting/alwaysCloseAllDialog" },
    { CUserSetting::NotAllIMUser, "/basicSetting/notAllIMUser" },
    { CUserSetting::HaveExistFriend, "/basicSetting/haveExistFriend" },
    { CUserSetting::RemoteAllow, "/basicSetting/remoteAllow" },
    { CUserSetting::AllowShaked, "/msgSetting/allowShaked" },
    { CUserSetting::MsgSync, "/msgSetting/msgSync" },
    { CUserSetting::ChangeToAway, "/statusSetting/ChangeToAway" },
    { CUserSetting::AwayMinute, "/statusSetting/awayMinute" },
    { CUserSetting::ChangeToBusy, "/statusSetting/ChangeToBusy" },
    { CUserSetting::IsAutoReply, "/statusSetting/IsAutoReply" },
    { CUserSetting::CatchMsgHotkey, "/hotkeySetting/CatchMsgHotkey" },
    { CUserSetting::CutPictureHotKey, "/hotkeySetting/CutPictureHotKey" },
    { CUserSetting::SendMsgFastkey, "/hotkeySetting/SendMsgFastkey" },
    { CUserSetting::SnapHide, "/hotkeySetting/SnapHide" },
    { CUserSetting::AllAllowed, "/safeSetting/allAllowed" },
    { CUserSetting::SomeAllowed, "/safeSetting/someAllowed" },
    { CUserSetting::AllForbidden, "/safeSetting/allForbidden" },
};

// Privacy texts the file must hold: an empty one becomes "1" and is written.
const TextKeyData kPrivacyTexts[] = {
    { CUserSetting::CanSearch, "/privacySetting/CanSearch" },
    { CUserSetting::CanViewCompanyInfo, "/privacySetting/CanViewCompanyInfo" },
    { CUserSetting::CanViewMobile, "/privacySetting/CanViewMobile" },
};

// Read by initDataRoot from the IM info file, not from the user's newConfig.ini, so they are known
// before any user is loaded.
const TextKeyData kIMInfoTexts[] = {
    { CUserSetting::SaveToRoot, "/msgSetting/SaveToRoot" },
    { CUserSetting::SaveToMyDoc, "/msgSetting/SaveToMyDoc" },
    { CUserSetting::SaveToMyChosen, "/msgSetting/SaveToMyChosen" },
};

// A flag is on when its stored text (absentText when the key is missing)
// equals compareText, or differs from it when onWhenEqual is false.
struct FlagKeyData
{
    CUserSetting::FlagItem item;
    const char *key;
    const char *absentText;
    const char *compareText;
    bool onWhenEqual;
};

// Worked rows: AutoSort with NotAutoSort missing reads "0", equal to "0", so it is on, and a
// stored "1" turns it off. FirstOpenBurn with its key missing reads "", which differs from
// "false", so it is on until "false" is stored. SynchroMode is off when missing ("0" equals "0")
// and on for any other text.
const FlagKeyData kConfigFlags[] = {
    { CUserSetting::AutoSort, "/msgSetting/NotAutoSort", "0", "0", true },
    { CUserSetting::ShowAllRoom, "/msgSetting/showAllRoom", "", "1", true },
    { CUserSetting::BubbleEnabled, "/msgSetting/airBubbleMode", "1", "1", true },
    { CUserSetting::FirstOpenBurn, "/BurnMsg/FirstOpenBurn", "", "false", false },
    { CUserSetting::FirstReadBurnMsg, "/BurnMsg/FirstReadBurnMsg", "", "false", false },
    { CUserSetting::FirstRecallMsg, "/RecallMsg/FirstRecallMsg", "", "false", false },
    { CUserSetting::SynchroMode, "/msgSetting/SynchroMode", "0", "0", false },
    { CUserSetting::SessionGroupEnabled, "/msgSetting/EnableSeesionGroup", "1", "1", true },
};

// The one key a loader rewrites through its own settings object instead of the pending map.
const char kTransFilePathKey[] = "/msgSetting/transfilepath";
constexpr int kRewrittenFontSize = 14;
// Also the fallback size when the stored size is zero or missing.
constexpr double kOldDefaultFontSize = 12;

QString absolutePath(const QString &path)
{
    // A relative path is taken against the current folder; an absolute one is kept.
    return QDir(path).absolutePath();
}

// The data root the user chose, or the default root: a relative folder would
// be taken below the current folder, which is the program folder.
QString checkedDataRoot(const QString &chosen, const QString &defaultRoot)
{
    if (chosen.isEmpty())
        return defaultRoot;
    if (QDir::isAbsolutePath(chosen))
        return chosen;
    LOG_WARN << "CUserSetting::initDataRoot ERROR,msgfilepath is not an absolute folder," << chosen
             << ",the default data root applies," << defaultRoot;
    return defaultRoot;
}

QString readText(const QSettings &settings, const char *key, const QString &absent = QString())
{
    // Returns absent only when the key is missing; a key stored with an empty value gives the
    // empty text.
    return settings.value(QLatin1String(key), absent).toString();
}

// group ends with "/", so the keys read are like "/chatFontSetting/fontsize". Missing keys give an
// empty family, size 0, false flags and an invalid colour; the getters fall back for the empty
// family and a size that is not above 0.
CUserSetting::ChatFontData readChatFont(const QSettings &settings, const QString &group)
{
    const auto value = [&](const char *name) { return settings.value(group + QLatin1String(name)); };
    CUserSetting::ChatFontData font;
    font.family = value("fontfamily").toString();
    font.size = value("fontsize").toDouble();
    font.bold = value("isbold").toBool();
    font.italic = value("isitalic").toBool();
    font.underline = value("hasunderline").toBool();
    font.color = QColor(value("textcolor").toString());
    return font;
}

// Changes the in-memory font at once, so callers see 14 in this session, and queues the marker
// that makes later loads leave the size alone.
void queueFontSizeRewrite(CUserSetting::ChatFontData &font, const QString &group, QVariantMap &pending)
{
    font.size = kRewrittenFontSize;
    pending.insert(group + QLatin1String("fontsize"), kRewrittenFontSize);
    pending.insert(group + QLatin1String("fontSizeRewrited"), true);
}

bool isFontSizeRewritten(const QSettings &settings, const QString &group)
{
    return settings.value(group + QLatin1String("fontSizeRewrited")).toBool();
}

} // namespace

// Computed once, so the default root and the default transfer folder stay the same for the whole
// process.
CUserSetting::CUserSetting()
    : m_defaultDataRootPath(CProductPaths::getDataFolderRoot())
{
}

CUserSetting *CUserSetting::getInstance()
{
    // Created on first use and never deleted.
    static CUserSetting *const instance = new CUserSetting;
    return instance;
}

void CUserSetting::initDataRoot()
{
    // Reads the IM info file through its own settings object.
    QSettings settings(CProductPaths::getIMInfoIniPath(), QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    for (const TextKeyData &row : kIMInfoTexts)
        m_texts[row.item] = readText(settings, row.key);
    // An empty or relative msgfilepath falls back to the default root.
    m_dataRootPath = checkedDataRoot(readText(settings, "/msgSetting/msgfilepath"), m_defaultDataRootPath);
    const QString root = absolutePath(m_dataRootPath);
    // Creates the root when it is missing, so later per-user folders have a parent.
    if (!QFileInfo(root).isDir())
        QDir().mkpath(root);
}

void CUserSetting::loadUserSetting(const QString &userName)
{
    // Paths come first: every loader below reads m_newConfigPath, and loadTransFilePath needs
    // m_defaultTransFilePath.
    setUserPaths(userName);
    QVariantMap pending;
    {
        QSettings settings(m_newConfigPath, QSettings::IniFormat);
        settings.setIniCodec("UTF-8");
        loadTexts(settings);
        loadFlags(settings);
        loadTransFilePath(settings);
        loadReplies(settings);
        loadChatFonts(settings, pending);
        loadPrivacy(settings, pending);
    }
    // The loader's own settings object is gone before the writer thread
    // touches the same file.
    CommonFun::setConfigValues(m_newConfigPath, pending);
}

void CUserSetting::setUserPaths(const QString &userName)
{
    // Fixed at each load, e.g. "202401"-style year and month; a session running past the month end
    // keeps the old value.
    m_currentMonth = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    m_userName = userName;
    // Built from the root as stored, relative or not; only the database path is made absolute
    // below.
    m_userDataPath = m_dataRootPath + QLatin1Char('/') + userName;
    m_designHeadImagePath = m_userDataPath + QLatin1String("/designHeadImage/");
    m_dataLocationPath = absolutePath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    m_newConfigPath = m_userDataPath + QLatin1String("/newConfig.ini");
    m_usersInfoPath = m_dataRootPath + QLatin1String("/allusers/usersInfo.ini");
    m_imInfoPath = CProductPaths::getIMInfoIniPath();
    m_localDbPath = QFileInfo(m_userDataPath + QLatin1String("/localDataNew.db")).absoluteFilePath();
    // The default folder stays under the default root even when the user
    // chose another data root: that is where earlier versions put it.
    m_defaultTransFilePath = m_defaultDataRootPath + QLatin1Char('/') + userName + QLatin1String("/fileRec");
}

void CUserSetting::loadTexts(const QSettings &settings)
{
    for (const TextKeyData &row : kConfigTexts)
        m_texts[row.item] = readText(settings, row.key);
    // Empty means never set, so the send key defaults to Enter. SnapHide becomes "1" for anything
    // but "0", including a missing key.
    if (m_texts[SendMsgFastkey].isEmpty())
        m_texts[SendMsgFastkey] = QStringLiteral("Enter");
    if (m_texts[SnapHide] != QLatin1String("0"))
        m_texts[SnapHide] = QStringLiteral("1");
    // A missing or non-numeric value gives 0.
    m_needHide = settings.value(QStringLiteral("/HideSetting/NeedHide")).toInt();
}

void CUserSetting::loadFlags(const QSettings &settings)
{
    for (const FlagKeyData &row : kConfigFlags) {
        // Compares texts, not numbers: "0" and "00" differ.
        const bool equal =
            readText(settings, row.key, QLatin1String(row.absentText)) == QLatin1String(row.compareText);
        m_flags[row.item] = equal == row.onWhenEqual;
    }
}

void CUserSetting::loadTransFilePath(QSettings &settings)
{
    const QString stored = readText(settings, kTransFilePathKey);
    // Empty and "0" both select the default folder; the default is not written back.
    if (stored.isEmpty() || stored == QLatin1String("0")) {
        m_transFilePath = m_defaultTransFilePath;
    } else if (QFileInfo(stored).isDir()) {
        m_transFilePath = stored;
    } else {
        // The folder has gone (a removed drive, a deleted folder): files go
        // to the default folder from now on, and the file says so.
        m_transFilePath = m_defaultTransFilePath;
        // Written and synced at once through the loader's settings object, before loadUserSetting
        // writes its pending map.
        settings.setValue(QLatin1String(kTransFilePathKey), m_defaultTransFilePath);
        settings.sync();
    }
}

void CUserSetting::loadReplies(const QSettings &settings)
{
    // A missing key gives the empty text, which decodes to the empty text.
    m_texts[NewAutoReplyStr] = decodeStoredText(readText(settings, "/statusSetting/NewAutoReplyStr"));
    m_texts[NewFastReplyStr] = decodeStoredText(readText(settings, "/statusSetting/NewFastReplyStr"));
    m_newAutoReplyList =
        decodeStoredList(settings.value(QStringLiteral("/statusSetting/NewAutoReplyList")).toStringList());
    m_newFastReplyList =
        decodeStoredList(settings.value(QStringLiteral("/statusSetting/NewFastReplyList")).toStringList());
}

void CUserSetting::loadChatFonts(const QSettings &settings, QVariantMap &pending)
{
    // Size 12 was the old default; it is raised to 14 once, and a user who
    // picks 12 again afterwards keeps it. The agent font is raised once
    // whatever its size.
    const QString chatGroup = QStringLiteral("/chatFontSetting/");
    m_chatFont = readChatFont(settings, chatGroup);
    // Worked case: a stored size of 12 with no fontSizeRewrited marker becomes 14 and the marker
    // is queued; after that a size of 12 stays 12. A size of 0 from a missing key is not near 12
    // and stays 0.
    if (qFuzzyCompare(m_chatFont.size, kOldDefaultFontSize) && !isFontSizeRewritten(settings, chatGroup))
        queueFontSizeRewrite(m_chatFont, chatGroup, pending);
    const QString agentGroup = QStringLiteral("/agentChatFontSetting/");
    m_agentChatFont = readChatFont(settings, agentGroup);
    // No size check here: the first load raises the agent font to 14 whatever it was.
    if (!isFontSizeRewritten(settings, agentGroup))
        queueFontSizeRewrite(m_agentChatFont, agentGroup, pending);
}

void CUserSetting::loadPrivacy(const QSettings &settings, QVariantMap &pending)
{
    for (const TextKeyData &row : kPrivacyTexts) {
        m_texts[row.item] = readText(settings, row.key);
        // A missing or empty privacy text becomes "1" and is queued, so the file holds it after
        // this load.
        if (m_texts[row.item].isEmpty()) {
            m_texts[row.item] = QStringLiteral("1");
            pending.insert(QLatin1String(row.key), m_texts[row.item]);
        }
    }
}

QString CUserSetting::getText(TextItem item) const
{
    // An item outside the array gives the empty text instead of reading past it.
    return item >= 0 && item < TextItemCount ? m_texts[item] : QString();
}

void CUserSetting::setText(TextItem item, const QString &value)
{
    if (item >= 0 && item < TextItemCount)
        m_texts[item] = value;
}

bool CUserSetting::isFlagOn(FlagItem item) const
{
    // An item outside the array reads as off.
    return item >= 0 && item < FlagItemCount && m_flags[item];
}

void CUserSetting::setFlag(FlagItem item, bool on)
{
    if (item >= 0 && item < FlagItemCount)
        m_flags[item] = on;
}

QString CUserSetting::getDataRootPath() const
{
    return absolutePath(m_dataRootPath);
}

QString CUserSetting::getTransFilePath() const
{
    // "0" is passed back unchanged and no folder is made for it.
    if (m_transFilePath == QLatin1String("0"))
        return m_transFilePath;
    const QString path = absolutePath(m_transFilePath);
    // Creates the folder on each call where it is missing, so callers can write into the returned
    // path.
    if (!QFileInfo(path).isDir())
        QDir().mkpath(path);
    return path;
}

QString CUserSetting::getChatFontFamily() const
{
    return m_chatFont.family.isEmpty() ? defaultChatFontFamily() : m_chatFont.family;
}

double CUserSetting::getChatFontSize() const
{
    // A size of 0 or less, as from a missing key, falls back to 12.
    return m_chatFont.size > 0 ? m_chatFont.size : kOldDefaultFontSize;
}

QString CUserSetting::defaultChatFontFamily()
{
    return QStringLiteral("微软雅黑");
}

QByteArray CUserSetting::encodeStoredText(const QString &text)
{
    // UTF-8 then Base64 keeps any script as plain ASCII in the INI file; "hi" gives the bytes 68
    // 69, which encode as "aGk=".
    return text.toUtf8().toBase64();
}

QString CUserSetting::decodeStoredText(const QString &stored)
{
    // Base64 text is ASCII, so toLatin1 loses nothing from a well-formed value before it is
    // decoded back to UTF-8.
    return QString::fromUtf8(QByteArray::fromBase64(stored.toLatin1()));
}

QStringList CUserSetting::encodeStoredList(const QStringList &texts)
{
    QStringList stored;
    stored.reserve(texts.size());
    // Each entry is encoded on its own, so the stored list keeps one entry per reply.
    for (const QString &text : texts)
        stored.append(QString::fromLatin1(encodeStoredText(text)));
    return stored;
}

QStringList CUserSetting::decodeStoredList(const QStringList &stored)
{
    QStringList texts;
    texts.reserve(stored.size());
    for (const QString &text : stored)
        texts.append(decodeStoredText(text));
    return texts;
}
