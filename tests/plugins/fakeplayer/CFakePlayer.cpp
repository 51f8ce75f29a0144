/*
 * Acts as an MPlayer slave process with no media behind it. The constructor reads its settings
 * from the environment. start() logs the pid and arguments, prints a start-up banner, arms the
 * end-of-media timer and begins watching standard input. Input is split into lines, and each line
 * is one command. Play time is m_playedMsecs, added up across pauses, plus m_clock while playing.
 * The end timer is always armed with what is left of the length. Answers go to standard output, at
 * once or after the set delay. The player exits on "quit", when input closes, or at end of media
 * unless -idle was given.
 */
#include "CFakePlayer.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

// MPlayer's prefixes that keep a paused player paused.
const QStringList kKeepPausePrefixes { QStringLiteral("pausing_keep_force "), QStringLiteral("pausing_keep ") };

// An unset variable and one set to empty both give the fallback.
QByteArray environmentValue(const char *name, const QByteArray &fallback)
{
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? fallback : value;
}

} // namespace

CFakePlayer::CFakePlayer(const QStringList &arguments, QObject *parent)
    : QObject(parent)
    , m_arguments(arguments)
{
    m_log.setFileName(QString::fromLocal8Bit(qgetenv("ORVANE_FAKEPLAYER_LOG")));
    if (!m_log.fileName().isEmpty())
        m_log.open(QIODevice::WriteOnly | QIODevice::Append);
    // Seconds become milliseconds: "2.5" gives 2500. Text that is not a number reads as 0, a
    // length that is not known.
    m_lengthMsecs = qint64(environmentValue("ORVANE_FAKEPLAYER_LENGTH", "10").toDouble() * 1000);
    // Unset or not a number gives 0, meaning answers are not delayed.
    m_delayMsecs = qgetenv("ORVANE_FAKEPLAYER_DELAY_MS").toInt();
    // Decides whether end of media ends the process (see slot_mediaEnded).
    m_idle = m_arguments.contains(QStringLiteral("-idle"));
    m_endTimer.setSingleShot(true);
    connect(&m_endTimer, &QTimer::timeout, this, &CFakePlayer::slot_mediaEnded);
}

int CFakePlayer::start()
{
    log("pid", QString::number(QCoreApplication::applicationPid()));
    for (const QString &argument : qAsConst(m_arguments))
        log("arg", argument);

    // The media file is taken to be the last argument. With no arguments value() gives an empty
    // string.
    const QString file = m_arguments.value(m_arguments.size() - 1);
    print("MPlayer stand-in for tests\n");
    print(QByteArray("Playing " + file.toUtf8() + ".\n"));
    if (qgetenv("ORVANE_FAKEPLAYER_FAIL") == "start") {
        print("Failed to open " + file.toUtf8() + ".\n");
        log("event", QStringLiteral("failed"));
        return 1;
    }
    // Only a start with -wid prints the VIDEO and VO lines that carry the picture size.
    if (m_arguments.contains(QStringLiteral("-wid"))) {
        const QByteArray size = environmentValue("ORVANE_FAKEPLAYER_SIZE", "640x480");
        print("VIDEO:  [H264]  " + size + "  24bpp  25.000 fps  512.0 kbps (62.5 kbyte/s)\n");
        print("VO: [gl] " + size + " => " + size + " Planar YV12\n");
    }
    print("Starting playback...\n");

    // Play time starts counting here. setPaused() and positionSeconds() build on m_clock from now
    // on.
    m_hasMedia = true;
    m_clock.start();
    // A length of 0 stands for a stream whose length is not known.
    if (m_lengthMsecs > 0)
        m_endTimer.start(int(m_lengthMsecs));

    m_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_input, &QSocketNotifier::activated, this, &CFakePlayer::slot_readInput);
    // -1 tells main() to enter the event loop, where the timer and the input notifier drive
    // everything.
    return -1;
}

void CFakePlayer::slot_readInput()
{
    char buffer[4096];
    // One read may hold several commands or part of one. The remainder stays in m_pending.
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // 0 is end of file and a negative count is a read error. Both end the player.
    if (count <= 0) {
        // The client has gone; a stand-in must not outlive its test.
        m_input->setEnabled(false);
        log("event", QStringLiteral("input closed"));
        quit(0);
        return;
    }
    m_pending.append(buffer, int(count));
    int end = 0;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        // trimmed() also drops a trailing '\r' and surrounding spaces before the command is
        // compared.
        const QString line = QString::fromUtf8(m_pending.left(end)).trimmed();
        m_pending.remove(0, end + 1);
        handleCommand(line);
    }
}

