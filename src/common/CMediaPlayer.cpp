#include "CMediaPlayer.h"

#include "CLogManger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <climits>

namespace {

const int kTickMsecs = 100;
// How long a stopped player may take to act on "quit" before it is killed.
const int kQuitGraceMsecs = 1000;
const int kStartWaitMsecs = 5000;
// Answers beyond this (about 31 years) are nonsense; capping them keeps every
// later conversion to whole milliseconds defined.
const double kMaxAnswerSeconds = 1e9;

const char kPlayerName[] = "mplayer";
// MPlayer draws into the window given by -wid only through its X11 outputs.
const char kVideoOutputs[] = "xv,gl,x11";

QString g_playerProgram;
CMediaPlayer *g_mediaPlayer = nullptr;
// How long the exit waits for a killed player to be gone.
const int kEndWaitMsecs = 3000;

bool isUsableProgram(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// Seconds as text to whole milliseconds; anything that is not a sensible
// number reads as 0.
double secondsTextToMsecs(const QString &text)
{
    bool ok = false;
    const double seconds = text.trimmed().toDouble(&ok);
    if (!ok || !qIsFinite(seconds) || seconds <= 0)
        return 0;
    return double(qint64(qMin(seconds, kMaxAnswerSeconds) * 1000));
}

// "ANS_LENGTH=12.34" and the like: the value after the first "=".
double answerMsecs(const QString &line)
{
    return secondsTextToMsecs(line.mid(line.indexOf(QLatin1Char('=')) + 1));
}

bool isNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

QString percentText(qint64 percent)
{
    return QString::number(percent) + QLatin1Char('%');
}

QString playTimeText(double position, double length)
{
    return CMediaPlayer::timeText(position) + QLatin1Char('/') + CMediaPlayer::timeText(length);
}

} // namespace

CMediaPlayer *CMediaPlayer::instance()
{
    static CMediaPlayer *player = g_mediaPlayer = new CMediaPlayer;
    return player;
}

bool CMediaPlayer::endStartedPlayer()
{
    CMediaPlayer *player = g_mediaPlayer;
    if (!player || !player->m_process || player->m_process->state() == QProcess::NotRunning)
        return false;
    QProcess *process = player->m_process;
    player->endStartedPlayback();
    player->dropProcess();
    process->waitForFinished(kEndWaitMsecs);
    return true;
}

CMediaPlayer::CMediaPlayer()
    : QDialog(nullptr, Qt::WindowTitleHint)
{
    m_posTimer.setInterval(kTickMsecs);
    m_endTimer.setSingleShot(true);
    connect(&m_posTimer, &QTimer::timeout, this, &CMediaPlayer::slot_UpdatePos);
    connect(&m_endTimer, &QTimer::timeout, this, &CMediaPlayer::slot_PlayFinish);
    // The instance outlives the event loop, and a player started with -idle
    // never ends by itself: without this it would keep running after the client.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            endStartedPlayback();
            dropProcess();
        });
    }
}

CMediaPlayer::~CMediaPlayer()
{
    if (m_process) {
        m_process->disconnect(this);
        delete m_process;
    }
}

void CMediaPlayer::setPlayerProgram(const QString &path)
{
    g_playerProgram = path;
}

QString CMediaPlayer::findPlayer()
{
    if (!g_playerProgram.isEmpty())
        return isUsableProgram(g_playerProgram) ? QFileInfo(g_playerProgram).absoluteFilePath() : QString();
    // A player shipped with the client comes first. User-writable folders are
    // never searched: a program placed there would run with the client's rights.
    const QString bundled = QCoreApplication::applicationDirPath() + QStringLiteral("/Player/")
                            + QLatin1String(kPlayerName);
    if (isUsableProgram(bundled))
        return bundled;
    return QStandardPaths::findExecutable(QLatin1String(kPlayerName));
}

QString CMediaPlayer::timeText(double msecs)
{
    const qint64 value = qint64(msecs);
    const auto part = [](qint64 number) {
        return number <= 0 ? QStringLiteral("00") : QString::number(number).rightJustified(2, QLatin1Char('0'));
    };
    return part(value / 60000) + QLatin1Char(':') + part((value % 60000) / 1000);
}

void CMediaPlayer::setPlayItem(const QString &id, const QString &filePath)
{
    m_filePath = filePath;
    if (!m_itemId.isEmpty() && m_itemId != id)
        emit signal_stopOther(m_owner, m_itemId);
    m_itemId = id;
}

bool CMediaPlayer::startPlay(QObject *owner, qint64 windowId, int rotation)
{
    if (!owner) {
        LOG_INFO << "pObj is NULL";
        return false;
    }
    dropProcess();
    takeOwnership(owner);

    m_playerPath = findPlayer();
    if (m_playerPath.isEmpty()) {
        LOG_INFO << "mplayer can't open";
        failStart(owner);
        return false;
    }
    LOG_INFO << "mplayer location = " << m_playerPath;
    if (!launchPlayer(windowId, rotation)) {
        failStart(owner);
        return false;
    }
    m_posTimer.start();
    writeCommand("get_time_length\n");
    if (m_video)
        writeCommand("get_time_pos\n");
    m_playing = true;
    m_paused = false;
    return true;
}

