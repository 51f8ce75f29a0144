#pragma once

#include <functional>
#include <memory>

// Makes the objects behind a service interface of which each user keeps one
// of its own (a window holding a checker or a pop-up as a member). With no
// maker, or one that makes nothing, the user gets the interface's own inert
// base, so it never holds a null.
template<typename Service>
class CServiceFactory
{
public:
    using Maker = std::function<std::unique_ptr<Service>()>;

    void set(Maker maker) { m_maker = std::move(maker); }
    bool isSet() const { return bool(m_maker); }

    std::unique_ptr<Service> create() const
    {
        std::unique_ptr<Service> service = m_maker ? m_maker() : nullptr;
        return service ? std::move(service) : std::make_unique<Service>();
    }

private:
    Maker m_maker;
};
