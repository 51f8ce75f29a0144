#pragma once

#include "CApplicationData.h"

#include <QString>

class QStandardItem;
class QSize;

// How an application record becomes the data of a view's item and back.
// The entry list and the tiles keep the same roles (ApplicationItemRoles);
// they differ only in the roles that place an item in a tree.
class CApplicationItem
{
public:
    CApplicationItem() = delete;

    // A new item that carries the code; the code never changes afterwards.
    static QStandardItem *create(const QString &appCode, const QSize &sizeHint);

    // What describes the application itself: name, description, icon file,
    // link, sub-type, service binding, subject and contact way.
    static void setDescription(QStandardItem *item, const CApplicationData &app);
    // The roles that place the item: parent code, sort text and tip.
    static void setPlacement(QStandardItem *item, const CApplicationData &app);

    // The icon file to draw: the local icon, or the public portrait while
    // it is missing (its download is asked for meanwhile).
    static QString iconFile(const CApplicationData &app);

    // The record the detail dialog shows, read back from the item; fields
    // the item does not carry keep their defaults.
    static CApplicationData toRecord(const QStandardItem *item);

    static QString code(const QStandardItem *item);
};
