/*
 * Answers the main program's picture requests on the plug-in bus. customEvent picks out event
 * kFetchHeadImage, reads its five-field payload and hands it to fetch. fetch downloads the file
 * name from the service's storage URL, saves it at the requested path, and reports id and path
 * back through sendToMainProgram. Two sets shared across requests limit traffic: m_running holds
 * paths with a request in flight, and m_missing holds file names that failed once. Replies reach
 * the main program only after setEventManager has supplied the bus.
 */
#include "StandInContacts.h"

#include "BaseEvent.h"
#include "CEventPayload.h"
#include "CLogManger.h"
#include "CStandInService.h"
#include "CStandInServicePaths.h"
#include "PluginIds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QSet>
#include <QUrl>

namespace {

// The main program's request for a missing picture: id, file name, path,
// kind (3: an application's icon), and a text it passes along.
constexpr int kFetchHeadImage = 4641;
// Reply ids; fetch picks one of them from the requested kind.
constexpr int kApplicationIconFetched = 4625;
constexpr int kPictureFetched = 4631;
constexpr int kApplicationIconKind = 3;

} // namespace

QString StandInContacts::pluginName()
{
    return QStringLiteral("StandInContacts");
}

// No widget of any type; this plug-in works only through events.
QWidget *StandInContacts::getWidget(int)
{
    return nullptr;
}

QObject *StandInContacts::getMessageProcess()
{
    return this;
}

void StandInContacts::setEventManager(QObject *bus)
{
    m_bus = bus;
}

QString StandInContacts::pluginId()
{
    return QLatin1String(PLUGIN_ID_CONTACTS);
}

void StandInContacts::setGlobalData(CGlobalData *)
{
}

void StandInContacts::customEvent(QEvent *event)
{
    if (event->type() != BaseEvent::EventType)
        return;
    auto *busEvent = static_cast<BaseEvent *>(event);
    if (busEvent->getMessageId() != kFetchHeadImage)
        return;
    // The payload must hold these five fields in this order; the last is read only to match that
    // layout.
    const auto [id, fileName, path, kind, extra] =
        CEventPayload::read<QString, QString, QString, int, QString>(busEvent->getPayload());
    Q_UNUSED(extra)
    fetch(id, fileName, path, kind);
}

// A picture is asked for again on every paint that misses it: one fetch of
// a file at a time is enough, and one the service does not have is not
// asked for again.
void StandInContacts::fetch(const QString &id, const QString &fileName, const QString &path, int kind)
{
    // Returns at once on an empty name or path, on a path already being fetched, or on a file name
    // that failed before. Repeated paint requests therefore start no new download.
    if (fileName.isEmpty() || path.isEmpty() || m_running.contains(path) || m_missing.contains(fileName))
        return;
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    m_running.insert(path);
    // Percent-encoding keeps the file name in one path segment: "a b.png" becomes "a%20b.png".
    const QUrl url(CStandInService::urlOf(CStandInService::DefaultPort) + CStandInServicePaths::StoragePrefix
                   + QString::fromLatin1(QUrl::toPercentEncoding(fileName)));
    QNetworkReply *reply = m_network->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, [this, reply, id, fileName, path, kind] {
        reply->deleteLater();
        // Cleared before any check, so the entry goes away on success and failure alike.
        m_running.remove(path);
        const QByteArray picture = reply->readAll();
        QDir().mkpath(QFileInfo(path).absolutePath());
        // QSaveFile replaces the target only on commit, so a failed write leaves no partial
        // picture at path.
        QSaveFile file(path);
        if (reply->error() != QNetworkReply::NoError || picture.isEmpty() || !file.open(QIODevice::WriteOnly)
            || file.write(picture) != picture.size() || !file.commit()) {
            LOG_WARN << "StandInContacts: no picture for " << id << " (" << reply->errorString() << ")";
            // Any failure (network error, empty body, open, short write or commit) marks the name
            // missing for the rest of the run.
            m_missing.insert(fileName);
            return;
        }
        // Kind 3 is reported as an application icon and every other kind as a picture; both carry
        // id and path.
        sendToMainProgram(kind == kApplicationIconKind ? kApplicationIconFetched : kPictureFetched,
                          CEventPayload::write(id, path));
    });
}

void StandInContacts::sendToMainProgram(int messageId, const QByteArray &payload)
{
    // Without a bus from setEventManager, the result is dropped.
    if (!m_bus)
        return;
    BaseEvent event(messageId, payload, QLatin1String(PLUGIN_ID_MAIN), pluginId(), {}, 1, false);
    // sendEvent is synchronous, so an event on the stack outlives its handling.
    QCoreApplication::sendEvent(m_bus, &event);
}
