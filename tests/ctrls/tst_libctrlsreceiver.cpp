#include "BaseEvent.h"
#include "CEventPayload.h"
#include "CTestRunner.h"
#include "EventManager.h"
#include "LibCtrlsMessageProcess.h"
#include "PluginIds.h"

#include <QtTest>

namespace {

BaseEvent *eventForLibrary(int id, bool async)
{
    return new BaseEvent(id, CEventPayload::write(qint32(7)), QLatin1String(PLUGIN_ID_LIBCTRLS),
                         QLatin1String(PLUGIN_ID_MAIN), {}, 1, async);
}

// Counts the events that reach it, as the bus's stand-in in the send tests.
class CountingObject : public QObject
{
public:
    int received = 0;

protected:
    void customEvent(QEvent *event) override
    {
        if (event->type() == BaseEvent::EventType)
            ++received;
    }
};

} // namespace

class TstLibCtrlsReceiver : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void firstEventMakesTheReceiverAndIsSwallowed();
    void queryComesBackUnanswered();
    void sendsThroughTheGivenBus();
    void sendWithoutBusDropsTheEvent();
};

void TstLibCtrlsReceiver::cleanup()
{
    EventManager::instance()->setLibCtrlsReceiver({});
    LibCtrlsMessageProcess::instance()->setEventManager(nullptr);
}

// The bus asks for the receiver at delivery, so an event addressed to the
// library is what makes it; a posted one is swallowed without a trace.
void TstLibCtrlsReceiver::firstEventMakesTheReceiverAndIsSwallowed()
{
    int asked = 0;
    EventManager::instance()->setLibCtrlsReceiver([&asked] {
        ++asked;
        return LibCtrlsMessageProcess::instance();
    });
    QCOMPARE(asked, 0);
    EventManager::instance()->sendEvent(eventForLibrary(4101, true));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(asked, 1);
    QCoreApplication::sendPostedEvents(); // the receiver's copy
    QCOMPARE(asked, 1);
}

void TstLibCtrlsReceiver::queryComesBackUnanswered()
{
    EventManager::instance()->setLibCtrlsReceiver([] { return LibCtrlsMessageProcess::instance(); });
    BaseEvent query(4606, CEventPayload::write(qint32(7)), QLatin1String(PLUGIN_ID_LIBCTRLS),
                    QLatin1String(PLUGIN_ID_MAIN), {}, 1, false);
    const QByteArray before = query.getPayload();
    EventManager::instance()->sendEvent(&query);
    QCOMPARE(query.getPayload(), before);
    QVERIFY(query.getList().isEmpty());
}

void TstLibCtrlsReceiver::sendsThroughTheGivenBus()
{
    CountingObject bus;
    LibCtrlsMessageProcess::instance()->setEventManager(&bus);
    BaseEvent query(4606, {}, QLatin1String(PLUGIN_ID_MAIN), QLatin1String(PLUGIN_ID_LIBCTRLS), {}, 1, false);
    LibCtrlsMessageProcess::instance()->sendEvent(&query);
    QCOMPARE(bus.received, 1);
    LibCtrlsMessageProcess::instance()->sendEvent(eventForLibrary(4101, true));
    QCOMPARE(bus.received, 1);
    QCoreApplication::sendPostedEvents(&bus);
    QCOMPARE(bus.received, 2);
}

// Nothing in the system sets a bus on the receiver; a posted event handed
// to it then must not leak, and nothing else happens.
void TstLibCtrlsReceiver::sendWithoutBusDropsTheEvent()
{
    LibCtrlsMessageProcess::instance()->sendEvent(eventForLibrary(4101, true));
    BaseEvent query(4606, {}, QLatin1String(PLUGIN_ID_MAIN), QLatin1String(PLUGIN_ID_LIBCTRLS), {}, 1, false);
    LibCtrlsMessageProcess::instance()->sendEvent(&query);
    QCoreApplication::sendPostedEvents();
}

ORVANE_TEST_GUILESS_MAIN(TstLibCtrlsReceiver)
#include "tst_libctrlsreceiver.moc"
