/*
 * Builds the HTML of one favourited feed post and its comments from server data, fills page
 * templates with escaped values, and hands the result to the process's single
 * FavoriteDynamicDialog viewer. The manager is a lazily created singleton whose constructor wires
 * the HttpMgr replies for a post and for its comments into handlers that render them and append
 * them to the page. Pictures, topic heads, shared-service pictures and video posters not yet on
 * disk get a placeholder in the page and are fetched in the background; when a file arrives, the
 * viewer swaps it in by element id or by file name. Picture and vcard requests go through
 * de-duplicated queues that a timer drains one item per tick. Per-post state (praises, comment
 * totals and counts, last comment ids) lives in maps keyed by id and is cleared by reset.
 */
#include "FavoriteDynamicManager.h"

#include "CDynamicContentConverter.h"
#include "CDynamicContentSplitter.h"
#include "CDynamicHtmlToCodes.h"
#include "CFavoriteFileName.h"
#include "CFavoritePageText.h"
#include "CLogManger.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "DynamicRequestData.h"
#include "FavoriteDynamicDialog.h"
#include "FavoriteTransfer.h"
#include "HttpMgr.h"
#include "MainEventProcess.h"
#include "ShareServicePicDownload.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

// The transfer kind that fetches an object of the storage by its id.
constexpr int kObjectDownload = 5;
// An original smaller than this both ways replaces its thumbnail.
constexpr int kThumbnailEdge = 256;
// Inserted between a picture's full name and its suffix to name its thumbnail; pictureFileName
// shows the exact form.
const QString kThumbnailMark = QStringLiteral(".256x256_100");
// Relative path of the placeholder a picture element shows until its file arrives; refreshPic
// later replaces it, found by the element's id.
const QString kPictureLoading = QStringLiteral("./images/loading.gif");
// @ID@ and @SRC@ are filled in buildPictureBox; the id is the picture id, so a later refreshPic
// with the same id reaches this element.
const QString kPictureTemplate = QStringLiteral(
    "<img style='margin-top:5px;margin-right:5px;width:80px;height:80px' id = '@ID@' src='@SRC@' "
    "onload=\"javascript:loadPic(this);\" />");
// The praise link carries both uid and nick after "firendlink//", joined by '|', while the reply
// link below carries the uid alone.
const QString kPraiseTemplate = QStringLiteral(
    "<a id='@UID@' onfocus='this.blur()' name='nickname_@UID@' href='dynamic://firendlink//@UID@|@NICK@' "
    "style='color:#27c241;'>@NICK@</a>");
const QString kReplyTemplate = QStringLiteral(
    "<a onfocus='this.blur()' name='nickname_@UID@' href='dynamic://firendlink//@UID@' "
    "style='color:#27c241;'>@NICK@</a>");
const QString kPraiseMore = QStringLiteral("<span style='color:#27c241;font-size:14px'>等</span>");
const QString kPraiseIcon = QStringLiteral(
    "<span style='color:#27c241;width: 20px;height: 30px;font-family:\"orvaneimiconfont\";font-size:14px;"
    "line-height: 30px;text-align:center' >&#xe630; </span>");
// At most this many praise entries are listed; a larger praise count adds kPraiseMore after them.
constexpr int kPraisesShown = 20;
// A post with more comments than this gets a line naming how many are left: 27 comments give the
// number 7.
constexpr int kCommentsShown = 20;
// The marker page of the web map that an address links to.
const QString kMapMarker = QStringLiteral("https://api.map.baidu.com/marker?");

// Every server or user text placed in a page goes through this escape; values inserted without it
// are HTML built by the converters, templates or fixed literals here.
QString pageText(const QString &text)
{
    return CDynamicContentConverter::escapeText(text);
}

// Looks keys up in the "QObject" context, which is the context every QT_TRANSLATE_NOOP mark in
// this file uses.
QString translated(const char *key)
{
    return QCoreApplication::translate("QObject", key);
}

// The relative part must begin with '/', since it is appended to the directory with no separator.
QString appPath(const QString &relative)
{
    return QCoreApplication::applicationDirPath() + relative;
}

// The path is made absolute first, so the page never resolves it against its own base.
QString absoluteFileUrl(const QString &path)
{
    return CommonFun::toFileUrl(QFileInfo(path).absoluteFilePath());
}

// A path counts as a picture only when a Qt image reader can read it, so a missing file or an
// unknown format fails too; an empty path is rejected before any reader is made.
bool loadsAsPicture(const QString &path)
{
    return !path.isEmpty() && QImageReader(path).canRead();
}

// A nick the server left out: the page then shows the id.
bool isMissingNick(const QString &nick, const QString &uid)
{
    // The literal text "null" counts as missing as well as an empty nick or one equal to the uid.
    return nick.isEmpty() || nick == QLatin1String("null") || nick == uid;
}

// Drops the last suffix only: "a.b.jpg" gives "a.b", text without a dot is kept whole, and ".jpg"
// gives an empty string, which buildPictureBox treats as no picture.
QString cutBeforeLastDot(const QString &text)
{
    const int dot = text.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? text : text.left(dot);
}

// A post picture's file name: the storage keeps "id.jpg" for an id
// without a suffix, and the thumbnail beside it.
QString pictureFileName(const QString &id, bool thumbnail)
{
    // Worked names: id "abc" gives "abc.jpg" and thumbnail "abc.jpg.256x256_100.jpg"; id "abc.png"
    // gives "abc.png" and "abc.png.256x256_100.png".
    const int dot = id.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QStringLiteral(".jpg") : id.mid(dot);
    const QString full = dot < 0 ? id + suffix : id;
    return thumbnail ? QString(full + kThumbnailMark + suffix) : full;
}

// The suffix is judged on the name that will be used, not on folders.
QString topicHeadName(const QString &photoId)
{
    // A base that already holds a dot keeps its own suffix; otherwise ".jpg" is added, matching
    // the default of pictureFileName. An empty base stays empty.
    const QString base = CFavoriteFileName::safeBaseName(photoId);
    return base.isEmpty() || base.contains(QLatin1Char('.')) ? base : base + QStringLiteral(".jpg");
}

QString dynamicFolder()
{
    const QString folder = CommonFun::getDynamicPath();
    // Made on each call, so every lookup and download can rely on the folder; mkpath also succeeds
    // when it already exists.
    QDir().mkpath(folder);
    return folder;
}

QString videoMsgFolder()
{
    // The path is absolute, so the paths built from it for the page and for downloads agree.
    const QString folder = QFileInfo(CommonFun::getUserSetting()->getUserDataPath()).absoluteFilePath()
                           + QStringLiteral("/VideoMsgRec/");
    QDir().mkpath(folder);
    return folder;
}

