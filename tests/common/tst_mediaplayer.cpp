/*
 * Qt tests for the CMediaPlayer object returned by instance(), driven through the player program
 * at FAKE_PLAYER_PATH. That program writes tab-separated log lines (pid, arg, cmd and event) to
 * the file named by kLogVariable. init points each test at a fresh log and clears the length,
 * delay and failure variables. cleanup stops playback for both owners, resets the pause and
 * restores PATH, so every test starts from an idle player. Tests start playback through the start
 * helper, then poll the log with logged() and count the player's signals with QSignalSpy to check
 * commands, tick percentages, reported times and which owner holds playback.
 */
#include "CMediaPlayer.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

// The media player runs against the stand-in player program, which records its
// arguments and the commands it reads, and answers like MPlayer in slave mode.

namespace {

// Environment variables as the tests use them: the log path, the media length the program answers,
// a delay before answering in milliseconds, and a failure mode. They are set before startPlay, so
// the started process inherits them.
const char kLogVariable[] = "ORVANE_FAKEPLAYER_LOG";
const char kLengthVariable[] = "ORVANE_FAKEPLAYER_LENGTH";
const char kDelayVariable[] = "ORVANE_FAKEPLAYER_DELAY_MS";
const char kFailVariable[] = "ORVANE_FAKEPLAYER_FAIL";

const QString kAudioFile = QStringLiteral("/srv/media/voice.amr");
const QString kVideoFile = QStringLiteral("/srv/media/clip.mp4");
// A non-zero window id selects the video argument set with -wid, as the argument rows show.
const qint64 kWindowId = 1234;

CMediaPlayer *player()
{
    return CMediaPlayer::instance();
}

// Collects the third argument of each signal_playing_time emission, which is the percentage text
// such as "35%".
QStringList percentsOf(const QSignalSpy &spy)
{
    QStringList percents;
    for (const QList<QVariant> &arguments : spy)
        percents << arguments.at(2).toString();
    return percents;
}

// Turns percentage texts into ints. Any entry without a trailing % or with a non-number empties
// the whole result, so a malformed tick fails the caller's checks. For example, {"0%","5%"} gives
// {0,5} and {"5"} gives {}.
QList<int> percentValues(const QStringList &percents)
{
    QList<int> values;
    for (QString text : percents) {
        if (!text.endsWith(QLatin1Char('%')))
            return {};
        text.chop(1);
        bool ok = false;
        values << text.toInt(&ok);
        if (!ok)
            return {};
    }
    return values;
}

// Checks for /proc/<pid>, so it works only where /proc exists. An empty pid counts as no process.
bool processExists(const QString &pid)
{
    return !pid.isEmpty() && QFileInfo::exists(QStringLiteral("/proc/") + pid);
}

} // namespace

class TstMediaplayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void timeText_data();
    void timeText();
    void startsThePlayerWithArguments_data();
    void startsThePlayerWithArguments();
    void audioTicksUpToTheEndOfTheMedia();
    void ticksReportZeroUntilTheLengthIsKnown();
    void unknownLengthNeitherEndsNorDivides();
    void presetLengthReplacesTheAnswerForAudioOnly();
    void videoReportsItsSizeOnceAndItsTimes();
    void pauseHoldsTheEndAndResumeRestartsIt_data();
    void pauseHoldsTheEndAndResumeRestartsIt();
    void timeQueryKeepsAPausedPlayerPaused();
    void resumeBeforeTheLengthReportsNoEnd();
    void positionOfAnEarlierItemDoesNotCutTheNext();
    void onlyTheOwnerControlsThePlayback();
    void newOwnerEndsTheEarlierVideo();
    void changingTheItemStopsTheOldOne();
    void failedStartLeavesNothingRunning_data();
    void failedStartLeavesNothingRunning();
    void playerEndingByItselfEndsThePlayback();
    void endingThePlayerLeavesOtherPlayersRunning();
    void playerIsFoundBesideTheProgramOrOnPathOnly();

private:
    bool start(QObject *owner, const QString &file, qint64 windowId = 0, int rotation = 0);
    QStringList logged(const char *kind) const;
    QString lastPid() const;

    CTestEnvironment m_env;
    // Two distinct owner objects, used to show that only the owner that started playback may
    // control it.
    QObject m_owner;
    QObject m_other;
    QString m_log;
    QByteArray m_savedPath;
    // Numbers the log file for each test, so log lines from one test never mix with another's.
    int m_testNumber = 0;
};

