#pragma once

#include <Qt>

// The item data roles under which the application views (the workbench's
// entry list and tiles, the application centre's table) keep one
// application per QStandardItem. The numbers are fixed: delegates and views
// of different classes read what another one wrote.
namespace ApplicationItemRoles {

enum Role : int {
    // The file to draw as the icon: the local icon, or the public portrait
    // while the icon is missing.
    IconFile = Qt::UserRole + 2,
    // Items are kept in ascending order of this text.
    SortText = Qt::UserRole + 6,
    // 2 for an application, any other value for a group (3: a category).
    GroupType = Qt::UserRole + 7,
    // Whether the entry leads to a lower level (the arrow).
    HasLowerLevel = Qt::UserRole + 14,
    ParentCode = Qt::UserRole + 45,
    // Written once, when the item is made.
    AppCode = Qt::UserRole + 98,
    Name = Qt::UserRole + 99,
    Description = Qt::UserRole + 100,
    Link = Qt::UserRole + 101,
    SubType = Qt::UserRole + 102,
    BindService = Qt::UserRole + 103,
    // The application centre: whether the user has added the application.
    Added = Qt::UserRole + 104,
    // Rectangles a delegate stores while painting, for the view's hit tests:
    // the tile's icon, or the centre cell's action text.
    ClickRect = Qt::UserRole + 105,
    // The centre cell's name rectangle (the full name shows as a tool tip).
    NameRect = Qt::UserRole + 106,
    Subject = Qt::UserRole + 107,
    ContactWay = Qt::UserRole + 108,
    Tip = Qt::UserRole + 125,
};

// The group type of an application; any other value is a group.
inline constexpr int ApplicationType = 2;
// The group type of a category: always an arrow, never a tip dot.
inline constexpr int CategoryType = 3;

} // namespace ApplicationItemRoles
