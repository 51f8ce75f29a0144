#pragma once

#include <QString>
#include <QStringList>

// Starts another program detached and makes a failure known: an ERROR line
// and a notice naming the program. The caller goes on running when it gets
// false; nothing assumes the program started.
class CProcessStarter
{
public:
    CProcessStarter() = delete;

    // The arguments are not logged: some carry account details.
    static bool startDetached(const QString &program, const QStringList &arguments);
};
