#pragma once

#include <QListView>
#include <QMap>
#include <QStringList>
#include <QTimer>

#include <functional>

class CConferenceListViewDelegate;
class QStandardItem;
class QStandardItemModel;
class VcardInfo;

// The members of the running conference in the call window: one row per
// member with head, name and call state, and for the conference's creator
// the glyphs that remove or mute a member. The list shows what the call
// window tells it and reports the user's clicks as signals.
class CConferenceListView : public QListView
{
    Q_OBJECT

public:
    // Per-row data; the delegate writes the glyph rectangles back so that
    // the mouse handling can hit-test them.
    enum Role {
        NameRole = Qt::UserRole + 1,
        HeadRole = Qt::UserRole + 2,
        ManageRole = Qt::UserRole + 13,
        // When the member was last invited, in milliseconds of the view's
        // monotonic clock.
        InvitedAtRole = Qt::UserRole + 83,
        ConvenerRole = Qt::UserRole + 85,
        UserIdRole = Qt::UserRole + 90,
        StateRole = Qt::UserRole + 143,
        RemoveRectRole = Qt::UserRole + 144,
        RemoveHoverRole = Qt::UserRole + 145,
        MuteRectRole = Qt::UserRole + 146,
        MuteHoverRole = Qt::UserRole + 147,
        MutedRole = Qt::UserRole + 148,
    };

    // Call states of a member.
    enum State { Calling = 0, Connected = 1, CallFailed = 2, Busy = 3, HungUp = 4, Refused = 5 };

    // An invitation left unanswered this long counts as failed.
    static constexpr int kUnansweredMs = 120000;

    // Milliseconds that only ever grow; the wall clock may jump or wrap at
    // midnight, so invitations are timed on this instead.
    using Clock = std::function<qint64()>;

    explicit CConferenceListView(QWidget *parent = nullptr);

    void setClock(Clock clock);

    // For rows made afterwards: whether the user may remove and mute members.
    void setCanManage(bool canManage);
    // Replaces the shown members by the given ones, in their order.
    void setMemberList(const QStringList &userIds);
    // A new member gets a row at the end; a known one only a new
    // invitation time.
    void addMember(const QString &userId);
    void removeMember(const QString &userId);
    // Marks the convener's row; the user's own conference starts the check
    // for unanswered invitations.
    void setConvener(const QString &userId);
    void setConnectedMembers(const QStringList &userIds);
    void setCallFailedMembers(const QStringList &userIds);
    void setMemberState(const QString &userId, qint64 state);
    void updateMemberInfo(const QString &userId, const VcardInfo &card);
    void setAllMuted(bool muted);
    void clearMembers();

signals:
    void signal_RemoveUser(QString strUserID);
    void signal_MuteUser(QString strUserID, bool bMute);
    void signal_ReInviteConfUser(QString strUserID);

public slots:
    // Marks members still being called after the unanswered time as failed.
    void slot_UpdateCallStatu();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QStandardItem *makeRow(const QString &userId);
    void appendRow(const QString &userId);
    void setRole(const QStringList &userIds, int role, const QVariant &value);
    QStandardItem *itemAt(const QPoint &pos) const;
    void showGlyphTip(const QString &text);

    CConferenceListViewDelegate *m_delegate;
    QStandardItemModel *m_model;
    QStringList m_userIds;
    QMap<QString, QStandardItem *> m_items;
    QString m_convenerId;
    bool m_canManage = true;
    QTimer m_checkTimer;
    Clock m_clock;
};
