/*
 * Every interface call forwards to the process-wide QuellinMessageProcess, except the name and the
 * id, which are constants. The bus and the host's global data are handed on so the whole library
 * shares them.
 */
#include "QuellinPlugin.h"

#include "CommonFun.h"
#include "PluginIds.h"
#include "QuellinMessageProcess.h"

QString QuellinPlugin::pluginName()
{
    return QStringLiteral("Quellin");
}

QWidget *QuellinPlugin::getWidget(int type)
{
    return QuellinMessageProcess::instance()->getWidget(type);
}

QObject *QuellinPlugin::getMessageProcess()
{
    return QuellinMessageProcess::instance();
}

void QuellinPlugin::setEventManager(QObject *manager)
{
    QuellinMessageProcess::instance()->setEventManager(manager);
}

QString QuellinPlugin::pluginId()
{
    return QLatin1String(PLUGIN_ID_QUELLIN);
}

void QuellinPlugin::setGlobalData(CGlobalData *data)
{
    // The plug-in's log, settings, user and connections are the host's from now on.
    CommonFun::setGlobalData(data);
}