// Width of the comment count's arrow: a step per digit.
int arrowWidth(int commentCount)
{
    // Negative counts are clamped to zero so a minus sign never adds a digit: 5 comments give 60,
    // 123 give 60 + 6 * 2 = 72, before DPI scaling.
    const int digits = QString::number(std::max(commentCount, 0)).size();
    return dpiScaleInt(60 + 6 * (digits - 1));
}

QString unitColor()
{
    // Static, so the pattern is compiled once per process.
    static const QRegularExpression hexColor(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    const SysUIData skin = CommonFun::getSysUIData();
    const QString pack = skin.getPackName();
    const QString color = skin.getThemeColor();
    // The two named packs and any theme colour that is not a six-digit hex value fall back to the
    // fixed green; "#abc" or "red" fall back.
    if (pack == QLatin1String("ThemeGreen") || pack == QLatin1String("ThemeGrey") || !hexColor.match(color).hasMatch())
        return QStringLiteral("#33af56");
    return color;
}

// Snapshot of the signed-in user: id, shown name, photo path and nick.
struct OwnUser {
    QString id;
    QString name;
    QString photoPath;
    QString nick;
};

OwnUser ownUser()
{
    // Read afresh on every call, so a changed photo or nick shows in the next page built.
    const LoginUserData me = MainEventProcess::getMyFriendData();
    const VcardInfo card = me.getVcardInfo();
    return { me.getUserId(), FriendData(me).getShowName(), card.getPhotoPath(), card.getNickName() };
}

void requestVcardNow(const QString &uid)
{
    // Sends the locally known vcard version, as text, with the uid in a one-item request.
    const int version = MainEventProcess::getFriendData(uid).getVcardInfo().getVersion();
    MainEventProcess::requestVcard({ uid }, { QString::number(version) }, true);
}

FavoriteDynamicDialog *dynamicViewer()
{
    // Every call goes through getInstance, so pages reach the favourites window's viewer when it
    // exists.
    return FavoriteDynamicDialog::getInstance();
}

} // namespace

// Set on first getInstance; the destructor clears it only when it points at the object being
// destroyed.
FavoriteDynamicManager *FavoriteDynamicManager::s_instance = nullptr;

FavoriteDynamicManager *FavoriteDynamicManager::getInstance()
{
    // Created without parent on first use and never deleted here.
    if (!s_instance)
        s_instance = new FavoriteDynamicManager;
    return s_instance;
}

FavoriteDynamicManager::FavoriteDynamicManager()
    : m_pictureTimer(new QTimer(this))
    , m_vcardTimer(new QTimer(this))
{
    // Registers the response type with Qt's meta-type system so it can travel through queued
    // signals.
    qRegisterMetaType<HttpResponseData>();
    connect(m_pictureTimer, &QTimer::timeout, this, &FavoriteDynamicManager::slot_downPic);
    connect(m_vcardTimer, &QTimer::timeout, this, &FavoriteDynamicManager::slot_getVcard);
    HttpMgr *http = HttpMgr::getInstance();
    // These lambdas drop the integer arguments of the HttpMgr signals before calling the handlers.
    connect(http, &HttpMgr::signal_getDynamicByIdDone, this,
            [this](bool ok, int, DynamicResponseData data) { slot_getDynamicByIdDone(ok, data); });
    connect(http, &HttpMgr::signal_getCommentContentDone, this,
            [this](bool ok, QString id, QString statusId, int, QString ownerUid, QList<DynamicResponseData> list) {
                slot_getCommentContentDone(ok, id, statusId, ownerUid, list);
            });
    connect(http, &HttpMgr::signal_UserAuthorityError, this, &FavoriteDynamicManager::slot_UserAuthorityError);
    // Starts with empty per-post maps.
    reset();
}

FavoriteDynamicManager::~FavoriteDynamicManager()
{
    if (s_instance == this)
        s_instance = nullptr;
}

// These members forward to the converter, splitter and code classes so callers need only the
// manager; htmlToDynamicCodes and findTopicByName also pass m_topics, which downloadTopicAvatar
// fills.
QString FavoriteDynamicManager::dynamicContentToHtml(const QString &content) const
{
    return CDynamicContentConverter::dynamicContentToHtml(content);
}

QString FavoriteDynamicManager::commentContentToHtml(const QString &comment) const
{
    return CDynamicContentConverter::commentContentToHtml(comment);
}

void FavoriteDynamicManager::convertWebLinks(QString &text) const
{
    CDynamicContentConverter::convertWebLinks(text);
}

void FavoriteDynamicManager::convertFriendLinks(QString &text) const
{
    CDynamicContentConverter::convertFriendLinks(text);
}

void FavoriteDynamicManager::convertTopicLinks(QString &text) const
{
    CDynamicContentConverter::convertTopicLinks(text);
}

QString FavoriteDynamicManager::htmlToDynamicCodes(const QString &html) const
{
    return CDynamicHtmlToCodes::htmlToDynamicCodes(html, m_topics);
}

QString FavoriteDynamicManager::imageTagsToIds(const QString &html) const
{
    return CDynamicHtmlToCodes::imageTagsToIds(html);
}

TopicData FavoriteDynamicManager::findTopicByName(const QString &name) const
{
    return CDynamicHtmlToCodes::findTopicByName(m_topics, name);
}

QStringList FavoriteDynamicManager::splitContent(const QString &content) const
{
    return CDynamicContentSplitter::splitContent(content);
}

QString FavoriteDynamicManager::getDynamicTemplate() const
{
    // Read once per process because the text is a static local; only the DPI scaling runs on every
    // call, so later changes to the file are not seen.
    static const QString text =
        CFavoritePageText::readTemplate(appPath(QStringLiteral("/Resources/Html/messageTemplate/Dynamic_Favorite.html")));
    return dpiScaleStyleSheet(text);
}

QString FavoriteDynamicManager::getCommentTemplate() const
{
    static const QString text =
        CFavoritePageText::readTemplate(appPath(QStringLiteral("/Resources/Html/messageTemplate/Dynamic_comment.html")));
    return dpiScaleStyleSheet(text);
}

void FavoriteDynamicManager::displayDynamic(const DynamicResponseData &data, bool bPrepend, bool bFullContent)
{
    // An empty page is logged but still sent; prepending adds it above the current page, otherwise
    // showDynamic replaces the page and reports success.
    const QString page = buildDynamicPage(data, bFullContent);
    if (page.isEmpty())
        LOG_ERROR << "FavoriteDynamicManager::displayDynamic ERROR,empty page,statusId=" << data.getStatusId();
    if (bPrepend)
        dynamicViewer()->prependMessage(page);
    else
        dynamicViewer()->showDynamic(page, data.getStatusId(), true, QString(), false);
}

