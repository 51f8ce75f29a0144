#pragma once

#include "PluginInterface.h"

#include <QObject>

// The object the host gets from the Quellin library. It holds nothing of its
// own: events go to the process-wide receiver, and the engine client with its
// windows lives on after the host deletes this object at exit. The spare
// places of the interface keep the interface's own answers.
class QuellinPlugin : public QObject, public PluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginInterface_iid)
    Q_INTERFACES(PluginInterface)

public:
    QuellinPlugin() = default;
    ~QuellinPlugin() override = default;

    QString pluginName() override;
    QWidget *getWidget(int type) override;
    QObject *getMessageProcess() override;
    void setEventManager(QObject *manager) override;
    QString pluginId() override;
    void setGlobalData(CGlobalData *data) override;
};
