/*
 * Drives voice calls through a separate engine program. It starts that program with a local-socket
 * path in the user's runtime folder, connects to it, and reconnects with back-off when the process
 * or the link fails. Commands are lines built by CQuellinLinkWriter and sent through sendMessage,
 * which drops them while unlinked. Replies are split by m_reader and dispatched by result code in
 * handleEngineMessage. One call at a time lives in shared fields (peer, conference id, members,
 * connected flag, start time); the call window, the ring and the invite and receive timeouts act
 * on them, and onCallFinished reports the call, stores conferences and clears them through
 * clearLocalCallData.
 */
#include "CQuellin.h"

#include "CLogManger.h"
#include "CQuellinLinkWriter.h"
#include "CQuellinMicrophone.h"
#include "CQuellinSoundRing.h"
#include "CUserSetting.h"
#include "CVoiceConferenceWidget.h"
#include "CVoipWidget.h"
#include "CommonFun.h"
#include "DBConferenceInfo.h"
#include "ErrorMessage.h"
#include "QuellinEventProcess.h"
#include "SharedVocabulary.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>

namespace {

// Bounds the waits at exit: the "quit" line leaving, then the engine ending.
constexpr int quellinExitWaitMsecs = 1000;

// Empty until setProgramFolder sets it; programFolder reads empty as "use the executable's
// folder".
QString &quellinProgramFolderOverride()
{
    static QString folder;
    return folder;
}

// Started once on first use; every default clock returns milliseconds since that moment, and the
// value never goes backwards.
qint64 quellinProcessClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

// The reasons a one-to-one call ends with, as the chat window knows them.
enum QuellinFinishReason {
    FinishedUnanswered = 21,
    FinishedByEngine = 22,
    FinishedAnswered = 24,
    FinishedBusy = 25,
    FinishedRefused = 26,
};

// What a result code alone says about the end of the call; 0 for codes
// that need the call's state or content, or do not end it.
int quellinFinishReasonOf(int code)
{
    // The codes listed here end the call whatever its state. handleEngineMessage checks this
    // first, so code 22, for example, finishes with FinishedBusy before its own switch runs. Codes
    // 5 and 7 are absent because their reason depends on the content or on whether the call
    // connected.
    switch (code) {
    case 4:
        return FinishedUnanswered;
    case 8:
    case 9:
        return FinishedAnswered;
    case 10:
        return FinishedRefused;
    case 19:
    case 23:
    case 24:
        return FinishedByEngine;
    case 22:
        return FinishedBusy;
    default:
        return 0;
    }
}

} // namespace

CQuellin *CQuellin::instance()
{
    // The lambda runs once, under static initialisation rules, so the engine starts on first use.
    // This function never deletes the object.
    static CQuellin *const client = [] {
        auto *created = new CQuellin;
        created->initEngine();
        return created;
    }();
    return client;
}

CQuellin::CQuellin(QObject *parent)
    : QObject(parent)
    , m_clock(quellinProcessClock)
{
    LOG_INFO << "CQuellin created";
    // Single-shot: each failure schedules one attempt, and the isActive check in
    // startReconnectTimer stops a second failure from restarting the wait.
    m_reconnectTimer.setSingleShot(true);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &CQuellin::slot_ReConnectZorrin);
    // QTimer counts on the monotonic clock, so a changed time of day
    // neither ends a call early nor lets it ring for ever.
    m_inviteTimer.setSingleShot(true);
    m_receiveTimer.setSingleShot(true);
    connect(&m_inviteTimer, &QTimer::timeout, this, &CQuellin::slot_inviteCallTimeout);
    connect(&m_receiveTimer, &QTimer::timeout, this, &CQuellin::slot_recevieCallTimeout);
    connectCallWindow();
}

CQuellin::~CQuellin()
{
    shutDown();
}

QString CQuellin::programFolder()
{
    const QString &folder = quellinProgramFolderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void CQuellin::setProgramFolder(const QString &folder)
{
    quellinProgramFolderOverride() = folder;
}

void CQuellin::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(quellinProcessClock);
}

// A program without widgets (a console tool, a test of the link alone) can
// have no window: the calls then run without one.
void CQuellin::connectCallWindow()
{
    // qobject_cast gives null for an application without widgets. m_pVoipWidget then stays null,
    // and the window calls below test it before use.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        LOG_WARN << "no widget application: calls run without a call window";
        return;
    }
    m_pVoipWidget = std::make_unique<CVoipWidget>();
    CVoipWidget *window = m_pVoipWidget.get();
    connect(window, &CVoipWidget::signal_SetMicEnable, this, &CQuellin::slot_SetMicEnable);
    connect(window, &CVoipWidget::signal_SetSpeakerEnable, this, &CQuellin::slot_SetSpeakerEnable);
    connect(window, &CVoipWidget::signal_HangupCurrentCall, this, &CQuellin::slot_HangupCurrentCall);
    connect(window, &CVoipWidget::signal_AddConferenceMember, this, &CQuellin::slot_AddConfMember);
    connect(window, &CVoipWidget::signal_RemoveUser, this, &CQuellin::slot_RemoveConferenceMember);
    connect(window, &CVoipWidget::signal_MuteUser, this, &CQuellin::slot_MuteConferenceMember);
    connect(window, &CVoipWidget::signal_MuteAll, this, &CQuellin::slot_MuteAll);
    connect(window, &CVoipWidget::signal_ClearCallData, this, &CQuellin::clearLocalCallData);
    connect(window, &CVoipWidget::signal_ReInviteConfUser, this, &CQuellin::slot_ReInviteConfUser);
}

