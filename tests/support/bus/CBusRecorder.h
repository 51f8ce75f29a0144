#pragma once

#include "PluginIds.h"
#include "PluginInterface.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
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
    // Handed over while CBusRecorder::deliverPosted ran, not while its sender ran.
    bool fromEventLoop = false;

    static RecordedEvent of(const QString &receiver, const BaseEvent &event);

    // Every field on one line, GUIDs by their constant's name, so that
    // comparing lists of lines shows which field of which event differs.
    QString describe() const;
};

// An event a test expects its target to receive, with no list, arriving
// while its sender runs when synchronous and from the event loop when posted.
struct ExpectedEvent
{
    int messageId = 0;
    QString target = {};
    QByteArray payload = {};
    bool async = false;
    QString source = QLatin1String(PLUGIN_ID_MAIN);
    quint8 flag = 1;
    // Who gets it when that is not the target: an event for every plug-in has none.
    QString receiver = {};

    // The text of a recorded event that matches.
    QString describe() const;
    // The same event once per target, in that order.
    QVector<ExpectedEvent> toEach(const QStringList &targets) const;
};

Q_DECLARE_METATYPE(ExpectedEvent)

// One line per event, in order, for one QCOMPARE of what came and what should.
QStringList describe(const QVector<RecordedEvent> &events);
QStringList describe(const QVector<ExpectedEvent> &events);
QStringList describe(const ExpectedEvent &event);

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
    // One recorder per GUID, by GUID.
    static QHash<QString, CBusRecorder *> installEach(const QStringList &pluginIds);
    static void reset();
    static const QVector<RecordedEvent> &journal();
    // The recorded events in arrival order, or only those with the id.
    static QVector<RecordedEvent> events(int messageId = -1);
    // Delivers everything posted so far, including clones the bus posts.
    static void deliverPosted();
    // Runs the sender, delivers what it posted and describes the whole journal.
    static QStringList journalAfter(const std::function<void()> &send);
    // Adds an event that a receiver other than a recorder got.
    static void record(const QString &receiver, const BaseEvent &event);

    static QStringList receiversOf(const QVector<RecordedEvent> &events);
    static QList<int> idsOf(const QVector<RecordedEvent> &events);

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
