#include "RunApplication.h"

#include "CAppFonts.h"
#include "CAppStyleSheet.h"
#include "CAppTranslators.h"
#include "CApplicationServicesAdapter.h"
#include "CCrashReport.h"
#include "CGlobalData.h"
#include "CHostServices.h"
#include "CLoginCommand.h"
#include "CLoginPluginCheck.h"
#include "CMainEventHandler.h"
#include "CProcessServices.h"
#include "CShellServices.h"
#include "CSysMessageShell.h"
#include "CMainWindowAdapter.h"
#include "CUserSetting.h"
#include "EventManager.h"
#include "CommonFun.h"
#include "FirstRunGuide.h"
#include "CHttpShellServices.h"
#include "HttpFeatureControl.h"
#include "LibCtrlsMessageProcess.h"
#include "MsgSettingDefaults.h"
#include "PluginManager.h"
#include "SystemTrayManager.h"
#include "CTrayPopupWiring.h"
#include "CEmoticonShell.h"
#include "CEnterpriseShell.h"
#include "CFavoriteShell.h"
#include "CSkinShell.h"
#include "CWorkbenchShell.h"
#include "VoteManager.h"
#include "upGrade.h"

#include <QApplication>
#include <QDir>

#include <memory>

namespace {

QStringList commandLineArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i]);
    return arguments;
}

QString enterProgramFolder()
{
    const QString folder = QCoreApplication::applicationDirPath();
    QDir::setCurrent(folder);
    QCoreApplication::addLibraryPath(folder + QLatin1String("/imageformats"));
    QCoreApplication::addLibraryPath(folder + QLatin1String("/sqldrivers"));
    return folder;
}

void prepareLookAndServices(const QString &programFolder, CCrashReport &crashReport)
{
    const QList<QTranslator *> translators =
        CAppTranslators::install(programFolder + QLatin1String("/Resources/Language/"), CommonFun::getLanguage());
    qApp->setQuitOnLastWindowClosed(false);
    CAppFonts::applyApplicationFont();
    QFont *iconFont = CAppFonts::installIconFont(QStringLiteral("Resources/BaseConfig/orvaneimiconfont.ttf"));
    CProcessServices::createGlobalData(translators);
    CProcessServices::openLog();
    // Not before: the crash marker and any failure to pack or to start the
    // uploader are log lines, and without the log they would be lost.
    crashReport.reportPreviousCrash();
    CommonFun::getGlobalData()->setIconFont(iconFont);
    CAppStyleSheet::apply(QStringLiteral("Resources/Style/commonStyle.css"));
    CProcessServices::createServices();
}

// Every window is drawn with QPainter. Left to itself, the first window on
// X11 loads the system's OpenGL stack, the slowest step of the main window's
// arrival and tens of megabytes of memory, for nothing. A user's own choice
// of integration stands.
void skipOpenGlIntegration()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}

} // namespace

int runApplication(int argc, char **argv)
{
    skipOpenGlIntegration();
    QApplication application(argc, argv);
    const QStringList arguments = commandLineArguments(argc, argv);
    // Qt's paths need the application object; everything after it is guarded.
    // A crash before the previous one is reported replaces its files, so the
    // next start reports the newer crash.
    CCrashReport crashReport;
    crashReport.installGuard();

    prepareLookAndServices(enterProgramFolder(), crashReport);
    initMsgSettingDefaults();
    CommonFun::setUserSetting(CUserSetting::getInstance());
    // Plug-ins may ask the program things while they load.
    CMainEventHandler::install();
    CMainWindowAdapter::install();
    // Before the plug-ins: the icon shows from the start, and the main
    // window, made on the first login event, connects to the tray's menu.
    CHostServices::instance().tray.setObject(SystemTrayManager::instance());
    CTrayPopupWiring::connectAll(*SystemTrayManager::instance());
    // Plug-ins announce applications over the bus from the start.
    CApplicationServicesAdapter::install();
    // The main window's four-hour check asks the service for its switches;
    // its notice count, application links and cloud-disk identity come
    // from the service too.
    HttpFeatureControl::install();
    CHttpShellServices::install();
    // The main window's version checker, which it keeps from login to exit.
    CShellServices::instance().upgrade.set([] { return std::make_unique<upGrade>(); });
    // The main window's system-message pop-up, which it keeps for its life.
    CSysMessageShell::install();
    // The workbench page, its tips and the stored applications.
    CWorkbenchShell::registerWithShell();
    // The favourites page.
    CFavoriteShell::registerWithShell();
    // The votes the plug-ins, the workbench and the favourites ask for.
    VoteManager::registerWithHost();
    // The skin loader and window, and the enterprise sign-up window.
    CSkinShell::registerWithShell();
    CEnterpriseShell::registerWithShell();
    // The emoticon loaders, the picker and the add-to-group dialog.
    CEmoticonShell::registerWithShell();
    EventManager::instance()->setLibCtrlsReceiver([] { return LibCtrlsMessageProcess::instance(); });
    PluginManager::instance()->loadPlugin();

    int exitCode = CLoginPluginCheck::ExitCode;
    if (CLoginPluginCheck::isLoaded()) {
        CLoginCommand::send(CLoginCommand::fromArguments(arguments));
        showGuideIfNeeded();
        exitCode = application.exec();
    }
    CProcessServices::shutdown();
    return exitCode;
}
