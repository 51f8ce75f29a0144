#pragma once

// The primary screen's logical DPI, from which the user interface's scale
// follows. Tests replace the system's answer with a double through
// setBackend().
class CScreenDpi
{
public:
    class Backend
    {
    public:
        virtual ~Backend() = default;
        virtual int logicalDpi() = 0;
    };

    // The horizontal logical DPI of the primary screen, rounded; 96 (no
    // scaling) while there is no QGuiApplication or no screen.
    static int logicalDpi();

    static constexpr int kReferenceDpi = 96;

    // Null restores the system's answer. The backend is not owned.
    static void setBackend(Backend *backend);
};
