/*
 * Checks that the login plug-in is loaded. If it is not, logs the failure and tells the user with
 * a message box, or through qCritical on platforms with no visible screen.
 */
#include "CLoginPluginCheck.h"

#include "CLogManger.h"
#include "PluginIds.h"
#include "PluginManager.h"

#include <QGuiApplication>
#include <QMessageBox>

bool CLoginPluginCheck::isLoaded()
{
    if (!PluginManager::instance()->isPluginNull(QLatin1String(PLUGIN_ID_LOGIN)))
        return true;
    LOG_ERROR << "the login plug-in " << PLUGIN_ID_LOGIN << " is not loaded, the program cannot start";
    if (canShowMessage())
        QMessageBox::critical(nullptr, tr("OrvaneIM"), messageText());
    else
        qCritical("OrvaneIM: %s", qUtf8Printable(messageText()));
    return false;
}

bool CLoginPluginCheck::canShowMessage()
{
    const QString platform = QGuiApplication::platformName();
    // Any other platform name, unknown ones included, counts as able to show a box.
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

QString CLoginPluginCheck::messageText()
{
    return tr("OrvaneIM cannot start: its sign-in component is missing or damaged. "
              "Please reinstall the program.");
}
