#pragma once

#include "MessageData.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>

// The process-wide keeper of the quick-message notices. It takes notices
// and checks on a timer, but keeps no queue: there is one notice window at
// a time and it does not stack.
class CQuiclMsgNoticeMgr : public QObject
{
    Q_OBJECT

public:
    static const int checkMs = 5000;

    static CQuiclMsgNoticeMgr *instance();

    // Accepted; nothing is stored or shown.
    bool addNotice(const QString &jid, const MessageData &message);
    void startCheck();

public slots:
    void slot_timeout();

private:
    CQuiclMsgNoticeMgr();

    QMutex m_mutex;
    QTimer m_timer;
};
