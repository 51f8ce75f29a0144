/*
 * Sets up a local HTTP world for the tests. The constructor installs a global data object whose
 * passport login server is a member, and switches off monitor log uploads. start runs the test
 * server and writes an allurl.ini that points the passport URL at it, then confirms that CUrlInfo
 * reads the URL back. pointUrls adds more keys to that same ini, so it needs start to have run
 * first. resetServer clears server state between tests, and the dispatch helpers build data rows,
 * replies and expected status texts from one table of statuses. The destructor undoes the global
 * settings.
 */
#include "CHttpTestWorld.h"

#include <QTest>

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
    // Succeeds only if CUrlInfo now returns the server's passport URL from the freshly written
    // file.
    return CUrlInfo::getInternalPassportUrl() == m_server.url(QLatin1String(PassportPath));
}

bool CHttpTestWorld::pointUrls(const QMap<QString, QString> &keyToPath)
{
    const QString path = CUrlInfo::filePath();
    {
        // Scoped so the settings are synced and released before the path is handed to CUrlInfo
        // again.
        QSettings ini(path, QSettings::IniFormat);
        for (auto it = keyToPath.cbegin(); it != keyToPath.cend(); ++it)
            ini.setValue(it.key(), m_server.url(it.value()));
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    CUrlInfo::setFilePath(path);
    return true;
}

void CHttpTestWorld::resetServer()
{
    // A reply the test before left stalled must not hold its connection
    // into this one.
    m_server.releaseStalls();
    m_server.clearReplies();
    m_server.clearRequests();
}

QList<int> CHttpTestWorld::dispatchStatuses()
{
    return {200, 0, 302, 480, 490, 500};
}

void CHttpTestWorld::addDispatchRows(const QList<QPair<const char *, QByteArray>> &bodies)
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("resultCount");
    QTest::addColumn<bool>("success");
    for (const int status : dispatchStatuses()) {
        for (const auto &body : bodies) {
            const bool valid = status == 200 && qstrcmp(body.first, "valid") == 0;
            // Example: status 480 expects 0 results and every other status expects 1. success is
            // true only for the row "200, valid".
            QTest::addRow("%d, %s", status, body.first) << status << body.second << (status == 480 ? 0 : 1) << valid;
        }
    }
}

CTestHttpServer::Reply CHttpTestWorld::dispatchReply(int status, const QByteArray &body)
{
    // Status 0 means the server drops the connection without replying.
    return status == 0 ? CTestHttpServer::Reply::dropped() : CTestHttpServer::Reply::json(body, status);
}

QString CHttpTestWorld::recordStatus(const HttpMonitorData &record, int status)
{
    // For a dropped reply whose record shows "200", the expected text is "0"; otherwise it is the
    // record's own status code.
    if (status == 0 && record.getStatusCode() == QLatin1String("200"))
        return QStringLiteral("0");
    return record.getStatusCode();
}
