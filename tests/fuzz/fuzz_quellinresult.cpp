// Feeds arbitrary bytes to the reader of the VoIP engine's result lines, as
// the link delivers them, and every content it passes on to the readers of
// the conference contents. The first byte picks where the bytes are cut
// into two reads. Besides crashes and sanitizer reports it checks what the
// engine client relies on:
// - where a read ends changes nothing: one read and two reads give the same
//   results, dropped lines and waiting bytes;
// - no negative code is passed on, and the reader never holds more than its
//   limit;
// - the member lists of the contents hold no empty id.
#include "CQuellinLinkReader.h"
#include "FuzzCheck.h"

namespace {

using FuzzCheck::require;

constexpr int fuzzQuellinMaxLine = 512;

QStringList fuzzQuellinTexts(const QList<QuellinLinkResultData> &results)
{
    QStringList texts;
    for (const QuellinLinkResultData &result : results) {
        require(result.getCode() >= 0, "negative code passed on", QString::number(result.getCode()));
        texts << QString::number(result.getCode()) + QLatin1Char('|') + result.getContent();
    }
    return texts;
}

void fuzzQuellinContent(const QString &content)
{
    const QuellinConfContentData conference = CQuellinLinkReader::readConfContent(content);
    require(!conference.getConventioneer().contains(QString()), "empty member id", content);
    require(!CQuellinLinkReader::readFailedMembers(content).contains(QString()), "empty failed id", content);
    CQuellinLinkReader::readCreatedConfId(content);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    const int cut = bytes.isEmpty() ? 0 : data[0] % (bytes.size() + 1);

    CQuellinLinkReader whole(fuzzQuellinMaxLine);
    const QList<QuellinLinkResultData> results = whole.feed(bytes);
    CQuellinLinkReader split(fuzzQuellinMaxLine);
    QStringList splitTexts = fuzzQuellinTexts(split.feed(bytes.left(cut)));
    splitTexts += fuzzQuellinTexts(split.feed(bytes.mid(cut)));
    const QStringList wholeTexts = fuzzQuellinTexts(results);

    require(wholeTexts == splitTexts, "results depend on the cut", QString::number(cut));
    require(whole.droppedLines() == split.droppedLines(), "dropped lines depend on the cut", QString::number(cut));
    require(whole.pendingBytes() == split.pendingBytes(), "waiting bytes depend on the cut", QString::number(cut));
    require(whole.pendingBytes() <= fuzzQuellinMaxLine, "more held than the limit",
            QString::number(whole.pendingBytes()));

    for (const QuellinLinkResultData &result : results)
        fuzzQuellinContent(result.getContent());
    fuzzQuellinContent(QString::fromUtf8(bytes));
    return 0;
}
