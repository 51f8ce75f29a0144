#pragma once

#include <QMap>

class CMainWindowNewForm;
class PluginInterface;
class QWidget;

// The main window's navigation column and the pages of its stack, by the
// type a navigation button reports: which page a type shows, the layout its
// content goes into, and which plug-in owns the page or the window the
// button opens (with the file that is loaded on first use, for the plug-ins
// that are not loaded at start-up).
//
// A page's content is embedded once, on first use, and stays; the window
// keeps the embedded widget and its flag in fields of its own, which it
// binds here, and filters the widget's events.
class CNavigationPages
{
public:
    CNavigationPages(QWidget *window, CMainWindowNewForm &form);

    // Where the window keeps the content and the embedded flag of a type
    // with a page (0 to 4).
    void bindPage(int btnType, QWidget **widget, bool *embedded);

    // Marks the type's button selected and every other one not, and shows
    // the type's page; a type without a page changes nothing.
    void select(int btnType);
    bool isEmbedded(int btnType) const;
    // Puts the widget into the type's page, lays it out at once, tracks the
    // pointer over it, makes it the window's focus proxy and lets the window
    // filter its events; the flag is set only then. False, with nothing
    // changed, for a type without a page or a null widget.
    bool embed(int btnType, QWidget *widget);
    // Brings the buttons' pictures in line with their selection.
    void refreshButtons();

    // The plug-in that owns the type's page or window, its file loaded first
    // when none is loaded and the type names one; null, logged at WARN for
    // the types the user misses, when there is none.
    static PluginInterface *owner(int btnType);

private:
    struct Binding
    {
        QWidget **widget = nullptr;
        bool *embedded = nullptr;
    };

    QWidget *m_window;
    CMainWindowNewForm &m_form;
    QMap<int, Binding> m_bindings;
};
