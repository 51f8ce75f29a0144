/*
 * Sends the service's status, comment, praise, notice, topic and forum-administration requests and
 * turns each reply into one done signal. Each public method stores the caller's ids and request
 * type in member fields, builds a form call with describe, and passes it to send, which adds the
 * 490 check to the failure path and hands the call to m_call. Most JSON answers pass through
 * readEnvelope, which checks "code", may raise signal_inblack, and hands "data" to a reader from
 * CDynamicStatusReader. The done signals read the member fields when the answer arrives, so a
 * request started before the previous one has answered changes the ids the earlier signal reports.
 */
#include "HttpDynamicFun.h"

#include "CDynamicStatusReader.h"
#include "CHttpApiCall.h"
#include "CHttpCallData.h"
#include "CUrlInfo.h"


#include <jsoncpp/json/json.h>

namespace {

using HttpDynamicReader = CDynamicStatusReader;

// The server reads the lists of a new status as comma-separated texts; an
// empty first item leaves no leading comma.
QString httpDynamicJoin(const QStringList &items)
{
    QString joined;
    for (const QString &item : items) {
        // Only empty items before the first non-empty one vanish: {"", "a", "b"} gives "a,b", but
        // {"a", "", "b"} gives "a,,b".
        if (!joined.isEmpty())
            joined += QLatin1Char(',');
        joined += item;
    }
    return joined;
}

// Flattens each rect to its width then its height and drops the position: 100x50 and 30x40 give
// "100,50,30,40", and an empty list gives an empty string.
QString httpDynamicRects(const QList<QRect> &rects)
{
    QStringList numbers;
    for (const QRect &rect : rects)
        numbers << QString::number(rect.width()) << QString::number(rect.height());
    return numbers.join(QLatin1Char(','));
}

// Keeps only each rect's size. publishDynamic uses it to fill the echoed record's picture
// dimensions.
QList<QSize> httpDynamicSizes(const QList<QRect> &rects)
{
    QList<QSize> sizes;
    for (const QRect &rect : rects)
        sizes << rect.size();
    return sizes;
}

// The share part of a new status as its "info" text; a kind that cannot
// be published (a video, an unknown one) sends an empty one.
QString httpDynamicShareInfo(const DynamicRequestData &data)
{
    // Uses the same type codes as the switch in publishDynamic, 1, 2, 4 and 5. Any other code, 0
    // and 3 included, gives an empty text, and publishDynamic reads that empty text as "no share
    // to record".
    switch (data.getType()) {
    case 1:
        return data.getShareTopic().toJson();
    case 2:
        return data.getShareService().toJson();
    case 4:
        return data.getShareVote().toJson();
    case 5:
        return data.getShareLink().toJson();
    default:
        return QString();
    }
}

// An empty value leaves the field out of the form rather than sending it blank. For example, an
// empty count sends no "count" field at all.
void httpDynamicAddIfSet(CHttpFormBody &form, const char *name, const QString &value)
{
    if (!value.isEmpty())
        form.add(QLatin1String(name), value);
}

} // namespace

HttpDynamicFun::HttpDynamicFun(QObject *parent, QNetworkAccessManager *manager)
    : QObject(parent)
    , m_call(new CHttpApiCall(this))
{
    Q_UNUSED(manager)
}

// ---------------------------------------------------------------------------
// The frame every operation shares.

CHttpCallData HttpDynamicFun::describe(const char *operation, const QString &url) const
{
    // Each operation gets a call name built from its tag: "GetDynamic" gives
    // "HttpDynamicFun::slot_GetDynamicFinished". The form starts empty and the caller fills it in.
    // The session timeout comes from m_sessionTimeoutMs, read when the call is built.
    CHttpCallData call;
    call.name = QStringLiteral("HttpDynamicFun::slot_%1Finished").arg(QLatin1String(operation));
    call.url = url;
    call.refreshOn302 = true;
    // The caller waits for an answer even when the sign-on has ended.
    call.failOnSignOnEnd = true;
    call.sessionTimeoutMs = m_sessionTimeoutMs;
    return call;
}

// Takes the call by value so it can attach the handlers without touching the caller's copy. Every
// operation's failure passes through the wrapper first: if the last reply's status is 490,
// signal_UserAuthorityError is raised before the caller's own failure handler runs, and that
// handler still runs.
void HttpDynamicFun::send(CHttpCallData call, const JsonReader &onJson, const Failure &onFailure)
{
    call.onJson = onJson;
    call.onFailure = [this, onFailure] {
        if (m_call->lastReply().status == 490)
            emit signal_UserAuthorityError(QStringLiteral("490"));
        onFailure();
    };
    m_call->send(call);
}

// Reads the status of the last reply m_call holds. It is only meaningful inside a failure handler,
// where that reply is the one that just failed.
int HttpDynamicFun::replyStatus() const
{
    return m_call->lastReply().status;
}

// Records the service's code together with the raw reply body as m_call's result error. Callers
// invoke it before their failure handlers run, so the error is already set when the failure signal
// goes out.
void HttpDynamicFun::refuse(int code)
{
    m_call->setResultError(QString::number(code), QString::fromUtf8(m_call->lastReply().body));
}

// Returns false and leaves code unchanged when "code" is not one the reader accepts. Every caller
// treats that case as a failed request.
bool HttpDynamicFun::takeCode(const Json::Value &root, int &code)
{
    const Json::Value &value = root["code"];
    if (!HttpDynamicReader::isCode(value))
        return false;
    code = value.asInt();
    return true;
}

