/*
 * The constructor stores every argument except the list, so each event starts empty. own records
 * an adopted object with its release function and appends its address to the list. The destructor
 * then calls every recorded release.
 */
#include "BaseEvent.h"

#include "EventAddress.h"

#include <algorithm>

BaseEvent::BaseEvent(int messageId, const QByteArray &payload, const QString &targetId,
                     const QString &sourceId, const QList<qint64> &, quint8 flag, bool async)
    : QEvent(EventType)
    , m_messageId(messageId)
    , m_payload(payload)
    , m_flag(flag)
    , m_sourceId(sourceId)
    , m_targetId(targetId)
    , m_async(async)
{
}

BaseEvent::~BaseEvent()
{
    for (const OwnedObject &owned : qAsConst(m_owned))
        owned.release(owned.object);
}

BaseEvent *BaseEvent::clone() const
{
    // The clone gets an empty list, so owned objects stay with this event and are never released
    // twice.
    return new BaseEvent(m_messageId, m_payload, m_targetId, m_sourceId, {}, m_flag, m_async);
}

void BaseEvent::own(void *object, void (*release)(void *))
{
    if (!object)
        return;
    // The duplicate check means an object added twice is released once.
    const bool known = std::any_of(m_owned.cbegin(), m_owned.cend(),
                                   [object](const OwnedObject &owned) { return owned.object == object; });
    if (known)
        return;
    m_owned.append({object, release});
    m_list.append(EventAddress::toValue(object));
}
