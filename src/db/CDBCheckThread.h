#pragma once

#include <QString>
#include <QThread>

// Runs SQLite's quick integrity check on a user's localDataNew.db and, for an
// agent user, on agentDataNew.db, off the starter's thread, and reports one
// result code. The object deletes itself once the thread has finished, so the
// starter drops its pointer when the result arrives and makes a new object
// for the next check.
class CDBCheckThread : public QThread
{
    Q_OBJECT

public:
    // The result codes: one bit per damaged file.
    enum EResult {
        ResultSound = 0,
        ResultLocalDamaged = 1,
        ResultAgentDamaged = 2,
        ResultBothDamaged = ResultLocalDamaged | ResultAgentDamaged,
    };

    explicit CDBCheckThread(QObject *parent = nullptr);
    ~CDBCheckThread() override;

    // dataFolder holds localDataNew.db; agentFolder names its sub-folder with
    // agentDataNew.db, empty when the user has none. Only the first call
    // starts a check.
    void startCheck(const QString &dataFolder, const QString &agentFolder);

signals:
    void signal_dbCheckResult(int nResult);

protected:
    void run() override;

private:
    QString m_dataFolder;
    QString m_agentFolder;
    bool m_started = false;
};