// Checks run in a fixed order: a missing code fails; the black-list code with ChecksBlackList
// raises only signal_inblack, so neither read nor fail runs and no done signal follows; any other
// non-zero code is refused and fails; null data fails unless EmptyDataSucceeds is set; only then
// does read get "data".
void HttpDynamicFun::readEnvelope(const Json::Value &root, int rules, const DataReader &read, const Failure &fail)
{
    int code = 0;
    if (!takeCode(root, code)) {
        fail();
        return;
    }
    // Without ChecksBlackList, the black-list code is not special. It falls to the next branch and
    // is refused like any other non-zero code.
    if (code == CodeInBlackList && (rules & ChecksBlackList)) {
        emit signal_inblack(m_nSendReqType);
        return;
    }
    if (code != 0) {
        refuse(code);
        fail();
        return;
    }
    const Json::Value &data = root["data"];
    if (data.isNull() && !(rules & EmptyDataSucceeds)) {
        fail();
        return;
    }
    read(data);
}

// ---------------------------------------------------------------------------
// Status reads.

void HttpDynamicFun::sendStatusList(const char *operation, const QString &url, const CHttpFormBody &form,
                                    int listKind, const ListAnswer &answer)
{
    // Every list read checks the black list. Only the hot list also accepts a missing "data" as
    // success. A transport failure and an envelope failure both answer false with an empty list.
    CHttpCallData call = describe(operation, url);
    call.form = form;
    const int rules = ChecksBlackList | (listKind == HttpDynamicReader::HotList ? EmptyDataSucceeds : 0);
    send(
        call,
        [this, rules, listKind, answer](const Json::Value &root) {
            readEnvelope(
                root, rules,
                [answer, listKind](const Json::Value &data) {
                    // Only the hot list may come without data: then it is empty.
                    QList<DynamicResponseData> list;
                    if (!data.isNull())
                        list = HttpDynamicReader::readList(data, HttpDynamicReader::ListKind(listKind));
                    answer(true, list);
                },
                [answer] { answer(false, QList<DynamicResponseData>()); });
        },
        [answer] { answer(false, QList<DynamicResponseData>()); });
}

// The request type and the chosen id are kept in members because resolveGetDynamicJson and
// getDynamicFailed read them back when the reply comes in.
void HttpDynamicFun::getDynamic(DynamicRequestData data, int nSendReqType)
{
    m_nSendReqType = nSendReqType;
    m_reqType = data.getReqType();
    // The most specific of the three names the list.
    m_strId = data.getUid();
    if (!data.getTopicId().isEmpty())
        m_strId = data.getTopicId();
    if (!data.getStatusUid().isEmpty())
        m_strId = data.getStatusUid();

    QString url;
    if (m_reqType == DynamicRequestData::UserTimeline)
        url = CUrlInfo::getDynamicUrl();
    else if (m_reqType == DynamicRequestData::TopicTimeline)
        url = CUrlInfo::getTopicDynamicUrl();

    CHttpCallData call = describe("GetDynamic", url);
    // nickNum is always sent as 20, whatever the caller passes.
    call.form.add(QStringLiteral("nickNum"), 20);
    httpDynamicAddIfSet(call.form, "topicId", data.getTopicId());
    httpDynamicAddIfSet(call.form, "count", data.getCount());
    httpDynamicAddIfSet(call.form, "lastId", data.getLastId());
    httpDynamicAddIfSet(call.form, "uidReq", data.getStatusUid());
    // withComments is always true; isForum follows the caller's data.
    call.form.addBool(QStringLiteral("withComments"), true).addBool(QStringLiteral("isForum"), data.getIsForum());
    send(
        call, [this](const Json::Value &root) { resolveGetDynamicJson(root); },
        [this] { getDynamicFailed(); });
}

// The statuses are always read as an owner list. Only a topic timeline also reads the topic record
// for m_strId; other kinds emit an empty TopicData.
void HttpDynamicFun::resolveGetDynamicJson(const Json::Value &root)
{
    readEnvelope(
        root, ChecksBlackList,
        [this](const Json::Value &data) {
            const QList<DynamicResponseData> list = HttpDynamicReader::readList(data, HttpDynamicReader::OwnerList);
            const TopicData topic = m_reqType == DynamicRequestData::TopicTimeline
                                        ? HttpDynamicReader::readListTopic(data, m_strId)
                                        : TopicData();
            emit signal_getDynamicDone(true, m_strId, m_reqType, m_nSendReqType, list, topic, 0);
        },
        [this] { getDynamicFailed(); });
}

// Emits with the same stored id and types as a success would, so the listener can match the
// failure to its request.
void HttpDynamicFun::getDynamicFailed()
{
    emit signal_getDynamicDone(false, m_strId, m_reqType, m_nSendReqType, QList<DynamicResponseData>(), TopicData(),
                               0);
}

