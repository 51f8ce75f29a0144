#pragma once

#include <atomic>

// Holds the implementation a platform probe answers through: the system's
// own, or a test double put in its place. Every probe of this folder keeps
// one, so replacing and restoring looks the same everywhere.
template<typename Backend>
class CBackendSlot
{
public:
    explicit CBackendSlot(Backend &system)
        : m_system(system)
        , m_active(&system)
    {
    }

    // The slot of one probe, made on first use with a System as the
    // system's implementation.
    template<typename System>
    static CBackendSlot &of()
    {
        static System system;
        static CBackendSlot slot(system);
        return slot;
    }

    Backend &get() const { return *m_active.load(); }
    // Null restores the system's implementation. The backend is not owned.
    void set(Backend *backend) { m_active = backend ? backend : &m_system; }

private:
    Backend &m_system;
    std::atomic<Backend *> m_active;
};