QString FavoriteDynamicManager::buildDynamicPage(const DynamicResponseData &data, bool bFullContent)
{
    const OwnUser me = ownUser();
    const QString statusId = data.getStatusId();
    QList<DynamicPraiseData> praises = data.getPraises();
    // The praise list must be stored before addCountValues, which reads it back from this map
    // rather than from data.
    m_praisesByStatus[statusId] = praises;
    // When the server says the user praised the post but the user is not in its list, the user is
    // appended so the praise line names them; isPraisedByMe reads the list just stored, so this
    // adds at most one own entry per build.
    if (data.getPraiseFlag() && !isPraisedByMe(statusId)) {
        DynamicPraiseData own;
        own.setUid(me.id);
        own.setNick(me.name);
        m_praisesByStatus[statusId].append(own);
    }

    // Resolved once, then used for the author fields and for the title of the location link.
    const QString name = authorName(data);
    Values values;
    addAuthorValues(values, data, name);
    addAttachmentValues(values, data);
    addContentValues(values, dynamicContentToHtml(data.getContent()), bFullContent);
    values.insert(QStringLiteral("DYNAMIC_TIME"), pageText(CommonFun::getElapsedTimeText(data.getCreate())));
    addCountValues(values, data);
    values.insert(QStringLiteral("IMG_BOX"), buildPictureBox(data.getPictures()));
    addLocationValues(values, data.getLocation(), name);
    addTextValues(values, data);
    return CFavoritePageText::fill(getDynamicTemplate(), values);
}

QString FavoriteDynamicManager::authorName(const DynamicResponseData &data) const
{
    const QString uid = data.getUid();
    if (!isMissingNick(data.getNick(), uid))
        return data.getNick();
    return MainEventProcess::getFriendData(uid).getShowName();
}

// The praise icon and its colour follow the server's praise flag; the chat and delete blocks
// exclude each other, with delete shown only on the user's own post.
void FavoriteDynamicManager::addAuthorValues(Values &values, const DynamicResponseData &data, const QString &name)
{
    const OwnUser me = ownUser();
    const QString uid = data.getUid();
    const bool own = uid == me.id;
    const bool praised = data.getPraiseFlag();
    // Looked up once for both head fields, since getHeadUrl may also queue a vcard.
    const QString head = pageText(getHeadUrl(uid));
    values.insert({
        { QStringLiteral("PRAISE_STATU"), praised ? QStringLiteral("&#xe601;") : QStringLiteral("&#xe630;") },
        { QStringLiteral("PRAISE_STATU_COLOR"), praised ? QStringLiteral("#fc7143") : QStringLiteral("#999999") },
        { QStringLiteral("NOTICE_INFO"), QString() },
        { QStringLiteral("NOTICE_TIME"), QString() },
        { QStringLiteral("DYNAMIC_OWNER"), QString() },
        { QStringLiteral("CHAT_DISPLAY"), own ? QStringLiteral("none") : QStringLiteral("block") },
        { QStringLiteral("DELETE_DIPLAY"), own ? QStringLiteral("block") : QStringLiteral("none") },
        { QStringLiteral("STATUSID"), pageText(data.getStatusId()) },
        { QStringLiteral("TITLE_UID"), pageText(uid) },
        { QStringLiteral("TITLE_HEAD"), head },
        { QStringLiteral("TITLE_NICKNAME"), pageText(name) },
        { QStringLiteral("UID"), pageText(uid) },
        { QStringLiteral("USER_HEAD"), head },
        { QStringLiteral("NICKNAME"), pageText(name) },
        { QStringLiteral("COMMNET_UID"), pageText(me.id) },
        { QStringLiteral("COMMNET_NICKNAME"), pageText(me.name) },
        { QStringLiteral("COMMNET_HEAD"), pageText(absoluteFileUrl(me.photoPath)) },
    });
}

// Each of the five blocks is hidden with "none" unless its number equals the post type; any other
// type hides all five and adds no attachment values.
void FavoriteDynamicManager::addAttachmentValues(Values &values, const DynamicResponseData &data)
{
    static const QList<QPair<QString, QString>> blocks = {
        { QStringLiteral("1"), QStringLiteral("TOPIC_DIPLAY") },
        { QStringLiteral("2"), QStringLiteral("SERVICE_DIPLAY") },
        { QStringLiteral("3"), QStringLiteral("VEDIO_DIPLAY") },
        { QStringLiteral("4"), QStringLiteral("VOTE_DIPLAY") },
        { QStringLiteral("5"), QStringLiteral("LINKSHARE_DIPLAY") },
    };
    const QString type = data.getType();
    for (const auto &block : blocks)
        values.insert(block.second, type == block.first ? QString() : QStringLiteral("none"));
    if (type == QLatin1String("1"))
        addTopicValues(values, data.getShareTopic());
    else if (type == QLatin1String("2"))
        addServiceValues(values, data.getShareService());
    else if (type == QLatin1String("3"))
        addVideoValues(values, data.getShareVideo());
    else if (type == QLatin1String("4"))
        addVoteValues(values, data.getShareVote());
    else if (type == QLatin1String("5"))
        addLinkValues(values, data.getShareLink());
}

void FavoriteDynamicManager::addTopicValues(Values &values, const ShareTopicInfo &topic)
{
    const QString name = topic.getName();
    values.insert({
        { QStringLiteral("TOPIC_NAME"), pageText(QLatin1Char('#') + name + QLatin1Char('#')) },
        { QStringLiteral("TOPIC_DESCRIBE"), pageText(topic.getDesc()) },
        { QStringLiteral("TOPIC_COUNT"), pageText(topic.getPartakeNum() + QStringLiteral("讨论")) },
        { QStringLiteral("TOPIC_ID"), pageText(topic.getTopicId()) },
        { QStringLiteral("TOPIC_NAME_TOOLTIP"), pageText(name) },
    });
    // The head is looked for under the name its download gives it, so the
    // page finds it the next time.
    const QString headName = topicHeadName(topic.getPhotoId());
    // An empty path from pathInFolder is treated as a file that is not there.
    const QString local = CFavoriteFileName::pathInFolder(dynamicFolder(), headName);
    // This file name is what updatePhoto matches once the download finishes, so it must equal the
    // name the download writes.
    values.insert(QStringLiteral("TOPIC_HEAD_NAME"), pageText(QFileInfo(local).fileName()));
    QString path;
    // A missing head starts a download; path stays empty, so the default topic icon is shown
    // meanwhile.
    if (!local.isEmpty() && QFile::exists(local))
        path = local;
    else
        downloadTopicAvatar(topic.getTopicId(), topic.getPhotoId());
    // Also catches a file that exists but cannot be read as a picture.
    if (!loadsAsPicture(path))
        path = appPath(QStringLiteral("/Resources/images/Dynamic/head_icon_hot_topic.png"));
    values.insert(QStringLiteral("TOPIC_HEAD"), pageText(absoluteFileUrl(path)));
}

