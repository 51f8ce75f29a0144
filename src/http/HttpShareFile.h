#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

class CHttpApiCall;
class CHttpCallData;

namespace Json {
class Value;
}

// One page of a room's shared files: the room id of the request to its files
// in the order of the reply; no key at all when the page holds none. Each
// file maps "fileid", "filedownid", "filesize", "filesender", "nick",
// "createtime", "filename", "pagecounts" and "totalfile" to texts.
using ShareFileMap = QMap<QString, QList<QMap<QString, QVariant>>>;

// The shared-file area of a group chat: registering an uploaded file, a page
// of the files (optionally matching a search value) and deleting one. One
// worker serves one request and deletes itself once it has answered; every
// outcome, an ended sign-on and the time-out included, answers with the
// operation's success or failure signal exactly once.
class HttpShareFile : public QObject
{
    Q_OBJECT

public:
    static const int TimeoutMs = 10000;

    explicit HttpShareFile(QObject *parent = nullptr);

    void mucShareFileUpload(const QString &filedownid, const QString &filename, const QString &groupid,
                            const QString &filesize);
    void getPageFileInfo(const QString &groupid, const QString &index, const QString &page);
    void searchFileInfo(const QString &groupid, const QString &index, const QString &page, const QString &value);
    void deleteShareFile(const QString &strRoomJid, const QString &fileid);

    // The request's own time-out; TimeoutMs unless set.
    void setTimeout(int ms) { m_timeoutMs = ms; }

    // The readers of the replies, usable without a request. Each is false
    // for a reply the service did not accept or that has another shape.
    static bool isAccepted(const Json::Value &root);
    static bool readFileList(const Json::Value &root, const QString &roomId, ShareFileMap &files);

signals:
    void signal_deleteSuccess(QString strRoomJid, QString fileid);
    void signal_deleteFailed(QString strRoomJid, QString fileid);
    void signal_searchFileInfoRecved(QString strRoomJid, ShareFileMap files);
    void signal_searchfileInfosFailed(QString roomjid);
    void signal_mucpageFileInfoRecved(QString roomjid, ShareFileMap files);
    void signal_downPagefileInfosFailed(QString roomjid);
    // deleid is the id the service gave the shared file, fileid the
    // download id the upload was registered with.
    void signal_mucShareFileUploadSuccess(QString roomjid, QString deleid, QString fileid);
    void signal_mucShareFileUploadFailed(QString roomjid, QString fileid);

private:
    CHttpCallData describe(const QString &slot, const QString &url, int type) const;
    void requestFileList(bool search, const QString &groupid, const QString &index, const QString &page,
                         const QString &value);
    void resolveUploadJson(const Json::Value &root);
    void resolveFileListJson(bool search, const Json::Value &root);
    void resolveDeleteJson(const Json::Value &root);
    void logRefusal(const Json::Value &root);
    void fileListFailed(bool search);

    CHttpApiCall *m_call;
    QString m_roomId;
    QString m_fileId;
    QString m_downloadId;
    int m_timeoutMs = TimeoutMs;
};
