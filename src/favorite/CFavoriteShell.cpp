/*
 * Hands the favourites window singleton to the main window's services through one shell that lives
 * for the whole process, and forwards list refreshes to that window.
 */
#include "CFavoriteShell.h"

#include "CShellServices.h"
#include "FavoriteWidget.h"

void CFavoriteShell::registerWithShell()
{
    static CFavoriteShell shell;
    CShellServices::instance().favorites.setObject(&shell);
}

QWidget *CFavoriteShell::favoriteWidget()
{
    return FavoriteWidget::getInstance();
}

void CFavoriteShell::refreshList()
{
    FavoriteWidget::getInstance()->refreshFavorite();
}