void FavoriteDynamicManager::addServiceValues(Values &values, const ShareServiceInfo &service)
{
    // The title is preferred over the content, and the hlink over the plink; SERVICE_LINK is left
    // out when both links are empty.
    const QString text = service.getTitle().isEmpty() ? service.getContent() : service.getTitle();
    values.insert(QStringLiteral("SERVICE_CONTENT"), pageText(text));
    values.insert(QStringLiteral("SERVICE_HEAD"),
                  sharedPictureUrl(values, service.getImg(), QStringLiteral("SERVICE_HEAD_NAME")));
    const QString link = service.getHlink().isEmpty() ? service.getPlink() : service.getHlink();
    if (!link.isEmpty())
        values.insert(QStringLiteral("SERVICE_LINK"), pageText(link));
}

void FavoriteDynamicManager::addLinkValues(Values &values, const ShareLinkInfo &link)
{
    const QString title = link.getTitle();
    // The default text is a fixed literal, so only a real title is escaped.
    values.insert(QStringLiteral("LINKSHARE_CONTENT"), title.isEmpty() ? QStringLiteral("链接分享") : pageText(title));
    values.insert(QStringLiteral("LINKSHARE_HEAD"),
                  sharedPictureUrl(values, link.getImg(), QStringLiteral("LINKSHARE_HEAD_NAME")));
    if (!link.getLink().isEmpty())
        values.insert(QStringLiteral("LINKSHARE"), pageText(link.getLink()));
}

// Returns the URL of a picture already in the favourites picture folder; otherwise it records the
// expected file name under nameKey, starts a download and returns the failed-picture image, which
// slot_downloadServicePhotoSucess later replaces through updatePhoto by that file name.
QString FavoriteDynamicManager::sharedPictureUrl(Values &values, const QString &img, const QString &nameKey)
{
    const QString name = CFavoriteFileName::pictureName(img);
    const QString local = CFavoriteFileName::pathInFolder(CommonFun::getPicFavoritePath(), name);
    if (!local.isEmpty() && QFile::exists(local))
        return pageText(CommonFun::toFileUrl(local));
    // The element is named as the arriving file will be.
    values.insert(nameKey, pageText(name));
    auto *download = new ShareServicePicDownload;
    connect(download, &ShareServicePicDownload::signal_downloadServicePhotoSucess, this,
            &FavoriteDynamicManager::slot_downloadServicePhotoSucess);
    download->downloadServicePicture(QString(), img);
    return pageText(absoluteFileUrl(appPath(QStringLiteral("/Resources/images/favorite/serviceMsgPicFailed.png"))));
}

void FavoriteDynamicManager::addVideoValues(Values &values, const ShareVideoInfo &video)
{
    // Both files live in VideoMsgRec under the names the video info gives; the ids lose their
    // suffix before use.
    const QString folder = videoMsgFolder();
    const QString videoId = cutBeforeLastDot(video.getId());
    const QString posterId = cutBeforeLastDot(video.getPictureId());
    const QString videoPath = CFavoriteFileName::pathInFolder(folder, video.getName());
    const QString posterPath = CFavoriteFileName::pathInFolder(folder, video.getPictureName());
    values.insert({
        { QStringLiteral("VEDIO_ID"), pageText(videoId) },
        { QStringLiteral("VEDIO_NAME"), pageText(video.getName()) },
        { QStringLiteral("VEDIO_PID"), pageText(posterId) },
        { QStringLiteral("VEDIO_PNAME"), pageText(video.getPictureName()) },
        { QStringLiteral("VEDIO_PATH"), pageText(videoPath) },
        { QStringLiteral("VEDIO_ROTATE"), QString::number(video.getRotation()) },
    });
    if (!posterPath.isEmpty() && QFile::exists(posterPath)) {
        values.insert(QStringLiteral("VEDIO_HEAD"), pageText(CommonFun::toFileUrl(posterPath)));
        // An empty display value leaves the poster element visible.
        values.insert(QStringLiteral("VEDIOIMG_DISPLAY"), QString());
        return;
    }
    values.insert(QStringLiteral("VEDIOIMG_DISPLAY"), QStringLiteral("none"));
    // One downloader per file: each reports once and then goes away.
    downloadVideo(posterId, posterPath);
    if (!QFile::exists(videoPath))
        downloadVideo(videoId, videoPath);
}

void FavoriteDynamicManager::addVoteValues(Values &values, const ShareVoteInfo &vote) const
{
    // When the vote was made by the signed-in user, the description field shows the translated
    // "me" text instead of the vote's description.
    const bool mine = vote.getVoteUid() == CommonFun::getMyJid();
    values.insert({
        { QStringLiteral("VOTE_ID"), pageText(vote.getVoteId()) },
        { QStringLiteral("VOTE_NAME"), pageText(vote.getVoteName()) },
        { QStringLiteral("VOTE_DESCRIBE"), pageText(mine ? translated(QT_TRANSLATE_NOOP("QObject", "me")) : vote.getVoteDescribe()) },
        { QStringLiteral("VOTE_UID"), pageText(vote.getVoteUid()) },
        { QStringLiteral("VOTE_SHAREMODE"), vote.getShareMode() ? QStringLiteral("1") : QStringLiteral("0") },
        { QStringLiteral("strLaunch"), pageText(translated(QT_TRANSLATE_NOOP("QObject", "launch"))) },
        { QStringLiteral("stVoteBtn"), pageText(translated(QT_TRANSLATE_NOOP("QObject", "voteRightAway"))) },
    });
}

void FavoriteDynamicManager::addContentValues(Values &values, const QString &html, bool bFullContent) const
{
    // In full mode the whole HTML is shown and the "more" link is hidden.
    values.insert(QStringLiteral("COMMENT_DISPLAY"), QStringLiteral("display"));
    if (bFullContent) {
        values.insert(QStringLiteral("HREF_DISPLAY"), QStringLiteral("none"));
        values.insert(QStringLiteral("DYNAMIC_CONTENT"), html);
        return;
    }
    values.insert(QStringLiteral("TEXTAREA_DISPLAY"), QStringLiteral("none"));
    // Missing parts come out empty through value(), so a split of one part or none never reads
    // past the list.
    const QStringList parts = splitContent(html);
    const QString shortPart = parts.value(0);
    const QString fullPart = parts.value(1);
    // The two parts count as equal even when the full one only adds a trailing "<br>": "hi" and
    // "hi<br>" show "hi" whole, with no link.
    if (shortPart == fullPart || shortPart + QStringLiteral("<br>") == fullPart) {
        values.insert(QStringLiteral("HREF_DISPLAY"), QStringLiteral("none"));
        values.insert(QStringLiteral("DYNAMIC_CONTENT"), html);
        return;
    }
    // Otherwise the short part is shown with "......" and the full part waits in DYNAMIC_CONTENT2
    // behind the link.
    values.insert(QStringLiteral("DYNAMIC_CONTENT2"), fullPart);
    values.insert(QStringLiteral("HREF_DISPLAY"), QStringLiteral("dispaly"));
    values.insert(QStringLiteral("DYNAMIC_CONTENT"), shortPart + QStringLiteral("......"));
}

