/*
 * Builds dialog pieces in one pattern: each helper creates the Qt object, gives it the object
 * name, size and focus or default settings its kind needs, and returns it for the caller to place.
 * Layout helpers attach to an owner widget or nest at the end of an outer layout. Widget helpers
 * join the parent's layout only when one is already set, so that layout must exist first for them
 * to be placed automatically. makeFramelessDialog prepares the window itself.
 */
#include "CDialogParts.h"

#include "CIconButtonEx.h"
#include "CWindowDragger.h"
#include "CommonFun.h"
#include "PushButtonEx.h"

#include <QBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// Shared setup for every layout helper: name, spacing and margins, returning the same layout so
// callers can use it directly.
template <typename Layout>
Layout *CDialogParts_setUp(Layout *layout, const char *name, int spacing, const QMargins &margins)
{
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

template <typename Layout>
Layout *CDialogParts_nested(QBoxLayout *outer, const char *name, int spacing, const QMargins &margins)
{
    // The layout is made without a parent widget; addLayout makes the outer layout its owner.
    auto *layout = CDialogParts_setUp(new Layout, name, spacing, margins);
    outer->addLayout(layout);
    return layout;
}

template <typename Widget>
Widget *CDialogParts_child(QWidget *parent, const char *name)
{
    auto *child = new Widget(parent);
    child->setObjectName(QLatin1String(name));
    // Without a layout on the parent the child is only parented, and the caller has to position
    // it.
    if (parent->layout())
        parent->layout()->addWidget(child);
    return child;
}

} // namespace

QString CDialogParts::windowIconFile()
{
    // A relative path, so it resolves against the working directory, not the program folder.
    return QStringLiteral("Resources/Images/SysTrayIcon/MiniToTaskBar.png");
}

void CDialogParts::makeFramelessDialog(QWidget *window)
{
    window->setWindowIcon(QIcon(windowIconFile()));
    // setWindowFlags replaces all earlier flags, so these three are the window's whole set.
    window->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setMouseTracking(true);
    new CWindowDragger(window);
}

QVBoxLayout *CDialogParts::vbox(QWidget *owner, const char *name, int spacing, const QMargins &margins)
{
    return CDialogParts_setUp(new QVBoxLayout(owner), name, spacing, margins);
}

QHBoxLayout *CDialogParts::hbox(QWidget *owner, const char *name, int spacing, const QMargins &margins)
{
    return CDialogParts_setUp(new QHBoxLayout(owner), name, spacing, margins);
}

QVBoxLayout *CDialogParts::nestedVBox(QBoxLayout *outer, const char *name, int spacing, const QMargins &margins)
{
    return CDialogParts_nested<QVBoxLayout>(outer, name, spacing, margins);
}

QHBoxLayout *CDialogParts::nestedHBox(QBoxLayout *outer, const char *name, int spacing, const QMargins &margins)
{
    return CDialogParts_nested<QHBoxLayout>(outer, name, spacing, margins);
}

// The spacer has no owner until the caller adds it to a layout.
QSpacerItem *CDialogParts::hSpacer(int width, int height)
{
    return new QSpacerItem(width, height, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QSpacerItem *CDialogParts::vSpacer(int width, int height)
{
    return new QSpacerItem(width, height, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

QSpacerItem *CDialogParts::spacer(int width, int height, QSizePolicy::Policy horizontal,
                                  QSizePolicy::Policy vertical)
{
    return new QSpacerItem(width, height, horizontal, vertical);
}

QWidget *CDialogParts::widget(QWidget *parent, const char *name)
{
    return CDialogParts_child<QWidget>(parent, name);
}

QLabel *CDialogParts::label(QWidget *parent, const char *name)
{
    return CDialogParts_child<QLabel>(parent, name);
}

QWidget *CDialogParts::band(QWidget *parent, const char *name, int height)
{
    // widget() has already added it to the parent's layout, where the fixed height then applies.
    QWidget *band = widget(parent, name);
    band->setFixedHeight(height);
    return band;
}

CIconButtonEx *CDialogParts::titleButton(QWidget *parent, const char *name, int glyph, int iconType)
{
    auto *button = new CIconButtonEx(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(24, 24);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    // The glyph code is turned into a one-character text for the icon font.
    button->setIconInfo(QString(QChar(glyph)), 8, iconType);
    return button;
}

CIconButtonEx *CDialogParts::barButton(QWidget *parent, const char *name)
{
    auto *button = new CIconButtonEx(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(24, 24);
    button->setMouseTracking(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(18, 18));
    button->setCheckable(true);
    // Unlike titleButton, this one is auto-default and flat, with an 18 x 18 icon inside the 24 x
    // 24 button.
    button->setAutoDefault(true);
    button->setFlat(true);
    return button;
}

PushButtonEx *CDialogParts::pushButton(QWidget *parent, const char *name, const QSize &size)
{
    auto *button = new PushButtonEx(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(size);
    return button;
}

PushButtonEx *CDialogParts::actionButton(QWidget *parent, const char *name)
{
    // Built on pushButton, then given the dialog text button's settings: no focus, not
    // auto-default, not flat.
    PushButtonEx *button = pushButton(parent, name, QSize(70, 30));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setFlat(false);
    return button;
}

QPushButton *CDialogParts::pictureButton(QWidget *parent, const char *name, int side, const char *picture)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(side, side);
    // The %1 placeholder appears twice and arg fills both with the same name, e.g. "close" gives
    // close.png and close_hover.png; the paths resolve against the working directory.
    button->setStyleSheet(
        QStringLiteral("QPushButton{border-image:url(Resources/images/CommonCtrls/%1.png);}"
                       "QPushButton:hover{border-image:url(Resources/images/CommonCtrls/%1_hover.png);}")
            .arg(QLatin1String(picture)));
    return button;
}