void TstMediaplayer::initTestCase()
{
    QVERIFY(m_env.isValid());
    QVERIFY2(QFileInfo(QStringLiteral(FAKE_PLAYER_PATH)).isExecutable(), FAKE_PLAYER_PATH);
    m_savedPath = qgetenv("PATH");
}

void TstMediaplayer::init()
{
    m_log = m_env.rootPath() + QStringLiteral("/player-%1.log").arg(++m_testNumber);
    qputenv(kLogVariable, QFile::encodeName(m_log));
    qunsetenv(kLengthVariable);
    qunsetenv(kDelayVariable);
    qunsetenv(kFailVariable);
    CMediaPlayer::setPlayerProgram(QStringLiteral(FAKE_PLAYER_PATH));
    // Every test starts with duration "0". presetLengthReplacesTheAnswerForAudioOnly shows that a
    // non-zero value overrides the player's answer for audio.
    player()->setDuration(QStringLiteral("0"));
}

void TstMediaplayer::cleanup()
{
    // Stopping for both owners also covers tests that handed playback to m_other. resetPause
    // clears a pause left behind by a failed test, and PATH is restored for the lookup test.
    player()->stopPlay(&m_owner);
    player()->stopPlay(&m_other);
    player()->resetPause();
    qputenv("PATH", m_savedPath);
}

bool TstMediaplayer::start(QObject *owner, const QString &file, qint64 windowId, int rotation)
{
    // The item id is always "item", which the signal checks expect. The return value is
    // startPlay's success.
    player()->setPlayItem(QStringLiteral("item"), file);
    return player()->startPlay(owner, windowId, rotation);
}

// The values of the stand-in's log lines of one kind, in order.
QStringList TstMediaplayer::logged(const char *kind) const
{
    QFile file(m_log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Lines have the form kind, tab, value. Matching the kind plus the tab stops "cmd" from
    // matching a longer kind that starts the same way.
    const QByteArray prefix = QByteArray(kind) + '\t';
    QStringList values;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(prefix))
            values << QString::fromUtf8(line.mid(prefix.size()));
    }
    return values;
}

QString TstMediaplayer::lastPid() const
{
    // Returns the last logged pid. With no pid logged yet, value(-1) gives an empty string.
    return logged("pid").value(logged("pid").size() - 1);
}

void TstMediaplayer::timeText_data()
{
    QTest::addColumn<double>("msecs");
    QTest::addColumn<QString>("text");
    // Times are cut to whole seconds and floored at zero: 999 ms gives 00:00 and 65000 ms gives
    // 01:05. Minutes grow past two digits, so 6000000 ms gives 100:00.
    QTest::newRow("zero") << 0.0 << "00:00";
    QTest::newRow("negative") << -5.0 << "00:00";
    QTest::newRow("just under a second") << 999.0 << "00:00";
    QTest::newRow("one digit seconds") << 9999.0 << "00:09";
    QTest::newRow("last second of a minute") << 59999.0 << "00:59";
    QTest::newRow("minute and seconds") << 65000.0 << "01:05";
    QTest::newRow("two digit minutes") << 600000.0 << "10:00";
    QTest::newRow("three digit minutes") << 6000000.0 << "100:00";
}

void TstMediaplayer::timeText()
{
    QFETCH(double, msecs);
    QFETCH(QString, text);
    QCOMPARE(CMediaPlayer::timeText(msecs), text);
}

