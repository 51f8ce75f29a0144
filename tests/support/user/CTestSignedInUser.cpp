/*
 * Gives a test one account's user settings and a fresh global data object, both published through
 * CommonFun while the fixture lives. The destructor publishes them again, releases the
 * configuration writer, removes the user's data folder and clears both published pointers.
 */
#include "CTestSignedInUser.h"

#include "CGlobalData.h"
#include "CModifyConfigFile.h"
#include "CUserSetting.h"
#include "CommonFun.h"

#include <QDir>
#include <QSettings>

CTestSignedInUser::CTestSignedInUser(const QString &account)
    : m_account(account)
    , m_data(std::make_unique<CGlobalData>())
    , m_setting(std::make_unique<CUserSetting>())
{
    m_data->setModifyConfigFile(new CModifyConfigFile);
    CommonFun::setGlobalData(m_data.get());
    m_setting->initDataRoot();
    m_setting->loadUserSetting(m_account);
    CommonFun::setUserSetting(m_setting.get());
}

void CTestSignedInUser::publish() const
{
    CommonFun::setGlobalData(m_data.get());
    CommonFun::setUserSetting(m_setting.get());
}

CTestSignedInUser::~CTestSignedInUser()
{
    // A test log may have published data of its own since, and be gone.
    publish();
    CommonFun::releaseModifyConfigFile();
    QDir(m_setting->getUserDataPath()).removeRecursively();
    CommonFun::setUserSetting(nullptr);
    CommonFun::setGlobalData(nullptr);
}

void CTestSignedInUser::setUserValue(const QString &key, const QVariant &value)
{
    {
        // The inner scope ends the QSettings object, which writes the value to disk, before the
        // settings are loaded again from that file.
        QSettings file(m_setting->getNewConfigPath(), QSettings::IniFormat);
        file.setValue(key, value);
    }
    m_setting->loadUserSetting(m_account);
}
