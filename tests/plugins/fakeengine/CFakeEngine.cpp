/*
 * Serves one client at a time on a local socket and plays back a script. The constructor opens the
 * append-only log and loads the script from the environment. listen() clears any old socket file
 * and waits. Each new client replaces the previous one and gets the on-connect lines at once.
 * Bytes it sends are buffered until a newline. Each complete line is logged, then either ends the
 * program ("quit") or is read as JSON whose "messagetype" picks the scripted answers, which are
 * written back in script order.
 */
#include "CFakeEngine.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>

#include <algorithm>

namespace {

const QByteArray fakeEngineOnPrefix = "on ";

} // namespace

CFakeEngine::CFakeEngine(QObject *parent)
    : QObject(parent)
{
    // An unset variable leaves the name empty, so no log is opened and handleLine() skips logging.
    m_log.setFileName(QString::fromLocal8Bit(qgetenv("ORVANE_FAKEENGINE_LOG")));
    if (!m_log.fileName().isEmpty())
        m_log.open(QIODevice::WriteOnly | QIODevice::Append);
    loadScript(QString::fromLocal8Bit(qgetenv("ORVANE_FAKEENGINE_SCRIPT")));
    connect(&m_server, &QLocalServer::newConnection, this, &CFakeEngine::slot_newConnection);
}

bool CFakeEngine::listen(const QString &socketPath)
{
    // Only the user who runs the tests may connect.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // Deletes a socket file a previous run may have left, which would otherwise make listen()
    // fail.
    QLocalServer::removeServer(socketPath);
    return m_server.listen(socketPath);
}

void CFakeEngine::loadScript(const QString &path)
{
    QFile script(path);
    // No script, or one that cannot be read, leaves both answer lists empty, so the engine answers
    // nothing.
    if (path.isEmpty() || !script.open(QIODevice::ReadOnly))
        return;
    while (!script.atEnd()) {
        const QByteArray line = script.readLine().trimmed();
        if (line.isEmpty())
            continue;
        if (!line.startsWith(fakeEngineOnPrefix)) {
            m_onConnect << line;
            continue;
        }
        // Splits at the first colon: "on ControlConf: {\"result\":0}" files {"result":0} under
        // "ControlConf". A line with the "on " prefix but no colon is dropped.
        const int colon = line.indexOf(':');
        if (colon > 0)
            m_onCommand.insert(line.mid(fakeEngineOnPrefix.size(), colon - fakeEngineOnPrefix.size()).trimmed(),
                               line.mid(colon + 1).trimmed());
    }
}

void CFakeEngine::slot_newConnection()
{
    QLocalSocket *client = m_server.nextPendingConnection();
    if (!client)
        return;
    // One client at a time, as the engine serves one plug-in; a new one
    // takes over.
    if (m_client)
        m_client->deleteLater();
    m_client = client;
    // A partial line left by the previous client must not be joined to the new client's first
    // line.
    m_pending.clear();
    connect(client, &QLocalSocket::readyRead, this, &CFakeEngine::slot_readyRead);
    // Once the socket is deleted, the QPointer m_client turns null, so readyRead and answer() stop
    // using it.
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    answer(m_onConnect);
}

void CFakeEngine::slot_readyRead()
{
    if (!m_client)
        return;
    m_pending += m_client->readAll();
    int end;
    // Only lines ended by '\n' are handled, without the '\n'. The rest waits in m_pending for the
    // next read.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        handleLine(line);
    }
}

void CFakeEngine::handleLine(const QByteArray &line)
{
    // Logged before it is acted on, so "quit" also reaches the log.
    if (m_log.isOpen()) {
        m_log.write(line + '\n');
        m_log.flush();
    }
    if (line == "quit") {
        QCoreApplication::quit();
        return;
    }
    // A line that is not JSON gives an empty object and an empty messagetype. That matches only a
    // script line written as "on : ...".
    const QByteArray command = QJsonDocument::fromJson(line).object().value(QLatin1String("messagetype"))
                                   .toString().toUtf8();
    QList<QByteArray> lines = m_onCommand.values(command);
    // QMultiHash hands the values back newest first.
    std::reverse(lines.begin(), lines.end());
    answer(lines);
}

void CFakeEngine::answer(const QList<QByteArray> &lines)
{
    // Answers meant for a client that has gone are dropped.
    if (!m_client)
        return;
    for (const QByteArray &line : lines)
        m_client->write(line + '\n');
    m_client->flush();
}
