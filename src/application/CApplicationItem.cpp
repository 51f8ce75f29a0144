/*
 * Converts between application records and QStandardItem data. create makes an item keyed by code,
 * setDescription and setPlacement fill the other roles, and toRecord and code read them back.
 * toRecord reads only the description roles, so the placement fields and the service binding come
 * back at their defaults.
 */
#include "CApplicationItem.h"

#include "ApplicationItemRoles.h"
#include "MainEventProcess.h"

#include <QSize>
#include <QStandardItem>

using namespace ApplicationItemRoles;

namespace {

// The kind of picture getHeadImagePath stands in with: the public portrait.
const int PublicPortraitKind = 3;

} // namespace

QStandardItem *CApplicationItem::create(const QString &appCode, const QSize &sizeHint)
{
    auto *item = new QStandardItem;
    item->setData(appCode, AppCode);
    item->setSizeHint(sizeHint);
    return item;
}

void CApplicationItem::setDescription(QStandardItem *item, const CApplicationData &app)
{
    item->setData(app.name, Name);
    item->setData(app.description, Description);
    // Stores the file that iconFile chooses, so the item can hold the portrait path instead of the
    // record's own iconPath.
    item->setData(iconFile(app), IconFile);
    item->setData(app.pcUrl, Link);
    item->setData(app.subType, SubType);
    item->setData(app.bindService, BindService);
    item->setData(app.subject, Subject);
    item->setData(app.contactWay, ContactWay);
}

void CApplicationItem::setPlacement(QStandardItem *item, const CApplicationData &app)
{
    item->setData(app.parentId, ParentCode);
    item->setData(app.sortKey, SortText);
    item->setData(app.isTip, Tip);
}

QString CApplicationItem::iconFile(const CApplicationData &app)
{
    return MainEventProcess::getHeadImagePath(app.appCode, app.iconPath, PublicPortraitKind, QString());
}

CApplicationData CApplicationItem::toRecord(const QStandardItem *item)
{
    CApplicationData app;
    app.appCode = code(item);
    app.name = item->data(Name).toString();
    app.description = item->data(Description).toString();
    // Reads back the file the item was given, which after iconFile may be the portrait rather than
    // the application's icon.
    app.iconPath = item->data(IconFile).toString();
    app.pcUrl = item->data(Link).toString();
    // A role the item does not hold converts to 0.
    app.subType = item->data(SubType).toInt();
    app.subject = item->data(Subject).toString();
    app.contactWay = item->data(ContactWay).toString();
    return app;
}

QString CApplicationItem::code(const QStandardItem *item)
{
    // A null item gives an empty code, which the menu's delete treats as nothing to do.
    return item ? item->data(AppCode).toString() : QString();
}
