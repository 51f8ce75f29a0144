#include "ConfInfoData.h"

#include "CommonFun.h"

#include <cmath>

namespace {

// Registered while the library is loaded, so queued signals between the
// engine client and the conference windows can carry records by name.
[[maybe_unused]] const int ConfInfoData_typeId = qRegisterMetaType<ConfInfoData>("ConfInfoData");

} // namespace

QString ConfInfoData::callDurationText() const
{
    bool isNumber = false;
    const double seconds = getCallTime().toDouble(&isNumber);
    // Far beyond any call, and beyond what a whole number of seconds holds.
    constexpr double kLongestShown = 1e12;
    if (!isNumber || !std::isfinite(seconds) || seconds < 0 || seconds > kLongestShown)
        return QString();
    return CommonFun::getDurationText(static_cast<qint64>(seconds));
}
