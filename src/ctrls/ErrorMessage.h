#pragma once

#include <QDialog>
#include <QString>

class CBaseFormEx;
class CIconButtonEx;
class CLineEditEx;
class CTextEditEx;
class HotLabel;
class PushButtonEx;
class QLabel;
class QStackedWidget;
class SysUIData;

// The library's small frameless message box. One dialog carries five
// pages: a tip with one or two buttons, a reply text, a group name, a tag,
// and the notice that a hot key is taken, with a link to the hot-key
// settings. A caller builds the dialog, may set the two button texts, and
// calls one page operation, which fills the page and runs the dialog
// modally (the hot-key notice only shows it) and, for the input pages,
// returns the text. Whether the user confirmed is read from m_bAccepted
// afterwards.
//
// A dialog reused for another page keeps the button texts and states the
// earlier page left, except where the new page sets them.
class ErrorMessage : public QDialog
{
    Q_OBJECT

public:
    enum Page { MsgShowPage = 0, TextEditPage, LineEditPage, AddLabelPage, HotKeyPage };
    // The conflicts the hot-key notice knows.
    enum HotKeyType { PickMessageHotKey = 0, ScreenCaptureHotKey = 1, OtherHotKey = 2 };

    // The reply page's budget in display units: the 100 Chinese characters
    // its caption names.
    static constexpr int ReplyLimit = 200;
    // The tag field's budget in display units: seven Chinese characters.
    static constexpr int TagLimit = 14;

    ErrorMessage(const QString &acceptText, const QString &closeText, QWidget *parent = nullptr);

    void setBtnText(const QString &acceptText, const QString &closeText);
    // The text with the close button only; web and mail links in it open in
    // the desktop's browser or mail client.
    void showTip(const QString &title, const QString &text);
    // The text with both buttons; its links are not followed. A text that
    // mentions looking up the message history turns the accept button into
    // "read the record".
    void showHistoryTip(const QString &title, const QString &text);
    // Asks for a search keyword, with the close button only.
    void showInputKeywordTip();
    // The reply text as edited, trimmed, however the dialog ended.
    QString showReplyInput(const QString &title, const QString &text);
    QString showGroupNameInput(const QString &title);
    // Refuses a blank tag and keeps the dialog open.
    QString showTagInput(const QString &title);
    // Shows the notice without waiting. Types outside HotKeyType show the
    // title without a notice.
    void showHotKeyConflict(const QString &title, int type);
    // True: the accept button becomes the default button; false: the close
    // button does.
    void setDefaultBtn(bool accept);
    void skinChange(const SysUIData &skin);

    int pageType() const { return m_nPageType; }
    int hotKeyType() const { return m_nHotKeyType; }

    // True once the accept button was pressed; false after the close
    // buttons, the hot-key link, Escape or a close from outside.
    bool m_bAccepted = false;

signals:
    // The hot-key link was followed.
    void signal_OpenSysSetUi();

private slots:
    void slot_clickedAccptBtn();
    void slot_clickedCloseBtn();
    // The input state of the tag and group-name fields.
    void slot_textChanged(QString text);
    // The reply page's budget.
    void slot_textChanged();
    void slot_linkActivated(QString str_link);
    // Ctrl+V into the tag field: as much of the clipboard's text as fits.
    void slot_paste();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildForm();
    void buildTitleBar(QWidget *parent);
    void buildPages(QWidget *parent);
    QWidget *addPage(const char *name);
    void buildMsgShowPage();
    void buildTextEditPage();
    void buildLineEditPage();
    void buildAddLabelPage();
    void buildHotKeyPage();
    void buildBottomBar(QWidget *parent);
    void connectForm();
    void placeTagPage();
    void retranslateForm();
    void filterEvents(QWidget *widget);
    void showPageWithAccept(Page page, const QString &title);
    void showPageWithCloseOnly(Page page, const QString &title);
    void applyHotKeyTexts();
    bool isPasteKey(QEvent *event) const;
    PushButtonEx *pushButtonOf(QObject *object) const;
    void slot_tipLinkActivated(const QString &link);

    int m_nPageType = MsgShowPage;
    int m_nHotKeyType = -1;
    QString m_strHotKeyTitle;
    // Set by the tip page: links in the tip are followed from then on.
    bool m_bOpenTipLinks = false;

    CBaseFormEx *m_backWidget = nullptr;
    QLabel *m_titlelabel = nullptr;
    CIconButtonEx *m_btnClose = nullptr;
    QStackedWidget *m_stackedWidget = nullptr;
    QLabel *m_msgLabel = nullptr;
    QLabel *m_autoReplyLabel = nullptr;
    CTextEditEx *m_autoReplyTextEdit = nullptr;
    QLabel *m_labelGroup = nullptr;
    CLineEditEx *m_lineEdit = nullptr;
    CLineEditEx *m_addLineEdit = nullptr;
    QLabel *m_lblerror = nullptr;
    QLabel *m_label8 = nullptr;
    QLabel *m_label9 = nullptr;
    HotLabel *m_label11 = nullptr;
    QLabel *m_label10 = nullptr;
    PushButtonEx *m_acceptBtn = nullptr;
    PushButtonEx *m_closeBtn = nullptr;
};
