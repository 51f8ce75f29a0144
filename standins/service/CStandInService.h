#pragma once

#include "CLoopbackHttpRequest.h"

#include <QByteArray>
#include <QString>

#include <memory>

class CLoopbackHttpServer;
class CStandInDemoData;
class CStandInVotes;

// A stand-in of the IM service for runs of the build tree: an HTTP server
// on 127.0.0.1 that answers the workbench's, the favourites', the
// reminders', the feed's and the votes' calls, the download point and the
// object storage from the demo data set, at the paths the build tree's
// allurl.ini names. Not part of the client: the stand-in sign-in starts it.
class CStandInService
{
public:
    // The answer to one request.
    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        QList<CLoopbackHttpRequest::Header> headers;
    };

    // The demo data set of the folder (the one built into the stand-ins
    // when empty), for a signed-in user, its times moved to now.
    explicit CStandInService(const QString &userId, const QString &dataFolder = QString());
    ~CStandInService();
    CStandInService(const CStandInService &) = delete;
    CStandInService &operator=(const CStandInService &) = delete;

    // Listens on 127.0.0.1 at the port (0: any free one); false with
    // errorString() when the data set cannot be read or the port is taken.
    // Addresses in the answers name the port listened on.
    bool start(quint16 port = DefaultPort);
    void stop();
    QString errorString() const;
    quint16 port() const;
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;

    // The answer to a request, as the server gives it; for tests.
    Reply answer(const CLoopbackHttpRequest &request);

    // The port of the build tree's allurl.ini.
    static const quint16 DefaultPort;
    static QString urlOf(quint16 port);

private:
    Reply answerApplications(const CLoopbackHttpRequest &request);
    Reply answerFavorites(const CLoopbackHttpRequest &request);
    Reply answerVotes(const CLoopbackHttpRequest &request);
    Reply answerFeed(const CLoopbackHttpRequest &request);
    Reply answerDownloadPoint(const CLoopbackHttpRequest &request);
    Reply answerFile(const CLoopbackHttpRequest &request);

    QString m_error;
    std::unique_ptr<CLoopbackHttpServer> m_server;
    std::unique_ptr<CStandInDemoData> m_data;
    std::unique_ptr<CStandInVotes> m_votes;
};
