#pragma once

#include "VersionAnswerData.h"

#include <QByteArray>
#include <QString>

// Reads the version service's JSON answer. An answer that does not parse,
// whose root is no object, whose "grayRelease" is neither null nor an
// object, or whose text keys hold arrays or objects is unreadable as a
// whole: the check then acts on none of it.
class CVersionAnswerReader
{
public:
    CVersionAnswerReader() = delete;

    // False for an unreadable answer; answer is then left empty.
    static bool read(const QByteArray &text, VersionAnswerData *answer);

    // The address the updater downloads from: the first of the three that
    // is not empty.
    static QString downloadAddress(const QString &classdownUrl, const QString &districtUrl, const QString &url);
    static QString downloadAddress(const VersionAnswerData &answer);
    static QString grayDownloadAddress(const VersionAnswerData &answer);
};
