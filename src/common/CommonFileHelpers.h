#pragma once

#include <QString>
#include <QStringList>

class QDir;

// Files: digests, opening and showing files, copying, names and versions.
// Reached as CommonFun::name; see CommonFun.h.
class CommonFileHelpers
{
public:
    CommonFileHelpers() = delete;

    // Upper-case hexadecimal digests of a file's bytes, read in blocks; the
    // empty text when the file cannot be opened or cannot be read to its end.
    static QString getFileMd5(const QString &path);
    static QString getFileSha1(const QString &path);
    // Upper-case hexadecimal digests of the text's UTF-8 bytes.
    static QString getTextMd5(const QString &text);
    static QString getTextSha1(const QString &text);

    // Whether opening the file would run it: programs, scripts, installers and
    // desktop launchers, by suffix, or a file without a suffix that carries
    // the executable permission.
    static bool isLauncherFile(const QString &path);
    // Opens the file with the program the desktop associates with its type.
    // False when it cannot be read, when the desktop refuses it, and for a
    // launcher (isLauncherFile) unless the caller has had the user confirm it
    // and passes launcherConfirmed.
    static bool openFile(const QString &path, bool launcherConfirmed = false);
    // Opens the file as a file link: 0 the file does not exist, 1 the desktop
    // refused it (or it is an unconfirmed launcher), 2 opened.
    static int openFileUrl(const QString &path, bool launcherConfirmed = false);
    // Opens the folder that holds the file in the file manager; false when
    // that folder does not exist or the desktop refuses it.
    static bool showInFolder(const QString &path);
    // A mail to the addresses; when no mail client takes it, the office web
    // address of the URL table opens instead (when there is one).
    static void sendMail(const QStringList &addresses);

    // Copies the tree below from into to, creating to (one level) when
    // missing. With overwrite, existing files of the same name are replaced,
    // at every level; without it such a file fails the copy. Stops at the
    // first failure; what was copied until then stays.
    static bool copyFolder(const QDir &from, const QDir &to, bool overwrite);

    // Whether the name may be used as a file name: not empty, not "." or
    // "..", and none of the forbidden characters anywhere in it. forbidden
    // receives the list of those characters for a message to the user.
    static bool isValidFileName(const QString &fileName, QString &forbidden);

    // Upper-case initials: Latin letters upper-cased, digits kept, each
    // character from U+4E00 to U+9FA5 by its pinyin initial, all else dropped.
    static QString getPinyinInitials(const QString &text);

    // Compares dotted version texts number by number; a missing or
    // non-numeric part counts as 0, so "5.2" equals "5.2.0".
    static bool isVersionLower(const QString &current, const QString &other);

    // The text between double quotes; the empty text stays empty.
    static QString quoteText(const QString &text);

    // Characters from U+4E00 to U+9FA5 count 2, all other UTF-16 units 1.
    static int getDisplayWidth(const QString &text);

    // A process-wide number, 0 first, then 1, 2, ...; never the same twice,
    // also across threads. The "impc" ids draw from the same counter.
    static QString nextSequenceNumber();

    // The hardware address of the first valid interface that has a name and
    // an address ("AA:BB:CC:DD:EE:FF"); else that of the last valid one, or
    // the empty text.
    static QString getMacAddress();

    // Replaces every character from "0" to U+007F through a fixed
    // permutation; other characters stay. Same length as the text.
    static QString scrambleText(const QString &text);
};
