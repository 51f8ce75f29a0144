/*
 * Builds the environment for the picker tests: the test user, recorder plug-ins, the fake main
 * window, and the program's event handler set as the bus's main program. It also counts each time
 * the shell reports that the user's emoticons have loaded. The destructor waits for any load a
 * request started, then takes things down in reverse, with the user last.
 */
#include "CPickerWorld.h"

#include "BaseEvent.h"
#include "BusGuids.h"
#include "BusTestHelpers.h"
#include "CEmoticonGroupKeys.h"
#include "CEmoticonShell.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CImageSelect.h"
#include "CShellServices.h"
#include "CommonFun.h"
#include "EventManager.h"
#include "LoadEmotionThread.h"

#include <QtTest>

using namespace BusGuids;

CPickerWorld::CPickerWorld(const QString &account)
    : m_user(std::make_unique<CEmoticonTestUser>(account))
{
    m_plugins = CBusRecorder::installEach({kestoview, tabrel, sollenview, mostrak, BusGuids::account});
    // The account service names the signed-in user, whose groups the
    // picker's first request loads.
    ProxyConfig *record = CommonFun::getGlobalData()->getUserProfile();
    // The answer is registered before any request, so the picker's first load finds the signed-in
    // account.
    m_plugins.value(BusGuids::account)->answer(4340, addressPayload(record));
    m_window = std::make_unique<CPickerMainWindow>(m_journal);
    m_handler.services.mainWindow.setObject(m_window.get());
    m_handler.start();
    EventManager::instance()->setMainProgram(&m_handler.handler());
    CEmoticonShell::registerWithShell();
    // The counter is never reset, so `waitForUserGroups` returns true at once after the first
    // load.
    QObject::connect(CEmoticonShell::instance(), &CEmoticonShell::signal_userEmoticonsLoaded, &m_receiver,
                     [this] { ++m_userLoads; });
}

CPickerWorld::~CPickerWorld()
{
    // A load still under way would publish into the user's table after it went.
    if (m_requested)
        waitForUserGroups();
    // The picker is deleted while the handler and user still exist.
    delete CImageSelect::existingInstance();
    EventManager::instance()->setMainProgram(nullptr);
    m_handler.stop();
    CBusRecorder::reset();
    m_user.reset();
}

bool CPickerWorld::loadBuiltInPacks()
{
    auto *loader = new LoadEmotionThread(m_user->account());
    bool finished = false;
    QObject receiver;
    // The connection is queued, so `finished` is set while `qWaitFor` runs the event loop (bounded
    // at 10 s).
    QObject::connect(loader, &LoadEmotionThread::signal_loadFinished, &receiver, [&finished] { finished = true; },
                     Qt::QueuedConnection);
    loader->startLoadSysEmo();
    return QTest::qWaitFor([&finished] { return finished; }, 10000);
}

void CPickerWorld::request(const QString &jid, const QPoint &anchor, int kind, bool groups, const QString &from)
{
    m_requested = true;
    BaseEvent event(4814, CEventPayload::write(jid, anchor, kind, groups), QLatin1String(PLUGIN_ID_MAIN), from, {}, 1,
                    false);
    // `sendEvent` delivers the event synchronously, before `request` returns.
    QCoreApplication::sendEvent(EventManager::instance(), &event);
}

CImageSelect *CPickerWorld::picker() const
{
    return CImageSelect::existingInstance();
}

bool CPickerWorld::waitForUserGroups()
{
    return QTest::qWaitFor([this] { return m_userLoads > 0; }, 10000);
}
