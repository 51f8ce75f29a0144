#pragma once

#include "FavoriteServices.h"

// The favourites as the main window reaches them: the favourites window it
// embeds as its page, and that window's refresh each time the page is
// chosen.
class CFavoriteShell : public FavoriteServices
{
public:
    // Registers one shell with the main window's services for the rest of
    // the process.
    static void registerWithShell();

    QWidget *favoriteWidget() override;
    void refreshList() override;
};
