/*
 * Passes presence and connection changes to the user-data, contacts, account and chat plug-ins as
 * numbered events.
 */
#include "MainPresenceEvents.h"

#include "CMainEventSender.h"

void MainPresenceEvents::setPresence(int presence, int value)
{
    CMainEventSender::send(4279, {PLUGIN_ID_USERDATA}, CEventPayload::write(presence, value));
}

void MainPresenceEvents::sendPresenceState(int presence)
{
    CMainEventSender::send(4401, {PLUGIN_ID_USERDATA}, CEventPayload::write(presence));
}

void MainPresenceEvents::notifyPresenceChanged(const QString &first, const QString &second, qint64 value,
                                               bool toAccount)
{
    QStringList targets{QLatin1String(PLUGIN_ID_CONTACTS)};
    // Prepending puts the account plug-in first. toAccount true gives ACCOUNT then CONTACTS; false
    // gives only CONTACTS. Both get the same payload.
    if (toAccount)
        targets.prepend(QLatin1String(PLUGIN_ID_ACCOUNT));
    CMainEventSender::sendToEach(4235, targets, CEventPayload::write(first, second, value));
}

void MainPresenceEvents::notifyLoggerChanged()
{
    // A fixed zero, widened so the payload holds a qint64.
    CMainEventSender::send(4326, {PLUGIN_ID_CONTACTS}, CEventPayload::write(qint64(0)));
}

void MainPresenceEvents::broadcastConnectionState()
{
    // No payload. Each of the five plug-ins gets the same event, in list order.
    CMainEventSender::sendToEach(4356, {PLUGIN_ID_USERDATA, PLUGIN_ID_PELLITVIEW, PLUGIN_ID_KESTOVIEW,
                                        PLUGIN_ID_CHAT, PLUGIN_ID_TABREL});
}

void MainPresenceEvents::notifyConnectionState(bool state)
{
    CMainEventSender::send(4299, {PLUGIN_ID_CHAT}, CEventPayload::write(state));
}

bool MainPresenceEvents::query4298()
{
    return CMainEventSender::askOne<bool>(4298, {PLUGIN_ID_CHAT});
}
