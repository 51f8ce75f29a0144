/*
 * Converts an application record to its stored row and back, field by field. The same fields
 * travel both ways, except that only loading reads the deleted mark and sets the added flag.
 * Saving and then loading a record therefore gives back the same fields.
 */
#include "CApplicationRow.h"

DBApplicationData CApplicationRow::toRow(const CApplicationData &app)
{
    DBApplicationData row;
    row.appCode = app.appCode;
    row.name = app.name;
    row.description = app.description;
    row.pcUrl = app.pcUrl;
    row.icon = app.icon;
    row.subType = app.subType;
    row.bindService = app.bindService;
    row.sortKey = app.sortKey;
    row.pcLevel = app.pcLevel;
    row.parentId = app.parentId;
    row.groupType = app.groupType;
    row.remindVersion = app.remindVersion;
    row.isTip = app.isTip ? 1 : 0;
    row.menuName = app.menuName;
    row.subject = app.subject;
    row.contactWay = app.contactWay;
    return row;
}

bool CApplicationRow::toApplication(const DBApplicationData &row, CApplicationData &app)
{
    if (row.appCode.isEmpty())
        return false;
    // The record is built in a fresh local copy, so app is written only after the row is accepted,
    // and no old value of app survives into the result.
    CApplicationData made;
    made.appCode = row.appCode;
    made.name = row.name;
    made.description = row.description;
    made.pcUrl = row.pcUrl;
    made.setIcon(row.icon);
    made.subType = row.subType;
    made.bindService = row.bindService;
    made.parentId = row.parentId;
    made.groupType = row.groupType;
    made.pcLevel = row.pcLevel;
    made.sortKey = row.sortKey;
    made.remindVersion = row.remindVersion;
    // Any nonzero stored value counts as a tip, so a stored 2 reads back as true and is saved
    // again as 1.
    made.isTip = row.isTip != 0;
    made.setIsDelete(row.isDelete != 0);
    made.menuName = row.menuName;
    made.subject = row.subject;
    made.contactWay = row.contactWay;
    made.isAdded = true;
    app = made;
    return true;
}
