/*
 * Recolours the chat links in saved message HTML. apply finds each link lazily and
 * case-insensitively and removes it from a scan copy, so the next search moves on. It then
 * replaces every identical occurrence in the result with what recoloured writes. recoloured parses
 * the link as XML and rewrites its class and style in one of three cases, decided by tests on the
 * raw link text. An empty return means the link is kept.
 */
#include "CFavoriteLinkColour.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QTextStream>

namespace {

const QString kOldLinkBlue = QStringLiteral("#247eff");

// The link written anew, or nothing when it stays as it is.
QString recoloured(const QString &link, const QString &unitColour)
{
    if (!link.contains(QLatin1String("web://urllink")))
        return QString();
    QDomDocument document;
    // Anything that is not well-formed XML, such as an unquoted attribute or a bare "&", makes
    // setContent fail, and the link is kept.
    if (!document.setContent(link))
        return QString();
    QDomElement element = document.elementsByTagName(QStringLiteral("a")).item(0).toElement();
    if (element.isNull())
        return QString();
    // These tests look at the whole link text, its shown words included, so "color" or "class"
    // there also decides the branch.
    if (!link.contains(QLatin1String("color"))) {
        element.setAttribute(QStringLiteral("class"), QStringLiteral("UNITECLASS"));
        element.setAttribute(QStringLiteral("style"), QStringLiteral("color:@UNIT_COLOR@"));
    } else if (link.contains(kOldLinkBlue + QLatin1Char(';')) && !link.contains(QLatin1String("class"))) {
        element.setAttribute(QStringLiteral("class"), QStringLiteral("UNITECLASS"));
    } else if (link.contains(QLatin1String("class"))) {
        QString style = element.attribute(QStringLiteral("style"));
        const int hash = style.indexOf(QLatin1Char('#'));
        // The seven characters from the first "#" are taken as the colour. For example,
        // "color:#247eff;" gives "#247eff", and every occurrence of it in the style is replaced.
        if (hash >= 0)
            style.replace(style.mid(hash, 7), unitColour);
        element.setAttribute(QStringLiteral("style"), style);
    }
    QString written;
    QTextStream stream(&written);
    // The element is written anew with an indent of 4, children included. Its original spacing and
    // quoting are therefore not kept.
    element.save(stream, 4);
    // The old blue is replaced anywhere in the written link, text included, but only in this exact
    // lower-case spelling.
    return written.replace(kOldLinkBlue, unitColour);
}

} // namespace

QString CFavoriteLinkColour::apply(const QString &html, const QString &unitColour)
{
    static const QRegularExpression link(QStringLiteral("<a\\sonfocus='this.blur(.*)>(.*)</a>"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::InvertedGreedinessOption);
    QString result = html;
    QString scan = html;
    for (QRegularExpressionMatch match = link.match(scan); match.hasMatch(); match = link.match(scan)) {
        const QString found = match.captured();
        scan.remove(match.capturedStart(), found.size());
        const QString replacement = recoloured(found, unitColour);
        if (!replacement.isEmpty())
            result.replace(found, replacement);
    }
    return result;
}
