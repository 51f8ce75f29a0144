#pragma once

// How long the user has left keyboard and mouse alone. Tests replace the
// system's answer with a double through setBackend().
class CIdleTime
{
public:
    class Backend
    {
    public:
        virtual ~Backend() = default;
        virtual int idleSeconds() = 0;
    };

    // Whole seconds since the last keyboard or mouse input; 0 when the
    // system cannot tell (no X11 display, offscreen).
    static int idleSeconds();

    // Null restores the system's answer. The backend is not owned.
    static void setBackend(Backend *backend);
};
