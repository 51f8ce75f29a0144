#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTimer>

class QSocketNotifier;

// Plays nothing, but speaks MPlayer's slave protocol for the commands the
// client's media player sends, and records what it was started with and told.
//
// Environment:
//   ORVANE_FAKEPLAYER_LOG       file that receives "pid", "arg", "cmd" and "event"
//                               lines (kind, a tab, the text), appended
//   ORVANE_FAKEPLAYER_LENGTH    length of the media in seconds (default 10; 0: not known)
//   ORVANE_FAKEPLAYER_DELAY_MS  delay of every answer (default 0)
//   ORVANE_FAKEPLAYER_SIZE      picture size printed for a start with -wid (default 640x480)
//   ORVANE_FAKEPLAYER_FAIL      "start": report that the file cannot be played and exit with 1
class CFakePlayer : public QObject
{
    Q_OBJECT

public:
    explicit CFakePlayer(const QStringList &arguments, QObject *parent = nullptr);

    // Returns the exit code when the player ends at once, -1 when it runs.
    int start();

private:
    void slot_readInput();
    void slot_mediaEnded();

    void handleCommand(const QString &line);
    void setPaused(bool paused);
    void quit(int exitCode);
    void answer(const QByteArray &line);
    void print(const QByteArray &line);
    void log(const char *kind, const QString &text);
    double positionSeconds() const;

    QStringList m_arguments;
    QFile m_log;
    QSocketNotifier *m_input = nullptr;
    QByteArray m_pending;
    QTimer m_endTimer;
    QElapsedTimer m_clock;
    qint64 m_playedMsecs = 0;
    qint64 m_lengthMsecs = 10000;
    int m_delayMsecs = 0;
    bool m_idle = false;
    bool m_hasMedia = false;
    bool m_paused = false;
};
