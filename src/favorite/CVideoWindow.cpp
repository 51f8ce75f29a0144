/*
 * Plays one favourited video in a small window by steering the shared media player. The player
 * draws into the play area's native window and answers through signals that name the window that
 * asked. setVideo checks the file and shows its cover; startVideo checks it again, then starts
 * playback and a half-second poll whose answers update the time label. Pause, finish and close
 * keep m_bPlaying, m_bPlayFinished, the timer and the button look in step. A size report from the
 * player resizes and recentres the window.
 */
#include "CVideoWindow.h"

#include "CMediaPlayer.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "PushButtonEx.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {

const int kPollMsecs = 500;
// The unscaled height of the control bar below the play area. It is added to the play height on a
// size report and taken off when the player redraws a paused frame.
const int kControlBarHeight = 50;

// The button shows pause while the video runs and play otherwise. The image paths are relative, so
// they resolve against the current folder.
const QString kPauseLook = QStringLiteral(
    "QPushButton{border-image: url(Resources/images/ChatDialog/pause.png);}"
    "QPushButton:hover{border-image: url(Resources/images/ChatDialog/pauseHover.png);}"
    "QPushButton:pressed{border-image: url(Resources/images/ChatDialog/pause.png);}");
const QString kPlayLook = QStringLiteral(
    "QPushButton{border-image: url(Resources/images/ChatDialog/play.png);}"
    "QPushButton:hover{border-image: url(Resources/images/ChatDialog/playHover.png);}"
    "QPushButton:pressed{border-image: url(Resources/images/ChatDialog/play.png);}");

CMediaPlayer *mediaPlayer()
{
    return CMediaPlayer::instance();
}

QString userFolder()
{
    const CUserSetting *setting = CommonFun::getUserSetting();
    if (!setting)
        setting = CUserSetting::getInstance();
    // Empty when no settings object exists, in which case liesInside refuses every file.
    return setting ? setting->getUserDataPath() : QString();
}

// Both sides resolved, links included, so neither "../" nor a link inside
// the folder reaches a file elsewhere.
bool liesInside(const QString &path, const QString &folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    // Canonical paths are empty for missing files. The added "/" keeps "/data/user2/x" from
    // counting as inside "/data/user".
    return !root.isEmpty() && !file.isEmpty() && file.startsWith(root + QLatin1Char('/'));
}

// The picture beside the video: its name with ".jpg" in place of the
// suffix. Only the file name's dot counts, not one in a folder's name.
QString coverFileOf(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // For example, "/v/a.b/clip" gives "/v/a.b/clip.jpg", and "/v/clip.mp4" gives "/v/clip.jpg".
    return (dot > slash ? path.left(dot) : path) + QStringLiteral(".jpg");
}

} // namespace

CVideoWindow::CVideoWindow(QWidget *parent)
    : QWidget(parent)
{
    m_form.setupUi(this);
    setPlayLook(true);
    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QStringLiteral("playTimeTimer"));
    connect(m_pTimer, &QTimer::timeout, this, &CVideoWindow::slot_getCurPlayTime);
    CMediaPlayer *player = mediaPlayer();
    // The player is shared, so time and finish reports can belong to another window; those slots
    // compare the object the report carries with this window.
    connect(player, &CMediaPlayer::signal_currentPlayTime, this, &CVideoWindow::slot_updataCurPlayTime);
    connect(player, &CMediaPlayer::signal_videoPlayFinished, this, &CVideoWindow::slot_playFinished);
    connect(player, &CMediaPlayer::signal_changSize, this, &CVideoWindow::slot_changeSize);
    connect(m_form.pausePlayBtn, &QPushButton::clicked, this, &CVideoWindow::slot_pauseOrPlayVideo);
    connect(m_form.closeVideoBtn, &PushButtonEx::clicked, this, &CVideoWindow::slot_closeVideo);
    dpiScaleWidget(m_form.controlWidget);
}

// The media player keeps its owner by address; a playback left running
// would outlive the window it draws into.
CVideoWindow::~CVideoWindow()
{
    mediaPlayer()->stopPlay(this);
}

void CVideoWindow::resetPlayState()
{
    m_bPlaying = true;
    m_bPlayFinished = false;
    setPlayLook(true);
    m_pTimer->stop();
    mediaPlayer()->stopPlay(this);
}

bool CVideoWindow::setVideo(const QString &id, const QString &path, int rotate)
{
    m_bPlaying = true;
    m_bPlayFinished = false;
    m_strVideoId = id;
    m_nRotate = rotate;
    // The cover path is kept even for a refused video. The cleared video path is what later makes
    // pause do nothing and startVideo refuse.
    m_strCoverPath = coverFileOf(path);
    const QString reason = refusalOf(path);
    if (!reason.isEmpty()) {
        m_strVideoPath.clear();
        showRefusal(reason);
        return false;
    }
    m_strVideoPath = path;
    showCover();
    return true;
}

WId CVideoWindow::getPlayWinId()
{
    return m_form.playWidget->winId();
}

void CVideoWindow::startPlayTimer()
{
    m_pTimer->start(kPollMsecs);
}

bool CVideoWindow::startVideo()
{
    // Checked again because the file may have changed or moved since setVideo.
    const QString reason = refusalOf(m_strVideoPath);
    if (!reason.isEmpty()) {
        showRefusal(reason);
        return false;
    }
    m_bPlaying = true;
    m_bPlayFinished = false;
    setPlayLook(true);
    mediaPlayer()->setPlayItem(m_strVideoId, m_strVideoPath);
    // winId() gives the play area a native window for the player to draw into. The poll starts
    // only when playback has started.
    if (!mediaPlayer()->startPlay(this, qint64(getPlayWinId()), m_nRotate))
        return false;
    startPlayTimer();
    return true;
}