void TstMediaplayer::startsThePlayerWithArguments_data()
{
    QTest::addColumn<qint64>("windowId");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");

    // Every run uses slave mode with -idle. Audio adds the sdl output, and video adds output
    // drivers, zoom and the window id through -wid.
    const QStringList slave { "-slave", "-quiet", "-idle" };
    const QStringList audio = slave + QStringList { "-ao", "sdl" };
    const QStringList video = slave + QStringList { "-vo", "xv,gl,x11", "-nokeepaspect", "-zoom", "-wid", "1234" };
    const QDir current = QDir::current();

    QTest::newRow("audio") << qint64(0) << 0 << kAudioFile << audio + QStringList { "--", kAudioFile };
    QTest::newRow("audio ignores the rotation")
        << qint64(0) << 2 << kAudioFile << audio + QStringList { "--", kAudioFile };
    QTest::newRow("video") << kWindowId << 0 << kVideoFile << video + QStringList { "--", kVideoFile };
    // Rotation 1 adds nothing, 2 adds -vf rotate=2 and 3 adds -vf flip. Audio ignores the
    // rotation.
    QTest::newRow("video, a quarter turn adds nothing")
        << kWindowId << 1 << kVideoFile << video + QStringList { "--", kVideoFile };
    QTest::newRow("video, half a turn rotates")
        << kWindowId << 2 << kVideoFile << video + QStringList { "-vf", "rotate=2", "--", kVideoFile };
    QTest::newRow("video, three quarter turns flip")
        << kWindowId << 3 << kVideoFile << video + QStringList { "-vf", "flip", "--", kVideoFile };
    // In every row the file comes after --, and relative names are made absolute against the
    // current folder (clips/../-ao.mp4 becomes <cwd>/-ao.mp4), so a file name cannot be read as an
    // option.
    QTest::newRow("name that looks like an option")
        << qint64(0) << 0 << "-x.mp4" << audio + QStringList { "--", current.absoluteFilePath("-x.mp4") };
    QTest::newRow("relative path with dots")
        << qint64(0) << 0 << "clips/../-ao.mp4" << audio + QStringList { "--", current.absoluteFilePath("-ao.mp4") };
    QTest::newRow("blanks and non-ASCII")
        << kWindowId << 0 << "/srv/media/视频 1.mp4" << video + QStringList { "--", "/srv/media/视频 1.mp4" };
}

void TstMediaplayer::startsThePlayerWithArguments()
{
    QFETCH(qint64, windowId);
    QFETCH(int, rotation);
    QFETCH(QString, file);
    QFETCH(QStringList, expected);

    QVERIFY(start(&m_owner, file, windowId, rotation));
    QVERIFY(player()->isPlaying());
    QTRY_COMPARE(logged("arg"), expected);
    // Right after the start the player is asked for the length, and for a video also for the
    // position.
    const QStringList firstQuestions = windowId ? QStringList { "get_time_length", "get_time_pos" }
                                                : QStringList { "get_time_length" };
    QTRY_COMPARE(logged("cmd"), firstQuestions);
}

void TstMediaplayer::audioTicksUpToTheEndOfTheMedia()
{
    // The player answers a length of 2 s, so playback must stop and quit by itself.
    qputenv(kLengthVariable, "2");
    QSignalSpy ticks(player(), &CMediaPlayer::signal_playing_time);

    QVERIFY(start(&m_owner, kAudioFile));
    QTRY_VERIFY_WITH_TIMEOUT(logged("cmd").contains("quit"), 8000);

    QVERIFY(!player()->isPlaying());
    // Reaching the end sends stop and then quit, and no other command.
    QCOMPARE(logged("cmd"), QStringList({ "get_time_length", "stop", "quit" }));
    for (const QList<QVariant> &arguments : ticks) {
        QCOMPARE(arguments.at(0).value<QObject *>(), &m_owner);
        QCOMPARE(arguments.at(1).toString(), QStringLiteral("item"));
    }
    // Each 100 ms tick is a twentieth of the two-second length.
    const QList<int> values = percentValues(percentsOf(ticks));
    QVERIFY2(!values.isEmpty(), qPrintable(percentsOf(ticks).join(' ')));
    QCOMPARE(values.last(), 100);
    bool between = false;
    for (int i = 0; i < values.size(); ++i) {
        QVERIFY2(values.at(i) % 5 == 0 && values.at(i) <= 100, qPrintable(percentsOf(ticks).join(' ')));
        QVERIFY(i == 0 || values.at(i) >= values.at(i - 1));
        between = between || (values.at(i) > 0 && values.at(i) < 100);
    }
    QVERIFY(between);

    // After the end no more ticks arrive: the count is unchanged 300 ms later.
    const int count = ticks.count();
    QTest::qWait(300);
    QCOMPARE(ticks.count(), count);
}