// m_strId holds the status id here, so the failure handler can return a record that carries only
// that id.
void HttpDynamicFun::getDynamicById(DynamicRequestData data, int nSendReqType)
{
    m_nSendReqType = nSendReqType;
    m_strId = data.getStatusId();

    CHttpCallData call = describe("getDynamicById", CUrlInfo::getShowByIdUrl());
    call.form.add(QStringLiteral("statusId"), data.getStatusId())
        .add(QStringLiteral("statusUid"), data.getStatusUid());
    httpDynamicAddIfSet(call.form, "count", data.getCount());
    call.form.addBool(QStringLiteral("isForum"), data.getIsForum());
    // Shared by the transport failure and the envelope failure; both emit a record whose only
    // field set is its id.
    const auto failed = [this] {
        DynamicResponseData record;
        record.setId(m_strId);
        emit signal_getDynamicByIdDone(false, m_nSendReqType, record);
    };
    send(
        call,
        [this, failed](const Json::Value &root) {
            // A single status is no list: the black list is an ordinary refusal.
            readEnvelope(
                root, 0,
                [this](const Json::Value &data) {
                    const DynamicResponseData status = HttpDynamicReader::readSingle(data, m_nSendReqType);
                    emit signal_getDynamicByIdDone(true, m_nSendReqType, status);
                },
                failed);
        },
        failed);
}

// autoFresh is sent only when it is true, so an ordinary load leaves the field out instead of
// sending false.
void HttpDynamicFun::getHomeTimeline(DynamicRequestData data, bool bAutoFresh, int nSendReqType)
{
    m_nSendReqType = nSendReqType;
    CHttpFormBody form;
    httpDynamicAddIfSet(form, "count", data.getCount());
    httpDynamicAddIfSet(form, "lastId", data.getLastId());
    form.addBool(QStringLiteral("withComments"), true);
    if (bAutoFresh)
        form.addBool(QStringLiteral("autoFresh"), true);
    form.addBool(QStringLiteral("isForum"), data.getIsForum());
    sendStatusList("getHomeTimeline", CUrlInfo::getHomeTimelineUrl(), form, HttpDynamicReader::HomeTimelineList,
                   [this](bool ok, const QList<DynamicResponseData> &list) {
                       emit signal_getHomeTimelineFinished(ok, m_nSendReqType, list);
                   });
}

// Unlike the home timeline, count is always sent here, even when it is empty.
void HttpDynamicFun::getSquareList(DynamicRequestData data, bool bAutoFresh, int nSendReqType)
{
    m_nSendReqType = nSendReqType;
    CHttpFormBody form;
    httpDynamicAddIfSet(form, "lastId", data.getLastId());
    form.addBool(QStringLiteral("withComments"), true);
    if (bAutoFresh)
        form.addBool(QStringLiteral("autoFresh"), true);
    form.add(QStringLiteral("count"), data.getCount()).addBool(QStringLiteral("isForum"), data.getIsForum());
    sendStatusList("getSquareList", CUrlInfo::getSquareListUrl(), form, HttpDynamicReader::SquareList,
                   [this](bool ok, const QList<DynamicResponseData> &list) {
                       emit signal_getSquareListFinished(ok, m_nSendReqType, list);
                   });
}

// offset and count are always sent. Because this is the hot list, a reply with no "data" still
// succeeds, with an empty list.
void HttpDynamicFun::getHotStatus(DynamicRequestData data, int nSendReqType)
{
    m_nSendReqType = nSendReqType;
    CHttpFormBody form;
    form.add(QStringLiteral("offset"), data.getOffset())
        .add(QStringLiteral("count"), data.getCount())
        .addBool(QStringLiteral("withComments"), true)
        .addBool(QStringLiteral("isForum"), data.getIsForum());
    sendStatusList("getHotStatus", CUrlInfo::getHotStatusUrl(), form, HttpDynamicReader::HotList,
                   [this](bool ok, const QList<DynamicResponseData> &list) {
                       emit signal_getHotStatusDone(ok, m_nSendReqType, list);
                   });
}

// Leaves m_nSendReqType alone, and its signal carries only the result and the list.
void HttpDynamicFun::getForumEssenseStatus(DynamicRequestData data)
{
    CHttpFormBody form;
    form.add(QStringLiteral("offset"), data.getOffset()).add(QStringLiteral("count"), data.getCount());
    sendStatusList("getForumEssenseStatus", CUrlInfo::getForumEssenceStatusUrl(), form, HttpDynamicReader::EssenceList,
                   [this](bool ok, const QList<DynamicResponseData> &list) {
                       emit signal_getForumEssenseStatusFinished(ok, list);
                   });
}

// A reply without "data" still succeeds; the record then stays default-built, and no latest status
// id is set on it.
void HttpDynamicFun::getLatestStatusId(bool isForum, int nSendReqType)
{
    m_nSendReqType = nSendReqType;
    CHttpCallData call = describe("getLatestStatusId", CUrlInfo::getLatestStatusIdUrl());
    call.form.addBool(QStringLiteral("isForum"), isForum);
    const auto failed = [this] { emit signal_getLatestStatusIdDone(false, m_nSendReqType, DynamicResponseData()); };
    send(
        call,
        [this, failed](const Json::Value &root) {
            readEnvelope(
                root, ChecksBlackList | EmptyDataSucceeds,
                [this](const Json::Value &data) {
                    DynamicResponseData record;
                    if (!data.isNull())
                        record.setLatestStatusId(HttpDynamicReader::integer(data["statusId"]));
                    emit signal_getLatestStatusIdDone(true, m_nSendReqType, record);
                },
                failed);
        },
        failed);
}

// ---------------------------------------------------------------------------
// Status writes.

