#pragma once

#include <QString>

class QWidget;

// The two ways the vote windows tell the user something: a tip box with an
// OK button that does not hold up the window behind it, and a two-second
// notice over the middle of a part of a window.
class CVoteTips
{
public:
    CVoteTips() = delete;

    // A prompt titled tr("tip") that deletes itself when closed.
    static void showTip(const QString &text);
    // A notice for two seconds, centred on the widget.
    static void showNotice(QWidget *centredOn, const QString &text);
};
