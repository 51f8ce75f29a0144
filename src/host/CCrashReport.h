#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QuaZip;

// The program's crash report. During a run it installs the crash guard,
// which writes the dump and a private note with the signed-in user's sign-on
// values when the process dies of a fatal signal. Nothing more can safely
// happen inside a signal handler, so the rest waits for the next start:
// the log and the dump are packed into "orvaneimDump.zip", copied to the
// program folder, and the log uploader "Stelby" beside the program is
// started with the sign-on values of the run that crashed.
//
// The note is the crash marker: it exists from a crash until the next start
// has reported it, and is deleted before anything else is done with it.
// GUI thread only.
class CCrashReport : public QObject
{
    Q_OBJECT

public:
    // Empty folders mean the defaults: defaultLogFolder() and the folder of
    // the running program.
    explicit CCrashReport(const QString &logFolder = QString(), const QString &programFolder = QString(),
                          QObject *parent = nullptr);

    // Qt's data location + "/IMLog", the folder of the running log file.
    static QString defaultLogFolder();

    // Arms the crash guard for this run and from now on keeps its note equal
    // to the current sign-on values. False when the guard could not be
    // installed.
    bool installGuard();
    // At start-up, once the log is open (it logs the crash marker and any
    // failure to pack or to start the uploader): when the previous run
    // crashed, packs its files and starts the uploader with that run's
    // sign-on values. True when there was a crash to report.
    bool reportPreviousCrash();
    // The zip of the log copy and the dump, copied to the program folder;
    // true when the zip was completed and copied. Like the dump, the zip and
    // its copy are readable by the user only (0600) from their creation on.
    bool packCrashFiles();

    QString logFolder() const { return m_logFolder; }
    QString programFolder() const { return m_programFolder; }
    QString dumpPath() const;
    QString notePath() const;
    QString logPath() const;
    QString logCopyPath() const;
    QString zipPath() const;
    QString programZipPath() const;
    QString uploaderPath() const;

    // The signed-in user's sign-on values in the form the note keeps them;
    // empty values before sign-in.
    static QByteArray signOnNote();
    // The uploader's five arguments, each label followed by its value; an
    // empty or unreadable note gives the labels with empty values.
    static QStringList uploaderArguments(const QByteArray &note);

public slots:
    // Hands the sign-on values to the crash guard when they changed. The
    // passport object tells nobody of a change, so a timer asks.
    void refreshSignOnNote();

private:
    bool addZipEntry(QuaZip &zip, const QString &path) const;
    void startUploader(const QStringList &arguments) const;

    QString m_logFolder;
    QString m_programFolder;
    QTimer m_refreshTimer;
    QByteArray m_note;
    bool m_noteSet = false;
};
