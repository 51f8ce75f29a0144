/*
 * Installs CCrashGuard with a dump path and a sign-on note path in the log folder, and on a later
 * start turns what the guard left into a zip handed to a separate uploader. While running, a
 * one-second timer serialises the current sign-on values and passes them to the guard only when
 * they have changed. reportPreviousCrash reads and deletes the note, packs a log copy and the dump
 * into a private zip, copies that zip beside the program and starts the uploader detached, with
 * the values as labelled arguments. The note is a versioned QDataStream of four texts.
 */
#include "CCrashReport.h"

#include "CCrashGuard.h"
#include "CGlobalData.h"
#include "CLogManger.h"
#include "CPassportLoginServer.h"
#include "CPrivateFile.h"
#include "CommonFun.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextCodec>

#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>
#include <quazip5/quazipnewinfo.h>

namespace {

constexpr int kRefreshIntervalMs = 1000;
// Written first in every note; a note carrying any other value is read as having no values.
constexpr quint32 kNoteVersion = 1;
constexpr qint64 kCopyChunk = 64 * 1024;
// Set on the zip only when QTextCodec knows this name; otherwise QuaZip keeps its own default for
// entry names.
const char kZipNameCodec[] = "IBM866";

// The order of the note's values and of the uploader's labels.
enum SignOnValue { AuthId, Tgc, Rem, UserJid, SignOnValueCount };

// An empty folder falls back; either way the result is absolute, with a relative name resolved
// against the current directory.
QString folderOrDefault(const QString &folder, const QString &fallback)
{
    return QDir(folder.isEmpty() ? fallback : folder).absolutePath();
}

QStringList readSignOnValues(const QByteArray &note)
{
    QDataStream stream(note);
    stream.setVersion(QDataStream::Qt_5_15);
    quint32 version = 0;
    stream >> version;
    if (version != kNoteVersion)
        return QStringList();
    // Texts one by one: a list's count read from a damaged note could ask
    // for any amount of memory, a text's length cannot.
    QStringList values;
    for (int i = 0; i < SignOnValueCount && stream.status() == QDataStream::Ok; ++i) {
        QString value;
        stream >> value;
        values << value;
    }
    // A short note fails the status check and trailing bytes fail atEnd, so only a note with
    // exactly four texts after the version is accepted.
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return QStringList();
    return values;
}

void removeIfExists(const QString &path)
{
    if (QFile::exists(path))
        QFile::remove(path);
}

// Fails on an empty read before the end as well as on a short write, so a stalled input ends the
// copy instead of looping.
bool copyAll(QIODevice &in, QIODevice &out)
{
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kCopyChunk);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

// The zip holds the log and the dump, so its copy is as private as they are.
bool copyPrivately(const QString &from, const QString &to)
{
    QFile in(from);
    QFile out;
    if (!in.open(QIODevice::ReadOnly) || !CPrivateFile::create(out, to))
        return false;
    // flush counts toward success, so buffered bytes that cannot be written fail the copy, and a
    // failed copy is removed.
    const bool copied = copyAll(in, out) && out.flush();
    out.close();
    if (!copied)
        QFile::remove(to);
    return copied;
}

} // namespace

CCrashReport::CCrashReport(const QString &logFolder, const QString &programFolder, QObject *parent)
    : QObject(parent)
    , m_logFolder(folderOrDefault(logFolder, defaultLogFolder()))
    , m_programFolder(folderOrDefault(programFolder, QCoreApplication::applicationDirPath()))
{
    m_refreshTimer.setInterval(kRefreshIntervalMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &CCrashReport::refreshSignOnNote);
}

QString CCrashReport::defaultLogFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).absolutePath()
        + QStringLiteral("/IMLog");
}

QString CCrashReport::dumpPath() const
{
    return m_logFolder + QStringLiteral("/OrvaneIM.dmp");
}

QString CCrashReport::notePath() const
{
    return m_logFolder + QStringLiteral("/OrvaneIM.signon");
}

QString CCrashReport::logPath() const
{
    return m_logFolder + QStringLiteral("/Debug.log");
}

QString CCrashReport::logCopyPath() const
{
    return m_logFolder + QStringLiteral("/Debug_backup.log");
}

QString CCrashReport::zipPath() const
{
    return m_logFolder + QStringLiteral("/orvaneimDump.zip");
}

QString CCrashReport::programZipPath() const
{
    return m_programFolder + QStringLiteral("/orvaneimDump.zip");
}

QString CCrashReport::uploaderPath() const
{
    return m_programFolder + QStringLiteral("/Stelby");
}

bool CCrashReport::installGuard()
{
    // The guard is given paths inside this folder, so the folder must exist first.
    QDir().mkpath(m_logFolder);
    if (!CCrashGuard::install(dumpPath(), notePath())) {
        LOG_ERROR << "CCrashReport: the crash guard could not be installed";
        return false;
    }
    // Cleared so that the first refresh passes the note to the guard even when it equals a stale
    // m_note.
    m_noteSet = false;
    refreshSignOnNote();
    m_refreshTimer.start();
    return true;
}

