#pragma once

#include <QObject>

// Values the server announces for the session. Nothing persists them, so
// every run starts from the defaults below.
class CServerSettings : public QObject
{
    Q_OBJECT

public:
    explicit CServerSettings(QObject *parent = nullptr);
    ~CServerSettings() override;

    void setFirstFlag(bool value);
    bool getFirstFlag() const;
    // 0 while the server's limit is unknown or its query failed.
    void setFileTransferMaxSize(qint64 size);
    qint64 getFileTransferMaxSize() const;
    // The server-wide group member limit; 0 while unknown.
    void setMucMaxMembers(qint64 count);
    qint64 getMucMaxMembers() const;
    void setSecondFlag(bool value);
    bool getSecondFlag() const;

private:
    bool m_firstFlag = true;
    qint64 m_fileTransferMaxSize = 0;
    qint64 m_mucMaxMembers = 0;
    bool m_secondFlag = false;
};
