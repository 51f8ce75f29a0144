#pragma once

#include "CGlobalData.h"
#include "CLogFileWriter.h"
#include "CLogThread.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The program's log as start-up builds it — a writer on a file in a temporary
// folder and a running log thread, published in a global data object — so a
// test can read what the code under test logged.
class CTestLog
{
public:
    CTestLog();
    // The log of a global data the test has published itself: the data
    // stays published and lets go of the log when this object goes.
    explicit CTestLog(CGlobalData &target);
    ~CTestLog();

    CTestLog(const CTestLog &) = delete;
    CTestLog &operator=(const CTestLog &) = delete;

    // Stops the thread once every queued line is written and returns the file.
    QString finish();
    QStringList finishLines();

    QString path() const { return m_path; }
    CGlobalData &data() { return m_target ? *m_target : m_data; }
    CLogFileWriter &writer() { return m_writer; }
    CLogThread &thread() { return m_thread; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    CGlobalData m_data;
    CLogFileWriter m_writer;
    CLogThread m_thread;
    CGlobalData *m_target = nullptr;
};