// A new owner ends the earlier owner's video; its window is about to be reused
// or closed.
void CMediaPlayer::takeOwnership(QObject *owner)
{
    if (owner == m_owner)
        return;
    LOG_INFO << "m_ConnectObject != pObj";
    if (m_video) {
        m_posTimer.stop();
        m_endTimer.stop();
        emit signal_videoPlayFinished(m_owner, playTimeText(m_length, m_length));
    }
    m_owner = owner;
}

bool CMediaPlayer::launchPlayer(qint64 windowId, int rotation)
{
    m_process = new QProcess;
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_elapsed = 0;
    m_percent = 0;
    m_length = 0;
    // A position left from an earlier item would shorten or cancel this one's
    // end after a pause.
    m_position = 0;
    m_posTimer.stop();
    m_endTimer.stop();
    m_video = windowId != 0;

    connect(m_process, &QProcess::readyReadStandardOutput, this, &CMediaPlayer::back_message_slots);
    connect(m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &CMediaPlayer::slot_finishVideo);
    m_process->start(m_playerPath, playerArguments(windowId, rotation), QIODevice::ReadWrite);
    if (!m_process->waitForStarted(kStartWaitMsecs)) {
        LOG_INFO << "CMediaPlayer::startPlay ERROR," << m_process->errorString();
        dropProcess();
        return false;
    }
    m_sizePending = true;
    LOG_DEBUG << "start play";
    return true;
}

QStringList CMediaPlayer::playerArguments(qint64 windowId, int rotation) const
{
    QStringList arguments { QStringLiteral("-slave"), QStringLiteral("-quiet"), QStringLiteral("-idle") };
    if (windowId == 0) {
        arguments << QStringLiteral("-ao") << QStringLiteral("sdl");
    } else {
        arguments << QStringLiteral("-vo") << QLatin1String(kVideoOutputs) << QStringLiteral("-nokeepaspect")
                  << QStringLiteral("-zoom") << QStringLiteral("-wid") << QString::number(windowId);
        if (rotation == 2)
            arguments << QStringLiteral("-vf") << QStringLiteral("rotate=2");
        else if (rotation == 3)
            arguments << QStringLiteral("-vf") << QStringLiteral("flip");
    }
    // Received files can have any name; after "--" and as an absolute path a
    // name such as "-x.mp4" is never read as an option.
    arguments << QStringLiteral("--") << QDir::cleanPath(QFileInfo(m_filePath).absoluteFilePath());
    return arguments;
}

bool CMediaPlayer::pausePlay(QObject *owner)
{
    if (!isOwnerPlaying(owner))
        return false;
    writeCommand("pause\n");
    m_paused = !m_paused;
    if (m_paused) {
        m_endTimer.stop();
        return true;
    }
    // Without a length yet there is nothing to restart; the answer starts it.
    if (m_length <= 0)
        return true;
    const double rest = m_length - m_position;
    if (rest > 0)
        startEndTimer(rest);
    else
        emit signal_videoPlayFinished(m_owner, playTimeText(m_length, m_length));
    return true;
}

void CMediaPlayer::stopPlay(QObject *owner)
{
    if (!isOwnerPlaying(owner))
        return;
    writeCommand("stop\n");
    writeCommand("quit\n");
    endStartedPlayback();
    // Let the player act on "quit" so it releases the audio device and the
    // window cleanly; kill it if it does not.
    QProcess *process = m_process;
    process->closeWriteChannel();
    QTimer::singleShot(kQuitGraceMsecs, process, [process] { process->kill(); });
}

void CMediaPlayer::requestPlayTime(QObject *owner)
{
    if (!isOwnerPlaying(owner))
        return;
    // MPlayer leaves the pause for any command without a pausing prefix, so a
    // plain query would restart a paused video behind the pause button's back.
    writeCommand(m_paused ? "pausing_keep_force get_time_pos\n" : "get_time_pos\n");
}

void CMediaPlayer::setDuration(const QString &seconds)
{
    m_presetLength = secondsTextToMsecs(seconds);
}

bool CMediaPlayer::isPlaying() const
{
    return m_playing;
}

void CMediaPlayer::resetPause()
{
    m_paused = false;
}

void CMediaPlayer::refreshPausedFrame(int width, int height)
{
    Q_UNUSED(width)
    Q_UNUSED(height)
    // Resuming and pausing again makes the player redraw the still picture at
    // the window's new size.
    if (!m_paused || !m_playing)
        return;
    writeCommand("pause\n");
    writeCommand("pause\n");
}

void CMediaPlayer::notifyStopCurrent()
{
    if (!m_itemId.isEmpty() && m_owner)
        emit signal_stopOther(m_owner, m_itemId);
}

