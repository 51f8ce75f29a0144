/*
 * Tests the restart after a registration, end to end through CMainWindowNew. The test signs in a
 * test user and installs recording fakes for the launcher, database and tray into the shared
 * service registries. It then drives the registration window opened from the main window.
 * Afterwards it checks the started command and its arguments, the deleted account, the quit
 * request, the log, and the hand-over file kept by CRestartPassword. cleanup resets the registries
 * and removes that file.
 */
#include "CEnterpriseShell.h"
#include "CHostServices.h"
#include "CIconButtonEx.h"
#include "CLineEditEx.h"
#include "CMainWindowNew.h"
#include "CModifyConfigFile.h"
#include "CRestartCommand.h"
#include "CRestartPassword.h"
#include "CShellServices.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "DatabaseServices.h"
#include "DpiScale.h"
#include "EnterpriseRegister.h"
#include "LauncherServices.h"
#include "ProxyConfig.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

const char HandOverPhone[] = "13900000000";

// Records the program and its arguments instead of starting a process, and notes a quit instead of
// quitting; startDetached always reports success.
class HandOverLauncher : public LauncherServices
{
public:
    QString program;
    QStringList arguments;
    bool quitAsked = false;

    bool startDetached(const QString &started, const QStringList &startedArguments) override
    {
        program = started;
        arguments = startedArguments;
        return true;
    }
    void quit() override { quitAsked = true; }
};

// Records each uid given to deleteUid; the close calls do nothing.
class HandOverDatabase : public DatabaseServices
{
public:
    QStringList deleted;
    void deleteUid(const QString &uid) override { deleted << uid; }
    void closeAllDataBase() override {}
    void closeAgentDataBase() override {}
};

// TrayServices unchanged, so a tray object can be installed.
class HandOverTray : public TrayServices
{
};

} // namespace

// After a registration the main window restarts the client into the new
// enterprise: the password reaches the new copy only through the private
// hand-over file, never its command line or the log.
class TstEnterpriseHandOver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void passwordTravelsOffTheCommandLine();

private:
    CTestEnvironment m_env;
    std::unique_ptr<CTestSignedInUser> m_user;
    ProxyConfig m_profile;
    HandOverLauncher m_launcher;
    HandOverDatabase m_database;
    HandOverTray m_tray;
};

void TstEnterpriseHandOver::initTestCase()
{
    QVERIFY(m_env.isValid());
    QVERIFY(QDir::setCurrent(QCoreApplication::applicationDirPath()));
    dpiSetFactor(1.0);
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("newboss"));
    m_user->globalData()->setUserProfile(&m_profile);
    CHostServices::instance().tray.setObject(&m_tray);
    CShellServices &services = CShellServices::instance();
    services.launcher.setObject(&m_launcher);
    services.database.setObject(&m_database);
    CEnterpriseShell::registerWithShell();
    // Removes any hand-over file left from an earlier run, so the checks read only this run's.
    QFile::remove(CRestartPassword::filePath());
}

void TstEnterpriseHandOver::cleanup()
{
    // Assigning a default CShellServices drops the fakes installed in initTestCase.
    CShellServices::instance() = CShellServices();
    CHostServices::instance().tray.setObject(nullptr);
    QFile::remove(CRestartPassword::filePath());
}

void TstEnterpriseHandOver::passwordTravelsOffTheCommandLine()
{
    const QString password = QStringLiteral("N3w-Boss-pass");
    // Captures the user's log output so that finish() can be searched for the password.
    CTestLog log(*m_user->globalData());
    auto window = std::make_unique<CMainWindowNew>();
    ProxyConfig account;
    account.setJid(QStringLiteral("u-77"));
    // The phone set here is the key that registerArguments and take are given below.
    account.setPresenceFirstText(QLatin1String(HandOverPhone));
    window->setLoginRecord(account);

    // The registration tip's way in.
    window->slot_openEnterpriseRegisterWidget();
    QPointer<EnterpriseRegister> registration = window->findChild<EnterpriseRegister *>();
    QVERIFY(registration && registration->isVisible());
    QVERIFY(registration->isWindow());
    // The password is padded with blanks; the hand-over file gives it back trimmed.
    registration->form().passwordLineEdit->setText(QLatin1Char(' ') + password + QLatin1Char(' '));
    // Stands in for the service's success reply, after which Close on the success page starts the
    // restart.
    registration->slot_registerEnterpriseFinish(true, QStringLiteral("1001"));
    registration->form().btnClose->clicked();

    QCOMPARE(m_launcher.program, QCoreApplication::applicationFilePath());
    QCOMPARE(m_launcher.arguments, CRestartCommand::registerArguments(QLatin1String(HandOverPhone)));
    QVERIFY(!m_launcher.arguments.join(QLatin1Char(' ')).contains(password));
    QCOMPARE(m_database.deleted, QStringList{"u-77"});
    QVERIFY(m_launcher.quitAsked);
    QVERIFY(!log.finish().contains(password));
    // Readable by the user alone, and gone once read.
    QCOMPARE(QFile::permissions(CRestartPassword::filePath()) & (QFile::ReadGroup | QFile::ReadOther),
             QFileDevice::Permissions());
    // take returns the password stored for that phone and removes the file.
    QCOMPARE(CRestartPassword::take(QLatin1String(HandOverPhone)), password);
    QVERIFY(!QFile::exists(CRestartPassword::filePath()));
}

ORVANE_TEST_MAIN(TstEnterpriseHandOver)
#include "tst_enterprisehandover.moc"
