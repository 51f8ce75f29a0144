/*
 * Gives the rest of the program null-tolerant access to the process-wide CGlobalData and the
 * signed-in account's ProxyConfig, plus a few standalone helpers. Almost every accessor goes
 * through readGlobal, writeGlobal or readAccount. As a result, before global data is published,
 * reads return a default or a stated fallback and writes are silently dropped. The skin accessors
 * seed and merge a SysUIData theme, with getDefaultSysUIData building the built-in green theme,
 * and the MAC address is cached in global data on first use. The remaining helpers compute free
 * disk space, membership in a separated list and a window position kept near the primary screen.
 */
#include "CommonGlobalAccess.h"

#include "CDiskSpace.h"
#include "CGlobalData.h"
#include "CLogManger.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "CommonFunTables.h"
#include "ProgramConstants.h"
#include "ProxyConfig.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <type_traits>

namespace {

// Last resort when neither the room nor the global data gives a non-zero member limit.
constexpr qint64 kDefaultMucMaxMembers = 1500;
// Number of pixels keepPosOnScreen keeps inside the available area on each side.
constexpr int kScreenMargin = 10;

// What the global data answers, or the fallback while none is published.
template <typename Read, typename T = std::invoke_result_t<Read, CGlobalData &>>
T readGlobal(Read read, T fallback = T())
{
    // T defaults to whatever the lambda returns for a CGlobalData, so callers name no type; unless
    // given, the fallback is T's default value, such as false, 0 or an empty map.
    CGlobalData *data = CommonFun::getGlobalData();
    return data ? read(*data) : fallback;
}

template <typename Write>
void writeGlobal(Write write)
{
    // Without global data the lambda never runs and the lost write is not reported anywhere.
    if (CGlobalData *data = CommonFun::getGlobalData())
        write(*data);
}

// The signed-in account's member, or its empty value before sign-in.
template <typename T>
T readAccount(T ProxyConfig::*member)
{
    // The member pointer picks the field, for example &ProxyConfig::jid; if either link is
    // missing, the global data or the user profile, the result is T().
    const CGlobalData *data = CommonFun::getGlobalData();
    const ProxyConfig *account = data ? data->getUserProfile() : nullptr;
    return account ? account->*member : T();
}

// Example: ("ThemeGreen", "icon_message.png") gives the relative path
// "Resources/NewThemes/ThemeGreen/icon_message.png".
QString themePath(const QString &themeId, const QString &fileName)
{
    return QStringLiteral("Resources/NewThemes/%1/%2").arg(themeId, fileName);
}

// Each indicator state gets its own field, so a skin can replace one state's image alone; the text
// colour enters only the base and disabled styles.
void fillCheckBoxStyles(SysUIData &skin, const QString &textColor)
{
    skin.checkBoxStyle =
        QStringLiteral("QCheckBox{color:%1;spacing: 10px;}").arg(textColor) + QLatin1Char('\t')
        + QStringLiteral("QCheckBox::indicator{width: 16px;height: 16px;}QCheckBox::indicator:unchecked"
                         "{border-image: url(Resources/images/icon/btn_checkbox_normal.png);}");
    skin.checkBoxHoverStyle = QStringLiteral(
        "QCheckBox::indicator:unchecked:hover{border-image: url(Resources/images/icon/btn_checkbox_normal_hover.png);}");
    skin.checkBoxCheckedStyle = QStringLiteral(
        "QCheckBox::indicator:checked {border-image: url(Resources/images/icon/btn_checkbox_pressed.png);}");
    skin.checkBoxCheckedHoverStyle = QStringLiteral(
        "QCheckBox::indicator:checked:hover {border-image: url(Resources/images/icon/btn_checkbox_pressed_hover.png);}");
    skin.checkBoxDisabledStyle =
        QStringLiteral("QCheckBox::indicator:disabled {border-image: url(Resources/images/icon/btn_checkbox_disable.png);"
                       "color:%1;}")
            .arg(textColor);
}

// Follows the same scheme as fillCheckBoxStyles for radio buttons, substituting textColor into the
// base and disabled styles only.
void fillRadioButtonStyles(SysUIData &skin, const QString &textColor)
{
    skin.radioButtonStyle =
        QStringLiteral("QRadioButton{font: 12px '微软雅黑';color:%1;}QRadioButton::indicator{width: 16px;height: 16px;}"
                       "QRadioButton::indicator:unchecked{border-image: url(Resources/images/icon/btn_radio_normal.png);")
            .arg(textColor)
        + QLatin1Char('\t') + QLatin1Char('}');
    skin.radioButtonHoverStyle = QStringLiteral(
        "QRadioButton::indicator:unchecked:hover{border-image: url(Resources/images/icon/btn_radio_hover.png);}");
    skin.radioButtonCheckedStyle = QStringLiteral(
        "QRadioButton::indicator:checked{border-image: url(Resources/images/icon/btn_radio_pressed.png);}");
    skin.radioButtonCheckedHoverStyle = QStringLiteral(
        "QRadioButton::indicator:checked:hover{border-image: url(Resources/images/icon/btn_radio_pressed_hover.png);}");
    skin.radioButtonDisabledStyle =
        QStringLiteral("QRadioButton::indicator:disabled{border-image: url(Resources/images/icon/btn_radio_disable.png);"
                       "color:%1;}")
            .arg(textColor);
}

} // namespace