void HttpDynamicFun::publishDynamic(DynamicRequestData data, int nSendReqType)
{
    // m_repData is reset and filled with what the user wrote. On success,
    // resolvePublishDynamicJson can then return a complete record, and only the id and creation
    // time come from the service.
    m_nSendReqType = nSendReqType;
    m_repData = DynamicResponseData();
    m_repData.setContent(data.getContent());
    m_repData.setTitle(data.getTitle());
    m_repData.setPictures(data.getPicUrls());
    m_repData.setPictureSizes(data.getPicSizes());
    m_repData.setPictureDimensions(httpDynamicSizes(data.getPicRects()));
    m_repData.setUid(data.getUid());
    m_repData.setNick(data.getNick());
    m_repData.setTopicId(data.getTopicId());
    switch (data.getType()) {
    case 1:
        m_repData.setShareTopic(data.getShareTopic());
        break;
    case 2:
        m_repData.setShareService(data.getShareService());
        break;
    case 4:
        m_repData.setShareVote(data.getShareVote());
        break;
    case 5:
        m_repData.setShareLink(data.getShareLink());
        break;
    default:
        break;
    }
    // The record's type is set only when a share text exists. For example, type 3 leaves the
    // record untyped, while the form below still sends type 3 with an empty "info".
    if (!httpDynamicShareInfo(data).isEmpty())
        m_repData.setType(QString::number(data.getType()));

    CHttpCallData call = describe("publishDynamic", CUrlInfo::getPublishDynamicUrl());
    // Publishing, commenting and praising all send this clientType header; the read requests do
    // not.
    call.rawHeaders << qMakePair(QByteArray("clientType"), QByteArray("WINDOWS"));
    call.form.add(QStringLiteral("nick"), data.getNick());
    httpDynamicAddIfSet(call.form, "topicId", data.getTopicId());
    httpDynamicAddIfSet(call.form, "content", data.getContent());
    httpDynamicAddIfSet(call.form, "title", data.getTitle());
    if (!data.getPicUrls().isEmpty())
        call.form.add(QStringLiteral("picUrls"), httpDynamicJoin(data.getPicUrls()));
    if (!data.getPicSizes().isEmpty())
        call.form.add(QStringLiteral("picSizes"), httpDynamicJoin(data.getPicSizes()));
    if (!data.getPicRects().isEmpty())
        call.form.add(QStringLiteral("picRects"), httpDynamicRects(data.getPicRects()));
    if (data.getType() != 0)
        call.form.add(QStringLiteral("type"), data.getType()).add(QStringLiteral("info"), httpDynamicShareInfo(data));
    send(
        call, [this](const Json::Value &root) { resolvePublishDynamicJson(root); },
        [this] {
            // A request too large for the service has a code of its own;
            // a status that says nothing of the request gives the generic one.
            const int status = replyStatus();
            // Example: 413 gives RepCodeTooLarge; 200, 302 or 0 give RepCodeFailed; 500 is passed
            // on as repCode 500.
            if (status == 413)
                publishFailed(RepCodeTooLarge);
            else
                publishFailed(status == 200 || status == 302 || status == 0 ? RepCodeFailed : status);
        });
}

// Reads the envelope here rather than through readEnvelope, so the black-list code gets no special
// handling. Any non-zero code reaches the caller as the repCode itself.
void HttpDynamicFun::resolvePublishDynamicJson(const Json::Value &root)
{
    int code = 0;
    if (!takeCode(root, code)) {
        publishFailed(RepCodeFailed);
        return;
    }
    if (code != 0) {
        refuse(code);
        publishFailed(code);
        return;
    }
    const Json::Value &data = root["data"];
    if (data.isNull()) {
        publishFailed(RepCodeFailed);
        return;
    }
    // Starts from the draft kept in publishDynamic and adds the service's id and creation time.
    // The read count and every flag are reset, as for a status nobody has seen yet.
    DynamicResponseData published = m_repData;
    published.setId(HttpDynamicReader::decimal(data["statusId"]));
    published.setCreate(HttpDynamicReader::decimal(data["createTime"]));
    published.setReadCount(0);
    published.setSticky(false);
    published.setEssense(false);
    published.setInStickyList(false);
    emit signal_publishDynamicDone(true, 0, m_nSendReqType, published);
}

void HttpDynamicFun::publishFailed(int repCode)
{
    // A failure always comes with an empty record, never with the draft.
    emit signal_publishDynamicDone(false, repCode, m_nSendReqType, DynamicResponseData());
}

void HttpDynamicFun::deleteDynamic(DynamicRequestData data, int nSendReqType)
{
    m_nSendReqType = nSendReqType;
    // m_strId has to be set before the check below, because the failed handler reads it.
    m_strId = data.getStatusId();
    const auto failed = [this] { emit signal_deleteDynamicDone(false, m_strId, m_nSendReqType); };
    CHttpCallData call = describe("DeleteDynamic", CUrlInfo::getDeleteDynamicUrl());
    // "0" is the id of a status that never reached the service.
    if (m_strId == QLatin1String("0")) {
        // This handler is attached directly instead of through send, so the 490 check in send's
        // wrapper does not apply to this path.
        call.onFailure = failed;
        m_call->failUnsent(call);
        return;
    }
    call.form.add(QStringLiteral("statusUid"), data.getStatusUid()).add(QStringLiteral("statusId"), m_strId);
    send(
        call,
        [this, failed](const Json::Value &root) {
            // The envelope is read by hand because any "data" is ignored; only the code decides
            // the result.
            int code = 0;
            if (!takeCode(root, code)) {
                failed();
                return;
            }
            // Gone already is what the caller wanted.
            if (code == 0 || code == CodeAlreadyDeleted) {
                emit signal_deleteDynamicDone(true, m_strId, m_nSendReqType);
                return;
            }
            // Any other code is recorded as the result error before the failure signal goes out.
            refuse(code);
            failed();
        },
        failed);
}

