#pragma once

#include "CBodyJson.h"
#include "RecordMember.h"

#include <QList>
#include <QString>
#include <QStringList>

// One message inside a forwarded chat history.
class SubMessageData
{
public:
    RECORD_MEMBER(QString, senderId, SenderId)
    // HTML-escaped once read from a body.
    RECORD_MEMBER(QString, senderNick, SenderNick)
    // A message type; body is in that type's format.
    RECORD_MEMBER(int, subType, SubType)
    RECORD_MEMBER(qint64, time, Time)
    RECORD_MEMBER(QString, body, Body)
    // Filled by the preview, never carried in a body.
    RECORD_MEMBER(QString, displayText, DisplayText)
    // Kept for the plug-ins; never carried in a body.
    RECORD_MEMBER(QString, spareText, SpareText)

private:
    friend class CombinedMessageData;
    static const CBodyKeys<SubMessageData> &keys();
};

// A forwarded chat history: a title and the messages it holds.
class CombinedMessageData
{
    // HTML-escaped once read from a body.
public:
    RECORD_MEMBER(QString, title, Title)
    RECORD_MEMBER(QList<SubMessageData>, subMessages, SubMessages)
    // The picture file ids of the picture and rich-text messages, collected
    // by the reader and never written.
    RECORD_MEMBER(QStringList, pictureFileIds, PictureFileIds)

public:
    // Appends the body's messages to those held; a body that is not JSON,
    // or holds a key of the wrong kind, changes nothing. Picture ids are
    // replaced only when the body names any.
    void fromJson(const QString &body);
    QString toJson() const;

    // The first four messages, each with the short text a list shows.
    QList<SubMessageData> previewSubMessages() const;

private:
    static const CBodyKeys<CombinedMessageData> &keys();
    static void collectPictureIds(const SubMessageData &message, QStringList &ids);
};
