#pragma once

#include "CBusRecorder.h"
#include "CCallJournal.h"
#include "CEmoticonTestUser.h"
#include "CHandlerFixture.h"
#include "CMainWindowEmoticons.h"
#include "FakeMainWindow.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QString>

#include <memory>

class CImageSelect;

// The main window as far as the emoticons go: the event handler's picker
// requests reach the main window's own emoticon entry points.
class CPickerMainWindow : public FakeMainWindow
{
public:
    explicit CPickerMainWindow(CCallJournal &journal)
        : FakeMainWindow(journal)
    {
    }

    CMainWindowEmoticons emoticons;

    void showEmoticonPicker(const QString &jid, const QPoint &at, int kind, bool groups) override
    {
        emoticons.showImageSelect(jid, at, kind, groups);
    }
    bool isEmoticonPickerVisible() const override { return emoticons.isImageSelectVisible(); }
    void showAddEmoticonDialog(const QStringList &paths) override { emoticons.showAddEmoticon(paths); }
};

// The picker's world for its tests: a signed-in user, recorder plug-ins for
// the chat plug-ins and the account service, the program's event handler
// behind the real bus with the main window's emoticon entry points, and
// the emoticons registered with the main window as at start-up.
class CPickerWorld
{
public:
    explicit CPickerWorld(const QString &account);
    ~CPickerWorld();

    CEmoticonTestUser &user() { return *m_user; }
    // Loads the built-in packs and waits for them.
    bool loadBuiltInPacks();
    // A chat plug-in asks for the picker (event 4814) through the bus.
    void request(const QString &jid, const QPoint &anchor, int kind, bool groups,
                 const QString &from = QLatin1String(PLUGIN_ID_KESTOVIEW));
    // The picker, once a request has made it.
    CImageSelect *picker() const;
    // Waits until the user's groups, loaded on the first request, are in.
    bool waitForUserGroups();

private:
    std::unique_ptr<CEmoticonTestUser> m_user;
    QHash<QString, CBusRecorder *> m_plugins;
    CCallJournal m_journal;
    std::unique_ptr<CPickerMainWindow> m_window;
    CHandlerFixture m_handler;
    int m_userLoads = 0;
    bool m_requested = false;
    QObject m_receiver;
};