QString CommonGlobalAccess::getCurrentMonth()
{
    // Empty when no CUserSetting exists.
    const CUserSetting *setting = CommonFun::getUserSetting();
    return setting ? setting->getCurrentMonth() : QString();
}

void CommonGlobalAccess::setServerFlag(bool value)
{
    writeGlobal([value](CGlobalData &data) { data.setServerFlag(value); });
}

bool CommonGlobalAccess::getServerFlag()
{
    return readGlobal([](CGlobalData &data) { return data.getServerFlag(); });
}

void CommonGlobalAccess::setFileTransferMaxSize(qint64 size)
{
    writeGlobal([size](CGlobalData &data) { data.setFileTransferMaxSize(size); });
}

qint64 CommonGlobalAccess::getFileTransferMaxSize()
{
    return readGlobal([](CGlobalData &data) { return data.getFileTransferMaxSize(); });
}

void CommonGlobalAccess::setMucMaxMembers(qint64 count)
{
    writeGlobal([count](CGlobalData &data) { data.setMucMaxMembers(count); });
}

qint64 CommonGlobalAccess::getMucMaxMembers(const QString &roomJid)
{
    // Sources are tried in order: the room's own maxUsers, then the global limit, then
    // kDefaultMucMaxMembers, and a zero at any step falls through to the next. Example: a room
    // with maxUsers 200 gives 200, while an unknown room with a global limit of 0 gives 1500.
    qint64 limit = 0;
    if (!roomJid.isEmpty()) {
        const MucData muc = readGlobal([&roomJid](CGlobalData &data) { return data.getMuc(roomJid); });
        // An empty roomJid in the returned record means the room was not found or no global data
        // exists, so its maxUsers is ignored.
        if (!muc.roomJid.isEmpty())
            limit = muc.maxUsers;
    }
    if (limit == 0)
        limit = readGlobal([](CGlobalData &data) { return data.getMucMaxMembers(); });
    return limit == 0 ? kDefaultMucMaxMembers : limit;
}

void CommonGlobalAccess::setServerFlag2(bool value)
{
    writeGlobal([value](CGlobalData &data) { data.setServerFlag2(value); });
}

bool CommonGlobalAccess::getServerFlag2()
{
    return readGlobal([](CGlobalData &data) { return data.getServerFlag2(); });
}

QString CommonGlobalAccess::getMyJid()
{
    return readAccount(&ProxyConfig::jid);
}

QString CommonGlobalAccess::getMyDomain()
{
    return readAccount(&ProxyConfig::domain);
}

QString CommonGlobalAccess::getMyCompanyCode()
{
    return readAccount(&ProxyConfig::companyCode);
}

