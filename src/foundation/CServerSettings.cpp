/*
 * Plain storage for the values the server announces: each setter overwrites one member and its
 * getter returns it, with no signal, check or persistence.
 */
#include "CServerSettings.h"

CServerSettings::CServerSettings(QObject *parent)
    : QObject(parent)
{
}

CServerSettings::~CServerSettings() = default;

void CServerSettings::setFirstFlag(bool value)
{
    m_firstFlag = value;
}

bool CServerSettings::getFirstFlag() const
{
    return m_firstFlag;
}

void CServerSettings::setFileTransferMaxSize(qint64 size)
{
    // Stored as given; zero or a negative size is not rejected here.
    m_fileTransferMaxSize = size;
}

qint64 CServerSettings::getFileTransferMaxSize() const
{
    return m_fileTransferMaxSize;
}

void CServerSettings::setMucMaxMembers(qint64 count)
{
    m_mucMaxMembers = count;
}

qint64 CServerSettings::getMucMaxMembers() const
{
    return m_mucMaxMembers;
}

void CServerSettings::setSecondFlag(bool value)
{
    m_secondFlag = value;
}

bool CServerSettings::getSecondFlag() const
{
    return m_secondFlag;
}
