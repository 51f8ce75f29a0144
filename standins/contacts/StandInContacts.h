#pragma once

#include "PluginInterface.h"

#include <QObject>
#include <QSet>
#include <QString>

class QNetworkAccessManager;

// A stand-in for the contacts manager, which is not part of this
// repository, in the one duty the main program leaves to it in a run of
// the build tree: fetching the head pictures and application icons the
// windows ask for (event 4641) from the stand-in service's object storage,
// then telling the main program where the file is (4625 for an
// application icon, 4631 for any other picture).
class StandInContacts : public QObject, public PluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginInterface_iid)
    Q_INTERFACES(PluginInterface)

public:
    QString pluginName() override;
    QWidget *getWidget(int type) override;
    QObject *getMessageProcess() override;
    void setEventManager(QObject *bus) override;
    QString pluginId() override;
    void setGlobalData(CGlobalData *data) override;

protected:
    void customEvent(QEvent *event) override;

private:
    void fetch(const QString &id, const QString &fileName, const QString &path, int kind);
    void sendToMainProgram(int messageId, const QByteArray &payload);

    QObject *m_bus = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    // Paths being fetched, and file names the service does not have.
    QSet<QString> m_running;
    QSet<QString> m_missing;
};
