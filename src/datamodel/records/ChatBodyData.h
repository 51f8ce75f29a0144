#pragma once

#include "CBodyJson.h"
#include "RecordMember.h"

#include <QList>
#include <QString>

// The bodies of the chat message types, one record per body shape. A body is
// a compact JSON object with short keys, except plain text, which is the text
// itself. The chat plug-ins read and write the same shapes, so keys and
// number types never change. Every reader returns false and leaves the
// record as it was when the body is not JSON or a key holds a value of the
// wrong kind.

// Message type 1.
class TextBodyData
{
public:
    RECORD_MEMBER(QString, text, Text)

public:
    bool fromJson(const QString &body);
    QString toJson() const { return text; }
};

// Message type 2. The font keys are written only when set.
class FontTextBodyData
{
public:
    RECORD_MEMBER(QString, text, Text)
    RECORD_MEMBER(QString, fontFamily, FontFamily)
    RECORD_MEMBER(QString, fontSize, FontSize)
    RECORD_MEMBER(QString, color, Color)
    RECORD_MEMBER(QString, fontWeight, FontWeight)
    RECORD_MEMBER(QString, fontStyle, FontStyle)
    RECORD_MEMBER(QString, textDecoration, TextDecoration)

public:
    bool fromJson(const QString &body);
    QString toJson() const;

private:
    template <class Record>
    friend CBodyKeys<Record> fontKeys();
    static const CBodyKeys<FontTextBodyData> &keys();
};

// Message type 3, and each picture of a rich text.
class PictureBodyData
{
public:
    RECORD_MEMBER(QString, id, Id)
    RECORD_MEMBER(QString, fileId, FileId)
    RECORD_MEMBER(qint64, size, Size)
    RECORD_MEMBER(qint64, width, Width)
    RECORD_MEMBER(qint64, height, Height)

public:
    // A size that is not an integer keeps the size held before.
    bool fromJson(const QString &body);
    QString toJson() const;

private:
    friend class RichTextBodyData;
    static const CBodyKeys<PictureBodyData> &keys();
    static const CBodyKeys<PictureBodyData> &elementKeys();
};

// Message type 4: font text whose "{@img}" markers stand for the pictures,
// in list order.
class RichTextBodyData
{
public:
    RECORD_MEMBER(QString, text, Text)
    RECORD_MEMBER(QString, fontFamily, FontFamily)
    RECORD_MEMBER(QString, fontSize, FontSize)
    RECORD_MEMBER(QString, color, Color)
    RECORD_MEMBER(QString, fontWeight, FontWeight)
    RECORD_MEMBER(QString, fontStyle, FontStyle)
    RECORD_MEMBER(QString, textDecoration, TextDecoration)
    RECORD_MEMBER(QList<PictureBodyData>, pictures, Pictures)

public:
    // The pictures of the body are appended to those held.
    bool fromJson(const QString &body);
    QString toJson() const;

private:
    template <class Record>
    friend CBodyKeys<Record> fontKeys();
    static const CBodyKeys<RichTextBodyData> &keys();
};

// Message type 12.
class LocationBodyData
{
public:
    RECORD_MEMBER(double, latitude, Latitude)
    RECORD_MEMBER(double, longitude, Longitude)
    RECORD_MEMBER(QString, address, Address)

public:
    bool fromJson(const QString &body);
    QString toJson() const;

private:
    static const CBodyKeys<LocationBodyData> &keys();
};

// Message type 13; the picture is the video's preview.
class VideoBodyData
{
public:
    RECORD_MEMBER(QString, id, Id)
    RECORD_MEMBER(QString, name, Name)
    RECORD_MEMBER(qint64, size, Size)
    RECORD_MEMBER(int, duration, Duration)
    RECORD_MEMBER(int, rotation, Rotation)
    RECORD_MEMBER(QString, pictureId, PictureId)
    RECORD_MEMBER(QString, pictureName, PictureName)
    RECORD_MEMBER(qint64, pictureSize, PictureSize)
    // Not part of the body; the plug-ins keep their own value here.
    RECORD_MEMBER(QString, spareText, SpareText)

public:
    bool fromJson(const QString &body);
    QString toJson() const;

private:
    static const CBodyKeys<VideoBodyData> &keys();
};

// Message type 14. The size is written but not read back.
class VoiceBodyData
{
public:
    RECORD_MEMBER(QString, id, Id)
    RECORD_MEMBER(QString, name, Name)
    RECORD_MEMBER(qint64, size, Size)
    RECORD_MEMBER(int, duration, Duration)

public:
    bool fromJson(const QString &body);
    QString toJson() const;

private:
    static const CBodyKeys<VoiceBodyData> &keys();
};

// Message types 21, 22 and 23: shared, offline and cloud file.
class FileBodyData
{
public:
    RECORD_MEMBER(QString, id, Id)
    RECORD_MEMBER(QString, name, Name)
    RECORD_MEMBER(qint64, size, Size)

public:
    bool fromJson(const QString &body);
    QString toJson() const;

private:
    static const CBodyKeys<FileBodyData> &keys();
};

// Message type 25: the receiver got the sender's file.
class FileReceiptBodyData
{
public:
    RECORD_MEMBER(QString, fileId, FileId)
    RECORD_MEMBER(QString, name, Name)
    RECORD_MEMBER(qint64, size, Size)

public:
    bool fromJson(const QString &body);
    QString toJson() const;

private:
    static const CBodyKeys<FileReceiptBodyData> &keys();
};

// Message type 31.
class ContactCardBodyData
{
    // A picture file name, looked up as builtInAvatar says.
public:
    RECORD_MEMBER(QString, avatar, Avatar)
    // 1: one of the program's system avatars; else the user's head images.
    RECORD_MEMBER(int, builtInAvatar, BuiltInAvatar)
    RECORD_MEMBER(QString, userId, UserId)
    RECORD_MEMBER(QString, name, Name)
    RECORD_MEMBER(QString, employeeCode, EmployeeCode)

public:
    bool fromJson(const QString &body);
    QString toJson() const;

private:
    static const CBodyKeys<ContactCardBodyData> &keys();
};

// Message type 32: a service account's card.
class ServiceCardBodyData
{
public:
    RECORD_MEMBER(QString, fileId, FileId)
    RECORD_MEMBER(QString, serviceCode, ServiceCode)
    RECORD_MEMBER(QString, title, Title)

public:
    bool fromJson(const QString &body);
    QString toJson() const;

private:
    static const CBodyKeys<ServiceCardBodyData> &keys();
};