QString CommonGlobalAccess::getMyAccountText()
{
    return readAccount(&ProxyConfig::accountText);
}

void CommonGlobalAccess::setMyAccountText(const QString &text)
{
    // Unlike the readers, this writes straight into the held ProxyConfig, so later readAccount
    // calls see the new text; without an account it logs a warning and changes nothing.
    CGlobalData *data = CommonFun::getGlobalData();
    ProxyConfig *account = data ? data->getUserProfile() : nullptr;
    if (!account) {
        LOG_WARN << "CommonFun::setMyAccountText ERROR,no account record before sign-in";
        return;
    }
    account->accountText = text;
}

QString CommonGlobalAccess::getMyAccountText2()
{
    return readAccount(&ProxyConfig::accountText2);
}

bool CommonGlobalAccess::getMyAccountFlag()
{
    return readAccount(&ProxyConfig::isAgent);
}

bool CommonGlobalAccess::getMyAccountFlag2()
{
    return readAccount(&ProxyConfig::accountFlag2);
}

bool CommonGlobalAccess::getMyAccountFlag3()
{
    return readAccount(&ProxyConfig::accountFlag3);
}

bool CommonGlobalAccess::getMyAccountFlag4()
{
    return readAccount(&ProxyConfig::accountFlag4);
}

bool CommonGlobalAccess::getMyAccountFlag5()
{
    return readAccount(&ProxyConfig::accountFlag5);
}

bool CommonGlobalAccess::getMyAccountFlag6()
{
    return readAccount(&ProxyConfig::accountFlag6);
}

QList<SysUIData> CommonGlobalAccess::getThemeList()
{
    return readGlobal([](CGlobalData &data) { return data.getThemeList(); });
}

QList<ChatBubbleData> CommonGlobalAccess::getBubbleList()
{
    return readGlobal([](CGlobalData &data) { return data.getBubbleList(); });
}

void CommonGlobalAccess::addHeadImageJid(const QString &jid)
{
    writeGlobal([&jid](CGlobalData &data) { data.addHeadImageJid(jid); });
}

QStringList CommonGlobalAccess::getHeadImageJids()
{
    return readGlobal([](CGlobalData &data) { return data.getHeadImageJids(); });
}

QMap<QString, FriendData> CommonGlobalAccess::getSharedMap()
{
    return readGlobal([](CGlobalData &data) { return data.getFriendMap(); });
}

QMap<QString, FriendData> CommonGlobalAccess::getFriends(const QStringList &jids)
{
    return readGlobal([&jids](CGlobalData &data) { return data.getFriends(jids); });
}

void CommonGlobalAccess::setFriendMap(const QMap<QString, FriendData> &friends)
{
    writeGlobal([&friends](CGlobalData &data) { data.setFriendMap(friends); });
}

QMap<QString, PresenceData> CommonGlobalAccess::getPresences(const QStringList &jids)
{
    return readGlobal([&jids](CGlobalData &data) { return data.getPresences(jids); });
}

PresenceData CommonGlobalAccess::getPresence(const QString &jid)
{
    // The fallback still carries the requested jid as userId, so callers can tell which contact an
    // unknown presence belongs to.
    PresenceData unknown;
    unknown.userId = jid;
    return readGlobal([&jid](CGlobalData &data) { return data.getPresence(jid); }, unknown);
}

void CommonGlobalAccess::setPresenceMap(const QMap<QString, PresenceData> &presences)
{
    writeGlobal([&presences](CGlobalData &data) { data.setPresenceMap(presences); });
}

void CommonGlobalAccess::clearPresences()
{
    writeGlobal([](CGlobalData &data) { data.clearPresences(); });
}

QMap<QString, MucData> CommonGlobalAccess::getMucMap()
{
    return readGlobal([](CGlobalData &data) { return data.getMucMap(); });
}

QMap<QString, MucData> CommonGlobalAccess::getMucs(const QStringList &roomJids)
{
    return readGlobal([&roomJids](CGlobalData &data) { return data.getMucs(roomJids); });
}