void TstMediaplayer::ticksReportZeroUntilTheLengthIsKnown()
{
    // The answers are held back for 700 ms, which leaves several ticks before the length is known,
    // and those ticks must read 0%.
    qputenv(kDelayVariable, "700");
    QSignalSpy ticks(player(), &CMediaPlayer::signal_playing_time);

    QVERIFY(start(&m_owner, kAudioFile));
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, 2000);
    // Waits for a tick that shows progress, which means the length has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(percentValues(percentsOf(ticks)).last() > 0, 5000);

    const QList<int> values = percentValues(percentsOf(ticks));
    // Every tick text must parse as a percentage.
    QVERIFY2(values.size() == ticks.count(), qPrintable(percentsOf(ticks).join(' ')));
    QCOMPARE(values.first(), 0);
    // The length of 10 s arrives after about 0.7 s: a few percent, not more.
    QVERIFY2(values.last() <= 30, qPrintable(percentsOf(ticks).join(' ')));
    QVERIFY(player()->isPlaying());
}

void TstMediaplayer::unknownLengthNeitherEndsNorDivides()
{
    // A stream: the player answers a length of 0.
    qputenv(kLengthVariable, "0");
    QSignalSpy ticks(player(), &CMediaPlayer::signal_playing_time);
    QSignalSpy times(player(), &CMediaPlayer::signal_currentPlayTime);

    QVERIFY(start(&m_owner, kVideoFile, kWindowId));
    QTRY_COMPARE(logged("cmd"), QStringList({ "get_time_length", "get_time_pos" }));
    // With a zero length every tick reads 0% and no signal_currentPlayTime is sent, yet playback
    // goes on instead of ending.
    QTRY_VERIFY(ticks.count() >= 5);
    QVERIFY(player()->isPlaying());
    QCOMPARE(percentValues(percentsOf(ticks)), QList<int>(QVector<int>(ticks.count(), 0).toList()));
    QCOMPARE(times.count(), 0);

    // Restarting as audio with the same zero length keeps ticking and never sends stop.
    QVERIFY(start(&m_owner, kAudioFile));
    const int count = ticks.count();
    QTRY_VERIFY(ticks.count() >= count + 5);
    QVERIFY(player()->isPlaying());
    QVERIFY(!logged("cmd").contains("stop"));
}

void TstMediaplayer::presetLengthReplacesTheAnswerForAudioOnly()
{
    // A preset of 0.5 s replaces the player's length for audio. With 100 ms ticks the percentages
    // step by 20, and the end comes well within 5 s.
    player()->setDuration(QStringLiteral("0.5"));
    QSignalSpy ticks(player(), &CMediaPlayer::signal_playing_time);
    QElapsedTimer clock;
    clock.start();

    QVERIFY(start(&m_owner, kAudioFile));
    QTRY_VERIFY_WITH_TIMEOUT(logged("cmd").contains("quit"), 5000);
    QVERIFY(clock.elapsed() < 5000);
    const QList<int> values = percentValues(percentsOf(ticks));
    QVERIFY(!values.isEmpty());
    QCOMPARE(values.last(), 100);
    for (const int value : values)
        QVERIFY2(value % 20 == 0, qPrintable(percentsOf(ticks).join(' ')));

    // A video takes the player's length.
    QSignalSpy times(player(), &CMediaPlayer::signal_currentPlayTime);
    QVERIFY(start(&m_owner, kVideoFile, kWindowId));
    QTRY_COMPARE(times.count(), 1);
    QCOMPARE(times.at(0).at(1).toString(), QStringLiteral("00:00/00:10"));
}

