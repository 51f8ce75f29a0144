#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Drives a modal dialog from a test: the action runs on
// QApplication::activeModalWidget() once the dialog's own event loop runs
// it, so a test can call exec() (or an operation that calls it) and have
// the dialog answered from inside. Header only: the tests that use it link
// Qt Widgets themselves.
class CModalDialogDriver
{
public:
    using Action = std::function<void(QWidget *dialog)>;

    // Runs the action on the next active modal widget; until one is active,
    // asks again at each pass of the event loop.
    static void whenModal(const Action &action)
    {
        QTimer::singleShot(0, [action]() {
            if (QWidget *modal = QApplication::activeModalWidget())
                action(modal);
            else
                whenModal(action);
        });
    }
};
