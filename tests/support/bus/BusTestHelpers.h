#pragma once

#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "EventAddress.h"

#include <QByteArray>
#include <QMetaType>
#include <QVector>

#include <functional>

// Shared helpers of the tests of what the main program sends and receives.

using BusSender = std::function<void()>;
Q_DECLARE_METATYPE(BusSender)

// A sender table: what to call, and every event the call must cause in
// arrival order. A test row compares CBusRecorder::journalAfter(send) with
// describe(expected).
void addSenderColumns();
void addSenderRow(const char *name, const BusSender &send, const QVector<ExpectedEvent> &expected);
void addSenderRow(const char *name, const BusSender &send, const ExpectedEvent &expected);

// An object's address as a payload field, the way a record crosses the bus.
inline qint64 address(const void *object)
{
    return EventAddress::toValue(object);
}

inline QByteArray addressPayload(const void *object)
{
    return CEventPayload::write(address(object));
}

// One T for the whole run: data rows hold addresses of the records in it,
// so it must outlive every event of a test.
template<typename T>
T &keptObjects()
{
    static T kept;
    return kept;
}
