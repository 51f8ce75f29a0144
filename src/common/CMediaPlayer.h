#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTimer>

class QProcess;

// Plays one audio or video file at a time through an external MPlayer running
// in slave mode: commands go to the player's standard input as text lines, the
// answers come back on its merged output. One instance serves the whole
// process. Each start names the caller's object, the owner; only the owner can
// pause, stop or query the playback, and every signal carries the owner so a
// listener can tell whether the notice concerns it.
//
// The dialog is never shown; it only owns the player process and the timers.
class CMediaPlayer : public QDialog
{
    Q_OBJECT

public:
    static CMediaPlayer *instance();
    // Ends the player process this program started, if there is one, and
    // waits for it to be gone; no other process is touched, whatever its
    // name. True when a player was running. Makes no instance.
    static bool endStartedPlayer();
    ~CMediaPlayer() override;

    // Names the player program to use instead of looking for it (tests,
    // packagers). An empty path restores the search.
    static void setPlayerProgram(const QString &path);
    // The player a start would use: the program named above, else "mplayer"
    // in the program folder's "Player" folder, else "mplayer" on PATH. Empty
    // when none is found.
    static QString findPlayer();

    // "mm:ss" of a time in milliseconds, as the playing signals carry it.
    static QString timeText(double msecs);

    void setPlayItem(const QString &id, const QString &filePath);
    // windowId 0 plays audio without a window; rotation counts quarter turns.
    bool startPlay(QObject *owner, qint64 windowId, int rotation);
    bool pausePlay(QObject *owner);
    void stopPlay(QObject *owner);
    void requestPlayTime(QObject *owner);
    void setDuration(const QString &seconds);
    bool isPlaying() const;
    void resetPause();
    void refreshPausedFrame(int width, int height);
    void notifyStopCurrent();
    void setExtraText(const QString &text);
    QString extraText() const;

signals:
    void signal_playing_time(QObject *pObject, QString filePath, QString strPercent);
    void signal_stopOther(QObject *pObject, QString id);
    void signal_currentPlayTime(QObject *pObject, QString strCurPlayTime);
    void signal_videoPlayFinished(QObject *pObject, QString strCurPlayTime);
    void signal_changSize(QString, QString);

public slots:
    void back_message_slots();
    void slot_UpdatePos();
    void slot_PlayFinish();
    void slot_finishVideo(int iExitCode);

private:
    CMediaPlayer();

    void takeOwnership(QObject *owner);
    bool launchPlayer(qint64 windowId, int rotation);
    QStringList playerArguments(qint64 windowId, int rotation) const;
    void readSizeLine(const QString &line);
    void endStartedPlayback();
    void failStart(QObject *owner);
    void dropProcess();
    void writeCommand(const char *command);
    void startEndTimer(double msecs);
    bool isOwnerPlaying(QObject *owner) const;

    QString m_filePath;
    QString m_itemId;
    QString m_playerPath;
    QProcess *m_process = nullptr;
    bool m_playing = false;
    QTimer m_posTimer;
    QTimer m_endTimer;
    double m_length = 0;
    double m_presetLength = 0;
    double m_position = 0;
    double m_elapsed = 0;
    qint64 m_percent = 0;
    QObject *m_owner = nullptr;
    bool m_video = false;
    bool m_paused = false;
    QString m_extraText;
    bool m_sizePending = false;
};
