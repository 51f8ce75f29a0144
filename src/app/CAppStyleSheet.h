#pragma once

#include <QString>
#include <QStringList>

class SysUIData;

// The application's style sheet: the common style file, the vertical
// scroll-bar style and the skin's five check-box fragments, in that order,
// with every pixel length scaled for the screen.
class CAppStyleSheet
{
public:
    CAppStyleSheet() = delete;

    static QString build(const QStringList &styleFileTexts, const SysUIData &skin);
    // Reads the style file (GBK, relative to the current folder) and sets
    // the result on the application; an unreadable file leaves its part empty.
    static void apply(const QString &styleFile);
};
