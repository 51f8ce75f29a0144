// Feeds arbitrary bytes as a group's UserDefine.xml: as the loader and the
// export job read it, and as the jobs change it. A text the reader accepts
// keeps its entries through a write and a read; a change the reader would
// refuse leaves the file as it was.
#include "CEmoticonXmlFile.h"
#include "FuzzCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

using FuzzCheck::require;

QTemporaryDir &emoticonXmlFolder()
{
    static QTemporaryDir instance;
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_emoticonxml";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QList<EmoticonEntryData> entries;
    const bool parsed = CEmoticonXmlFile::parse(bytes, &entries);

    const QString path = emoticonXmlFolder().path() + QStringLiteral("/UserDefine.xml");
    QFile::remove(path);
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly), "cannot write", path);
        file.write(bytes);
    }
    const EmoticonEntryData added = EmoticonEntryData::forImage(QStringLiteral("ADDED.png"), true);
    const bool appended = CEmoticonXmlFile::append(path, {added});
    require(appended == parsed, "a change disagrees with the reader", QString::number(parsed));
    QList<EmoticonEntryData> after;
    const bool readBack = CEmoticonXmlFile::read(path, &after);
    if (!parsed) {
        QFile file(path);
        require(file.open(QIODevice::ReadOnly) && file.readAll() == bytes, "an unreadable file was changed", path);
        return 0;
    }
    require(readBack, "a written file does not read back", path);
    // Text that XML cannot carry (control characters) may come back changed;
    // the count and the entry added always hold.
    require(after.size() == entries.size() + 1, "entries lost or gained", QString::number(after.size()));
    require(after.last().image == added.image, "the entry added is not last", after.last().image);
    bool removed = false;
    require(CEmoticonXmlFile::remove(path, added.image, &removed) && removed, "the entry added is not removed", path);
    QList<EmoticonEntryData> again;
    require(CEmoticonXmlFile::read(path, &again) && again.size() == entries.size(), "removal took more", path);
    return 0;
}
