/*
 * Shows the user's favourites as a paged list of rows in a QStandardItemModel, painted by
 * FavoriteDelegate. Pages come from HttpFavorite workers: the first is requested by
 * initFavoriteList or a search, and later ones when a page adds too few new rows or the scroll bar
 * reaches its end. A generation counter makes resetList discard answers for pages asked before it.
 * Each favourite kind has its own add method that fills the FavoriteItemRoles of a row. A row
 * whose picture is not on disk shows a placeholder, records the wait in m_pendingPictures and
 * starts a download whose answer sets the picture role. m_items maps favourite codes to rows and
 * m_favorites maps them to their data; the click, context menu, forward, share and delete paths
 * read both.
 */
#include "FavoriteListView.h"

#include "BaseDialogEx.h"
#include "CFavoriteFileName.h"
#include "CLogManger.h"
#include "CMenuEx.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DBFavorite.h"
#include "DpiScale.h"
#include "FavoriteChatDataMgr.h"
#include "FavoriteDelegate.h"
#include "FavoriteItemRoles.h"
#include "FavoriteServicePicDownload.h"
#include "FavoriteTransfer.h"
#include "HttpFavorite.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"
#include "MessageData.h"
#include "ProgramConstants.h"
#include "ServiceContentData.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QUrl>

#include <algorithm>
#include <limits>

using namespace FavoriteItemRoles;

