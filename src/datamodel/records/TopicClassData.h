#pragma once

#include "RecordMember.h"

#include <QList>
#include <QMetaType>
#include <QString>

// One class of feed topics; its topics name it as their classifyId.
class TopicClassData
{
public:
    // The class id as decimal text.
    RECORD_MEMBER(QString, id, Id)
    RECORD_MEMBER(QString, name, Name)
};

Q_DECLARE_METATYPE(TopicClassData)
