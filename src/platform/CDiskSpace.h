#pragma once

#include <QString>

#include <optional>

// Free space of the disk that holds a folder. Tests replace the system's
// answer with a double through setBackend().
class CDiskSpace
{
public:
    class Backend
    {
    public:
        virtual ~Backend() = default;
        virtual std::optional<qint64> freeBytes(const QString &path) = 0;
    };

    // All free bytes of the file system (not only what this user may fill);
    // nothing when the path does not exist or its file system cannot be read.
    static std::optional<qint64> freeBytes(const QString &path);

    // Null restores the system's answer. The backend is not owned.
    static void setBackend(Backend *backend);
};
