// Feeds arbitrary bytes to the reader of the object-storage reply that an
// upload or download gets. Besides crashes and sanitizer reports it checks
// what the transfer worker relies on:
// - the copy the reader returns is the record it filled;
// - a reply that is no JSON leaves the record as it was, and one that is
//   fills the same members whatever the record held before, leaving the
//   worker's own members alone;
// - the signing the reply asks for fills only its own two members.
#include "FuzzCheck.h"
#include "HttpResponseData.h"

#include <QStringList>

namespace {

using FuzzCheck::require;

using TextMember = QString HttpResponseData::*;

// The members the reply fills; the rest belong to the worker.
const TextMember kReplyTexts[] = {
    &HttpResponseData::needUpload,   &HttpResponseData::uploadUrl,      &HttpResponseData::userId,
    &HttpResponseData::objectFileId, &HttpResponseData::folderId,       &HttpResponseData::fileUrl,
    &HttpResponseData::dataUrl,      &HttpResponseData::url,            &HttpResponseData::requestId,
    &HttpResponseData::range,        &HttpResponseData::needUploadCopy, &HttpResponseData::uploadIp,
    &HttpResponseData::dataRequestId, &HttpResponseData::dataTolkAccessKeyId, &HttpResponseData::callbackUri,
    &HttpResponseData::bucketName,
};

const TextMember kSigningTexts[] = {
    &HttpResponseData::tolkAccessKeyId, &HttpResponseData::callbackuri,
    &HttpResponseData::authorization,   &HttpResponseData::date,
};

const TextMember kWorkerTexts[] = {
    &HttpResponseData::spareText1, &HttpResponseData::fileId,     &HttpResponseData::filePath,
    &HttpResponseData::spareText2, &HttpResponseData::id,         &HttpResponseData::workerText,
    &HttpResponseData::spareText3, &HttpResponseData::echoText,
};

template <size_t N>
QStringList texts(const HttpResponseData &record, const TextMember (&members)[N])
{
    QStringList values;
    for (TextMember member : members)
        values << record.*member;
    return values;
}

QStringList everything(const HttpResponseData &record)
{
    return texts(record, kReplyTexts) + texts(record, kSigningTexts) + texts(record, kWorkerTexts)
           + QStringList{QString::number(record.code), QString::number(record.isVrell),
                         QString::number(record.echoNumber), QString::number(record.spareNumber)};
}

// A record the worker has filled before the reply arrives, with traces of
// an earlier reply.
HttpResponseData heldRecord()
{
    HttpResponseData held;
    for (TextMember member : kWorkerTexts)
        held.*member = QStringLiteral("worker");
    for (TextMember member : kSigningTexts)
        held.*member = QStringLiteral("earlier");
    held.echoNumber = 7;
    held.code = 480;
    return held;
}

void checkSigning(const HttpResponseData &read, const HttpResponseData &before, const QString &reply)
{
    const bool vrell = read.isVrell;
    require(read.authorization == (vrell ? read.authorization : before.authorization)
                && read.date == (vrell ? read.date : before.date)
                && read.tolkAccessKeyId == (vrell ? before.tolkAccessKeyId : read.tolkAccessKeyId)
                && read.callbackuri == (vrell ? before.callbackuri : read.callbackuri),
            "the other signing's members changed", reply);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString reply = FuzzCheck::textOf(data, size);

    HttpResponseData fresh;
    const HttpResponseData copy = fresh.fromJson(reply);
    require(everything(copy) == everything(fresh), "returned copy differs from the record", reply);
    checkSigning(fresh, HttpResponseData(), reply);

    const HttpResponseData before = heldRecord();
    HttpResponseData held = before;
    held.fromJson(reply);
    require(texts(held, kWorkerTexts) == texts(before, kWorkerTexts) && held.echoNumber == before.echoNumber,
            "the worker's members changed", reply);
    checkSigning(held, before, reply);
    const bool untouched = everything(held) == everything(before);
    const bool filled = texts(held, kReplyTexts) == texts(fresh, kReplyTexts) && held.code == fresh.code
                        && held.isVrell == fresh.isVrell;
    require(untouched || filled, "reply read in part", reply);
    return 0;
}
