/*
 * Lengths come either from CommonFun::getDisplayLength or from a count of UTF-16 units. cutDown
 * and fittingPrefix measure one character or one surrogate pair at a time, so a pair is never cut.
 */
#include "CTextBudget.h"

#include "CommonFun.h"

int CTextBudget::measure(const QString &text, Measure measure)
{
    return measure == Characters ? text.size() : CommonFun::getDisplayLength(text);
}

bool CTextBudget::splitsPair(const QString &text, int position)
{
    return position > 0 && position < text.size() && text.at(position).isLowSurrogate()
        && text.at(position - 1).isHighSurrogate();
}

int CTextBudget::cutDown(QString &text, int cursor, int budget, Measure measure)
{
    cursor = qBound(0, cursor, text.size());
    int units = CTextBudget::measure(text, measure);
    // Example with Characters and budget 2: "abcd" with the cursor at 2 loses 'b' and then 'a',
    // leaving "cd" with the cursor at 0.
    while (units > budget && !text.isEmpty()) {
        int end = cursor > 0 ? cursor : text.size();
        // When the unit before end is a low surrogate that follows a high one, both halves go.
        const int count = splitsPair(text, end - 1) ? 2 : 1;
        end -= count;
        units -= CTextBudget::measure(text.mid(end, count), measure);
        text.remove(end, count);
        if (cursor > 0)
            cursor -= count;
    }
    return cursor;
}

QString CTextBudget::fittingPrefix(const QString &text, int budget, Measure measure)
{
    int units = 0;
    int kept = 0;
    while (kept < text.size()) {
        // Example with DisplayUnits and budget 3: "中a中" adds up to 2, then 3, and the last
        // ideograph would make 5, so the result is "中a".
        const int count = text.at(kept).isHighSurrogate() && splitsPair(text, kept + 1) ? 2 : 1;
        units += CTextBudget::measure(text.mid(kept, count), measure);
        if (units > budget)
            break;
        kept += count;
    }
    return text.left(kept);
}
