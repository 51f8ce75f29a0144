#pragma once

// Whether the machine has a sound input a call can use. Tests replace the
// system's answer with a double through setBackend().
class CQuellinMicrophone
{
public:
    class Backend
    {
    public:
        virtual ~Backend() = default;
        virtual bool isAvailable() = 0;
    };

    // True when at least one audio input device is listed.
    static bool isAvailable();

    // Null restores the system's answer. The backend is not owned.
    static void setBackend(Backend *backend);
};