void CQuellin::initEngine()
{
    LOG_INFO << "init Zorrin";
    // Clearing the flag lets startReconnectTimer schedule attempts again after an earlier
    // shutDown.
    m_bClosing = false;
    m_socketPath = makeSocketPath();
    // Without a socket path neither the engine nor the socket starts and no retry is scheduled, so
    // calls stay off until initEngine runs again.
    if (m_socketPath.isEmpty()) {
        LOG_ERROR << "no private runtime folder for the engine socket: calls stay off";
        return;
    }
    startEngineProcess();
    connectEngineSocket();
}

// The user's own runtime folder is closed to other users, so nobody else can
// listen there first and take the registration or forge calls. The process
// id keeps two clients of one user apart.
QString CQuellin::makeSocketPath()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return QString();
    // For example, process id 4321 gives the name zorrin-4321 inside the runtime folder.
    return QDir(runtime).filePath(QStringLiteral("zorrin-%1").arg(QCoreApplication::applicationPid()));
}

void CQuellin::startEngineProcess()
{
    const QString path = QDir(programFolder()).filePath(QStringLiteral("Zorrin/Zorrin"));
    LOG_INFO << "start engine program " << path;
    // The process object and its connections are made only when none exists, so restarts reuse
    // them instead of connecting twice.
    if (!m_pProcess) {
        m_pProcess = new QProcess(this);
        // The engine's output is nobody's input; its errors go where ours go.
        m_pProcess->setStandardOutputFile(QProcess::nullDevice());
        m_pProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        connect(m_pProcess, &QProcess::errorOccurred, this, &CQuellin::slot_EngineProcessError);
        connect(m_pProcess, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
                &CQuellin::slot_EngineProcessFinished);
    }
    // The socket path is the engine's only argument. start returns before the engine listens, so
    // the connect that follows may fail and fall into the reconnect back-off until it does.
    m_pProcess->start(path, {m_socketPath});
}

void CQuellin::stopEngineProcess()
{
    if (!m_pProcess)
        return;
    // Disconnecting first keeps the finished signal of a deliberate stop from scheduling a
    // reconnect.
    disconnect(m_pProcess, nullptr, this, nullptr);
    // Waits up to 1 s for the engine to end after the quit line, then kills it and waits up to 1 s
    // more, so exit can block for about 2 s.
    if (m_pProcess->state() != QProcess::NotRunning && !m_pProcess->waitForFinished(quellinExitWaitMsecs)) {
        LOG_WARN << "engine program did not end on quit, killing it";
        m_pProcess->kill();
        m_pProcess->waitForFinished(quellinExitWaitMsecs);
    }
    m_pProcess->deleteLater();
    m_pProcess = nullptr;
}

qint64 CQuellin::engineProcessId() const
{
    // 0 when no process object exists.
    return m_pProcess ? m_pProcess->processId() : 0;
}

void CQuellin::slot_EngineProcessError(QProcess::ProcessError error)
{
    LOG_ERROR << "engine program error " << int(error) << ": " << m_pProcess->errorString();
    // Only a failed start schedules a retry here. A process that started and later ended is
    // handled by the finished slot.
    if (error == QProcess::FailedToStart)
        startReconnectTimer();
}

void CQuellin::slot_EngineProcessFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    LOG_WARN << "engine program ended, exit code " << exitCode
             << (exitStatus == QProcess::CrashExit ? " (crashed)" : "");
    startReconnectTimer();
}

void CQuellin::connectEngineSocket()
{
    if (!m_pSocket) {
        m_pSocket = new QLocalSocket(this);
        connect(m_pSocket, &QLocalSocket::connected, this, &CQuellin::slot_ZorrinConnected);
        connect(m_pSocket, &QLocalSocket::disconnected, this, &CQuellin::slot_ZorrinDisConnected);
        connect(m_pSocket, &QLocalSocket::readyRead, this, &CQuellin::slot_ZorrinDataRecevie);
        connect(m_pSocket, &QLocalSocket::errorOccurred, this, &CQuellin::slot_DisplayError);
    }
    // A socket that is already connecting or connected is left alone, so repeated calls do not
    // restart it.
    if (m_pSocket->state() != QLocalSocket::UnconnectedState)
        return;
    LOG_INFO << "creat sdk socket connect";
    m_pSocket->connectToServer(m_socketPath);
}

