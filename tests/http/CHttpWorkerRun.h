#pragma once

#include "CHttpApiCall.h"
#include "HttpMonitorData.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(HttpMonitorData)

// One API worker's whole run as a test watches it: the results of one of its
// signals and the monitor records of its call, until the worker is gone.
class CHttpWorkerRun
{
public:
    template<typename Worker, typename Signal>
    CHttpWorkerRun(Worker *worker, Signal signal)
        : m_guard(worker)
        , results(worker, signal)
        , records(worker->template findChild<CHttpApiCall *>(QString(), Qt::FindDirectChildrenOnly),
                  &CHttpApiCall::signal_monitorRecord)
    {
    }

    static void registerTypes() { qRegisterMetaType<HttpMonitorData>(); }

    bool waitUntilGone() const
    {
        return QTest::qWaitFor([this] { return m_guard.isNull(); }, 20000);
    }
    HttpMonitorData record(int i = 0) const { return records.at(i).at(0).value<HttpMonitorData>(); }
    // The argument of the only result.
    QVariant result(int argument) const { return results.first().at(argument); }

private:
    QPointer<QObject> m_guard;

public:
    QSignalSpy results;
    QSignalSpy records;
};
