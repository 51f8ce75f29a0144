#pragma once

#include "PluginInterface.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// A stand-in plug-in that records every bus event it receives and answers
// synchronous events with canned payloads. The GUID and name are fixed at
// build time, one module per variant. The plug-in object is its own event
// receiver, so tests reach everything through its properties.
//
// The page variants (built with RECORDER_PAGE) also have a page, as the
// plug-ins whose pages the main window embeds: a label naming the plug-in,
// made on the first getWidget(0); whoever embeds it owns it. Each record
// then tells whether the page was on screen when the event arrived.
class RecorderPlugin : public QObject, public PluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginInterface_iid)
    Q_INTERFACES(PluginInterface)
    // One map per event: id, payload, source, target, async, flag, listSize,
    // the event's address and pageShown.
    Q_PROPERTY(QVariantList records READ records)
    // Message id (as text) to the payload written into a synchronous event.
    Q_PROPERTY(QVariantMap replies READ replies WRITE setReplies)
    // The host's introductions in call order, with what each handed over.
    Q_PROPERTY(QStringList introductions READ introductions)
    Q_PROPERTY(qint64 globalData READ globalData)
    Q_PROPERTY(qint64 eventManager READ eventManager)
    // The payload a synchronous send of this plug-in came back with.
    Q_PROPERTY(QByteArray lastReply READ lastReply)

public:
    QString pluginName() override;
    QWidget *getWidget(int type) override;
    QObject *getMessageProcess() override;
    void setEventManager(QObject *bus) override;
    QString pluginId() override;
    void setGlobalData(CGlobalData *data) override;

    QVariantList records() const { return m_records; }
    QVariantMap replies() const { return m_replies; }
    void setReplies(const QVariantMap &replies) { m_replies = replies; }
    QStringList introductions() const { return m_introductions; }
    qint64 globalData() const { return m_globalData; }
    qint64 eventManager() const { return m_eventManager; }
    QByteArray lastReply() const { return m_lastReply; }

    // Hands an event from this plug-in to the bus, as a plug-in does.
    Q_INVOKABLE void send(int messageId, const QByteArray &payload, const QString &targetId, bool async);

protected:
    void customEvent(QEvent *event) override;

private:
    bool pageShown() const;

    QObject *m_bus = nullptr;
    QVariantList m_records;
    QVariantMap m_replies;
    QStringList m_introductions;
    qint64 m_globalData = 0;
    qint64 m_eventManager = 0;
    QByteArray m_lastReply;
    QPointer<QWidget> m_page;
};
