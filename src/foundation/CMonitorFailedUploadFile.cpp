/*
 * Keeps failed monitor uploads in an XML file: a MonitorLogs root holds one MonitorLog element per
 * upload, with sign, logData, url and Async attributes. Each of append, remove and load holds a
 * lock file beside the XML for the whole operation and parses the file through read. Append and
 * remove then rewrite it through write, which replaces the file only on commit. An upload is
 * identified by its sign and body together, while the url and async flag are carried without being
 * compared.
 */
#include "CMonitorFailedUploadFile.h"

#include "CLogManger.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const char ROOT_NAME[] = "MonitorLogs";
const char ENTRY_NAME[] = "MonitorLog";
const char SIGN_ATTRIBUTE[] = "sign";
const char BODY_ATTRIBUTE[] = "logData";
const char URL_ATTRIBUTE[] = "url";
const char ASYNC_ATTRIBUTE[] = "Async";

// Another client process holds the lock only while it rewrites the file.
const int LOCK_WAIT_MS = 2000;

// Collects only the direct MonitorLog children of the root, in document order, and skips other
// elements. Because they are gathered into a list first, callers can remove children while walking
// the list.
QList<QDomElement> entries(const QDomElement &root)
{
    QList<QDomElement> found;
    for (QDomElement entry = root.firstChildElement(QLatin1String(ENTRY_NAME)); !entry.isNull();
         entry = entry.nextSiblingElement(QLatin1String(ENTRY_NAME)))
        found.append(entry);
    return found;
}

// Two entries are the same upload when both sign and body match exactly; url and Async play no
// part.
bool isEntryOf(const QDomElement &entry, const CMonitorUploadItem &item)
{
    return entry.attribute(QLatin1String(SIGN_ATTRIBUTE)) == item.sign
        && entry.attribute(QLatin1String(BODY_ATTRIBUTE)) == item.body;
}

// Holds the file's lock for one operation; logs when another process keeps it.
class CFileLock
{
public:
    explicit CFileLock(const QString &filePath)
        : m_lock(filePath + QLatin1String(".lock"))
    {
        // Waits up to LOCK_WAIT_MS (two seconds). QLockFile releases the lock when this object is
        // destroyed, so the lock spans exactly one append, remove or load.
        m_locked = m_lock.tryLock(LOCK_WAIT_MS);
        if (!m_locked)
            LOG_WARN << "CMonitorFailedUploadFile ERROR, file locked by another process,"
                     << filePath;
    }
    bool isLocked() const { return m_locked; }

private:
    QLockFile m_lock;
    bool m_locked = false;
};

} // namespace

CMonitorFailedUploadFile::CMonitorFailedUploadFile(const QString &queueFolderName)
    : m_queueFolderName(queueFolderName)
{
}

QString CMonitorFailedUploadFile::folderPath() const
{
    const QString dataLocation =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // cleanPath drops the trailing slash when the queue folder name is empty, so the default
    // folder ends in "FailMonitorLog".
    return QDir::cleanPath(QDir(dataLocation).absolutePath() + QLatin1String("/FailMonitorLog/")
                           + m_queueFolderName);
}

QString CMonitorFailedUploadFile::filePath() const
{
    return folderPath() + QLatin1String("/failMonitorLog.xml");
}

bool CMonitorFailedUploadFile::append(const CMonitorUploadItem &item)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folderPath())) {
        LOG_WARN << "CMonitorFailedUploadFile::append ERROR, cannot create," << folderPath();
        return false;
    }
    CFileLock lock(filePath());
    if (!lock.isLocked())
        return false;

    QDomDocument document;
    // Only a file that exists but cannot be opened stops the append; a missing or unparsable file
    // is replaced below by an empty root.
    const ReadResult result = read(document);
    if (result == ReadResult::Unreadable)
        return false;
    if (result != ReadResult::Parsed) {
        // A missing or damaged file starts afresh.
        document.clear();
        document.appendChild(document.createElement(QLatin1String(ROOT_NAME)));
    }
    QDomElement root = document.documentElement();
    const QList<QDomElement> stored = entries(root);
    // Once MaxEntries (1000) entries are stored, append returns false at once, before the
    // duplicate check below.
    if (stored.size() >= MaxEntries) {
        LOG_WARN << "CMonitorFailedUploadFile::append, file full, upload dropped, sign="
                 << item.sign;
        return false;
    }
    for (const QDomElement &entry : stored) {
        // A duplicate counts as success without any write, so the file stays as it was.
        if (isEntryOf(entry, item))
            return true;
    }
    QDomElement entry = document.createElement(QLatin1String(ENTRY_NAME));
    entry.setAttribute(QLatin1String(SIGN_ATTRIBUTE), item.sign);
    entry.setAttribute(QLatin1String(BODY_ATTRIBUTE), item.body);
    entry.setAttribute(QLatin1String(URL_ATTRIBUTE), item.url);
    entry.setAttribute(QLatin1String(ASYNC_ATTRIBUTE),
                       item.asynchronous ? QStringLiteral("1") : QStringLiteral("0"));
    root.appendChild(entry);
    return write(document);
}