void CVideoWindow::slot_pauseOrPlayVideo()
{
    // A refused video has nothing to pause or replay.
    if (m_strVideoPath.isEmpty())
        return;
    m_bPlaying = !m_bPlaying;
    // pausePlay is called for both pause and resume, so the player toggles in step with
    // m_bPlaying.
    mediaPlayer()->pausePlay(this);
    setPlayLook(m_bPlaying);
    if (!m_bPlaying) {
        m_pTimer->stop();
        return;
    }
    m_pTimer->start(kPollMsecs);
    // Once the video has ended, resuming replays it from the start.
    if (m_bPlayFinished) {
        m_bPlayFinished = false;
        startVideo();
    }
}

void CVideoWindow::slot_getCurPlayTime()
{
    // The answer arrives later through signal_currentPlayTime, which reaches
    // slot_updataCurPlayTime.
    mediaPlayer()->requestPlayTime(this);
}

void CVideoWindow::slot_updataCurPlayTime(QObject *pObject, QString strCurPlayTime)
{
    if (pObject == this)
        m_form.currentPlayTimeLabel->setText(strCurPlayTime);
}

void CVideoWindow::slot_playFinished(QObject *pObject, QString strCurPlayTime)
{
    if (pObject != this)
        return;
    setPlayLook(false);
    m_pTimer->stop();
    // With playing false and finished true, the next button press restarts the video.
    m_bPlayFinished = true;
    m_bPlaying = false;
    m_form.currentPlayTimeLabel->setText(strCurPlayTime);
}

void CVideoWindow::slot_closeVideo()
{
    m_bPlayFinished = false;
    // Hidden, not closed: a close would come back here through event().
    hide();
    m_pTimer->stop();
    mediaPlayer()->stopPlay(this);
    emit signal_closeVideo(m_nIndex);
}

void CVideoWindow::slot_changeSize(QString width, QString height)
{
    bool widthOk = false;
    bool heightOk = false;
    float w = width.toFloat(&widthOk);
    float h = height.toFloat(&heightOk);
    // A size of nothing would divide by zero below and shrink the window
    // to its bar; the window keeps its size instead.
    if (!widthOk || !heightOk || !(w >= 1) || !(h >= 1) || !qIsFinite(w) || !qIsFinite(h))
        return;
    const int titleHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const float maxW = available.width() - dpiScaleInt(20);
    const float maxH = available.height() - dpiScaleInt(60) - titleHeight;
    // Example, where dpiScaleInt returns its argument: on a 1920×1040 work area with a 30-pixel
    // title bar, maxW is 1900 and maxH 950. A 3800×1000 video is bound by width (2 against 1.05)
    // and becomes 1900×500.
    if (w / maxW > 1 || h / maxH > 1) {
        if (w / maxW > h / maxH) {
            h = maxW * h / w;
            w = maxW;
        } else {
            w = maxH * w / h;
            h = maxH;
        }
    }
    // A very wide video can scale to less than one pixel high, so the height is kept at 1 or more.
    const QSize playSize(int(w), qMax(1, int(h)));
    // The play area's first minimum would keep a small video stretched.
    m_form.playWidget->setMinimumSize(playSize);
    layout()->activate();
    m_form.playWidget->resize(playSize);
    resize(playSize.width(), dpiScaleInt(kControlBarHeight) + playSize.height());
    showCover();
    // Centred on the work area, with the title bar and a small margin taken off the height.
    move((available.width() - this->width()) / 2,
         (available.height() - this->height() - titleHeight - dpiScaleInt(10)) / 2);
}

bool CVideoWindow::event(QEvent *event)
{
    // A close from the title bar goes through slot_closeVideo, so playback stops and the signal is
    // sent before the default handling runs.
    if (event->type() == QEvent::Close)
        slot_closeVideo();
    return QWidget::event(event);
}

bool CVideoWindow::eventFilter(QObject *watched, QEvent *event)
{
    return QWidget::eventFilter(watched, event);
}

void CVideoWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The player redraws a paused frame at the play area's new size.
    mediaPlayer()->refreshPausedFrame(width(), height() - dpiScaleInt(kControlBarHeight));
}

void CVideoWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}

void CVideoWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_form.retranslateUi(this);
}

void CVideoWindow::setPlayLook(bool running)
{
    m_form.pausePlayBtn->setStyleSheet(running ? kPauseLook : kPlayLook);
}

void CVideoWindow::showCover()
{
    QLabel *area = m_form.playWidget;
    const QPixmap cover(m_strCoverPath);
    // The cover fills the whole area, ignoring its aspect ratio. With no readable cover, the area
    // is cleared.
    area->setPixmap(cover.isNull() ? QPixmap()
                                   : cover.scaled(area->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

QString CVideoWindow::refusalOf(const QString &path)
{
    const QFileInfo file(path);
    // Existence is checked first because a missing file's canonical path is empty, which would
    // otherwise read as a file outside the folder.
    if (path.isEmpty() || !file.isFile() || !file.isReadable())
        return tr("视频文件不存在或无法读取");
    if (!liesInside(path, userFolder()))
        return tr("视频文件不在您的文件夹中，不能播放");
    return QString();
}

void CVideoWindow::showRefusal(const QString &reason)
{
    m_bPlaying = false;
    setPlayLook(false);
    m_pTimer->stop();
    m_form.playWidget->setPixmap(QPixmap());
    // The reason is shown in the play area in place of any cover.
    m_form.playWidget->setText(reason);
}
