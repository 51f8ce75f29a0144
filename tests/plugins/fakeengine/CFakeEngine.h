#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QLocalServer>
#include <QMultiHash>
#include <QObject>
#include <QPointer>

class QLocalSocket;

// The VoIP engine as the tests need it. Every line a client sends is
// appended to the file named by ORVANE_FAKEENGINE_LOG; the file named by
// ORVANE_FAKEENGINE_SCRIPT holds the answers, one per line:
//     <result line>                    written as soon as a client connects
//     on <messagetype>: <result line>  written after each such command
// The bare line "quit" ends the program.
class CFakeEngine : public QObject
{
    Q_OBJECT

public:
    explicit CFakeEngine(QObject *parent = nullptr);

    // Listens on the socket path; false when it cannot.
    bool listen(const QString &socketPath);

private slots:
    void slot_newConnection();
    void slot_readyRead();

private:
    void loadScript(const QString &path);
    void handleLine(const QByteArray &line);
    void answer(const QList<QByteArray> &lines);

    QLocalServer m_server;
    QPointer<QLocalSocket> m_client;
    QByteArray m_pending;
    QFile m_log;
    QList<QByteArray> m_onConnect;
    QMultiHash<QByteArray, QByteArray> m_onCommand;
};
