#include "CQuellin.h"

#include "CLogManger.h"
#include "CQuellinLinkWriter.h"
#include "CQuellinMicrophone.h"
#include "CQuellinSoundRing.h"
#include "CUserSetting.h"
#include "CVoiceConferenceWidget.h"
#include "CommonFun.h"
#include "DBConferenceInfo.h"
#include "QuellinEventProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

// Bounds the waits at exit: the "quit" line leaving, then the engine ending.
constexpr int quellinExitWaitMsecs = 1000;

QString &quellinProgramFolderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

CQuellin *CQuellin::instance()
{
    static CQuellin *const client = [] {
        auto *created = new CQuellin;
        created->initEngine();
        return created;
    }();
    return client;
}

CQuellin::CQuellin(QObject *parent)
    : QObject(parent)
{
    LOG_INFO << "CQuellin created";
    m_reconnectTimer.setSingleShot(true);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &CQuellin::slot_ReConnectZorrin);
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

void CQuellin::initEngine()
{
    LOG_INFO << "init Zorrin";
    m_bClosing = false;
    m_socketPath = makeSocketPath();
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
    return QDir(runtime).filePath(QStringLiteral("zorrin-%1").arg(QCoreApplication::applicationPid()));
}

void CQuellin::startEngineProcess()
{
    const QString path = QDir(programFolder()).filePath(QStringLiteral("Zorrin/Zorrin"));
    LOG_INFO << "start engine program " << path;
    if (!m_pProcess) {
        m_pProcess = new QProcess(this);
        // The engine's output is nobody's input; its errors go where ours go.
        m_pProcess->setStandardOutputFile(QProcess::nullDevice());
        m_pProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        connect(m_pProcess, &QProcess::errorOccurred, this, &CQuellin::slot_EngineProcessError);
        connect(m_pProcess, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
                &CQuellin::slot_EngineProcessFinished);
    }
    m_pProcess->start(path, {m_socketPath});
}

void CQuellin::stopEngineProcess()
{
    if (!m_pProcess)
        return;
    disconnect(m_pProcess, nullptr, this, nullptr);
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
    return m_pProcess ? m_pProcess->processId() : 0;
}

void CQuellin::slot_EngineProcessError(QProcess::ProcessError error)
{
    LOG_ERROR << "engine program error " << int(error) << ": " << m_pProcess->errorString();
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
    if (m_pSocket->state() != QLocalSocket::UnconnectedState)
        return;
    LOG_INFO << "creat sdk socket connect";
    m_pSocket->connectToServer(m_socketPath);
}

void CQuellin::disconnectEngineSocket()
{
    LOG_INFO << "disconnenct zorrin socket!";
    m_bSocketConnected = false;
    if (!m_pSocket)
        return;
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
    if (m_pSocket && m_pSocket->state() != QLocalSocket::ConnectedState) {
        m_bSocketConnected = false;
        startReconnectTimer();
    }
}

void CQuellin::startReconnectTimer()
{
    if (m_bClosing || m_bSocketConnected || m_reconnectTimer.isActive())
        return;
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
    if (!m_pProcess || m_pProcess->state() == QProcess::NotRunning)
        startEngineProcess();
    connectEngineSocket();
}

void CQuellin::slot_ZorrinDataRecevie()
{
    if (!m_pSocket)
        return;
    for (const QuellinLinkResultData &result : m_reader.feed(m_pSocket->readAll()))
        handleEngineMessage(result);
}

void CQuellin::handleEngineMessage(const QuellinLinkResultData &result)
{
    LOG_INFO << "engine result code = " << result.getCode();
    emit signal_EngineResult(result.getCode(), result.getContent());
}

bool CQuellin::sendMessage(const QByteArray &line)
{
    LOG_INFO << "sendVoipMsg = " << CQuellinLinkWriter::logText(line);
    if (!m_pSocket || !m_bSocketConnected) {
        LOG_WARN << "engine not linked, command dropped";
        return false;
    }
    m_pSocket->write(line);
    return true;
}

void CQuellin::onLoginStateChanged(bool loggedIn)
{
    LOG_INFO << "CQuellin::onLoginStateChanged loggedIn=" << loggedIn;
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
    if (m_bSocketConnected && !m_strMyUserID.isEmpty())
        sendMessage(CQuellinLinkWriter::unReg(m_strMyUserID));
    m_strMyUserID.clear();
    m_strMyNickName.clear();
    m_strRegisterExtra.clear();
}

void CQuellin::exitClient()
{
    LOG_INFO << "CQuellin::exitClient";
    hangupCall();
    shutDown();
}

void CQuellin::shutDown()
{
    m_bClosing = true;
    m_reconnectTimer.stop();
    disconnectEngineSocket();
    stopEngineProcess();
    if (m_soundRing)
        m_soundRing->stop();
}

void CQuellin::hangupCall()
{
    // Nothing runs yet that could be hung up: the call control keeps the
    // call's state and ends it here.
}

void CQuellin::setRing(CQuellinRing *ring)
{
    m_pRing = ring;
}

CQuellinRing *CQuellin::ring()
{
    if (m_pRing)
        return m_pRing;
    if (!m_soundRing)
        m_soundRing = std::make_unique<CQuellinSoundRing>(
            QDir(programFolder()).filePath(QStringLiteral("Resources/Audio/ring.wav")));
    return m_soundRing.get();
}

void CQuellin::playRing()
{
    LOG_INFO << "play call ring";
    const CUserSetting *setting = CommonFun::getUserSetting();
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
}

void CQuellin::callUser(const QString &userId, bool isVideo)
{
    LOG_INFO << "CQuellin::callUser userId=" << userId << " isVideo=" << isVideo;
}

bool CQuellin::isBusy() const
{
    LOG_INFO << "CQuellin::isBusy";
    return false;
}

bool CQuellin::isInVideoCall() const
{
    LOG_INFO << "CQuellin::isInVideoCall";
    return false;
}

void CQuellin::answerCallRequest(bool accept)
{
    LOG_INFO << "CQuellin::answerCallRequest accept=" << accept;
}

void CQuellin::showVoiceConference()
{
    LOG_INFO << "CQuellin::showVoiceConference";
    if (!m_pVoiceConfWidget) {
        m_pVoiceConfWidget = new CVoiceConferenceWidget(nullptr);
        connect(m_pVoiceConfWidget, &CVoiceConferenceWidget::signal_VoiceConfWidgetClose, this,
                &CQuellin::slot_VoiceConfWidgetClose);
        // The window has dropped the record already; the stored row follows.
        connect(m_pVoiceConfWidget, &CVoiceConferenceWidget::signal_DeleteConfInfoData, this,
                [](const QString &confId) {
                    if (!confId.isEmpty())
                        DBConferenceInfo::deleteConfInfo(confId);
                });
    }
    m_pVoiceConfWidget->showNormal();
    m_pVoiceConfWidget->activateWindow();
}

void CQuellin::slot_VoiceConfWidgetClose()
{
    if (!m_pVoiceConfWidget)
        return;
    m_pVoiceConfWidget->deleteLater();
    m_pVoiceConfWidget = nullptr;
}
