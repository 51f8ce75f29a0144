#pragma once

class QWidget;

// The favourites window as the main window embeds it. Until the favourites
// register with CShellServices, their page stays empty.
class FavoriteServices
{
public:
    virtual ~FavoriteServices() = default;

    // The favourites window, created on first use; null when there is none.
    virtual QWidget *favoriteWidget() { return nullptr; }
    // Reloads the search results, or the first page when no search is set.
    virtual void refreshList() {}
};