void CQuellin::disconnectEngineSocket()
{
    LOG_INFO << "disconnenct zorrin socket!";
    // Cleared first, so that sendMessage refuses commands while the link is torn down.
    m_bSocketConnected = false;
    if (!m_pSocket)
        return;
    // With the signals cut, disconnectFromServer no longer reaches slot_ZorrinDisConnected and
    // cannot schedule a reconnect.
    disconnect(m_pSocket, nullptr, this, nullptr);
    if (m_pSocket->state() == QLocalSocket::ConnectedState) {
        m_pSocket->write(CQuellinLinkWriter::quit());
        m_pSocket->flush();
        // flush() finds an engine that has gone already.
        if (m_pSocket->state() == QLocalSocket::ConnectedState && m_pSocket->bytesToWrite() > 0)
            m_pSocket->waitForBytesWritten(quellinExitWaitMsecs);
    }
    m_pSocket->disconnectFromServer();
    m_pSocket->deleteLater();
    m_pSocket = nullptr;
}

void CQuellin::slot_ZorrinConnected()
{
    LOG_INFO << "sdk socket connected!";
    m_bSocketConnected = true;
    // A good link resets the back-off, so the next loss starts from the first delay. It also drops
    // any half line left from the previous link, and re-sends the registration of a user who
    // signed in while the engine was away.
    m_reconnectTimer.stop();
    m_backOff.reset();
    m_reader.clear();
    if (!m_strMyUserID.isEmpty())
        sendRegistration();
    emit signal_EngineLinked();
}

void CQuellin::slot_ZorrinDisConnected()
{
    LOG_WARN << "sdk socket disconnect error " << (m_pSocket ? m_pSocket->errorString() : QString());
    m_bSocketConnected = false;
    startReconnectTimer();
}

// A failed attempt only reports an error; a lost link reports one before
// disconnected(), and the back-off is started once for both.
void CQuellin::slot_DisplayError(QLocalSocket::LocalSocketError socketError)
{
    LOG_WARN << "sdk socket error = " << int(socketError);
    // A socket still connected is left to disconnected(), which reports the loss itself.
    if (m_pSocket && m_pSocket->state() != QLocalSocket::ConnectedState) {
        m_bSocketConnected = false;
        startReconnectTimer();
    }
}

void CQuellin::startReconnectTimer()
{
    // One pending attempt at a time: a further failure while the timer runs does not change the
    // wait. Nothing is scheduled while closing or already linked.
    if (m_bClosing || m_bSocketConnected || m_reconnectTimer.isActive())
        return;
    // The wait is the back-off step times the unit. For instance, a step of 4 with a 250 ms unit
    // gives 1000 ms.
    const int msecs = m_backOff.nextDelay() * m_backOffUnitMsecs;
    LOG_INFO << "next engine connection attempt in " << msecs << " ms";
    m_reconnectTimer.start(msecs);
    emit signal_ReconnectScheduled(msecs);
}

void CQuellin::slot_ReConnectZorrin()
{
    m_reconnectTimer.stop();
    if (m_bClosing || m_bSocketConnected)
        return;
    // The engine is started again only when it is not running; a running process is kept, and only
    // the socket is retried.
    if (!m_pProcess || m_pProcess->state() == QProcess::NotRunning)
        startEngineProcess();
    connectEngineSocket();
}

void CQuellin::slot_ZorrinDataRecevie()
{
    if (!m_pSocket)
        return;
    // feed returns only complete results; a partial line stays in m_reader until the next
    // readyRead. Each result is handled before it is broadcast, so listeners see the call state
    // already updated.
    for (const QuellinLinkResultData &result : m_reader.feed(m_pSocket->readAll())) {
        handleEngineMessage(result.getCode(), result.getContent());
        emit signal_EngineResult(result.getCode(), result.getContent());
    }
}

bool CQuellin::sendMessage(const QByteArray &line)
{
    LOG_INFO << "sendVoipMsg = " << CQuellinLinkWriter::logText(line);
    if (!m_pSocket || !m_bSocketConnected) {
        LOG_WARN << "engine not linked, command dropped";
        return false;
    }
    // true means the line was queued on the socket, not that it was delivered.
    m_pSocket->write(line);
    return true;
}

void CQuellin::onLoginStateChanged(bool loggedIn)
{
    LOG_INFO << "CQuellin::onLoginStateChanged loggedIn=" << loggedIn;
    // Signing out ends any call first, then unregisters and forgets the user, so the next link
    // does not register them again.
    if (!loggedIn) {
        LOG_INFO << "client disconnect, hangupcall, unrededit user!";
        hangupCall();
        unregisterUser();
        return;
    }
    const QString userId = CommonFun::getMyJid();
    if (userId.isEmpty()) {
        LOG_WARN << "signed in without an account id, nobody to register";
        return;
    }
    LOG_INFO << "client connected, regedit user!";
    registerUser(userId, QuellinEventProcess::getFriendData(userId).getShowName(), CommonFun::getMyAccountText());
}

void CQuellin::registerUser(const QString &userId, const QString &nickName, const QString &extra)
{
    LOG_INFO << "regedit userid = " << userId << ", nickName = " << nickName;
    // Kept even while unlinked; slot_ZorrinConnected sends it once the link is up.
    m_strMyUserID = userId;
    m_strMyNickName = nickName;
    m_strRegisterExtra = extra;
    if (m_bSocketConnected)
        sendRegistration();
}