void CFakePlayer::handleCommand(const QString &line)
{
    log("cmd", line);
    QString command = line;
    bool keepPause = false;
    // At most one prefix is taken off: "pausing_keep get_time_pos" becomes "get_time_pos" with
    // keepPause set.
    for (const QString &prefix : kKeepPausePrefixes) {
        if (command.startsWith(prefix)) {
            command = command.mid(prefix.size());
            keepPause = true;
            break;
        }
    }
    // quit works with or without a pausing prefix and ignores the pause state.
    if (command == QLatin1String("quit")) {
        quit(0);
        return;
    }
    // pause toggles only while media is loaded, and its own prefix makes no difference.
    if (command == QLatin1String("pause")) {
        if (m_hasMedia)
            setPaused(!m_paused);
        return;
    }
    // Like MPlayer: any other command without a pausing prefix ends a pause.
    if (m_paused && !keepPause) {
        setPaused(false);
        log("event", QStringLiteral("pause left by ") + command);
    }
    // After stop, get_time_length and get_time_pos get no answer because m_hasMedia is false.
    if (command == QLatin1String("stop")) {
        m_hasMedia = false;
        m_endTimer.stop();
        log("event", QStringLiteral("stopped"));
    } else if (command == QLatin1String("get_time_length") && m_hasMedia) {
        // A length of 10000 ms answers "ANS_LENGTH=10.00". An unknown length answers
        // "ANS_LENGTH=0.00".
        answer("ANS_LENGTH=" + QByteArray::number(m_lengthMsecs / 1000.0, 'f', 2) + '\n');
    } else if (command == QLatin1String("get_time_pos") && m_hasMedia) {
        answer("ANS_TIME_POSITION=" + QByteArray::number(positionSeconds(), 'f', 1) + '\n');
    }
}

void CFakePlayer::setPaused(bool paused)
{
    // Repeating the current state changes nothing and logs nothing.
    if (paused == m_paused)
        return;
    m_paused = paused;
    if (paused) {
        // Banks the time played since the last resume. Example: 2000 banked plus 1500 on the clock
        // gives 3500.
        m_playedMsecs += m_clock.elapsed();
        m_endTimer.stop();
    } else {
        m_clock.restart();
        // Re-armed with what remains: length 10000 and 3500 played gives 6500 ms. qMax keeps it
        // from going negative.
        if (m_hasMedia && m_lengthMsecs > 0)
            m_endTimer.start(int(qMax<qint64>(0, m_lengthMsecs - m_playedMsecs)));
    }
    log("event", paused ? QStringLiteral("paused") : QStringLiteral("resumed"));
}

void CFakePlayer::slot_mediaEnded()
{
    // Sets the played time to the full length, so positionSeconds() stops at the end.
    m_playedMsecs = m_lengthMsecs;
    m_hasMedia = false;
    log("event", QStringLiteral("end of media"));
    // With -idle MPlayer waits for the next command instead of ending.
    if (!m_idle)
        quit(0);
}

void CFakePlayer::quit(int exitCode)
{
    log("event", QStringLiteral("quit"));
    // Printed before exit() so the client reads MPlayer's closing line as the process ends.
    print("\nExiting... (Quit)\n");
    // Ends exec() with exitCode. main() returns that code.
    QCoreApplication::exit(exitCode);
}

void CFakePlayer::answer(const QByteArray &line)
{
    if (m_delayMsecs <= 0) {
        // Without a delay the answer goes out in the same turn as the question.
        print(line);
        return;
    }
    // Timers of the same interval fire in the order they were started, so the
    // answers keep the order of the questions.
    QTimer::singleShot(m_delayMsecs, this, [this, line] { print(line); });
}

void CFakePlayer::print(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    // Flushed at once because stdout to a pipe is fully buffered, and the client waits for each
    // line.
    std::fflush(stdout);
}

void CFakePlayer::log(const char *kind, const QString &text)
{
    if (!m_log.isOpen())
        return;
    m_log.write(QByteArray(QByteArray(kind) + '\t' + text.toUtf8() + '\n'));
    // Flushed per line so a test can read the log while the player still runs.
    m_log.flush();
}

double CFakePlayer::positionSeconds() const
{
    // Paused time counts only what is banked. Running time adds the clock: 3500 banked plus 1200
    // running is 4.7 s.
    const qint64 played = m_playedMsecs + (m_paused ? 0 : m_clock.elapsed());
    // Capped at a known length. With an unknown length (0) the position grows without limit.
    return (m_lengthMsecs > 0 ? qMin(played, m_lengthMsecs) : played) / 1000.0;
}