namespace {

// Row sizes are unscaled pixels; every use passes them through dpiScaleInt.
const int RowWidth = 249;
const int FileRowHeight = 117;
const int LinkRowHeight = 125;
const int TextRowHeight = 127;
const int PictureRowHeight = 167;
const int LineHeight = 20;
const int MaxTextLines = 3;
const int SortRole = 339;
const char DefaultPicture[] = "Resources/images/favorite/icon_default.png";
const char ServicePictureFailed[] = "Resources/images/favorite/serviceMsgPicFailed.png";
const char LinkRowText[] = "常用联系人";
const char ForumShareText[] = "分享到论坛";
// Post pictures are fetched as thumbnails of this size.
const char ThumbnailMark[] = ".256x256_100";
// The download kind that fetches an object from the storage by its id.
const int ObjectDownload = 5;
// The name of every picture download the list runs: each is a child of the
// list, so that an answer never reaches a list that is gone.
const char PictureDownloadName[] = "favoritePictureDownload";

// Gives an empty string when there is no user setting; otherwise the user data path with sub
// appended, e.g. "/dynamic/".
QString userDataFolder(const char *sub)
{
    const CUserSetting *setting = CommonFun::getUserSetting();
    return setting ? setting->getUserDataPath() + QLatin1String(sub) : QString();
}

// A server id without its extension; the whole id when it has none.
QString beforeLastDot(const QString &name)
{
    // Only the last dot counts: "a.b.png" gives "a.b".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

// The local name of a post picture's thumbnail: abc.png is kept as
// abc.png.256x256_100.png, abc as abc.jpg.256x256_100.jpg.
QString thumbnailName(const QString &safeName)
{
    // Only the last dot counts here too: "a.b.png" becomes "a.b.png.256x256_100.png".
    const int dot = safeName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return safeName + QLatin1String(".jpg") + QLatin1String(ThumbnailMark) + QLatin1String(".jpg");
    return safeName + QLatin1String(ThumbnailMark) + safeName.mid(dot);
}

bool isFileSubType(int subType)
{
    // addChatItem shows these chat sub-types as file cards, and forwardChat sends them to a chat
    // as files.
    return subType == 21 || subType == 22 || subType == 23 || subType == 25;
}

QString nameLine(const QString &name, const QString &employeeCode)
{
    // Example: a name "Name" with code "42" gives "Name(42)".
    return name + QLatin1Char('(') + employeeCode + QLatin1Char(')');
}

MessageData chatMessage(const FavoriteChatContent &chat)
{
    // Only the sub-type, the body and the sender are copied; every other MessageData field keeps
    // its default.
    MessageData message;
    message.setSubType(chat.getSubType());
    message.setContent(chat.getBody());
    message.setFromJid(chat.getCreater());
    return message;
}

QString attachmentLabel(const QString &type)
{
    // The keys are the AttachTypeRole values; the map is built once, and the labels are translated
    // at each call.
    static const QMap<QString, const char *> labels{
        { QStringLiteral("1"), QT_TRANSLATE_NOOP("QObject", "topic") },
        { QStringLiteral("2"), QT_TRANSLATE_NOOP("QObject", "service") },
        { QStringLiteral("3"), QT_TRANSLATE_NOOP("QObject", "video") },
        { QStringLiteral("4"), QT_TRANSLATE_NOOP("QObject", "vote") },
        { QStringLiteral("5"), QT_TRANSLATE_NOOP("QObject", "webmessage") },
    };
    const char *key = labels.value(type, nullptr);
    // An unknown type gives an empty string, so nothing is appended to the text; "3" gives "["
    // plus the translated video label plus "]".
    return key ? QLatin1Char('[') + QObject::tr(key) + QLatin1Char(']') : QString();
}

// The menu opens links only over the web; anything else from the server
// (file:, javascript:, custom schemes) is refused.
bool isWebLink(const QUrl &url)
{
    // The scheme is lowercased, so "HTTPS" is accepted; an invalid URL is refused even when its
    // scheme is a web one.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

FavoriteListView::FavoriteListView(QWidget *parent)
    : QListView(parent)
    , m_model(new QStandardItemModel)
    , m_delegate(new FavoriteDelegate)
{
    // Mouse tracking lets hover moves reach the view and its delegate without a button held down.
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    setAutoScroll(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model->setSortRole(SortRole);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    setResizeMode(QListView::Adjust);
    // The view filters its own events so that eventFilter can change the scroll bar style on enter
    // and leave.
    installEventFilter(this);

    // Example at scale 1: an available height of 1040 gives 1040 / 125 = 8, plus 5 makes 13 rows
    // per page.
    m_nPageSize = pageSizeForHeight(QGuiApplication::primaryScreen()->availableGeometry().height());
    // A page that adds fewer new rows than this makes slot_showServerSearchedResult ask for the
    // next one.
    m_nFillThreshold = m_nPageSize - 1;

    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FavoriteListView::slot_ScrollBarValueChang);
    connect(MainSignalSender::instance(), &MainSignalSender::signal_notifyDownloadServiceIconResult, this,
            &FavoriteListView::slot_notifyDownloadServiceIconResult);
    createMenu();
}

FavoriteListView::~FavoriteListView()
{
    // The model and delegate have no parent, so the view deletes them here; the delegate is
    // detached first so the view keeps no pointer to it.
    setItemDelegate(nullptr);
    delete m_delegate;
    delete m_model;
}

int FavoriteListView::pageSizeForHeight(int availableHeight)
{
    // Never below 10: a height of 600 gives 4 + 5 = 9, which is raised to 10.
    return std::max(10, availableHeight / dpiScaleInt(LinkRowHeight) + 5);
}

int FavoriteListView::pageCount(int totalCount, int pageSize)
{
    // Ceiling division with negative totals treated as 0: 25 items at 10 per page give 3 pages,
    // and a page size of 0 gives 0.
    return pageSize > 0 ? (std::max(0, totalCount) + pageSize - 1) / pageSize : 0;
}

QString FavoriteListView::getTimeStr(qint64 msecs, const QDate &today)
{
    // The date is taken in local time.
    const QDate date = QDateTime::fromMSecsSinceEpoch(msecs).date();
    if (date == today)
        return QObject::tr("lgToday");
    const QString text = date.toString(QStringLiteral("yyyy-MM-dd")).replace(QLatin1Char('-'), QLatin1Char('/'));
    // The same day gives the translated "lgToday", the same year "MM/dd", and any other year
    // "yyyy/MM/dd".
    return date.year() == today.year() ? text.right(5) : text;
}

QString FavoriteListView::getTimeStr(qint64 msecs)
{
    return getTimeStr(msecs, QDate::currentDate());
}

QString FavoriteListView::convertDynamicText(const QString &text)
{
    static const QRegularExpression link(
        QStringLiteral("((http|https|ftp)://|(www)\\.)(\\w+)(\\.?[\\.a-z0-9/:?%&=\\-_+#;]*)"),
        QRegularExpression::CaseInsensitiveOption);
    // A mention "{{@a|b}}" becomes "@b" when a is not empty and is removed when it is empty.
    static const QRegularExpression mention(QStringLiteral("\\{\\{@(.*?)\\|(.*?)\\}\\}"));
    // A topic "{{#t#|id}}" whose id is 1 to 20 letters or digits becomes "#t#".
    static const QRegularExpression topic(QStringLiteral("\\{\\{#(.*?)#\\|([A-Za-z0-9]{1,20})\\}\\}"));

    // The chat window turns emoticon codes into their words. Without it the
    // answer is empty, and the text stays as it is rather than vanish.
    const QString converted = MainEventProcess::convertChatContent(text);
    QString result = converted.isEmpty() ? text : converted;
    result.replace(link, QObject::tr("networkLink"));
    QString out;
    int from = 0;
    // A plain replace cannot do this, because the output depends on whether the first capture is
    // empty: "hi {{@x|Bob}}" gives "hi @Bob", while "{{@|Bob}}" gives nothing.
    for (auto it = mention.globalMatch(result); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += result.mid(from, match.capturedStart() - from);
        if (!match.captured(1).isEmpty())
            out += QLatin1Char('@') + match.captured(2);
        from = match.capturedEnd();
    }
    out += result.mid(from);
    // Topics are rewritten last, on the text that remains once the mentions are done.
    return out.replace(topic, QStringLiteral("#\\1#"));
}

void FavoriteListView::createMenu()
{
    m_menu = new CMenuEx(this);
    m_openAction = m_menu->addAction(QObject::tr("favorite_openurl"));
    m_forwardAction = m_menu->addAction(QObject::tr("transmit"));
    // The share entries exist only when their feature is reported enabled while the menu is built;
    // later changes to a feature do not add or remove them.
    if (MainEventProcess::isFeatureEnabled(0))
        m_shareActions << m_menu->addAction(QObject::tr("shareToFriends"));
    if (MainEventProcess::isFeatureEnabled(13))
        m_shareActions << m_menu->addAction(QString::fromUtf8(ForumShareText));
    m_deleteAction = m_menu->addAction(QObject::tr("delete"));
    // One handler serves every entry; menuClick tells the entries apart by their action pointer.
    connect(m_menu, &QMenu::triggered, this, &FavoriteListView::menuClick);
}

void FavoriteListView::resetList()
{
    // Answers to requests made before the reset carry the old generation, and the lambda in
    // requestFavoritePage drops them.
    ++m_nGeneration;
    m_pagesInFlight.clear();
    m_model->clear();
    m_favorites.clear();
    // The scroll value and the remembered maximum both go back to 0, so slot_ScrollBarValueChang
    // starts over with the new list.
    verticalScrollBar()->setValue(0);
    m_nLastScrollMax = 0;
    m_nCurentQuryPage = 1;
    m_nTotalPage = 0;
    // While this is 2, scrolling to the end and deleting a row can load more pages; pageAnswered
    // sets 3 once the last page has been asked for.
    m_nSearchShow = 2;
    m_shownCodes.clear();
    m_items.clear();
    // Waiting pictures are forgotten; answers from downloads still running then find neither a
    // wait nor a row.
    m_pendingPictures.clear();
    m_nSelectedCode = 0;
    m_menuIndex = QModelIndex();
}

void FavoriteListView::initFavoriteList()
{
    resetList();
    m_strSearch.clear();
    requestNextPage();
}

void FavoriteListView::slot_searchFavorite(QString strSearch)
{
    // The mode is set before the checks, so it stays in search mode even when this search is
    // ignored.
    m_nListMode = SearchList;
    const QString text = strSearch.trimmed();
    // The comparison ignores case: "Abc" after "abc" does nothing, and neither does a blank
    // search.
    if (text.isEmpty() || text.toLower() == m_strSearch.toLower())
        return;
    emit signal_switchStackPage(2);
    resetList();
    m_strSearch = text;
    requestNextPage();
}

void FavoriteListView::requestNextPage()
{
    // Post-increment: the current page is requested and the counter then names the next page to
    // ask for.
    requestFavoritePage(m_nCurentQuryPage++);
}

void FavoriteListView::requestFavoritePage(int page)
{
    // A page that has been asked for and not yet answered is not asked again, e.g. when the end of
    // the scroll bar is reached twice in a row.
    if (m_pagesInFlight.contains(page))
        return;
    m_pagesInFlight << page;
    // The worker is a child of the list, so the list's destruction deletes it.
    auto *worker = new HttpFavorite(this);
    const int generation = m_nGeneration;
    connect(worker, &HttpFavorite::signal_getFavoriteListFinished, this,
            [this, generation, page](bool ok, int, int, int total, const QList<FavoriteData> &list) {
                // An answer from before a resetList is ignored as a whole; resetList has already
                // cleared m_pagesInFlight.
                if (generation != m_nGeneration)
                    return;
                // The page leaves the in-flight list before it is handled, so it can be requested
                // again later.
                m_pagesInFlight.removeAll(page);
                pageAnswered(ok, page, total, list);
            });
    worker->getFavoriteList(page, m_nPageSize, m_strSearch);
}

void FavoriteListView::pageAnswered(bool bSucced, int nPageNumber, int nTotalCount, const QList<FavoriteData> &list)
{
    LOG_DEBUG << "FavoriteListView::slot_httpSearchedFavoriteList bSucced:" << bSucced << "nPageNumber:" << nPageNumber
             << "nTotalCount:" << nTotalCount;
    // An empty answer that succeeded changes nothing apart from the empty-state page shown when
    // there are no rows.
    if (!bSucced || list.isEmpty()) {
        // The next scroll to the end asks for the failed page again instead
        // of skipping it.
        if (!bSucced)
            m_nCurentQuryPage = std::min(m_nCurentQuryPage, nPageNumber);
        // The stack page changes only when the list has no rows, and the main list and the search
        // list choose different pages.
        if (m_model->rowCount() == 0)
            emit signal_switchStackPage(m_nListMode == MainList ? 0 : 3);
        else
            LOG_DEBUG << "FavoriteListView::slot_httpSearchedFavoriteList fail";
        return;
    }
    // The page total is recomputed from every answer, so a grown or shrunk count moves the point
    // where loading stops.
    m_nTotalPage = pageCount(nTotalCount, m_nPageSize);
    // Example: 25 items at 10 per page give 3 pages; after page 3 has been asked the counter is 4,
    // and setting 3 here stops loading on scroll.
    if (m_nTotalPage < m_nCurentQuryPage) {
        LOG_DEBUG << "FavoriteListView::slot_httpSearchedFavoriteList m_nTotalPage < m_nCurentQuryPage" << m_nTotalPage
                 << m_nCurentQuryPage;
        m_nSearchShow = 3;
    }
    slot_showServerSearchedResult(list);
}

void FavoriteListView::slot_showServerSearchedResult(const QList<FavoriteData> &list)
{
    int added = 0;
    for (const FavoriteData &favourite : list) {
        const qint64 code = favourite.getFavoriteCode();
        // Codes already shown are skipped, since a retry or the reload from page 1 after a delete
        // can bring the same favourites back.
        if (m_shownCodes.contains(code))
            continue;
        m_favorites.insert(code, favourite);
        const QString kind = favourite.getFavoriteType();
        if (kind == FavoriteData::kServiceMessage)
            addServiceItem(favourite);
        else if (kind == FavoriteData::kChatMessage)
            addChatItem(favourite);
        else if (kind == FavoriteData::kDynamicMessage)
            addDynamicItem(favourite);
        else if (kind == FavoriteData::kWebMessage)
            addWebItem(favourite);
        else
            addNoSupportItem(favourite);
        // The code is recorded for every favourite handled, unsupported ones included.
        m_shownCodes << code;
        ++added;
    }
    if (m_model->rowCount() > 0)
        show();
    // Pages keep being requested until one adds at least m_nFillThreshold new rows or none remain;
    // with 13 per page and a threshold of 12, a page that adds only 1 new row asks for the next.
    if (m_nTotalPage >= m_nCurentQuryPage && added < m_nFillThreshold)
        requestNextPage();
}

void FavoriteListView::slot_ScrollBarValueChang(int value)
{
    QScrollBar *bar = verticalScrollBar();
    const int maximum = bar->maximum();
    // The first call remembers the maximum. When appended rows have raised it since, the bar goes
    // back to the old end, so the view stays where the user was; that setValue calls this slot
    // again with a value below the maximum.
    if (m_nLastScrollMax == 0) {
        m_nLastScrollMax = maximum;
    } else if (m_nLastScrollMax < maximum) {
        const int oldEnd = m_nLastScrollMax;
        m_nLastScrollMax = maximum;
        bar->setValue(oldEnd);
    }
    if (value != bar->maximum())
        return;
    LOG_DEBUG << "FavoriteListView::slot_ScrollBarValueChang m_nSearchShow:" << m_nSearchShow
             << "m_nTotalPage:" << m_nTotalPage << "m_nCurentQuryPage:" << m_nCurentQuryPage;
    // More is loaded only at the very end of the bar, while pages remain and while
    // MainEventProcess reports the user's data refreshed.
    if (m_nSearchShow == 2 && m_nTotalPage >= m_nCurentQuryPage && MainEventProcess::isMyDataRefreshed())
        requestNextPage();
}

QString FavoriteListView::headImage(qint64 code, const QString &photoName)
{
    return MainEventProcess::getHeadImagePath(QString::number(code), CommonFun::getHeadImagePath(photoName), 0,
                                              QString());
}

QStandardItem *FavoriteListView::newRow(const FavoriteData &favourite, const QString &kind, int height)
{
    auto *item = new QStandardItem;
    // Every row carries its kind, code and time, and a size hint of the row width and the given
    // height, both scaled for DPI.
    item->setData(kind, FavoriteKindRole);
    item->setData(favourite.getFavoriteCode(), FavoriteCodeRole);
    item->setData(getTimeStr(favourite.getCreateTime()), TimeRole);
    item->setSizeHint(QSize(dpiScaleInt(RowWidth), dpiScaleInt(height)));
    return item;
}

void FavoriteListView::appendRow(QStandardItem *item, qint64 code)
{
    // The model owns the item; a row removed from the model must also leave this map, as
    // slot_deleteFavoriteResult does.
    m_items.insert(code, item);
    m_model->appendRow(item);
}

void FavoriteListView::addNoSupportItem(const FavoriteData &favourite)
{
    QStandardItem *item = newRow(favourite, FavoriteData::kInvalidMessage, TextRowHeight);
    item->setData(QObject::tr("favoriteNoSupport"), TextRole);
    appendRow(item, favourite.getFavoriteCode());
}

// The picture of a service or link row: the file its download keeps in the
// picFavorite folder, or the placeholder while that download runs.
QString FavoriteListView::servicePicture(qint64 code, const QString &img)
{
    const QString path = CFavoriteFileName::pathInFolder(CommonFun::getPicFavoritePath(),
                                                         CFavoriteFileName::pictureName(img));
    // An empty path means no local name could be made: no download starts and the failed-picture
    // image is shown.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return path;
    if (!path.isEmpty())
        startServicePicDownload(code, img);
    return QString::fromLatin1(ServicePictureFailed);
}

void FavoriteListView::startServicePicDownload(qint64 code, const QString &name)
{
    // Like every picture download of the list, it is a child of the list and carries the shared
    // object name.
    auto *download = new FavoriteServicePicDownload(this);
    download->setObjectName(QLatin1String(PictureDownloadName));
    connect(download, &FavoriteServicePicDownload::signal_downloadFinished, this,
            &FavoriteListView::slot_updateServiceImage);
    download->downloadServicePicture(code, name);
}

void FavoriteListView::slot_updateServiceImage(bool bRes, qlonglong code, QString &strObjectId, QString &strPath)
{
    LOG_DEBUG << "enter  fun SearchListView::slot_updateServiceImage bRes " << bRes << " strObjectId " << strObjectId
              << " path " << strPath;
    QStandardItem *item = m_items.value(code, nullptr);
    // An answer for a code without a row, after a delete or a reset, is dropped; the path is built
    // again from the object id rather than taken from strPath.
    if (!bRes || !item)
        return;
    item->setData(CFavoriteFileName::pathInFolder(CommonFun::getPicFavoritePath(),
                                                  CFavoriteFileName::pictureName(strObjectId)),
                  PictureRole);
}

void FavoriteListView::addServiceItem(const FavoriteData &favourite)
{
    const FavoriteServiceContent *service = favourite.getServiceMessage();
    // Without service content the favourite is shown as an unsupported row.
    if (!service)
        return addNoSupportItem(favourite);
    QStandardItem *item = newRow(favourite, FavoriteData::kServiceMessage, LinkRowHeight);
    item->setText(QString::fromUtf8(LinkRowText));
    item->setData(servicePicture(favourite.getFavoriteCode(), service->getImg()), PictureRole);
    item->setData(headImage(favourite.getFavoriteCode(), service->getServiceIcon()), HeadImageRole);
    item->setData(service->getServiceName(), NameRole);
    item->setData(service->getTitle(), TextRole);
    item->setData(service->getIServiceCode(), ServiceCodeRole);
    // hlink wins, and plink is used only when hlink is empty.
    item->setData(service->getHlink().isEmpty() ? service->getPlink() : service->getHlink(), LinkRole);
    // setMenuState reads this role and disables forwarding and sharing when it is true.
    item->setData(service->getSe(), NoShareRole);
    appendRow(item, favourite.getFavoriteCode());
}

void FavoriteListView::addWebItem(const FavoriteData &favourite)
{
    const FavoriteWebContent *web = favourite.getWebMessage();
    if (!web)
        return addNoSupportItem(favourite);
    QStandardItem *item = newRow(favourite, FavoriteData::kWebMessage, LinkRowHeight);
    item->setText(QString::fromUtf8(LinkRowText));
    item->setData(headImage(favourite.getFavoriteCode(), web->getPhotoName()), HeadImageRole);
    item->setData(nameLine(web->getNickName(), web->getEmployeeCode()), NameRole);
    item->setData(servicePicture(favourite.getFavoriteCode(), web->getImg()), PictureRole);
    item->setData(web->getTitle(), TextRole);
    item->setData(web->getHlk(), LinkRole);
    appendRow(item, favourite.getFavoriteCode());
}

QString FavoriteListView::chatPicture(qint64 code, const MessageData &message)
{
    // The first of a comma-separated list of ids: "a,b" gives "a".
    const QString first = message.getPictureIds().section(QLatin1Char(','), 0, 0);
    const MessagePictureMap missing = message.getPictureMap();
    // key looks up the file id whose mapped value is the first picture; only when both are found
    // is a download awaited, otherwise the local picFavorite path is used with its suffix fixed,
    // or nothing when no path can be made.
    const QString fileId = missing.key(first);
    if (first.isEmpty() || fileId.isEmpty()) {
        const QString path = CFavoriteFileName::pathInFolder(CommonFun::getPicFavoritePath(), first);
        return path.isEmpty() ? QString() : CommonFun::fixImageSuffix(path);
    }
    // The wait is keyed by favourite code; requestChatPicture emits the request once the row has
    // been appended.
    m_pendingPictures.insert(code, fileId);
    return QString::fromLatin1(DefaultPicture);
}

// Asked for once the row exists, so that an answer given at once still
// finds it.
void FavoriteListView::requestChatPicture(qint64 code, const MessageData &message)
{
    if (!m_pendingPictures.contains(code))
        return;
    QString file = m_pendingPictures.value(code);
    // The name is the map value for the file id, i.e. the first picture id found above.
    QString name = message.getPictureMap().value(file);
    emit signal_downMessageDataPic(code, file, name);
}

void FavoriteListView::addChatItem(const FavoriteData &favourite)
{
    const FavoriteChatContent *chat = favourite.getChatMessage();
    const int subType = chat ? chat->getSubType() : 0;
    // Sub-types 1 to 4 and the file sub-types are shown; anything else, or a missing chat, becomes
    // an unsupported row.
    if (!chat || !((subType >= 1 && subType <= 4) || isFileSubType(subType)))
        return addNoSupportItem(favourite);
    const qint64 code = favourite.getFavoriteCode();
    MessageData message = chatMessage(*chat);
    // The message passes through FavoriteChatDataMgr before its display text, file fields and
    // pictures are read.
    FavoriteChatDataMgr::getInstance()->handleChatMsg(message);

    int height = TextRowHeight;
    int layout = TextLayout;
    QString text = message.getDisplayText();
    QString picture;
    if (isFileSubType(subType)) {
        const QString fileName = QFileInfo(message.getFileName()).fileName();
        // Card text is the icon path, the file name and the size text joined by "<>", the form
        // that TextRole describes.
        text = CommonFun::getFileIconPath(fileName, 48) + QLatin1String("<>") + fileName + QLatin1String("<>")
               + CommonFun::getFileSizeText(message.getFileSizeText().toLongLong());
        layout = CardLayout;
        height = FileRowHeight;
    } else if (subType >= 3) {
        text = text.trimmed();
        picture = chatPicture(code, message);
        layout = subType == 3 ? PictureLayout : TextAndPictureLayout;
        height = PictureRowHeight;
    }
    QStandardItem *item = newRow(favourite, FavoriteData::kChatMessage, height);
    if (layout == TextAndPictureLayout) {
        const int lines = getTextLineCount(text);
        item->setData(lines, LineCountRole);
        // Each text line adds 20 px: two lines give 40 + 167 = 207 before scaling.
        item->setSizeHint(QSize(dpiScaleInt(RowWidth), dpiScaleInt(lines * LineHeight + PictureRowHeight)));
    }
    item->setData(headImage(code, chat->getPhotoName()), HeadImageRole);
    item->setData(nameLine(chat->getNickName(), chat->getEmployeeCode()), NameRole);
    item->setData(text, TextRole);
    item->setData(picture, PictureRole);
    item->setData(layout, LayoutRole);
    appendRow(item, code);
    // Called after appendRow, so m_items already holds the row when the answer arrives.
    requestChatPicture(code, message);
}

QString FavoriteListView::dynamicPicture(qint64 code, const DynamicResponseData &post)
{
    // Type "3" is a video post, which shows its video picture instead.
    if (post.getType() == QLatin1String("3"))
        return videoPicture(code, post.getShareVideo());
    if (post.getPictures().isEmpty())
        return QString();
    const QString first = post.getPictures().first();
    QString path;
    // A true result with an empty path means there is no picture, so the row takes the text
    // layout.
    if (isDynamicPictureLocal(first, path))
        return path;
    m_pendingPictures.insert(code, first);
    // The wait stores the post's picture name, and pictureArrived matches the answer against that
    // name.
    downloadDynamicPicture(first, true);
    return QString::fromLatin1(DefaultPicture);
}

// A name without a base before its extension names no picture: it counts
// as present, without a path.
bool FavoriteListView::isDynamicPictureLocal(const QString &name, QString &path)
{
    path.clear();
    // A name such as ".png", or an empty one, has no base.
    if (beforeLastDot(name).isEmpty())
        return true;
    const QString local = CFavoriteFileName::pathInFolder(userDataFolder("/dynamic/"),
                                                          thumbnailName(CFavoriteFileName::safeBaseName(name)));
    if (local.isEmpty())
        return true;
    path = local;
    // The path is filled in even when the file is missing; the caller then ignores it and
    // downloads.
    return QFileInfo(local).isFile();
}

void FavoriteListView::downloadDynamicPicture(const QString &name, bool thumbnail)
{
    const QString safeName = CFavoriteFileName::safeBaseName(name);
    QString fileName = safeName;
    // Thumbnails use the thumbnail name; a full-size name without a dot gets ".jpg".
    if (thumbnail)
        fileName = thumbnailName(safeName);
    else if (!safeName.contains(QLatin1Char('.')))
        fileName += QLatin1String(".jpg");
    const QString folder = userDataFolder("/dynamic/");
    QDir().mkpath(folder);
    HttpRequestData request;
    // The server id is the name without its extension, while the request id keeps the full name so
    // that the answer's id matches the value waiting in m_pendingPictures.
    request.setFileId(beforeLastDot(name));
    request.setPictureFlag(thumbnail);
    request.setFileName(fileName);
    request.setFileType(ObjectDownload);
    request.setFilePath(CFavoriteFileName::pathInFolder(folder, fileName));
    request.setId(name);
    // A plain object named like the other picture downloads serves as the transfer's context and
    // is removed with deleteLater once its answer has been handled.
    auto *download = new QObject(this);
    download->setObjectName(QLatin1String(PictureDownloadName));
    FavoriteTransfer::start(download, request, [this, download](const HttpResponseData &result) {
        slot_downDynamicFirstPicDone(result);
        download->deleteLater();
    });
}

void FavoriteListView::slot_downDynamicFirstPicDone(const HttpResponseData &repData)
{
    // Any error message drops the answer, and the row keeps its placeholder and its wait.
    if (!repData.getErrorMsg().isEmpty())
        return;
    QString path = QFileInfo(repData.getFilePath()).absoluteFilePath();
    // A transfer that kept its bytes beside the target leaves them there.
    if (path.endsWith(QLatin1String(".tmp"))) {
        // A reported "x.png.tmp" is moved onto "x.png"; a reported "x.png" with "x.png.tmp" beside
        // it gets that file moved onto it as well.
        const QString part = path;
        path.chop(4);
        CFavoriteFileName::replaceWith(part, path);
    } else if (QFileInfo(path + QLatin1String(".tmp")).isFile()) {
        CFavoriteFileName::replaceWith(path + QLatin1String(".tmp"), path);
    }
    pictureArrived(repData.getId(), path);
}

QString FavoriteListView::videoPicture(qint64 code, const ShareVideoInfo &video)
{
    const QString folder = userDataFolder("/VideoMsgRec/");
    const QString path = CFavoriteFileName::pathInFolder(folder, video.getPictureName());
    // An empty path shows the placeholder without a download, and an existing file is used as it
    // is.
    if (path.isEmpty() || QFileInfo(path).isFile())
        return path.isEmpty() ? QString::fromLatin1(DefaultPicture) : path;
    const QString id = beforeLastDot(video.getPictureId());
    m_pendingPictures.insert(code, id);
    QDir().mkpath(folder);
    // The favourite code goes in as the session id, so the finish slot gets it back with
    // toLongLong.
    downloadVideoPicture(QString::number(code), path, id);
    return QString::fromLatin1(DefaultPicture);
}

void FavoriteListView::downloadVideoPicture(const QString &code, const QString &path, const QString &id)
{
    auto *download = new ShareMediaDownload(this);
    download->setObjectName(QLatin1String(PictureDownloadName));
    connect(download, &ShareMediaDownload::singal_downloadFinished, this,
            &FavoriteListView::slot_downDynamicVedioImgFinished);
    download->downloadMediaFile(code, QString(), MediaFilePicture, path, id);
}

void FavoriteListView::slot_downDynamicVedioImgFinished(bool bSuccess, QString strSessionId, QString,
                                                         MediaFileType, QString strFilePath, QString)
{
    const qint64 code = strSessionId.toLongLong();
    // Without a waiting entry (after a reset, a delete or an earlier answer) the answer is
    // ignored.
    if (!bSuccess || !m_pendingPictures.contains(code))
        return;
    if (QStandardItem *item = m_items.value(code, nullptr))
        item->setData(strFilePath, PictureRole);
    m_pendingPictures.remove(code);
}

void FavoriteListView::pictureArrived(const QString &pending, const QString &path)
{
    // Several rows can wait for the same picture; each one is updated, and erase returns the next
    // entry.
    for (auto it = m_pendingPictures.begin(); it != m_pendingPictures.end();) {
        if (it.value() != pending) {
            ++it;
            continue;
        }
        if (QStandardItem *item = m_items.value(it.key(), nullptr))
            item->setData(path, PictureRole);
        it = m_pendingPictures.erase(it);
    }
}

void FavoriteListView::addDynamicItem(const FavoriteData &favourite)
{
    const DynamicResponseData *post = favourite.getDynamicResponse();
    if (!post)
        return addNoSupportItem(favourite);
    const qint64 code = favourite.getFavoriteCode();
    const QString picture = dynamicPicture(code, *post);
    const QString content = post->getContent().trimmed();
    const QString text = convertDynamicText(content) + attachmentLabel(post->getType());
    const int lines = getTextLineCount(text);
    int layout = TextLayout;
    int height = TextRowHeight;
    if (!picture.isEmpty()) {
        layout = content.isEmpty() ? PictureLayout : TextAndPictureLayout;
        height = content.isEmpty() ? PictureRowHeight : lines * LineHeight + PictureRowHeight;
    }
    QStandardItem *item = newRow(favourite, FavoriteData::kDynamicMessage, height);
    item->setData(headImage(code, post->getFavoritePhotoName()), HeadImageRole);
    item->setData(nameLine(post->getNick(), post->getEmployeeCode()), NameRole);
    item->setData(post->getType(), AttachTypeRole);
    item->setData(picture, PictureRole);
    item->setData(layout, LayoutRole);
    item->setData(lines, LineCountRole);
    item->setData(text, TextRole);
    appendRow(item, code);
}

int FavoriteListView::getTextLineCount(const QString &text)
{
    // Lines are measured in a 14 px Microsoft YaHei font, scaled, across the row width minus 24
    // px.
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setBold(false);
    font.setPixelSize(dpiScaleInt(14));
    const QString broken = CommonFun::getElidedMultiLineText(dpiScaleInt(RowWidth) - dpiScaleInt(24), text,
                                                             QFontMetrics(font), MaxTextLines);
    // The elided text is split at newlines and capped at 3, so text that would need 5 lines counts
    // as 3.
    return std::min(MaxTextLines, broken.split(QLatin1Char('\n')).size());
}

void FavoriteListView::updateMessagePicture(const QString &code, const QString &fileId, const QString &path)
{
    const qint64 favoriteCode = code.toLongLong();
    // The answer is ignored when the row is gone, when the row waits for another file or none, or
    // when the file id is empty.
    if (!m_items.contains(favoriteCode) || m_pendingPictures.value(favoriteCode) != fileId || fileId.isEmpty())
        return;
    // A failed download may report the path it meant to write: the row
    // keeps its placeholder, and the wait, until a picture is there.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    m_pendingPictures.remove(favoriteCode);
    m_items.value(favoriteCode)->setData(path, PictureRole);
}

void FavoriteListView::slot_notifyDownloadServiceIconResult(const QString &strServiceCode,
                                                            const QString &strIconPath)
{
    LOG_DEBUG << "enter  fun FavoriteListView::updateServiceIcon strFavoriteCode " << strServiceCode << " strPath "
             << strIconPath;
    if (QStandardItem *item = m_items.value(strServiceCode.toLongLong(), nullptr))
        item->setData(strIconPath, HeadImageRole);
}

bool FavoriteListView::eventFilter(QObject *watched, QEvent *event)
{
    // The shown scroll bar style is used only while the pointer is over the list.
    if (watched == this && event->type() == QEvent::Enter)
        verticalScrollBar()->setStyleSheet(scrollBarStyleShown);
    else if (watched == this && event->type() == QEvent::Leave)
        verticalScrollBar()->setStyleSheet(scrollBarStyleHidden);
    return QListView::eventFilter(watched, event);
}

void FavoriteListView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid()) {
        // Any click on a row selects it, the right button too; a left click on a supported row
        // also asks for it to be opened.
        m_nSelectedCode = index.data(FavoriteCodeRole).toLongLong();
        if (event->button() == Qt::LeftButton
            && index.data(FavoriteKindRole).toString() != FavoriteData::kInvalidMessage) {
            // A code missing from m_favorites gives a default-constructed FavoriteData.
            FavoriteData favourite = m_favorites.value(m_nSelectedCode);
            emit signal_openFavoriteDiag(favourite);
        }
    }
    QListView::mousePressEvent(event);
}

void FavoriteListView::enterEvent(QEvent *event)
{
    m_delegate->setMouseInList(true);
    viewport()->update();
    QListView::enterEvent(event);
}

void FavoriteListView::leaveEvent(QEvent *event)
{
    m_delegate->setMouseInList(false);
    viewport()->update();
    QListView::leaveEvent(event);
}

void FavoriteListView::setMenuState(const QString &kind, bool noShare)
{
    // When the user's data is not refreshed, every entry is disabled.
    const bool online = MainEventProcess::isMyDataRefreshed();
    const bool link = kind == FavoriteData::kServiceMessage || kind == FavoriteData::kWebMessage;
    // Example: a service row with NoShareRole set can be opened but not forwarded or shared, and a
    // chat row can only be forwarded or deleted.
    const bool shareable = link && !noShare;
    m_openAction->setEnabled(online && link);
    m_forwardAction->setEnabled(online && (shareable || kind == FavoriteData::kChatMessage));
    for (QAction *share : qAsConst(m_shareActions))
        share->setEnabled(online && shareable);
    m_deleteAction->setEnabled(online);
}

void FavoriteListView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    m_nSelectedCode = index.data(FavoriteCodeRole).toLongLong();
    setMenuState(index.data(FavoriteKindRole).toString(), index.data(NoShareRole).toBool());
    // The menu acts on the row under the cursor when it opened, and menuClick reads its code from
    // this index.
    m_menuIndex = index;
    m_menu->exec(QCursor::pos());
}