void FavoriteDynamicManager::addCountValues(Values &values, const DynamicResponseData &data)
{
    // The stored list may hold the user added by buildDynamicPage, while the count shown is the
    // server's.
    const QList<DynamicPraiseData> praises = m_praisesByStatus.value(data.getStatusId());
    const int praiseCount = data.getCountPraise();
    values.insert(QStringLiteral("PRAISE_COUNT"), praises.isEmpty() ? QString() : buildPraiseList(praises, praiseCount));
    values.insert(QStringLiteral("PRAISELIST"), praises.isEmpty() ? QStringLiteral("none") : QStringLiteral("block"));
    values.insert(QStringLiteral("P_COUNT"), praiseCount == 0 ? QString() : QString::number(praiseCount));

    // Example: 27 comments give C_COUNT "27" and a more-line with 7; zero comments hide the arrow
    // and fix its width at 54 before scaling.
    const int comments = data.getCountComment();
    const bool none = comments == 0;
    QString more;
    if (comments > kCommentsShown)
        more = pageText(translated(QT_TRANSLATE_NOOP("QObject", "withmore"))) + QString::number(comments - kCommentsShown)
               + pageText(translated(QT_TRANSLATE_NOOP("QObject", "commentnumclick")));
    values.insert(QStringLiteral("C_COUNT"), none ? QString() : QString::number(comments));
    values.insert(QStringLiteral("Comment_Count"), more);
    values.insert(QStringLiteral("ARROW_DISPLAY"), none ? QStringLiteral("none") : QString());
    values.insert(QStringLiteral("ARROW_COUNT"), QString::number(none ? dpiScaleInt(54) : arrowWidth(comments)));
}

void FavoriteDynamicManager::addLocationValues(Values &values, const DynamicLocation &location,
                                               const QString &authorName) const
{
    const QString address = location.getAddress();
    // A post without an address hides the location block and adds no link.
    if (address.isEmpty()) {
        values.insert(QStringLiteral("ADDRESS_DISPLAY"), QStringLiteral("none"));
        return;
    }
    // Each coordinate is narrowed to float, then printed with six decimals.
    const auto coordinate = [](double value) { return QString::number(double(float(value)), 'f', 6); };
    // The map link's title is the author's name plus a fixed suffix and its content the address;
    // both are percent-encoded before going into the query.
    const QString query = QStringLiteral("location=%1,%2&title=%3&content=%4&output=html")
                              .arg(coordinate(location.getLat()), coordinate(location.getLng()),
                                   QString::fromLatin1(QUrl::toPercentEncoding(authorName + QStringLiteral("的位置"))),
                                   QString::fromLatin1(QUrl::toPercentEncoding(address)));
    values.insert(QStringLiteral("ADDRESS_DISPLAY"), QStringLiteral("block"));
    values.insert(QStringLiteral("ADDRESS_HREF"), pageText(kMapMarker + query));
    values.insert(QStringLiteral("LOCATION"), pageText(address));
}

void FavoriteDynamicManager::addTextValues(Values &values, const DynamicResponseData &data) const
{
    static const QList<QPair<QString, const char *>> texts = {
        { QStringLiteral("strViewDetail"), QT_TRANSLATE_NOOP("QObject", "viewdetail") },
        { QStringLiteral("strInviteChat"), QT_TRANSLATE_NOOP("QObject", "invitechat") },
        { QStringLiteral("strLookupAll"), QT_TRANSLATE_NOOP("QObject", "lookupAll") },
        { QStringLiteral("strNoCommentSofa"), QT_TRANSLATE_NOOP("QObject", "nocommentsofa") },
        { QStringLiteral("strCheckMoreComment"), QT_TRANSLATE_NOOP("QObject", "checkMoreComment") },
        { QStringLiteral("strDelete"), QT_TRANSLATE_NOOP("QObject", "delete") },
        { QStringLiteral("strComment"), QT_TRANSLATE_NOOP("QObject", "comment") },
        { QStringLiteral("strSupport"), QT_TRANSLATE_NOOP("QObject", "praise") },
        { QStringLiteral("strEmotion"), QT_TRANSLATE_NOOP("QObject", "emotion") },
        { QStringLiteral("strFriend"), QT_TRANSLATE_NOOP("QObject", "friends") },
    };
    // The labels are translated and escaped; READ_COUNT clamps a negative read count to zero
    // before the translated suffix.
    for (const auto &text : texts)
        values.insert(text.first, pageText(translated(text.second)));
    values.insert(QStringLiteral("ID"), pageText(data.getStatusId()));
    const qint64 reads = std::max<qint64>(data.getReadCount(), 0);
    values.insert(QStringLiteral("READ_COUNT"), QString::number(reads) + pageText(translated(QT_TRANSLATE_NOOP("QObject", "dynamicRead"))));
    values.insert(QStringLiteral("UNIT_COLOR"), unitColor());
}

QString FavoriteDynamicManager::getHeadUrl(const QString &uid)
{
    const OwnUser me = ownUser();
    const bool own = uid == me.id;
    // The user's own photo comes from the login data; anyone else's from the stored friend vcard.
    QString path = own ? me.photoPath : MainEventProcess::getFriendData(uid).getVcardInfo().getPhotoPath();
    if (!loadsAsPicture(path)) {
        path = appPath(QStringLiteral("/Resources/images/FriendDetail/defaultHead.png"));
        // An unreadable head shows the default picture and, for a non-friend other than the user,
        // queues a vcard request so a later build can find the photo.
        if (!own && !MainEventProcess::isFriend(uid))
            queueVcard(uid);
    }
    return absoluteFileUrl(path);
}

QString FavoriteDynamicManager::getNickName(const QString &uid) const
{
    const OwnUser me = ownUser();
    // Falls back to the stored vcard nick, which may be empty.
    if (uid == me.id)
        return me.nick;
    return MainEventProcess::getFriendData(uid).getVcardInfo().getNickName();
}

void FavoriteDynamicManager::reset()
{
    // Clears only the per-post maps and awaited ids; the picture and vcard queues, the asked and
    // failed lists, m_topics and m_modeText are kept.
    m_commentTotals.clear();
    m_lastCommentIds.clear();
    m_praisesByStatus.clear();
    m_lastIds.clear();
    m_dynamicsById.clear();
    m_awaitedIds.clear();
    m_commentsShown.clear();
}