void CommonGlobalAccess::updateMucs(const QMap<QString, MucData> &mucs)
{
    writeGlobal([&mucs](CGlobalData &data) { data.updateMucs(mucs); });
}

void CommonGlobalAccess::clearMucFlags(const QString &roomJid)
{
    writeGlobal([&roomJid](CGlobalData &data) { data.clearMucFlags(roomJid); });
}

QMap<QString, CServiceNumData> CommonGlobalAccess::getServiceMap()
{
    return readGlobal([](CGlobalData &data) { return data.getServiceMap(); });
}

QMap<QString, CServiceNumData> CommonGlobalAccess::getServices(const QStringList &serviceIds)
{
    return readGlobal([&serviceIds](CGlobalData &data) { return data.getServices(serviceIds); });
}

void CommonGlobalAccess::updateServices(const QMap<QString, CServiceNumData> &services)
{
    writeGlobal([&services](CGlobalData &data) { data.updateServices(services); });
}

void CommonGlobalAccess::setMyData(const LoginUserData &myData)
{
    writeGlobal([&myData](CGlobalData &data) { data.setMyData(myData); });
}

LoginUserData CommonGlobalAccess::getEmoticonData()
{
    return readGlobal([](CGlobalData &data) { return data.getMyData(); });
}

bool CommonGlobalAccess::canManageEnterprise()
{
    // Returns false without global data, so no administrator rights are assumed before the data is
    // published.
    return readGlobal([](CGlobalData &data) { return data.getMyData().card.isAdmin; });
}

void CommonGlobalAccess::setFeatureList(const QMap<QString, QString> &features)
{
    writeGlobal([&features](CGlobalData &data) { data.setFeatureList(features); });
}

bool CommonGlobalAccess::isFeatureEnabled(int code)
{
    // The fallback is true, so before global data exists every feature code counts as enabled.
    return readGlobal([code](CGlobalData &data) { return data.isFeatureEnabled(code); }, true);
}

QString CommonGlobalAccess::getFeatureValue(int code)
{
    return readGlobal([code](CGlobalData &data) { return data.getFeatureValue(code); });
}

void CommonGlobalAccess::setConnected(bool connected)
{
    writeGlobal([connected](CGlobalData &data) { data.setConnected(connected); });
}

bool CommonGlobalAccess::isConnected()
{
    return readGlobal([](CGlobalData &data) { return data.isConnected(); });
}

void CommonGlobalAccess::setMyStatus(int status)
{
    writeGlobal([status](CGlobalData &data) { data.setMyStatus(status); });
}

int CommonGlobalAccess::getMyStatus()
{
    return readGlobal([](CGlobalData &data) { return data.getMyStatus(); });
}

int CommonGlobalAccess::getExtraInt1()
{
    return readGlobal([](CGlobalData &data) { return data.getExtraInt1(); });
}

int CommonGlobalAccess::getExtraInt2()
{
    return readGlobal([](CGlobalData &data) { return data.getExtraInt2(); });
}

int CommonGlobalAccess::getExtraInt3()
{
    return readGlobal([](CGlobalData &data) { return data.getExtraInt3(); });
}

QMap<QString, QString> CommonGlobalAccess::getStringMap()
{
    return readGlobal([](CGlobalData &data) { return data.getStringMap(); });
}

void CommonGlobalAccess::setStringMap(const QMap<QString, QString> &map)
{
    writeGlobal([&map](CGlobalData &data) { data.setStringMap(map); });
}

SysUIData CommonGlobalAccess::getSysUIData()
{
    // Seeds the held skin lazily: when it is empty, the default green skin is both stored and
    // returned, so later reads get the stored copy. Without global data the default is rebuilt on
    // each call and never stored.
    CGlobalData *data = CommonFun::getGlobalData();
    if (!data)
        return getDefaultSysUIData();
    SysUIData skin = data->getSysUIData();
    if (skin.isEmptyTheme()) {
        skin = getDefaultSysUIData();
        data->setSysUIData(skin);
    }
    return skin;
}

