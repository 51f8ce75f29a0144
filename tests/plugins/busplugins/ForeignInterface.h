#pragma once

#include <QObject>
#include <QString>

class QWidget;

// A plug-in built for another host: the same shape of interface, declared
// under an interface id of its own, so the host's cast must refuse it.
class ForeignInterface
{
public:
    virtual ~ForeignInterface() = default;
    virtual QString pluginName() = 0;
    virtual QWidget *getWidget(int type) = 0;
    virtual QObject *getMessageProcess() = 0;
    virtual void setEventManager(QObject *bus) = 0;
    virtual QString pluginId() = 0;
};

#define ForeignInterface_iid "com.orvane.im.PluginInterface/0.9"
Q_DECLARE_INTERFACE(ForeignInterface, ForeignInterface_iid)
