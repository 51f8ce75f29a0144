#pragma once

#include "MessageData.h"
#include "VcardInfo.h"

#include <QMap>
#include <QModelIndex>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

class CBaseFormEx;
class CIconButtonEx;
class PushButtonEx;
class QLabel;
class QListView;
class QStandardItem;
class QStandardItemModel;
class QTimer;

// The box of unread conversations at the screen's corner: one row per
// conversation with its head, name and unread count, at most ten rows at a
// time; the others wait and come back as shown ones are read. The tray
// manager feeds it and shows it while the mouse rests on the tray icon.
// Every user action dismisses all conversations and is reported by a signal;
// opening the chat and stopping the icon's blinking are the manager's part.
class SmallMsgBox : public QWidget
{
    Q_OBJECT

public:
    // Row roles.
    enum Role {
        NameRole = Qt::UserRole + 1,
        HeadRole = Qt::UserRole + 2,
        CountRole = Qt::UserRole + 5,
        SortRole = Qt::UserRole + 6,
        JidRole = Qt::UserRole + 8,
        TimeRole = Qt::UserRole + 34,
        GroupRole = Qt::UserRole + 49,
        TypeRole = Qt::UserRole + 56,
        ServiceRole = Qt::UserRole + 93,
    };

    static constexpr int kMaxRows = 10;

    // The process's box, made on first use and never deleted.
    static SmallMsgBox *instance();
    explicit SmallMsgBox(QWidget *parent = nullptr);
    ~SmallMsgBox() override;

    // A new message of the conversation: adds its row or refreshes the count.
    void setdata(const QString &jid, const MessageData &message);
    // Some messages of the conversation were read: a count of 0 forgets it.
    void removeMsgBySequenceAndUpdate(const QString &jid, const QString &sequence);
    // Hides the box and forgets every conversation.
    void removeAll();
    void updateGroupName(const QString &jid, const QString &name);
    void updateServiceAccount(const QString &jid, const QString &headPath, const QString &name);
    // Shown and waiting conversations together.
    int conversationCount() const;

    // Shows the box in the bottom-right corner of the work area of the screen
    // that holds the tray icon (the primary screen when the geometry is empty).
    void showSmallMsgBox(const QRect &iconGeometry);
    // Resizes and retitles after the rows changed, or hides when none are left.
    void updateShowSmallMsgBox();
    static QRect availableAreaFor(const QRect &iconGeometry);

    // For the manager's mouse-over check.
    bool isMouseIn() const { return m_bMouseIn; }
    // The box goes this long after the pointer left it and the tray icon.
    static constexpr int HideDelayMs = 1000;
    void startHideTimer(int delayMs = HideDelayMs);
    void stopHideTimer();
    bool isHideTimerActive() const;

public slots:
    void slot_openMsgDialogByJid(const QModelIndex &index);
    void slot_openAllMsgsDialogs();
    void slot_btnAbortShake();
    void slot_close();
    void slot_showTimeout();
    void slot_updateSmallMessageBox();
    // The conversation was opened elsewhere: forget it.
    void slot_handleDataAfterOpenDialog(const QString &jid);
    void slot_updatevcard(const QString &jid, const VcardInfo &card);
    void slot_updateImg(const QString &jid, const QString &path);
    // The incoming-call toast is part of the hover area while the box shows.
    void slot_enterEvent();
    void slot_leaveEvent();

signals:
    // A row was clicked.
    void signal_openChat(const QString &jid, bool serviceAccount);
    // "View all": the newest conversation is to be opened.
    void signal_viewAll(const QString &jid, bool serviceAccount);
    // "Ignore all", or view all with nothing that can be opened.
    void signal_ignoreAll();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildForm();
    void retranslate();
    void applyListStyle();
    void connectSignals();

    void addConversation(const QString &jid, const QString &timeText, int typeCode, const QString &nickName);
    QStandardItem *newRow(const QString &jid, int typeCode, const QString &nickName);
    void refreshCount(QStandardItem *row, const QString &jid, const QString &timeText, int typeCode);
    void pushOutOldestRow();
    void bringBackNewestWaiting();
    void forgetWaiting(const QString &jid);
    QStandardItem *shownRow(const QString &jid) const;

    void layoutRows();
    void retitle();
    void showTitle(const QString &name);

    QTimer *m_pShowTimer = nullptr;
    bool m_bMouseIn = false;

    CBaseFormEx *m_backWidget = nullptr;
    QLabel *m_showTotal = nullptr;
    CIconButtonEx *m_btnClose = nullptr;
    QListView *m_msgList = nullptr;
    PushButtonEx *m_abortShakeBtn = nullptr;
    PushButtonEx *m_reviewAllBtn = nullptr;

    QStandardItemModel *m_pModel = nullptr;
    QMap<QString, QStandardItem *> m_showItems;
    QMap<QString, QStandardItem *> m_hideItems;
    QStringList m_hideJids;
    QTimer *m_pUpdateTimer = nullptr;
    QString m_strListStyle;
    // Where the tray icon was when the box was last shown: a resize keeps
    // the box on that screen.
    QRect m_iconGeometry;
};
