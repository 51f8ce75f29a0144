/*
 * Each title button gets its glyph through CIconButtonEx::setIconInfo, as a one-character string
 * with a pixel size and an icon type. Minimise, maximise and close are drawn at 8 pixels and skin
 * at 12; close alone uses the close type.
 */
#include "CTitleGlyphs.h"

#include "CIconButtonEx.h"

#include <QObject>

namespace {

// Icon types of CIconButtonEx: the window buttons' white-on-hover look, and
// the close button's red frame.
const int CTitleGlyphs_windowButtonType = 2;
const int CTitleGlyphs_closeButtonType = 3;
const int CTitleGlyphs_glyphSize = 8;
const int CTitleGlyphs_skinGlyphSize = 12;

void CTitleGlyphs_set(CIconButtonEx *button, ushort codePoint, int pixelSize, int iconType)
{
    button->setIconInfo(QString(QChar(codePoint)), pixelSize, iconType);
}

} // namespace

void CTitleGlyphs::setSkin(CIconButtonEx *button)
{
    CTitleGlyphs_set(button, 0xE64F, CTitleGlyphs_skinGlyphSize, CTitleGlyphs_windowButtonType);
}

void CTitleGlyphs::setMinimise(CIconButtonEx *button)
{
    CTitleGlyphs_set(button, 0xE62A, CTitleGlyphs_glyphSize, CTitleGlyphs_windowButtonType);
}

void CTitleGlyphs::setMaximise(CIconButtonEx *button, bool maximised)
{
    button->setToolTip(maximised ? QObject::tr("restore") : QObject::tr("max"));
    // The tip and the glyph follow the same flag, so one call keeps them in step.
    CTitleGlyphs_set(button, maximised ? 0xE635 : 0xE62B, CTitleGlyphs_glyphSize, CTitleGlyphs_windowButtonType);
}

void CTitleGlyphs::setClose(CIconButtonEx *button)
{
    CTitleGlyphs_set(button, 0xE62C, CTitleGlyphs_glyphSize, CTitleGlyphs_closeButtonType);
}
