/*
 * Builds the signed-in user's picture-folder paths, both absolute and relative, and the paths of
 * head images. Any sub-folder or file name from outside is screened through
 * CConfinedPath::isPlainName before it is joined. The user setting comes from userSetting(), and
 * pictureFolder or relativePictureFolder joins the user folder, a folder word and the checked
 * sub-folder. Only getPicRecPath, ensureMonthPicRecFolder, saveDesignHeadImage and
 * checkHeadImageData create folders, and only saveDesignHeadImage writes or removes files.
 * Rejected head-image names fall back to the default head image path.
 */
#include "CommonUserFolders.h"

#include "CConfinedPath.h"
#include "CLogManger.h"
#include "CProductPaths.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "CommonImageFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QSize>

namespace {

const QString kDefaultHeadImage = QStringLiteral("Resources/images/FriendDetail/defaultHead.png");
const QString kSystemAvatarFolder = QStringLiteral("Resources/SystemAvatar/");
constexpr int kMinimumPictureBytes = 4;
constexpr qint64 kLastNumberedAvatar = 20;

const QString kPicRecWord = QStringLiteral("/picRec/");
const QString kPicFavoriteWord = QStringLiteral("/picFavorite/");
const QString kPicDingMsgWord = QStringLiteral("/picDingMsg/");
const QString kDynamicWord = QStringLiteral("/dynamic/");

// Prefers the setting held by CommonFun and falls back to the CUserSetting singleton when that is
// null.
CUserSetting *userSetting()
{
    CUserSetting *setting = CommonFun::getUserSetting();
    return setting ? setting : CUserSetting::getInstance();
}

// The sub-folder to join, or the empty text: a name from a received message
// must not lead out of the user's picture folder.
QString checkedSubFolder(const QString &subFolder)
{
    // An empty sub-folder passes through unchanged. A rejected one is logged and also becomes
    // empty, so in both cases the caller ends up with the bare folder.
    if (subFolder.isEmpty() || CConfinedPath::isPlainName(subFolder))
        return subFolder;
    LOG_WARN << "CommonFun::checkedSubFolder ERROR,rejected," << subFolder;
    return QString();
}

QString withSubFolder(const QString &folder, const QString &subFolder)
{
    const QString checked = checkedSubFolder(subFolder);
    // Every folder word both starts and ends with "/", so the folder already ends in "/". For
    // example, ".../picRec/" with "abc" gives ".../picRec/abc/".
    return checked.isEmpty() ? folder : folder + checked + QLatin1Char('/');
}

QString pictureFolder(const QString &word, const QString &subFolder)
{
    // The user data path is made absolute first. For example, "data/u1" run from "/opt/app" gives
    // "/opt/app/data/u1/picRec/".
    const QString userFolder = QFileInfo(userSetting()->getUserDataPath()).absoluteFilePath();
    return withSubFolder(userFolder + word, subFolder);
}

QString relativePictureFolder(const QString &word, const QString &subFolder)
{
    // For user name "u1" and sub-folder "abc", this gives "../u1/picRec/abc/". No absolute path is
    // involved, so it stays valid wherever the data root is.
    return withSubFolder(QStringLiteral("../") + userSetting()->getUserName() + word, subFolder);
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

// name with ".jpg" when it has no suffix; the empty text for a name that is
// not a plain file name.
QString headImageName(const QString &name)
{
    // A name holding any "." is taken as given: "12" becomes "12.jpg" and "a.png" stays "a.png".
    // The check runs on the suffixed name, which is the one later joined.
    const QString full = name.contains(QLatin1Char('.')) ? name : name + QStringLiteral(".jpg");
    if (CConfinedPath::isPlainName(full))
        return full;
    LOG_WARN << "CommonFun::headImageName ERROR,rejected," << name;
    return QString();
}

bool isHeadImageSuffix(const QString &suffix)
{
    // The comparison ignores case, so "PNG" passes. The list is built once on first use.
    static const QStringList suffixes = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                         QStringLiteral("bmp")};
    return suffixes.contains(suffix, Qt::CaseInsensitive);
}

} // namespace