void TstMediaplayer::videoReportsItsSizeOnceAndItsTimes()
{
    QSignalSpy sizes(player(), &CMediaPlayer::signal_changSize);
    QSignalSpy times(player(), &CMediaPlayer::signal_currentPlayTime);

    // The player echoes the name in "Playing /srv/media/clip1x2.mp4.", which
    // must not pass for the picture size.
    QVERIFY(start(&m_owner, QStringLiteral("/srv/media/clip1x2.mp4"), kWindowId));
    QTRY_COMPARE(times.count(), 1);
    QCOMPARE(times.at(0).at(0).value<QObject *>(), &m_owner);
    QCOMPARE(times.at(0).at(1).toString(), QStringLiteral("00:00/00:10"));
    QTRY_COMPARE(sizes.count(), 1);
    // The size is reported as width and height strings, 640 and 480, taken from the player's
    // output rather than from the 1x2 in the file name.
    QCOMPARE(sizes.at(0), QList<QVariant>({ QStringLiteral("640"), QStringLiteral("480") }));

    QTest::qWait(300);
    // An explicit request after 300 ms must report a position from 00:00 to 00:09 against the 10 s
    // length.
    player()->requestPlayTime(&m_owner);
    QTRY_COMPARE(times.count(), 2);
    QVERIFY2(QRegularExpression(QStringLiteral("^00:0[0-9]/00:10$")).match(times.at(1).at(1).toString()).hasMatch(),
             qPrintable(times.at(1).at(1).toString()));
    // The stand-in printed two size lines; only the first of a start counts.
    QCOMPARE(sizes.count(), 1);

    // A new start reports its size again.
    QVERIFY(start(&m_owner, kVideoFile, kWindowId));
    // Each new start reports the size once more.
    QTRY_COMPARE(sizes.count(), 2);
}

void TstMediaplayer::pauseHoldsTheEndAndResumeRestartsIt_data()
{
    QTest::addColumn<QByteArray>("answerDelay");
    // A delay of 0 makes the length known before the pause, while 500 ms makes it arrive during
    // the pause. In both cases the end must wait.
    QTest::newRow("length known before the pause") << QByteArray("0");
    QTest::newRow("length arriving during the pause") << QByteArray("500");
}

void TstMediaplayer::pauseHoldsTheEndAndResumeRestartsIt()
{
    QFETCH(QByteArray, answerDelay);
    // The playback's length is one second; the stand-in's media runs on.
    player()->setDuration(QStringLiteral("1"));
    qputenv(kDelayVariable, answerDelay);
    QSignalSpy ticks(player(), &CMediaPlayer::signal_playing_time);
    QVERIFY(start(&m_owner, kAudioFile));
    // Called while playing, this sends no command: the later list holds only one pause before the
    // refresh made while paused.
    player()->refreshPausedFrame(100, 100);
    QTRY_VERIFY(!percentValues(percentsOf(ticks)).isEmpty() && percentValues(percentsOf(ticks)).last() > 0);
    if (answerDelay == "0")
        QTest::qWait(200);

    QVERIFY(player()->pausePlay(&m_owner));
    QTRY_COMPARE(logged("event"), QStringList({ "paused" }));
    // The length has passed, but the end waits for the pause.
    QTest::qWait(1500);
    QVERIFY(!logged("cmd").contains("stop"));
    QVERIFY(player()->isPlaying());

    // m_other cannot resume, so its pausePlay returns false and sends nothing.
    QVERIFY(!player()->pausePlay(&m_other));
    // While paused, refreshPausedFrame sends a pair of pause commands, giving three pauses in
    // total.
    player()->refreshPausedFrame(200, 100);
    QTRY_COMPARE(logged("cmd"), QStringList({ "get_time_length", "pause", "pause", "pause" }));

    // Resuming brings the end back. The 1 s length has already passed, so playback stops and
    // quits.
    QVERIFY(player()->pausePlay(&m_owner));
    QTRY_VERIFY_WITH_TIMEOUT(logged("cmd").contains("quit"), 3000);
    QCOMPARE(logged("cmd"), QStringList({ "get_time_length", "pause", "pause", "pause", "pause", "stop", "quit" }));
    QVERIFY(!player()->isPlaying());
}

void TstMediaplayer::timeQueryKeepsAPausedPlayerPaused()
{
    QSignalSpy times(player(), &CMediaPlayer::signal_currentPlayTime);
    QVERIFY(start(&m_owner, kVideoFile, kWindowId));
    QTRY_COMPARE(times.count(), 1);
    QVERIFY(player()->pausePlay(&m_owner));

    // A time request while paused answers with a new time without leaving the pause, since the log
    // still holds a single paused event.
    player()->requestPlayTime(&m_owner);
    QTRY_COMPARE(times.count(), 2);
    QCOMPARE(logged("event"), QStringList({ "paused" }));

    QVERIFY(player()->pausePlay(&m_owner));
    // After resuming, a time request is sent as get_time_pos.
    player()->requestPlayTime(&m_owner);
    QTRY_COMPARE(times.count(), 3);
    QCOMPARE(logged("cmd").last(), QStringLiteral("get_time_pos"));
}

