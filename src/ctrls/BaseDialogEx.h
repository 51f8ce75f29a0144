#pragma once

#include <QDialog>
#include <QMap>
#include <QSize>
#include <QString>

class CBaseFormEx;
class CIconButtonEx;
class CLineEditEx;
class PushButtonEx;
class QCheckBox;
class QLabel;
class QStackedWidget;
class QTextBrowser;
class QTextEdit;

// The program's generic prompt, confirmation and input dialog: frameless,
// always on top and modal, with a title, a body, an optional "do not remind
// me again" check box, up to three text buttons and minimise and close
// buttons in its title bar. Three numbers given at construction choose its
// size, its body and its controls:
//
//   kind          180 a prompt (288 x 158), 200 a one-line input (288 x
//                 158), 260 update notes beside the logo (548 x 308); any
//                 other kind shows as a prompt
//   button flags  bits of ButtonFlag; a control without its bit is hidden
//   icon type     1 to 5 show the logo of the update notes, anything else
//                 hides it
//
// A caller builds it, adjusts buttons, texts and the input limit, runs it
// with execDialog() and acts on the result code.
class BaseDialogEx : public QDialog
{
    Q_OBJECT

public:
    enum Kind { PromptKind = 180, InputKind = 200, UpdateNotesKind = 260 };
    enum ButtonFlag {
        MinButton = 1,
        CloseButton = 2,
        OkButton = 4,
        CancelButton = 8,
        IgnoreButton = 16,
        CheckBox = 32,
    };
    // What execDialog() returns. Cancel, the close button, Escape and any
    // close from outside give ClosedResult.
    enum ResultCode { ClosedResult = 0, OkResult = 1, IgnoreResult = 2, OkTickedResult = 3 };

    BaseDialogEx(QWidget *parent, const QString &title, const QString &content, int kind, int buttonFlags,
                 int iconType);

    // Runs the dialog modally; one of ResultCode.
    int execDialog();
    // Applies kind, button flags and icon type again, then opens the dialog
    // window-modally without waiting.
    void open() override;

    // The prompt shows s as it stands; the stored content is kept.
    void setContentText(const QString &s);
    // For the OK, Cancel and Ignore flags: the button's text and its fixed
    // size (DPI-scaled); Cancel then becomes the default button. For the
    // check box flag: its text. Other flags are ignored.
    void setBtnInfo(int flag, const QString &text, QSize size);
    // For the two title buttons and the three text buttons: the keyboard
    // focus goes to OK, then the flag's button becomes the default button.
    // Other values change nothing.
    void setDefaultBtn(int flag);
    // True when the check box is part of the dialog and ticked.
    bool isCheckBoxChecked() const;
    // A budget of n display units on the input line.
    void setInputMaxLength(int n);
    // The input line shows s, all selected.
    void setInputText(const QString &s);
    // What OK took from the input line (trimmed, line feeds as blanks), or
    // what was set last.
    QString getInputText() const;
    // The dialog deletes itself (later) when it is closed or confirmed.
    void setDeleteOnClose(bool on);
    void setCheckBoxText(const QString &s);
    // What the content's "http://copy" link puts on the clipboard.
    void setCopyText(const QString &s);

signals:
    void signal_OkBtnClicked();
    void signal_CancleBtnClicked();
    void signal_CloseBtnClicked();

public slots:
    void slot_Close();
    void slot_Min();
    void slot_Ok();
    void slot_Cancle();
    void slot_Ignore();
    // "http://copy" copies the copy text; web and mail links open in the
    // desktop's browser or mail client; any other link is refused.
    void slot_linkActivated(QString link);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildForm();
    void buildTitleBar(QWidget *parent);
    void buildBody(QWidget *parent);
    void buildPromptPage();
    void buildInputPage();
    void buildSetPage();
    void buildUpdateNotesPage();
    void buildBottomBar(QWidget *parent);
    void connectForm();
    void retranslateForm();
    void applyTexts();
    void applyKindSize();
    void applyLook();
    void applyButtonFlags();
    void showBody();
    void showPrompt();
    void copyToClipboard();
    PushButtonEx *textButton(int flag) const;
    QWidget *flagControl(int flag) const;

    QString m_title;
    QString m_content;
    int m_iconType;
    int m_kind;
    int m_buttonFlags;
    QString m_inputText;
    int m_inputLimit = 32;
    bool m_deleteOnClose = false;
    QString m_copyText;
    // Texts callers gave the controls, by flag; they outlive a language
    // change.
    QMap<int, QString> m_controlTexts;

    CBaseFormEx *m_backWidget = nullptr;
    QLabel *m_titleLabel = nullptr;
    CIconButtonEx *m_btnMin = nullptr;
    CIconButtonEx *m_btnClose = nullptr;
    QStackedWidget *m_bodyPages = nullptr;
    QLabel *m_labContent = nullptr;
    QLabel *m_labEditName = nullptr;
    CLineEditEx *m_lineEdit = nullptr;
    QLabel *m_laberror = nullptr;
    QLabel *m_setNameLabel = nullptr;
    QTextEdit *m_setContentEdit = nullptr;
    QLabel *m_labtipIcon = nullptr;
    QTextBrowser *m_textBrowserTipString = nullptr;
    QCheckBox *m_checkBox = nullptr;
    PushButtonEx *m_btnIgnore = nullptr;
    PushButtonEx *m_btnOk = nullptr;
    PushButtonEx *m_btnCancle = nullptr;
};
