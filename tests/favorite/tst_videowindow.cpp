/*
 * Drives CVideoWindow through QtTest against the player program at FAKE_PLAYER_PATH, and checks
 * what reached the player by reading the log file that program writes. init gives every test, and
 * every data row, a fresh signed-in user with a dynamic folder, its own numbered log path passed
 * through an environment variable, and reset player settings. cleanup ends any started player and
 * drops the user, so no test sees another's process or log. Helpers reach the window's children by
 * object name, and logged() pulls one kind of log line (arg, cmd, event, pid) so waits can poll it
 * until the expected entries appear.
 */
#include "CMediaPlayer.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestSignedInUser.h"
#include "CTestTranslation.h"
#include "CUserSetting.h"
#include "CVideoWindow.h"
#include "DpiScale.h"
#include "PushButtonEx.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTimer>
#include <QtTest>

#include <memory>

// The video window against the stand-in slave-mode player, which records the
// arguments it was started with and every command it read.

namespace {

// Set for the player program: where it writes its log, and the video length it reports; init
// unsets the length so only tests that set it get one.
const char kLogVariable[] = "ORVANE_FAKEPLAYER_LOG";
const char kLengthVariable[] = "ORVANE_FAKEPLAYER_LENGTH";

// Each helper looks a child up by object name and the tests dereference the result directly, so
// these names must match the ones CVideoWindow gives its widgets.
QLabel *playArea(CVideoWindow &window)
{
    return window.findChild<QLabel *>(QStringLiteral("playWidget"));
}

QLabel *timeLabel(CVideoWindow &window)
{
    return window.findChild<QLabel *>(QStringLiteral("currentPlayTimeLabel"));
}

QTimer *pollTimer(CVideoWindow &window)
{
    return window.findChild<QTimer *>(QStringLiteral("playTimeTimer"));
}

QPushButton *pauseButton(CVideoWindow &window)
{
    return window.findChild<QPushButton *>(QStringLiteral("pausePlayBtn"));
}

// The button's state is judged only by whether its style sheet uses the play picture; true means
// it offers play, as after pause, end, refusal or before any start.
bool showsPlayLook(CVideoWindow &window)
{
    return pauseButton(window)->styleSheet().contains(QStringLiteral("ChatDialog/play.png"));
}

} // namespace

class TstVideoWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void playPauseResumeEndAndReplay();
    void sizeFitsTheScreen_data();
    void sizeFitsTheScreen();
    void unplayableFilesAreRefusedWithAMessage_data();
    void unplayableFilesAreRefusedWithAMessage();
    void coverPictureBesideTheVideo_data();
    void coverPictureBesideTheVideo();
    void closingStopsPlayerAndPoll_data();
    void closingStopsPlayerAndPoll();
    void noticesForOtherOwnersAreIgnored();
    void windowInBothLanguages_data();
    void windowInBothLanguages();

private:
    // Writes content into the user's dynamic folder and returns the full path, or an empty string
    // when the file cannot be opened for writing.
    QString userFile(const QString &name, const QByteArray &content = QByteArray("video"));
    // Returns the values of the log lines of one kind, in log order; empty while the log file does
    // not exist yet.
    QStringList logged(const char *kind) const;

    CTestEnvironment m_env;
    // Recreated in init and dropped in cleanup, so every test starts with an empty user folder.
    std::unique_ptr<CTestSignedInUser> m_user;
    QString m_log;
    // Counts init calls so each test gets a new log file: player-1.log, player-2.log, and so on.
    int m_testNumber = 0;
};

void TstVideoWindow::initTestCase()
{
    QVERIFY(m_env.isValid());
    // On failure the message is the path itself, naming the missing or non-executable program.
    QVERIFY2(QFileInfo(QStringLiteral(FAKE_PLAYER_PATH)).isExecutable(), FAKE_PLAYER_PATH);
}