void CQuellin::sendRegistration()
{
    sendMessage(CQuellinLinkWriter::regeditUser(m_strMyUserID, m_strMyNickName, m_strRegisterExtra));
}

// Forgotten here, the user is not registered again by the next connection.
void CQuellin::unregisterUser()
{
    LOG_INFO << "unregedit current user";
    // The unregister line goes out only when linked and a user is known, but the stored user is
    // forgotten either way.
    if (m_bSocketConnected && !m_strMyUserID.isEmpty())
        sendMessage(CQuellinLinkWriter::unReg(m_strMyUserID));
    m_strMyUserID.clear();
    m_strMyNickName.clear();
    m_strRegisterExtra.clear();
}

void CQuellin::exitClient()
{
    LOG_INFO << "CQuellin::exitClient";
    // The hangup goes first, while the link is still open to carry it; shutDown then closes the
    // link.
    hangupCall();
    shutDown();
}

void CQuellin::shutDown()
{
    // Set first, so the failures caused by closing the socket and the process schedule no
    // reconnect.
    m_bClosing = true;
    m_reconnectTimer.stop();
    disconnectEngineSocket();
    stopEngineProcess();
    // Only the built-in ring is stopped here; a ring given through setRing is not touched.
    if (m_soundRing)
        m_soundRing->stop();
}

void CQuellin::setRing(CQuellinRing *ring)
{
    // While set, this ring is used by ring() instead of the built-in sound ring.
    m_pRing = ring;
}

CQuellinRing *CQuellin::ring()
{
    if (m_pRing)
        return m_pRing;
    // The sound ring is built on first need and kept for later calls.
    if (!m_soundRing)
        m_soundRing = std::make_unique<CQuellinSoundRing>(
            QDir(programFolder()).filePath(QStringLiteral("Resources/Audio/ring.wav")));
    return m_soundRing.get();
}

void CQuellin::playRing()
{
    LOG_INFO << "play call ring";
    const CUserSetting *setting = CommonFun::getUserSetting();
    // Only the exact text "1" silences the ring. A missing setting or any other value rings.
    if (setting && setting->getText(CUserSetting::CloseVoice) == QLatin1String("1")) {
        LOG_INFO << "ring silenced by the user's setting";
        return;
    }
    ring()->play();
}

void CQuellin::stopRing()
{
    LOG_INFO << "stop ring!";
    ring()->stop();
}

bool CQuellin::isMicrophoneAvailable() const
{
    return CQuellinMicrophone::isAvailable();
}


void CQuellin::updateUserInfo(const QString &userId, const VcardInfo &card)
{
    LOG_INFO << "CQuellin::updateUserInfo userId=" << userId << " nickName=" << card.getNickName();
    if (m_pVoipWidget)
        m_pVoipWidget->updateUserInfo(userId, card);
}

void CQuellin::showNotice(const QString &text)
{
    LOG_WARN << "call notice: " << text;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    ErrorMessage box(QString(), QStringLiteral("确定"), nullptr);
    box.showTip(QObject::tr("tip"), text);
}

void CQuellin::requestCards(const QStringList &ids, bool strangersOnly)
{
    QStringList strangers;
    QStringList versions;
    for (const QString &id : ids) {
        const FriendData contact = QuellinEventProcess::getFriendData(id);
        // The product team's account has no card to ask for.
        if (contact.isMyFriend() || id == TEAM_ACCOUNT_ID)
            continue;
        // Ids and card versions are kept in parallel lists, one entry per stranger in the same
        // order.
        strangers << id;
        versions << QString::number(contact.getVcardInfo().getFullVersion());
    }
    // With strangersOnly, a list of friends only sends nothing. Otherwise requestVcard is called
    // even with empty lists.
    if (strangersOnly && strangers.isEmpty())
        return;
    QuellinEventProcess::requestVcard(strangers, versions, true);
}

QStringList CQuellin::membersButMe() const
{
    QStringList members = m_lstConfMembers;
    // removeAll drops every copy of the user's own id.
    members.removeAll(m_strMyUserID);
    return members;
}

void CQuellin::startCallTimeout(QTimer &timer)
{
    // start on a running single-shot timer restarts it, so each call gets the full
    // m_callTimeoutMsecs.
    timer.start(m_callTimeoutMsecs);
}

void CQuellin::stopCallTimeouts()
{
    m_inviteTimer.stop();
    m_receiveTimer.stop();
}