bool CMonitorFailedUploadFile::remove(const CMonitorUploadItem &item)
{
    // Without the folder there can be no file, so nothing is locked or created and the result is
    // false.
    if (!QFileInfo::exists(folderPath()))
        return false;
    CFileLock lock(filePath());
    if (!lock.isLocked())
        return false;

    QDomDocument document;
    if (read(document) != ReadResult::Parsed)
        return false;
    QDomElement root = document.documentElement();
    // entries returns a separate list of element handles, so removing children inside the loop
    // does not disturb the walk; every matching entry is removed, not only the first.
    for (const QDomElement &entry : entries(root)) {
        if (isEntryOf(entry, item))
            root.removeChild(entry);
    }
    // The file is rewritten even when nothing matched; the result reports whether the write
    // succeeded, not whether an entry was found.
    return write(document);
}

QList<CMonitorUploadItem> CMonitorFailedUploadFile::load() const
{
    QList<CMonitorUploadItem> items;
    if (!QFileInfo::exists(folderPath()))
        return items;
    CFileLock lock(filePath());
    if (!lock.isLocked())
        return items;

    QDomDocument document;
    if (read(document) != ReadResult::Parsed)
        return items;
    for (const QDomElement &entry : entries(document.documentElement())) {
        CMonitorUploadItem item;
        item.url = entry.attribute(QLatin1String(URL_ATTRIBUTE));
        item.body = entry.attribute(QLatin1String(BODY_ATTRIBUTE));
        // Async is written as "1" or "0"; any text that does not read as a non-zero integer loads
        // as synchronous.
        item.asynchronous = entry.attribute(QLatin1String(ASYNC_ATTRIBUTE)).toInt() != 0;
        item.sign = entry.attribute(QLatin1String(SIGN_ATTRIBUTE));
        items.append(item);
    }
    return items;
}

CMonitorFailedUploadFile::ReadResult CMonitorFailedUploadFile::read(QDomDocument &document) const
{
    QFile file(filePath());
    if (!file.exists())
        return ReadResult::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_WARN << "CMonitorFailedUploadFile ERROR, cannot read," << filePath();
        return ReadResult::Unreadable;
    }
    if (!document.setContent(&file))
        return ReadResult::Unparsable;
    return ReadResult::Parsed;
}

bool CMonitorFailedUploadFile::write(QDomDocument &document) const
{
    // The declaration is written afresh, whatever the file held before.
    for (QDomNode node = document.firstChild(); !node.isNull();) {
        const QDomNode next = node.nextSibling();
        if (node.isProcessingInstruction())
            document.removeChild(node);
        node = next;
    }
    // Inserting before the first child puts the declaration ahead of the root element, or alone in
    // an empty document.
    document.insertBefore(document.createProcessingInstruction(
                              QStringLiteral("xml"),
                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")),
                          document.firstChild());

    // QSaveFile writes to a temporary file and renames it over the target only on commit, so a
    // failed write leaves the previous file in place.
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        LOG_WARN << "CMonitorFailedUploadFile ERROR, cannot write," << filePath();
        return false;
    }
    // Child elements are indented by four spaces.
    file.write(document.toByteArray(4));
    if (!file.commit()) {
        LOG_WARN << "CMonitorFailedUploadFile ERROR, write failed," << filePath();
        return false;
    }
    return true;
}