QString CommonUserFolders::getPicRecPath(const QString &subFolder)
{
    // The test looks at the argument, not the checked name, so a rejected non-empty sub-folder
    // leads to creating the bare picRec folder.
    const QString folder = pictureFolder(kPicRecWord, subFolder);
    if (!subFolder.isEmpty() && !QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    return folder;
}

QString CommonUserFolders::getPicFavoritePath(const QString &subFolder)
{
    return pictureFolder(kPicFavoriteWord, subFolder);
}

QString CommonUserFolders::getPicDingMsgPath(const QString &subFolder)
{
    return pictureFolder(kPicDingMsgWord, subFolder);
}

QString CommonUserFolders::getDynamicPath(const QString &subFolder)
{
    return pictureFolder(kDynamicWord, subFolder);
}

QString CommonUserFolders::getPicRecRelativePath(const QString &subFolder)
{
    return relativePictureFolder(kPicRecWord, subFolder);
}

QString CommonUserFolders::getPicFavoriteRelativePath(const QString &subFolder)
{
    return relativePictureFolder(kPicFavoriteWord, subFolder);
}

QString CommonUserFolders::getPicDingMsgRelativePath(const QString &subFolder)
{
    return relativePictureFolder(kPicDingMsgWord, subFolder);
}

QString CommonUserFolders::getDynamicRelativePath(const QString &subFolder)
{
    return relativePictureFolder(kDynamicWord, subFolder);
}

void CommonUserFolders::ensureMonthPicRecFolder()
{
    CUserSetting *setting = userSetting();
    // The month text serves as the sub-folder. Once it is cleared, getPicRecPath called with it
    // answers the bare "/picRec/" folder.
    const QString folder = pictureFolder(kPicRecWord, setting->getCurrentMonth());
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        setting->setCurrentMonth(QString());
}

QString CommonUserFolders::toFileUrl(const QString &path)
{
    return (path.startsWith(QLatin1Char('/')) ? QStringLiteral("file://") : QStringLiteral("file:///")) + path;
}

QString CommonUserFolders::saveDesignHeadImage(const QString &id, const QPixmap &picture, const QSize &size,
                                               const QString &suffix)
{
    // For "u1@host" the base name is "u1". An id without "@" is used whole.
    const QString baseName = id.section(QLatin1Char('@'), 0, 0);
    const QString folder = userSetting()->getDesignHeadImagePath();
    // All three checks happen before anything is created, written or removed.
    if (folder.isEmpty() || !CConfinedPath::isPlainName(baseName) || !isHeadImageSuffix(suffix)) {
        LOG_WARN << "CommonFun::saveDesignHeadImage ERROR,rejected,id=" << id << ",suffix=" << suffix;
        return QString();
    }
    QDir().mkpath(folder);
    const QString target = CConfinedPath::childPath(folder, baseName + QLatin1Char('.') + suffix);
    if (target.isEmpty()) {
        LOG_WARN << "CommonFun::saveDesignHeadImage ERROR,outside the folder,id=" << id;
        return QString();
    }
    // The scaled image is exactly size, with the aspect ratio not kept.
    const QImage image =
        picture.toImage().scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The older head image goes only once the new one is on disk.
    if (!image.save(target, nullptr, 100)) {
        // The siblings are kept when saving fails, and the intended path is still returned.
        LOG_WARN << "CommonFun::saveDesignHeadImage ERROR,save failed," << target;
        return target;
    }
    // The list has no ".bmp" entry, so a bmp copy of the same base name is never removed.
    for (const char *ending : {".jpg", ".png", ".jpeg"}) {
        const QString sibling = folder + baseName + QLatin1String(ending);
        if (sibling != target && QFileInfo::exists(sibling))
            QFile::remove(sibling);
    }
    return target;
}

QString CommonUserFolders::getHeadImagePath(const QString &name)
{
    // Returning the default path unchanged lets a caller pass it back in and get the same answer.
    if (name.isEmpty() || name == kDefaultHeadImage)
        return kDefaultHeadImage;
    const QString fileName = headImageName(name);
    if (fileName.isEmpty())
        return kDefaultHeadImage;
    // Names CommonFun recognises as built-in avatars resolve under the program folder, not the
    // user's folder.
    if (CommonFun::isSystemAvatarName(fileName))
        return programFolder() + QLatin1Char('/') + kSystemAvatarFolder + fileName;
    return userSetting()->getDesignHeadImagePath() + fileName;
}

QString getHeadImageFile(const QString &name, int kind, const QString &id)
{
    if (name.isEmpty() || id.isEmpty())
        return kDefaultHeadImage;
    const QString fileName = headImageName(name);
    if (fileName.isEmpty())
        return kDefaultHeadImage;

    const CUserSetting *setting = userSetting();
    // When the configured data root is missing, the user folder is rebuilt from the product data
    // root and the user name.
    const QString userFolder = QFileInfo::exists(setting->getDataRootPath())
        ? setting->getUserDataPath()
        : QString(CProductPaths::getDataFolderRoot() + QLatin1Char('/') + setting->getUserName());
    const QString headFolder = userFolder + QStringLiteral("/designHeadImage");

    switch (kind) {
    case 0: {
        // The number is the part before the first ".". "7.jpg" gives 7, which counts as built-in.
        // "abc.jpg" gives 0, so only the file's presence in the program's avatar folder decides.
        const qint64 number = fileName.section(QLatin1Char('.'), 0, 0).toLongLong();
        const bool builtIn = (number >= 1 && number <= kLastNumberedAvatar)
            || QFileInfo::exists(programFolder() + QLatin1Char('/') + kSystemAvatarFolder + fileName);
        if (builtIn)
            return kSystemAvatarFolder + fileName;
        return headFolder + QLatin1Char('/') + fileName;
    }
    case 1:
        // For example, "7" gives ".../designHeadImage/hf7.jpg".
        return headFolder + QStringLiteral("/hf") + fileName;
    case 2:
        return headFolder + QStringLiteral("/hs") + fileName;
    default:
        return QString();
    }
}

QString checkHeadImageData(const QByteArray &bytes, const QString &id)
{
    // Fewer than 4 bytes are never checked for a picture type.
    if (bytes.size() < kMinimumPictureBytes || id.isEmpty())
        return kDefaultHeadImage;
    const QString root = CProductPaths::getDataFolderRoot();
    // A missing data root is created with a single-level mkdir as a side effect, even though
    // nothing is written here.
    if (!QFileInfo(root).isDir())
        QDir().mkdir(root);
    // A non-zero answer from detectImageType means the bytes were recognised as a picture.
    return detectImageType(bytes) != 0 ? QString() : kDefaultHeadImage;
}
