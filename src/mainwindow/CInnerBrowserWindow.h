#pragma once

#include <QString>
#include <QWidget>

class SysUIData;

// The inner browser window as the main window keeps and drives it: a
// parentless window that shows one page of the service (or the
// send-blessings page) and deletes itself when closed. The real one lives
// with the other web windows (WebWindowsServices), which the program loads
// only when the first of them is asked for.
class CInnerBrowserWindow : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Sets the sign-on cookies, then loads the send-blessings page.
    virtual void loadSendBlessings() = 0;
    // Fixes the window to width x height (DPI-scaled), sets the sign-on
    // cookies, then loads url. Note the order: height first.
    virtual void openUrl(int height, int width, const QString &url) = 0;
    virtual void skinChange(const SysUIData &skin) = 0;

signals:
    // The window is being closed, by whatever closes it.
    void signal_close();
};
