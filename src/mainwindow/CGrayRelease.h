#pragma once

#include <QString>
#include <QStringList>

// The gray (staged roll-out) release the version service offers to some
// users: whether to offer it, the version the user declined (kept for all
// accounts of the computer in the data root's usersInfo.ini), and what the
// updater is handed when the user accepts.
class CGrayRelease
{
public:
    CGrayRelease() = delete;

    // A gray version is offered when it is newer than the client's and is
    // not the very version the user declined.
    static bool isWorthOffering(const QString &clientVersion, const QString &grayVersion,
                                const QString &declinedFlag, const QString &declinedVersion);
    // The same for the running client and the version the last upgrade
    // check stored; false when none is stored.
    static bool isOffered();

    static void rememberAccepted();
    static void rememberDeclined();

    // The updater's arguments for the stored release; empty when its
    // addresses are not secure (CUpdaterArguments).
    static QStringList updaterArguments();
};
