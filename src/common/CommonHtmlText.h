#pragma once

#include <QString>

// HTML text helpers.
// Reached as CommonFun::name; see CommonFun.h.
//
// They move chat and tip texts between plain text and the small HTML dialect
// of the rich-text widgets and web views. Links are anchors whose address is
// "web://urllink//" followed by the target; the views strip that prefix
// before they open the address.
//
// replaceDoubleSpaces, newlinesToBreaks, textToParagraphs and linkifyUrls
// shape text that is already HTML: a caller with plain text from a peer
// escapes it first (QString::toHtmlEscaped), as formatMessageHtml does.
class CommonHtmlText
{
public:
    CommonHtmlText() = delete;

    // Every "<" as "&lt;"; nothing else is touched.
    static QString escapeLessThan(const QString &text);
    // "&lt;", "&gt;" and "&quot;" back to their characters; no other entity.
    static QString unescapeHtmlEntities(const QString &text);
    // Every pair of blanks as "&nbsp;&nbsp;", left to right.
    static void replaceDoubleSpaces(QString &text);
    // Every "\n" as "<br/>".
    static void newlinesToBreaks(QString &text);
    // One "<p>...</p>" per line, each followed by "\n"; an empty line becomes
    // "<p><br/></p>".
    static void textToParagraphs(QString &text);
    // The plain text of an HTML text, pairs of blanks kept, blank lines folded.
    static void htmlToPlainText(QString &text);
    // Every http, https or ftp address and every address starting "www."
    // wrapped in a link carrying the given attribute text; left exactly as it
    // was when there is none.
    static void linkifyUrls(QString &text, const QString &style);
    // A message body prepared for display. A plain body is escaped, keeps its
    // runs of blanks and gets links without style. A rich body is cut to its
    // paragraphs, keeps the runs of blanks of its spans, and its links take
    // the first styled span's style in the skin's link colour.
    static QString formatMessageHtml(const QString &html, bool plain);
};
