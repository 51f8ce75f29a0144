#pragma once

#include <QList>

class QTranslator;

// The process-wide objects start-up creates and hands to the global data,
// and their end after the event loop. Apart from the monitor logger and the
// configuration writer they live until the process ends.
class CProcessServices
{
public:
    CProcessServices() = delete;

    // The global data, published, holding the translators.
    static void createGlobalData(const QList<QTranslator *> &translators);
    // The log file "Debug.log" in the log folder (created when missing) and
    // the log thread, started; from here on lines reach the file.
    static void openLog();
    // The monitor logger (with the start time stamp), the server settings,
    // the passport object and the configuration writer, in that order.
    static void createServices();
    // After the event loop: unloads the plug-ins, lets the translators go,
    // deletes the monitor logger, carries out the queued configuration
    // writes, then writes every queued log line and closes the log.
    static void shutdown();

private:
    static void closeLog();
};
