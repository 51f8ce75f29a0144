/*
 * Builds the QtTest data table for sender tests: two columns, then rows of a sender and its
 * expected events. A single expected event becomes a one-item list.
 */
#include "BusTestHelpers.h"

#include <QtTest>

void addSenderColumns()
{
    QTest::addColumn<BusSender>("send");
    QTest::addColumn<QVector<ExpectedEvent>>("expected");
}

void addSenderRow(const char *name, const BusSender &send, const QVector<ExpectedEvent> &expected)
{
    QTest::newRow(name) << send << expected;
}

void addSenderRow(const char *name, const BusSender &send, const ExpectedEvent &expected)
{
    addSenderRow(name, send, QVector<ExpectedEvent>{expected});
}
