#pragma once

#include "EventAddress.h"

#include <QDataStream>
#include <QIODevice>

// Records cross the bus as the address of the writer's copy, the last field
// of a payload. An address is followed only when it is exactly the rest of
// the payload and not zero, so a short or longer payload, or a query that
// came back with its own request still in it, is never taken for an object.
class CRecordAddress
{
public:
    CRecordAddress() = delete;

    template<typename T>
    static const T *readLast(QDataStream &stream)
    {
        const QIODevice *device = stream.device();
        if (stream.status() != QDataStream::Ok || !device || device->bytesAvailable() != qint64(sizeof(qint64)))
            return nullptr;
        return EventAddress::read<const T>(stream);
    }
};
