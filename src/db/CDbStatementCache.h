#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// Prepared statements kept for their next use on the connection they were
// prepared on. Preparing a statement costs about as much as running a small
// one, and a batch runs the same few texts thousands of times; only the
// connections that the library opens and closes itself take part, because
// a kept statement has to be dropped before its connection closes.
//
// A statement is taken out while in use and given back afterwards, so two
// statements of the same text alive at once never share a cursor.
class CDbStatementCache
{
public:
    // Statements on the open connection are kept from now on.
    static void enable(const QSqlDatabase &database);
    // Drops what the named connection kept; called before it closes.
    static void forget(const QString &connectionName);

    // A prepared, forward-only statement of the text on the connection: one
    // kept from before when it was last run with as many values, otherwise a
    // fresh one. prepared is false when the text did not prepare.
    static QSqlQuery take(const QSqlDatabase &database, const QString &text, int valueCount, bool *prepared);
    // Keeps the statement for the next take, unless its connection is not
    // kept (any more) or already holds one of the text.
    static void give(const QString &connectionName, const QString &text, int valueCount, QSqlQuery &query);
};
