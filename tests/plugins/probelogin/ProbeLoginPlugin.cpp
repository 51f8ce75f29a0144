/*
 * Registers under the login GUID and probes start-up. setEventManager() sends a synchronous query
 * to the main program at once, so mainAnswered tells whether the main handler already existed. If
 * ORVANE_PROBE_LOGIN_OUT is set, it also posts a zero-delay call that runs only when the event
 * loop starts. customEvent() adds each bus event to m_events until then. writeRecordAndQuit()
 * writes the record first, then queues the configuration writes, then asks the application to
 * quit.
 */
#include "ProbeLoginPlugin.h"

#include "BaseEvent.h"
#include "CGlobalData.h"
#include "CModifyConfigFile.h"
#include "PluginIds.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <chrono>

namespace {

const char kRecordVariable[] = "ORVANE_PROBE_LOGIN_OUT";
const char kIniVariable[] = "ORVANE_PROBE_LOGIN_INI";
// The number of keys queued in one burst: probe/k0 to probe/k299.
constexpr int kConfigWrites = 300;
// A query the main program's handler answers with a bool: whether a feature is on.
constexpr int kFeatureQuery = 4606;
constexpr int kAnyFeature = 7;

// Given as text because a QJsonValue number is a double, which cannot hold every 64-bit nanosecond
// count exactly.
QString nowNanoseconds()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return QString::number(qint64(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

} // namespace

QString ProbeLoginPlugin::pluginName()
{
    return QStringLiteral("Probelogin");
}

QWidget *ProbeLoginPlugin::getWidget(int)
{
    return nullptr;
}

// The plug-in object is itself the receiver of its bus events (see customEvent).
QObject *ProbeLoginPlugin::getMessageProcess()
{
    return this;
}

QString ProbeLoginPlugin::pluginId()
{
    return QLatin1String(PLUGIN_ID_LOGIN);
}

void ProbeLoginPlugin::setGlobalData(CGlobalData *data)
{
    m_globalData = data;
}

void ProbeLoginPlugin::setEventManager(QObject *bus)
{
    m_bus = bus;
    // Asked during loading, before any event loop runs, so the answer shows whether the main
    // handler was already registered.
    m_mainAnswered = askMainProgram();
    if (qEnvironmentVariableIsSet(kRecordVariable))
        QTimer::singleShot(0, this, &ProbeLoginPlugin::writeRecordAndQuit);
}

bool ProbeLoginPlugin::askMainProgram()
{
    // Without a bus there is no one to ask, which counts as no answer.
    if (!m_bus)
        return false;
    QByteArray request;
    // The request is a qint32 that QDataStream writes as 4 bytes.
    QDataStream(&request, QIODevice::WriteOnly) << qint32(kAnyFeature);
    BaseEvent event(kFeatureQuery, request, QLatin1String(PLUGIN_ID_MAIN), pluginId(), {}, 1, false);
    // sendEvent() delivers before it returns, so the payload can be checked on the next line.
    QCoreApplication::sendEvent(m_bus, &event);
    // The handler replaces the request with its answer, a bool.
    return event.getPayload().size() == 1;
}

void ProbeLoginPlugin::customEvent(QEvent *event)
{
    // Events of other types are ignored.
    if (event->type() != BaseEvent::EventType)
        return;
    const auto *busEvent = static_cast<BaseEvent *>(event);
    // The payload is stored as hex text so any bytes fit in JSON.
    m_events.append(QJsonObject{
        {QStringLiteral("id"), busEvent->getMessageId()},
        {QStringLiteral("payload"), QString::fromLatin1(busEvent->getPayload().toHex())},
        {QStringLiteral("source"), busEvent->getSourceId()},
        {QStringLiteral("async"), busEvent->isAsync()},
    });
}

void ProbeLoginPlugin::writeRecordAndQuit()
{
    const QJsonObject record{
        {QStringLiteral("loopStartedNs"), nowNanoseconds()},
        {QStringLiteral("globalData"), m_globalData != nullptr},
        {QStringLiteral("mainAnswered"), m_mainAnswered},
        {QStringLiteral("events"), m_events},
    };
    QFile file(qEnvironmentVariable(kRecordVariable));
    // If the file cannot be opened, no record is written, but the probe still queues the writes
    // and quits.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QJsonDocument(record).toJson());
    file.close();
    // Queued after the record and right before quit(), so these writes land only if shutdown
    // carries out what is queued.
    queueConfigWrites();
    QCoreApplication::quit();
}

void ProbeLoginPlugin::queueConfigWrites()
{
    const QString path = qEnvironmentVariable(kIniVariable);
    CModifyConfigFile *writer = m_globalData ? m_globalData->getModifyConfigFile() : nullptr;
    // Skipped without an ini path or without global data holding a writer.
    if (path.isEmpty() || !writer)
        return;
    for (int i = 0; i < kConfigWrites; ++i)
        writer->changeConfigValue(path, QStringLiteral("probe/k%1").arg(i), i, 1);
}
