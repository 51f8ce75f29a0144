#pragma once

#include <QHash>
#include <QString>

#include <json/value.h>

class ServiceContentData;

// Fills a service content from a parsed JSON message body: cards, file
// notices, request cards, and the sentences of the virtual-team notices,
// which the body carries only as ids and names.
class CDisplayBodyReader
{
public:
    explicit CDisplayBodyReader(ServiceContentData &content);

    void read(const Json::Value &body);

private:
    // The title, content and link of one notice; "{name}" stands for a
    // field of the record or a text read from the body, "{content}" in the
    // link for the content just built. A null link leaves the link alone.
    struct TeamText
    {
        const char *title;
        const char *content;
        const char *link;
    };

    void readCard(const Json::Value &body);
    void readItems(const Json::Value &body);
    void readFileNotice(const Json::Value &body);
    void readRequestCard(const Json::Value &body);
    void readType11(const Json::Value &body);
    void readTeamNotice(int type, const Json::Value &body);
    void readUnknown(const Json::Value &body);

    void readTeamKeys(int type, const Json::Value &body);
    void readKeys(const Json::Value &body, const char *keys);
    TeamText teamText(int type);
    TeamText requestToJoinText();
    TeamText scanToJoinText();
    void applyTeamText(const TeamText &text);

    bool isMine(const char *name) const;
    QString value(const QString &name) const;
    QString fill(const char *pattern) const;

    ServiceContentData &m_content;
    // Texts of the body that shape a sentence but are not kept.
    QHash<QString, QString> m_working;
};
