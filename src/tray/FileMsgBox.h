#pragma once

#include "MessageData.h"
#include "VcardInfo.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

class CBaseFormEx;
class CIconButtonEx;
class PushButtonEx;
class QLabel;
class QTimer;

// The toast in the screen's corner that offers a file a contact or a group
// member just sent: who sent it, what kind of file, its icon and name, and
// the buttons to receive it, save it elsewhere or refuse it. The answer goes
// to the chat window plug-in; the toast closes by itself six seconds after
// the mouse last left it.
//
// One toast at a time: a further file replaces the shown one and only the
// latest is answered. Closing deletes the toast; the next file builds a new one.
class FileMsgBox : public QWidget
{
    Q_OBJECT

public:
    // How long the toast stays while the mouse is elsewhere.
    static const int autoCloseMs = 6000;

    static FileMsgBox *instance();
    // The toast when one exists; null otherwise.
    static FileMsgBox *existing();

    // Fills the toast with the file message of the conversation and shows it.
    void setdata(const QString &jid, const MessageData &message);
    // Closes the toast when it shows the conversation, or whatever it shows
    // for an empty id. With no toast there is nothing to close and nothing
    // is created.
    static void closeFileMsgBox(const QString &jid);

    static QPixmap getFileIcon(const QString &fileName);

    QString shownJid() const { return m_jid; }
    bool isCountingDown() const;

public slots:
    void slot_updatevcard(const QString &jid, const VcardInfo &info);
    void slot_timeout();
    void slot_close();
    void slot_accept();
    void slot_save();
    void slot_reject();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    explicit FileMsgBox(QWidget *parent = nullptr);
    ~FileMsgBox() override;

    void setupForm();
    QWidget *setupTop(QWidget *parent);
    QWidget *setupMiddle(QWidget *parent);
    QWidget *setupBottom(QWidget *parent);
    PushButtonEx *addAnswerButton(QWidget *parent, const char *name);
    void retranslateForm();
    void retranslateButtons();

    void showButtonsFor(int contentKind);
    void showFile(const QString &fileName);
    void showSender();
    // Sends the answer, forgets the message and closes.
    void answer(const QString &action, bool openChat);
    void showBox();

    CBaseFormEx *m_background = nullptr;
    QLabel *m_senderLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QLabel *m_fileIcon = nullptr;
    QLabel *m_fileNameLabel = nullptr;
    CIconButtonEx *m_closeBtn = nullptr;
    PushButtonEx *m_acceptBtn = nullptr;
    PushButtonEx *m_saveAsBtn = nullptr;
    PushButtonEx *m_refuseBtn = nullptr;
    QTimer *m_timer = nullptr;

    MessageData m_message;
    QString m_jid;
};
