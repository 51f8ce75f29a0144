#pragma once

#include "EmoticonItem.h"

#include <QList>
#include <QMap>
#include <QString>

// One built-in pack as read from its JSON text: its emoticons in pack
// order and the tables they add to (code to picture, code to explanation,
// and for the "emoji" pack code point to code and back).
struct EmoticonPackData
{
    bool parsed = false;
    QList<EmoticonItem> items;
    QMap<QString, QString> codes;
    QMap<QString, QString> explains;
    QMap<int, QString> emojiCodes;
    QMap<QString, int> emojiCodePoints;
};
