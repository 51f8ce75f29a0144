#include "CDynamicContentConverter.h"

#include "CFavoritePageText.h"
#include "CommonFun.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <functional>

namespace {

const QString kBreak = QStringLiteral("<br>");

// A tag of the markup added so far; the text of a post holds none of its own.
const QRegularExpression &addedTagPattern()
{
    static const QRegularExpression pattern(QStringLiteral("<[^>]*>"));
    return pattern;
}

const QRegularExpression &webAddressPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("((http|https|ftp)://|(www)\\.)(\\w+)(\\.?[\\.a-z0-9/:?%&=\\-_+#;]*)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Lazy quantifiers: each code ends at the first closing braces that complete it.
const QRegularExpression &friendCodePattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\{\\{@(.*?)\\|(.*?)\\}\\}"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

const QRegularExpression &topicCodePattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\{\\{#(.*?)#\\|([A-Za-z0-9]{1,20})\\}\\}"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

// The escaped forms of characters the address pattern would have stopped at
// in the raw text; an address ends before them.
const QRegularExpression &addressStopPattern()
{
    static const QRegularExpression pattern(QStringLiteral("&(lt|gt|quot|#39);"));
    return pattern;
}

// Every match of pattern in text replaced by what replace makes of it.
QString replaceMatches(const QString &text, const QRegularExpression &pattern,
                       QString (*replace)(const QRegularExpressionMatch &))
{
    QString output;
    int done = 0;
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        output += text.midRef(done, match.capturedStart() - done);
        output += replace(match);
        done = match.capturedEnd();
    }
    return output + text.midRef(done);
}

// Applies convert to each run of text between tags, leaving the tags alone.
QString convertBetweenTags(const QString &html, const std::function<QString(const QString &)> &convert)
{
    QString output;
    int done = 0;
    QRegularExpressionMatchIterator it = addedTagPattern().globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch tag = it.next();
        output += convert(html.mid(done, tag.capturedStart() - done)) + tag.captured();
        done = tag.capturedEnd();
    }
    return output + convert(html.mid(done));
}

QString webLink(const QString &address)
{
    const QString text = CDynamicContentConverter::escapeText(
        QCoreApplication::translate("QObject", "networkLink"));
    return QStringLiteral("<a href='dynamic://web//%1' title='%1'><i id=\"icon\" class=\"linkicon\">&#xe66c;</i>  %2</a>")
        .arg(address, text);
}

// Links the addresses of a run of text; only http and https are opened, an
// address starting "www." as http.
QString linkAddresses(const QString &text)
{
    QString output;
    int done = 0;
    for (QRegularExpressionMatch match = webAddressPattern().match(text); match.hasMatch();
         match = webAddressPattern().match(text, done)) {
        QString address = match.captured();
        const int stop = address.indexOf(addressStopPattern());
        if (stop >= 0)
            address.truncate(stop);
        const QString scheme = match.captured(2).toLower();
        output += text.midRef(done, match.capturedStart() - done);
        if (scheme == QLatin1String("ftp"))
            output += address;
        else if (scheme.isEmpty())
            output += webLink(QStringLiteral("http://") + address);
        else
            output += webLink(address);
        done = match.capturedStart() + address.size();
    }
    return output + text.midRef(done);
}

// A mention without jid shows the name alone.
QString friendLink(const QRegularExpressionMatch &match)
{
    const QString jid = match.captured(1);
    const QString name = match.captured(2);
    if (jid.isEmpty())
        return name;
    return QStringLiteral("<a onfocus='this.blur()' href='dynamic://firendlink//%1' >@%2</a>")
        .arg(jid + QLatin1Char('|') + name, name);
}

QString topicLink(const QRegularExpressionMatch &match)
{
    const QString name = match.captured(1);
    const QString id = match.captured(2);
    return QStringLiteral("<a onfocus='this.blur()' href='dynamic://topiclink//%1' >#%2#</a>")
        .arg(id + QLatin1Char('|') + name, name);
}

} // namespace

QString CDynamicContentConverter::escapeText(const QString &text)
{
    return CFavoritePageText::html(text);
}

QString CDynamicContentConverter::linesToHtml(const QString &lines)
{
    QString html = escapeText(lines);
    html.replace(QLatin1Char('\n'), kBreak);
    html = CommonFun::emoCodeToHtml(html, false, 0);
    convertWebLinks(html);
    convertFriendLinks(html);
    convertTopicLinks(html);
    return html;
}

QString CDynamicContentConverter::dynamicContentToHtml(const QString &content)
{
    return linesToHtml(content);
}

QString CDynamicContentConverter::commentContentToHtml(const QString &comment)
{
    // Rebuilt with "\n" in place of the breaks, so the folding works on the
    // text before it is escaped.
    QString folded;
    bool inBlankRun = false;
    for (const QString &line : comment.split(QLatin1Char('\n'))) {
        if (!line.isEmpty()) {
            folded += line + QLatin1Char('\n');
            inBlankRun = false;
        } else if (!inBlankRun) {
            folded += QLatin1Char('\n');
            inBlankRun = true;
        }
    }
    if (folded.endsWith(QLatin1Char('\n')))
        folded.chop(1);
    return linesToHtml(folded);
}

void CDynamicContentConverter::convertWebLinks(QString &html)
{
    html = convertBetweenTags(html, linkAddresses);
}

void CDynamicContentConverter::convertFriendLinks(QString &html)
{
    html = convertBetweenTags(html, [](const QString &text) {
        return replaceMatches(text, friendCodePattern(), friendLink);
    });
}

void CDynamicContentConverter::convertTopicLinks(QString &html)
{
    html = convertBetweenTags(html, [](const QString &text) {
        return replaceMatches(text, topicCodePattern(), topicLink);
    });
}
