#pragma once

#include <QString>

// Budgets on the length of what a user types: in display units (an
// ideograph of U+4E00..U+9FA5 counts 2, any other UTF-16 unit 1) or in
// characters. A surrogate pair is never split: it is kept or dropped whole.
class CTextBudget
{
public:
    enum Measure { DisplayUnits, Characters };

    CTextBudget() = delete;

    static int measure(const QString &text, Measure measure);
    // True when position falls between the two halves of a surrogate pair.
    static bool splitsPair(const QString &text, int position);
    // Removes characters from just before the cursor until the text fits;
    // once the cursor stands at the start, from the end, so a text put in
    // before the cursor ever moved is cut at its end. A budget below 0
    // counts as 0. Returns where the cursor stands afterwards.
    static int cutDown(QString &text, int cursor, int budget, Measure measure);
    // The longest leading part of the text that fits the budget.
    static QString fittingPrefix(const QString &text, int budget, Measure measure);
};
