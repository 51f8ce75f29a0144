#pragma once

#include "QuellinConfContentData.h"
#include "QuellinLinkResultData.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reads the VoIP engine's result lines from the bytes of the link as they
// arrive. Bytes are kept across reads and only whole lines are decoded, so a
// line, or a character, split between two reads is read as one. A line is a
// JSON object with an integer "resultCode" (negative codes mean nothing)
// and a text "content"; anything else is dropped whole, so a malformed line
// never acts with default values.
class CQuellinLinkReader
{
public:
    // A line longer than this is dropped rather than held in memory.
    static constexpr int DefaultMaxLineBytes = 1024 * 1024;

    explicit CQuellinLinkReader(int maxLineBytes = DefaultMaxLineBytes);

    // The results of every line the bytes complete, in the order received.
    QList<QuellinLinkResultData> feed(const QByteArray &bytes);
    // Bytes of a line not ended yet.
    int pendingBytes() const { return m_pending.size(); }
    // Lines dropped so far: not JSON, of the wrong shape, a negative code,
    // or too long.
    int droppedLines() const { return m_droppedLines; }
    // Forgets a line under way, as a new connection starts afresh.
    void clear();

    // One line, with or without its line feed; false when it is dropped.
    static bool readLine(const QByteArray &line, QuellinLinkResultData *result);

    // The contents that carry JSON of their own. A content that does not
    // parse gives empty fields.
    // Invitation, member update and status update (codes 2, 12, 13).
    static QuellinConfContentData readConfContent(const QString &content);
    // The id of a conference the engine created (code 20): result.confId.
    static QString readCreatedConfId(const QString &content);
    // The ids the engine could not add (code 21): result.failedNums.
    static QStringList readFailedMembers(const QString &content);

private:
    void endLine(QList<QuellinLinkResultData> &results);

    int m_maxLineBytes;
    QByteArray m_pending;
    // The line under way has grown past the limit; its rest is skipped.
    bool m_overlong = false;
    int m_droppedLines = 0;
};
