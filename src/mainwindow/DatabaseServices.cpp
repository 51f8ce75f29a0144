/*
 * Passes each database request of the main window straight to the static calls of the database
 * library's table classes, packing the account row into a UserUIDInfoData on the way.
 * closeAllDataBase and reopenUserDataBase work as a pair. The first notes which of the user's
 * database and the account index were open before everything closes. The second opens just those
 * again and clears the notes, so a second reopen does nothing.
 */
#include "DatabaseServices.h"

#include "CAllUserInfoDB.h"
#include "CGlobalData.h"
#include "CLogManger.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DBAgent.h"
#include "DBConnection.h"
#include "DBFriend.h"
#include "DBLoginInfo.h"

FriendData DatabaseServices::loadFriend(const QString &jid)
{
    return DBFriend::getFriendData(jid);
}

QString DatabaseServices::getUidAccount(const QString &uid)
{
    return CAllUserInfoDB::getAccountByUid(uid);
}

void DatabaseServices::deleteOtherUidsOfPhone(const QString &phone, const QString &uid)
{
    CAllUserInfoDB::deleteByPhoneNum(uid, phone);
}

void DatabaseServices::saveUidInfo(const QString &uid, const QString &enterprise, const QString &account,
                                   const QString &phone)
{
    UserUIDInfoData info;
    info.setUid(uid);
    info.setEnterprise(enterprise);
    info.setAccount(account);
    info.setPhoneNum(phone);
    CAllUserInfoDB::saveUserInfo(info);
}

void DatabaseServices::deleteUid(const QString &uid)
{
    CAllUserInfoDB::deleteByUid(uid);
}

bool DatabaseServices::hasSavedLogins()
{
    return !DBLoginInfo::getAllLoginInfo().isEmpty();
}

void DatabaseServices::updateLoginPhoto(const QString &account, const QString &photoUrl)
{
    DBLoginInfo::updatePhotoUrl(account, photoUrl);
}

void DatabaseServices::closeAllDataBase()
{
    const CGlobalData *global = CommonFun::getGlobalData();
    // True only when the global data exists and its database is open right now, so a database that
    // was already closed stays closed on reopen.
    m_userDataBaseClosed = global && global->getLocalDatabase() && global->getLocalDatabase()->isOpen();
    m_userInfoClosed = global && global->getUserInfoDatabase() && global->getUserInfoDatabase()->isOpen();
    DB::closeAllDataBase();
}

void DatabaseServices::closeAgentDataBase()
{
    DBAgent::closeDataBase();
}

void DatabaseServices::reopenUserDataBase()
{
    const CUserSetting *setting = CommonFun::getUserSetting();
    // Reopens from the current settings' user name and data root. Without settings the user's
    // database stays closed, but its note is still cleared below.
    if (m_userDataBaseClosed && setting
        && !DB::initByUserName(setting->getUserName(), setting->getDataRootPath(), false))
        LOG_ERROR << "DatabaseServices::reopenUserDataBase ERROR, the user's database did not open again";
    if (m_userInfoClosed && !CAllUserInfoDB::initDataBase())
        LOG_ERROR << "DatabaseServices::reopenUserDataBase ERROR, the account index did not open again";
    // Cleared whether or not reopening worked, so a failed reopen is logged once and never
    // retried.
    m_userDataBaseClosed = false;
    m_userInfoClosed = false;
}
