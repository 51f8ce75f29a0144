// Feeds arbitrary text as the call time of a stored conference, as the
// conference windows read it from the user's database. Besides crashes and
// sanitizer reports it checks what the windows rely on:
// - the duration is empty or hours, minutes and seconds, each a whole
//   number, in that order;
// - a text that is not a number shows no duration.
#include "ConfInfoData.h"
#include "FuzzCheck.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using FuzzCheck::require;

    const QString callTime = FuzzCheck::textOf(data, size);
    ConfInfoData info;
    info.setCallTime(callTime);
    const QString shown = info.callDurationText();

    static const QRegularExpression durationShape(QStringLiteral("^(\\d+小时)?(\\d+分)?(\\d+秒)?$"));
    require(durationShape.match(shown).hasMatch(), "duration of an unexpected shape", callTime + " -> " + shown);
    bool isNumber = false;
    callTime.toDouble(&isNumber);
    require(isNumber || shown.isEmpty(), "duration for a text that is not a number", callTime);
    return 0;
}
