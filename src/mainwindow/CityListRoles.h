#pragma once

#include <Qt>

// The two item data roles the city list views write into their owner's
// QStandardItemModel; every other piece of the model is the owner's.
enum CityListRole {
    // QRect: where the row's close icon was last painted. The view reads it
    // when a button is released; a row never painted has none.
    CityCloseRectRole = Qt::UserRole + 10,
    // bool: the pointer is over the row's close icon.
    CityCloseHoverRole = 33,
};
