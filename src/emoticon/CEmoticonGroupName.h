#pragma once

#include <QString>
#include <QStringList>

// The one check of a new or renamed user group's name, shared by the group
// bar and the add-to-group dialog.
//
// The group list is stored comma-separated, so commas are dropped from what
// the user typed. A name must then not be empty, must not be taken by
// another group, and must not be a built-in pack's or the default group's
// id, as it stands or translated: such a group's files would resolve into
// the program's resources or the default group's, and its emoticons would
// be sent as a built-in pack's. "/" and "\" are refused as well: the name is
// a key of the group ini, where a "/" would split it.
class CEmoticonGroupName
{
public:
    CEmoticonGroupName() = delete;

    enum Problem { NoProblem, Empty, Taken, BadCharacter };

    // The typed text without its commas.
    static QString clean(const QString &typed);
    // What is wrong with a cleaned name among the groups there are.
    static Problem check(const QString &name, const QStringList &groups);
    // The translated tip that tells the user the problem; empty for none.
    static QString tip(Problem problem);
};
