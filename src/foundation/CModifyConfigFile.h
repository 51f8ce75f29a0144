#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QSettings;
class QThread;

// Carries out every configuration write of the process on a thread of its
// own, one request at a time in the order they were made, syncing each at once.
// Type 1 means an ini file; any other type the native store (on Linux an ini
// file per registry key, see CRegistryStore).
class CModifyConfigFile : public QObject
{
    Q_OBJECT

public:
    CModifyConfigFile();
    // Carries out the requests still queued, then stops and joins the thread.
    ~CModifyConfigFile() override;

    void changeConfigValue(const QString &path, const QString &key, const QVariant &value, int type);
    void changeConfigValues(const QString &path, const QVariantMap &keyValueMap, int type);
    void removeConfigKey(const QString &path, const QString &key, int type);
    // Returns once every request made before has reached its file. Not for
    // the writer's own thread, which would wait for itself.
    void waitForPendingWrites();

    // The same requests carried out at once on the calling thread.
    static void applyValue(const QString &path, const QString &key, const QVariant &value, int type);
    static void applyValues(const QString &path, const QVariantMap &keyValueMap, int type);
    static void applyRemoval(const QString &path, const QString &key, int type);

signals:
    void signal_changeConfigValue(const QString &strConfigFilePath, const QString &strKey,
                                  const QVariant &newValue, int nType);
    void signal_changeConfigValues(const QString &strConfigFilePath, const QVariantMap &keyValueMap,
                                   int nTYpe);
    void signal_removeConfigKey(const QString &strConfigFilePath, const QString &strKey, int nType);

public slots:
    void slot_changeConfigValue(const QString &strConfigFilePath, const QString &strKey,
                                const QVariant &newValue, int nType);
    void slot_changeConfigValues(const QString &strConfigFilePath, const QVariantMap &keyValueMap,
                                 int nType);
    void slot_removeConfigKey(const QString &strConfigFilePath, const QString &strKey, int nType);

private:
    QThread *m_thread = nullptr;
};