void HttpDynamicFun::updateDynamic(DynamicRequestData data, int nSendReqType)
{
    m_nSendReqType = nSendReqType;
    // m_strId holds the caller's request id here, not a status id. statusIds goes to the service
    // as a single value, just as the caller gave it.
    m_strId = data.getRequestId();
    CHttpCallData call = describe("updateDynamic", CUrlInfo::getUpdateCommentCountUrl());
    call.form.add(QStringLiteral("statusIds"), data.getStatusIds()).add(QStringLiteral("nickNum"), 20);
    const auto failed = [this] {
        emit signal_updateDynamicDone(false, m_strId, m_nSendReqType, QList<DynamicResponseData>());
    };
    send(
        call,
        [this, failed](const Json::Value &root) {
            readEnvelope(
                root, 0,
                [this](const Json::Value &data) {
                    // The refreshed statuses come from readRefreshed and are passed on exactly as
                    // it returns them.
                    const QList<DynamicResponseData> statuses = HttpDynamicReader::readRefreshed(data);
                    emit signal_updateDynamicDone(true, m_strId, m_nSendReqType, statuses);
                },
                failed);
        },
        failed);
}

// ---------------------------------------------------------------------------
// Comments and praise.

void HttpDynamicFun::keepCommentIds(const DynamicRequestData &data, int nSendReqType)
{
    // Shared by the comment, comment-deletion, praise and comment-content requests. Each of their
    // signals reports the request id and the status id stored here.
    m_nSendReqType = nSendReqType;
    m_strId = data.getRequestId();
    m_strStatusId = data.getStatusId();
}

void HttpDynamicFun::commentDynamic(DynamicRequestData data, int nSendReqType)
{
    keepCommentIds(data, nSendReqType);
    // The draft echoes the comment, so a success can return it together with the service's comment
    // id and time.
    m_repData = DynamicResponseData();
    m_repData.setUid(data.getUid());
    m_repData.setNick(data.getNick());
    m_repData.setComment(data.getContent());
    m_repData.setReplyCmtId(data.getReplyCmtId());
    m_repData.setCommenterUid(data.getCommentUid());
    m_repData.setCommenterNick(data.getCommentNick());
    m_repData.setStatusUid(data.getStatusUid());

    CHttpCallData call = describe("commentDynamic", CUrlInfo::getCommentDynamicUrl());
    call.rawHeaders << qMakePair(QByteArray("clientType"), QByteArray("WINDOWS"));
    // uid and nick name the person commenting. replyNick is taken from the data's nick, and
    // replyCMTId from its reply comment id.
    call.form.add(QStringLiteral("statusId"), m_strStatusId)
        .add(QStringLiteral("statusUid"), data.getStatusUid())
        .add(QStringLiteral("uid"), data.getCommentUid())
        .add(QStringLiteral("nick"), data.getCommentNick())
        .add(QStringLiteral("replyCMTId"), data.getReplyCmtId())
        .add(QStringLiteral("replyNick"), data.getNick())
        .add(QStringLiteral("comment"), data.getContent());
    send(
        call, [this](const Json::Value &root) { resolveCommentDynamicJson(root); },
        [this] { commentFailed(replyStatus() == 413 ? RepCodeTooLarge : RepCodeFailed); });
}

void HttpDynamicFun::resolveCommentDynamicJson(const Json::Value &root)
{
    int code = 0;
    if (!takeCode(root, code)) {
        commentFailed(RepCodeFailed);
        return;
    }
    // A refused comment is emitted with the service's code and the unsent draft. The other failure
    // paths go through commentFailed, which sends an empty record.
    if (code != 0) {
        refuse(code);
        emit signal_commentDynamicDone(false, code, m_nSendReqType, m_strId, m_strStatusId, m_repData);
        return;
    }
    const Json::Value &data = root["data"];
    if (data.isNull()) {
        commentFailed(RepCodeFailed);
        return;
    }
    DynamicResponseData comment = m_repData;
    comment.setCommentId(HttpDynamicReader::decimal(data["cmtId"]));
    comment.setCreate(HttpDynamicReader::decimal(data["createTime"]));
    emit signal_commentDynamicDone(true, 0, m_nSendReqType, m_strId, m_strStatusId, comment);
}

// Reports the stored ids with an empty record.
void HttpDynamicFun::commentFailed(int repCode)
{
    emit signal_commentDynamicDone(false, repCode, m_nSendReqType, m_strId, m_strStatusId, DynamicResponseData());
}

void HttpDynamicFun::deleteComment(DynamicRequestData data, int nSendReqType)
{
    keepCommentIds(data, nSendReqType);
    CHttpCallData call = describe("deleteComment", CUrlInfo::getDeleteCommentUrl());
    call.form.add(QStringLiteral("statusUid"), data.getStatusUid())
        .add(QStringLiteral("statusId"), m_strStatusId)
        .add(QStringLiteral("cmtId"), data.getReplyCmtId());
    // errorCode is -1 when no code could be read or the request failed, and otherwise the
    // service's code. ok is true only when that code is 0.
    const auto answer = [this](bool ok, int errorCode) {
        emit signal_deleteCommentDone(ok, errorCode, m_strStatusId, m_strId, m_nSendReqType);
    };
    send(
        call,
        [this, answer](const Json::Value &root) {
            int code = 0;
            if (!takeCode(root, code)) {
                answer(false, -1);
                return;
            }
            if (code != 0)
                refuse(code);
            answer(code == 0, code);
        },
        [answer] { answer(false, -1); });
}