void TstMediaplayer::resumeBeforeTheLengthReportsNoEnd()
{
    // The length answer is held back for 3 s. Pausing and resuming before it arrives must not emit
    // signal_videoPlayFinished, and the ticks start at 0%.
    qputenv(kDelayVariable, "3000");
    QSignalSpy finished(player(), &CMediaPlayer::signal_videoPlayFinished);
    QSignalSpy ticks(player(), &CMediaPlayer::signal_playing_time);
    QVERIFY(start(&m_owner, kVideoFile, kWindowId));

    QVERIFY(player()->pausePlay(&m_owner));
    QVERIFY(player()->pausePlay(&m_owner));
    QCOMPARE(finished.count(), 0);
    QTRY_VERIFY(ticks.count() >= 3);
    QCOMPARE(percentsOf(ticks).first(), QStringLiteral("0%"));
    QVERIFY(player()->isPlaying());
}

void TstMediaplayer::positionOfAnEarlierItemDoesNotCutTheNext()
{
    QSignalSpy times(player(), &CMediaPlayer::signal_currentPlayTime);
    QVERIFY(start(&m_owner, kVideoFile, kWindowId));
    QTRY_COMPARE(times.count(), 1);
    // After 1.2 s the position is past 00:00, so the audio that follows starts after an item that
    // stood at a later position.
    QTest::qWait(1200);
    player()->requestPlayTime(&m_owner);
    QTRY_COMPARE(times.count(), 2);
    QVERIFY2(times.at(1).at(1).toString() != QStringLiteral("00:00/00:10"), "the video has played a second");

    // A voice message shorter than where the video stood.
    player()->setDuration(QStringLiteral("0.3"));
    QSignalSpy ticks(player(), &CMediaPlayer::signal_playing_time);
    QSignalSpy finished(player(), &CMediaPlayer::signal_videoPlayFinished);
    // The 0.3 s audio still plays to its own end. The video's earlier position does not end it at
    // once, and its pause and resume emit no finish.
    QVERIFY(start(&m_owner, kAudioFile));
    QTRY_VERIFY(!percentValues(percentsOf(ticks)).isEmpty() && percentValues(percentsOf(ticks)).last() > 0);
    QVERIFY(player()->pausePlay(&m_owner));
    QVERIFY(player()->pausePlay(&m_owner));
    QCOMPARE(finished.count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(logged("cmd").contains("quit"), 3000);
    QVERIFY(!player()->isPlaying());
}

void TstMediaplayer::onlyTheOwnerControlsThePlayback()
{
    // Without an owner, startPlay refuses.
    QVERIFY(!player()->startPlay(nullptr, 0, 0));

    QVERIFY(start(&m_owner, kAudioFile));
    QTRY_COMPARE(logged("cmd"), QStringList({ "get_time_length" }));

    // Stop, time and pause requests from another owner, and a stop with a null owner, send no
    // command and leave playback running.
    player()->stopPlay(&m_other);
    player()->requestPlayTime(&m_other);
    QVERIFY(!player()->pausePlay(&m_other));
    player()->stopPlay(nullptr);
    QTest::qWait(300);
    QCOMPARE(logged("cmd"), QStringList({ "get_time_length" }));
    QVERIFY(player()->isPlaying());

    player()->requestPlayTime(&m_owner);
    QTRY_COMPARE(logged("cmd"), QStringList({ "get_time_length", "get_time_pos" }));

    QSignalSpy ticks(player(), &CMediaPlayer::signal_playing_time);
    // Once its owner stops it, the process is told to quit, pausePlay returns false and no further
    // tick arrives.
    player()->stopPlay(&m_owner);
    QVERIFY(!player()->isPlaying());
    QTRY_COMPARE(logged("cmd"), QStringList({ "get_time_length", "get_time_pos", "stop", "quit" }));
    QTRY_VERIFY(logged("event").contains("quit"));
    QVERIFY(!player()->pausePlay(&m_owner));
    QTest::qWait(300);
    QCOMPARE(ticks.count(), 0);
}

void TstMediaplayer::newOwnerEndsTheEarlierVideo()
{
    QSignalSpy times(player(), &CMediaPlayer::signal_currentPlayTime);
    QVERIFY(start(&m_owner, kVideoFile, kWindowId));
    QTRY_COMPARE(times.count(), 1);
    QTRY_VERIFY(!lastPid().isEmpty());
    const QString firstPid = lastPid();

    QSignalSpy finished(player(), &CMediaPlayer::signal_videoPlayFinished);
    // Starting for m_other ends m_owner's video at once. signal_videoPlayFinished goes to the
    // earlier owner with the full length as its time, and the earlier process exits.
    QVERIFY(player()->startPlay(&m_other, 0, 0));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).value<QObject *>(), &m_owner);
    QCOMPARE(finished.at(0).at(1).toString(), QStringLiteral("00:10/00:10"));
    QTRY_VERIFY(!processExists(firstPid));

    // The earlier owner lost the playback with it.
    player()->stopPlay(&m_owner);
    QVERIFY(player()->isPlaying());
}

