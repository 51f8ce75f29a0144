#pragma once

#include "PluginInterface.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

class BaseEvent;

// One event as a recorder saw it, kept after the event itself is gone.
struct RecordedEvent
{
    QString receiver;
    int messageId = 0;
    QByteArray payload;
    QString sourceId;
    QString targetId;
    quint8 flag = 0;
    bool async = false;
    int listSize = 0;
};

// An in-process plug-in for tests: it files itself with the plug-in manager
// under a GUID, writes every event it receives into a journal shared by all
// recorders, and answers synchronous queries with canned payloads by id.
// CBusRecorder::reset unloads every plug-in and clears the journal.
class CBusRecorder : public QObject, public PluginInterface
{
    Q_OBJECT
    Q_INTERFACES(PluginInterface)

public:
    static CBusRecorder *install(const QString &pluginId);
    static void reset();
    static const QVector<RecordedEvent> &journal();
    // The recorded events in arrival order, or only those with the id.
    static QVector<RecordedEvent> events(int messageId = -1);
    // Delivers everything posted so far, including clones the bus posts.
    static void deliverPosted();

    // A synchronous event with this id gets its payload replaced by the answer.
    void answer(int messageId, const QByteArray &payload) { m_answers.insert(messageId, payload); }
    // Called for every event after it is recorded (and answered).
    std::function<void(BaseEvent *)> onEvent;

    QString pluginName() override { return QStringLiteral("recorder"); }
    QWidget *getWidget(int) override { return nullptr; }
    QObject *getMessageProcess() override { return this; }
    void setEventManager(QObject *) override {}
    QString pluginId() override { return m_pluginId; }
    void setGlobalData(CGlobalData *) override {}

protected:
    void customEvent(QEvent *event) override;

private:
    explicit CBusRecorder(const QString &pluginId);

    QString m_pluginId;
    QHash<int, QByteArray> m_answers;
};
