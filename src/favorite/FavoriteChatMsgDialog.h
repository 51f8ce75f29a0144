#pragma once

#include "MessageObjectChatMsgFavorite.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class CMenuEx;
class FavoriteChatMsgDialogForm;
class MessageData;
class QAction;

// Shows one saved chat message (text with pictures, or a file card) in a
// web page of the user's data root. The page talks back through the bridge
// object "messageObject": menus, pictures, and the file card's operations,
// which act on the file this viewer stored for the card's file id, never on
// a path the page names.
class FavoriteChatMsgDialog : public QDialog
{
    Q_OBJECT

public:
    // Asks where to save a file or picture; an empty answer cancels.
    using SaveFileAsker =
        std::function<QString(const QString &caption, const QString &proposedPath, const QString &filter)>;
    // Replaces the save dialog (QFileDialog::getSaveFileName) of every
    // viewer; an empty function brings the dialog back.
    static void setSaveFileAsker(const SaveFileAsker &asker);

    explicit FavoriteChatMsgDialog(QWidget *parent = nullptr);
    ~FavoriteChatMsgDialog() override;

    void clearWeb();
    void showChatMessage(const MessageData &message);
    void showFileMessage(const MessageData &message);
    void changeSkin();
    void ReplacePic(const QString &strPicName, const QString &strFileId, bool bSuccess);

    // The page has loaded and holds the bridge; until then what is shown
    // waits in a queue.
    bool isPageLoaded() const { return bPageLoaded; }

signals:
    void signal_downloadPicture(QString strFileId, QString strFileName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void slot_loadFinished(bool _isFinished);
    void slot_htmlContextMenu(const QString &strSequenceId, const QString &strImageUrl, const QString &strSelectHtml);
    void slot_selectImage(const QString &strImageUrl);
    void slot_showImage(const QString &imagePath, const QString &strMessageId);
    void slot_downloadPic(const QString &strSessionId, const QString &strSequenceId, const QString &picName,
                          const QString &fileId);
    void slot_onFileOperation(const QString &strOperationType, const QString &strFileName, const QString &strFileId,
                              const QString &strFilePath, const QString &strFileSize);
    void slot_onFileCanceled(const QString &strFileId);
    void WebMenuClick(QAction *action);
    void slot_processClipboard();
    void slot_openLink(const QUrl &url);
    void slot_openClearFileUI();
    void slot_favoriteFileDownlaodFinished(const QString &strId, bool bSuccess, const QString &strErrorCode);
    void slot_favoriteFileDownloadProgress(const QString &strId, int nProgress, const QString &strSpeed);
    void slot_scroll(bool isAtbottom);
    void slot_scrollOnTop();

private:
    // A file card shown on the page: what the record said about the file.
    struct ShownFile
    {
        QString name;
        QString sizeText;
    };

    void loadPage();
    void pageFailed();
    void initJsBridge();
    void initMenu();
    void initWebView();

    // Runs the step now when the page is there, else once it has loaded.
    void whenLoaded(const std::function<void()> &step);
    void evaluate(const QString &script);
    void appendHtml(const QString &html);
    QString buildTextHtml(const MessageData &message);
    QString buildFileHtml(const QString &fileId, const QString &fileName, qint64 size);
    void updateFileStatus(const QString &status, const QString &path);
    void updateFileProgress(const QString &progress);
    void updateFileSpeed(const QString &speed);

    // The downloaded copy stored for the file id, when it still exists in
    // one of the user's folders; empty otherwise.
    QString storedLocalFile(const QString &fileId) const;
    void receiveFile(const QString &fileId, const ShownFile &file);
    void saveFileAs(const QString &fileId, const ShownFile &file);
    void openStoredFile(const QString &fileId);
    bool checkDiskSpace(const QString &path, qint64 size);
    QString getSaveAsPath(const QString &local, const QString &name, qint64 size);
    bool copyLocalFile(const QString &source, const QString &target);
    void startFileDownload(const QString &name, const QString &id, const QString &target, const QString &size);
    void transmitFile(const QString &name, const QString &id, const QString &size);
    bool openLocalFile(const QString &path);
    bool openLocalFolder(const QString &path);
    void showOfflineTip(const QString &text);
    void showMissingBox(const QString &title, const QString &text);

    QString imagePathOf(const QString &source) const;
    void copyFromWebView();
    void savePicture();

    FavoriteChatMsgDialogForm *ui;
    bool bPageLoaded = false;
    bool bBubbleEnabled = false;
    int nLoadRetry = 0;
    // No page will come: no user data root, or every reload failed.
    bool bPageFailed = false;
    MessageObjectChatMsgFavorite messageObject;
    QList<std::function<void()>> m_waitingSteps;
    CMenuEx *pMenu = nullptr;
    QAction *pCopyAction = nullptr;
    QAction *pSelectAllAction = nullptr;
    QAction *pSaveAsAction = nullptr;
    QString strImagePath;
    QString strSelectHtml;
    QString strFileId;
    QString strLocalPathFileId;
    QString strTargetPath;
    QString strLastSpeed;
    QString strUnitColor;
    QHash<QString, ShownFile> m_shownFiles;
};
