/*
 * Answers free-space queries through a backend slot. The system backend asks QStorageInfo about
 * the path's file system and returns no value for an empty path, an invalid or unready volume, or
 * a negative count.
 */
#include "CDiskSpace.h"

#include "CBackendSlot.h"

#include <QStorageInfo>

namespace {

class SystemDiskSpace final : public CDiskSpace::Backend
{
public:
    std::optional<qint64> freeBytes(const QString &path) override
    {
        const QStorageInfo storage(path);
        if (path.isEmpty() || !storage.isValid() || !storage.isReady())
            return std::nullopt;
        const qint64 bytes = storage.bytesFree();
        if (bytes < 0)
            return std::nullopt;
        return bytes;
    }
};

using DiskSpaceSlot = CBackendSlot<CDiskSpace::Backend>;

} // namespace

std::optional<qint64> CDiskSpace::freeBytes(const QString &path)
{
    return DiskSpaceSlot::of<SystemDiskSpace>().get().freeBytes(path);
}

void CDiskSpace::setBackend(Backend *backend)
{
    DiskSpaceSlot::of<SystemDiskSpace>().set(backend);
}
