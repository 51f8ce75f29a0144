/*
 * Sends the shared-file requests of a group chat through one CHttpApiCall and turns their JSON
 * replies into signals. Each public request stores the room and file ids it will report back in
 * members, builds its call from describe() with its own form fields, and gives send() a JSON
 * handler and a failure handler that both read those members. A reply is judged by isAccepted,
 * which needs an explicit integral code 0, and a file list is also checked by readFileList. A
 * refused or misshapen reply passes through logRefusal before the failure signal, and each handler
 * emits exactly one signal.
 */
#include "HttpShareFile.h"

#include "CGlobalData.h"
#include "CHttpApiCall.h"
#include "CJsonField.h"
#include "CLogManger.h"
#include "CPassportLoginServer.h"
#include "CUrlInfo.h"

#include <QNetworkReply>

#include <jsoncpp/json/json.h>

namespace {

// The request kinds, as the time-out line names them.
const int ShareFileUploadType = 1;
const int ShareFileListType = 2;
const int ShareFileDeleteType = 3;

// The code as the log line shows it: an integer in decimal, anything else
// as its text, empty when absent.
QString shareFileCodeText(const Json::Value &root)
{
    const Json::Value &code = CJsonField::member(root, "code");
    // An integral code is printed from its 64-bit value, e.g. 480 gives "480"; a code of any other
    // type is left to CJsonField::asText.
    return code.isIntegral() ? QString::number(code.asInt64()) : CJsonField::asText(code);
}

// The file-list form asks for a redirect to the sign-on page only; other
// redirects are the service's own.
void shareFileRefreshOnLoginRedirect(const QNetworkReply &reply)
{
    // Only a 302 can be the sign-on redirect; every other status leaves the sign-on alone.
    if (reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 302)
        return;
    const QString login = CUrlInfo::getLoginUrl();
    // An empty login URL is excluded because QString::contains of an empty string is true for
    // every Location.
    if (login.isEmpty() || !QString::fromUtf8(reply.rawHeader("Location")).contains(login))
        return;
    const CGlobalData *data = CGlobalData::instance();
    // With no global data or no passport server, nothing is refreshed and the reply goes on as
    // usual.
    if (CPassportLoginServer *passport = data ? data->getPassportLoginServer() : nullptr)
        passport->ManualRefreshAuthID();
}

void shareFileLogNetworkError(const QNetworkReply &reply)
{
    // A status of 480 is left out of the log even when Qt reports an error for it.
    if (reply.error() == QNetworkReply::NoError
        || reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 480)
        return;
    LOG_ERROR << "HttpShareFile http error,errorString=" << reply.errorString();
}

} // namespace

// The call object is parented to this worker, so it dies with it, and every request of this worker
// goes through it.
HttpShareFile::HttpShareFile(QObject *parent)
    : QObject(parent)
    , m_call(new CHttpApiCall(this))
{
}

// Holds the settings the three request kinds share. The time-out is read from m_timeoutMs now, so
// setTimeout has to come before the request, and type goes into the time-out line, e.g. 2 gives
// "... m_type=2".
CHttpCallData HttpShareFile::describe(const QString &slot, const QString &url, int type) const
{
    CHttpCallData call;
    call.name = QStringLiteral("HttpShareFile::") + slot;
    call.url = url;
    call.timeoutForm = CHttpCallData::ReportingTimeout;
    call.timeoutMs = m_timeoutMs;
    call.timeoutLine = QStringLiteral("HttpShareFile::slot_timeout time out. m_type=%1").arg(type);
    // A caller waiting on its file list or deletion hears the end of the
    // sign-on as a failure rather than nothing.
    call.failOnSignOnEnd = true;
    // The default reply hook only logs; requestFileList replaces it to add the redirect check.
    call.onReply = [](const QNetworkReply &reply) { shareFileLogNetworkError(reply); };
    return call;
}

void HttpShareFile::mucShareFileUpload(const QString &filedownid, const QString &filename, const QString &groupid,
                                       const QString &filesize)
{
    // Stored before sending because both handlers report these ids once the reply or the failure
    // arrives.
    m_roomId = groupid;
    m_downloadId = filedownid;

    CHttpCallData call = describe(QStringLiteral("slot_UpLoadFinished"), CUrlInfo::getShareFileUpUrl(),
                                  ShareFileUploadType);
    // Upload and delete let the call handle a 302, whereas the list request leaves this unset and
    // checks the redirect target itself in onReply.
    call.refreshOn302 = true;
    call.form.add(QStringLiteral("filedownid"), filedownid)
        .add(QStringLiteral("filename"), filename)
        .add(QStringLiteral("filesize"), filesize)
        .add(QStringLiteral("groupid"), groupid);
    call.onJson = [this](const Json::Value &root) { resolveUploadJson(root); };
    call.onFailure = [this] { emit signal_mucShareFileUploadFailed(m_roomId, m_downloadId); };
    m_call->send(call);
}

void HttpShareFile::getPageFileInfo(const QString &groupid, const QString &index, const QString &page)
{
    // A page is a search with an empty value; the flag alone picks the slot name and the signals.
    requestFileList(false, groupid, index, page, QString());
}

void HttpShareFile::searchFileInfo(const QString &groupid, const QString &index, const QString &page,
                                   const QString &value)
{
    requestFileList(true, groupid, index, page, value);
}

