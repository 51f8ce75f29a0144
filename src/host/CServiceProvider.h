#pragma once

#include <functional>

// Hands out the object behind one of the main program's service interfaces.
// The object is asked for on every use, so a window created on first use is
// created only when an event needs it; with no provider, or while the
// provider has nothing, calls reach the interface's own inert base.
template<typename Service>
class CServiceProvider
{
public:
    using Factory = std::function<Service *()>;

    void set(Factory factory) { m_factory = std::move(factory); }
    void setObject(Service *service)
    {
        m_factory = service ? Factory([service] { return service; }) : Factory();
    }
    bool isSet() const { return bool(m_factory); }

    Service *get() const
    {
        Service *service = m_factory ? m_factory() : nullptr;
        return service ? service : &inert();
    }
    Service *operator->() const { return get(); }

private:
    static Service &inert()
    {
        static Service nothing;
        return nothing;
    }

    Factory m_factory;
};
