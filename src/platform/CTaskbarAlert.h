#pragma once

class QWindow;

// The flash of a window's task-bar entry that asks for the user's
// attention. Tests replace the system's flash with a double through
// setBackend(), since an offscreen window has no task bar to show it.
class CTaskbarAlert
{
public:
    class Backend
    {
    public:
        virtual ~Backend() = default;
        virtual void alert(QWindow *window) = 0;
    };

    // Flashes the window's entry until the user turns to it; nothing for a
    // window that is not created yet.
    static void alert(QWindow *window);

    // Null restores the system's flash. The backend is not owned.
    static void setBackend(Backend *backend);
};
