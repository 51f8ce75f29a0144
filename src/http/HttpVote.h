#pragma once

#include "VoteCreateData.h"
#include "VoteInfoData.h"
#include "VoteOptionSelectInfo.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class CHttpApiCall;
class CHttpCallData;

namespace Json {
class Value;
}

// The vote API: a page of votes, one vote's details, creating, removing and
// casting a vote, a vote's status before it is shared, and the voters of one
// option. One worker serves one request, answers it exactly once through the
// signal of that request and deletes itself; after an expired sign-on it
// answers nothing.
class HttpVote : public QObject
{
    Q_OBJECT

public:
    static const int ListTimeoutMs = 20000;
    static const int ResultTimeoutMs = 5000;

    // The status answer when the service's code is not understood; the
    // caller then does nothing.
    static const int UnknownStatus = -1;
    // voteStatus of a vote the service no longer has.
    static const int DeletedVoteStatus = 3;

    explicit HttpVote(QObject *parent = nullptr);

    // type 1: the votes the user took part in; 2: those the user launched.
    void getVoteList(int pageNo, int pageSize, int type);
    void getVoteInfo(const QString &voteId);
    void createVote(const VoteCreateData &vote);
    void removeVote(const QString &voteId);
    void sendVoteResult(const QString &voteId, const QStringList &optionIds);
    void getVoteStatus(const QString &voteId);
    void getVoteUser(const QString &voteId, const QString &optionId);

    // The own time-outs of the list and details requests and of casting;
    // ListTimeoutMs and ResultTimeoutMs unless set.
    void setListTimeout(int ms) { m_listTimeoutMs = ms; }
    void setResultTimeout(int ms) { m_resultTimeoutMs = ms; }

    // The readers of the replies. Each throws on a value of another type
    // than it reads, which turns the reply into the request's failure.
    static VoteInfoData resolveVoteData(const Json::Value &vote);
    static QList<VoteInfoData> readVoteList(const Json::Value &root, int *totalCount);
    // The vote of a details or cast reply: true with the vote of "data" for
    // code 0; false with a record holding only voteId and the deleted status
    // for code 1; false with an empty record otherwise.
    static bool readVoteAnswer(const Json::Value &root, const QString &voteId, VoteInfoData *vote);
    // The status reply's code as the caller reads it: 1 may be shared,
    // 2 may not, 3 deleted, UnknownStatus for anything else.
    static int readVoteStatus(const Json::Value &root);
    static QList<VoteOptionSelectInfo> readVoteUsers(const Json::Value &root);

signals:
    void signal_getVoteListFinished(bool bSucced, int nType, int nPageNumber, int nPageSize, int nTotalCount,
                                    QList<VoteInfoData> voteDataList);
    void signal_getVoteInfoFinished(bool bSucced, QString strVoteId, VoteInfoData voteInfo);
    void signal_createVoteFinished(bool bSucced, QString strVoteId);
    void signal_removeVoteFinished(bool bSucced, QString strVoteId);
    void signal_sendVoteResultFinished(bool bSucced, QString strVoteId, VoteInfoData voteInfo);
    void signal_getVoteStatusFinished(int nCode, QString strVoteId);
    void signal_getVoteUserFinished(bool bSucced, QList<VoteOptionSelectInfo> list, int nCode = 0);

private:
    using VoteAnswerSignal = void (HttpVote::*)(bool, QString, VoteInfoData);

    static CHttpCallData describe(const QString &operation, const QString &url, const QString &failureReason);
    void resolveVoteListJson(const Json::Value &root);
    void resolveVoteUserJson(const Json::Value &root);
    void sendVoteAnswerCall(CHttpCallData call, VoteAnswerSignal answer);
    void listFailed();

    CHttpApiCall *m_call;
    int m_pageNo = 0;
    int m_pageSize = 0;
    int m_type = 0;
    QString m_voteId;
    int m_listTimeoutMs = ListTimeoutMs;
    int m_resultTimeoutMs = ResultTimeoutMs;
};