void FavoriteListView::menuClick(QAction *action)
{
    if (!m_menuIndex.isValid())
        return;
    const qint64 code = m_menuIndex.data(FavoriteCodeRole).toLongLong();
    m_nSelectedCode = code;
    if (action == m_deleteAction) {
        slot_deleteFavorite();
    } else if (action == m_forwardAction) {
        slot_forwardFavorite();
    } else if (action == m_openAction) {
        const QUrl url(m_menuIndex.data(LinkRole).toString());
        // Only http and https links are opened; other schemes are logged and refused.
        if (isWebLink(url))
            QDesktopServices::openUrl(url);
        else
            LOG_WARN << "FavoriteListView::menuClick refused link" << url.scheme();
    } else if (m_shareActions.contains(action) && m_favorites.contains(code)) {
        shareFavorite(m_favorites.value(code));
    }
}

void FavoriteListView::shareFavorite(const FavoriteData &favourite)
{
    // Only service and web favourites can be shared; other kinds do nothing.
    if (favourite.getFavoriteType() == FavoriteData::kServiceMessage && favourite.getServiceMessage())
        MainEventProcess::shareServiceFavoriteToDynamic(ShareServiceInfo(favourite.toServicePart()));
    else if (favourite.getFavoriteType() == FavoriteData::kWebMessage)
        MainEventProcess::shareLinkFavoriteToDynamic(favourite.toShareLinkInfo());
}

