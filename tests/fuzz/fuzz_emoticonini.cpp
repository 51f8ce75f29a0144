// Feeds arbitrary bytes as the user's UserAddGroup.ini. Whatever it holds,
// the groups read are names a group may have, none twice, and no folder
// read leads anywhere but to a folder of the group's own inside the user's
// emoticon folder.
#include "CEmoticonGroupIni.h"
#include "CEmoticonGroupKeys.h"
#include "CEmoticonGroupName.h"
#include "FuzzCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

using FuzzCheck::require;

QTemporaryDir &emoticonIniFolder()
{
    static QTemporaryDir instance;
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_emoticonini";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static quint64 run = 0;

    // A fresh name each run: the settings layer caches files by name and
    // time stamp.
    const QString userFolder = emoticonIniFolder().path() + QStringLiteral("/user");
    const QString path = emoticonIniFolder().path() + QStringLiteral("/g%1.ini").arg(++run);
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly), "cannot write", path);
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    QStringList names;
    QMap<QString, QString> folders;
    CEmoticonGroupIni::read(path, &names, &folders);
    QFile::remove(path);

    require(QSet<QString>(names.cbegin(), names.cend()).size() == names.size(), "a group twice", names.join(','));
    for (const QString &group : qAsConst(names)) {
        require(CEmoticonGroupName::check(group, {}) == CEmoticonGroupName::NoProblem, "a name no group may have",
                group);
        const QString xmlPath = CEmoticonGroupKeys::groupXmlPath(group, userFolder, folders.value(group));
        if (xmlPath.isEmpty())
            continue;
        require(xmlPath.startsWith(userFolder + QStringLiteral("/UserAdd")), "a folder outside the user's", xmlPath);
        require(xmlPath.count(QLatin1Char('/')) == userFolder.count(QLatin1Char('/')) + 2,
                "a folder below another", xmlPath);
    }
    return 0;
}
