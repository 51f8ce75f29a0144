#pragma once

#include <QString>

class SysUIData;

// Lays a chat bubble's image and margin onto a skin through the record's
// bubble operations, for the received (left) or the sent (right) bubble.
//
// The record reads the four slice widths (top, right, bottom, left) from the
// end of the image's file name ("..._22_3_3_9.png") and the padding from the
// margin less those widths. An image whose name does not end in four slice
// widths, or a margin that is not four values, gives no sensible style: such
// a bubble is skipped and the side keeps what it had.
class CBubbleStyle
{
public:
    enum Side { Left, Right };

    CBubbleStyle() = delete;

    static bool hasSliceWidths(const QString &imagePath);
    // Four values separated by single blanks, each with or without "px".
    static bool isMargin(const QString &margin);

    // The image alone: its border image and widths. False, and nothing
    // changed, for an image without slice widths.
    static bool layImage(SysUIData &skin, Side side, const QString &imagePath);
    // The image, then its margin, which is taken relative to the image's
    // widths. False, and nothing changed, unless both are usable.
    static bool lay(SysUIData &skin, Side side, const QString &imagePath, const QString &margin);
    // The side's border image, widths and padding emptied.
    static void clear(SysUIData &skin, Side side);
};
