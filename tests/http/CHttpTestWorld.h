#pragma once

#include "CGlobalData.h"
#include "CPassportLoginServer.h"
#include "CTestEnvironment.h"
#include "CTestHttpServer.h"

#include <QList>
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
    // Points further allurl.ini keys ("/Group/name") at paths of the
    // loopback server, beside the passport URL.
    bool setUrls(const QList<QPair<QString, QString>> &keyToPath);

    CTestHttpServer &server() { return m_server; }
    CPassportLoginServer &passport() { return m_passport; }

private:
    CTestEnvironment m_env;
    CTestHttpServer m_server;
    CGlobalData m_data;
    CPassportLoginServer m_passport;
};
