#pragma once

#include "CloudUserData.h"

#include <QObject>

#include <functional>

class BaseEvent;
class CFeatureControl;
class MainProgramReceiver;
class PluginListSource;

// The one bus object of the process. Senders hand their events to it; it
// routes each event by its target GUID to the main program, to the
// UI-controls library's receiver or to every loaded plug-in with that GUID
// (every plug-in for an empty target), never back to the event's source.
//
// The bus lives on the GUI thread and routes there; events may be posted to
// it from any thread, synchronous sends happen on the GUI thread.
class EventManager : public QObject
{
    Q_OBJECT

public:
    static EventManager *instance();

    // Posted events pass to Qt, which deletes them; a synchronous event
    // returns once every receiver has handled it and stays its sender's.
    void sendEvent(BaseEvent *event);
    void sendToLibCtrls(BaseEvent *event);
    void processMainEvent(BaseEvent *event);

    bool isFeatureEnabled(int featureId) const;
    void requestFeatureList();
    CFeatureControl *featureControl() const { return m_featureControl; }

    // What the main program's handler keeps for the plug-ins: the cloud-disk
    // user they ask for, and a flag that a plug-in may set and nobody reads.
    CloudUserData getCloudUser() const { return m_cloudUser; }
    void setCloudUser(const CloudUserData &user) { m_cloudUser = user; }
    bool getBusFlag() const { return m_busFlag; }
    void setBusFlag(bool flag) { m_busFlag = flag; }

    // Start-up wiring; none is owned. Tests put their own in place. The
    // UI-controls library's receiver is asked for at each delivery, so it is
    // made by the first event addressed to the library.
    using ReceiverProvider = std::function<QObject *()>;
    void setMainProgram(MainProgramReceiver *receiver) { m_mainProgram = receiver; }
    void setLibCtrlsReceiver(ReceiverProvider provider) { m_libCtrls = std::move(provider); }
    void setPluginSource(PluginListSource *source) { m_pluginSource = source; }

public slots:
    void slot_GetFeatureFinished();

protected:
    void customEvent(QEvent *event) override;

private:
    EventManager();
    ~EventManager() override;

    void sendToPlugins(BaseEvent *event);
    // The event itself when synchronous, a clone of its own when posted.
    static void deliver(QObject *receiver, BaseEvent *event);

    CFeatureControl *m_featureControl;
    MainProgramReceiver *m_mainProgram = nullptr;
    ReceiverProvider m_libCtrls;
    PluginListSource *m_pluginSource = nullptr;
    CloudUserData m_cloudUser;
    bool m_busFlag = false;
};
