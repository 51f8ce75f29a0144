/*
 * Supplies the file helpers of CommonFun: hex digests of files and texts, handing local files and
 * folders to the desktop, copying trees, checking names, comparing versions and small text
 * utilities. Opening goes through openLocalFile, which checks that the file exists, refuses a
 * launcher the caller has not confirmed as isLauncherFile decides, and only then asks
 * CDesktopOpener. openFile and openFileUrl just map its three outcomes to their own results.
 * Failures show as return values and warnings in the log. The one shared mutable state is the
 * atomic counter of nextSequenceNumber.
 */
#include "CommonFileHelpers.h"

#include "CDesktopOpener.h"
#include "CLogManger.h"
#include "CUrlInfo.h"
#include "CommonFun.h"
#include "CommonFunTables.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QUrl>

#include <atomic>

namespace {

constexpr qint64 kDigestBlockSize = 4096;

// Two characters per byte: 32 for MD5, 40 for SHA-1.
QString hexDigest(const QByteArray &digest)
{
    return QString::fromLatin1(digest.toHex().toUpper());
}

QString fileDigest(const QString &path, QCryptographicHash::Algorithm algorithm)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(algorithm);
    // Only the size seen at this moment is hashed; bytes appended during hashing are not read.
    qint64 remaining = file.size();
    QByteArray block;
    while (remaining > 0) {
        // At most 4096 bytes per read, so a large file is never held in memory whole.
        block = file.read(qMin(kDigestBlockSize, remaining));
        // A file that shrank or a read error: the digest of part of the file
        // would be taken for the file's own.
        if (block.isEmpty()) {
            LOG_WARN << "CommonFun::fileDigest ERROR,short read," << path;
            return QString();
        }
        hash.addData(block);
        remaining -= block.size();
    }
    return hexDigest(hash.result());
}

// Programs, scripts, installers and launchers of the systems our users and
// their peers run: opening one of these runs it.
const QStringList &launcherSuffixes()
{
    // Compared case-insensitively with QFileInfo::suffix, the text after the last dot, so
    // "setup.EXE" and "a.tar.sh" match while "notes.exe.txt" does not.
    static const QStringList suffixes = {
        QStringLiteral("exe"),  QStringLiteral("com"),     QStringLiteral("bat"),  QStringLiteral("cmd"),
        QStringLiteral("msi"),  QStringLiteral("scr"),     QStringLiteral("pif"),  QStringLiteral("cpl"),
        QStringLiteral("hta"),  QStringLiteral("vbs"),     QStringLiteral("vbe"),  QStringLiteral("js"),
        QStringLiteral("jse"),  QStringLiteral("wsf"),     QStringLiteral("wsh"),  QStringLiteral("ps1"),
        QStringLiteral("lnk"),  QStringLiteral("reg"),     QStringLiteral("jar"),  QStringLiteral("sh"),
        QStringLiteral("bash"), QStringLiteral("run"),     QStringLiteral("bin"),  QStringLiteral("appimage"),
        QStringLiteral("desktop"), QStringLiteral("deb"),  QStringLiteral("rpm"),  QStringLiteral("py"),
        QStringLiteral("pl"),   QStringLiteral("command"), QStringLiteral("app"),
    };
    return suffixes;
}

// The outcome of handing a local file to the desktop.
enum class OpenOutcome { Missing, Refused, Opened };

// Shared by openFile and openFileUrl, so both apply the same existence and launcher checks before
// the desktop sees the path.
OpenOutcome openLocalFile(const QString &path, bool launcherConfirmed)
{
    const QFileInfo info(path);
    if (!info.exists())
        return OpenOutcome::Missing;
    if (!launcherConfirmed && CommonFileHelpers::isLauncherFile(path)) {
        LOG_WARN << "CommonFun::openLocalFile ERROR,launcher not confirmed," << path;
        return OpenOutcome::Refused;
    }
    // An absolute path gives a complete file URL whatever the working directory is.
    const bool opened = CDesktopOpener::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    if (!opened)
        LOG_WARN << "CommonFun::openLocalFile ERROR,refused by the desktop," << path;
    return opened ? OpenOutcome::Opened : OpenOutcome::Refused;
}