void CQuellin::callUser(const QString &userId, bool isVideo)
{
    LOG_INFO << "CQuellin::callUser userId=" << userId << " isVideo=" << isVideo;
    // The checks run in order: microphone, running call, link. Each failure shows a notice and
    // leaves the call state untouched.
    if (!isMicrophoneAvailable()) {
        showNotice(QStringLiteral("未检测到麦克风，无法发起呼叫"));
        return;
    }
    if (hasCall()) {
        showNotice(QObject::tr("soundfailedinsound"));
        return;
    }
    if (!m_bSocketConnected) {
        showNotice(QStringLiteral("音频通话初始化失败，请尝试重启客户端解决"));
        return;
    }
    // m_bMyCall marks the call as placed by this user; the invite timeout and answerCallRequest
    // both test it.
    m_bMyCall = true;
    m_strPeerID = userId;
    requestCards({userId}, true);
    m_bIsVideo = isVideo;
    sendMessage(CQuellinLinkWriter::callUser(userId, isVideo));
    if (m_pVoipWidget) {
        m_pVoipWidget->setCallInfo({userId}, isVideo ? CVoipWidget::VideoCall : CVoipWidget::VoiceCall, m_bMyCall,
                                   false);
        m_pVoipWidget->showNormal();
    }
    // Only the invite timer runs for an outgoing call. If it is not connected in time,
    // slot_inviteCallTimeout hangs it up.
    startCallTimeout(m_inviteTimer);
}

bool CQuellin::isBusy() const
{
    LOG_INFO << "CQuellin::isBusy";
    return hasCall();
}

bool CQuellin::isInVideoCall() const
{
    LOG_INFO << "CQuellin::isInVideoCall";
    return false;
}

void CQuellin::handleEngineMessage(int code, const QString &content)
{
    LOG_INFO << "Zorrin call back msg iCode=" << code << ", string=" << content;
    // A code whose reason follows from the code alone ends the call here, and the switch below
    // never sees it.
    if (const int reason = quellinFinishReasonOf(code)) {
        onCallFinished(reason);
        return;
    }
    switch (code) {
    case 0:
    case 1:
        // The engine offers a call without an id to refuse it by: one that
        // comes while another runs is left alone, the running call kept.
        if (hasCall()) {
            LOG_WARN << "incoming call from " << content << " ignored: a call is running with " << m_strPeerID;
            return;
        }
        // The flags are reset before ringing, so the call counts as incoming and one-to-one.
        m_bIsConf = false;
        m_bMyCall = false;
        m_bIsVideo = false;
        m_strPeerID = content;
        playRing();
        onIncomingCall(content, false, false);
        break;
    case 2:
        onConfInvitation(content);
        break;
    case 3:
        rejectCall();
        break;
    case 5:
        // In a conference, a code 5 naming another member only marks that member's row with state
        // 5, the list's Refused. Naming this user, or coming outside a conference, it ends the
        // whole call: FinishedUnanswered for this user's own id, FinishedRefused otherwise.
        if (m_bIsConf && content != m_strMyUserID) {
            if (m_pVoipWidget)
                m_pVoipWidget->setMemberCallState(content, 5);
        } else {
            onCallFinished(content == m_strMyUserID ? FinishedUnanswered : FinishedRefused);
        }
        break;
    case 7:
        // Code 7 ends the call as answered once it has connected, else as unanswered.
        onCallFinished(m_bConnected ? FinishedAnswered : FinishedUnanswered);
        break;
    case 12:
        onConfMembers(content);
        break;
    case 13:
        onConfStatus(content);
        break;
    case 18:
        onConnected();
        break;
    case 20:
        // With content, code 20 carries a created conference's id, which replaces any known one.
        // Empty content ends the call with FinishedByEngine.
        if (content.isEmpty())
            onCallFinished(FinishedByEngine);
        else
            m_strConfID = CQuellinLinkReader::readCreatedConfId(content);
        break;
    case 21:
        onAddMemberResult(content);
        break;
    case 25:
        if (m_bIsConf && m_pVoipWidget)
            m_pVoipWidget->setMemberCallState(content, 5);
        break;
    case 999:
        LOG_INFO << "zorrin:" << content;
        break;
    default:
        break;
    }
}

// The conference is this call's when none is known yet or it is the same;
// an empty id names none.
bool CQuellin::takeConference(const QuellinConfContentData &conference)
{
    if (conference.getConfId().isEmpty()) {
        LOG_WARN << "conference content without an id ignored";
        return false;
    }
    // Content for another conference than the running one is dropped, such as a late member list
    // from the previous conference.
    if (!m_strConfID.isEmpty() && m_strConfID != conference.getConfId()) {
        LOG_WARN << "content of conference " << conference.getConfId() << " ignored during " << m_strConfID;
        return false;
    }
    m_strConfID = conference.getConfId();
    // A create time of 0 or less keeps the earlier one. The time is read as UTC epoch milliseconds
    // and kept in local time.
    if (conference.getCreateTime() > 0)
        m_dtConfCreateTime = QDateTime::fromMSecsSinceEpoch(conference.getCreateTime(), Qt::UTC).toLocalTime();
    return true;
}