void HttpDynamicFun::praiseDynamic(DynamicRequestData data, int nSendReqType)
{
    keepCommentIds(data, nSendReqType);
    CHttpCallData call = describe("praiseDynamic", CUrlInfo::getPraiseDynamicUrl());
    call.rawHeaders << qMakePair(QByteArray("clientType"), QByteArray("WINDOWS"));
    // The praised person's uid and nick come from the status owner's fields; praiseNick is the
    // data's own nick.
    call.form.add(QStringLiteral("statusId"), m_strStatusId)
        .add(QStringLiteral("praiseNick"), data.getNick())
        .add(QStringLiteral("bePraiseUid"), data.getStatusUid())
        .add(QStringLiteral("bePraiseNick"), data.getStatusNick());
    send(
        call, [this](const Json::Value &root) { resolvePraiseJson(root, true); },
        [this] { praiseFailed(RepCodeFailed, true); });
}

void HttpDynamicFun::cancelPraise(DynamicRequestData data, int nSendReqType)
{
    keepCommentIds(data, nSendReqType);
    CHttpCallData call = describe("cancelPraise", CUrlInfo::getCancelPraiseUrl());
    // Withdrawing a praise sends only the status id and its owner's uid, with no clientType
    // header.
    call.form.add(QStringLiteral("statusId"), m_strStatusId).add(QStringLiteral("statusUid"), data.getStatusUid());
    send(
        call, [this](const Json::Value &root) { resolvePraiseJson(root, false); },
        [this] { praiseFailed(RepCodeFailed, false); });
}

// Praise and its withdrawal answer beside "code", not under "data".
void HttpDynamicFun::resolvePraiseJson(const Json::Value &root, bool isPraise)
{
    int code = 0;
    if (!takeCode(root, code)) {
        praiseFailed(RepCodeFailed, isPraise);
        return;
    }
    if (code != 0) {
        refuse(code);
        praiseFailed(code, isPraise);
        return;
    }
    // Both answers take the praise count from the top level. Only a praise also reads the new
    // praise's id from "id".
    const int praiseCount = HttpDynamicReader::integer(root["countPraise"]);
    if (isPraise)
        emit signal_praiseDynamicDone(true, 0, m_strId, m_strStatusId, m_nSendReqType,
                                      HttpDynamicReader::decimal(root["id"]), praiseCount);
    else
        emit signal_cancelPraiseDone(true, 0, m_strId, m_strStatusId, m_nSendReqType, praiseCount);
}

// A failed praise reports an empty id and a count of 0. A failed withdrawal reports only the count
// of 0.
void HttpDynamicFun::praiseFailed(int repCode, bool isPraise)
{
    if (isPraise)
        emit signal_praiseDynamicDone(false, repCode, m_strId, m_strStatusId, m_nSendReqType, QString(), 0);
    else
        emit signal_cancelPraiseDone(false, repCode, m_strId, m_strStatusId, m_nSendReqType, 0);
}

void HttpDynamicFun::getCommentContent(DynamicRequestData data, int nSendReqType)
{
    keepCommentIds(data, nSendReqType);
    // The owner's uid is kept so that both the success and the failure signal can report it.
    m_strDynamicOwnerUid = data.getStatusUid();
    CHttpCallData call = describe("getCommentContent", CUrlInfo::getCommentContentUrl());
    call.form.add(QStringLiteral("statusUid"), m_strDynamicOwnerUid).add(QStringLiteral("statusId"), m_strStatusId);
    httpDynamicAddIfSet(call.form, "count", data.getCount());
    httpDynamicAddIfSet(call.form, "lastId", data.getLastId());
    const auto failed = [this] {
        emit signal_getCommentContentDone(false, m_strId, m_strStatusId, m_nSendReqType, m_strDynamicOwnerUid,
                                          QList<DynamicResponseData>());
    };
    send(
        call,
        [this, failed](const Json::Value &root) {
            readEnvelope(
                root, 0,
                [this](const Json::Value &data) {
                    // Each element of "comments" becomes one record through readReplyComment,
                    // keeping the order of the reply.
                    QList<DynamicResponseData> comments;
                    for (const Json::Value &element : HttpDynamicReader::array(data["comments"]))
                        comments << HttpDynamicReader::readReplyComment(element);
                    emit signal_getCommentContentDone(true, m_strId, m_strStatusId, m_nSendReqType,
                                                      m_strDynamicOwnerUid, comments);
                },
                failed);
        },
        failed);
}

// ---------------------------------------------------------------------------
// Notices.

void HttpDynamicFun::getNoticeCount(int nSendReqType)
{
    // Sends no form fields. A failure reports a count of 0 and an empty image id.
    m_nSendReqType = nSendReqType;
    const auto failed = [this] { emit signal_getNoticeCountDone(false, 0, m_nSendReqType, QString()); };
    send(
        describe("getNoticeCount", CUrlInfo::getNoticeCountUrl()),
        [this, failed](const Json::Value &root) {
            readEnvelope(
                root, 0,
                [this](const Json::Value &data) {
                    const int count = HttpDynamicReader::integer(data["countNotice"]);
                    emit signal_getNoticeCountDone(true, count, m_nSendReqType, HttpDynamicReader::text(data["imgId"]));
                },
                failed);
        },
        failed);
}

