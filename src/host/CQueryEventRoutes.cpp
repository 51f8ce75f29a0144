/*
 * Adds the branches that answer queries, keep state on the bus, load plug-ins and drive the
 * application and vote managers, plus ids taken without effect. Branches made with answer() write
 * the handler's result back as the payload. Two queries answer with a heap object owned by the
 * event's list and addressed in the payload, so the asker frees it by deleting the event. The
 * cloud-user query asks the main window only when the bus holds no user id.
 */
#include "CQueryEventRoutes.h"

#include "BaseEvent.h"
#include "CFeatureControl.h"
#include "CHostServices.h"
#include "CMainEventTable.h"
#include "CommonFun.h"
#include "EventManager.h"
#include "MainEventContext.h"
#include "PLuginData.h"
#include "PluginIds.h"
#include "PluginManager.h"

#include <QPixmap>
#include <QScopedValueRollback>
#include <QSize>

#include <memory>

namespace {

using StringMap = QMap<QString, QString>;

void addWindowQueries(CMainEventTable &table, CHostServices *services)
{
    // With no fields the request payload is never opened; the returned value alone becomes the
    // reply.
    table.answer<>(4176, [services] { return services->mainWindow->getPresenceChoice(); });
    table.answer<>(4464, [services] { return services->mainWindow->getPresenceCode(); });
    table.answer<>(4465, [services] { return services->mainWindow->isOffline(); });
    table.answer<>(4506, [services] { return services->mainWindow->getDynamicNoticeCount(); });
    table.answer<>(4692, [services] { return services->mainWindow->getDynamicNoticeText(); });
    table.answer<>(4820, [services] { return services->mainWindow->isEmoticonPickerVisible(); });
    table.answer<>(4988, [services] { return services->mainWindow->isMainWindowVisible(); });
    // The asker only waits for the call to come back.
    table.onEvent(4183, [](BaseEvent &event) { event.setPayload(QByteArray()); });
    // The first string is read to keep the stream in step but is not used; when either address is
    // missing the query still answers, with the default result.
    table.answer<QString, QString, AddressOf<QPixmap>, AddressOf<QSize>, QString>(
        4281, [](const QString &, const QString &name, const QPixmap *picture, const QSize *size,
                 const QString &suffix) {
            return CommonFun::saveDesignHeadImage(name, QPixmap(*picture), *size, suffix);
        });
}

// The object goes to the event, which frees it when the asker deletes the
// event; the asker finds its address in the list and in the payload.
template<typename T>
void answerWithOwnedObject(BaseEvent &event, T *object)
{
    event.addListObject(object);
    // The payload holds the address as the value EventAddress::toValue gives, so the asker reads
    // it back as an address field.
    event.setPayload(CEventPayload::write(EventAddress::toValue(object)));
}

void addRegistryQueries(CMainEventTable &table, CHostServices *services)
{
    table.answer<QString, int, QString>(4405, &PLuginData::addData);
    table.answer<QString, int, QString>(4406, &PLuginData::removeData);
    table.onEvent(4407, [](BaseEvent &event) {
        // Read without the table's address check, since neither field is an address; missing
        // fields take Qt's default values.
        const auto [category, key] = CEventPayload::read<QString, int>(event.getPayload());
        // A new list holding the one address, whatever the sender put there.
        event.setList({});
        answerWithOwnedObject(event, new QStringList(PLuginData::getData(category, key)));
    });
    table.onEvent(4915, [services](BaseEvent &event) {
        answerWithOwnedObject(event, new StringMap(services->applications->getAppValueMap()));
    });
}

// Asking the main window runs a local event loop, in which another plug-in
// may ask again; that one is answered from what the bus holds.
class CloudUserQuery
{
public:
    CloudUserQuery(CHostServices *services, EventManager *bus)
        : m_services(services)
        , m_bus(bus)
    {
    }

    std::tuple<QString, QString, QString, QString, QString> operator()() const
    {
        // The main window is asked only when the bus has no user id and no ask is already running;
        // a nested query during that ask returns the bus's current value, which may still be
        // empty.
        if (m_bus->getCloudUser().getUserId().isEmpty() && !*m_asking)
            askMainWindow();
        const CloudUserData user = m_bus->getCloudUser();
        return {user.getSpareText1(), user.getSpareText2(), user.getImFolderId(), user.getRootId(),
                user.getUserId()};
    }

private:
    void askMainWindow() const
    {
        // The flag stays true for the whole ask and goes back to false when the function leaves,
        // even by an exception.
        const QScopedValueRollback<bool> asking(*m_asking, true);
        const CloudUserData user = m_services->mainWindow->queryCloudUser();
        // A request that failed must not wipe what a plug-in stored.
        if (!user.getUserId().isEmpty())
            m_bus->setCloudUser(user);
    }

