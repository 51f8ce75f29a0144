/*
 * Carries out configuration writes on a thread of its own. The public calls emit signals that are
 * connected, queued, to slots of this object, which lives on that thread, so requests run one at a
 * time in the order they were emitted. Each request opens a fresh QSettings in ini format, applies
 * its change, syncs and logs any failure. The destructor posts quit() behind the pending requests
 * and waits up to 10 s. The static apply functions do the same work on the caller's thread.
 */
#include "CModifyConfigFile.h"

#include "CLogManger.h"
#include "CRegistryStore.h"

#include <QSettings>
#include <QThread>

#include <memory>

namespace {

constexpr int kIniType = 1;
constexpr int kNativeType = 0;
// Writes are small; a stop that takes longer than this means the disk hangs,
// and the process must still be able to exit.
constexpr int kStopTimeoutMs = 10000;

// Type 1 stays 1; any other value, such as 2 or -1, becomes 0, the native store.
int normalisedType(int type)
{
    return type == kIniType ? kIniType : kNativeType;
}

std::unique_ptr<QSettings> openSettings(const QString &path, int type)
{
    // The native type maps the path through CRegistryStore. Both cases use ini format with UTF-8,
    // so values are written the same way in either store.
    const QString file = type == kIniType ? path : CRegistryStore::settingsPath(path);
    auto settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    settings->setIniCodec("UTF-8");
    return settings;
}

void syncAndReport(QSettings &settings, const char *operation)
{
    // sync() writes at once rather than when the QSettings is destroyed, so status() can be
    // checked and reported right here.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        LOG_ERROR << "CModifyConfigFile::" << operation << " ERROR, cannot write "
                  << settings.fileName() << ",status=" << int(settings.status());
    }
}

} // namespace

CModifyConfigFile::CModifyConfigFile()
    : m_thread(new QThread)
{
    m_thread->setObjectName(QStringLiteral("ConfigWriter"));
    // Moved before the thread starts and before the connections are made, so the slots always run
    // on the writer thread.
    moveToThread(m_thread);
    m_thread->start();
    // Queued explicitly, so a request emitted from the writer thread itself is posted and runs
    // after the current one instead of inside it.
    connect(this, &CModifyConfigFile::signal_changeConfigValue, this,
            &CModifyConfigFile::slot_changeConfigValue, Qt::QueuedConnection);
    connect(this, &CModifyConfigFile::signal_changeConfigValues, this,
            &CModifyConfigFile::slot_changeConfigValues, Qt::QueuedConnection);
    connect(this, &CModifyConfigFile::signal_removeConfigKey, this,
            &CModifyConfigFile::slot_removeConfigKey, Qt::QueuedConnection);
}

CModifyConfigFile::~CModifyConfigFile()
{
    // quit() is posted behind the queued requests rather than called
    // directly, so every write asked for before the stop is carried out.
    QThread *thread = m_thread;
    // The lambda runs on the writer thread in event order, so quit() takes effect only after the
    // earlier requests.
    QMetaObject::invokeMethod(this, [thread] { thread->quit(); }, Qt::QueuedConnection);
    // After 10 s the thread is terminated, possibly in the middle of a write, and then joined.
    if (!m_thread->wait(QDeadlineTimer(kStopTimeoutMs))) {
        LOG_ERROR << "CModifyConfigFile::~CModifyConfigFile ERROR, writer thread did not stop";
        m_thread->terminate();
        m_thread->wait();
    }
    delete m_thread;
}

void CModifyConfigFile::waitForPendingWrites()
{
    // Queued behind every request asked for so far.
    QMetaObject::invokeMethod(this, [] {}, Qt::BlockingQueuedConnection);
}

void CModifyConfigFile::changeConfigValue(const QString &path, const QString &key,
                                          const QVariant &value, int type)
{
    emit signal_changeConfigValue(path, key, value, normalisedType(type));
}

void CModifyConfigFile::changeConfigValues(const QString &path, const QVariantMap &keyValueMap, int type)
{
    emit signal_changeConfigValues(path, keyValueMap, normalisedType(type));
}

void CModifyConfigFile::removeConfigKey(const QString &path, const QString &key, int type)
{
    emit signal_removeConfigKey(path, key, normalisedType(type));
}

void CModifyConfigFile::slot_changeConfigValue(const QString &strConfigFilePath, const QString &strKey,
                                               const QVariant &newValue, int nType)
{
    applyValue(strConfigFilePath, strKey, newValue, nType);
}

void CModifyConfigFile::slot_changeConfigValues(const QString &strConfigFilePath,
                                                const QVariantMap &keyValueMap, int nType)
{
    applyValues(strConfigFilePath, keyValueMap, nType);
}

void CModifyConfigFile::slot_removeConfigKey(const QString &strConfigFilePath, const QString &strKey,
                                             int nType)
{
    applyRemoval(strConfigFilePath, strKey, nType);
}

void CModifyConfigFile::applyValue(const QString &path, const QString &key, const QVariant &value, int type)
{
    auto settings = openSettings(path, type);
    settings->setValue(key, value);
    syncAndReport(*settings, "changeConfigValue");
}

void CModifyConfigFile::applyValues(const QString &path, const QVariantMap &keyValueMap, int type)
{
    auto settings = openSettings(path, type);
    // QVariantMap iterates in key order. Empty keys are skipped, and a single sync covers all the
    // values.
    for (auto it = keyValueMap.cbegin(); it != keyValueMap.cend(); ++it) {
        if (!it.key().isEmpty())
            settings->setValue(it.key(), it.value());
    }
    syncAndReport(*settings, "changeConfigValues");
}

void CModifyConfigFile::applyRemoval(const QString &path, const QString &key, int type)
{
    auto settings = openSettings(path, type);
    // QSettings also removes the key's subkeys; an empty key removes every key of the current
    // group.
    settings->remove(key);
    syncAndReport(*settings, "removeConfigKey");
}
