#include "DBUpdateNamePinyin.h"

#include "DBSignalSender.h"
#include "DBUpdateNamePinyinObject.h"

#include <QMutexLocker>

DBUpdateNamePinyin::DBUpdateNamePinyin(QObject *parent)
    : QThread(parent)
{
    // Queued to the thread this object belongs to, which deletes it only
    // after the run has returned.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

DBUpdateNamePinyin::~DBUpdateNamePinyin()
{
    wait();
}

void DBUpdateNamePinyin::startUpdate(const QString &dataBasePath, DBSignalSender *sender, int type)
{
    QMutexLocker locker(&m_mutex);
    m_dataBasePath = dataBasePath;
    m_sender = sender;
    m_type = type;
    // The announcement is queued to the receivers before finished() is, so
    // the sender outlives it.
    if (sender)
        connect(this, &QThread::finished, sender, &QObject::deleteLater);
    start();
}

void DBUpdateNamePinyin::run()
{
    QString dataBasePath;
    DBSignalSender *sender = nullptr;
    int type = -1;
    {
        QMutexLocker locker(&m_mutex);
        dataBasePath = m_dataBasePath;
        sender = m_sender;
        type = m_type;
    }
    DBUpdateNamePinyinObject work;
    work.updateNamePinyin(dataBasePath, sender, type);
}