void TstMediaplayer::changingTheItemStopsTheOldOne()
{
    QVERIFY(start(&m_owner, kAudioFile));
    QSignalSpy stops(player(), &CMediaPlayer::signal_stopOther);

    // Setting the same item id with a new file emits no signal_stopOther. A new id tells the
    // current owner that its old item stopped, and notifyStopCurrent does the same for the current
    // item.
    player()->setPlayItem(QStringLiteral("item"), kVideoFile);
    QCOMPARE(stops.count(), 0);
    player()->setPlayItem(QStringLiteral("next"), kVideoFile);
    QCOMPARE(stops.count(), 1);
    QCOMPARE(stops.at(0), QList<QVariant>({ QVariant::fromValue<QObject *>(&m_owner), QStringLiteral("item") }));

    player()->notifyStopCurrent();
    QCOMPARE(stops.count(), 2);
    QCOMPARE(stops.at(1), QList<QVariant>({ QVariant::fromValue<QObject *>(&m_owner), QStringLiteral("next") }));
}

void TstMediaplayer::failedStartLeavesNothingRunning_data()
{
    QTest::addColumn<QByteArray>("content");
    // Empty content means the program path does not exist. Otherwise the program is a text file
    // marked executable that cannot run.
    QTest::newRow("no player") << QByteArray();
    QTest::newRow("player that cannot be run") << QByteArray("not a program\n");
}