void FavoriteListView::showTip(const QString &text)
{
    // The tip has no parent and deletes itself when closed.
    auto *tip = new BaseDialogEx(nullptr, QObject::tr("tip"), text, 180, 6, 0);
    tip->setAttribute(Qt::WA_DeleteOnClose);
    tip->show();
    tip->activateWindow();
}

void FavoriteListView::slot_deleteFavorite()
{
    // With no selection or a row already gone nothing happens; offline, a tip is shown instead of
    // a request.
    if (m_nSelectedCode == 0 || !m_items.contains(m_nSelectedCode))
        return;
    if (!MainEventProcess::isMyDataRefreshed())
        return showTip(QObject::tr("notdelete"));
    requestDeleteFavorite(m_nSelectedCode);
}

void FavoriteListView::requestDeleteFavorite(qint64 code)
{
    // Each delete gets its own worker, a child of the list.
    auto *worker = new HttpFavorite(this);
    connect(worker, &HttpFavorite::signal_deleteFavoriteFinished, this, &FavoriteListView::slot_deleteFavoriteResult);
    worker->deleteFavorite(code);
}

void FavoriteListView::slot_deleteFavoriteResult(bool bSucced, qlonglong code)
{
    QStandardItem *item = m_items.value(code, nullptr);
    if (!bSucced || !item)
        return;
    m_items.remove(code);
    // The row is removed at its current position in the model, after its m_items entry is gone.
    m_model->removeRow(item->row());
    m_favorites.remove(code);
    m_pendingPictures.remove(code);
    if (m_nSelectedCode == code)
        m_nSelectedCode = 0;
    // The local database copy goes too, when there is one.
    if (DBFavorite::isFavoriteExist(code))
        DBFavorite::deleteFavorite(code);
    // Paging starts again at page 1; codes already shown are skipped, and the fill rule in
    // slot_showServerSearchedResult asks further pages until enough new rows arrive.
    if (m_nSearchShow == 2 && m_nTotalPage >= m_nCurentQuryPage) {
        m_nCurentQuryPage = 1;
        requestNextPage();
    }
    emit signal_switchStackPage(m_model->rowCount() == 0 ? 0 : 4);
}

