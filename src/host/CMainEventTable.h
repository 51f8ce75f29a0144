#pragma once

#include "BaseEvent.h"
#include "CEventPayload.h"

#include <QHash>
#include <QList>

#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>

// The branches of the main program's event handler, one per event id. A
// branch names its payload fields in stream order and gets their values;
// address fields arrive as pointers that are never null, because a branch
// whose address is missing or zero is skipped with a warning.
class CMainEventTable
{
public:
    using Route = std::function<void(BaseEvent &)>;

    // A notice: read the fields, call the handler.
    template<typename... Fields, typename Handler>
    void on(int messageId, Handler handler)
    {
        insert(messageId, [messageId, handler](BaseEvent &event) {
            auto values = readFields<Fields...>(messageId, event);
            if (values)
                std::apply(handler, *values);
        });
    }

    // A query: the handler's result replaces the payload, field after field
    // when it is a tuple. A query always answers, with defaults when its
    // request could not be read.
    template<typename... Fields, typename Handler>
    void answer(int messageId, Handler handler)
    {
        insert(messageId, [messageId, handler](BaseEvent &event) {
            using Result = decltype(std::apply(handler, std::declval<FieldValues<Fields...>>()));
            auto values = readFields<Fields...>(messageId, event);
            event.setPayload(writeResult(values ? std::apply(handler, *values) : Result{}));
        });
    }

    // A branch that works on the event itself.
    void onEvent(int messageId, Route route) { insert(messageId, std::move(route)); }

    // False for an id that has no branch.
    bool dispatch(BaseEvent &event) const;
    QList<int> ids() const { return m_routes.keys(); }

private:
    template<typename... Fields>
    using FieldValues = std::tuple<typename PayloadField<Fields>::Value...>;

    template<typename... Fields>
    static std::optional<FieldValues<Fields...>> readFields(int messageId, const BaseEvent &event)
    {
        // Ids without fields never open their payload.
        if constexpr (sizeof...(Fields) == 0) {
            return FieldValues<>();
        } else {
            CEventPayload::Reader reader(event.getPayload());
            FieldValues<Fields...> values = reader.readAll<Fields...>();
            if (!reader.addressesComplete()) {
                warnMissingAddress(messageId);
                return std::nullopt;
            }
            return values;
        }
    }

    template<typename Result>
    static QByteArray writeResult(const Result &result)
    {
        if constexpr (isTuple<Result>::value)
            return CEventPayload::writeTuple(result);
        else
            return CEventPayload::write(result);
    }

    template<typename T>
    struct isTuple : std::false_type
    {
    };
    template<typename... T>
    struct isTuple<std::tuple<T...>> : std::true_type
    {
    };

    static void warnMissingAddress(int messageId);
    void insert(int messageId, Route route);

    QHash<int, Route> m_routes;
};
