#include "CommonHtmlText.h"

#include "CGlobalData.h"
#include "CommonFun.h"
#include "ProgramConstants.h"
#include "SysUIData.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextDocument>
#include <QVector>
#include <QXmlStreamReader>

namespace {

const QString kDoubleSpace = QStringLiteral("  ");
const QString kDoubleNbsp = QStringLiteral("&nbsp;&nbsp;");

// The address as found in the text (%1, twice) and the caller's attribute
// text (%2).
const QString kLinkTemplate = QStringLiteral(
    "<a onfocus='this.blur()' href='web://urllink//%1' target='_blank' %2>%1</a>");

struct SpanData
{
    QString style;
    QString firstText;
};

// The spans directly inside the body's paragraphs: those of the first "p"
// under the first "body" of the root "html", and of its following siblings.
// A text that is not well-formed XML gives none.
QVector<SpanData> paragraphSpans(const QString &html)
{
    QVector<SpanData> spans;
    QXmlStreamReader reader(html);
    int depth = 0;
    bool rootIsHtml = false;
    bool bodySeen = false;
    bool inFirstBody = false;
    bool paragraphSeen = false;
    bool inParagraphRun = false;
    bool readingFirstChild = false;
    QString firstChildText;

    auto finishFirstChild = [&]() {
        if (!readingFirstChild)
            return;
        readingFirstChild = false;
        // A blank-only first text is no text of the span's own.
        spans.last().firstText = firstChildText.trimmed().isEmpty() ? QString() : firstChildText;
    };

    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Characters) {
            if (readingFirstChild)
                firstChildText += reader.text();
            continue;
        }
        if (token != QXmlStreamReader::StartElement && token != QXmlStreamReader::EndElement)
            continue;
        finishFirstChild();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (depth == 1)
                inFirstBody = false;
            else if (depth == 2)
                inParagraphRun = false;
            continue;
        }
        const QStringRef name = reader.name();
        if (depth == 0) {
            rootIsHtml = name == QLatin1String("html");
        } else if (depth == 1 && rootIsHtml && !bodySeen && name == QLatin1String("body")) {
            bodySeen = true;
            inFirstBody = true;
        } else if (depth == 2 && inFirstBody) {
            paragraphSeen = paragraphSeen || name == QLatin1String("p");
            inParagraphRun = paragraphSeen;
        } else if (depth == 3 && inParagraphRun && name == QLatin1String("span")) {
            spans.append({ reader.attributes().value(QLatin1String("style")).toString(), QString() });
            readingFirstChild = true;
            firstChildText.clear();
        }
        ++depth;
    }
    if (reader.hasError())
        return {};
    return spans;
}

// The green and grey built-in skins show links in the palette green; any
// other skin in its theme colour. The built-in skins are recognised by their
// untranslated id as well, since their display name follows the language.
QString linkColor()
{
    const CGlobalData *data = CommonFun::getGlobalData();
    const SysUIData skin = data ? data->getSysUIData() : SysUIData();
    static const QStringList greenLinkSkins { QStringLiteral("ThemeGreen"), QStringLiteral("ThemeGrey") };
    if (greenLinkSkins.contains(skin.getPackName())
        || (!skin.isPackTheme && greenLinkSkins.contains(skin.packId))) {
        return COLOR_33AF56;
    }
    const QString themeColor = skin.getThemeColor();
    return themeColor.isEmpty() ? COLOR_33AF56 : themeColor;
}

// The anchors' attribute text for a received span style. The style comes
// from a peer, so it is escaped for the attribute it goes into.
QString linkStyleAttributes(const QString &spanStyle)
{
    const QString style = spanStyle + QStringLiteral("color: ") + linkColor() + QLatin1Char(';');
    return QStringLiteral("style=\"") + style.toHtmlEscaped() + QStringLiteral("\" class=\"UNITECLASS\"");
}

} // namespace

QString CommonHtmlText::escapeLessThan(const QString &text)
{
    return QString(text).replace(QLatin1Char('<'), QLatin1String("&lt;"));
}

QString CommonHtmlText::unescapeHtmlEntities(const QString &text)
{
    return QString(text)
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""));
}

void CommonHtmlText::replaceDoubleSpaces(QString &text)
{
    text.replace(kDoubleSpace, kDoubleNbsp);
}

void CommonHtmlText::newlinesToBreaks(QString &text)
{
    text.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
}

void CommonHtmlText::textToParagraphs(QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    text.clear();
    for (const QString &line : lines) {
        text += line.isEmpty() ? QStringLiteral("<p><br/></p>") : QStringLiteral("<p>%1</p>").arg(line);
        text += QLatin1Char('\n');
    }
}

void CommonHtmlText::htmlToPlainText(QString &text)
{
    QString html = text;
    replaceDoubleSpaces(html);
    QTextDocument document;
    document.setHtml(html);
    text = document.toPlainText().replace(QLatin1String("\n\n"), QLatin1String("\n"));
}

void CommonHtmlText::linkifyUrls(QString &text, const QString &style)
{
    static const QRegularExpression urlPattern(
        QStringLiteral("((http|https|ftp)://|(www)\\.)(\\w+)(\\.?[\\.a-z0-9/:?%&=\\-_+#;]*)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    if (text.isEmpty())
        return;

    QString rest = QString(text).replace(kDoubleNbsp, kDoubleSpace);
    QString result;
    for (QRegularExpressionMatch match = urlPattern.match(rest); match.hasMatch();
         match = urlPattern.match(rest)) {
        const QString address = match.captured();
        result += rest.leftRef(match.capturedStart()) + kLinkTemplate.arg(address, style);
        rest.remove(0, match.capturedEnd());
    }
    if (result.isEmpty())
        return;
    result += rest;
    replaceDoubleSpaces(result);
    text = result;
}

QString CommonHtmlText::formatMessageHtml(const QString &html, bool plain)
{
    QString body = html;
    QString linkStyle;
    if (plain) {
        // A plain body is the peer's text; only what the client adds is markup.
        body = html.toHtmlEscaped();
        replaceDoubleSpaces(body);
    } else {
        const int start = html.indexOf(QLatin1String("<p"));
        const int end = html.lastIndexOf(QLatin1String("</p>"));
        if (start >= 0 && end >= 0 && end + 4 > start)
            body = html.mid(start, end + 4 - start);

        for (const SpanData &span : paragraphSpans(html)) {
            if (linkStyle.isEmpty() && !span.style.isEmpty())
                linkStyle = linkStyleAttributes(span.style);
            if (span.firstText.contains(kDoubleSpace))
                body.replace(span.firstText, QString(span.firstText).replace(kDoubleSpace, kDoubleNbsp));
        }
    }
    linkifyUrls(body, linkStyle);
    return body;
}
