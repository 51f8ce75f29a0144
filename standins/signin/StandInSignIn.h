#pragma once

#include "PluginInterface.h"
#include "ProxyConfig.h"

#include <QImage>
#include <QObject>
#include <QPoint>

#include <memory>
#include <thread>

class CStandInService;

// A stand-in for the sign-in component, which is not part of this
// repository: it answers the login window's GUID and, when start-up hands it
// the command line's login event, signs a local demo account in without any
// server: it loads the account's settings, publishes the account record and
// sends the main program the sign-in's events in their order (the account
// record, the login's presence, the skin, the post-login tasks). Before
// that it starts the stand-in service on the loopback port that the build
// tree's allurl.ini points at, so the pages the sign-in opens find their
// demo content.
//
// With ORVANE_STANDIN_QUIT_MS set to a number of milliseconds, it asks the
// program that long after the sign-in whether the main window is shown,
// logs the answer and ends the program, as a test of the whole run wants;
// with ORVANE_STANDIN_SCREENSHOT naming a file as well, it first saves a
// picture of the main window there (PNG), with the windows open over it
// drawn in (the emoticon picker); with
// ORVANE_STANDIN_DESKTOP_SCREENSHOT, a picture of the whole screen, tray
// included. ORVANE_STANDIN_PAGE names a button of the main window (its
// object name, "btnApplication" for the workbench, or a button of a page it
// embeds, "btnEmoticon" for the chat page's emoticons) to click halfway to
// the end, so the picture shows that page. ORVANE_STANDIN_CLICKS lists, separated by
// ";", what to click one after the other from a second after the sign-in:
// "<window>/<widget>" by object names, "<window>/<view>#<id>" for the
// cell of a skin grid with that theme's or bubble pack's id, or
// "<window>/<view>:<row>" for a row of an item view.
// ORVANE_STANDIN_WINDOW names the window the picture is taken of (the main
// window by default); ORVANE_STANDIN_NO_ENTERPRISE signs in an account of
// no enterprise, which is offered the registration.
//
// With ORVANE_STANDIN_REPORT naming a file, it notes when the main window is
// first painted and, three seconds later, the process's resident memory,
// writes both there as JSON ("firstPaintNs", nanoseconds since the epoch;
// "residentKb") and ends the program as a user's quit does: the start-up
// benchmark's measurement.
class StandInSignIn : public QObject, public PluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginInterface_iid)
    Q_INTERFACES(PluginInterface)

public:
    StandInSignIn();
    ~StandInSignIn() override;

    QString pluginName() override;
    QWidget *getWidget(int type) override;
    QObject *getMessageProcess() override;
    void setEventManager(QObject *bus) override;
    QString pluginId() override;
    void setGlobalData(CGlobalData *data) override;

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void customEvent(QEvent *event) override;

private:
    void signIn();
    void startService();
    void prepareAccount();
    void sendToMainProgram(int messageId, const QByteArray &payload = {});
    bool askMainWindowShown();
    void reportAndQuit();
    static QWidget *shownWindow(const QString &name);
    // Clicks what the path names; false when it is not there (yet), which
    // is logged on the last try.
    bool clickPath(const QString &path, bool lastTry);
    void clickInTurn(const QStringList &paths, int triesLeft);
    static void clickAt(QWidget *widget, const QPoint &centre);
    void saveScreenshot(const QString &path);
    static QImage pictureWithOpenWindows(QWidget *mainWindow, const QList<QWidget *> &windows);
    void saveDesktopScreenshot(const QString &path);
    void writeReportAndQuit();

    QObject *m_bus = nullptr;
    CGlobalData *m_globalData = nullptr;
    // The account record the program reads through the global data; it lives
    // as long as the plug-in.
    ProxyConfig m_account;
    bool m_signedIn = false;
    // Written by the starting thread, which is joined before it is read.
    std::unique_ptr<CStandInService> m_service;
    std::thread m_serviceStart;
    qint64 m_firstPaintNs = 0;
};
