#pragma once

#include <QWidget>

class CBaseFormEx;
class CIconButtonEx;
class QBoxLayout;
class QLabel;
class SysUIData;

// The small dialog that invites the user to install the mobile client: a
// title, a QR code, a line saying the client can also be fetched with the
// phone's browser, the host of the download page and a short note. The
// title and the address take the skin's main colour and follow skin changes.
//
// At most one dialog exists. Closing it (close button, Escape) deletes it,
// so the next request builds a fresh one with the skin and language then
// current; it has no language-change handling of its own.
class CMobileDownUrl : public QWidget
{
    Q_OBJECT

public:
    // The current dialog, created when there is none.
    static CMobileDownUrl *instance();
    // What the main window's menu does: brings the dialog up active, and
    // back from the minimised state when it was open already.
    static void showFromMenu();
    // The address shown: the host of the deployment's download page.
    static QString downloadHost();

    ~CMobileDownUrl() override;

public slots:
    void slot_SkinChange(const SysUIData &skin);
    void slot_close();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit CMobileDownUrl(QWidget *parent = nullptr);

    void setupForm();
    QWidget *setupTitle();
    void setupPicture(QBoxLayout *column);
    void setupTexts(QBoxLayout *column);
    void retranslateForm();
    void initUi();
    void fitTitle();

    static CMobileDownUrl *s_instance;

    CBaseFormEx *m_mainWidget = nullptr;
    QWidget *m_titleSpace = nullptr;
    QLabel *m_lblTip = nullptr;
    CIconButtonEx *m_btnClose = nullptr;
    QLabel *m_lblPicture = nullptr;
    QLabel *m_lblDownTip = nullptr;
    QLabel *m_lblDownUrl = nullptr;
    QLabel *m_lblInstall = nullptr;
};
