/*
 * Opens and refreshes plug-in pages for the main window through a few route helpers, one per
 * target plug-in. Each function only picks an event id, a route, a payload and whether to send or
 * post. The contacts helper fills in the source as PLUGIN_ID_MAIN unless a call passes another.
 * openDynamicPageByFeature is the only function that reads state before sending: it picks between
 * the two feed events by the server's feature switches.
 */
#include "MainPageEvents.h"

#include "CMainEventSender.h"
#include "MainEventProcess.h"

namespace {

using Route = CMainEventSender::Route;

// Server feature switches that open the feed page.
constexpr int FEATURE_WEIBO_TOPIC = 0;
constexpr int FEATURE_BBS = 13;

Route settingsWindow()
{
    return {QLatin1String(PLUGIN_ID_SETTINGS)};
}

// The second route field is the source. post4272 passes an empty string, which differs from
// omitting the argument and getting PLUGIN_ID_MAIN.
Route contacts(const QString &source = QLatin1String(PLUGIN_ID_MAIN))
{
    return {QLatin1String(PLUGIN_ID_PELLITVIEW), source};
}

Route feed()
{
    return {QLatin1String(PLUGIN_ID_SOLLENVIEW)};
}

// Shared by 4310 and 4924, so both feed events carry the same four fields in the same order.
QByteArray dynamicPage(bool state, const QString &text, const QByteArray &data, int kind)
{
    return CEventPayload::write(state, text, data, kind);
}

} // namespace

void MainPageEvents::showSystemSettings(int page)
{
    // Sent, whereas the hot-key and clear-file windows are posted.
    CMainEventSender::send(4305, settingsWindow(), CEventPayload::write(page));
}

void MainPageEvents::openHotKeySettings()
{
    CMainEventSender::post(4227, settingsWindow());
}

void MainPageEvents::openClearFileWindow()
{
    CMainEventSender::post(4540, settingsWindow());
}

void MainPageEvents::openCustomerServicePage()
{
    CMainEventSender::send(4755, {QLatin1String(PLUGIN_ID_TABREL)});
}

void MainPageEvents::openContactPage(bool state)
{
    CMainEventSender::send(4203, contacts(), CEventPayload::write(state));
}

void MainPageEvents::openAddContactPage()
{
    CMainEventSender::post(4905, contacts());
}

void MainPageEvents::refreshOrgWidget()
{
    CMainEventSender::post(4910, contacts());
}

void MainPageEvents::showSignatureEditor(const QString &text, int a, int b, int c, bool d, bool e)
{
    CMainEventSender::send(4271, contacts(), CEventPayload::write(text, a, b, c, d, e));
}

void MainPageEvents::showUserCard(const QString &userId)
{
    CMainEventSender::send(4278, contacts(QLatin1String(PLUGIN_ID_KESTOVIEW)), CEventPayload::write(userId));
}

void MainPageEvents::post4689()
{
    CMainEventSender::post(4689, contacts(QLatin1String(PLUGIN_ID_KESTOVIEW)));
}

void MainPageEvents::relayToContacts4672(const QString &text)
{
    CMainEventSender::send(4672, contacts(), CEventPayload::write(text));
}

void MainPageEvents::relayToContacts4677(const QString &text, bool state)
{
    CMainEventSender::send(4677, contacts(), CEventPayload::write(text, state));
}

void MainPageEvents::post4272()
{
    CMainEventSender::post(4272, contacts(QString()));
}

void MainPageEvents::post4907()
{
    CMainEventSender::post(4907, contacts());
}

void MainPageEvents::send4247()
{
    CMainEventSender::send(4247, contacts());
}

void MainPageEvents::showProfileSetting()
{
    CMainEventSender::post(4282, contacts());
}

void MainPageEvents::openDynamicPage(bool state, const QString &text, const QByteArray &data, int kind)
{
    CMainEventSender::send(4310, feed(), dynamicPage(state, text, data, kind));
}

void MainPageEvents::openDynamicPage2(bool state, const QString &text, const QByteArray &data, int kind)
{
    CMainEventSender::send(4924, feed(), dynamicPage(state, text, data, kind));
}

void MainPageEvents::openDynamicPageByFeature(bool state, const QString &text, const QByteArray &data, int kind)
{
    // Checked in order. With both switches on, only 4310 is sent. With only FEATURE_BBS on, 4924
    // is sent. With neither on, nothing is sent.
    if (MainEventProcess::isFeatureEnabled(FEATURE_WEIBO_TOPIC))
        openDynamicPage(state, text, data, kind);
    else if (MainEventProcess::isFeatureEnabled(FEATURE_BBS))
        openDynamicPage2(state, text, data, kind);
}

void MainPageEvents::notifyDynamicOffline(bool offline, int count, int requestType, const QString &noticeImgId)
{
    CMainEventSender::post(4505, feed(), CEventPayload::write(offline, count, requestType, noticeImgId));
}

void MainPageEvents::send4314(bool state)
{
    CMainEventSender::send(4314, feed(), CEventPayload::write(state));
}

void MainPageEvents::send4700()
{
    CMainEventSender::send(4700, feed());
}

void MainPageEvents::post4701(int value)
{
    CMainEventSender::post(4701, feed(), CEventPayload::write(value));
}

void MainPageEvents::post4698()
{
    CMainEventSender::post(4698, feed());
}

void MainPageEvents::notifyWindowMaximized()
{
    // Posted with no payload to each of the three plug-ins, in the listed order.
    CMainEventSender::postToEach(4667, {QLatin1String(PLUGIN_ID_KESTOVIEW), QLatin1String(PLUGIN_ID_PELLITVIEW),
                                        QLatin1String(PLUGIN_ID_SOLLENVIEW)});
}
