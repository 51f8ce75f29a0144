#pragma once

#include <QObject>
#include <QString>

// The chat-record page's window object "messageObject". The page calls its
// slots; each slot only passes its arguments on as the signal of the same
// name, to which the viewer listens. HTML for the page travels in the
// read-only property strNewLine, never as a script argument.
class MessageObjectChatMsgFavorite : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString strNewLine READ getNewLine)

public:
    explicit MessageObjectChatMsgFavorite(QObject *parent = nullptr);

    QString getNewLine() const { return strNewLine; }
    // For the viewer only; the page cannot write the property.
    void setNewLine(const QString &html) { strNewLine = html; }

signals:
    void signal_scroll(bool isAtbottom);
    void signal_scrollOnTop();
    void signal_htmlContextMenu(QString strSequenceId, QString strImageUrl, QString strSelectHtml);
    void signal_selectImage(QString strImageUrl);
    void signal_showImage(QString imagePath, QString strMessageId);
    void signal_downloadPic(QString strSessionId, QString strSequenceId, QString picname, QString fileId);
    void signal_showFriendDynamic(QString uid, QString nick);
    void signal_onFileOperation(QString strOperationType, QString strFileName, QString strFileId,
                                QString strFilePath, QString strFileSize);
    void signal_onFileCanceled(QString strFileId);

public slots:
    void slot_scroll(bool isAtbottom);
    void slot_scrollOnTop();
    void slot_htmlContextMenu(const QString &strSequenceId, const QString &strImageUrl,
                              const QString &strSelectHtml);
    void slot_selectImage(const QString &strImageUrl);
    void slot_showImage(const QString &imagePath, const QString &strMessageId);
    void slot_downloadPic(const QString &strSessionId, const QString &strSequenceId, const QString &picname,
                          const QString &fileId);
    void slot_showFriendDynamic(const QString &uid, const QString &nick);
    void slot_onFileOperation(const QString &strOperationType, const QString &strFileName, const QString &strFileId,
                              const QString &strFilePath, const QString &strFileSize);
    void slot_onFileCanceled(const QString &strFileId);

private:
    QString strNewLine;
};
