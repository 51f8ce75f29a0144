#pragma once

#include "CVideoWindowForm.h"

#include <QString>
#include <QWidget>

class QTimer;

// A small window that plays a favourited feed post's video. The common media
// player drives the external player, which draws into the play area by its
// native window id and reports position, end and picture size back; the
// window only steers it and follows its reports. Only files inside the
// signed-in user's folder are played.
class CVideoWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CVideoWindow(QWidget *parent = nullptr);
    ~CVideoWindow() override;

    void resetPlayState();
    // Takes the video and shows its cover picture. False, with the reason
    // shown in the play area, when the file is missing, unreadable or lies
    // outside the user's folder; such a video is never handed to the player.
    bool setVideo(const QString &id, const QString &path, int rotate);
    WId getPlayWinId();
    void startPlayTimer();
    // Plays the video set last from its beginning and starts the play-time
    // poll. False when there is no playable video or the player fails.
    bool startVideo();

signals:
    void signal_closeVideo(int iIndex);

public slots:
    void slot_pauseOrPlayVideo();
    void slot_getCurPlayTime();
    void slot_updataCurPlayTime(QObject *pObject, QString strCurPlayTime);
    void slot_playFinished(QObject *pObject, QString strCurPlayTime);
    void slot_closeVideo();
    void slot_changeSize(QString width, QString height);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setPlayLook(bool running);
    void showCover();
    // The reason the file cannot be played, empty when it can.
    static QString refusalOf(const QString &path);
    void showRefusal(const QString &reason);

    CVideoWindowForm m_form;
    bool m_bPlaying = true;
    bool m_bPlayFinished = false;
    QTimer *m_pTimer = nullptr;
    QString m_strVideoPath;
    QString m_strVideoId;
    int m_nRotate = 0;
    // Nothing assigns another index; the signal carries 0.
    int m_nIndex = 0;
    QString m_strCoverPath;
};
