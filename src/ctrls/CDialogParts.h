#pragma once

#include <QMargins>
#include <QSize>
#include <QSizePolicy>
#include <QString>

class CIconButtonEx;
class PushButtonEx;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class QWidget;

// The pieces the library's dialogs are built from: the frameless dialog
// window itself and the parts of their forms that look the same in each of
// them. Layouts and widgets get the object names the dialogs' style sheets
// and the DPI pass rely on.
class CDialogParts
{
public:
    CDialogParts() = delete;

    // The task bar icon of the dialogs and waiting windows.
    static QString windowIconFile();

    // A frameless, always-on-top dialog window with a translucent
    // background, the dialogs' window icon and mouse tracking, which moves
    // when dragged anywhere in it.
    static void makeFramelessDialog(QWidget *window);

    static QVBoxLayout *vbox(QWidget *owner, const char *name, int spacing, const QMargins &margins);
    static QHBoxLayout *hbox(QWidget *owner, const char *name, int spacing, const QMargins &margins);
    // A layout nested at the end of another one.
    static QVBoxLayout *nestedVBox(QBoxLayout *outer, const char *name, int spacing, const QMargins &margins);
    static QHBoxLayout *nestedHBox(QBoxLayout *outer, const char *name, int spacing, const QMargins &margins);
    // An empty stretch of the given size hint, expanding in its direction.
    static QSpacerItem *hSpacer(int width, int height);
    static QSpacerItem *vSpacer(int width, int height);
    // An empty item of the given size hint and policies, such as a gap of a
    // fixed width that keeps what follows it in place.
    static QSpacerItem *spacer(int width, int height, QSizePolicy::Policy horizontal,
                               QSizePolicy::Policy vertical = QSizePolicy::Minimum);

    // A widget (or a QLabel) with its object name, added to its parent's
    // layout when there is one.
    static QWidget *widget(QWidget *parent, const char *name);
    static QLabel *label(QWidget *parent, const char *name);
    // A named widget of a fixed height, such as a title or a button band,
    // added like widget().
    static QWidget *band(QWidget *parent, const char *name, int height);

    // A title-bar glyph button of 24 x 24 that takes no focus, showing the
    // icon font's glyph at pixel size 8 in the given icon type.
    static CIconButtonEx *titleButton(QWidget *parent, const char *name, int glyph, int iconType);
    // A 24 x 24 checkable glyph button of a window's own button bar (its
    // glyph is set by the window's skin), tracking the mouse for its hover
    // look and taking no focus.
    static CIconButtonEx *barButton(QWidget *parent, const char *name);
    // A square button drawn by a picture of Resources/images/CommonCtrls
    // ("<picture>.png", "<picture>_hover.png" under the pointer).
    static QPushButton *pictureButton(QWidget *parent, const char *name, int side, const char *picture);
    // A dialog's text button of 70 x 30 that takes no focus and is never
    // auto-default.
    static PushButtonEx *actionButton(QWidget *parent, const char *name);
    // A plain text button of a fixed size, its focus and default behaviour
    // left to the caller.
    static PushButtonEx *pushButton(QWidget *parent, const char *name, const QSize &size);
};
