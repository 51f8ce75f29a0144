// Feeds arbitrary bytes through what the reminder window does with the
// server's values of an event reminder: the picture's object id made into a
// file name in the received-pictures folder, and the event's link made into
// the address handed to the browser. The first byte picks the reader; the
// rest is the value. Besides crashes and sanitizer reports it checks what
// the window relies on:
// - the file name is a single, non-hidden name, so the picture stays in its
//   folder;
// - an address handed to the browser is an http or https one with a host.
#include "CReminderLink.h"
#include "CReminderPicture.h"
#include "FuzzCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using FuzzCheck::require;

void readObjectId(const QString &text)
{
    static const QTemporaryDir folder;
    const QString name = CReminderPicture::fileName(text);
    require(!name.isEmpty() && !name.startsWith(QLatin1Char('.')), "empty or hidden name", text);
    require(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')), "name with a folder", text);
    const QString path = CReminderPicture::localPath(folder.path(), text);
    require(QFileInfo(path).absolutePath() == QDir(folder.path()).absolutePath(), "path outside the folder", text);
}

void readLink(const QString &text)
{
    const QUrl url = CReminderLink::openableUrl(text);
    if (url.isEmpty())
        return;
    const QString scheme = url.scheme();
    require(scheme == QLatin1String("http") || scheme == QLatin1String("https"), "link of another scheme", text);
    require(!url.host().isEmpty(), "link without a host", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static void (*const readers[])(const QString &) = {readObjectId, readLink};
    FuzzCheck::readWithChosen(readers, data, size);
    return 0;
}