void FavoriteListView::slot_synLocalDBData(const QList<FavoriteData> &list)
{
    if (list.isEmpty())
        return;
    // Finds the highest code in the page.
    qint64 high = list.first().getFavoriteCode();
    qint64 low = high;
    for (const FavoriteData &favourite : list) {
        high = std::max(high, favourite.getFavoriteCode());
        low = std::min(low, favourite.getFavoriteCode());
    }
    // The page answers for the stored codes from its lowest to its highest,
    // and the last page for every code below it too.
    const qint64 aboveHigh = high < std::numeric_limits<qint64>::max() ? high + 1 : 0;
    // The last flag is true once no more pages are left to ask for.
    DBFavorite::reconcilePage(list, aboveHigh, m_nTotalPage < m_nCurentQuryPage);
}

void FavoriteListView::forwardChat(const FavoriteChatContent &chat)
{
    const int subType = chat.getSubType();
    MessageData message = chatMessage(chat);
    // The raw content is kept before handleChatMsg, so forwardFavoriteText receives both the raw
    // and the processed content.
    const QString raw = message.getContent();
    FavoriteChatDataMgr::getInstance()->handleChatMsg(message);
    const bool online = MainEventProcess::isMyDataRefreshed();
    // Text sub-types are forwarded as text and file sub-types sent as a file by id; each needs the
    // user online, otherwise a tip is shown, and other sub-types do nothing.
    if (subType >= 1 && subType <= 4) {
        if (!online)
            return showTip(QObject::tr("notforwardoffline"));
        MainEventProcess::forwardFavoriteText(subType, raw, message.getContent());
    } else if (isFileSubType(subType)) {
        if (!online)
            return showTip(QObject::tr("cannotTransmitFileForSelfOffLine"));
        MainEventProcess::sendFileToChat(QString(), message.getFileId(), QFileInfo(message.getFileName()).fileName(),
                                         message.getFileSizeText(), QStringLiteral("favoriteFile"));
    }
}

void FavoriteListView::slot_forwardFavorite()
{
    const FavoriteData favourite = m_favorites.value(m_nSelectedCode);
    const QString kind = favourite.getFavoriteType();
    // Every branch checks that the content pointer exists before using it.
    if (kind == FavoriteData::kChatMessage && favourite.getChatMessage()) {
        forwardChat(*favourite.getChatMessage());
    } else if (kind == FavoriteData::kServiceMessage && favourite.getServiceMessage()) {
        if (!MainEventProcess::isMyDataRefreshed())
            return showTip(QObject::tr("notforwardoffline"));
        MainEventProcess::forwardFavorite(QString(), favourite.toServicePart());
    } else if (kind == FavoriteData::kWebMessage && favourite.getWebMessage()) {
        if (!MainEventProcess::isMyDataRefreshed())
            return showTip(QObject::tr("notforwardoffline"));
        MainEventProcess::forwardLinkFavorite(QString(), favourite.toShareLinkInfo());
    }
}