// The hardware address as Linux gives it for interfaces that have none.
bool isNoHardwareAddress(const QString &address)
{
    // Counted as no address, so getMacAddress never reports the all-zero address.
    return address.isEmpty() || address == QLatin1String("00:00:00:00:00:00");
}

// One rotation per range; together they permute "0" to U+007F.
struct ScrambleRangeData
{
    ushort first;
    ushort last;
    int shift;
};

// The six ranges run without gaps from "0" to 0x7F, so each unit there falls into exactly one of
// them; rotating inside a range is one-to-one, so rotating by size minus shift undoes it.
constexpr ScrambleRangeData kScrambleRanges[] = {
    {'0', '9', 7},   {':', '@', 3},  {'A', 'Z', 11},
    {'[', '`', 4},   {'a', 'z', 17}, {'{', 0x7F, 2},
};

QChar scrambled(QChar c)
{
    const ushort unit = c.unicode();
    for (const ScrambleRangeData &range : kScrambleRanges) {
        if (unit >= range.first && unit <= range.last) {
            const int size = range.last - range.first + 1;
            // "9" in "0".."9" (size 10, shift 7) gives (9 + 7) % 10 = 6, so "6"; "a" (size 26,
            // shift 17) gives index 17, "r".
            return QChar(ushort(range.first + (unit - range.first + range.shift) % size));
        }
    }
    // Units below "0", such as space and "/", and all non-ASCII units pass unchanged.
    return c;
}

} // namespace

QString CommonFileHelpers::getFileMd5(const QString &path)
{
    return fileDigest(path, QCryptographicHash::Md5);
}

QString CommonFileHelpers::getFileSha1(const QString &path)
{
    return fileDigest(path, QCryptographicHash::Sha1);
}

QString CommonFileHelpers::getTextMd5(const QString &text)
{
    return hexDigest(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5));
}

QString CommonFileHelpers::getTextSha1(const QString &text)
{
    return hexDigest(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1));
}

bool CommonFileHelpers::isLauncherFile(const QString &path)
{
    const QFileInfo info(path);
    if (launcherSuffixes().contains(info.suffix(), Qt::CaseInsensitive))
        return true;
    // Programs and scripts often have no suffix; a document with the
    // permission (as everything on a FAT or NTFS stick has) is still a
    // document for the desktop.
    return info.suffix().isEmpty() && info.isFile() && info.isExecutable();
}

bool CommonFileHelpers::openFile(const QString &path, bool launcherConfirmed)
{
    // Opening for reading first makes an unreadable file fail before the desktop is asked; the
    // handle stays open until the method returns.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const OpenOutcome outcome = openLocalFile(path, launcherConfirmed);
    LOG_INFO << "CommonFun::openFile open file result = " << (outcome == OpenOutcome::Opened);
    return outcome == OpenOutcome::Opened;
}

int CommonFileHelpers::openFileUrl(const QString &path, bool launcherConfirmed)
{
    switch (openLocalFile(path, launcherConfirmed)) {
    case OpenOutcome::Missing:
        return 0;
    case OpenOutcome::Refused:
        return 1;
    case OpenOutcome::Opened:
        break;
    }
    return 2;
}

bool CommonFileHelpers::showInFolder(const QString &path)
{
    // The folder that holds the path; for a folder path this is its parent, not the folder itself.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        return false;
    return CDesktopOpener::openUrl(QUrl::fromLocalFile(folder));
}

void CommonFileHelpers::sendMail(const QStringList &addresses)
{
    // The addresses go into the path, where a "?" stays a character and
    // cannot start header fields such as an attachment.
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(addresses.join(QLatin1Char(';')));
    if (CDesktopOpener::openUrl(mail))
        return;
    // Reached only when no mail client took the link; TolerantMode accepts a configured address
    // that is not strictly encoded.
    const QString office = CUrlInfo::getOaUrl(EMPTY_TEXT);
    if (!office.isEmpty())
        CDesktopOpener::openUrl(QUrl(office, QUrl::TolerantMode));
}

