#include "CLiveChatRecordEnvironment.h"

#include "CommonFun.h"
#include "FavoriteChatDataMgr.h"
#include "FriendData.h"
#include "MainEventProcess.h"
#include "SysUIData.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The program folder is the current folder, so the relative name is made
// absolute against it.
const QString kLoadingPicture = QStringLiteral("Resources/Image/loading.gif");
const QString kMapMarkerPage = QStringLiteral("https://map.orvane.im/marker");

// The signed-in user's settings, as the common folder helpers find them.
const CUserSetting *userSetting()
{
    const CUserSetting *setting = CommonFun::getUserSetting();
    return setting ? setting : CUserSetting::getInstance();
}

QString folderBelowUser(const char *word)
{
    return QFileInfo(userSetting()->getUserDataPath()).absoluteFilePath() + QLatin1String(word);
}

} // namespace

QString CLiveChatRecordEnvironment::myJid() const
{
    return CommonFun::getMyJid();
}

QString CLiveChatRecordEnvironment::myShowName() const
{
    return FriendData(MainEventProcess::getMyFriendData()).getShowName();
}

CUserSetting::ChatFontData CLiveChatRecordEnvironment::chatFont() const
{
    const CUserSetting *setting = userSetting();
    CUserSetting::ChatFontData font;
    font.family = setting->getChatFontFamily();
    font.size = setting->getChatFontSize();
    font.color = setting->getChatFontColor();
    font.bold = setting->isChatFontBold();
    font.italic = setting->isChatFontItalic();
    font.underline = setting->isChatFontUnderline();
    return font;
}

// The skin gives selected texts the colour of its checked glyphs.
QString CLiveChatRecordEnvironment::selectedTextColor() const
{
    return CommonFun::getSysUIData().getIconSelectedColor();
}

QString CLiveChatRecordEnvironment::pictureFolder() const
{
    return CommonFun::getPicFavoritePath();
}

QString CLiveChatRecordEnvironment::videoFolder() const
{
    return folderBelowUser("/VideoMsgRec/");
}

QString CLiveChatRecordEnvironment::voiceFolder() const
{
    return folderBelowUser("/AudioMsgRec/");
}

QString CLiveChatRecordEnvironment::systemAvatarFolder() const
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/SystemAvatar/");
}

QString CLiveChatRecordEnvironment::headImageFolder() const
{
    return userSetting()->getDesignHeadImagePath();
}

QString CLiveChatRecordEnvironment::relativePictureFolder() const
{
    return CommonFun::getPicFavoriteRelativePath();
}

QString CLiveChatRecordEnvironment::loadingPicture() const
{
    return QFileInfo(kLoadingPicture).absoluteFilePath();
}

QString CLiveChatRecordEnvironment::mapMarkerPage() const
{
    return kMapMarkerPage;
}

QString CLiveChatRecordEnvironment::chatRecordText(const QString &html) const
{
    return MainEventProcess::getChatRecordHtml(html);
}

// The program's renderer is made beside the environment it reads, so that a
// renderer over fixed answers (the fuzz target) links without the program's
// services.
FavoriteChatDataMgr *FavoriteChatDataMgr::getInstance()
{
    static const CLiveChatRecordEnvironment environment;
    static FavoriteChatDataMgr *instance = new FavoriteChatDataMgr(environment);
    return instance;
}
