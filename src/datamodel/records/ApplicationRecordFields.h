#pragma once

#include "RecordMember.h"

#include <QList>
#include <QMap>
#include <QString>

// The members that CApplicationData and CApplicationDataNew share, in their
// shared order; the plug-ins read both by address, so the order is fixed.
// Self is the record (children and stored applications are records of the
// same kind, its AppMap alias); subFlag names the flag after bindService
// (isSub in the older record, isAdd in the newer one); addedDefault starts
// isAdded. icon, storedApps and isDelete have setters with rules.
#define APPLICATION_RECORD_MEMBERS(Self, subFlag, SubFlag, addedDefault) \
    RECORD_MEMBER(QString, appCode, AppCode)                              \
    RECORD_MEMBER(QString, parentId, ParentId)                            \
    RECORD_MEMBER(QString, name, Name)                                    \
    RECORD_MEMBER(QString, description, Description)                      \
    RECORD_MEMBER(QString, pcUrl, PcUrl)                                  \
    RECORD_MEMBER_GETTER(QString, icon, Icon)                             \
    RECORD_MEMBER(QString, iconPath, IconPath)                            \
    RECORD_MEMBER(QString, menuName, MenuName)                            \
    RECORD_MEMBER(QString, contactWay, ContactWay)                        \
    RECORD_MEMBER(QString, subject, Subject)                              \
    RECORD_MEMBER(int, subType, SubType, 0)                               \
    RECORD_MEMBER(bool, bindService, BindService, false)                  \
    RECORD_MEMBER(bool, subFlag, SubFlag, false)                          \
    RECORD_MEMBER(QList<Self>, children, Children)                        \
    RECORD_MEMBER(QString, sortKey, SortKey)                              \
    RECORD_MEMBER(int, pcLevel, PcLevel, -1)                              \
    RECORD_MEMBER(int, remindVersion, RemindVersion, 0)                   \
    RECORD_MEMBER(int, groupType, GroupType, 2)                           \
    RECORD_MEMBER_GETTER(AppMap, storedApps, StoredApps)                  \
    RECORD_MEMBER(bool, isTip, IsTip, false)                              \
    RECORD_MEMBER(bool, hasNewRemind, HasNewRemind, false)                \
    RECORD_MEMBER_GETTER(int, isDelete, IsDelete, 0)                      \
    RECORD_MEMBER(bool, global, Global, false)                            \
    RECORD_MEMBER(bool, immutable, Immutable, false)                      \
    RECORD_MEMBER(bool, showName, ShowName, false)                        \
    RECORD_MEMBER(bool, isAdded, IsAdded, addedDefault)
