#pragma once

#include "CHttpTestWorld.h"
#include "CTestSignedInUser.h"
#include "ProxyConfig.h"
#include "VoteInfoData.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>

// What the vote windows need around them in a test: the loopback service
// with every vote API, the object storage for option pictures and uploads,
// and a signed-in user ("me", shown as "Me", card id "me-card") who is
// online. One world per test class; each test signs the user in afresh.
class CVoteTestWorld
{
public:
    static const char ListPath[];
    static const char InfoPath[];
    static const char CreatePath[];
    static const char RemovePath[];
    static const char CastPath[];
    static const char VotersPath[];
    static const char DownloadPath[];
    static const char UploadPath[];
    static const char StoragePrefix[];
    static const char MyJid[];
    static const char MyName[];
    static const char MyCardId[];

    CVoteTestWorld();
    ~CVoteTestWorld();

    // Starts the service and points allurl.ini at it.
    bool start();
    // A fresh user and service for one test.
    void beginTest();
    void endTest();

    CTestHttpServer &server() { return m_http.server(); }
    CTestSignedInUser *user() const { return m_user.get(); }
    // The user's votePic folder.
    QString pictureFolder() const;

    // Every object of the storage is a picture; ids starting with "gone"
    // are not there, ids starting with "junk" hold bytes that are no picture.
    void serveOptionPictures(const QByteArray &pictureBytes);

    // A vote as the service lists it; options are (id, title) pairs.
    static QJsonObject voteJson(const QString &id, const QString &title, int status = 1,
                                const QString &userId = QStringLiteral("other"), int optionCount = 2);
    static QByteArray listReply(const QList<QJsonObject> &votes, int total);
    // count votes "v<first>"... of a list of total.
    static QByteArray pageReply(int first, int count, int total);
    static QByteArray answerReply(const QJsonObject &vote);

    // A vote record for the windows that take one directly.
    static VoteInfoData vote(const QString &id, int status, const QString &userId, int voteType = 1,
                             const QStringList &optionIds = { QStringLiteral("o1"), QStringLiteral("o2") });

private:
    CHttpTestWorld m_http;
    std::unique_ptr<CTestSignedInUser> m_user;
    ProxyConfig m_account;
};
