#pragma once

#include "CQuellinBackOff.h"
#include "CQuellinLinkReader.h"
#include "ConfInfoData.h"
#include "VcardInfo.h"

#include <QDateTime>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class CQuellinRing;
class CVoipWidget;
class CVoiceConferenceWidget;
class QuellinLinkResultData;

// The client of the engine program that carries voice, video and conference
// media. One per process, made by the first event that needs it and never
// deleted: the engine and its connection live as long as the program.
//
// The engine runs as a child program and listens on a socket in the user's
// private runtime folder, whose path it gets as its argument. The client
// reaches it without blocking: a failed attempt, a lost link, an engine that
// would not start or that ended all lead to the next attempt after the
// back-off, which starts the engine again when it is not running.
//
// On top of the link runs the one call of the moment: a one-to-one voice or
// video call the user places or receives, or a voice conference the user is
// invited to. Bus events, engine results and the call window's signals move
// it along; the chat window hears of calls ringing and ending, and every
// finished conference is stored once.
class CQuellin : public QObject
{
    Q_OBJECT

public:
    // The program's client, with its engine started.
    static CQuellin *instance();

    // A client of its own that does nothing until initEngine(); the program
    // uses instance().
    explicit CQuellin(QObject *parent = nullptr);
    ~CQuellin() override;

    // Milliseconds that only ever grow: call durations count on these, as
    // the time of day jumps whenever the system clock is set.
    using Clock = std::function<qint64()>;

    // The folder the engine program is taken from ("Zorrin/Zorrin" below
    // it) and the ring with it; the executable's own unless a test has set
    // another (an empty text goes back to it).
    static QString programFolder();
    static void setProgramFolder(const QString &folder);

    // Starts the engine and the first connection attempt.
    void initEngine();

    // A contact card has arrived for the user.
    void updateUserInfo(const QString &userId, const VcardInfo &card);
    // True after sign-in, false after sign-out.
    void onLoginStateChanged(bool loggedIn);
    void callUser(const QString &userId, bool isVideo);
    // True while a call, an incoming call or invitation, or a conference is registered.
    bool isBusy() const;
    // Calls never report video to the other plug-ins.
    bool isInVideoCall() const;
    // The user's answer to the pending incoming call or invitation.
    void answerCallRequest(bool accept);
    // Shows the window of the stored conferences, building it (from the
    // table) when it is not open; the window goes again when it closes.
    void showVoiceConference();
    // Ends the call, tells the engine to quit and waits for it to end.
    void exitClient();
    // Ends the running call, if any: a ringing incoming call is refused,
    // anything else hung up.
    void hangupCall();

    // One result of the engine: what it means for the call.
    void handleEngineMessage(int code, const QString &content);

    // The user the engine knows, sent now when linked and again after every
    // new connection until unregisterUser().
    void registerUser(const QString &userId, const QString &nickName, const QString &extra);
    // Tells the engine the user has gone and forgets them.
    void unregisterUser();

    // Writes one command line from CQuellinLinkWriter; false when the
    // engine is not linked (commands are not queued).
    bool sendMessage(const QByteArray &line);

    void playRing();
    void stopRing();
    bool isMicrophoneAvailable() const;

    // The ring to play in place of the ring sound; null goes back to it.
    // Not owned.
    void setRing(CQuellinRing *ring);
    // Length of one back-off unit (a second unless a test shortens it).
    void setBackOffUnit(int msecs) { m_backOffUnitMsecs = msecs; }
    // How long a call may ring, out or in, before it is ended (a minute
    // unless a test shortens it).
    void setCallTimeout(int msecs) { m_callTimeoutMsecs = msecs; }
    bool isCallTimeoutRunning() const { return m_inviteTimer.isActive() || m_receiveTimer.isActive(); }
    // A null clock goes back to the process's monotonic one.
    void setClock(Clock clock);
    // The call window; null in a program without widgets.
    CVoipWidget *callWindow() const { return m_pVoipWidget.get(); }