void HttpDynamicFun::clearNotice(DynamicRequestData data, int nSendReqType)
{
    Q_UNUSED(data)
    m_nSendReqType = nSendReqType;
    // m_nSendReqType is read when the answer arrives, not when the request is sent.
    const auto answer = [this](bool ok) { emit signal_clearNoticeDone(ok, m_nSendReqType); };
    send(
        describe("clearNotice", CUrlInfo::getClearNoticeUrl()),
        [this, answer](const Json::Value &root) {
            // Clearing needs no data back.
            readEnvelope(root, EmptyDataSucceeds, [answer](const Json::Value &) { answer(true); },
                         [answer] { answer(false); });
        },
        [answer] { answer(false); });
}

void HttpDynamicFun::getNoticeContent(DynamicRequestData data, int nSendReqType)
{
    m_nSendReqType = nSendReqType;
    CHttpCallData call = describe("getNoticeContent", CUrlInfo::getNoticeContentUrl());
    httpDynamicAddIfSet(call.form, "count", data.getCount());
    httpDynamicAddIfSet(call.form, "lastId", data.getLastId());
    call.form.addBool(QStringLiteral("isForum"), data.getIsForum());
    const auto failed = [this] {
        emit signal_getNoticeContentDone(false, m_nSendReqType, QList<DynamicResponseData>());
    };
    send(
        call,
        [this, failed](const Json::Value &root) {
            // Unlike the notice count, the notice list checks for the black-list code.
            readEnvelope(
                root, ChecksBlackList,
                [this](const Json::Value &data) {
                    QList<DynamicResponseData> notices;
                    for (const Json::Value &element : HttpDynamicReader::array(data["notices"]))
                        notices << HttpDynamicReader::readNotice(element);
                    emit signal_getNoticeContentDone(true, m_nSendReqType, notices);
                },
                failed);
        },
        failed);
}

// ---------------------------------------------------------------------------
// Topics.

void HttpDynamicFun::getTopicClassifyList(bool needTopic, int nSendReqType)
{
    // The topics of every class are gathered into one flat list, and each topic is tagged with its
    // class id so the listener can group them again. For example, two classes with 3 and 2 topics
    // give 2 classes and 5 topics.
    m_nSendReqType = nSendReqType;
    CHttpCallData call = describe("getTopicClassifyList", CUrlInfo::getClassListUrl());
    call.form.addBool(QStringLiteral("needTopic"), needTopic);
    const auto failed = [this] {
        emit signal_getTopicClassDone(false, m_nSendReqType, QList<TopicClassData>(), QList<TopicData>());
    };
    send(
        call,
        [this, failed](const Json::Value &root) {
            readEnvelope(
                root, 0,
                [this](const Json::Value &data) {
                    QList<TopicClassData> classes;
                    QList<TopicData> topics;
                    for (const Json::Value &element : HttpDynamicReader::array(data["classifyList"])) {
                        TopicClassData topicClass;
                        topicClass.setId(HttpDynamicReader::decimal(element["_id"]));
                        topicClass.setName(HttpDynamicReader::text(element["name"]));
                        classes << topicClass;
                        for (const Json::Value &topicElement : HttpDynamicReader::array(element["topicList"])) {
                            TopicData topic = HttpDynamicReader::readTopic(topicElement, false);
                            topic.setClassifyId(topicClass.getId());
                            topics << topic;
                        }
                    }
                    emit signal_getTopicClassDone(true, m_nSendReqType, classes, topics);
                },
                failed);
        },
        failed);
}

// shape decides how each topic is read: detailed picks readTopic's detailed form, and setsClass
// stamps classId onto every topic. Both rules and shape are copied into the handlers when the
// request is sent.
void HttpDynamicFun::sendTopicList(const char *operation, const QString &url, const CHttpFormBody &form,
                                   int rules, const TopicShape &shape, const TopicAnswer &answer)
{
    CHttpCallData call = describe(operation, url);
    call.form = form;
    send(
        call,
        [this, rules, shape, answer](const Json::Value &root) {
            readEnvelope(
                root, rules,
                [shape, answer](const Json::Value &data) {
                    QList<TopicData> topics;
                    for (const Json::Value &element : HttpDynamicReader::array(data["topics"])) {
                        TopicData topic = HttpDynamicReader::readTopic(element, shape.detailed);
                        if (shape.setsClass)
                            topic.setClassifyId(shape.classId);
                        topics << topic;
                    }
                    answer(true, topics);
                },
                [answer] { answer(false, QList<TopicData>()); });
        },
        [answer] { answer(false, QList<TopicData>()); });
}

void HttpDynamicFun::getTopicListById(DynamicRequestData data, const QString &classId, int nSendReqType)
{
    m_nSendReqType = nSendReqType;
    m_strId = classId;
    CHttpFormBody form;
    form.add(QStringLiteral("classifyId"), classId);
    httpDynamicAddIfSet(form, "count", data.getCount());
    httpDynamicAddIfSet(form, "page", data.getPage());
    // The shape copies m_strId now, so the topics are stamped with this request's class. The
    // signal, though, reads m_strId when the answer arrives.
    sendTopicList("getTopicListById", CUrlInfo::getTopicListByIdUrl(), form, 0, { true, true, m_strId },
                  [this](bool ok, const QList<TopicData> &topics) {
                      emit signal_getTopicListByIdDone(ok, m_strId, m_nSendReqType, topics);
                  });
}

