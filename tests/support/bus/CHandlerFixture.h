#pragma once

#include "CHostServices.h"
#include "CMainEventHandler.h"
#include "PluginIds.h"

#include <QByteArray>
#include <QString>

#include <memory>

// The main program's incoming side as its tests drive it: services the test
// fills with fakes, and a handler on them and on the program's singletons.
class CHandlerFixture
{
public:
    CHostServices services;

    // A fresh handler, for init(); stop() drops it before what it uses goes.
    void start();
    void stop() { m_handler.reset(); }
    CMainEventHandler &handler() { return *m_handler; }

    // Hands the handler a synchronous event and returns the payload the event
    // leaves with: a query's answer, else the request.
    QByteArray handle(int messageId, const QByteArray &payload,
                      const QString &target = QLatin1String(PLUGIN_ID_MAIN));
    // The same with a test log in place: the level of each line whose
    // message names the id, e.g. {"WARN"} for a branch skipped with a warning.
    QStringList logLevelsOfHandling(int messageId, const QByteArray &payload);

private:
    std::unique_ptr<CMainEventHandler> m_handler;
};
