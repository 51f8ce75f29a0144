#pragma once

#include "SysUIData.h"

#include <QList>
#include <QString>

// The three colour themes the client ships without any file: green, blue and
// grey, in that order at the head of the theme list. Green is complete on its
// own (the start-up default with its preview); blue and grey are copies of it
// with their own colours and pictures. Every theme of a pack file starts as a
// copy of green too.
class CBuiltInThemes
{
public:
    CBuiltInThemes() = delete;

    static SysUIData green();
    static SysUIData blue(const SysUIData &green);
    static SysUIData grey(const SysUIData &green);
    // Green, blue, grey.
    static QList<SysUIData> all();

    // "Resources/NewThemes/<packId>/<file>": a theme's own picture.
    static QString themeFile(const QString &packId, const QString &file);
};
