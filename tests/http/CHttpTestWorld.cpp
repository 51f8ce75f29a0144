#include "CHttpTestWorld.h"

#include "CMonitorLogApi.h"
#include "CUrlInfo.h"

#include <QSettings>

const char CHttpTestWorld::PassportPath[] = "/ids/login";

CHttpTestWorld::CHttpTestWorld()
{
    m_data.setPassportLoginServer(&m_passport);
    CGlobalData::setInstance(&m_data);
    // Error records would be uploaded at once; the tests read them from the
    // call's own signal instead.
    CMonitorLogApi::instance()->setEnabled(false);
}

CHttpTestWorld::~CHttpTestWorld()
{
    m_server.stop();
    CGlobalData::setInstance(nullptr);
    CUrlInfo::setFilePath(QString());
}

bool CHttpTestWorld::start()
{
    m_server.setKeepAlive(true);
    if (!m_env.isValid() || !m_server.start())
        return false;
    const QByteArray ini = "[Passport]\ninternalpassporturl=" + m_server.url(QLatin1String(PassportPath)).toUtf8() + "\n";
    CUrlInfo::setFilePath(m_env.writeFile(QStringLiteral("allurl.ini"), ini));
    return CUrlInfo::getInternalPassportUrl() == m_server.url(QLatin1String(PassportPath));
}

bool CHttpTestWorld::setUrls(const QList<QPair<QString, QString>> &keyToPath)
{
    const QString path = m_env.writeFile(QStringLiteral("allurl.ini"), QByteArray());
    {
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("/Passport/internalpassporturl"), m_server.url(QLatin1String(PassportPath)));
        for (const auto &pair : keyToPath)
            ini.setValue(pair.first, m_server.url(pair.second));
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    CUrlInfo::setFilePath(path);
    return true;
}