bool CommonFileHelpers::copyFolder(const QDir &from, const QDir &to, bool overwrite)
{
    // QDir().mkdir creates only the last path element, so a missing parent of to fails the copy.
    if (!to.exists() && !QDir().mkdir(to.absolutePath()))
        return false;
    const QFileInfoList entries = from.entryInfoList();
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        // Recursing into "." would copy the folder into itself without end, and ".." would climb
        // out of the tree.
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        const QString target = to.absoluteFilePath(name);
        if (entry.isDir()) {
            if (!copyFolder(QDir(entry.absoluteFilePath()), QDir(target), overwrite))
                return false;
            continue;
        }
        // QFile::copy does not replace an existing file, so the target is removed first; without
        // overwrite an existing target stops the whole copy.
        if (overwrite && QFileInfo::exists(target))
            QFile::remove(target);
        if (!QFile::copy(entry.absoluteFilePath(), target))
            return false;
    }
    return true;
}

bool CommonFileHelpers::isValidFileName(const QString &fileName, QString &forbidden)
{
    forbidden = FORBIDDEN_FILE_NAME_CHARS;
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return false;
    // Empty pieces are dropped: String::contains is true for an empty piece, so ",," in the list
    // would otherwise reject every name.
    const QStringList pieces = forbidden.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        if (fileName.contains(piece))
            return false;
    }
    return true;
}

QString CommonFileHelpers::getPinyinInitials(const QString &text)
{
    const QString &initials = PINYIN_INITIALS.text();
    QString result;
    for (const QChar c : text) {
        // PINYIN_INITIALS holds one initial per unit, starting at PINYIN_INITIALS_FIRST; a unit
        // past its end is dropped like any other character.
        const ushort unit = c.unicode();
        if ((unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z'))
            result += c.toUpper();
        else if (unit >= '0' && unit <= '9')
            result += c;
        else if (unit >= PINYIN_INITIALS_FIRST && unit - PINYIN_INITIALS_FIRST < initials.size())
            result += initials.at(unit - PINYIN_INITIALS_FIRST);
    }
    return result;
}

bool CommonFileHelpers::isVersionLower(const QString &current, const QString &other)
{
    const QStringList currentParts = current.split(QLatin1Char('.'));
    const QStringList otherParts = other.split(QLatin1Char('.'));
    const int count = qMax(currentParts.size(), otherParts.size());
    for (int i = 0; i < count; ++i) {
        // toLongLong gives 0 for a missing or non-numeric part.
        const qint64 mine = currentParts.value(i).toLongLong();
        const qint64 theirs = otherParts.value(i).toLongLong();
        // The first part that differs decides, by number and not by text: "5.10" against "5.9" is
        // not lower (10 > 9), "5.2" against "5.2.1" is lower (0 < 1).
        if (mine != theirs)
            return mine < theirs;
    }
    return false;
}

QString CommonFileHelpers::quoteText(const QString &text)
{
    if (text.isEmpty())
        return text;
    return QLatin1Char('"') + text + QLatin1Char('"');
}

int CommonFileHelpers::getDisplayWidth(const QString &text)
{
    // One rule for display widths across the library.
    return CommonFun::getDisplayLength(text);
}

QString CommonFileHelpers::nextSequenceNumber()
{
    // The pinyin back-fill thread makes names unique with it, so two threads
    // must never draw the same number.
    static std::atomic<qint64> counter{0};
    // fetch_add returns the value before the increment, so the first call gives "0".
    return QString::number(counter.fetch_add(1));
}

QString CommonFileHelpers::getMacAddress()
{
    // Tracks the most recent valid interface: its address, or empty when that interface has none.
    QString lastValid;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        if (!interface.isValid())
            continue;
        const QString address = interface.hardwareAddress();
        // The first interface in the order of allInterfaces that has both a name and a real
        // address is returned at once.
        if (!interface.name().isEmpty() && !isNoHardwareAddress(address))
            return address;
        lastValid = isNoHardwareAddress(address) ? QString() : address;
    }
    return lastValid;
}

QString CommonFileHelpers::scrambleText(const QString &text)
{
    QString result = text;
    // Each UTF-16 unit is mapped on its own, so the length never changes and surrogates stay as
    // they are.
    for (QChar &c : result)
        c = scrambled(c);
    return result;
}
