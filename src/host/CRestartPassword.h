#pragma once

#include <QString>

// Hands the password of the relogin after an enterprise registration from
// the run that restarts the program to the next start. A command line can be
// read by every user of the machine, so the restart passes an empty
// "/password:" and the password waits in a file of the user's private
// runtime folder, readable by the user only, which the next start reads and
// deletes. The file names the phone it was written for; another phone gets
// nothing from it.
class CRestartPassword
{
public:
    CRestartPassword() = delete;

    static QString filePath();
    // Replaces an earlier file. False when the file could not be written
    // completely (nothing is left behind then).
    static bool write(const QString &phone, const QString &password);
    // The password written for this phone, or empty; the file is deleted in
    // every case. A file that is a link or belongs to another user is not read.
    static QString take(const QString &phone);

private:
    static QByteArray readOwnFile(const QString &path);
};
