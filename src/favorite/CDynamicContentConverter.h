#pragma once

#include <QString>

// Turns the stored text of a feed post or of a comment into the HTML of the
// post's page. Stored text carries codes: mentions "{{@jid|name}}", topics
// "{{#name#|id}}" (the id 1 to 20 ASCII letters or digits) and emoticon
// shortcuts.
//
// The text comes from other users through the server, so it is escaped as a
// whole before any markup is added, quotes included: every piece of it that
// later lands inside a quoted attribute (a link's address, a mention's jid
// and name) is then safe there as well. The link steps look only at the text
// between tags, so no step puts its markup inside another's: a code that
// spans a line break or an emoticon stays as written.
class CDynamicContentConverter
{
public:
    CDynamicContentConverter() = delete;

    // Every line break becomes "<br>".
    static QString dynamicContentToHtml(const QString &content);
    // A run of blank lines becomes one "<br>"; a trailing break is dropped.
    static QString commentContentToHtml(const QString &comment);

    // The three link steps, on text that is already HTML. An http or https
    // address, or one starting "www." (opened as http), becomes a link with
    // the "dynamic://web//" scheme; other schemes stay text.
    static void convertWebLinks(QString &html);
    static void convertFriendLinks(QString &html);
    static void convertTopicLinks(QString &html);

    // Text made safe as HTML text and as a quoted attribute value.
    static QString escapeText(const QString &text);

private:
    static QString linesToHtml(const QString &lines);
};