void TstVideoWindow::init()
{
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("me"));
    // userFile writes into this folder and QFile does not create folders, so it must exist first.
    QVERIFY(QDir().mkpath(m_user->userSetting()->getUserDataPath() + QStringLiteral("/dynamic")));
    m_log = m_env.rootPath() + QStringLiteral("/player-%1.log").arg(++m_testNumber);
    // QFile::encodeName gives the path in the local 8-bit file name encoding that environment
    // variables carry.
    qputenv(kLogVariable, QFile::encodeName(m_log));
    qunsetenv(kLengthVariable);
    CMediaPlayer::setPlayerProgram(QStringLiteral(FAKE_PLAYER_PATH));
    // The CMediaPlayer instance outlives each test, so its duration is reset to stop a length from
    // an earlier test being reused.
    CMediaPlayer::instance()->setDuration(QStringLiteral("0"));
}

void TstVideoWindow::cleanup()
{
    // Ends the player before the user goes away, and clears pause state that would otherwise carry
    // into the next test on the shared instance.
    CMediaPlayer::endStartedPlayer();
    CMediaPlayer::instance()->resetPause();
    m_user.reset();
}

QString TstVideoWindow::userFile(const QString &name, const QByteArray &content)
{
    const QString path = m_user->userSetting()->getUserDataPath() + QStringLiteral("/dynamic/") + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(content);
    return path;
}

QStringList TstVideoWindow::logged(const char *kind) const
{
    QFile file(m_log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Lines look like "cmd<TAB>get_time_pos"; including the tab means kind "cmd" yields
    // "get_time_pos" and never matches a longer kind that starts with the same letters.
    const QByteArray prefix = QByteArray(kind) + '\t';
    QStringList values;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(prefix))
            values << QString::fromUtf8(line.mid(prefix.size()));
    }
    return values;
}

void TstVideoWindow::playPauseResumeEndAndReplay()
{
    // A two-second length makes the label read 00:02 and lets the clip end by itself within the
    // later 6000 ms wait.
    qputenv(kLengthVariable, "2");
    const QString video = userFile(QStringLiteral("clip.mp4"));
    CVideoWindow window;
    window.show();
    QVERIFY(window.setVideo(QStringLiteral("v1"), video, 0));
    QVERIFY(window.startVideo());

    // Opened in the play area by its window id, the file after "--".
    QTRY_VERIFY(!logged("arg").isEmpty());
    const QStringList arguments = logged("arg");
    // If "-wid" were absent, indexOf gives -1 and value(0) returns the first argument, so the
    // comparison fails instead of crashing.
    QCOMPARE(arguments.value(arguments.indexOf(QStringLiteral("-wid")) + 1),
             QString::number(qint64(window.getPlayWinId())));
    QCOMPARE(arguments.last(), QFileInfo(video).absoluteFilePath());
    QVERIFY(pollTimer(window)->isActive());
    QCOMPARE(pollTimer(window)->interval(), 500);

    // The poll asks for the position and the label shows the answer.
    QTRY_COMPARE(timeLabel(window)->text(), QStringLiteral("00:00/00:02"));
    // Two or more queries show the poll repeats rather than asking once.
    QTRY_VERIFY(logged("cmd").count(QStringLiteral("get_time_pos")) >= 2);

    pauseButton(window)->click();
    // The first click pauses: exactly one paused event, the poll stops and the button offers play.
    QTRY_COMPARE(logged("event"), QStringList({ "paused" }));
    QVERIFY(!pollTimer(window)->isActive());
    QVERIFY(showsPlayLook(window));

    pauseButton(window)->click();
    // The second click sends pause again, which resumes; two pause commands in all means one pause
    // and one resume.
    QTRY_COMPARE(logged("cmd").count(QStringLiteral("pause")), 2);
    QVERIFY(pollTimer(window)->isActive());
    QVERIFY(!showsPlayLook(window));

    // The end: play look, no poll, the full time.
    QTRY_VERIFY_WITH_TIMEOUT(showsPlayLook(window), 6000);
    QVERIFY(!pollTimer(window)->isActive());
    QCOMPARE(timeLabel(window)->text(), QStringLiteral("00:02/00:02"));
    QTRY_VERIFY(logged("cmd").contains(QStringLiteral("quit")));

    // The button starts the same video again from the beginning.
    pauseButton(window)->click();
    // Replay starts a new player process, so a second pid line appears.
    QTRY_COMPARE(logged("pid").size(), 2);
    QVERIFY(pollTimer(window)->isActive());
    QVERIFY(!showsPlayLook(window));
    QVERIFY(CMediaPlayer::instance()->isPlaying());
}