void FavoriteDynamicManager::getDynamicById(const QString &statusId, const QString &statusUid, int count)
{
    DynamicRequestData request;
    request.setStatusId(statusId);
    request.setStatusUid(statusUid);
    request.setCount(QString::number(count));
    // The mode text records both ids; getHomeTimeline uses the mode text as the key for its last
    // id.
    m_modeText = QStringLiteral("DYNAMICDETAIL") + statusId + QLatin1Char('&') + statusUid;
    // Each status id is listed once; slot_getDynamicByIdDone removes it when any answer for it
    // arrives.
    if (!m_awaitedIds.contains(statusId))
        m_awaitedIds.append(statusId);
    HttpMgr::getInstance()->getDynamicById(request, 0);
}

void FavoriteDynamicManager::updateDynamic(const QString &requestId, const QString &statusUid,
                                           const QString &statusId)
{
    DynamicRequestData request;
    request.setStatusUid(statusUid);
    // The status ids are sent as "id:uid".
    request.setStatusIds(statusId + QLatin1Char(':') + statusUid);
    request.setRequestId(requestId);
    HttpMgr::getInstance()->updateDynamic(request, 0);
}

void FavoriteDynamicManager::getHomeTimeline(bool refresh, int count, bool isForum)
{
    m_refreshFlag = refresh;
    // A count of one keeps the previous mode, so a single-item request reads the last id of
    // whichever mode was set before.
    if (count != 1)
        m_modeText = QStringLiteral("MOMENTS");
    DynamicRequestData request;
    // A refresh sends no last id, so the server starts from the newest entries.
    if (!refresh)
        request.setLastId(m_lastIds.value(m_modeText));
    request.setCount(QString::number(count));
    HttpMgr::getInstance()->getHomeTimeline(request, isForum, 0);
}

bool FavoriteDynamicManager::isPraisedByMe(const QString &statusId) const
{
    const QString me = ownUser().id;
    const QList<DynamicPraiseData> praises = m_praisesByStatus.value(statusId);
    // A linear scan of the stored praises; a post with no stored list gives false.
    return std::any_of(praises.cbegin(), praises.cend(),
                       [&me](const DynamicPraiseData &praise) { return praise.getUid() == me; });
}

QString FavoriteDynamicManager::picturePath(const QString &id, bool thumbnail) const
{
    return CFavoriteFileName::pathInFolder(dynamicFolder(), pictureFileName(id, thumbnail));
}

QString FavoriteDynamicManager::buildPictureBox(const QStringList &ids)
{
    // The position counts skipped ids as well, so a line break follows every third slot of the
    // list, not every third picture: for "a", ".jpg", "b", "c" it comes after "b".
    QString box;
    int position = 0;
    for (const QString &id : ids) {
        ++position;
        if (cutBeforeLastDot(id).isEmpty())
            continue;
        const QString thumbnail = picturePath(id, true);
        const QString full = picturePath(id, false);
        // The thumbnail is preferred, then the full picture; when neither is on disk the loading
        // picture is shown and the id is queued.
        QString source = kPictureLoading;
        if (!thumbnail.isEmpty() && QFile::exists(thumbnail))
            source = CommonFun::toFileUrl(thumbnail);
        else if (!full.isEmpty() && QFile::exists(full))
            source = CommonFun::toFileUrl(full);
        else
            queuePicture(id);
        box += CFavoritePageText::fill(kPictureTemplate,
                                   { { QStringLiteral("ID"), pageText(id) }, { QStringLiteral("SRC"), pageText(source) } });
        if (position % 3 == 0)
            box += QStringLiteral("<br>");
    }
    return box;
}

QString FavoriteDynamicManager::buildPraiseList(const QList<DynamicPraiseData> &praises, int praiseCount) const
{
    QStringList entries;
    // Only the first kPraisesShown entries are built; a missing nick asks for the vcard at once,
    // while this entry still shows the nick as it came.
    for (const DynamicPraiseData &praise : praises.mid(0, kPraisesShown)) {
        if (isMissingNick(praise.getNick(), praise.getUid()))
            requestVcardNow(praise.getUid());
        entries.append(CFavoritePageText::fill(kPraiseTemplate, { { QStringLiteral("UID"), pageText(praise.getUid()) },
                                                              { QStringLiteral("NICK"), pageText(praise.getNick()) } }));
    }
    QString line = entries.join(QStringLiteral("、"));
    // An empty list returns an empty string, without the icon or the more-mark.
    if (line.isEmpty())
        return line;
    if (praiseCount > kPraisesShown)
        line += dpiScaleStyleSheet(kPraiseMore);
    return kPraiseIcon + line;
}

QString FavoriteDynamicManager::shownNick(const QString &uid, const QString &nick) const
{
    // A missing nick asks for the vcard at once and shows the uid meanwhile.
    if (!isMissingNick(nick, uid))
        return nick;
    requestVcardNow(uid);
    return uid;
}

QString FavoriteDynamicManager::buildComment(const QString &id, const QString &statusId, const QString &statusUid,
                                             const DynamicResponseData &comment)
{
    const QString uid = comment.getUid();
    const QString commentId = comment.getCommentId();
    QString reply;
    // A reply comment id of "0" means a plain comment; any other adds the reply line naming the
    // commenter fields.
    if (comment.getReplyCmtId() != QLatin1String("0")) {
        const QString replyUid = comment.getCommenterUid();
        reply = pageText(translated(QT_TRANSLATE_NOOP("QObject", "response")))
                + CFavoritePageText::fill(kReplyTemplate,
                                      { { QStringLiteral("UID"), pageText(replyUid) },
                                        { QStringLiteral("NICK"),
                                          pageText(shownNick(replyUid, comment.getCommenterNick())) } });
    }
    const Values values = {
        { QStringLiteral("DELETECOMMENT_DISPLAY"),
          uid == ownUser().id ? QStringLiteral("inline-block") : QStringLiteral("none") },
        { QStringLiteral("ID"), pageText(id + commentId) },
        { QStringLiteral("STATUSID"), pageText(statusId) },
        { QStringLiteral("STATUSUID"), pageText(statusUid) },
        { QStringLiteral("COMMENTID"), pageText(commentId) },
        { QStringLiteral("UID"), pageText(uid) },
        { QStringLiteral("HeadUrl"), pageText(getHeadUrl(uid)) },
        { QStringLiteral("NICKNAME"), pageText(shownNick(uid, comment.getNick())) },
        { QStringLiteral("FRIEND_UID"), pageText(uid) },
        { QStringLiteral("COMMENT_TIME"), pageText(CommonFun::getMsecsDateTimeText(comment.getCreate())) },
        { QStringLiteral("REPLAYNICK"), reply },
        { QStringLiteral("COMMENT_CONTENT"), commentContentToHtml(comment.getComment()) },
        { QStringLiteral("strComment"), pageText(translated(QT_TRANSLATE_NOOP("QObject", "comment"))) },
        { QStringLiteral("strDelete"), pageText(translated(QT_TRANSLATE_NOOP("QObject", "delete"))) },
        { QStringLiteral("strEmotion"), pageText(translated(QT_TRANSLATE_NOOP("QObject", "emotion"))) },
        { QStringLiteral("strFriend"), pageText(translated(QT_TRANSLATE_NOOP("QObject", "friends"))) },
        { QStringLiteral("strLGReply"), pageText(translated(QT_TRANSLATE_NOOP("QObject", "response"))) },
    };
    return CFavoritePageText::fill(getCommentTemplate(), values);
}