void TstMediaplayer::failedStartLeavesNothingRunning()
{
    QFETCH(QByteArray, content);
    QSignalSpy ticks(player(), &CMediaPlayer::signal_playing_time);
    QVERIFY(start(&m_owner, kAudioFile));
    QTRY_VERIFY(ticks.count() > 0);
    QTRY_VERIFY(!lastPid().isEmpty());
    const QString earlierPid = lastPid();

    QString program = m_env.rootPath() + QStringLiteral("/missing/mplayer");
    if (!content.isEmpty()) {
        program = m_env.writeFile(QStringLiteral("broken/mplayer"), content);
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    CMediaPlayer::setPlayerProgram(program);
    QSignalSpy stops(player(), &CMediaPlayer::signal_stopOther);

    // A failed start still emits one signal_stopOther for the item that was playing, and leaves
    // nothing playing.
    QVERIFY(!player()->startPlay(&m_owner, 0, 0));
    QCOMPARE(stops.count(), 1);
    QCOMPARE(stops.at(0), QList<QVariant>({ QVariant::fromValue<QObject *>(&m_owner), QStringLiteral("item") }));
    QVERIFY(!player()->isPlaying());

    // Nothing left behind answers, ticks or ends.
    QVERIFY(!player()->pausePlay(&m_owner));
    player()->requestPlayTime(&m_owner);
    player()->refreshPausedFrame(10, 10);
    player()->slot_UpdatePos();
    player()->stopPlay(&m_owner);
    const int count = ticks.count();
    QTest::qWait(400);
    QCOMPARE(ticks.count(), count);
    // The process from the earlier start is ended as well.
    QTRY_VERIFY(!processExists(earlierPid));
}

void TstMediaplayer::playerEndingByItselfEndsThePlayback()
{
    // The player fails at start, so playback ends by itself: one signal_stopOther goes to the
    // owner, a failed event is logged and no more ticks arrive.
    qputenv(kFailVariable, "start");
    QSignalSpy stops(player(), &CMediaPlayer::signal_stopOther);
    QSignalSpy ticks(player(), &CMediaPlayer::signal_playing_time);

    QVERIFY(start(&m_owner, kAudioFile));
    QTRY_COMPARE(stops.count(), 1);
    QCOMPARE(stops.at(0), QList<QVariant>({ QVariant::fromValue<QObject *>(&m_owner), QStringLiteral("item") }));
    QVERIFY(!player()->isPlaying());
    QCOMPARE(logged("event"), QStringList({ "failed" }));

    const int count = ticks.count();
    QTest::qWait(300);
    QCOMPARE(ticks.count(), count);
}

// At exit the program ends the player it started, and only that one: a
// player of the same program started by someone else keeps running.
void TstMediaplayer::endingThePlayerLeavesOtherPlayersRunning()
{
    QVERIFY(start(&m_owner, kAudioFile));
    QTRY_VERIFY(!lastPid().isEmpty());
    const QString ownPid = lastPid();
    QProcess foreign;
    // A process of the same program that CMediaPlayer did not start.
    foreign.start(QStringLiteral(FAKE_PLAYER_PATH), {QStringLiteral("-slave"), QStringLiteral("-idle"), kAudioFile});
    QVERIFY(foreign.waitForStarted());

    // Returns true when it ended the player it started. The second call returns false because none
    // is left.
    QVERIFY(CMediaPlayer::endStartedPlayer());

    QVERIFY(!processExists(ownPid));
    QVERIFY(!player()->isPlaying());
    QCOMPARE(foreign.state(), QProcess::Running);
    QVERIFY(processExists(QString::number(foreign.processId())));
    QVERIFY(!CMediaPlayer::endStartedPlayer());
    foreign.kill();
    foreign.waitForFinished();
}

void TstMediaplayer::playerIsFoundBesideTheProgramOrOnPathOnly()
{
    // Skipped when a player sits beside the test binary, because that location would be used
    // instead.
    if (QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/Player/mplayer")))
        QSKIP("a player is installed beside the test program");
    // Clears the set program, so the player has to be found by lookup.
    CMediaPlayer::setPlayerProgram(QString());

    // A player dropped into the user's data folder never runs.
    const QString marker = m_env.rootPath() + QStringLiteral("/data-player-ran");
    const QString dataPlayer = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                               + QStringLiteral("/Player/mplayer");
    QVERIFY(QDir().mkpath(QFileInfo(dataPlayer).absolutePath()));
    QFile script(dataPlayer);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script only creates the marker file, so the marker's existence shows whether the script
    // ran.
    script.write(QByteArray("#!/bin/sh\n: > '" + QFile::encodeName(marker) + "'\n"));
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
    // PATH names only an empty folder, so findPlayer returns an empty string and the start fails
    // with one signal_stopOther.
    qputenv("PATH", QFile::encodeName(m_env.makeFolder(QStringLiteral("emptybin"))));

    QCOMPARE(CMediaPlayer::findPlayer(), QString());
    QSignalSpy stops(player(), &CMediaPlayer::signal_stopOther);
    QVERIFY(!start(&m_owner, kAudioFile));
    QCOMPARE(stops.count(), 1);
    QVERIFY(!QFile::exists(marker));

    const QString binFolder = m_env.makeFolder(QStringLiteral("bin"));
    // A PATH entry linking to the player program is found, and it starts with the normal
    // arguments.
    QVERIFY(QFile::link(QStringLiteral(FAKE_PLAYER_PATH), binFolder + QStringLiteral("/mplayer")));
    qputenv("PATH", QFile::encodeName(binFolder));
    QCOMPARE(CMediaPlayer::findPlayer(), binFolder + QStringLiteral("/mplayer"));
    QVERIFY(start(&m_owner, kAudioFile));
    QTRY_COMPARE(logged("arg").value(0), QStringLiteral("-slave"));
    QVERIFY(!QFile::exists(marker));
}

ORVANE_TEST_MAIN(TstMediaplayer)
#include "tst_mediaplayer.moc"
