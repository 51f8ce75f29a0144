/*
 * Fills a service-account record from its JSON object. fromJson reads the scalars and derives
 * namePY from name and iconPath from icon. It appends the "menuList" items and keeps the menu
 * array as styled text. It rebuilds the channel only from an object. setMenuListText goes the
 * other way, from stored menu text back to items.
 */
#include "CServiceNumData.h"

#include "CHeadImageRule.h"
#include "CJsonField.h"
#include "CJsonText.h"
#include "CRecordServices.h"
#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("QList<CServiceNumData>", QList<CServiceNumData>)

namespace {

const QString kDefaultIcon = QStringLiteral("Resources/images/FriendDetail/ic_portrait_server_90.png");

} // namespace

void CServiceNumData::fromJson(const Json::Value &account)
{
    iServiceCode = CJsonField::text(account, "iServiceCode");
    name = CJsonField::text(account, "name");
    // This must come after name is read; the pinyin is taken from it.
    namePY = CRecordServices::pinyin(name);
    description = CJsonField::text(account, "description");
    // The icon is set through setIcon rather than by assignment, so that iconPath stays in step
    // with icon.
    setIcon(CJsonField::text(account, "icon"));
    subType = CJsonField::toInt(account, "subType");
    isBindApp = CJsonField::toBool(account, "isBindApp");
    isSub = CJsonField::toBool(account, "isSub");
    isInteractive = CJsonField::toBool(account, "isInteractive");
    subject = CJsonField::text(account, "subject");
    contactWay = CJsonField::text(account, "contactWay");
    fold = CJsonField::toBool(account, "fold");

    const Json::Value &menuArray = CJsonField::member(account, "menuList");
    // Items are appended to any already held, so calling fromJson twice on one record holds each
    // item twice.
    menuListFromJson(menuArray);
    status = CJsonField::toInt(account, "status");
    version = CJsonField::text(account, "version");
    openWatermark = CJsonField::toBool(account, "openWatermark");
    // The menu text is left as it was while the list is still empty. An example is an account with
    // no "menuList" and no items held before.
    if (!menuList.isEmpty())
        menu = CJsonText::writeStyled(menuArray);

    // Only an object is a channel; anything else leaves the channel alone.
    const Json::Value &channelValue = CJsonField::member(account, "channel");
    if (channelValue.isObject())
        channelFromJson(channelValue);
}

void CServiceNumData::channelFromJson(const Json::Value &channelObject)
{
    channel = CSChannelData::fromJson(channelObject);
}

void CServiceNumData::menuListFromJson(const Json::Value &menuArray)
{
    ServiceMenuData::appendNamedItems(menuArray, menuList);
}

void CServiceNumData::setMenuListText(const QString &menuText)
{
    Json::Value parsed;
    // menu is assigned only after a successful parse, so the stored text and the appended items
    // always come from the same input.
    if (!CJsonText::parse(menuText, parsed))
        return;
    menu = menuText;
    menuListFromJson(parsed);
}

void CServiceNumData::setIcon(const QString &iconName)
{
    icon = iconName;
    // iconPath is recomputed on every icon change.
    iconPath = CHeadImageRule::pathOr(iconName, kDefaultIcon);
}
