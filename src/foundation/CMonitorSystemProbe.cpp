/*
 * Gathers the machine and process texts the monitor log reports, using Qt's system and network
 * queries and the process statistics. The IP address is found in two steps: getLocalIpAddress
 * decides whether any adapter counts as a local-area one, then pickLocalIpAddress chooses from the
 * host's addresses, so the choosing rule can also run on given inputs. makeRunRecord stamps a run
 * sample with the current time and the CPU and memory figures.
 */
#include "CMonitorSystemProbe.h"

#include "CMonitorTimeText.h"
#include "CProcessStats.h"

#include <QNetworkInterface>
#include <QSysInfo>

#include <algorithm>

QString CMonitorSystemProbe::getWindowsName()
{
    const QString name = QSysInfo::prettyProductName();
    // When Qt has no product name, the kernel type and version, joined by a space, take its place.
    return name.isEmpty() ? QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion()
                          : name;
}

QString CMonitorSystemProbe::getLocalIpAddress()
{
    const QList<QNetworkInterface> adapters = QNetworkInterface::allInterfaces();
    const bool hasLan = std::any_of(adapters.cbegin(), adapters.cend(), &isLanAdapter);
    // The host's addresses are only queried when a local-area adapter exists; otherwise an empty
    // list goes in and the answer is empty.
    return pickLocalIpAddress(hasLan, hasLan ? QNetworkInterface::allAddresses()
                                             : QList<QHostAddress>());
}

QString CMonitorSystemProbe::getMacAddress()
{
    const QList<QNetworkInterface> adapters = QNetworkInterface::allInterfaces();
    // Adapters are tried in Qt's order; the first valid one that is not a loopback wins, and none
    // gives an empty text.
    for (const QNetworkInterface &adapter : adapters) {
        // Linux lists the loopback first, with an all-zero address that
        // identifies no machine.
        if (adapter.isValid() && !adapter.flags().testFlag(QNetworkInterface::IsLoopBack))
            return adapter.hardwareAddress();
    }
    return QString();
}

CMonitorRunData CMonitorSystemProbe::makeRunRecord(const QString &secondRunText,
                                                   const QString &exitTime)
{
    CMonitorRunData run;
    run.setSampleTime(CMonitorTimeText::now());
    run.setSecondRunText(secondRunText);
    run.setExitTime(exitTime);
    run.setCpuUsage(QString::number(CProcessStats::getCpuUsage()));
    run.setTotalMemoryKb(QString::number(CProcessStats::getTotalPhysicalMemoryKb()));
    run.setProcessMemoryKb(QString::number(CProcessStats::getProcessMemoryKb()));
    return run;
}

QString CMonitorSystemProbe::pickLocalIpAddress(bool hasLanAdapter,
                                                const QList<QHostAddress> &addresses)
{
    if (!hasLanAdapter)
        return QString();
    const QHostAddress loopback(QHostAddress::LocalHost);
    for (const QHostAddress &address : addresses) {
        if (!address.isNull() && address.protocol() == QAbstractSocket::IPv4Protocol
            && address != loopback)
            return address.toString();
    }
    return QString();
}

bool CMonitorSystemProbe::isLanAdapterName(const QString &name)
{
    // An exact, case-sensitive match of the English and Chinese names, so "Local Area Connection
    // 2" does not count.
    return name == QLatin1String("Local Area Connection")
        || name == QStringLiteral("本地连接");
}

bool CMonitorSystemProbe::isLanAdapter(const QNetworkInterface &adapter)
{
    // Linux names adapters after their driver and slot (eth0, enp3s0), so a
    // running wired adapter counts as the local-area connection there.
    const QNetworkInterface::InterfaceFlags flags = adapter.flags();
    // Either test is enough: a wired adapter that is up and not a loopback counts even without the
    // Windows name.
    const bool runningWired = adapter.type() == QNetworkInterface::Ethernet
        && flags.testFlag(QNetworkInterface::IsUp) && !flags.testFlag(QNetworkInterface::IsLoopBack);
    return isLanAdapterName(adapter.humanReadableName()) || runningWired;
}