    bool isEngineLinked() const { return m_bSocketConnected; }
    QString engineSocketPath() const { return m_socketPath; }
    // 0 while the engine program is not running.
    qint64 engineProcessId() const;
    // Bytes of an engine result line not complete yet.
    int pendingLineBytes() const { return m_reader.pendingBytes(); }

signals:
    // The next attempt to reach the engine comes after msecs.
    void signal_ReconnectScheduled(int msecs);
    void signal_EngineLinked();
    // Every result line the engine sends, whole, in order.
    void signal_EngineResult(int code, const QString &content);
    // A finished conference has been stored; an open conference record
    // window lists it.
    void signal_ConfInfoStored(const ConfInfoData &info);

public slots:
    // The call window's requests.
    void slot_SetMicEnable(bool bEnable);
    void slot_SetSpeakerEnable(bool bEnable);
    void slot_HangupCurrentCall();
    void slot_AddConfMember();
    void slot_RemoveConferenceMember(QString strUserID);
    void slot_MuteConferenceMember(QString strUserID, bool bMute);
    void slot_MuteAll(bool bMute);
    void slot_ReInviteConfUser(QString strUserID);
    void clearLocalCallData();
    // The conference record window deletes a stored conference.
    void slot_DeleteConfInfoData(QString strConfID);

private slots:
    void slot_ZorrinConnected();
    void slot_ZorrinDisConnected();
    void slot_ZorrinDataRecevie();
    void slot_DisplayError(QLocalSocket::LocalSocketError socketError);
    void slot_ReConnectZorrin();
    void slot_EngineProcessError(QProcess::ProcessError error);
    void slot_EngineProcessFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void slot_inviteCallTimeout();
    void slot_recevieCallTimeout();
    void slot_VoiceConfWidgetClose();

private:
    static QString makeSocketPath();
    void startEngineProcess();
    void stopEngineProcess();
    void connectEngineSocket();
    void disconnectEngineSocket();
    void startReconnectTimer();
    void sendRegistration();
    void shutDown();
    CQuellinRing *ring();

    void connectCallWindow();
    // A call, an incoming call or invitation, or a conference is registered.
    bool hasCall() const { return !m_strPeerID.isEmpty() || !m_lstConfMembers.isEmpty(); }
    // Tells the user why a call cannot be placed or taken.
    void showNotice(const QString &text);
    // Asks for the cards of the ids that are no friends of the user; the
    // request goes out empty too unless strangersOnly.
    void requestCards(const QStringList &ids, bool strangersOnly = false);

    void onIncomingCall(const QString &userId, bool isConf, bool isVideo);
    void onConfInvitation(const QString &content);
    void onConfMembers(const QString &content);
    void onConfStatus(const QString &content);
    void onConnected();
    void onAddMemberResult(const QString &content);
    void acceptCall();
    void rejectCall();
    void onCallFinished(int reason);
    void storeConference(qint64 durationSeconds);
    void addConferenceMembers(const QStringList &ids);
    void controlConference(int operation, bool isAllMember, const QString &userId);
    void updateConferenceUsers();
    // The conference of a content, when it is this call's (or the first).
    bool takeConference(const QuellinConfContentData &conference);
    QStringList membersButMe() const;
    void startCallTimeout(QTimer &timer);
    void stopCallTimeouts();

    QString m_strMyUserID;
    QString m_strMyNickName;
    QString m_strRegisterExtra;

    QString m_socketPath;
    QLocalSocket *m_pSocket = nullptr;
    bool m_bSocketConnected = false;
    CQuellinLinkReader m_reader;
    CQuellinBackOff m_backOff;
    int m_backOffUnitMsecs = 1000;
    QTimer m_reconnectTimer;
    QProcess *m_pProcess = nullptr;
    // Set by exitClient: nothing is started or reconnected any more.
    bool m_bClosing = false;

    CQuellinRing *m_pRing = nullptr;
    std::unique_ptr<CQuellinRing> m_soundRing;

    // The call of the moment.
    bool m_bIsConf = false;
    bool m_bIsVideo = false;
    bool m_bMyCall = false;
    bool m_bConnected = false;
    // Conference members as the client knows them, and as the engine last
    // reported them.
    QStringList m_lstConfMembers;
    QStringList m_lstConnectedMembers;
    // The peer of a one-to-one call; the inviter of a conference.
    QString m_strPeerID;
    // m_clock's reading when the call was answered.
    qint64 m_connectedAt = 0;
    QString m_strConfID;
    QDateTime m_dtConfCreateTime;
    QTimer m_inviteTimer;
    QTimer m_receiveTimer;
    int m_callTimeoutMsecs = 60000;
    Clock m_clock;

    std::unique_ptr<CVoipWidget> m_pVoipWidget;
    // The window of the stored conferences while it is open.
    QPointer<CVoiceConferenceWidget> m_pVoiceConfWidget;
};
