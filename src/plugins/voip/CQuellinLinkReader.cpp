/*
 * Splits incoming bytes into lines, decodes each finished line into a result or counts it as
 * dropped, and parses the JSON that some contents carry. feed buffers bytes in m_pending until a
 * line feed, endLine decides the line's fate and resets the buffer, and clear discards a partial
 * line without counting it.
 */
#include "CQuellinLinkReader.h"

#include "CJsonField.h"
#include "CJsonText.h"

#include <json/value.h>

namespace {

// A member that has to be a text: anything else reads as empty.
QString quellinReaderText(const Json::Value &object, const char *key)
{
    const Json::Value &value = CJsonField::member(object, key);
    return value.isString() ? CJsonText::fromStd(value.asString()) : QString();
}

// The non-empty texts of an array member; elements of other types are
// skipped, a member that is no array gives an empty list.
QStringList quellinReaderIds(const Json::Value &object, const char *key)
{
    QStringList ids;
    const Json::Value &list = CJsonField::member(object, key);
    if (!list.isArray())
        return ids;
    for (const Json::Value &element : list) {
        if (element.isString() && !element.asString().empty())
            ids << CJsonText::fromStd(element.asString());
    }
    return ids;
}

Json::Value quellinReaderParse(const QString &content)
{
    Json::Value root;
    CJsonText::parse(content, root);
    return root;
}

} // namespace

CQuellinLinkReader::CQuellinLinkReader(int maxLineBytes)
    : m_maxLineBytes(maxLineBytes)
{
}

QList<QuellinLinkResultData> CQuellinLinkReader::feed(const QByteArray &bytes)
{
    QList<QuellinLinkResultData> results;
    int start = 0;
    while (start < bytes.size()) {
        const int end = bytes.indexOf('\n', start);
        const int stop = end < 0 ? bytes.size() : end;
        // Once a line has passed the limit its further bytes are not stored, but the line still
        // ends at the next line feed and is counted as dropped there.
        if (!m_overlong) {
            m_pending.append(bytes.constData() + start, stop - start);
            // Example: with a limit of 10, 8 pending bytes plus a 5-byte chunk make 13, so the
            // buffer is cleared and the flag set.
            if (m_pending.size() > m_maxLineBytes) {
                m_pending.clear();
                m_overlong = true;
            }
        }
        // No line feed left in this chunk: its tail stays pending for the next feed.
        if (end < 0)
            break;
        endLine(results);
        start = end + 1;
    }
    return results;
}

void CQuellinLinkReader::endLine(QList<QuellinLinkResultData> &results)
{
    QuellinLinkResultData result;
    if (!m_overlong && readLine(m_pending, &result))
        results << result;
    else
        ++m_droppedLines;
    // Clearing both here lets the next line start fresh whether this one was kept or dropped.
    m_pending.clear();
    m_overlong = false;
}

void CQuellinLinkReader::clear()
{
    m_pending.clear();
    m_overlong = false;
}

bool CQuellinLinkReader::readLine(const QByteArray &line, QuellinLinkResultData *result)
{
    Json::Value root;
    if (!CJsonText::parse(line, root) || !root.isObject())
        return false;
    const Json::Value &code = CJsonField::member(root, "resultCode");
    // isInt() refuses texts, booleans, fractions and numbers beyond int.
    if (!code.isInt() || code.asInt() < 0)
        return false;
    const Json::Value &content = CJsonField::member(root, "content");
    // A missing content is allowed and becomes an empty text; a content of any other non-text type
    // drops the whole line.
    if (!content.isNull() && !content.isString())
        return false;
    result->setCode(code.asInt());
    result->setContent(content.isString() ? CJsonText::fromStd(content.asString()) : QString());
    return true;
}

QuellinConfContentData CQuellinLinkReader::readConfContent(const QString &content)
{
    const Json::Value root = quellinReaderParse(content);
    QuellinConfContentData conference;
    conference.setFrom(quellinReaderText(root, "from"));
    conference.setConventioneer(quellinReaderIds(root, "conventioneer"));
    conference.setConfId(quellinReaderText(root, "confId"));
    const Json::Value &createTime = CJsonField::member(root, "createTime");
    // A missing or non-numeric createTime is not set at all.
    if (createTime.isNumeric())
        conference.setCreateTime(CJsonField::asInt64(createTime));
    return conference;
}

QString CQuellinLinkReader::readCreatedConfId(const QString &content)
{
    return quellinReaderText(CJsonField::member(quellinReaderParse(content), "result"), "confId");
}

QStringList CQuellinLinkReader::readFailedMembers(const QString &content)
{
    return quellinReaderIds(CJsonField::member(quellinReaderParse(content), "result"), "failedNums");
}
