#include "CRememberedSize.h"

#include "DpiScale.h"

namespace {

constexpr int kRememberedSizeFormWidth = 880;
constexpr int kRememberedSizeFormHeight = 610;

} // namespace

QSize CRememberedSize::toStore(const QSize &windowSize, const QRect &normalRect)
{
    int height = windowSize.height();
    int width = windowSize.width();
    // The form's size is given unscaled, like everything stored: scaled
    // here so that the one unscaling below leaves it as it is.
    if (height == dpiScaleInt(1) || width == dpiScaleInt(1)) {
        height = dpiScaleInt(kRememberedSizeFormHeight);
        width = dpiScaleInt(kRememberedSizeFormWidth);
    }
    if (height < dpiScaleInt(5) || width < dpiScaleInt(5)) {
        height = normalRect.height();
        width = normalRect.width();
    }
    return QSize(dpiUnscaleInt(width), dpiUnscaleInt(height));
}
