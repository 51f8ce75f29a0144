#pragma once

#include "CMonitorRunData.h"

#include <QHostAddress>
#include <QList>
#include <QString>

class QNetworkInterface;

// What the monitor log reports about the machine and the process. The
// logger asks for the machine's texts once, when it is made; run samples are
// taken whenever a run record is built.
class CMonitorSystemProbe
{
public:
    // The operating system's product name and version.
    static QString getWindowsName();
    // An IPv4 address of the host as dotted text, or empty when the host has
    // no local-area adapter.
    static QString getLocalIpAddress();
    // The hardware address of the first valid adapter, or empty.
    static QString getMacAddress();
    // A run sample now, carrying the logger's second run text and exit time.
    static CMonitorRunData makeRunRecord(const QString &secondRunText, const QString &exitTime);

    // The address rule on its own: when the host has a local-area adapter,
    // the first address of the whole host that is not null, is IPv4 and is
    // not 127.0.0.1. It need not belong to that adapter.
    static QString pickLocalIpAddress(bool hasLanAdapter, const QList<QHostAddress> &addresses);
    // The adapter names Windows gives a wired connection.
    static bool isLanAdapterName(const QString &name);

private:
    static bool isLanAdapter(const QNetworkInterface &adapter);
};
