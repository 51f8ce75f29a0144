/*
 * Does both exits directly through QProcess::startDetached and QCoreApplication::quit.
 */
#include "LauncherServices.h"

#include <QCoreApplication>
#include <QProcess>

bool LauncherServices::startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

void LauncherServices::quit()
{
    QCoreApplication::quit();
}