void CQuellin::onConfInvitation(const QString &content)
{
    const QuellinConfContentData conference = CQuellinLinkReader::readConfContent(content);
    // Checked before anything changes, so that a one-to-one call keeps its
    // own state when an invitation comes during it.
    if (hasCall() && !m_bIsConf) {
        LOG_WARN << "invitation to " << conference.getConfId() << " ignored: a call is running with " << m_strPeerID;
        return;
    }
    // An invitation during a conference with a different id is dropped by takeConference; one with
    // the same id rings again.
    if (!takeConference(conference))
        return;
    m_bIsConf = true;
    m_bMyCall = false;
    m_bIsVideo = false;
    // An empty sender keeps the earlier peer id.
    if (!conference.getFrom().isEmpty())
        m_strPeerID = conference.getFrom();
    playRing();
    if (m_pVoipWidget)
        m_pVoipWidget->setConferenceConvener(conference.getFrom());
    onIncomingCall(conference.getFrom(), true, false);
}

void CQuellin::onIncomingCall(const QString &userId, bool isConf, bool isVideo)
{
    LOG_INFO << "recevie call user=" << userId << ", bIsConf=" << isConf << ", bIsVideo=" << isVideo;
    requestCards({userId});
    QuellinEventProcess::notifyIncomingCall(userId, isConf, isVideo);
    // Only the receive timer runs for an incoming call. slot_recevieCallTimeout hangs up if it is
    // not connected in time.
    startCallTimeout(m_receiveTimer);
}

void CQuellin::onConfMembers(const QString &content)
{
    const QuellinConfContentData conference = CQuellinLinkReader::readConfContent(content);
    if (!takeConference(conference))
        return;
    QStringList added;
    // Each id not yet known is added once and shown in the window, except this user, who gets no
    // row. The connected list is then replaced as a whole by the content's list.
    for (const QString &id : conference.getConventioneer()) {
        if (m_lstConfMembers.contains(id))
            continue;
        m_lstConfMembers << id;
        if (m_pVoipWidget && id != m_strMyUserID)
            m_pVoipWidget->addConferenceMember(id);
        added << id;
    }
    m_lstConnectedMembers = conference.getConventioneer();
    requestCards(added);
    updateConferenceUsers();
}

void CQuellin::onConfStatus(const QString &content)
{
    const QuellinConfContentData conference = CQuellinLinkReader::readConfContent(content);
    if (!takeConference(conference))
        return;
    // The sender named in a status change gets state 4, the list's HungUp.
    if (!conference.getFrom().isEmpty() && m_bIsConf && m_pVoipWidget)
        m_pVoipWidget->setMemberCallState(conference.getFrom(), 4);
    m_lstConnectedMembers = conference.getConventioneer();
    updateConferenceUsers();
}

void CQuellin::updateConferenceUsers()
{
    LOG_INFO << "update conf connected users = " << m_lstConnectedMembers.join(QLatin1Char(','));
    if (m_pVoipWidget)
        m_pVoipWidget->updateConnectedMembers(m_lstConnectedMembers);
}

// A stray "connected" with no call would start the next call answered,
// with a clock running from long before.
void CQuellin::onConnected()
{
    if (!hasCall()) {
        LOG_WARN << "call connected without a call, ignored";
        return;
    }
    m_bConnected = true;
    if (m_pVoipWidget)
        m_pVoipWidget->setVoipConnect(true);
    // The start of the duration. For example, connected at 5000 ms and finished at 65000 ms stores
    // 60 seconds.
    m_connectedAt = m_clock();
    // A connected call is no longer ended by either timeout.
    stopCallTimeouts();
}

void CQuellin::onAddMemberResult(const QString &content)
{
    if (content.isEmpty())
        return;
    LOG_INFO << "add conf member result=" << content;
    const QStringList failed = CQuellinLinkReader::readFailedMembers(content);
    if (!failed.isEmpty() && m_pVoipWidget)
        m_pVoipWidget->setCallFailedMembers(failed);
}

void CQuellin::answerCallRequest(bool accept)
{
    LOG_INFO << "CQuellin::answerCallRequest accept=" << accept;
    // An answer with nothing ringing would show an empty call window.
    if (!hasCall() || m_bMyCall || m_bConnected) {
        LOG_WARN << "answer without a ringing call ignored";
        return;
    }
    if (accept)
        acceptCall();
    else
        rejectCall();
}

void CQuellin::acceptCall()
{
    LOG_INFO << "accept voip call";
    stopRing();
    // Checked after the ring stops. Without a microphone the call is refused, which also ends it
    // locally.
    if (!isMicrophoneAvailable()) {
        showNotice(QStringLiteral("未检测到麦克风，无法接受呼叫"));
        rejectCall();
        return;
    }
    if (m_bIsConf) {
        LOG_INFO << "conf accepted!";
        if (m_pVoipWidget)
            m_pVoipWidget->setCallInfo(membersButMe(), CVoipWidget::ConferenceCall, m_bMyCall, false);
        sendMessage(CQuellinLinkWriter::bare(CQuellinLinkWriter::AcceptConf));
    } else {
        LOG_INFO << "singel call accept !";
        if (m_pVoipWidget)
            m_pVoipWidget->setCallInfo({m_strPeerID}, m_bIsVideo ? CVoipWidget::VideoCall : CVoipWidget::VoiceCall,
                                       m_bMyCall, false);
        sendMessage(CQuellinLinkWriter::bare(CQuellinLinkWriter::AcceptCall));
    }
    if (m_pVoipWidget)
        m_pVoipWidget->showNormal();
}

