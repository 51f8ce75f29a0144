#pragma once

class QLabel;
class QString;

// Texts of the corner pop-ups.
class CToastText
{
public:
    CToastText() = delete;

    // name + suffix on one line of the label: the name gives way, the suffix
    // stays whole, the tool tip keeps both in full. Names come from peers:
    // the label must show plain text.
    static void showNameWithSuffix(QLabel *label, const QString &name, const QString &suffix);
};
