#pragma once

#include <QDialog>
#include <QString>

class CBaseFormEx;
class CIconButtonEx;
class PushButtonEx;
class QCheckBox;
class QLabel;
class QRadioButton;
class QStackedWidget;
class QTimer;
class SysUIData;

// The small frameless dialog of two pages that one process-wide instance
// serves:
//   - the close page, run modally when the user closes the main panel: hide
//     to the notification area or quit, and "no more reminders". The choice
//     is stored in the user's newConfig.ini and in CUserSetting, and
//     announced by signal_hide() or signal_close().
//   - the departed-colleague page, shown without blocking when a plug-in
//     reports that a contact has left the company: look at the message
//     history and/or delete the contact. With both ticked, the deletion is
//     requested first and the chat opens once the contacts manager confirms
//     it, or after two seconds without an answer.
// Closing only hides the dialog.
class MainWindowWarn : public QDialog
{
    Q_OBJECT

public:
    // Created on first use with no parent.
    static MainWindowWarn *instance();
    ~MainWindowWarn() override;

    // Prepares the close page from the stored settings; the caller runs the
    // dialog with exec().
    void showMainPage();
    // Shows the departed-colleague page for the contact; the flag goes back
    // unchanged with the deletion request.
    void showFiredPage(const QString &contactId, bool flag);
    // true: the accept button is the default button; false: cancel is.
    void setDefaultButton(bool accept);

signals:
    void signal_close();
    void signal_hide();

public slots:
    void slot_confirm();
    void slot_cancel();
    void slot_deleFriendSucceed(const QString &strjid);
    void slot_skinChange(const SysUIData &skin);
    void slot_showRecord();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    explicit MainWindowWarn(QWidget *parent = nullptr);

    void setupForm();
    void setupTitle();
    void setupMiddle();
    void setupBottom();
    void retranslateForm();
    void applyTranslatedTexts();
    void applySkin();
    void showPage(QWidget *page);
    void confirmMainPage();
    void confirmFiredPage();
    void storeCloseChoice(bool quit);
    bool isAwaitingDeletion() const;
    // Opens the chat when the history was asked for, forgets the contact
    // and closes: the end of a deletion that was waited for.
    void finishAwaitedDeletion();
    void resetFiredPage();

    static MainWindowWarn *s_instance;

    CBaseFormEx *m_frame = nullptr;
    QLabel *m_title = nullptr;
    CIconButtonEx *m_btnClose = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_pageMain = nullptr;
    QWidget *m_pageFired = nullptr;
    QRadioButton *m_hideRadio = nullptr;
    QRadioButton *m_closeRadio = nullptr;
    QLabel *m_firedLabel = nullptr;
    QCheckBox *m_reviewBox = nullptr;
    QCheckBox *m_deleteBox = nullptr;
    QCheckBox *m_warnBox = nullptr;
    PushButtonEx *m_acceptBtn = nullptr;
    PushButtonEx *m_closeBtn = nullptr;

    QString m_contactId;
    QString m_leaveTitle;
    QTimer *m_confirmTimer = nullptr;
    bool m_requestFlag = true;
};
