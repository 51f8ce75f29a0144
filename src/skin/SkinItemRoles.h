#pragma once

#include <Qt>

// The item data roles of a cell of the skin window's grids: the pickers
// write them when they fill a grid, the delegate reads them to paint.
namespace SkinItemRoles {
enum Role {
    // The section's title text, on column 0 of a title row.
    SkinItemTitleRole = Qt::UserRole + 170,
    // True on the three cells of a title row, false on a thumbnail.
    SkinItemHeaderRole = Qt::UserRole + 7,
    // The name under the thumbnail.
    SkinItemNameRole = Qt::UserRole + 1,
    // The id of the theme or bubble pack; cells refer to the list by it.
    SkinItemPackIdRole = Qt::UserRole + 64,
    // The thumbnail picture's path.
    SkinItemPreviewRole = Qt::UserRole + 72,
};
} // namespace SkinItemRoles
