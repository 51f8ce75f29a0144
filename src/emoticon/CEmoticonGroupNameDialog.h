#pragma once

#include <QString>
#include <QStringList>

// Asks the user for a group's name in the program's input dialog (14 units,
// a Chinese character counting 2) until the name passes CEmoticonGroupName,
// telling him in a tip each time it does not. The group bar's add and
// rename and the add-to-group dialog's new group share it.
class CEmoticonGroupNameDialog
{
public:
    CEmoticonGroupNameDialog() = delete;

    // The accepted name, or the empty text when the user cancelled. current,
    // when given, stands selected in the input line.
    static QString ask(const QString &title, const QString &current, const QStringList &groups);
};