void CQuellin::rejectCall()
{
    LOG_INFO << "reject call!";
    // The reject line goes out only when linked, but the call ends locally either way.
    if (m_bSocketConnected)
        sendMessage(CQuellinLinkWriter::bare(m_bIsConf ? CQuellinLinkWriter::RejectConf : CQuellinLinkWriter::RejectCall));
    onCallFinished(FinishedRefused);
}

void CQuellin::hangupCall()
{
    LOG_INFO << "hangup voip call!";
    stopRing();
    if (!hasCall())
        return;
    // A call ringing in that has not been answered is refused rather than hung up.
    if (!m_bConnected && !m_bMyCall) {
        rejectCall();
        return;
    }
    if (m_bSocketConnected)
        sendMessage(CQuellinLinkWriter::bare(m_bIsConf ? CQuellinLinkWriter::HangupConf : CQuellinLinkWriter::HangUpCall));
    onCallFinished(m_bConnected ? FinishedAnswered : FinishedUnanswered);
}

void CQuellin::slot_HangupCurrentCall()
{
    hangupCall();
}

void CQuellin::slot_inviteCallTimeout()
{
    LOG_INFO << "invite call time out!";
    m_inviteTimer.stop();
    // Each timeout acts only on its own direction: the invite timer on calls this user placed, the
    // receive timer on incoming ones. A stale timeout of the other kind does nothing.
    if (m_bMyCall)
        hangupCall();
}

void CQuellin::slot_recevieCallTimeout()
{
    LOG_INFO << "recevie call connect time out!";
    m_receiveTimer.stop();
    if (!m_bMyCall)
        hangupCall();
}

void CQuellin::onCallFinished(int reason)
{
    // Ring and timeouts stop even when there is no call, so a late finish still silences them.
    stopRing();
    stopCallTimeouts();
    if (!hasCall())
        return;
    LOG_INFO << "call finish! reason=" << reason;
    if (!m_strPeerID.isEmpty())
        QuellinEventProcess::notifyMainCallFinished(m_strPeerID);
    // Whole seconds, clamped at 0: 61999 ms gives 61. An unconnected call has 0.
    const qint64 duration = m_bConnected ? qMax<qint64>(0, (m_clock() - m_connectedAt) / 1000) : 0;
    // A conference is stored; a one-to-one call is reported to the chat side, and only when it has
    // a peer id.
    if (m_bIsConf)
        storeConference(duration);
    else if (!m_strPeerID.isEmpty())
        QuellinEventProcess::notifyCallFinished(m_bIsVideo, m_strPeerID, reason, m_bMyCall, m_bConnected, duration);
    clearLocalCallData();
    // Closing makes the window ask for the devices back and to hang up,
    // which finds no call any more.
    if (m_pVoipWidget)
        m_pVoipWidget->close();
}

