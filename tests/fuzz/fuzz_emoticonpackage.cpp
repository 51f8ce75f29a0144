// Feeds arbitrary bytes as an emoticon package to import. Whatever the zip
// holds, every file the import writes lies directly in the group's folder,
// is named by its content's MD5 and is at most 6 MiB, and the counts add up.
#include "CEmoticonImageName.h"
#include "CEmoticonPackageImport.h"
#include "FuzzCheck.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using FuzzCheck::require;

// One folder serves every run: the static is built on the first call and removed with its contents
// when the process exits.
QTemporaryDir &emoticonPackageFolder()
{
    static QTemporaryDir instance;
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_emoticonpackage";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QString root = emoticonPackageFolder().path();
    const QString package = root + QStringLiteral("/package.zip");
    const QString group = root + QStringLiteral("/store/group");
    // Clearing the store first means files left by an earlier input are never counted against this
    // one's import.
    QDir(root + QStringLiteral("/store")).removeRecursively();
    {
        QFile file(package);
        // Truncate matters because the package name is the same on every run, so a shorter input
        // must not keep the tail of a longer one.
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write", package);
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    QStringList reported;
    // The group folder is passed with a trailing slash, and the import may create it or not.
    CEmoticonPackageImport import(package, group + QStringLiteral("/"));
    import.run([&reported](const QString &path) { reported << path; });

    const EmoticonAddCountData &counts = import.counts();
    // Each file the import reports through the callback and each entry it records must be one of
    // those it counted as added.
    require(counts.added == reported.size() && counts.added == import.entries().size(), "added miscounted",
            QString::number(counts.added));
    // Entries that were added, already present or too big are a part of those read, and some read
    // entries may fall in none of the three.
    require(counts.added + counts.existing + counts.tooBig <= counts.total, "more counted than read",
            QString::number(counts.total));
    // Nothing but the group's folder may appear in the store.
    const QStringList store = QDir(root + QStringLiteral("/store")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot
                                                                              | QDir::Hidden);
    require(store.isEmpty() || store == QStringList{QStringLiteral("group")}, "a file beside the group's folder",
            store.join(','));
    const QFileInfoList files = QDir(group).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // The group folder was empty before this run, so every file in it must be one counted as
    // added.
    require(files.size() == counts.added, "files written and counted differ", QString::number(files.size()));
    for (const QFileInfo &file : files) {
        require(file.isFile(), "not a plain file", file.fileName());
        require(file.size() > 0 && file.size() <= CEmoticonImageName::MaxBytes, "a picture of the wrong size",
                file.fileName());
        QFile in(file.filePath());
        require(in.open(QIODevice::ReadOnly), "cannot read back", file.fileName());
        // Uppercase hex, so a file must be named with its 32 MD5 digits, then a dot, then
        // anything.
        const QString md5 = QString::fromLatin1(QCryptographicHash::hash(in.readAll(), QCryptographicHash::Md5)
                                                    .toHex()
                                                    .toUpper());
        require(file.fileName().startsWith(md5 + QLatin1Char('.')), "a name not its content's", file.fileName());
    }
    return 0;
}
