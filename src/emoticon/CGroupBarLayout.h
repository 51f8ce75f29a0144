#pragma once

#include <QList>

// The paging arithmetic of the picker's group bar. The bar shows a window
// of the groups' buttons that fits its width; widths are those the buttons
// had when first laid out, 0 for a group whose button was never shown.
class CGroupBarLayout
{
public:
    CGroupBarLayout() = delete;

    // Where the window starts when paging back from firstShown: as many
    // groups before it as fit, counting until their widths reach the
    // available width.
    static int pageUpStart(const QList<int> &widths, int firstShown, int available);
    // The start of the page that holds the target index, pages cut where
    // the widths summed from the page's start exceed the available width.
    static int pageStartOf(const QList<int> &widths, int target, int available);
};
