#pragma once

#include <QString>

// What a card request asks for, kept whole so that a repeat asks the same.
class VcardParam
{
public:
    QString userId;
    // The card version the caller holds; the service answers what changed.
    int fullVersion = 0;
};
