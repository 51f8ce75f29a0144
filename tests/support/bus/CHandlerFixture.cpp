/*
 * Builds a CMainEventHandler over the fixture's services and the program's singletons. It feeds
 * the handler synchronous events and reads back the payloads they leave with, or the log levels
 * they caused. start must run before handle, because handle dereferences the handler.
 */
#include "CHandlerFixture.h"

#include "BaseEvent.h"
#include "CTestLog.h"
#include "EventManager.h"
#include "MainSignalSender.h"
#include "PluginManager.h"

namespace {

QStringList levelsOfLinesNaming(const QStringList &lines, int messageId)
{
    // A line reads "[time][LEVEL][source]: message".
    const QString id = QString::number(messageId);
    QStringList levels;
    for (const QString &line : lines) {
        // indexOf returns -1 when a line has no "][", which makes levelStart 1; the check below
        // rejects that.
        const int levelStart = line.indexOf(QLatin1String("][")) + 2;
        const int messageStart = line.indexOf(QLatin1String("]: "));
        // Only the text from "]: " onward is searched, so an id inside the time or source does not
        // count. The match is a substring match, so id 12 also matches a message naming 123.
        if (levelStart < 2 || messageStart < 0 || !line.midRef(messageStart).contains(id))
            continue;
        levels.append(line.mid(levelStart, line.indexOf(QLatin1Char(']'), levelStart) - levelStart));
    }
    return levels;
}

} // namespace

void CHandlerFixture::start()
{
    m_handler = std::make_unique<CMainEventHandler>(MainEventContext{
        services, MainSignalSender::instance(), PluginManager::instance(), EventManager::instance()});
}

QByteArray CHandlerFixture::handle(int messageId, const QByteArray &payload, const QString &target)
{
    BaseEvent event(messageId, payload, target, QStringLiteral("{sender}"), {}, 1, false);
    m_handler->processMainEvent(&event);
    return event.getPayload();
}

QStringList CHandlerFixture::logLevelsOfHandling(int messageId, const QByteArray &payload)
{
    CTestLog log;
    handle(messageId, payload);
    return levelsOfLinesNaming(log.finishLines(), messageId);
}
