/*
 * Width sums for paging the group bar, with no widget access. widths.value(i) gives 0 past the
 * list's end.
 */
#include "CGroupBarLayout.h"

int CGroupBarLayout::pageUpStart(const QList<int> &widths, int firstShown, int available)
{
    // Example: widths {50,60,70}, firstShown 3, available 140. i=2 sums 70 and i=1 sums 130, but
    // i=0 reaches 180, so the start is 1. With firstShown 0 the result is -1.
    int start = firstShown - 1;
    int sum = 0;
    for (int i = firstShown - 1; i >= 0; --i) {
        sum += widths.value(i);
        if (sum >= available)
            break;
        start = i;
    }
    return start;
}

int CGroupBarLayout::pageStartOf(const QList<int> &widths, int target, int available)
{
    int sum = 0;
    int pageStart = 0;
    for (int i = 0; i < widths.size(); ++i) {
        const int width = widths.value(i);
        sum += width;
        if (sum > available) {
            pageStart = i;
            sum = width;
        }
        if (i == target)
            break;
    }
    return pageStart;
}
