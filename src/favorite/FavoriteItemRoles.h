#pragma once

#include <Qt>

// The item data roles of a favourites list row. The list writes them when it
// builds a row; the row painter reads them and nothing else.
namespace FavoriteItemRoles {
enum Role {
    // The favourite kind: "chatMessage", "serviceMessage", "dynamicMessage",
    // "webMessage" or "invalidMessage".
    FavoriteKindRole = Qt::UserRole + 112,
    // A saved post's attachment type as text: "1" topic, "2" service,
    // "3" video, "4" vote, "5" link.
    AttachTypeRole = Qt::UserRole + 113,
    // Lines of the row text (int, at most 3).
    LineCountRole = Qt::UserRole + 114,
    // The content area (int, a Layout).
    LayoutRole = Qt::UserRole + 115,
    HeadImageRole = Qt::UserRole + 116,
    NameRole = Qt::UserRole + 117,
    // The row text; a card's icon path, first and second line joined by "<>".
    TextRole = Qt::UserRole + 118,
    PictureRole = Qt::UserRole + 119,
    TimeRole = Qt::UserRole + 120,
    // The link the menu's open entry opens.
    LinkRole = Qt::UserRole + 121,
    // The favourite code (qint64).
    FavoriteCodeRole = Qt::UserRole + 122,
    // A service row's service account code.
    ServiceCodeRole = Qt::UserRole + 123,
    // bool: the saved service message may not be forwarded or shared.
    NoShareRole = Qt::UserRole + 124,
};

// The content areas a row can have (LayoutRole).
enum Layout { TextLayout = 1, PictureLayout = 2, TextAndPictureLayout = 3, CardLayout = 4 };
} // namespace FavoriteItemRoles
