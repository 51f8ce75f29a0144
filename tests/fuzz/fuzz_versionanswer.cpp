// Feeds arbitrary bytes to the reader of the version service's answer.
// Besides crashes and sanitizer reports it checks what the upgrade check
// relies on:
// - an unreadable answer leaves nothing behind for the check to act on;
// - a grey release is only reported by an answer that carries one, and its
//   download address is one of its three addresses;
// - the download address is the first of the three that is not empty.
#include "CVersionAnswerReader.h"
#include "FuzzCheck.h"

namespace {

using FuzzCheck::require;

void checkAddresses(const VersionAnswerData &answer)
{
    const QString address = CVersionAnswerReader::downloadAddress(answer);
    const QString expected = !answer.classdownurl.isEmpty() ? answer.classdownurl
        : !answer.districtUrl.isEmpty()                      ? answer.districtUrl
                                                             : answer.url;
    require(address == expected, "download address not the first given", address);
    const QString gray = CVersionAnswerReader::grayDownloadAddress(answer);
    require(gray.isEmpty() || gray == answer.grayClassdownUrl || gray == answer.grayDistrictUrl
                || gray == answer.grayUrl,
            "grey download address from elsewhere", gray);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    VersionAnswerData answer;
    answer.code = QStringLiteral("stale");
    if (!CVersionAnswerReader::read(text, &answer)) {
        require(answer.code.isEmpty() && answer.versionNo.isEmpty() && !answer.hasGrayRelease,
                "unreadable answer left values", answer.code + answer.versionNo);
        return 0;
    }
    require(answer.hasGrayRelease || (answer.grayUrl.isEmpty() && answer.grayVersionNo.isEmpty()),
            "grey values without a grey release", answer.grayUrl);
    checkAddresses(answer);
    return 0;
}