void CMediaPlayer::setExtraText(const QString &text)
{
    m_extraText = text;
}

QString CMediaPlayer::extraText() const
{
    return m_extraText;
}

void CMediaPlayer::back_message_slots()
{
    QProcess *const process = m_process;
    // A listener may start another item from one of the signals below; the
    // lines of the replaced player are of no interest then.
    while (process && m_process == process && process->canReadLine()) {
        const QString line = QString::fromUtf8(process->readLine()).trimmed();
        readSizeLine(line);
        if (line.contains(QLatin1String("ANS_LENGTH"))) {
            m_length = answerMsecs(line);
            if (!m_video && m_presetLength > 0)
                m_length = m_presetLength;
            // A length of 0 (not known) would end the playback at once; while
            // paused, resuming starts the end timer.
            if (m_length > 0 && !m_paused)
                startEndTimer(m_length);
        }
        if (line.contains(QLatin1String("ANS_TIME_POSITION"))) {
            m_position = answerMsecs(line);
            // A position means nothing before the length; the lines after it
            // are read with the player's next output.
            if (m_length == 0)
                return;
            if (m_video)
                emit signal_currentPlayTime(m_owner, playTimeText(m_position, m_length));
        }
    }
}

// A size line holds "<width>x<height>" as its first "x", such as the player's
// "VIDEO:  [H264]  640x480  24bpp  25.000 fps". Both sides must be numbers, so
// that a file name like "clip1x2.mp4" in the player's "Playing ..." line does
// not take the one size report of this start.
void CMediaPlayer::readSizeLine(const QString &line)
{
    if (!m_sizePending)
        return;
    const int x = line.indexOf(QLatin1Char('x'));
    if (x < 1 || x >= line.size() - 2 || !line.at(x - 1).isDigit() || !line.at(x + 1).isDigit())
        return;
    const QString before = line.left(x);
    const QString width = before.mid(before.lastIndexOf(QLatin1Char(' ')) + 1);
    const QString after = line.mid(x + 1);
    const int blank = after.indexOf(QLatin1Char(' '));
    const QString height = blank < 0 ? after : after.left(blank);
    if (!isNumber(width) || !isNumber(height))
        return;
    m_sizePending = false;
    emit signal_changSize(width, height);
}

void CMediaPlayer::slot_UpdatePos()
{
    if (!m_process) {
        m_posTimer.stop();
        return;
    }
    if (m_length == 0)
        m_length = m_presetLength;
    m_elapsed += kTickMsecs;
    // Until the length is known there is nothing to measure the time against.
    m_percent = m_length > 0 ? qint64(m_elapsed * 100 / m_length) : 0;
    if (m_percent < 100 || m_video) {
        emit signal_playing_time(m_owner, m_itemId, percentText(m_percent));
        return;
    }
    m_posTimer.stop();
    m_percent = 100;
    emit signal_playing_time(m_owner, m_itemId, percentText(m_percent));
}

void CMediaPlayer::slot_PlayFinish()
{
    if (m_video) {
        m_position = m_length;
        emit signal_videoPlayFinished(m_owner, playTimeText(m_length, m_length));
    } else {
        emit signal_playing_time(m_owner, m_itemId, percentText(100));
    }
    stopPlay(m_owner);
}

void CMediaPlayer::slot_finishVideo(int iExitCode)
{
    // Stopped players and replaced ones are expected to end. With -idle the
    // player does not end at the end of the file, so an end while playing is a
    // failure (bad output device, crash): nothing plays any more.
    if (!m_playing)
        return;
    LOG_INFO << "CMediaPlayer::slot_finishVideo player ended while playing, exitCode=" << iExitCode;
    endStartedPlayback();
    emit signal_stopOther(m_owner, m_itemId);
}

void CMediaPlayer::endStartedPlayback()
{
    m_posTimer.stop();
    m_endTimer.stop();
    m_playing = false;
    m_paused = false;
}

// A failed start leaves nothing running from the playback before it, and tells
// the owner that its item does not play.
void CMediaPlayer::failStart(QObject *owner)
{
    endStartedPlayback();
    emit signal_stopOther(owner, m_itemId);
}

void CMediaPlayer::dropProcess()
{
    if (!m_process)
        return;
    QProcess *process = m_process;
    m_process = nullptr;
    process->disconnect(this);
    // Deleted later, as this may run inside one of the process's own signals,
    // and only once ended, as deleting a running process blocks until it ends.
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
            &QObject::deleteLater);
    process->kill();
}

void CMediaPlayer::writeCommand(const char *command)
{
    if (m_process && m_process->state() == QProcess::Running)
        m_process->write(command);
}

void CMediaPlayer::startEndTimer(double msecs)
{
    m_endTimer.start(int(qMin(msecs, double(INT_MAX))));
}

bool CMediaPlayer::isOwnerPlaying(QObject *owner) const
{
    return owner && owner == m_owner && m_playing && m_process;
}
