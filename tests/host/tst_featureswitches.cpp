#include "BaseEvent.h"
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CCallJournal.h"
#include "CEventPayload.h"
#include "CFeatureControl.h"
#include "CFeatureListRequest.h"
#include "CGlobalData.h"
#include "CHostServices.h"
#include "CMainEventHandler.h"
#include "CTestRunner.h"
#include "EventManager.h"
#include "FakeMainWindow.h"
#include "MainEventProcess.h"

#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

using StringMap = QMap<QString, QString>;

// What the service's feature-list API comes to through the HTTP client.
enum class ServiceReply { Ok, Failure, SignOnExpired };

// A request that answers the way the HTTP client's does: from the event
// loop, one outcome, then it releases itself; with an expired sign-on it
// answers nothing and stays. The test decides when each one answers.
class FakeFeatureListRequest : public CFeatureListRequest
{
public:
    using CFeatureListRequest::CFeatureListRequest;

    void getFeatureList() override { started = true; }

    void answer(ServiceReply reply, const StringMap &features = {})
    {
        QTimer::singleShot(0, this, [this, reply, features] {
            if (reply == ServiceReply::SignOnExpired)
                return;
            emit signal_getFeatureListDone(reply == ServiceReply::Ok, reply == ServiceReply::Ok ? features
                                                                                              : StringMap());
            deleteLater();
        });
    }

    bool started = false;
};

// The service as the tests see it: every request the control starts, in order.
class FakeFeatureService
{
public:
    CFeatureControl::RequestFactory factory()
    {
        return [this](QObject *parent) {
            auto *request = new FakeFeatureListRequest(parent);
            requests.append(request);
            return request;
        };
    }

    QList<QPointer<FakeFeatureListRequest>> requests;
};

// Lets every answer and every release that is due happen.
void runEventLoop()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

StringMap features(std::initializer_list<std::pair<const char *, const char *>> entries)
{
    StringMap map;
    for (const auto &[name, value] : entries)
        map.insert(QLatin1String(name), QLatin1String(value));
    return map;
}

// Every switch, 0 to 15, as "1" for on and "0" for off.
QString switchRow()
{
    QString row;
    for (int number = 0; number < 16; ++number)
        row += MainEventProcess::isFeatureEnabled(number) ? QLatin1Char('1') : QLatin1Char('0');
    return row;
}

// The main window's journal after it applied the switches so many times.
QStringList appliedTimes(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("applyFeatureSwitches");
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(ServiceReply)

// The whole road of the server's feature switches: the main window asks for
// the list, the service answers, the store keeps it, the window re-applies its
// entries, and the plug-ins ask for the switches over the bus.
class TstFeatureSwitches : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void serverReply_data();
    void serverReply();
    void requestsInFlightAreIndependent();
    void withoutHttpClientNothingIsAsked();
    void pluginsReadAndReplaceTheSwitchesOverTheBus();

private:
    CFeatureControl *control() const { return EventManager::instance()->featureControl(); }
    // One request started through the bus and answered; returns it.
    QPointer<FakeFeatureListRequest> ask(ServiceReply reply, const StringMap &answer);

    std::unique_ptr<CGlobalData> m_data;
    CCallJournal m_calls;
    FakeMainWindow m_window{m_calls};
    FakeFeatureService m_service;
};

void TstFeatureSwitches::initTestCase()
{
    CMainEventHandler::install();
    CHostServices::instance().mainWindow.setObject(&m_window);
}

void TstFeatureSwitches::init()
{
    m_data = std::make_unique<CGlobalData>();
    CGlobalData::setInstance(m_data.get());
    m_calls.lines.clear();
    m_service.requests.clear();
    control()->setRequestFactory(m_service.factory());
}

void TstFeatureSwitches::cleanup()
{
    control()->setRequestFactory(nullptr);
    // Requests left waiting belong to the control, which outlives the tests.
    for (const auto &request : qAsConst(m_service.requests))
        delete request.data();
    CBusRecorder::reset();
    CGlobalData::setInstance(nullptr);
    m_data.reset();
}

QPointer<FakeFeatureListRequest> TstFeatureSwitches::ask(ServiceReply reply, const StringMap &answer)
{
    EventManager::instance()->requestFeatureList();
    QPointer<FakeFeatureListRequest> request = m_service.requests.last();
    request->answer(reply, answer);
    runEventLoop();
    return request;
}

void TstFeatureSwitches::serverReply_data()
{
    QTest::addColumn<StringMap>("earlier");
    QTest::addColumn<ServiceReply>("reply");
    QTest::addColumn<StringMap>("answer");
    QTest::addColumn<QString>("switches");
    QTest::addColumn<QString>("fileSize");
    QTest::addColumn<int>("applied");
    QTest::addColumn<bool>("released");

    const StringMap none;
    const QString allOn(16, QLatin1Char('1'));
    //                                         0123456789012345
    const QString onlyVoip = QStringLiteral("0000000100000000");
    const QString onlyPan = QStringLiteral("0000100000000000");
    QTest::newRow("ok: only the listed switches are on")
        << none << ServiceReply::Ok << features({{"VOIP", "0"}}) << onlyVoip << "2" << 1 << true;
    QTest::newRow("ok: a value switch gives its value and stays off")
        << none << ServiceReply::Ok << features({{"MUC_FILE_SIZE", "5"}, {"VOIP", "false"}}) << onlyVoip << "5"
        << 1 << true;
    QTest::newRow("ok: a newer list replaces the older one whole")
        << features({{"VOIP", ""}, {"MUC_FILE_SIZE", "5"}}) << ServiceReply::Ok << features({{"PAN", ""}})
        << onlyPan << "2" << 2 << true;
    QTest::newRow("empty list: all on stays all on")
        << none << ServiceReply::Ok << none << allOn << "2" << 0 << true;
    QTest::newRow("empty list: a stored list stays")
        << features({{"VOIP", ""}}) << ServiceReply::Ok << none << onlyVoip << "2" << 1 << true;
    QTest::newRow("failure: all on stays all on")
        << none << ServiceReply::Failure << none << allOn << "2" << 0 << true;
    QTest::newRow("failure: a stored list stays")
        << features({{"VOIP", ""}}) << ServiceReply::Failure << none << onlyVoip << "2" << 1 << true;
    QTest::newRow("sign-on expired: no outcome, the request stays")
        << features({{"VOIP", ""}}) << ServiceReply::SignOnExpired << none << onlyVoip << "2" << 1 << false;
}

