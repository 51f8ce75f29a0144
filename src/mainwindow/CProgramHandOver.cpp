/*
 * Resolves helper programs in a settable folder, falling back to the executable's folder. start
 * releases configuration writes, then the databases, then the log, before launching. On a failed
 * launch it reopens only the user database.
 */
#include "CProgramHandOver.h"

#include "CLogManger.h"
#include "CProcessStarter.h"
#include "CShellServices.h"
#include "CommonFun.h"

#include <QCoreApplication>
#include <QDir>

const QString CProgramHandOver::RepairTool = QStringLiteral("Ferrow");
const QString CProgramHandOver::Updater = QStringLiteral("Hoprun");

namespace {

QString &handOverFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString CProgramHandOver::programFolder()
{
    const QString &folder = handOverFolder();
    // An empty stored folder means the executable's folder, so setProgramFolder with an empty text
    // restores the default.
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void CProgramHandOver::setProgramFolder(const QString &folder)
{
    handOverFolder() = folder;
}

QString CProgramHandOver::programPath(const QString &name)
{
    return QDir(programFolder()).absoluteFilePath(name);
}

bool CProgramHandOver::start(const QString &name, const QStringList &arguments)
{
    // The writer's queued writes (declined versions among them) land before
    // the files change hands; later writes go straight to the files.
    CommonFun::releaseModifyConfigFile();
    DatabaseServices *database = CShellServices::instance().database.get();
    database->closeAllDataBase();
    database->closeAgentDataBase();
    CLogManger::instance()->flushLogFile();
    if (CProcessStarter::startDetached(programPath(name), arguments))
        return true;
    LOG_ERROR << "CProgramHandOver::start ERROR, the client keeps running without " << name;
    // Only the user database is reopened; the agent database stays closed after a failed start.
    database->reopenUserDataBase();
    return false;
}
