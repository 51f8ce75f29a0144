/*
 * Ends the signed-in program in one pass. run tells the plug-ins in a fixed order, saves the
 * window's size and list width to the user's configuration, stops the media player, closes both
 * databases, flushes the log and ends the launcher's loop. The size is written only after the
 * configuration writer has been released.
 */
#include "CMainWindowExit.h"

#include "CHostServices.h"
#include "CLogManger.h"
#include "CMediaPlayer.h"
#include "CMonitorLogApi.h"
#include "CRememberedSize.h"
#include "CShellServices.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "MainEventProcess.h"

#include <QDateTime>
#include <QSettings>

int CMainWindowExit::run(const QSize &windowSize, const QRect &normalRect, bool maximized, int leftWidth)
{
    MainEventProcess::notifyConnectionState(true);
    const QSize size = CRememberedSize::toStore(windowSize, normalRect);
    // When the window is maximised, the chat page's answer replaces the given width; that value is
    // both saved and returned to the caller.
    if (maximized)
        leftWidth = MainEventProcess::notifyExitToChat();
    // The writer finishes its queued writes first, so none of them lands
    // after the size below or is lost when the process ends.
    CommonFun::releaseModifyConfigFile();
    saveSize(size, leftWidth);
    CMediaPlayer::endStartedPlayer();
    MainEventProcess::notifyMultimediaExit();
    MainEventProcess::notifyLoggerChanged();
    CHostServices::instance().tray->setIsUserQuit(true);
    MainEventProcess::notifyReloginAfterRegister();
    LOG_INFO << "exit fun CMainWindowNew::slot_exitWithoutNotice()";
    MainEventProcess::notifyChatExit();
    MainEventProcess::notifyCallPluginExit();
    // The exit time is stamped to the millisecond, as digits only.
    CMonitorLogApi::instance()->setExitTime(
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    closeDatabases();
    CLogManger::instance()->flushLogFile();
    CShellServices::instance().launcher->quit();
    return leftWidth;
}

void CMainWindowExit::saveSize(const QSize &size, int leftWidth)
{
    const CUserSetting *setting = CommonFun::getUserSetting();
    // Without a signed-in user there is no file to write to, so the exit goes on without saving.
    if (!setting || setting->getNewConfigPath().isEmpty()) {
        LOG_WARN << "CMainWindowExit::saveSize, no signed-in user: the size is not saved";
        return;
    }
    QSettings file(setting->getNewConfigPath(), QSettings::IniFormat);
    file.setIniCodec("UTF-8");
    file.beginGroup(QStringLiteral("RectNew"));
    file.setValue(QStringLiteral("height"), size.height());
    file.setValue(QStringLiteral("width"), size.width());
    file.setValue(QStringLiteral("leftwidth"), leftWidth);
    file.endGroup();
    // sync writes at once, so status reports a failed write here rather than when the settings
    // object is destroyed.
    file.sync();
    if (file.status() != QSettings::NoError)
        LOG_ERROR << "CMainWindowExit::saveSize ERROR, cannot write " << setting->getNewConfigPath();
}

void CMainWindowExit::closeDatabases()
{
    DatabaseServices *database = CShellServices::instance().database.get();
    database->closeAllDataBase();
    database->closeAgentDataBase();
}
