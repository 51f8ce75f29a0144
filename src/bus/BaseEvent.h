#pragma once

#include "EventAddress.h"

#include <QByteArray>
#include <QEvent>
#include <QList>
#include <QString>
#include <QVector>

#include <type_traits>

// One message of the event bus: an id, the QDataStream-written arguments, the
// GUIDs of sender and receiver, the delivery mode and a list of addresses of
// heap objects that travel with the event and that the event owns.
//
// The list is typed underneath: a plain address cannot be freed safely, so an
// object changes hands only through addListObject, which remembers how to
// release it. Addresses set with setList are carried but never released.
class BaseEvent : public QEvent
{
public:
    // Qt's first user type, so that Qt hands the event to customEvent.
    static constexpr QEvent::Type EventType = QEvent::Type(1000);

    // The list argument is part of the signature shared with the plug-ins,
    // but every new event starts with an empty list.
    BaseEvent(int messageId, const QByteArray &payload, const QString &targetId,
              const QString &sourceId, const QList<qint64> &list, quint8 flag, bool async);
    ~BaseEvent() override;

    BaseEvent(const BaseEvent &) = delete;
    BaseEvent &operator=(const BaseEvent &) = delete;

    // The same id, payload, GUIDs, flag and mode on the heap, with an empty list.
    BaseEvent *clone() const;

    int getMessageId() const { return m_messageId; }
    QByteArray getPayload() const { return m_payload; }
    void setPayload(const QByteArray &payload) { m_payload = payload; }
    quint8 getFlag() const { return m_flag; }
    QString getSourceId() const { return m_sourceId; }
    QString getTargetId() const { return m_targetId; }
    bool isAsync() const { return m_async; }
    QList<qint64> getList() const { return m_list; }
    void setList(const QList<qint64> &list) { m_list = list; }

    // Appends the object's address to the list; the event deletes the object
    // when it is deleted itself. Null and an object already owned are ignored.
    template<typename T>
    void addListObject(T *object)
    {
        static_assert(!std::is_const_v<T>, "the event deletes what it owns");
        own(object, [](void *owned) { delete static_cast<T *>(owned); });
    }

    // The object at a list entry as the asker knows its type; null for a
    // missing entry or a zero address.
    template<typename T>
    T *listObject(int index) const
    {
        return EventAddress::toObject<T>(m_list.value(index));
    }

private:
    struct OwnedObject
    {
        void *object;
        void (*release)(void *);
    };

    void own(void *object, void (*release)(void *));

    int m_messageId;
    QByteArray m_payload;
    quint8 m_flag;
    QString m_sourceId;
    QString m_targetId;
    bool m_async;
    QList<qint64> m_list;
    QVector<OwnedObject> m_owned;
};
