#pragma once

#include "EventAddress.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <tuple>

// A payload field that holds the address of an object of type T. Reading it
// gives a T*, null when the payload ends early or holds a zero address.
template<typename T>
struct AddressOf
{
};

// How one field type is read from a payload. Plain fields fall back to Qt's
// default value when the payload ends early; address fields give null and
// mark the read as incomplete, so that nobody follows a missing address.
template<typename T>
struct PayloadField
{
    using Value = T;
    static Value read(QDataStream &stream, bool &)
    {
        Value value{};
        stream >> value;
        return value;
    }
};

template<typename T>
struct PayloadField<AddressOf<T>>
{
    using Value = T *;
    static Value read(QDataStream &stream, bool &complete)
    {
        T *object = EventAddress::read<T>(stream);
        if (!object)
            complete = false;
        return object;
    }
};

// The wire form of event payloads: fields written one after the other with a
// QDataStream in Qt's default version and byte order, nothing else around
// them. Senders and receivers, in the program and in the plug-ins, use these
// so that the field order lives in one place per event.
class CEventPayload
{
public:
    template<typename... Fields>
    static QByteArray write(const Fields &...fields)
    {
        QByteArray bytes;
        if constexpr (sizeof...(Fields) > 0) {
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            (stream << ... << fields);
        }
        return bytes;
    }

    template<typename... Fields>
    static QByteArray writeTuple(const std::tuple<Fields...> &fields)
    {
        return std::apply([](const Fields &...values) { return write(values...); }, fields);
    }

    // Reads fields in order from a copy of the payload.
    class Reader
    {
    public:
        explicit Reader(const QByteArray &payload)
            : m_bytes(payload)
            , m_stream(m_bytes)
        {
        }

        template<typename Field>
        typename PayloadField<Field>::Value read()
        {
            return PayloadField<Field>::read(m_stream, m_complete);
        }

        // The fields in the order given; a braced list keeps that order.
        template<typename... Fields>
        std::tuple<typename PayloadField<Fields>::Value...> readAll()
        {
            return std::tuple<typename PayloadField<Fields>::Value...>{read<Fields>()...};
        }

        // False once an address field was missing or zero.
        bool addressesComplete() const { return m_complete; }

    private:
        QByteArray m_bytes;
        QDataStream m_stream;
        bool m_complete = true;
    };

    template<typename... Fields>
    static std::tuple<typename PayloadField<Fields>::Value...> read(const QByteArray &payload)
    {
        return Reader(payload).readAll<Fields...>();
    }
};
