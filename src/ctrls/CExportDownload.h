#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QSaveFile;

// One file that the inner browser downloads on the page's behalf, with the
// page's network access (its cookies, TLS checks and proxy). Redirects are
// followed, but never from https to http, and only the body of the final
// successful answer is saved. The file is written aside and takes the
// chosen name only when the whole body has arrived: a download that fails
// leaves no partial file and an existing file of that name as it was.
//
// Deleting the object abandons a running download the same way, silently.
class CExportDownload : public QObject
{
    Q_OBJECT

public:
    enum Failure
    {
        NoFailure,
        // The file could not be created or written.
        FileFailure,
        // The transfer broke off or the server did not deliver the file.
        NetworkFailure,
    };
    Q_ENUM(Failure)

    explicit CExportDownload(QObject *parent = nullptr);
    ~CExportDownload() override;

    // Opens the target and starts the GET; a target that cannot be opened
    // ends the download at once (signal_finished comes from the event loop,
    // so the caller may connect after this call).
    void start(QNetworkAccessManager *manager, const QUrl &url, const QString &path);
    QString path() const { return m_path; }

signals:
    void signal_finished(CExportDownload::Failure failure);

public slots:
    void slot_readyRead();
    void slot_downlaodFinished();
    void slot_downloadError(QNetworkReply::NetworkError code);

private:
    bool isSuccessfulAnswer() const;
    void finish(Failure failure);
    void releaseReply();

    QString m_path;
    std::unique_ptr<QSaveFile> m_pFile;
    // Guarded: the reply belongs to the manager, which may go first.
    QPointer<QNetworkReply> m_pReply;
    bool m_bFinished = false;
};
