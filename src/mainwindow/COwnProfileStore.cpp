/*
 * Backs the head area's persistence with static helpers that go through CShellServices' database
 * and the shared users-info file, whose path usersInfoPath takes from the user setting. Each
 * helper returns early, writing nothing, on an empty user id, and rememberHeadPicture also does so
 * when the path is unknown.
 */
#include "COwnProfileStore.h"

#include "CShellServices.h"
#include "CUserSetting.h"
#include "CommonFun.h"

#include <QVariantMap>

QString COwnProfileStore::storedName(const ProxyConfig &account)
{
    const QString uid = account.getJid();
    if (account.getPresenceFirstText().isEmpty() || uid.isEmpty())
        return QString();
    DatabaseServices *database = CShellServices::instance().database.get();
    const QString name = database->loadFriend(uid).getShowName();
    // The contact's display name wins; only an empty one falls back to the account table.
    return name.isEmpty() ? database->getUidAccount(uid) : name;
}

void COwnProfileStore::dropOtherUidsOfPhone(const QString &uid, const VcardInfo &card)
{
    if (uid.isEmpty() || card.getMobile().isEmpty())
        return;
    CShellServices::instance().database->deleteOtherUidsOfPhone(card.getMobile(), uid);
}

QString COwnProfileStore::rememberHeadPicture(const QString &uid, const QString &headPath)
{
    const QString path = usersInfoPath();
    if (path.isEmpty() || uid.isEmpty())
        return QString();
    // Unlike saveCard, nothing at all is written here when the file path is unknown, not even the
    // login photo.
    CommonFun::setConfigValue(path, QStringLiteral("/accounts/lastpath"), headPath);
    CShellServices::instance().database->updateLoginPhoto(uid, headPath);
    return CommonFun::getConfigValue(path, QStringLiteral("/accounts/lastuser")).toString();
}

void COwnProfileStore::saveCard(const QString &uid, const VcardInfo &card, const QString &lastUser)
{
    if (uid.isEmpty())
        return;
    const QString phone = card.getMobile().isEmpty() ? card.getExtension() : card.getMobile();
    CShellServices::instance().database->saveUidInfo(uid, card.getCompanyCode(), card.getEmployeeCode(), phone);
    const QString path = usersInfoPath();
    // The table row is written even without a file path; the file's last user and enterprise are
    // set only when no last user exists yet.
    if (!lastUser.isEmpty() || path.isEmpty())
        return;
    CommonFun::setConfigValues(path, QVariantMap{{QStringLiteral("/accounts/lastuser"), card.getEmployeeCode()},
                                                 {QStringLiteral("/accounts/lastenterprise"), card.getCompanyCode()}});
}

QString COwnProfileStore::usersInfoPath()
{
    const CUserSetting *setting = CommonFun::getUserSetting();
    return setting ? setting->getUsersInfoPath() : QString();
}
