#pragma once

#include "MessageData.h"

#include <QObject>
#include <QString>
#include <QStringList>

class CChatRecordEnvironment;
class FontTextBodyData;
class PictureBodyData;

// Turns the saved chat message of a "chatMessage" favourite into what the
// favourites list and the chat-record viewer show. The caller puts the
// favourite's body kind, body and sender into a new MessageData (subType,
// content, fromJid); handleChatMsg fills the same record in place: the
// display HTML (content with local picture URLs, relativeContent with
// page-relative ones), the display kind (showKind), the one-line list text,
// the sender line, the typed values of each kind and the pictures still
// missing on disk (pictureMap, server file id to local name).
//
// Everything from the body is the peer's text: it is escaped for the place
// it goes to (HTML text or a quoted attribute), font values that do not
// look like a font family, size or colour are left out, and file names
// become safe base names inside the user's folders. The list text stays
// plain text.
//
// A record is rendered once: content is consumed as the body.
class FavoriteChatDataMgr : public QObject
{
    Q_OBJECT

public:
    // The program's renderer over the live environment; never deleted.
    static FavoriteChatDataMgr *getInstance();
    // A renderer over another environment, which must outlive it.
    explicit FavoriteChatDataMgr(const CChatRecordEnvironment &environment, QObject *parent = nullptr);

    // The renderer of the record's subType, then the sender step.
    void handleChatMsg(MessageData &message) const;

    void handleTextMsg(MessageData &message) const;
    void handleFontTextMsg(MessageData &message) const;
    void handlePicMsg(MessageData &message) const;
    void handleRichTextMsg(MessageData &message) const;
    void handleLocationMsg(MessageData &message) const;
    void handleVideoMsg(MessageData &message) const;
    void handleVoiceMsg(MessageData &message) const;
    void handleShareFileMsg(MessageData &message) const;
    void handleOfflineFileMsg(MessageData &message) const;
    void handleCloudFileMsg(MessageData &message) const;
    void handleFileReceiptMsg(MessageData &message) const;
    void handleVcardMsg(MessageData &message) const;
    void handleServiceVcardMsg(MessageData &message) const;
    void handleVoteMsg(MessageData &message) const;
    void handleUnsupportedMsg(MessageData &message) const;

    // Not reached from handleChatMsg: a text that may be a font-text body,
    // and the notice of a recalled message.
    void handleJsonTextMsg(MessageData &message) const;
    void handleRecallMsg(MessageData &message) const;
    // The grey sentence of a file sent; thing is the name of what was sent.
    QString getFileNoticeText(const MessageData &message, const QString &thing) const;

    // content (the peer's text) as paragraphs, in both HTML fields.
    void textToHtml(MessageData &message, const QString &style) const;
    // CSS declarations of the user's chat font, and of a body's own font.
    QString getUserFontStyle() const;
    QString getMsgFontStyle(const FontTextBodyData &font) const;
    // One picture tag: the page-relative form, and the local form (the
    // loading picture with the name only when the file is missing).
    QString getRelativeImgTag(const QString &path, const QString &name, const QString &fileId) const;
    QString getLocalImgTag(const QString &path, const QString &name, const QString &fileId) const;
    // The list form of a display text: brackets for the kinds shown by
    // their word, the sender's nick in front in groups.
    QString getListText(const MessageData &message, const QString &text) const;
    // Rewrites the "{{@id|name}}" tokens of HTML text into mention links;
    // true when the user or all members are mentioned.
    bool handleMetion(QString &html) const;
    void handleSenderInfo(MessageData &message) const;

private:
    // The local file and the two tags of one picture of a body.
    struct PictureTags
    {
        QString relativeTag;
        QString localTag;
    };

    bool isOwn(const MessageData &message) const;
    // The body text escaped, spaced and linked, mentions resolved in groups.
    QString preparedText(MessageData &message, const QString &text, const QString &style) const;
    PictureTags pictureTags(const MessageData &message, const PictureBodyData &picture, QStringList &names,
                            MessagePictureMap &missing) const;
    void fillFileMessage(MessageData &message, int showKind, const char *listWord) const;

    const CChatRecordEnvironment &m_environment;
};