void CommonGlobalAccess::setSysUIData(const SysUIData &skin)
{
    CGlobalData *data = CommonFun::getGlobalData();
    if (!data)
        return;
    // copyFrom merges the new skin into the held one instead of replacing it, so the held record
    // stays the base and only what copyFrom takes from skin changes.
    SysUIData current = data->getSysUIData();
    if (current.isEmptyTheme()) {
        // Start-up stores the default skin before anything can choose one.
        LOG_WARN << "CommonFun::setSysUIData skin " << skin.packId << " ignored, no skin set up yet";
        return;
    }
    current.copyFrom(skin);
    data->setSysUIData(current);
}

SysUIData CommonGlobalAccess::getDefaultSysUIData()
{
    // Builds the built-in green theme from fixed colours. Most icons resolve through themePath
    // under the ThemeGreen folder, while previewBG names its own folder directly; getSysUIData
    // uses the result as its seed.
    const QString themeId = QStringLiteral("ThemeGreen");
    const QString &green = COLOR_33AF56;
    const QString &white = COLOR_FFFFFF;
    const QString &grey = COLOR_7C7C7C;
    const QString &line = COLOR_E0E0E0;
    const QString &text = defaultTextColor;

    SysUIData skin;
    skin.isPackTheme = false;
    skin.packId = themeId;
    // Translated in the "QObject" context, so the display name follows the loaded translation
    // while packId and themeName keep the fixed id.
    skin.packName = QCoreApplication::translate("QObject", "ThemeGreen");
    skin.themeName = themeId;
    skin.themeColor = green;
    skin.transGradientStart = green;
    skin.transGradientEnd = green;
    skin.chatWidgetBgColor = COLOR_F2F3F5;
    skin.normalWidgetLeftColor = COLOR_EEEFF1;
    skin.normalWidgetRightColor = COLOR_F2F3F5;
    skin.listHoverColor = QStringLiteral("#eaeaea");
    skin.listSelectColor = QStringLiteral("#dddddd");
    skin.waterMarkColor = QStringLiteral("#e1e2e1");
    skin.mainWidgetIconColor = white;
    skin.mainWidgetIconPressColor = white;
    skin.chatTitleColor = grey;
    skin.nailMsgBgColor = COLOR_EBFAEB;
    skin.buttonColor = green;
    skin.previewBG = QStringLiteral("Resources/NewThemes/ColorGreen/bg_preview.png");
    skin.nailMsgButton = themePath(themeId, QStringLiteral("nail_on.png"));
    skin.borderImageStyle(QStringLiteral("images/Bubbles/bg_chat_bubble_default_left_22_3_3_9.png"));
    skin.borderImageStyle2(QStringLiteral("images/Bubbles/bg_chat_bubble_default_right_22_9_3_3.png"));

    skin.messageIcon = themePath(themeId, QStringLiteral("icon_message.png"));
    skin.messageHoverIcon = themePath(themeId, QStringLiteral("icon_message_hover.png"));
    skin.contactIcon = themePath(themeId, QStringLiteral("icon_contact.png"));
    skin.contactHoverIcon = themePath(themeId, QStringLiteral("icon_contact_hover.png"));
    skin.appManageIcon = themePath(themeId, QStringLiteral("icon_appmanage.png"));
    skin.appManageHoverIcon = themePath(themeId, QStringLiteral("icon_appmanage_hover.png"));
    skin.dynamicIcon = themePath(themeId, QStringLiteral("icon_dynamic.png"));
    skin.dynamicHoverIcon = themePath(themeId, QStringLiteral("icon_dynamic_hover.png"));
    skin.workBenchIcon = themePath(themeId, QStringLiteral("icon_appNew.png"));
    skin.workBenchHoverIcon = themePath(themeId, QStringLiteral("icon_appNew_hover.png"));

    skin.btnBorderColor = line;
    skin.btnBgColor = white;
    skin.themeAccentColor = green;
    skin.btnDisabledBgColor = white;
    skin.btnTextColor = text;
    skin.btnHoverTextColor = white;
    skin.btnDisabledTextColor = COLOR_999999;
    skin.secondBtnBgColor = green;
    skin.secondBtnHoverBgColor = green;
    skin.secondBtnDisabledBgColor = COLOR_C8C8C8;
    skin.secondBtnTextColor = white;
    skin.iconColor = grey;
    skin.iconSelectedColor = green;
    skin.iconBtnColor = grey;
    skin.iconBtnLabelColor = line;
    skin.iconBtnUncheckedColor = COLOR_E6513D;
    skin.iconBtnDisabledColor = COLOR_C8C8C8;
    skin.editBgColor = white;
    skin.editBorderColor = line;
    skin.editHoverBorderColor = green;
    skin.editBtnColor = line;
    // Check-box and radio-button styles are filled last, both using the default text colour.
    fillCheckBoxStyles(skin, text);
    fillRadioButtonStyles(skin, text);
    return skin;
}