void TstVideoWindow::sizeFitsTheScreen_data()
{
    // Sizes are strings because the size signal carries strings; rows with zero or non-numeric
    // sizes must leave the window untouched.
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<bool>("applied");
    QTest::newRow("wide, larger than the screen") << "3840" << "1080" << true;
    QTest::newRow("tall, larger than the screen") << "720" << "2560" << true;
    QTest::newRow("4k") << "3840" << "2160" << true;
    QTest::newRow("fits as it is") << "320" << "240" << true;
    QTest::newRow("zero size") << "0" << "0" << false;
    QTest::newRow("zero width") << "0" << "480" << false;
    QTest::newRow("zero height") << "640" << "0" << false;
    QTest::newRow("not a number") << "wide" << "480" << false;
}

void TstVideoWindow::sizeFitsTheScreen()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(bool, applied);
    CVideoWindow window;
    window.show();
    const QSize before = window.size();
    // The signal is emitted directly, with no player running.
    emit CMediaPlayer::instance()->signal_changSize(width, height);

    if (!applied) {
        QCOMPARE(window.size(), before);
        return;
    }
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const int titleHeight = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The play area may use the available screen minus 20 scaled pixels across and 60 scaled
    // pixels plus the title bar down.
    const int maxW = available.width() - dpiScaleInt(20);
    const int maxH = available.height() - dpiScaleInt(60) - titleHeight;
    const QSize play = playArea(window)->size();
    const double w = width.toDouble();
    const double h = height.toDouble();
    // Example at scale 1 on a 1920x1040 area: maxW is 1900, so 320x240 is kept exactly, while
    // 3840x1080 shrinks to 1900 wide and 1900*1080/3840 = 534.4, about 534 high.
    if (w <= maxW && h <= maxH) {
        QCOMPARE(play, QSize(int(w), int(h)));
    } else {
        QVERIFY2(play.width() <= maxW && play.height() <= maxH, qPrintable(QStringLiteral("%1x%2").arg(play.width()).arg(play.height())));
        QVERIFY(play.width() == maxW || play.height() == maxH);
        // Scaling must keep the aspect ratio, allowing one pixel for rounding.
        QVERIFY2(qAbs(play.width() * h / w - play.height()) <= 1.0, qPrintable(QStringLiteral("%1x%2").arg(play.width()).arg(play.height())));
    }
    // The window is the play area plus 50 scaled pixels for the controls below it.
    QCOMPARE(window.size(), QSize(play.width(), play.height() + dpiScaleInt(50)));
    // Horizontally centred: the x position is half the space left in the available width.
    QCOMPARE(window.pos().x(), (available.width() - window.width()) / 2);
}

void TstVideoWindow::unplayableFilesAreRefusedWithAMessage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    const QString missing = QStringLiteral("The video file is missing or cannot be read.");
    const QString outside = QStringLiteral("The video file is not in your folders and cannot be played.");
    QTest::newRow("missing") << "missing" << missing;
    QTest::newRow("a folder") << "folder" << missing;
    QTest::newRow("empty path") << "empty" << missing;
    QTest::newRow("outside the user's folder") << "outside" << outside;
    QTest::newRow("climbing out with ..") << "dotdot" << outside;
    QTest::newRow("link inside leading outside") << "link" << outside;
}

