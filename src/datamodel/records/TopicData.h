#pragma once

#include "RecordMember.h"

#include <QList>
#include <QMetaType>
#include <QString>

// An id with its name, such as one administrator of a topic.
class IdNamePair
{
public:
    RECORD_MEMBER(QString, id, Id)
    RECORD_MEMBER(QString, name, Name)
};

// One topic of the feed.
class TopicData
{
public:
    RECORD_MEMBER(QString, id, Id)
    RECORD_MEMBER(QString, name, Name)
    RECORD_MEMBER(QString, desc, Desc)
    RECORD_MEMBER(QString, topicPic, TopicPic)
    RECORD_MEMBER(QString, photoId, PhotoId)
    RECORD_MEMBER(int, partakeNum, PartakeNum, 0)
    RECORD_MEMBER(QString, classifyId, ClassifyId, QStringLiteral("none"))
    // Filled from "photoid" as well.
    RECORD_MEMBER(QString, pictureId, PictureId)
    RECORD_MEMBER(bool, recommended, Recommended, false)
    RECORD_MEMBER(QList<IdNamePair>, admins, Admins)
    // The service's property code of a topic, passed on as it comes.
    RECORD_MEMBER(int, property, Property, 0)
};

Q_DECLARE_METATYPE(TopicData)
