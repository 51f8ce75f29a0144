/*
 * Disconnects each descendant, at any depth, from the receiver; a null receiver does nothing.
 */
#include "CChildSignals.h"

#include <QObject>

void CChildSignals::disconnectFrom(QObject *receiver)
{
    if (!receiver)
        return;
    const QList<QObject *> descendants = receiver->findChildren<QObject *>();
    for (QObject *descendant : descendants)
        QObject::disconnect(descendant, nullptr, receiver, nullptr);
}
