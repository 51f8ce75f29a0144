#pragma once

#include "RecordMember.h"

#include <QString>

// A file, picture or voice part of an urgent message.
class DingFileData
{
public:
    // Each reader returns false, the part unchanged, when text is no JSON.
    bool fileFromJson(const QString &text);
    bool voiceFromJson(const QString &text);
    QString fileToJson() const;
    QString voiceToJson() const;

    RECORD_MEMBER(QString, id, Id)
    RECORD_MEMBER(QString, name, Name)
    RECORD_MEMBER(qint64, size, Size, 0)
    // Voice parts only.
    RECORD_MEMBER(int, duration, Duration, 0)
};