    CHostServices *m_services;
    EventManager *m_bus;
    // Shared by the copies the table keeps.
    std::shared_ptr<bool> m_asking = std::make_shared<bool>(false);
};

void addBusState(CMainEventTable &table, CHostServices *services, EventManager *bus)
{
    // One functor; answer() and std::function copy it, and the copies share its m_asking flag,
    // while a second CloudUserQuery would get a flag of its own.
    table.answer<>(4233, CloudUserQuery(services, bus));
    // The five fields come in the order query 4233 returns them, so a 4233 reply fed back here
    // stores the same user.
    table.on<QString, QString, QString, QString, QString>(
        4223, [bus](const QString &spare1, const QString &spare2, const QString &imFolderId,
                    const QString &rootId, const QString &userId) {
            CloudUserData user;
            user.setSpareText1(spare1);
            user.setSpareText2(spare2);
            user.setImFolderId(imFolderId);
            user.setRootId(rootId);
            user.setUserId(userId);
            bus->setCloudUser(user);
        });
    table.on<bool>(4222, [bus](bool flag) { bus->setBusFlag(flag); });
    table.answer<int>(4606, [bus](int feature) { return bus->featureControl()->isFeatureEnabled(feature); });
    table.answer<int>(4657, [bus](int feature) { return bus->featureControl()->getFeatureValue(feature); });
    table.on<StringMap>(4607, [services, bus](const StringMap &features) {
        bus->featureControl()->setFeatureList(features);
        // The switches are applied right after the list is stored, so the window sees the new
        // list.
        services->mainWindow->applyFeatureSwitches();
    });
}

void addPluginRoutes(CMainEventTable &table, PluginManager *plugins, EventManager *bus)
{
    // Each call returns a branch for one plug-in that loads its file only while isPluginNull is
    // true for the id, so repeated events do nothing once it is loaded.
    auto loadOnce = [plugins](const char *pluginId, const char *fileName) {
        return [plugins, pluginId, fileName] {
            if (plugins->isPluginNull(QLatin1String(pluginId)))
                plugins->loadPluginDllInst(QLatin1String(fileName));
        };
    };
    table.on<>(4663, loadOnce(PLUGIN_ID_DOVREL, PLUGIN_FILE_DOVREL));
    table.on<>(4664, loadOnce(PLUGIN_ID_MOSTRAK, PLUGIN_FILE_MOSTRAK));
    // Posted as a copy: the received event stays with its sender.
    table.onEvent(4493, [bus](BaseEvent &event) {
        // Same id and payload, queued (last argument true) to PLUGIN_ID_KESTOVIEW with the main
        // program as source.
        bus->sendEvent(new BaseEvent(event.getMessageId(), event.getPayload(), QLatin1String(PLUGIN_ID_KESTOVIEW),
                                     QLatin1String(PLUGIN_ID_MAIN), {}, 1, true));
    });
}

void addApplicationAndVoteRoutes(CMainEventTable &table, CHostServices *services)
{
    table.on<AddressOf<CApplicationData>>(4922, [services](const CApplicationData *application) {
        services->applications->applyApplication(CApplicationData(*application));
    });
    table.on<QString>(4923, [services](const QString &code) { services->applications->removeApplication(code); });
    // launchVote(1, 0) here; 4717 stores a session first and then calls launchVote(0, 0).
    table.on<>(4716, [services] { services->votes->launchVote(1, 0); });
    table.on<QString>(4717, [services](const QString &session) {
        services->votes->setLaunchSession(session);
        services->votes->launchVote(0, 0);
    });
    table.on<QString, QString>(4720, [services](const QString &first, const QString &second) {
        services->votes->showVoteDetail(first, second);
    });
    table.on<>(4721, [services] { services->votes->showVoteWidget(); });
}

template<typename... Fields>
void accept(CMainEventTable &table, int messageId)
{
    // The generic lambda drops every value; the fields are still read, and registering the id
    // keeps dispatch from returning false for it.
    table.on<Fields...>(messageId, [](const auto &...) {});
}

// Plug-ins still send these; the addresses among them are never followed.
void addIdsWithoutEffect(CMainEventTable &table)
{
    accept<int>(table, 4187);
    accept<QString, qint64>(table, 4193);
    accept<QString, QString, QString, QString, bool>(table, 4195);
    accept<bool, QString, QString>(table, 4196);
    accept<qint64, bool>(table, 4262);
    accept<qint64>(table, 4344);
    accept<QString, QString, QString, QString>(table, 4386);
    accept<QString, QString, QString, QString, QString, QString>(table, 4387);
    accept<QString>(table, 4651);
}

} // namespace

// The branches keep context.bus and context.plugins as raw pointers, so both must outlive the
// table.
void CQueryEventRoutes::addTo(CMainEventTable &table, const MainEventContext &context)
{
    CHostServices *services = &context.services;
    addWindowQueries(table, services);
    addRegistryQueries(table, services);
    addBusState(table, services, context.bus);
    addPluginRoutes(table, context.plugins, context.bus);
    addApplicationAndVoteRoutes(table, services);
    addIdsWithoutEffect(table);
}
