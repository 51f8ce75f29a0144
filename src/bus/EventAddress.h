#pragma once

#include <QDataStream>
#include <QtGlobal>

// In-process object addresses as the bus carries them: the whole pointer in
// a qint64, in payloads and in an event's list alike.
class EventAddress
{
public:
    static qint64 toValue(const void *object) { return qint64(quintptr(object)); }

    template<typename T>
    static T *toObject(qint64 value)
    {
        return reinterpret_cast<T *>(quintptr(value));
    }

    static void write(QDataStream &stream, const void *object) { stream << toValue(object); }

    // Null when the payload ends early or holds no address, so a short or
    // empty payload is never taken for an object.
    template<typename T>
    static T *read(QDataStream &stream)
    {
        qint64 value = 0;
        stream >> value;
        if (stream.status() != QDataStream::Ok)
            return nullptr;
        return toObject<T>(value);
    }
};
