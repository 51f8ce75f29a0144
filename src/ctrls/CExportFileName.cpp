/*
 * Picks a save name from reply headers: a raw filename header wins over Content-Disposition, and
 * the result is percent-decoded, cut down to a safe base name and given .xls when it has no
 * suffix, with a translated default when nothing is left.
 */
#include "CExportFileName.h"

#include <QObject>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QByteArray CExportFileName_prefix = QByteArrayLiteral("filename=");

// Returns the first header whose name matches in any case; found tells a missing header from an
// empty value.
QByteArray CExportFileName_header(const QList<CExportFileName::Header> &headers, const QByteArray &name,
                                  bool *found)
{
    for (const CExportFileName::Header &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            *found = true;
            return header.second;
        }
    }
    *found = false;
    return QByteArray();
}

QString CExportFileName_fromDisposition(const QByteArray &disposition)
{
    const QList<QByteArray> parts = disposition.split(';');
    for (const QByteArray &part : parts) {
        const QByteArray trimmed = part.trimmed();
        // Only the plain filename= form matches, quotes and all; safeBaseName later strips the
        // quotes.
        if (trimmed.startsWith(CExportFileName_prefix))
            return QString::fromUtf8(trimmed.mid(CExportFileName_prefix.size()));
    }
    return QString();
}

} // namespace

QString CExportFileName::headerName(const QList<Header> &headers)
{
    bool found = false;
    const QByteArray raw = CExportFileName_header(headers, QByteArrayLiteral("filename"), &found);
    if (found)
        return QString::fromUtf8(raw);
    const QByteArray disposition = CExportFileName_header(headers, QByteArrayLiteral("Content-Disposition"), &found);
    return found ? CExportFileName_fromDisposition(disposition) : QString();
}

QString CExportFileName::safeBaseName(const QString &name)
{
    QString base = name;
    // Drops control characters and double quotes anywhere in the name.
    base.remove(QRegularExpression(QStringLiteral("[\\x{0}-\\x{1f}\\x{7f}-\\x{9f}\"]")));
    // Keeps only what follows the last slash or backslash; with none, lastIndexOf gives -1 and
    // mid(0) keeps the whole name. E.g. "..\a\b.xls" becomes "b.xls".
    base = base.mid(base.lastIndexOf(QRegularExpression(QStringLiteral("[/\\\\]"))) + 1).trimmed();
    // For example, "x..xls" becomes "x.xls", and the loop below turns ".hidden" into "hidden".
    base.replace(QRegularExpression(QStringLiteral("\\.{2,}")), QStringLiteral("."));
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    return base.trimmed();
}

QString CExportFileName::propose(const QList<Header> &headers)
{
    const QString decoded = QUrl::fromPercentEncoding(headerName(headers).toUtf8());
    QString name = safeBaseName(decoded);
    if (name.isEmpty())
        return QObject::tr("customerServiceForm") + QStringLiteral(".xls");
    // A name ending in a dot gets only "xls", e.g. "report." becomes "report.xls".
    if (name.endsWith(QLatin1Char('.')))
        name += QStringLiteral("xls");
    else if (!name.contains(QLatin1Char('.')))
        name += QStringLiteral(".xls");
    return name;
}
