#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

class CGlobalData;
class QWidget;

// The contract of every plug-in's root object. Host and plug-ins must declare
// the operations alike and in this order: the order is that of the table of
// virtual functions both sides call through.
class PluginInterface
{
public:
    virtual ~PluginInterface();

    virtual QString pluginName() = 0;
    // The page the main window embeds; null for a plug-in without one.
    virtual QWidget *getWidget(int type) = 0;
    // The object whose customEvent receives the plug-in's bus events.
    virtual QObject *getMessageProcess() = 0;
    // The bus; the plug-in hands its own events to this object.
    virtual void setEventManager(QObject *bus) = 0;
    virtual QString pluginId() = 0;
    // Spare places of the table; the host never calls them.
    virtual bool hookBool1(int kind, const QString &key, const QVariant &value);
    virtual bool hookBool2(int kind, const QString &key, const QVariant &value);
    virtual QVariantList hookList(int kind, const QVariant &value);
    // Called first at load: the host's global data becomes the plug-in's own.
    virtual void setGlobalData(CGlobalData *data) = 0;
};

#define PluginInterface_iid "com.orvane.im.PluginInterface/1.0"
Q_DECLARE_INTERFACE(PluginInterface, PluginInterface_iid)
