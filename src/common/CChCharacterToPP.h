#pragma once

#include <QByteArray>
#include <QString>

// Turns names that mix Chinese characters with Latin text into lower-case
// toneless pinyin ("Tom李" gives "tomli"). Characters are recognised by their
// GB2312 zone-position code, (lead byte - 0xA0) * 100 + (trail byte - 0xA0) of
// their GBK bytes. Stateless: every operation may be called from any thread.
class CChCharacterToPP
{
public:
    // A run of first-level codes that share a syllable, both ends inclusive.
    struct RangeData
    {
        int firstCode;
        int lastCode;
        const char *syllable;
    };

    // The syllable of one code.
    struct ReadingData
    {
        int code;
        const char *syllable;
    };

    // Created on first use and never deleted.
    static CChCharacterToPP *instance();

    virtual ~CChCharacterToPP();

    // Syllables are joined without separators; ASCII passes through and the
    // whole result is lower-cased. A character without a known reading gives
    // "?". With firstCharacterOnly only the first UTF-16 unit is converted.
    static QString getPinyin(const QString &text, bool firstCharacterOnly = false);

    // Upper-case syllable of a zone-position code ("ZHANG"), or "?".
    static QByteArray getSyllable(int code);

    // The tables the lookup walks, in lookup order after the exceptions:
    // exceptions (codes 2294 to 8794), runs, supplement.
    static int exceptionCount();
    static ReadingData exceptionAt(int index);
    static int rangeCount();
    static RangeData rangeAt(int index);
    static int supplementCount();
    static ReadingData supplementAt(int index);

private:
    CChCharacterToPP() = default;
    Q_DISABLE_COPY(CChCharacterToPP)
};
