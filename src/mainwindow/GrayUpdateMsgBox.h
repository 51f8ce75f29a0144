#pragma once

#include <QWidget>

class CBaseFormEx;
class CIconButtonEx;
class MyLabel;
class PushButtonEx;
class QLabel;
class QTextBrowser;
class QUrl;

// The box in the bottom-right corner of the screen that offers a gray-release
// (staged roll-out) version of the client: a title, a tip line and the
// version's change log from the server, with an accept and a refuse button.
// It only reports the choice; the main window stores it, closes the box and
// starts the updater. The title close button hides the box, so the offer
// comes back at the next check.
//
// The change log is the server's text, shown as rich text when it looks like
// HTML. Its links are never followed inside the box; web links (http, https)
// go to the desktop's browser, every other link is ignored.
class GrayUpdateMsgBox : public QWidget
{
    Q_OBJECT

public:
    // Created on first use with no parent; kept for the process's life.
    static GrayUpdateMsgBox *instance();
    // Whether the box exists and is visible; never creates it.
    static bool isShowing();
    ~GrayUpdateMsgBox() override;

    void closeBox();
    // Shows the change log the upgrade check stored in the global data.
    void setChangeLog();
    // Places the box in the primary screen's bottom-right corner, above a
    // task bar there, and shows it.
    void showAtCorner();

signals:
    void signal_updateNewestGrayVersion();
    void signal_noMoreRemind();

public slots:
    void slot_close();
    void slot_accept();
    void slot_refuse();

protected:
    void changeEvent(QEvent *event) override;

private:
    explicit GrayUpdateMsgBox(QWidget *parent = nullptr);

    void setupForm();
    void setupTop();
    void setupMiddle();
    void setupBottom();
    void retranslate();
    void applyStyleSheets();
    void openChangeLogLink(const QUrl &link);

    static GrayUpdateMsgBox *s_instance;

    CBaseFormEx *m_backWidget = nullptr;
    QLabel *m_titleLab = nullptr;
    CIconButtonEx *m_btnClose = nullptr;
    MyLabel *m_updateTipLab = nullptr;
    QTextBrowser *m_textBrowserTip = nullptr;
    PushButtonEx *m_refuseBtn = nullptr;
    PushButtonEx *m_acceptBtn = nullptr;
};