void HttpDynamicFun::searchTopic(DynamicRequestData data, const QString &keys, int nSendReqType)
{
    m_nSendReqType = nSendReqType;
    CHttpFormBody form;
    form.add(QStringLiteral("keys"), keys);
    httpDynamicAddIfSet(form, "count", data.getCount());
    httpDynamicAddIfSet(form, "page", data.getPage());
    form.addBool(QStringLiteral("isForum"), data.getIsForum());
    // Search results are read in short form and keep whatever class id readTopic gives them.
    sendTopicList("searchTopic", CUrlInfo::getSearchTopicUrl(), form, 0, { false, false, QString() },
                  [this](bool ok, const QList<TopicData> &topics) {
                      emit signal_searchTopicDone(ok, m_nSendReqType, topics);
                  });
}

void HttpDynamicFun::getLatestTopic(bool isForum, int nSendReqType)
{
    m_nSendReqType = nSendReqType;
    CHttpFormBody form;
    form.addBool(QStringLiteral("isForum"), isForum);
    // The topics a user took part in belong to no class.
    sendTopicList("getLatestTopic", CUrlInfo::getLatestTopicUrl(), form, EmptyDataSucceeds,
                  { false, true, QString() }, [this](bool ok, const QList<TopicData> &topics) {
                      emit signal_getLatestTopicDone(ok, m_nSendReqType, topics);
                  });
}

void HttpDynamicFun::getHotTopics(DynamicRequestData data, int nSendReqType)
{
    m_nSendReqType = nSendReqType;
    CHttpFormBody form;
    httpDynamicAddIfSet(form, "count", data.getCount());
    // Only the hot-topic read checks for the black-list code.
    sendTopicList("getHotTopics", CUrlInfo::getHotTopicsUrl(), form, ChecksBlackList, { false, false, QString() },
                  [this](bool ok, const QList<TopicData> &topics) {
                      emit signal_getHotTopicsDone(ok, m_nSendReqType, topics);
                  });
}

// ---------------------------------------------------------------------------
// Forum administration.

void HttpDynamicFun::sendForumChange(const char *operation, const QString &url, const CHttpFormBody &form,
                                     const std::function<void(bool)> &answer)
{
    // A forum change succeeds on code 0 whether or not "data" comes back. The black-list code is
    // refused like any other code.
    CHttpCallData call = describe(operation, url);
    call.form = form;
    send(
        call,
        [this, answer](const Json::Value &root) {
            readEnvelope(root, EmptyDataSucceeds, [answer](const Json::Value &) { answer(true); },
                         [answer] { answer(false); });
        },
        [answer] { answer(false); });
}

void HttpDynamicFun::setForumTop(QString strStatusId, int iOperateType, QString topicId, int timeLimit)
{
    // The status id and the operation type are stored for the signal. Note the argument order
    // differs: setForumTop emits the type before the id, setForumEssense the id before the type.
    m_strStatusId = strStatusId;
    m_iOperateType = iOperateType;
    CHttpFormBody form;
    form.add(QStringLiteral("statusId"), strStatusId)
        .add(QStringLiteral("top"), iOperateType)
        .add(QStringLiteral("topicId"), topicId)
        .add(QStringLiteral("timeLimit"), timeLimit);
    sendForumChange("setForumTop", CUrlInfo::getSetForumTopUrl(), form, [this](bool ok) {
        emit signal_setForumTopFinished(ok, m_iOperateType, m_strStatusId);
    });
}

void HttpDynamicFun::setForumEssense(QString strStatusId, int iEssenseOperateType)
{
    m_strStatusId = strStatusId;
    m_iOperateType = iEssenseOperateType;
    CHttpFormBody form;
    form.add(QStringLiteral("statusId"), strStatusId).add(QStringLiteral("essense"), iEssenseOperateType);
    sendForumChange("setForumEssense", CUrlInfo::getSetForumEssenceUrl(), form, [this](bool ok) {
        emit signal_setForumEssenseFinished(ok, m_strStatusId, m_iOperateType);
    });
}

void HttpDynamicFun::addForumBlackList(QString strStatusId, int timeLimit)
{
    // Stores nothing, and its signal carries only the result.
    CHttpFormBody form;
    form.add(QStringLiteral("statusId"), strStatusId).add(QStringLiteral("timeLimit"), timeLimit);
    sendForumChange("addForumBlackList", CUrlInfo::getAddForumBlackListUrl(), form,
                    [this](bool ok) { emit signal_addForumBlackListFinished(ok); });
}

void HttpDynamicFun::queryForumAdmin()
{
    const auto failed = [this] { emit signal_queryForumAdminFinished(false, QStringList()); };
    send(
        describe("queryForumAdmin", CUrlInfo::getQueryForumAdminUrl()),
        [this, failed](const Json::Value &root) {
            readEnvelope(
                root, 0,
                [this](const Json::Value &data) {
                    // Each element of "topics" is read as plain text, not as a topic record.
                    QStringList topics;
                    for (const Json::Value &element : HttpDynamicReader::array(data["topics"]))
                        topics << HttpDynamicReader::text(element);
                    emit signal_queryForumAdminFinished(true, topics);
                },
                failed);
        },
        failed);
}
