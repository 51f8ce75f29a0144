#include "CDynamicHtmlToCodes.h"

#include "CHtmlTextCut.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <QXmlStreamReader>

namespace {

// A span's start tag and its text up to the next tag.
const QRegularExpression &spanPattern()
{
    static const QRegularExpression pattern(QStringLiteral("<span[^>]*>[^<]*<"));
    return pattern;
}

const QRegularExpression &topicWordPattern()
{
    static const QRegularExpression pattern(QStringLiteral("#([^\\s#]*[^\\s#])#"));
    return pattern;
}

const QRegularExpression &imageTagPattern()
{
    static const QRegularExpression pattern(QStringLiteral("<img[^>]+src\\s*=\\s*['\"]([^'\"]+)['\"][^>]*>"));
    return pattern;
}

// The attributes of the first element of a start tag, read as XML; none
// when the tag is no well-formed XML.
QXmlStreamAttributes startTagAttributes(const QString &startTag, const QString &element)
{
    const QString document = startTag.endsWith(QLatin1String("/>"))
                                 ? startTag
                                 : startTag + QStringLiteral("</%1>").arg(element);
    QXmlStreamReader reader(document);
    if (reader.readNextStartElement() && reader.name() == element)
        return reader.attributes();
    return QXmlStreamAttributes();
}

// The span's text with the mention code in place of "@name". A span
// without jid or name is no mention and keeps its text. addedAt tells
// whether the mention's text lacked its "@", which was then typed in front.
QString mentionText(const QString &span, bool &addedAt)
{
    const int textStart = span.indexOf(QLatin1Char('>')) + 1;
    QString text = span.mid(textStart);
    const QXmlStreamAttributes attributes = startTagAttributes(span.left(textStart), QStringLiteral("span"));
    const QString jid = attributes.value(QLatin1String("jid")).toString();
    const QString name = attributes.value(QLatin1String("name")).toString();
    addedAt = false;
    if (jid.isEmpty() || name.isEmpty())
        return text;
    if (!text.startsWith(QLatin1Char('@'))) {
        text.prepend(QLatin1Char('@'));
        addedAt = true;
    }
    // The text is HTML; the name is the attribute's decoded value.
    QString shownName = QLatin1Char('@') + name.toHtmlEscaped();
    int at = text.indexOf(shownName);
    if (at < 0) {
        shownName = QLatin1Char('@') + name;
        at = text.indexOf(shownName);
    }
    if (at >= 0) {
        const QString code = QStringLiteral("{{@%1|%2}} ").arg(jid.toHtmlEscaped(), name.toHtmlEscaped());
        text.replace(at, shownName.size(), code);
    }
    return text;
}

} // namespace

QString CDynamicHtmlToCodes::mentionsToCodes(const QString &html)
{
    QString output;
    int done = 0;
    for (QRegularExpressionMatch match = spanPattern().match(html); match.hasMatch();
         match = spanPattern().match(html, done)) {
        QString before = html.mid(done, match.capturedStart() - done);
        QString span = match.captured();
        span.chop(1);
        bool addedAt = false;
        const QString text = mentionText(span, addedAt);
        if (addedAt && before.endsWith(QLatin1Char('@')))
            before.chop(1);
        output += before + text;
        // The closing "<" starts the next tag, which may be another span.
        done = match.capturedEnd() - 1;
    }
    return output + html.midRef(done);
}

QString CDynamicHtmlToCodes::topicsToCodes(const QString &html, const QMap<QString, TopicData> &topics)
{
    QString output = html;
    QString working = html;
    for (QRegularExpressionMatch match = topicWordPattern().match(working); match.hasMatch();
         match = topicWordPattern().match(working)) {
        const QString word = match.captured();
        const QString name = match.captured(1);
        const TopicData topic = findTopicByName(topics, CHtmlTextCut::plainText(name));
        if (!topic.id.isEmpty())
            output.replace(word, QStringLiteral("{{#%1#|%2}}").arg(name, topic.id.toHtmlEscaped()));
        working.remove(word);
    }
    return output;
}

QString CDynamicHtmlToCodes::imageTagsToIds(const QString &html)
{
    QString output;
    int done = 0;
    QRegularExpressionMatchIterator it = imageTagPattern().globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch tag = it.next();
        const QXmlStreamAttributes attributes = startTagAttributes(tag.captured(), QStringLiteral("img"));
        output += html.midRef(done, tag.capturedStart() - done);
        output += attributes.value(QLatin1String("id")).toString().toHtmlEscaped();
        done = tag.capturedEnd();
    }
    return output + html.midRef(done);
}

TopicData CDynamicHtmlToCodes::findTopicByName(const QMap<QString, TopicData> &topics, const QString &name)
{
    for (const TopicData &topic : topics) {
        if (topic.name == name)
            return topic;
    }
    return TopicData();
}

QString CDynamicHtmlToCodes::htmlToDynamicCodes(const QString &html, const QMap<QString, TopicData> &topics)
{
    QString text = topicsToCodes(mentionsToCodes(html), topics);
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    text = imageTagsToIds(text);
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}
