#pragma once

#include "CVoipWidgetForm.h"

#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

class MyRubberBand;
class VcardInfo;

// The one window of a running call: a one-to-one voice or video call or a
// voice conference. The engine client makes it once, hands it each new call
// and reports what the engine says; the window shows it and turns every
// user action into one of its signals. It never talks to the engine itself.
// A finished call only closes (hides) it, and the next call reuses it.
//
// The window has no system frame: it moves when dragged and shows a size
// cursor near its edges, where a drag bands a rectangle that the release
// applies (the size stays fixed, so only the position changes).
class CVoipWidget : public QWidget
{
    Q_OBJECT

public:
    enum CallType { VoiceCall = 0, VideoCall = 1, ConferenceCall = 2 };
    // Edge codes under the cursor, OR-ed at the corners.
    enum Edge { NoEdge = 0, LeftEdge = 1, TopEdge = 2, RightEdge = 4, BottomEdge = 8 };

    // Milliseconds that only ever grow. The call clock counts on these: the
    // time of day jumps back at midnight and whenever the system clock is
    // set.
    using Clock = std::function<qint64()>;

    explicit CVoipWidget(QWidget *parent = nullptr);
    ~CVoipWidget() override;

    // A null clock goes back to the process's monotonic one.
    void setClock(Clock clock);

    // A new call. A one-to-one call without a peer changes nothing.
    void setCallInfo(const QStringList &userList, int iType, bool bMyCall, bool bConnected);
    void setConferenceConvener(const QString &strUserID);
    // True starts the call clock from zero and shows the in-call bar; false
    // goes back to the request bar.
    void setVoipConnect(bool statu);
    void addConferenceMember(const QString &strUserID);
    void removeConferenceMember(const QString &strUserID);
    void updateConnectedMembers(const QStringList &userIds);
    void setCallFailedMembers(const QStringList &userIds);
    void setMemberCallState(const QString &strUserID, qint64 state);
    // A contact card arrived: the peer's name and head, or a member row.
    void updateUserInfo(const QString &strUserID, const VcardInfo &card);

    // Draw the toggles for a state; they change no state and emit nothing.
    void setMicMute(bool bMute);
    void setSpeakerMute(bool bMute);
    void setMuteAllState(bool bMute);

    // The edge code of a point in window coordinates.
    int edgeAt(int x, int y) const;
    void setEdgeCursor(int edge);

signals:
    void signal_SetMicEnable(bool bEnable);
    void signal_SetSpeakerEnable(bool bEnable);
    void signal_HangupCurrentCall();
    void signal_AddConferenceMember();
    void signal_RemoveUser(QString strUserID);
    void signal_MuteUser(QString strUserID, bool bMute);
    void signal_MuteAll(bool bMute);
    void signal_ClearCallData();
    void signal_ReInviteConfUser(QString strUserID);

public slots:
    void slot_HangUpCall();
    void slot_close();
    void slot_RefreshTime();
    void slot_MicButtonClicked();
    void slot_SpeakerButtonClicked();
    void slot_CancelVoipCall();
    void slot_AddConferenceMember();
    void slot_RemoveConferenceMember(QString strUserID);
    void slot_MuteConferenceMember(QString strUserID, bool bMute);
    void slot_MuteAll();
    void slot_ReInviteConfUser(QString strUserID);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void initForm();
    void initStyle();
    void connectForm();
    void showPeer(const VcardInfo &card);
    void showMemberCount();
    void clearCallInfo();
    void clearVoipWidgetUi();
    // Asks whether to end the call; true when the user confirmed.
    bool confirmCloseCall();
    void showRubberBand(const QRect &rect);
    QRect resizeRectFor(const QPoint &cursor) const;
    void moveTo(const QPoint &topLeft);

    CVoipWidgetForm ui;

    bool m_bMicMute = false;
    bool m_bSpeakerMute = false;
    bool m_bMuteAll = false;
    bool m_bMyCall = false;

    // Moving and resizing. A drag is known by m_bLeftPressed alone: the
    // offset and the new position may both be (0, 0).
    QPoint m_ptDragOffset;
    bool m_bLeftPressed = false;
    int m_iEdge = NoEdge;
    MyRubberBand *m_pRubberBand = nullptr;
    bool m_bResizing = false;
    QRect m_rectResize;

    QTimer m_timerRefresh;
    Clock m_clock;
    // m_clock's reading when the call was connected.
    qint64 m_connectedAt = 0;

    QString m_strPeerID;
    QStringList m_listMembers;
    QString m_strConvenerID;
    int m_iType = VoiceCall;
};
