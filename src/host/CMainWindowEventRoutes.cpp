/*
 * Adds the main window's notice branches to the table in six groups. Every branch captures the
 * host services pointer and reaches the window through it only when its event arrives, so no
 * window object is touched while the routes are added. Records that arrive by address are copied
 * into values before the window gets them, and none of these branches writes a reply.
 */
#include "CMainWindowEventRoutes.h"

#include "BaseEvent.h"
#include "CHostServices.h"
#include "CMainEventTable.h"
#include "MainEventContext.h"

#include <utility>

namespace {

using WindowAction = void (MainWindowServices::*)();

// Ids that only trigger an action of the window, without payload.
const std::pair<int, WindowAction> kWindowActions[] = {
    {4207, &MainWindowServices::slot_checkGrayVersion},
    {4224, &MainWindowServices::slot_showReceiveMessage},
    {4226, &MainWindowServices::slot_showScreenshot},
    {4527, &MainWindowServices::slot_skinChangeWidgetShow},
    {4589, &MainWindowServices::republishPresence},
    {4665, &MainWindowServices::closeMainWindow},
    {4666, &MainWindowServices::minMainWindow},
    {4667, &MainWindowServices::maxMainWindow},
    {4668, &MainWindowServices::slot_showMainWindow},
    {4669, &MainWindowServices::slot_checkUpdate},
    {4671, &MainWindowServices::slot_exitWithoutNotice},
    {4691, &MainWindowServices::startPostLoginTimers},
    {4713, &MainWindowServices::checkDB},
    {4905, &MainWindowServices::openAddContact},
    {4906, &MainWindowServices::openApplicationCenter},
    {4909, &MainWindowServices::slot_openEnterpriseRegisterWidget},
};

void addWindowRoutes(CMainEventTable &table, CHostServices *services)
{
    // The init-capture copies the bound member pointer because a structured binding cannot be
    // captured directly before C++20; get() supplies the object pointer that ->* needs.
    for (const auto &[id, action] : kWindowActions)
        table.on<>(id, [services, action = action] { (services->mainWindow.get()->*action)(); });
    // The event carries no user, so slot_changeUser always gets an empty string from this branch.
    table.on<>(4670, [services] { services->mainWindow->slot_changeUser(QString()); });
    // A hidden window stays as it is rather than being closed a second time.
    table.on<>(4326, [services] {
        if (services->mainWindow->isMainWindowVisible())
            services->mainWindow->closeWindow();
    });
    // Two calls in fixed order: the window is shown first, then button 1 is clicked.
    table.on<>(4935, [services] {
        services->mainWindow->slot_showMainWindow();
        services->mainWindow->slot_buttonClicked(1);
    });
    // Fields are read in stream order, so the sender must write the flag before the width.
    table.on<int, int>(4933, [services](int flag, int width) { services->mainWindow->adjustPageWidth(flag, width); });
    table.on<QString>(4198, [services](const QString &skin) { services->mainWindow->applySkinByName(skin); });
    table.on<QString>(4242, [services](const QString &text) { services->mainWindow->setMainWindowText(text); });
    table.on<bool>(4697, [services](bool flag) { services->mainWindow->setFeedFlag(flag); });
}

void addSessionRoutes(CMainEventTable &table, CHostServices *services)
{
    // The pointer cannot be null here because the table skips this branch with a warning when the
    // address is missing or zero; the window gets its own copy of the record.
    table.on<AddressOf<ProxyConfig>>(4174, [services](const ProxyConfig *account) {
        services->mainWindow->setProxyConfig(ProxyConfig(*account));
    });
    table.on<int>(4177, [services](int presence) { services->mainWindow->onLoginFinished(presence); });
    table.on<QString, QString>(4610, [services](const QString &first, const QString &second) {
        services->mainWindow->onHttpLoginFailed(first, second);
    });
}

// The window comes to the front on the owning plug-in's page and passes the
// request on; the handler only names the request.
void addRelayRoutes(CMainEventTable &table, CHostServices *services)
{
    table.on<QString, bool>(4188, [services](const QString &jid, bool flag) {
        services->mainWindow->openChatDialog(jid, flag);
    });
    // Five fields in stream order, four strings and then the flag, passed to acceptRemoteDesktop
    // unchanged.
    table.on<QString, QString, QString, QString, bool>(
        4252, [services](const QString &a, const QString &b, const QString &c, const QString &d, bool flag) {
            services->mainWindow->acceptRemoteDesktop(a, b, c, d, flag);
        });
    table.on<QString, bool>(4382, [services](const QString &text, bool flag) {
        services->mainWindow->relayChat4382(text, flag);
    });
    // The group record is copied, so the window never holds the sender's object.
    table.on<AddressOf<MucData>>(4383, [services](const MucData *group) {
        services->mainWindow->relayGroupChat(MucData(*group));
    });
    // Same as a 4188 request with its flag false, followed by a window shake.
    table.on<QString>(4390, [services](const QString &jid) {
        services->mainWindow->openChatDialog(jid, false);
        services->mainWindow->shakeWindow();
    });
    table.on<QString, QString, QStringList>(4420, [services](const QString &a, const QString &b, const QStringList &c) {
        services->mainWindow->openChatSession(a, b, c);
    });
    table.on<QString, QString>(4584, [services](const QString &a, const QString &b) {
        services->mainWindow->openFileManager(a, b);
    });
    table.on<QString>(4672, [services](const QString &text) { services->mainWindow->relayContacts4672(text); });
    table.on<QString, bool>(4677, [services](const QString &text, bool flag) {
        services->mainWindow->relayContacts4677(text, flag);
    });
    table.on<QString>(4804, [services](const QString &text) { services->mainWindow->relayChat4804(text); });
}

void addCounterRoutes(CMainEventTable &table, CHostServices *services)
{
    // The address is checked before this lambda runs, so an event with an empty jid but no message
    // address is skipped with a warning rather than dropped quietly.
    table.on<QString, AddressOf<MessageData>>(4251, [services](const QString &jid, const MessageData *message) {
        if (!jid.isEmpty())
            services->mainWindow->alertNewMessage(jid, MessageData(*message));
    });
    table.on<int>(4622, [services](int count) { services->mainWindow->slot_showMessageCount(count); });
    table.on<int, bool>(4802, [services](int count, bool flag) {
        services->mainWindow->setAgentUnreadMessageCount(count, flag);
    });
    table.on<int, QString>(4505, [services](int count, const QString &text) {
        // This route always passes false as the third argument.
        services->mainWindow->setDynamicNoticeCount(count, text, false);
    });
}

void addFeedRoutes(CMainEventTable &table, CHostServices *services)
{
    // A plain request to open the feed must not reuse an earlier detail mode.
    table.on<QString>(4310, [services](const QString &text) {
        // The reset comes first so showDynamicWidget sees the cleared mode.
        services->mainWindow->resetDynamicDetailMode();
        services->mainWindow->showDynamicWidget(text);
    });
    // The feed plug-in reads these payloads itself, whatever their senders wrote.
    const std::pair<int, int> detailModes[] = {{4695, 0}, {4723, 1}, {4696, 2}};
    for (const auto &[id, mode] : detailModes) {
        // onEvent hands over the raw payload, so the table neither reads fields nor checks
        // addresses for these three ids; each id only fixes the mode number passed along.
        table.onEvent(id, [services, mode = mode](BaseEvent &event) {
            services->mainWindow->showDynamicDetail(event.getPayload(), mode);
        });
    }
}

void addSecondaryWindowRoutes(CMainEventTable &table, CHostServices *services)
{
    table.on<int>(4539, [services](int result) { services->mainWindow->showHotKeyConflict(result); });
    // The point arrives as a QPoint field between the string and the int.
    table.on<QString, QPoint, int, bool>(4814, [services](const QString &a, const QPoint &at, int c, bool d) {
        services->mainWindow->showEmoticonPicker(a, at, c, d);
    });
    table.on<QStringList>(4817, [services](const QStringList &paths) {
        services->mainWindow->showAddEmoticonDialog(paths);
    });
    table.on<int, int, QString>(4941, [services](int width, int height, const QString &link) {
        services->mainWindow->showInnerBrowser(width, height, link);
    });
}

} // namespace

// Group order does not affect dispatch because each id has one branch; it only decides which
// insert trips the duplicate-id assertion when two groups share an id.
void CMainWindowEventRoutes::addTo(CMainEventTable &table, const MainEventContext &context)
{
    CHostServices *services = &context.services;
    addWindowRoutes(table, services);
    addSessionRoutes(table, services);
    addRelayRoutes(table, services);
    addCounterRoutes(table, services);
    addFeedRoutes(table, services);
    addSecondaryWindowRoutes(table, services);
}
