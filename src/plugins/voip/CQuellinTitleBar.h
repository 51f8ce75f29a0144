#pragma once

class CIconButtonEx;
class QLabel;
class QWidget;

// The title bar of the plug-in's frameless windows: a band of 36 pixels with
// the caption at the left and the close button at the right, under the
// object names the windows' style sheets and the DPI pass rely on. The
// parts are children of the band; this only names them.
class CQuellinTitleBar
{
public:
    // Adds the band to the parent's layout; the stretch between caption and
    // button has the given width hint.
    static CQuellinTitleBar build(QWidget *parent, int stretchWidth);

    QWidget *titleWidget = nullptr;
    QLabel *lblVoipTipMsg = nullptr;
    CIconButtonEx *btnClose = nullptr;
};