void TstFeatureSwitches::serverReply()
{
    QFETCH(StringMap, earlier);
    QFETCH(ServiceReply, reply);
    QFETCH(StringMap, answer);
    QFETCH(QString, switches);
    QFETCH(QString, fileSize);
    QFETCH(int, applied);
    QFETCH(bool, released);
    if (!earlier.isEmpty())
        ask(ServiceReply::Ok, earlier);

    const QPointer<FakeFeatureListRequest> request = ask(reply, answer);

    QVERIFY(m_service.requests.last() == request);
    QVERIFY(m_service.requests.size() == (earlier.isEmpty() ? 1 : 2));
    QCOMPARE(switchRow(), switches);
    QCOMPARE(control()->getFeatureValue(1), fileSize);
    QCOMPARE(control()->getFeatureValue(3), QStringLiteral("20"));
    QCOMPARE(m_calls.lines, appliedTimes(applied));
    QCOMPARE(request.isNull(), released);
    if (!released)
        QCOMPARE(request->parent(), control());
}

void TstFeatureSwitches::requestsInFlightAreIndependent()
{
    EventManager *bus = EventManager::instance();
    bus->requestFeatureList();
    bus->requestFeatureList();
    bus->requestFeatureList();
    QCOMPARE(m_service.requests.size(), 3);
    for (const auto &request : qAsConst(m_service.requests))
        QVERIFY(request->started);

    // Answers arrive out of order: the successful one that comes last decides,
    // a failure arriving after it changes nothing.
    m_service.requests.at(2)->answer(ServiceReply::Ok, features({{"PAN", ""}}));
    runEventLoop();
    m_service.requests.at(0)->answer(ServiceReply::Ok, features({{"VOIP", ""}}));
    runEventLoop();
    m_service.requests.at(1)->answer(ServiceReply::Failure);
    runEventLoop();

    QCOMPARE(switchRow(), QStringLiteral("0000000100000000"));
    QCOMPARE(m_calls.lines, appliedTimes(2));
    for (const auto &request : qAsConst(m_service.requests))
        QVERIFY(request.isNull());
}

void TstFeatureSwitches::withoutHttpClientNothingIsAsked()
{
    control()->setRequestFactory(nullptr);
    EventManager::instance()->requestFeatureList();
    QCOMPARE(control()->findChildren<CFeatureListRequest *>().size(), 1);
    runEventLoop();

    // The request asked nobody and is gone; the store is as it was.
    QVERIFY(control()->findChildren<CFeatureListRequest *>().isEmpty());
    QCOMPARE(switchRow(), QString(16, QLatin1Char('1')));
    QVERIFY(m_calls.lines.isEmpty());
}

void TstFeatureSwitches::pluginsReadAndReplaceTheSwitchesOverTheBus()
{
    CBusRecorder *plugin = CBusRecorder::install(BusGuids::kestoview);
    auto query = [plugin](int messageId, int number) {
        BaseEvent event(messageId, CEventPayload::write(number), BusGuids::mainProgram, plugin->pluginId(), {}, 1,
                        false);
        EventManager::instance()->sendEvent(&event);
        return event.getPayload();
    };
    QCOMPARE(query(4606, 99), CEventPayload::write(true));
    QCOMPARE(query(4657, 3), CEventPayload::write(QStringLiteral("20")));

    ask(ServiceReply::Ok, features({{"VOIP", ""}, {"PAN_SIZE", "50"}}));
    QCOMPARE(query(4606, 7), CEventPayload::write(true));
    QCOMPARE(query(4606, 3), CEventPayload::write(false));
    QCOMPARE(query(4657, 3), CEventPayload::write(QStringLiteral("50")));
    m_calls.lines.clear();

    // A plug-in's list is stored even when empty: every switch goes off, and
    // the window re-applies its entries once, without the server's announcement.
    QSignalSpy announced(control(), &CFeatureControl::signal_GetFeatureFinished);
    EventManager::instance()->sendEvent(new BaseEvent(4607, CEventPayload::write(StringMap()), BusGuids::mainProgram,
                                                      plugin->pluginId(), {}, 1, true));
    runEventLoop();
    QCOMPARE(switchRow(), QString(16, QLatin1Char('0')));
    QCOMPARE(query(4657, 3), CEventPayload::write(QStringLiteral("20")));
    QCOMPARE(m_calls.lines, QStringList{QStringLiteral("applyFeatureSwitches")});
    QCOMPARE(announced.count(), 0);
}

ORVANE_TEST_GUILESS_MAIN(TstFeatureSwitches)
#include "tst_featureswitches.moc"
