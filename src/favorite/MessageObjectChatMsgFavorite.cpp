/*
 * Relays calls from the chat-record page to C++ listeners, one slot per signal. Each slot re-emits
 * its arguments unchanged, in the same order, as the signal of the same name. No slot checks,
 * stores or reads anything, so listeners see exactly what the page passed. The only state the
 * class has, the strNewLine text, is set and read through the header and is not touched here.
 */
#include "MessageObjectChatMsgFavorite.h"

MessageObjectChatMsgFavorite::MessageObjectChatMsgFavorite(QObject *parent)
    : QObject(parent)
{
}

void MessageObjectChatMsgFavorite::slot_scroll(bool isAtbottom)
{
    emit signal_scroll(isAtbottom);
}

void MessageObjectChatMsgFavorite::slot_scrollOnTop()
{
    emit signal_scrollOnTop();
}

// strSelectHtml goes out as the page sent it; no slot here parses or filters HTML.
void MessageObjectChatMsgFavorite::slot_htmlContextMenu(const QString &strSequenceId, const QString &strImageUrl,
                                                        const QString &strSelectHtml)
{
    emit signal_htmlContextMenu(strSequenceId, strImageUrl, strSelectHtml);
}

void MessageObjectChatMsgFavorite::slot_selectImage(const QString &strImageUrl)
{
    emit signal_selectImage(strImageUrl);
}

void MessageObjectChatMsgFavorite::slot_showImage(const QString &imagePath, const QString &strMessageId)
{
    emit signal_showImage(imagePath, strMessageId);
}

void MessageObjectChatMsgFavorite::slot_downloadPic(const QString &strSessionId, const QString &strSequenceId,
                                                    const QString &picname, const QString &fileId)
{
    emit signal_downloadPic(strSessionId, strSequenceId, picname, fileId);
}

void MessageObjectChatMsgFavorite::slot_showFriendDynamic(const QString &uid, const QString &nick)
{
    emit signal_showFriendDynamic(uid, nick);
}

void MessageObjectChatMsgFavorite::slot_onFileOperation(const QString &strOperationType, const QString &strFileName,
                                                        const QString &strFileId, const QString &strFilePath,
                                                        const QString &strFileSize)
{
    // All five file fields pass through as strings; the size, too, is not converted to a number.
    emit signal_onFileOperation(strOperationType, strFileName, strFileId, strFilePath, strFileSize);
}

void MessageObjectChatMsgFavorite::slot_onFileCanceled(const QString &strFileId)
{
    emit signal_onFileCanceled(strFileId);
}
