#pragma once

#include "HttpRequestData.h"
#include "RecordMember.h"

#include <QMetaType>
#include <QString>

// The result of one file transfer, matched to its request by id. Members
// named spare... are kept for the plug-ins that share the layout.
class HttpResponseData
{
public:
    // Reads the object-storage reply into the record and returns a copy. A
    // text that is no JSON changes nothing; missing or wrong-typed members
    // read as empty, 0 or false.
    HttpResponseData fromJson(const QString &reply);
    // An empty result that answers request: its id, tag and extra text.
    static HttpResponseData answering(const HttpRequestData &request);

    RECORD_MEMBER(QString, spareText1, SpareText1)
    // Of a failed step (a transfer or its follow-up): its status or code as
    // text, and what went wrong; both empty on success.
    RECORD_MEMBER(QString, resultCode, ResultCode)
    RECORD_MEMBER(QString, errorMsg, ErrorMsg)
    // The file id and local file of a finished download.
    RECORD_MEMBER(QString, fileId, FileId)
    RECORD_MEMBER(QString, needUpload, NeedUpload)
    RECORD_MEMBER(QString, uploadUrl, UploadUrl)
    RECORD_MEMBER(QString, userId, UserId)
    // The object-storage reply's "fileId".
    RECORD_MEMBER(QString, objectFileId, ObjectFileId)
    RECORD_MEMBER(QString, folderId, FolderId)
    // Carried over from the request.
    RECORD_MEMBER(int, echoNumber, EchoNumber, 0)
    RECORD_MEMBER(QString, fileUrl, FileUrl)
    // The reply data's "url".
    RECORD_MEMBER(QString, dataUrl, DataUrl)
    RECORD_MEMBER(QString, filePath, FilePath)
    RECORD_MEMBER(QString, spareText2, SpareText2)
    RECORD_MEMBER(int, spareNumber, SpareNumber, 0)
    // The caller's request id.
    RECORD_MEMBER(QString, id, Id)
    // Decimal bytes of a stored upload.
    RECORD_MEMBER(QString, fileSize, FileSize)
    // Set by the worker on downloads and saves to the cloud disk.
    RECORD_MEMBER(QString, workerText, WorkerText)
    RECORD_MEMBER(int, code, Code, 0)
    // Which signing the object storage asks for.
    RECORD_MEMBER(bool, isVrell, IsVrell, false)
    RECORD_MEMBER(QString, url, Url)
    RECORD_MEMBER(QString, requestId, RequestId)
    RECORD_MEMBER(QString, tolkAccessKeyId, TolkAccessKeyId)
    RECORD_MEMBER(QString, callbackuri, Callbackuri)
    RECORD_MEMBER(QString, authorization, Authorization)
    RECORD_MEMBER(QString, date, Date)
    // The reply data's members of the same names.
    RECORD_MEMBER(QString, range, Range)
    RECORD_MEMBER(QString, needUploadCopy, NeedUploadCopy)
    RECORD_MEMBER(QString, uploadIp, UploadIp)
    RECORD_MEMBER(QString, dataRequestId, DataRequestId)
    RECORD_MEMBER(QString, dataTolkAccessKeyId, DataTolkAccessKeyId)
    RECORD_MEMBER(QString, callbackUri, CallbackUri)
    RECORD_MEMBER(QString, bucketName, BucketName)
    RECORD_MEMBER(QString, spareText3, SpareText3)
    // The group's id for a file shared with it.
    RECORD_MEMBER(QString, shareFileId, ShareFileId)
    // Carried over from the request.
    RECORD_MEMBER(QString, echoText, EchoText)
};

Q_DECLARE_METATYPE(HttpResponseData)
