#pragma once

// The two questions the main window's clock asks to switch the presence to
// away or busy on its own. Holds nothing; construct one where needed.
class WinHelper
{
public:
    // Whole seconds since the last keyboard or mouse input; 0 when the
    // system cannot tell.
    int getIdleSeconds() const;
    // True while a full-screen program has the user's attention.
    bool isFullScreenAppActive() const;
};
