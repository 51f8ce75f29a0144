/*
 * A Qt plug-in that declares only ForeignInterface's id in its metadata and interface list, with
 * fixed answers: no widget, itself as the message processor, and a constant name and id.
 */
#pragma once

#include "ForeignInterface.h"

// Implements only the other host's interface.
class ForeignPlugin : public QObject, public ForeignInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ForeignInterface_iid)
    Q_INTERFACES(ForeignInterface)

public:
    QString pluginName() override { return QStringLiteral("Foreign"); }
    QWidget *getWidget(int) override { return nullptr; }
    QObject *getMessageProcess() override { return this; }
    void setEventManager(QObject *) override {}
    QString pluginId() override { return QStringLiteral("{0F0F0F0F-0000-4000-8000-000000000000}"); }
};
