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
    if (height == dpiScaleInt(1) || width == dpiScaleInt(1)) {
        height = kRememberedSizeFormHeight;
        width = kRememberedSizeFormWidth;
    }
    if (height < dpiScaleInt(5) || width < dpiScaleInt(5)) {
        height = normalRect.height();
        width = normalRect.width();
    }
    return QSize(dpiUnscaleInt(width), dpiUnscaleInt(height));
}
