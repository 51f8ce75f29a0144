#pragma once

#include "HttpMonitorData.h"

#include "CGlobalData.h"
#include "CPassportLoginServer.h"
#include "CTestEnvironment.h"
#include "CTestHttpServer.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

// What the HTTP library needs around it in a test: a private home, a
// published global data object with its sign-on holder, an allurl.ini whose
// passport URL points at the loopback server, and a monitor log that keeps
// its records to itself.
class CHttpTestWorld
{
public:
    static const char PassportPath[];

    CHttpTestWorld();
    ~CHttpTestWorld();

    bool start();
    // Points allurl.ini keys ("/group/key") at paths of the loopback server
    // and re-reads the table.
    bool pointUrls(const QMap<QString, QString> &keyToPath);

    // Forgets the replies and requests of the test before, and lets its
    // stalled replies go.
    void resetServer();

    CTestHttpServer &server() { return m_server; }

    // A worker's dispatch table: every status a reply can end with, crossed
    // with the worker's bodies (named; the one named "valid" is the only one
    // read as a success, and only with status 200). Adds the columns
    // status, body, resultCount (none for 480, one otherwise) and success.
    static void addDispatchRows(const QList<QPair<const char *, QByteArray>> &bodies);
    // The statuses of that table; 0 stands for a reply without a status,
    // the connection dropped.
    static QList<int> dispatchStatuses();
    // The loopback server's reply for one row of that table.
    static CTestHttpServer::Reply dispatchReply(int status, const QByteArray &body);
    // The status a row's monitor record is to show. A dropped reply sends
    // its headers before the connection ends; whether the client read them
    // first depends on the machine's load, so its record shows their 200 or
    // no status at all, and either is what the row expects.
    static QString recordStatus(const HttpMonitorData &record, int status);
    CPassportLoginServer &passport() { return m_passport; }
    CGlobalData &data() { return m_data; }

private:
    CTestEnvironment m_env;
    CTestHttpServer m_server;
    CGlobalData m_data;
    CPassportLoginServer m_passport;
};
