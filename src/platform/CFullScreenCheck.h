#pragma once

// Whether a full-screen program (a presentation, a video, a game) has the
// user's attention. Tests replace the system's answer with a double through
// setBackend().
class CFullScreenCheck
{
public:
    class Backend
    {
    public:
        virtual ~Backend() = default;
        virtual bool isFullScreenAppActive() = 0;
    };

    // True when the active window is full screen or covers the primary
    // screen; false without an X11 display (offscreen) or an active window.
    static bool isFullScreenAppActive();

    // Null restores the system's answer. The backend is not owned.
    static void setBackend(Backend *backend);
};