QString CommonGlobalAccess::getCachedMacAddress()
{
    // Looked up once and cached in global data; if the lookup yields an empty address, the next
    // call tries again. Without global data nothing is looked up and the result is empty.
    CGlobalData *data = CommonFun::getGlobalData();
    if (!data)
        return QString();
    if (data->getMacAddress().isEmpty())
        data->setMacAddress(CommonFun::getMacAddress());
    return data->getMacAddress();
}

qint64 CommonGlobalAccess::getDiskFreeSpace(const QString &filePath)
{
    // Zero covers both an empty path and an unreadable volume, so callers cannot tell either case
    // apart from a full disk.
    if (filePath.isEmpty())
        return 0;
    // Uses the containing folder, so the file itself need not exist yet; for example,
    // "/data/in/new.bin" queries "/data/in".
    const QString folder = QFileInfo(filePath).absolutePath();
    const std::optional<qint64> free = CDiskSpace::freeBytes(folder);
    if (!free) {
        LOG_WARN << "CommonFun::getDiskFreeSpace ERROR,cannot read the volume of " << folder;
        return 0;
    }
    return *free;
}

bool CommonGlobalAccess::isInSeparatedList(const QString &list, const QString &separator, const QString &item)
{
    // Only the whole list and the item are trimmed, not each part, and matching is case-sensitive.
    // Example: list "a,b" with separator "," and item " b " gives true, but list "a, b" gives
    // false because its part is " b".
    const QString trimmedList = list.trimmed();
    const QString trimmedItem = item.trimmed();
    if (trimmedList.isEmpty() || trimmedItem.isEmpty())
        return false;
    return trimmedList.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive).contains(trimmedItem);
}

bool CommonGlobalAccess::isSystemAvatarName(const QString &fileName)
{
    // Every text holds the empty text; an empty name is no avatar.
    return !fileName.isEmpty() && SYSTEM_AVATAR_NAMES.contains(fileName, Qt::CaseSensitive);
}

void CommonGlobalAccess::keepPosOnScreen(QPoint &pos, const QRect &rect)
{
    // Only the primary screen is consulted; without one, pos is left unchanged.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The area is taken from the screen's top-left corner: only its size counts.
    const QSize area = screen->availableGeometry().size();
    // The left and top checks let the window hang off-screen but keep kScreenMargin pixels of it
    // visible. Example: with width 300 and x -400, -400 + 300 = -100 < 10, so x becomes 10 - 300 =
    // -290.
    if (pos.x() + rect.width() < kScreenMargin)
        pos.setX(kScreenMargin - rect.width());
    if (pos.y() + rect.height() < kScreenMargin)
        pos.setY(kScreenMargin - rect.height());
    // The right and bottom checks keep the top-left corner at least kScreenMargin inside the area.
    // Example: with an area width of 1920 and x 1950, 1950 > 1910, so x becomes 1910.
    if (pos.x() > area.width() - kScreenMargin)
        pos.setX(area.width() - kScreenMargin);
    if (pos.y() > area.height() - kScreenMargin)
        pos.setY(area.height() - kScreenMargin);
}
