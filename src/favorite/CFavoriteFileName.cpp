/*
 * Turns names received from peers into base names and paths that stay inside the user's own
 * folders. pathInFolder and pictureName both go through safeBaseName, and pathInFolder also checks
 * the joined path with CConfinedPath::isInside. replaceWith swaps a file into place with a single
 * rename.
 */
#include "CFavoriteFileName.h"

#include "CConfinedPath.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

QString CFavoriteFileName::safeBaseName(const QString &name)
{
    if (name.isEmpty())
        return QString();
    // This removes C0 controls, DEL, C1 controls and both kinds of quote before the last component
    // is taken.
    static const QRegularExpression unwanted(QStringLiteral("[\\x{0}-\\x{1f}\\x{7f}-\\x{9f}\"']"));
    static const QRegularExpression dotRuns(QStringLiteral("\\.{2,}"));
    QString base = CConfinedPath::lastComponent(QString(name).remove(unwanted)).trimmed();
    static const QRegularExpression leadingDots(QStringLiteral("^[.\\s]+"));
    // Dot runs collapse before the leading dots and blanks go. For example, "..  .x" becomes ".
    // .x" and then "x".
    base.replace(dotRuns, QStringLiteral("."));
    // Blanks between dots would leave a hidden name, or "." itself.
    base.remove(leadingDots);
    base = base.trimmed();
    if (base.isEmpty())
        return QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex());
    return base;
}

QString CFavoriteFileName::pathInFolder(const QString &folder, const QString &name)
{
    const QString base = safeBaseName(name);
    if (base.isEmpty())
        return QString();
    // A "/" is added only when the folder lacks one. The containment check comes last, after the
    // join.
    const QString path = (folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')) + base;
    return CConfinedPath::isInside(path, folder) ? path : QString();
}

QString CFavoriteFileName::pictureName(const QString &objectId)
{
    const QString name = safeBaseName(objectId);
    // A dot anywhere in the name counts as a suffix, so "a.b" stays as it is.
    return name.isEmpty() || name.contains(QLatin1Char('.')) ? name : name + QStringLiteral(".png");
}

bool CFavoriteFileName::replaceWith(const QString &from, const QString &to)
{
    if (from.isEmpty() || to.isEmpty())
        return false;
    // QFile::rename refuses an existing target; rename(2) replaces it.
    std::error_code error;
    // The error_code overload reports failure instead of throwing. encodeName gives the file
    // system's local 8-bit form of the path.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), error);
    return !error;
}
