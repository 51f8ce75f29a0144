#pragma once

#include "CApplicationData.h"
#include "DBApplicationData.h"

// The stored row of one application of the user's workbench and the
// application record it is made from and turned back into.
class CApplicationRow
{
public:
    CApplicationRow() = delete;

    // The row saved for the record: its icon URL (the local icon path is
    // derived again on loading) and its tip as 0 or 1. The deleted mark is
    // left 0; only the table's status update sets it.
    static DBApplicationData toRow(const CApplicationData &app);
    // The record of a stored row, one of the user's added applications.
    // False, with app untouched, for a row without code.
    static bool toApplication(const DBApplicationData &row, CApplicationData &app);
};
