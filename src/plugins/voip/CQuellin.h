#pragma once

#include "CQuellinBackOff.h"
#include "CQuellinLinkReader.h"
#include "VcardInfo.h"

#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <memory>

class CQuellinRing;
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

private slots:
    void slot_ZorrinConnected();
    void slot_ZorrinDisConnected();
    void slot_ZorrinDataRecevie();
    void slot_DisplayError(QLocalSocket::LocalSocketError socketError);
    void slot_ReConnectZorrin();
    void slot_EngineProcessError(QProcess::ProcessError error);
    void slot_EngineProcessFinished(int exitCode, QProcess::ExitStatus exitStatus);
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

    // What each result of the engine means for the call: the call control
    // acts on it here.
    void handleEngineMessage(const QuellinLinkResultData &result);
    // Ends the running call, if any, before the user or the client goes.
    void hangupCall();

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

    // The window of the stored conferences while it is open.
    QPointer<CVoiceConferenceWidget> m_pVoiceConfWidget;
};
