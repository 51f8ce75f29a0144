// Feeds arbitrary bytes to the readers of the texts in which the database
// stores lists: the urgent message's file, picture, voice, acknowledgement
// and user lists, the JSON of its file and voice parts, and the sequence
// ranges of a session. The first byte picks the reader. Each form is read,
// written, and read again: what was read must come back the same, since the
// stored texts are read and written again at every change of the row.
#include "DingMsgData.h"
#include "FuzzCheck.h"
#include "SeqRange.h"

namespace {

using FuzzCheck::require;

bool sameFiles(const QList<DingFileData> &first, const QList<DingFileData> &second)
{
    if (first.size() != second.size())
        return false;
    for (int i = 0; i < first.size(); ++i) {
        const DingFileData &a = first.at(i);
        const DingFileData &b = second.at(i);
        if (a.getId() != b.getId() || a.getName() != b.getName() || a.getSize() != b.getSize()
            || a.getDuration() != b.getDuration())
            return false;
    }
    return true;
}

// Reads text into a fresh record, writes the list and reads that into
// another; same tells whether the two records hold the same list.
template <class Read, class Write, class Same>
void readAndRewrite(const QString &text, Read read, Write write, Same same)
{
    DingMsgData first;
    // Only a voice message stores its voice part.
    first.setType(1);
    (first.*read)(text);
    const QString written = (first.*write)();
    DingMsgData second;
    second.setType(1);
    (second.*read)(written);
    require(same(first, second), "stored list reads back otherwise", written);
    require((second.*write)() == written, "stored list is written otherwise", written);
}

void readFileList(const QString &text)
{
    readAndRewrite(text, &DingMsgData::fileListFromString, &DingMsgData::fileListToString,
                   [](const DingMsgData &a, const DingMsgData &b) { return sameFiles(a.fileList, b.fileList); });
}

void readPicList(const QString &text)
{
    readAndRewrite(text, &DingMsgData::picListFromString, &DingMsgData::picListToString,
                   [](const DingMsgData &a, const DingMsgData &b) { return sameFiles(a.picList, b.picList); });
}

void readAudio(const QString &text)
{
    readAndRewrite(text, &DingMsgData::audioFromString, &DingMsgData::audioToString,
                   [](const DingMsgData &a, const DingMsgData &b) { return sameFiles({a.audio}, {b.audio}); });
}

// An empty order key is written as "0", so the keys compare in that form,
// and the users ordered by key only while no key was empty.
bool sameAcks(const DingMsgData &first, const DingMsgData &second)
{
    if (first.ackList.size() != second.ackList.size())
        return false;
    bool emptyKey = false;
    for (int i = 0; i < first.ackList.size(); ++i) {
        const QString key = first.ackList.at(i).getOrderKey();
        emptyKey = emptyKey || key.isEmpty();
        if (first.ackList.at(i).getUserId() != second.ackList.at(i).getUserId()
            || (key.isEmpty() ? QStringLiteral("0") : key) != second.ackList.at(i).getOrderKey())
            return false;
    }
    return emptyKey || first.ackUserIds == second.ackUserIds;
}

void readAckList(const QString &text)
{
    readAndRewrite(text, &DingMsgData::ackListFromString, &DingMsgData::ackListToString, sameAcks);
}

void readUserList(const QString &text)
{
    readAndRewrite(text, &DingMsgData::userListFromString, &DingMsgData::userListToString,
                   [](const DingMsgData &a, const DingMsgData &b) { return a.unAckUserIdList == b.unAckUserIdList; });
}

// The JSON of a part: a reader that takes the text keeps what it read
// through its writer.
template <class Read, class Write>
void readPartJson(const QString &text, Read read, Write write, bool voice)
{
    DingFileData first;
    if (!(first.*read)(text))
        return;
    const QString written = (first.*write)();
    DingFileData second;
    require((second.*read)(written), "written part is no JSON", written);
    const bool same = first.getId() == second.getId() && first.getName() == second.getName()
                      && (voice ? first.getDuration() == second.getDuration() : first.getSize() == second.getSize());
    require(same, "written part reads back otherwise", written);
}

void readFileJson(const QString &text)
{
    readPartJson(text, &DingFileData::fileFromJson, &DingFileData::fileToJson, false);
}

void readVoiceJson(const QString &text)
{
    readPartJson(text, &DingFileData::voiceFromJson, &DingFileData::voiceToJson, true);
}

void readRange(const QString &text)
{
    const SeqRange range = SeqRange::fromText(text);
    const QString written = range.toText();
    require(SeqRange::fromText(written) == range, "range reads back otherwise", written);
}

void readRanges(const QString &text)
{
    const QList<SeqRange> ranges = SeqRange::rangesFromText(text);
    const QString written = SeqRange::rangesToText(ranges);
    require(SeqRange::rangesFromText(written) == ranges, "ranges read back otherwise", written);
    require(ranges.isEmpty() == text.isEmpty(), "ranges lost", text);
}

using Reader = void (*)(const QString &);

const Reader kReaders[] = {
    readFileList, readPicList,  readAudio,     readAckList, readUserList,
    readFileJson, readVoiceJson, readRange,    readRanges,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzCheck::readWithChosen(kReaders, data, size);
    return 0;
}
