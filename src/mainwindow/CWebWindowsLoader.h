#pragma once

#include "WebWindowsServices.h"

#include <QObject>
#include <QPluginLoader>
#include <QString>

#include <functional>

// Reaches the web windows through the library that holds them, which lies
// beside the program and is loaded the first time a web window is asked
// for: start-up maps no web engine. When the library cannot be loaded, the
// failure is logged once and the user is told each time he asks for a web
// window (never twice at once); the window asking gets nothing and carries
// on.
class CWebWindowsLoader : public WebWindowsServices
{
public:
    // The library's file name in the program folder.
    static const QString FileName;

    // Shows the text to the user; by default a message box of its own,
    // opened from the event loop.
    using Notifier = std::function<void(const QString &text)>;

    // folder: where the library is looked for; empty for the program
    // folder (CProgramHandOver::programFolder()).
    explicit CWebWindowsLoader(const QString &folder = QString());

    // Registers one loader with the main window's services for the rest of
    // the process: the inner browser and the favourites come from it.
    static void install();

    CInnerBrowserWindow *createInnerBrowser(bool exportMode) override;
    FavoriteServices *favorites() override;

    bool isLoaded() const { return m_services != nullptr; }
    // The library's path and why it could not be loaded; empty while
    // nothing failed.
    QString errorString() const { return m_error; }
    void setNotifier(Notifier notifier) { m_notifier = std::move(notifier); }
    // The text the user is shown when the library is missing.
    static QString missingText();

private:
    WebWindowsServices *services();
    void tellUser();

    QString m_folder;
    QPluginLoader m_loader;
    WebWindowsServices *m_services = nullptr;
    QString m_error;
    Notifier m_notifier;
    bool m_telling = false;
    // Ends a notice still waiting for the event loop with the loader.
    QObject m_context;
};
