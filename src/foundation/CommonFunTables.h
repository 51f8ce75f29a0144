#pragma once

#include "CLazyText.h"

#include <QString>

// Fixed tables of the common helpers.

inline const QString EMPTY_TEXT;

// The nine characters a file name may not hold, comma-separated so that the
// file-name check can split it and show it to the user as it stands.
inline const QString FORBIDDEN_FILE_NAME_CHARS = QStringLiteral("\\,/,:,*,?,\",<,>,|");

// The avatars shipped in "/Resources/SystemAvatar/" beside the program.
inline const QString SYSTEM_AVATAR_NAMES = QStringLiteral(
    "01.jpg,02.jpg,03.jpg,04.jpg,05.jpg,06.jpg,07.jpg,08.jpg,09.jpg,10.jpg,11.jpg,12.jpg,13.jpg,14.jpg,"
    "15.jpg,16.jpg,17.jpg,18.jpg,19.jpg,20.jpg,zqlion001.png,zqlion002.png,zqlion003.png,zqlion004.png,"
    "zqlion005.png,zqlion006.png,zqlion007.png");

// The upper-case initial of the Mandarin reading of every character from
// U+4E00 to U+9FA5, in code-point order: the letter of character c is at
// c - 0x4E00.
extern const CLazyText PINYIN_INITIALS;
constexpr char16_t PINYIN_INITIALS_FIRST = 0x4E00;
constexpr int PINYIN_INITIALS_COUNT = 0x9FA5 - 0x4E00 + 1;