void HttpShareFile::requestFileList(bool search, const QString &groupid, const QString &index, const QString &page,
                                    const QString &value)
{
    m_roomId = groupid;

    CHttpCallData call = describe(search ? QStringLiteral("slot_DownLoadAllFinished")
                                         : QStringLiteral("slot_DownLoadFinished"),
                                  CUrlInfo::getShareFileDownUrl(), ShareFileListType);
    call.form.add(QStringLiteral("groupid"), groupid)
        .add(QStringLiteral("index"), index)
        .add(QStringLiteral("page"), page)
        .add(QStringLiteral("value"), value);
    // Replaces the hook from describe, so the redirect check runs first and the error log still
    // runs after it.
    call.onReply = [](const QNetworkReply &reply) {
        shareFileRefreshOnLoginRedirect(reply);
        shareFileLogNetworkError(reply);
    };
    // search is captured by value, so the reply reaches the signal pair of the request that
    // started it.
    call.onJson = [this, search](const Json::Value &root) { resolveFileListJson(search, root); };
    call.onFailure = [this, search] { fileListFailed(search); };
    m_call->send(call);
}

void HttpShareFile::deleteShareFile(const QString &strRoomJid, const QString &fileid)
{
    m_roomId = strRoomJid;
    m_fileId = fileid;

    // The room only travels back in the signals.
    CHttpCallData call = describe(QStringLiteral("slot_DeleLoadFinished"), CUrlInfo::getShareFileDeleteUrl(),
                                  ShareFileDeleteType);
    call.refreshOn302 = true;
    call.form.add(QStringLiteral("fileid"), fileid);
    call.onJson = [this](const Json::Value &root) { resolveDeleteJson(root); };
    call.onFailure = [this] { emit signal_deleteFailed(m_roomId, m_fileId); };
    m_call->send(call);
}

// A string "0" is refused too, because it is not integral.
bool HttpShareFile::isAccepted(const Json::Value &root)
{
    // Only an explicit integral 0: a reply without a code has not told
    // that the file was registered, listed or deleted.
    const Json::Value &code = CJsonField::member(root, "code");
    return code.isIntegral() && code.asInt64() == 0;
}

bool HttpShareFile::readFileList(const Json::Value &root, const QString &roomId, ShareFileMap &files)
{
    // files is cleared first and filled only after the loop, so on false it is always empty.
    files.clear();
    const Json::Value &pageCounts = CJsonField::member(root, "pagecounts");
    const Json::Value &data = CJsonField::member(root, "data");
    // pagecounts and data may be absent, but when present they must be an integer and an array, or
    // the whole page fails.
    if (!isAccepted(root) || !(pageCounts.isNull() || pageCounts.isIntegral())
        || !(data.isNull() || data.isArray()))
        return false;

    // Read once and copied into every file of the page.
    const QString pageCountsText = QString::number(CJsonField::asInt64(pageCounts));
    const QString totalText = CJsonField::text(root, "totalsize");
    QList<QMap<QString, QVariant>> list;
    // Testing isArray in the loop lets an absent data list give zero files and still succeed.
    for (Json::ArrayIndex i = 0; data.isArray() && i < data.size(); ++i) {
        const Json::Value &element = data[i];
        // A non-object element fails the whole page, while an element without a fileid is only
        // skipped.
        if (!element.isObject())
            return false;
        const QString fileId = CJsonField::text(element, "fileid");
        if (fileId.isEmpty())
            continue;
        QMap<QString, QVariant> file;
        file.insert(QStringLiteral("fileid"), fileId);
        file.insert(QStringLiteral("filedownid"), CJsonField::text(element, "filedownid"));
        file.insert(QStringLiteral("filesize"), CJsonField::text(element, "size"));
        file.insert(QStringLiteral("filesender"), CJsonField::text(element, "sender"));
        file.insert(QStringLiteral("nick"), CJsonField::text(element, "nickname"));
        file.insert(QStringLiteral("createtime"), CJsonField::text(element, "createtime"));
        file.insert(QStringLiteral("filename"), CJsonField::text(element, "filename"));
        file.insert(QStringLiteral("pagecounts"), pageCountsText);
        file.insert(QStringLiteral("totalfile"), totalText);
        list << file;
    }
    if (!list.isEmpty())
        files.insert(roomId, list);
    return true;
}

// On success the service's fileid goes out as deleid next to the download id the upload was sent
// with.
void HttpShareFile::resolveUploadJson(const Json::Value &root)
{
    if (!isAccepted(root)) {
        logRefusal(root);
        emit signal_mucShareFileUploadFailed(m_roomId, m_downloadId);
        return;
    }
    emit signal_mucShareFileUploadSuccess(m_roomId, CJsonField::text(root, "fileid"), m_downloadId);
}

void HttpShareFile::resolveFileListJson(bool search, const Json::Value &root)
{
    ShareFileMap files;
    // false covers both a refused code and a bad shape; both end in the list failure of the same
    // kind.
    if (!readFileList(root, m_roomId, files)) {
        logRefusal(root);
        fileListFailed(search);
        return;
    }
    if (search)
        emit signal_searchFileInfoRecved(m_roomId, files);
    else
        emit signal_mucpageFileInfoRecved(m_roomId, files);
}

void HttpShareFile::resolveDeleteJson(const Json::Value &root)
{
    if (!isAccepted(root)) {
        logRefusal(root);
        emit signal_deleteFailed(m_roomId, m_fileId);
        return;
    }
    emit signal_deleteSuccess(m_roomId, m_fileId);
}

// The body comes from the last reply m_call holds. The result error is set only for a refused
// code, so an accepted but misshapen list is logged without it.
void HttpShareFile::logRefusal(const Json::Value &root)
{
    const QString code = shareFileCodeText(root);
    const QString text = QString::fromUtf8(m_call->lastReply().body);
    if (!isAccepted(root))
        m_call->setResultError(code, text);
    LOG_ERROR << "HttpShareFile was error,errorCode=" << code << " result=" << text;
}

void HttpShareFile::fileListFailed(bool search)
{
    if (search)
        emit signal_searchfileInfosFailed(m_roomId);
    else
        emit signal_downPagefileInfosFailed(m_roomId);
}