void TstVideoWindow::unplayableFilesAreRefusedWithAMessage()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    CTestTranslation translation;
    QVERIFY(translation.install(QStringLiteral("en")));
    const QString foreign = m_env.writeFile(QStringLiteral("elsewhere/clip.mp4"), "video");
    const QString folder = m_user->userSetting()->getUserDataPath() + QStringLiteral("/dynamic");
    // The "empty" row matches no branch below, so path stays empty.
    QString path;
    if (kind == QLatin1String("missing"))
        path = folder + QStringLiteral("/gone.mp4");
    else if (kind == QLatin1String("folder"))
        path = folder;
    else if (kind == QLatin1String("outside"))
        path = foreign;
    else if (kind == QLatin1String("dotdot"))
        path = folder + QLatin1Char('/') + QDir(folder).relativeFilePath(foreign);
    else if (kind == QLatin1String("link")) {
        path = folder + QStringLiteral("/linked.mp4");
        // A link inside the folder that points outside must also be refused.
        QVERIFY(QFile::link(foreign, path));
    }
    // Confirms the ".." path really resolves to the foreign file, so this row tests what it
    // claims.
    if (kind == QLatin1String("dotdot"))
        QVERIFY2(QFileInfo(path).canonicalFilePath() == QFileInfo(foreign).canonicalFilePath(), qPrintable(path));

    CVideoWindow window;
    window.show();
    QVERIFY(!window.setVideo(QStringLiteral("v1"), path, 0));
    QCOMPARE(playArea(window)->text(), message);
    QVERIFY(!window.startVideo());
    // After a refusal the button must not start anything; the 200 ms wait gives a wrongly started
    // player time to log a pid.
    pauseButton(window)->click();
    QTest::qWait(200);
    QVERIFY(logged("pid").isEmpty());
    QVERIFY(!pollTimer(window)->isActive());
    QVERIFY(showsPlayLook(window));

    // A file that vanishes after it was accepted is refused at the start.
    const QString video = userFile(QStringLiteral("clip.mp4"));
    QVERIFY(window.setVideo(QStringLiteral("v2"), video, 0));
    QVERIFY(playArea(window)->text().isEmpty());
    QVERIFY(QFile::remove(video));
    // setVideo accepted the file, but startVideo checks again and shows the same missing-file
    // message.
    QVERIFY(!window.startVideo());
    QCOMPARE(playArea(window)->text(), QStringLiteral("The video file is missing or cannot be read."));
    QVERIFY(logged("pid").isEmpty());
}

void TstVideoWindow::coverPictureBesideTheVideo_data()
{
    QTest::addColumn<QString>("videoName");
    QTest::addColumn<QString>("coverName");
    QTest::newRow("suffix replaced") << "clip.mp4" << "clip.jpg";
    QTest::newRow("no suffix") << "clip" << "clip.jpg";
    QTest::newRow("two dots") << "clip.v2.mp4" << "clip.v2.jpg";
    // The dot in the folder name must not be taken for the suffix, so ".jpg" is appended to
    // "clip".
    QTest::newRow("dot only in the folder") << "dir.d/clip" << "dir.d/clip.jpg";
}

void TstVideoWindow::coverPictureBesideTheVideo()
{
    QFETCH(QString, videoName);
    QFETCH(QString, coverName);
    const QString folder = m_user->userSetting()->getUserDataPath() + QStringLiteral("/dynamic/");
    QVERIFY(QDir().mkpath(QFileInfo(folder + videoName).absolutePath()));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The picture is PNG data under a .jpg name; the red-pixel check passes only if it is read
    // regardless of its extension.
    QVERIFY(picture.save(folder + coverName, "PNG"));
    QVERIFY(!userFile(videoName).isEmpty());

    CVideoWindow window;
    window.show();
    QVERIFY(window.setVideo(QStringLiteral("v1"), folder + videoName, 0));
    const QPixmap shown = playArea(window)->pixmap(Qt::ReturnByValue);
    QVERIFY(!shown.isNull());
    // The cover is scaled to the play area, and its centre pixel proves the saved picture is the
    // one shown.
    QCOMPARE(shown.size(), playArea(window)->size());
    QCOMPARE(shown.toImage().pixelColor(4, 4), QColor(Qt::red));
}

void TstVideoWindow::closingStopsPlayerAndPoll_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << "button";
    QTest::newRow("window frame") << "frame";
    QTest::newRow("window deleted") << "delete";
}

