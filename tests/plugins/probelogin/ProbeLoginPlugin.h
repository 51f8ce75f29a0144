#pragma once

#include "PluginInterface.h"

#include <QJsonArray>
#include <QObject>

// Answers the login window's GUID in a real run of the program. It records
// every bus event it receives (id, raw payload, source, mode), whether the
// main program answered a query at load time (its handler was registered
// before the plug-ins were loaded) and the moment the event loop began, and
// writes all of it as JSON to the file named by ORVANE_PROBE_LOGIN_OUT once
// the loop runs; then it quits the program. Start-up's login event is
// synchronous and comes before the loop, so it is always in the record.
// Without that variable the probe only listens.
//
// With ORVANE_PROBE_LOGIN_INI naming an ini file, the probe also queues a
// burst of writes to it on the program's configuration writer just before
// quitting, keys "probe/k0" and up: all of them reach the file only when
// the shutdown carries out the queued writes.
class ProbeLoginPlugin : public QObject, public PluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginInterface_iid)
    Q_INTERFACES(PluginInterface)

public:
    QString pluginName() override;
    QWidget *getWidget(int type) override;
    QObject *getMessageProcess() override;
    void setEventManager(QObject *bus) override;
    QString pluginId() override;
    void setGlobalData(CGlobalData *data) override;

protected:
    void customEvent(QEvent *event) override;

private:
    bool askMainProgram();
    void queueConfigWrites();
    void writeRecordAndQuit();

    QObject *m_bus = nullptr;
    CGlobalData *m_globalData = nullptr;
    bool m_mainAnswered = false;
    QJsonArray m_events;
};