void CQuellin::storeConference(qint64 durationSeconds)
{
    // The id is the stored row's key: without one there is nothing to file
    // it under.
    if (m_strConfID.isEmpty()) {
        LOG_WARN << "finished conference without an id is not stored, members=" << m_lstConfMembers.join(',');
        return;
    }
    ConfInfoData info;
    info.setConfID(m_strConfID);
    // The creator is this user for a conference they placed, else the inviting peer.
    info.setCreatUserID(m_bMyCall ? m_strMyUserID : m_strPeerID);
    // An unknown create time is stored as empty text.
    info.setCreatTime(m_dtConfCreateTime.isNull() ? QString()
                                                  : m_dtConfCreateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    info.setCallTime(QString::number(durationSeconds));
    info.setMemberList(m_lstConfMembers);
    info.setIsConnect(m_bConnected);
    // Only a saved row is announced, so an open record window lists only what was stored.
    if (DBConferenceInfo::saveConfInfo(info))
        emit signal_ConfInfoStored(info);
}

// Only the call fields are reset here; the ring and the timers are left as they are.
void CQuellin::clearLocalCallData()
{
    LOG_INFO << "clear call data!";
    m_bIsConf = false;
    m_bIsVideo = false;
    m_bMyCall = false;
    m_bConnected = false;
    m_strConfID.clear();
    m_lstConfMembers.clear();
    m_lstConnectedMembers.clear();
    m_strPeerID.clear();
    m_connectedAt = 0;
    m_dtConfCreateTime = QDateTime();
}

void CQuellin::slot_AddConfMember()
{
    // The picker is given everyone but this user; ids already in the conference are then removed,
    // leaving only new ones.
    QStringList chosen = QuellinEventProcess::selectMembersToAdd(membersButMe());
    for (const QString &member : qAsConst(m_lstConfMembers))
        chosen.removeAll(member);
    // Nobody new: the engine is not asked to add nobody.
    if (chosen.isEmpty()) {
        LOG_INFO << "no new conference member chosen";
        return;
    }
    addConferenceMembers(chosen);
}

void CQuellin::addConferenceMembers(const QStringList &ids)
{
    LOG_INFO << "add conf member = " << ids.join(QLatin1Char(','));
    for (const QString &id : ids) {
        // Ids are added at most once, so re-inviting a known member adds no duplicate.
        if (!m_lstConfMembers.contains(id))
            m_lstConfMembers << id;
    }
    requestCards(ids);
    if (m_pVoipWidget) {
        for (const QString &id : ids)
            m_pVoipWidget->addConferenceMember(id);
    }
    // Sent only inside a linked conference. Otherwise the members are only listed and shown
    // locally.
    if (m_bSocketConnected && m_bIsConf)
        sendMessage(CQuellinLinkWriter::add2Conference(ids, m_strMyUserID, m_bIsVideo, m_lstConnectedMembers));
}

void CQuellin::slot_ReInviteConfUser(QString strUserID)
{
    // Only the creator of a running conference can re-invite; any other double-click is ignored.
    if (!m_bIsConf || !m_bMyCall)
        return;
    LOG_INFO << "reInvite conf user = " << strUserID;
    addConferenceMembers({strUserID});
    // State 0 puts the row back to Calling.
    if (m_pVoipWidget)
        m_pVoipWidget->setMemberCallState(strUserID, 0);
}

void CQuellin::slot_RemoveConferenceMember(QString strUserID)
{
    LOG_INFO << "remove conf member = " << strUserID;
    if (m_lstConfMembers.contains(strUserID)) {
        m_lstConfMembers.removeAll(strUserID);
        // Only a member the engine has in the conference can be kicked.
        if (m_lstConnectedMembers.contains(strUserID))
            controlConference(CQuellinLinkWriter::ConfKick, false, strUserID);
    }
    // The row leaves the window in every case, even for an id not in the member list.
    if (m_pVoipWidget)
        m_pVoipWidget->removeConferenceMember(strUserID);
}

void CQuellin::slot_MuteConferenceMember(QString strUserID, bool bMute)
{
    LOG_INFO << "mute conf user id = " << strUserID << ", bMute = " << bMute;
    controlConference(bMute ? CQuellinLinkWriter::ConfMute : CQuellinLinkWriter::ConfUnmute, false, strUserID);
}

void CQuellin::slot_MuteAll(bool bMute)
{
    LOG_INFO << "bMuteAll = " << bMute;
    controlConference(bMute ? CQuellinLinkWriter::ConfMute : CQuellinLinkWriter::ConfUnmute, true, QString());
}

void CQuellin::controlConference(int operation, bool isAllMember, const QString &userId)
{
    LOG_INFO << "control conf operation = " << operation << ", isAllMember = " << isAllMember
             << ", userid = " << userId;
    // Mute and kick requests outside a linked conference are dropped, and an empty line from the
    // writer is not sent.
    if (!m_bSocketConnected || !m_bIsConf)
        return;
    const QByteArray line = CQuellinLinkWriter::controlConf(operation, isAllMember, userId);
    if (!line.isEmpty())
        sendMessage(line);
}

void CQuellin::slot_SetMicEnable(bool bEnable)
{
    // Device switches are dropped while unlinked; the engine is not told later.
    if (!m_bSocketConnected)
        return;
    LOG_INFO << "SetMicEnable = " << bEnable;
    sendMessage(CQuellinLinkWriter::setMicEnable(bEnable));
}

void CQuellin::slot_SetSpeakerEnable(bool bEnable)
{
    if (!m_bSocketConnected)
        return;
    LOG_INFO << "SetSpeakerEnable = " << bEnable;
    sendMessage(CQuellinLinkWriter::setSpeakerEnable(bEnable));
}

void CQuellin::slot_DeleteConfInfoData(QString strConfID)
{
    // An empty id deletes nothing.
    if (!strConfID.isEmpty())
        DBConferenceInfo::deleteConfInfo(strConfID);
}

void CQuellin::showVoiceConference()
{
    LOG_INFO << "CQuellin::showVoiceConference";
    // The record window is made on first show and kept until it reports closing. Its connections
    // are made only then, once per window.
    if (!m_pVoiceConfWidget) {
        m_pVoiceConfWidget = new CVoiceConferenceWidget(nullptr);
        connect(m_pVoiceConfWidget, &CVoiceConferenceWidget::signal_VoiceConfWidgetClose, this,
                &CQuellin::slot_VoiceConfWidgetClose);
        // The window has dropped the record already; the stored row follows.
        connect(m_pVoiceConfWidget, &CVoiceConferenceWidget::signal_DeleteConfInfoData, this,
                &CQuellin::slot_DeleteConfInfoData);
        // A conference that ends while the window is open joins its list.
        connect(this, &CQuellin::signal_ConfInfoStored, m_pVoiceConfWidget, &CVoiceConferenceWidget::addConfInfo);
    }
    m_pVoiceConfWidget->showNormal();
    m_pVoiceConfWidget->activateWindow();
}

void CQuellin::slot_VoiceConfWidgetClose()
{
    if (!m_pVoiceConfWidget)
        return;
    // deleteLater, and the next showVoiceConference builds a new window.
    m_pVoiceConfWidget->deleteLater();
    m_pVoiceConfWidget = nullptr;
}
