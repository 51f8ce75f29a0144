#pragma once

#include "RecordMember.h"

#include <QString>

// One upload or download for the file-transfer worker. The result comes back
// as an HttpResponseData carrying the same id. Members named spare... are
// read by the worker alone.
class HttpRequestData
{
public:
    // Stores the kind of transfer and points url at the server address for
    // it; kinds without an address of their own keep the url as it is.
    void setFileType(int type);

    RECORD_MEMBER_GETTER(int, fileType, FileType, 0)
    // The target of a download, the file to send for an upload.
    RECORD_MEMBER(QString, filePath, FilePath)
    RECORD_MEMBER(QString, fileName, FileName)
    RECORD_MEMBER(QString, spareText1, SpareText1)
    RECORD_MEMBER(QString, spareText2, SpareText2)
    RECORD_MEMBER(QString, fileSize, FileSize)
    RECORD_MEMBER(int, spareNumber, SpareNumber, 0)
    // The caller's request id, echoed in the result.
    RECORD_MEMBER(QString, id, Id)
    RECORD_MEMBER(QString, url, Url)
    // Copied into the result.
    RECORD_MEMBER(int, echoNumber, EchoNumber, 0)
    // The two ends of a temporary upload; the receiver is a group for a
    // group share.
    RECORD_MEMBER(QString, sender, Sender)
    RECORD_MEMBER(QString, receiver, Receiver)
    RECORD_MEMBER(QString, spareText3, SpareText3)
    // The group of a group file share.
    RECORD_MEMBER(QString, groupId, GroupId)
    // The server's id of the file to download.
    RECORD_MEMBER(QString, fileId, FileId)
    RECORD_MEMBER(bool, pictureFlag, PictureFlag, false)
    RECORD_MEMBER(QString, spareText4, SpareText4)
    // A resumed download asks for the bytes from resumeFrom on.
    RECORD_MEMBER(bool, resume, Resume, false)
    RECORD_MEMBER(qint64, resumeFrom, ResumeFrom, 0)
    RECORD_MEMBER(QString, spareText5, SpareText5)
    // The target folder and user of a save to the cloud disk.
    RECORD_MEMBER(QString, folderId, FolderId)
    RECORD_MEMBER(QString, spareText6, SpareText6)
    RECORD_MEMBER(QString, spareText7, SpareText7)
    RECORD_MEMBER(QString, cloudUserId, CloudUserId)
    RECORD_MEMBER(QString, spareText8, SpareText8)
    RECORD_MEMBER(QString, spareText9, SpareText9)
    RECORD_MEMBER(QString, userId, UserId)
    // The chat message a picture or file download belongs to.
    RECORD_MEMBER(QString, sessionId, SessionId)
    RECORD_MEMBER(QString, sequence, Sequence)
    // Copied into the result.
    RECORD_MEMBER(QString, echoText, EchoText)
};