void CCrashReport::refreshSignOnNote()
{
    const QByteArray note = signOnNote();
    if (m_noteSet && note == m_note)
        return;
    // Values too long for the guard must not leave older ones in place.
    if (!CCrashGuard::setNote(note))
        CCrashGuard::setNote(QByteArray());
    m_note = note;
    m_noteSet = true;
}

QByteArray CCrashReport::signOnNote()
{
    QStringList values;
    const CGlobalData *data = CGlobalData::instance();
    // Without global data or a passport the three sign-on values are empty texts, so the note
    // always holds four texts.
    const CPassportLoginServer *passport = data ? data->getPassportLoginServer() : nullptr;
    if (passport)
        values << passport->getImAuthId() << passport->getIMTGC() << passport->getImIdsRMe();
    else
        values << QString() << QString() << QString();
    values << CommonFun::getMyJid();

    QByteArray note;
    QDataStream stream(&note, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream << kNoteVersion;
    for (const QString &value : qAsConst(values))
        stream << value;
    return note;
}

QStringList CCrashReport::uploaderArguments(const QByteArray &note)
{
    QStringList values = readSignOnValues(note);
    // An unreadable or empty note still gives the uploader all five labels, each with an empty
    // value.
    if (values.isEmpty())
        values = QStringList{QString(), QString(), QString(), QString()};
    return {
        QStringLiteral("authId:") + values.at(AuthId),
        QStringLiteral("tgc:") + values.at(Tgc),
        QStringLiteral("rem:") + values.at(Rem),
        QStringLiteral("userId:") + values.at(UserJid),
        QStringLiteral("userJid:") + values.at(UserJid),
    };
}

bool CCrashReport::reportPreviousCrash()
{
    QFile note(notePath());
    // Returns false only when there is no note; a failure after that point is logged and still
    // counts as a reported crash.
    if (!note.exists())
        return false;
    const QByteArray values = note.open(QIODevice::ReadOnly) ? note.readAll() : QByteArray();
    note.close();
    // The sign-on values go no further than the uploader's arguments.
    if (!note.remove())
        LOG_WARN << "CCrashReport: the crash note could not be removed: " << note.fileName();

    if (!packCrashFiles())
        LOG_WARN << "CCrashReport: the crash files could not be packed completely";
    startUploader(uploaderArguments(values));
    return true;
}

void CCrashReport::startUploader(const QStringList &arguments) const
{
    // By absolute path: a bare name would be looked up in PATH. The arguments
    // carry the sign-on cookies and are never logged.
    if (!QProcess::startDetached(uploaderPath(), arguments, m_programFolder))
        LOG_WARN << "CCrashReport: the log uploader could not be started: " << uploaderPath();
}

bool CCrashReport::packCrashFiles()
{
    // The earlier zip and log copy are removed first, so the new zip holds only files from this
    // pass.
    removeIfExists(zipPath());
    removeIfExists(logCopyPath());

    // The crash marker is written and flushed before Debug.log is copied, so the copy ends with
    // it.
    CLogManger::instance()->log(5, QStringLiteral("main:115"),
                                QStringLiteral("IM异常退出-------------------------------------"));
    CLogManger::instance()->flushLogFile();
    // If this copy fails, addZipEntry finds no file and the pack fails.
    QFile::copy(logPath(), logCopyPath());

    // Created private before QuaZip writes a byte into it.
    QFile zipFile;
    if (!CPrivateFile::create(zipFile, zipPath()))
        return false;
    QuaZip zip(&zipFile);
    if (QTextCodec::codecForName(kZipNameCodec))
        zip.setFileNameCodec(kZipNameCodec);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    // The log copy goes in before the dump, and a missing file of either one abandons the zip.
    for (const QString &path : {logCopyPath(), dumpPath()}) {
        if (!addZipEntry(zip, path)) {
            zip.close();
            return false;
        }
    }
    zip.close();
    // Checked after close, which writes the rest of the archive and can fail on its own.
    if (zip.getZipError() != UNZ_OK)
        return false;

    // Once zipped, the log copy is no longer needed; the zip stays in the log folder and a private
    // copy goes beside the program.
    removeIfExists(programZipPath());
    removeIfExists(logCopyPath());
    return copyPrivately(zipPath(), programZipPath());
}

bool CCrashReport::addZipEntry(QuaZip &zip, const QString &path) const
{
    QFile in(path);
    if (!in.exists() || !in.open(QIODevice::ReadOnly))
        return false;
    QuaZipFile entry(&zip);
    // The entry is named by file name only, and the full path supplies QuaZipNewInfo with the
    // file's times.
    if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(QFileInfo(path).fileName(), path)))
        return false;
    const bool complete = copyAll(in, entry);
    entry.close();
    return complete && entry.getZipError() == UNZ_OK && zip.getZipError() == UNZ_OK;
}
