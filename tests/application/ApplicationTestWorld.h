/*
 * Sets up a test user, a loopback HTTP server and a local database that the application manager
 * can use. start() turns off monitor logging, hands the user's global data a profile and a
 * passport server, starts the server, writes allurl.ini with the four ApplicationCenter keys aimed
 * at it, and opens the user's database. It returns false if the environment, the server or the
 * database fails, and nothing else may be used then. The destructor closes the databases first,
 * then detaches the profile and passport, stops the server and clears the URL file path.
 */
#pragma once

#include "CGlobalData.h"
#include "CMonitorLogApi.h"
#include "CPassportLoginServer.h"
#include "CTestEnvironment.h"
#include "CTestHttpServer.h"
#include "CTestSignedInUser.h"
#include "CUrlInfo.h"
#include "CUserSetting.h"
#include "DBConnection.h"
#include "ProxyConfig.h"

#include <QString>

// A signed-in user "u1" with a real localDataNew.db in a temporary home, and
// the service's application API served by a loopback server that allurl.ini
// points at.
class ApplicationTestWorld
{
public:
    // The same name is the user's account, the profile's jid and the database's user name, so all
    // three agree.
    static constexpr const char *Account = "u1";
    static constexpr const char *MyAppsPath = "/iapp/myapps";
    static constexpr const char *SubPath = "/iapp/sub";
    static constexpr const char *UnsubPath = "/iapp/unsub";
    static constexpr const char *InfoPath = "/iapp/info";

    ApplicationTestWorld()
        : m_user(QLatin1String(Account))
    {
    }

    ~ApplicationTestWorld()
    {
        DB::closeAllDataBase();
        // m_account and m_passport are members of this object, so global data must let go of them
        // before they are destroyed.
        m_user.globalData()->setUserProfile(nullptr);
        m_user.globalData()->setPassportLoginServer(nullptr);
        m_server.stop();
        // An empty path makes CUrlInfo stop reading this world's allurl.ini, which lives in the
        // temporary home.
        CUrlInfo::setFilePath(QString());
    }

    bool start()
    {
        CMonitorLogApi::instance()->setEnabled(false);
        m_account.setJid(QLatin1String(Account));
        m_user.globalData()->setUserProfile(&m_account);
        m_user.globalData()->setPassportLoginServer(&m_passport);
        if (!m_env.isValid() || !m_server.start())
            return false;
        // Each key holds the server's URL for its path; for example sub= holds the server URL of
        // /iapp/sub, so the manager's requests reach this server.
        const QByteArray ini = "[ApplicationCenter]\nmyApplicationUrl=" + url(MyAppsPath) + "\nsub=" + url(SubPath)
                               + "\nunsub=" + url(UnsubPath) + "\ngetinfo=" + url(InfoPath) + "\n";
        CUrlInfo::setFilePath(m_env.writeFile(QStringLiteral("allurl.ini"), ini));
        // The database lives under the test user's data root.
        return DB::initByUserName(QLatin1String(Account), m_user.userSetting()->getDataRootPath(), true);
    }

    CTestHttpServer &server() { return m_server; }
    CTestSignedInUser &user() { return m_user; }
    const CTestEnvironment &env() const { return m_env; }

private:
    // The server's URL is converted to UTF-8 bytes so it can be joined into the ini bytes.
    QByteArray url(const char *path) const { return m_server.url(QLatin1String(path)).toUtf8(); }

    CTestEnvironment m_env;
    CTestSignedInUser m_user;
    CTestHttpServer m_server;
    CPassportLoginServer m_passport;
    ProxyConfig m_account;
};
