#pragma once

#include "TopicData.h"

#include <QMap>
#include <QString>

// Turns the HTML of an edited post or comment back into stored text with
// codes: mention spans (carrying the user's "jid" and "name") become
// "{{@jid|name}} ", "#name#" of a known topic becomes "{{#name#|id}}", an
// emoticon picture becomes the code held in its "id", and the rest becomes
// plain text. Entities are decoded once, at the end, so text the user typed
// as "&lt;" stays "&lt;".
class CDynamicHtmlToCodes
{
public:
    CDynamicHtmlToCodes() = delete;

    // topics: the known topics by id.
    static QString htmlToDynamicCodes(const QString &html, const QMap<QString, TopicData> &topics);
    // Every picture tag replaced by its "id" attribute (nothing without one).
    static QString imageTagsToIds(const QString &html);
    // The first topic, in key order, of that name; an empty one when none is.
    static TopicData findTopicByName(const QMap<QString, TopicData> &topics, const QString &name);

private:
    static QString mentionsToCodes(const QString &html);
    static QString topicsToCodes(const QString &html, const QMap<QString, TopicData> &topics);
};
