/*
 * A test plug-in that records every bus event it receives and can send events of its own. Its name
 * and id come from compile-time macros, and a page widget exists only when RECORDER_PAGE is
 * defined. setEventManager must come before send, because send does nothing without a bus, and
 * m_introductions logs both introductions in call order. A synchronous send keeps the payload the
 * receiver wrote back into the event, and customEvent writes canned replies into the synchronous
 * events it receives.
 */
#include "RecorderPlugin.h"

#include "BaseEvent.h"
#include "EventAddress.h"

#include <QCoreApplication>

#ifdef RECORDER_PAGE
#include <QLabel>
#endif

QString RecorderPlugin::pluginName()
{
    return QStringLiteral(RECORDER_NAME);
}

QWidget *RecorderPlugin::getWidget(int type)
{
#ifdef RECORDER_PAGE
    // The page is made on the first request for type 0 and then reused. Any other type gets null.
    if (type == 0 && !m_page) {
        m_page = new QLabel(QStringLiteral(RECORDER_NAME));
        m_page->setObjectName(QStringLiteral(RECORDER_NAME));
    }
    return type == 0 ? m_page.data() : nullptr;
#else
    Q_UNUSED(type)
    return nullptr;
#endif
}

bool RecorderPlugin::pageShown() const
{
#ifdef RECORDER_PAGE
    return m_page && m_page->isVisible();
#else
    return false;
#endif
}

QObject *RecorderPlugin::getMessageProcess()
{
    return this;
}

void RecorderPlugin::setEventManager(QObject *bus)
{
    m_bus = bus;
    // Keeps the bus address as a value, alongside the pointer that send uses.
    m_eventManager = EventAddress::toValue(bus);
    m_introductions.append(QStringLiteral("setEventManager"));
}

QString RecorderPlugin::pluginId()
{
    return QStringLiteral(RECORDER_GUID);
}

void RecorderPlugin::setGlobalData(CGlobalData *data)
{
    m_globalData = EventAddress::toValue(data);
    m_introductions.append(QStringLiteral("setGlobalData"));
}

void RecorderPlugin::send(int messageId, const QByteArray &payload, const QString &targetId, bool async)
{
    if (!m_bus)
        return;
    auto *event = new BaseEvent(messageId, payload, targetId, pluginId(), {}, 1, async);
    // Qt takes ownership of a posted event and deletes it after delivery. A sent event stays owned
    // here, so its reply payload can be read before it is deleted.
    if (async) {
        QCoreApplication::postEvent(m_bus, event);
        return;
    }
    QCoreApplication::sendEvent(m_bus, event);
    m_lastReply = event->getPayload();
    delete event;
}

void RecorderPlugin::customEvent(QEvent *event)
{
    if (event->type() != BaseEvent::EventType)
        return;
    auto *busEvent = static_cast<BaseEvent *>(event);
    m_records.append(QVariantMap{
        {QStringLiteral("id"), busEvent->getMessageId()},
        {QStringLiteral("payload"), busEvent->getPayload()},
        {QStringLiteral("source"), busEvent->getSourceId()},
        {QStringLiteral("target"), busEvent->getTargetId()},
        {QStringLiteral("async"), busEvent->isAsync()},
        {QStringLiteral("flag"), int(busEvent->getFlag())},
        {QStringLiteral("listSize"), busEvent->getList().size()},
        {QStringLiteral("address"), EventAddress::toValue(busEvent)},
        {QStringLiteral("pageShown"), pageShown()},
    });
    const QString id = QString::number(busEvent->getMessageId());
    // Replies are keyed by the message id in decimal, so id 7 looks up "7". Asynchronous events
    // never get a reply.
    if (!busEvent->isAsync() && m_replies.contains(id))
        busEvent->setPayload(m_replies.value(id).toByteArray());
}
