#pragma once

#include <QRect>
#include <QSize>

// The main window's size as the user's settings remember it between runs
// ("/RectNew/width" and "/RectNew/height"), unscaled, so that a screen of
// another density shows the window as large again.
class CRememberedSize
{
public:
    CRememberedSize() = delete;

    // The size to store for a window of the size given: a window shrunk to
    // a single pixel stores the form's size, one shrunk below five pixels
    // its normal geometry's size.
    static QSize toStore(const QSize &windowSize, const QRect &normalRect);
};