void TstVideoWindow::closingStopsPlayerAndPoll()
{
    QFETCH(QString, how);
    const QString video = userFile(QStringLiteral("clip.mp4"));
    // On the heap so the "delete" row can destroy the window while the player runs.
    auto *window = new CVideoWindow;
    QSignalSpy closed(window, &CVideoWindow::signal_closeVideo);
    window->show();
    QVERIFY(window->setVideo(QStringLiteral("v1"), video, 0));
    QVERIFY(window->startVideo());
    // Waiting for the length query shows the player is running before it is closed.
    QTRY_VERIFY(logged("cmd").contains(QStringLiteral("get_time_length")));

    if (how == QLatin1String("button")) {
        // Emits the button's clicked signal through the meta-object without a mouse event.
        QMetaObject::invokeMethod(window->findChild<PushButtonEx *>(QStringLiteral("closeVideoBtn")), "clicked");
    } else if (how == QLatin1String("frame")) {
        QVERIFY(window->close());
    } else {
        delete window;
        window = nullptr;
    }
    // Playback must stop at once, while the quit command may reach the log slightly later.
    QVERIFY(!CMediaPlayer::instance()->isPlaying());
    QTRY_VERIFY(logged("cmd").contains(QStringLiteral("quit")));
    QVERIFY(logged("cmd").contains(QStringLiteral("stop")));
    // A deleted window leaves only the player side to check.
    if (!window)
        return;
    QVERIFY(!window->isVisible());
    QVERIFY(!pollTimer(*window)->isActive());
    QCOMPARE(closed.count(), 1);
    // The close signal fires once, with 0 as its first argument.
    QCOMPARE(closed.at(0).at(0).toInt(), 0);
    delete window;
}

void TstVideoWindow::noticesForOtherOwnersAreIgnored()
{
    CVideoWindow window;
    // Player signals carry an owner pointer; the window must react only to notices addressed to
    // itself.
    QObject other;
    timeLabel(window)->setText(QStringLiteral("mine"));
    emit CMediaPlayer::instance()->signal_currentPlayTime(&other, QStringLiteral("00:01/00:09"));
    emit CMediaPlayer::instance()->signal_videoPlayFinished(&other, QStringLiteral("00:09/00:09"));
    QCOMPARE(timeLabel(window)->text(), QStringLiteral("mine"));
    // A finish notice for another owner must not switch the button to play.
    QVERIFY(!showsPlayLook(window));

    emit CMediaPlayer::instance()->signal_currentPlayTime(&window, QStringLiteral("00:01/00:09"));
    QCOMPARE(timeLabel(window)->text(), QStringLiteral("00:01/00:09"));
}

void TstVideoWindow::windowInBothLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("closeText");
    QTest::newRow("en") << "en" << "Close";
    QTest::newRow("zh_CN") << "zh_CN" << QStringLiteral("关闭");
}

void TstVideoWindow::windowInBothLanguages()
{
    QFETCH(QString, language);
    QFETCH(QString, closeText);
    // The button's pictures are found from the program folder, the
    // client's current folder.
    const QString savedFolder = QDir::currentPath();
    // Changing the current folder affects later tests, so the scope guard restores it even when a
    // check returns early.
    QVERIFY(QDir::setCurrent(QCoreApplication::applicationDirPath()));
    auto restoreFolder = qScopeGuard([&savedFolder] { QDir::setCurrent(savedFolder); });
    CVideoWindow window;
    CTestTranslation translation;
    // Installed after the window exists, so the close text must follow the language change; QTRY
    // waits for the retranslation.
    QVERIFY(translation.install(language));
    window.show();
    // An empty path is refused, leaving a message in the play area that the screenshot includes.
    QVERIFY(!window.setVideo(QStringLiteral("v1"), QString(), 0));
    auto *closeButton = window.findChild<PushButtonEx *>(QStringLiteral("closeVideoBtn"));
    QTRY_COMPARE(closeButton->text(), closeText);
    QVERIFY(!playArea(window)->text().isEmpty());
    const QImage shot = window.grab().toImage();
    QCOMPARE(shot.size(), window.size());
    // The screenshot is kept under a name that includes the language, one per row.
    QVERIFY(keepTestShot(shot, QStringLiteral("videowindow-") + language));
}

ORVANE_TEST_MAIN(TstVideoWindow)
#include "tst_videowindow.moc"
