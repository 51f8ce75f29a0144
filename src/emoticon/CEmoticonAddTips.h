#pragma once

#include "EmoticonAddCountData.h"

#include <QString>

// The tip an add or import job ends with: a translated text with the
// counts filled in, or the empty text when there is nothing to say. An
// import cut short at one of its limits says so before its counts.
class CEmoticonAddTips
{
public:
    CEmoticonAddTips() = delete;

    static QString buildAddTips(const EmoticonAddCountData &counts);
};
