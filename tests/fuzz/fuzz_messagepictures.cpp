// Feeds arbitrary message HTML to the two scans of its picture tags: the
// local files of the pictures shown, and the transfer attributes by file
// name. The first byte lists emoticons when it is odd. The HTML comes from
// peers, so every path a scan gives must lie, once symbolic links are
// followed, in the user's received-pictures folder or in an emoticon folder;
// a path that escapes ends the run. The run works in a private world of its
// own (HOME and data root in a temporary folder, which is the current
// folder while a scan runs, as the program folder is in the program), in
// which an emoticon folder holds a link to a folder outside it.
#include "CConfinedPath.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "FuzzCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using FuzzCheck::require;

struct World
{
    std::unique_ptr<QTemporaryDir> root;
    QString receivedPictures;
    QStringList emoticonFolders;
};

World &world()
{
    static World instance;
    return instance;
}

// The path as the system resolves it: its existing part with every link
// followed, the rest appended as written. Kept apart from the confined-path
// check of the common helpers, which it is here to judge.
QString realPath(const QString &path)
{
    const QStringList parts = QFileInfo(path).absoluteFilePath().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString existing;
    int resolved = 0;
    for (; resolved < parts.size(); ++resolved) {
        const QString next = existing + QLatin1Char('/') + parts.at(resolved);
        if (!QFileInfo::exists(next))
            break;
        existing = next;
    }
    const QString real = existing.isEmpty() ? QStringLiteral("/") : QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath((QStringList{real} + parts.mid(resolved)).join(QLatin1Char('/')));
}

bool liesIn(const QString &path, const QString &folder)
{
    const QString real = realPath(path);
    return real == folder || real.startsWith(folder + QLatin1Char('/'));
}

void requireConfined(const QString &path, const QString &html)
{
    const World &w = world();
    bool confined = liesIn(path, w.receivedPictures);
    for (const QString &folder : w.emoticonFolders)
        confined = confined || liesIn(path, folder);
    require(confined, "picture path escapes its folders", path + QStringLiteral(" from ") + html);
}

void makeWorld(int *argc, char ***argv)
{
    World &w = world();
    w.root = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/fuzz-messagepictures-XXXXXX"));
    const QString root = w.root->path();
    QStandardPaths::setTestModeEnabled(true);
    qputenv("HOME", QFile::encodeName(root + QStringLiteral("/home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/home/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/home/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root + QStringLiteral("/home/.cache")));
    // Never deleted: Qt's own statics are gone by the time the process's
    // statics are destroyed.
    new QCoreApplication(*argc, *argv);

    CUserSetting *setting = CUserSetting::getInstance();
    setting->initDataRoot();
    setting->loadUserSetting(QStringLiteral("alice"));

    // A folder beside the emoticons, reachable through a link inside them.
    QDir().mkpath(root + QStringLiteral("/Resources/Emotion/classic"));
    QDir().mkpath(root + QStringLiteral("/outside"));
    QFile picture(root + QStringLiteral("/outside/0_weixiao.gif"));
    picture.open(QIODevice::WriteOnly);
    QFile::link(root + QStringLiteral("/outside"), root + QStringLiteral("/Resources/Emotion/linked"));
    const QString ownEmoticons =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/designEmotion");
    QDir().mkpath(ownEmoticons);

    w.receivedPictures = realPath(CommonFun::getPicRecPath(QString()));
    w.emoticonFolders = QStringList{
        realPath(root + QStringLiteral("/Resources/Emotion")),
        realPath(QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Emotion")),
        realPath(ownEmoticons),
    };
}

// The program folder is the current folder while a scan runs, and the
// folder the run started in again before anything is checked or written.
class ProgramFolder
{
public:
    ProgramFolder()
        : m_started(QDir::currentPath())
    {
        QDir::setCurrent(world().root->path());
    }
    ~ProgramFolder() { QDir::setCurrent(m_started); }
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

private:
    QString m_started;
};

// A crash inside a scan is written while the world is the current folder;
// unless the command line says where, it goes where the run started.
void keepArtifactsWhereStarted(int *argc, char ***argv)
{
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp((*argv)[i], "-artifact_prefix=", 17) == 0
            || std::strncmp((*argv)[i], "-exact_artifact_path=", 21) == 0)
            return;
    }
    static std::string prefix = "-artifact_prefix=" + QDir::currentPath().toStdString() + "/";
    static std::vector<char *> arguments(*argv, *argv + *argc);
    arguments.push_back(prefix.data());
    arguments.push_back(nullptr);
    *argc += 1;
    *argv = arguments.data();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    keepArtifactsWhereStarted(argc, argv);
    makeWorld(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const bool withEmoticons = data[0] & 1;
    const QString html = FuzzCheck::textOf(data + 1, size - 1);

    QStringList paths;
    QMap<QString, ImageTagInfo> infos;
    {
        const ProgramFolder programFolder;
        paths = CommonFun::getImagePathsFromHtml(html, QString(), QString(), withEmoticons);
        infos = CommonFun::getImageInfoFromHtml(html);
    }

    for (const QString &path : paths)
        requireConfined(path, html);
    for (const ImageTagInfo &info : infos) {
        // The folder the picture is fetched into.
        require(info.subDir.isEmpty() || CConfinedPath::isPlainName(info.subDir), "sub-folder is no plain name",
                info.subDir);
        requireConfined(CommonFun::getPicRecPath(info.subDir), html);
    }
    return 0;
}