void FavoriteDynamicManager::appendComments(const QString &id, const QString &statusId, const QString &statusUid,
                                            const QList<DynamicResponseData> &comments, bool bFlag)
{
    // Each comment is appended on its own, under the element id formed from the post id and the
    // comment id.
    for (const DynamicResponseData &comment : comments)
        dynamicViewer()->appendComment(id, buildComment(id, statusId, statusUid, comment), id + comment.getCommentId(),
                                bFlag);
}

void FavoriteDynamicManager::queuePicture(const QString &id)
{
    // An id already queued is not added twice; the timer is started only when idle, and each tick
    // takes one id.
    if (!m_pictureQueue.contains(id))
        m_pictureQueue.append(id);
    if (!m_pictureTimer->isActive())
        m_pictureTimer->start(m_queueIntervalMs);
}

void FavoriteDynamicManager::queueVcard(const QString &uid)
{
    // An empty uid, one already queued or one already asked for is skipped; the asked list is
    // never cleared here, so each uid is queued at most once.
    if (uid.isEmpty() || m_vcardQueue.contains(uid) || m_vcardAsked.contains(uid))
        return;
    m_vcardQueue.append(uid);
    if (!m_vcardTimer->isActive())
        m_vcardTimer->start(m_queueIntervalMs);
}

void FavoriteDynamicManager::slot_downPic()
{
    // The timer stops itself on the first tick that finds the queue empty.
    if (m_pictureQueue.isEmpty()) {
        m_pictureTimer->stop();
        return;
    }
    downloadPicture(m_pictureQueue.takeFirst(), true);
}

void FavoriteDynamicManager::slot_getVcard()
{
    if (m_vcardQueue.isEmpty()) {
        m_vcardTimer->stop();
        return;
    }
    const QString uid = m_vcardQueue.takeFirst();
    // Recorded before the request, so queueVcard will not queue this uid again.
    if (!m_vcardAsked.contains(uid))
        m_vcardAsked.append(uid);
    requestVcardNow(uid);
}

namespace {

HttpRequestData objectRequest(const QString &fileId, const QString &fileName, const QString &filePath,
                              const QString &requestId)
{
    // The request id comes back in the response through getId, which the handlers use to find the
    // picture or topic.
    HttpRequestData request;
    request.setFileId(fileId);
    request.setFileName(fileName);
    request.setFileType(kObjectDownload);
    request.setFilePath(filePath);
    request.setId(requestId);
    return request;
}

// A request whose file would leave its folder fails like a download does.
void startOrFail(QObject *owner, const HttpRequestData &request, const FavoriteTransfer::ResultHandler &handler)
{
    // An empty destination is what pathInFolder yields for a name that would leave its folder; the
    // handler then gets the same failure result a download gives.
    if (request.getFilePath().isEmpty()) {
        LOG_ERROR << "FavoriteDynamicManager download ERROR,no local path,id=" << request.getId();
        FavoriteTransfer::fail(owner, request, QStringLiteral("no local path"), handler);
        return;
    }
    FavoriteTransfer::start(owner, request, handler);
}

} // namespace

void FavoriteDynamicManager::downloadPicture(const QString &id, bool thumbnail)
{
    // The request id is the picture id with its suffix, while the file id sent to the server has
    // it cut off; the picture flag marks a thumbnail request.
    HttpRequestData request = objectRequest(cutBeforeLastDot(id), pictureFileName(id, thumbnail),
                                            picturePath(id, thumbnail), id);
    request.setPictureFlag(thumbnail);
    startOrFail(this, request, [this](const HttpResponseData &result) { slot_downPicDone(result); });
}

void FavoriteDynamicManager::downloadOriginalPicture(const QString &id)
{
    const HttpRequestData request = objectRequest(cutBeforeLastDot(id), pictureFileName(id, false),
                                                  picturePath(id, false), id);
    startOrFail(this, request, [this](const HttpResponseData &result) { slot_downOriginalPicDone(result); });
}

QString FavoriteDynamicManager::finishDownloadedFile(const HttpResponseData &repData) const
{
    // A transfer may report its ".tmp" file: the suffix is cut, and when a ".tmp" sibling exists
    // it replaces the final file. "a.jpg.tmp" ends as "a.jpg".
    QString path = QFileInfo(repData.getFilePath()).absoluteFilePath();
    const QString part = QStringLiteral(".tmp");
    if (path.endsWith(part))
        path.chop(part.size());
    if (QFile::exists(path + part))
        CFavoriteFileName::replaceWith(path + part, path);
    return path;
}

void FavoriteDynamicManager::slot_downPicDone(HttpResponseData repData)
{
    const QString id = repData.getId();
    if (!repData.getErrorMsg().isEmpty()) {
        LOG_ERROR << "FavoriteDynamicManager::slot_downPicDone ERROR," << repData.getErrorMsg() << ",id=" << id;
        // The thumbnail may be missing on the server; the full picture is
        // tried once, then the page keeps its loading picture.
        if (!m_picturesFailedOnce.contains(id)) {
            m_picturesFailedOnce.append(id);
            downloadPicture(id, false);
        }
        return;
    }
    // A good file is emitted and shown, then the original is fetched unless the file already is
    // the full picture.
    const QString path = finishDownloadedFile(repData);
    emit signal_pictureReady(id, CommonFun::toFileUrl(path));
    dynamicViewer()->refreshPic(id, CommonFun::toFileUrl(path));
    // What arrived after a failed thumbnail is the full picture already.
    if (path != QFileInfo(picturePath(id, false)).absoluteFilePath())
        downloadOriginalPicture(id);
}

