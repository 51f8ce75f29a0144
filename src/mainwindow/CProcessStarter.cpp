/*
 * Tries the registered launcher first. On failure it logs the program's full path, shows a modal
 * notice naming only its file name, and returns false.
 */
#include "CProcessStarter.h"

#include "CLogManger.h"
#include "CPromptNotice.h"
#include "CShellServices.h"

#include <QFileInfo>
#include <QObject>

bool CProcessStarter::startDetached(const QString &program, const QStringList &arguments)
{
    if (CShellServices::instance().launcher->startDetached(program, arguments))
        return true;
    LOG_ERROR << "CProcessStarter::startDetached ERROR, cannot start " << program;
    CPromptNotice::run(QObject::tr("startProgramFailed").arg(QFileInfo(program).fileName()));
    return false;
}
