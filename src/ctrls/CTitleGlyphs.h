#pragma once

class CIconButtonEx;

// The glyphs of the main window's own title buttons, which each page of the
// main window draws in its top right corner: the skin window, minimise,
// maximise or restore, and close. Every page shows them alike, so a page
// switch never changes the corner.
class CTitleGlyphs
{
public:
    CTitleGlyphs() = delete;

    static void setSkin(CIconButtonEx *button);
    static void setMinimise(CIconButtonEx *button);
    // The restore glyph and tip while the window is maximised, else the
    // maximise ones.
    static void setMaximise(CIconButtonEx *button, bool maximised);
    static void setClose(CIconButtonEx *button);
};