void FavoriteDynamicManager::slot_downOriginalPicDone(HttpResponseData repData)
{
    const QString id = repData.getId();
    if (!repData.getErrorMsg().isEmpty()) {
        LOG_ERROR << "FavoriteDynamicManager::slot_downOriginalPicDone ERROR," << repData.getErrorMsg()
                  << ",id=" << id;
        return;
    }
    const QString path = finishDownloadedFile(repData);
    // An original of 256 or more either way is kept on disk but does not replace the thumbnail on
    // the page.
    const QSize size = QImageReader(path).size();
    if (size.width() >= kThumbnailEdge || size.height() >= kThumbnailEdge)
        return;
    emit signal_pictureReady(id, CommonFun::toFileUrl(path));
    dynamicViewer()->refreshPic(id, CommonFun::toFileUrl(path));
    const QString thumbnail = picturePath(id, true);
    // Removing the thumbnail makes the next buildPictureBox pick the full picture, its second
    // choice.
    if (!thumbnail.isEmpty())
        QFile::remove(thumbnail);
}

void FavoriteDynamicManager::downloadTopicAvatar(const QString &topicId, const QString &photoId)
{
    const QString name = topicHeadName(photoId);
    const QString local = CFavoriteFileName::pathInFolder(dynamicFolder(), name);
    // A head already on disk is recorded in m_topics and reported at once, without a request.
    if (!local.isEmpty() && QFile::exists(local)) {
        m_topics[topicId].setPhotoId(local);
        m_topics[topicId].setPictureId(photoId);
        emit signal_downTopicAvatarDone(true, topicId, local);
        return;
    }
    // The request id is the topic id, which the handler uses to update m_topics; an empty
    // destination fails through startOrFail.
    const HttpRequestData request = objectRequest(cutBeforeLastDot(photoId), photoId, local, topicId);
    startOrFail(this, request, [this](const HttpResponseData &result) { slot_downTopicAvatarDone(result); });
}

void FavoriteDynamicManager::slot_downTopicAvatarDone(HttpResponseData repData)
{
    const QString topicId = repData.getId();
    if (!repData.getErrorMsg().isEmpty()) {
        LOG_ERROR << "FavoriteDynamicManager::slot_downTopicAvatarDone ERROR," << repData.getErrorMsg()
                  << ",topicId=" << topicId;
        // A failure reports false with an empty path and leaves the page's default icon.
        emit signal_downTopicAvatarDone(false, topicId, QString());
        return;
    }
    const QString path = finishDownloadedFile(repData);
    m_topics[topicId].setPhotoId(path);
    // Elements are matched by file name, the same name addTopicValues put into TOPIC_HEAD_NAME.
    dynamicViewer()->updatePhoto(QFileInfo(path).fileName(), CommonFun::toFileUrl(path));
    emit signal_downTopicAvatarDone(true, topicId, path);
}

void FavoriteDynamicManager::slot_downloadServicePhotoSucess(QString filePath)
{
    // The page element named by sharedPictureUrl after this file name receives the picture.
    dynamicViewer()->updatePhoto(QFileInfo(filePath).fileName(), CommonFun::toFileUrl(filePath));
}

void FavoriteDynamicManager::downloadVideo(const QString &videoId, const QString &filePath)
{
    if (videoId.isEmpty() || filePath.isEmpty()) {
        LOG_ERROR << "FavoriteDynamicManager::downloadVideo ERROR,nothing to fetch,id=" << videoId
                  << ",path=" << filePath;
        return;
    }
    // Both posters and videos are requested with the picture media type; the file id comes back as
    // strFileId.
    auto *download = new ShareMediaDownload;
    connect(download, &ShareMediaDownload::singal_downloadFinished, this,
            &FavoriteDynamicManager::slot_downloadFileFinished);
    download->downloadMediaFile(QString(), QString(), MediaFilePicture, filePath, videoId);
}

void FavoriteDynamicManager::slot_downloadFileFinished(bool bSuccess, QString, QString, MediaFileType eType,
                                                       QString strFilePath, QString strFileId)
{
    // A successful download of another media type is ignored; otherwise the page is updated when
    // the file exists, even after a reported failure.
    if (bSuccess && eType != MediaFilePicture)
        return;
    if (QFile::exists(strFilePath))
        dynamicViewer()->updateVedioImg(strFileId, strFilePath);
}

void FavoriteDynamicManager::slot_getDynamicByIdDone(bool bSucced, DynamicResponseData data)
{
    // The feed answers a post by its own id; the page knows it as the status id.
    const QString id = data.getId().isEmpty() ? data.getStatusId() : data.getId();
    // A reply without a status id takes the id found above, so the page and the maps use one id.
    if (data.getStatusId().isEmpty())
        data.setStatusId(id);
    // Removed before the success check, so a failed post is no longer awaited either.
    m_awaitedIds.removeAll(id);
    if (!bSucced) {
        // An empty page with the failure flag lets the viewer show its error state for this id.
        dynamicViewer()->showDynamic(QString(), id, false, QString(), false);
        return;
    }
    m_dynamicsById[id] = data;
    displayDynamic(data, false, true);
    const QList<DynamicResponseData> comments = data.getComments();
    if (comments.isEmpty())
        return;
    appendComments(id, id, data.getUid(), comments, false);
    // The first total and count are kept, so a repeated reply for the same post does not overwrite
    // them.
    if (!m_commentTotals.contains(id))
        m_commentTotals[id] = data.getCountComment();
    if (!m_commentsShown.contains(id))
        m_commentsShown[id] = comments.size();
    // The last comment id marks where the next page of comments should start.
    m_lastCommentIds[id] = comments.last().getCommentId();
}

void FavoriteDynamicManager::slot_getCommentContentDone(bool bSucced, QString id, QString statusId,
                                                        QString dynamicOwnerUid,
                                                        QList<DynamicResponseData> dynamicDataList)
{
    if (!bSucced)
        return;
    // Counts everything received, trimmed or not. Example: total 25, shown 20, ten more arrive:
    // shown becomes 30, excess 5, so the last five are dropped and five are appended.
    m_commentsShown[id] = m_commentsShown.value(id) + dynamicDataList.size();
    // With no known total the default equals the shown count, so the excess is zero and nothing is
    // trimmed.
    const int excess = m_commentsShown.value(id) - m_commentTotals.value(id, m_commentsShown.value(id));
    if (excess > 0)
        dynamicDataList.erase(dynamicDataList.end() - std::min<int>(excess, dynamicDataList.size()),
                              dynamicDataList.end());
    if (dynamicDataList.isEmpty())
        return;
    m_lastCommentIds[id] = dynamicDataList.last().getCommentId();
    appendComments(id, statusId, dynamicOwnerUid, dynamicDataList, false);
}

void FavoriteDynamicManager::slot_UserAuthorityError(QString strErrorCode)
{
    // The viewer shows the error code the server returned.
    dynamicViewer()->showAuthorityError(strErrorCode);
}
