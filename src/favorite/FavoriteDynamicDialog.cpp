/*
 * Shows friends' posts in a web page loaded from the data root, through one shared viewer that
 * getInstance creates on its first call. The widgets are built in code, and the bridge object is
 * added to the page as "messageObject" only after a successful load. Every script passes through
 * runScript or runWithNewLine: while waitsForPage() holds, calls queue in order; they replay after
 * the load succeeds and are dropped if it fails. Requests coming from the page are checked before
 * use: links reach the browser only as web pages, and files are played or saved only from inside
 * the user's folder. The two context menus remember the picture path or selected text between the
 * popup and the click.
 */
#include "FavoriteDynamicDialog.h"

#include "CChildSignals.h"
#include "CConfinedPath.h"
#include "CDesktopOpener.h"
#include "CDialogParts.h"
#include "CDynamicGallery.h"
#include "CDynamicPageLink.h"
#include "CFavoriteFileName.h"
#include "CFavoriteLocalPage.h"
#include "CFavoritePageFolder.h"
#include "CHostServices.h"
#include "CFavoritePageText.h"
#include "CLogManger.h"
#include "CMediaPlayer.h"
#include "CMenuEx.h"
#include "CUserSetting.h"
#include "CVideoWindow.h"
#include "CWebPageUrl.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "ErrorMessage.h"
#include "FavoriteDynamicManager.h"
#include "MainEventProcess.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebView>

namespace {

// The first viewer constructed becomes the shared one; the pointer is cleared only when that same
// viewer is destroyed.
FavoriteDynamicDialog *FavoriteDynamicDialog_instance = nullptr;

const char kDynamicPageFile[] = "favoriteDynamicIndex.html";

FavoriteDynamicDialog::SaveFileAsker &dynamicSaveFileAsker()
{
    // A single asker, function-local and static, serves every viewer; while it is empty,
    // QFileDialog is used.
    static FavoriteDynamicDialog::SaveFileAsker asker;
    return asker;
}

CUserSetting *dynamicUserSetting()
{
    CUserSetting *setting = CommonFun::getUserSetting();
    // Falls back to the CUserSetting singleton when CommonFun returns none.
    return setting ? setting : CUserSetting::getInstance();
}

QString dynamicUserFolder()
{
    return dynamicUserSetting()->getUserDataPath();
}

QString dynamicVideoFolder()
{
    return dynamicUserFolder() + QStringLiteral("/VideoMsgRec/");
}

// A file the page names must exist and lie inside the user's own folder:
// the page shows server and peer content and is not trusted with paths.
bool isDynamicUserFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile() && CConfinedPath::isInside(path, dynamicUserFolder());
}

// The local file of a picture as the page names it: a file URL or a path,
// percent-encoded or not, in any script.
QString dynamicPictureFile(const QString &src)
{
    // "file:" URLs go through QUrl's local-file decoding; anything else is read as a path that may
    // be percent-encoded, so "a%20b.png" becomes "a b.png".
    if (src.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(src).toLocalFile();
    return QUrl::fromPercentEncoding(src.toUtf8());
}

// Web pages (http and https) go to the desktop's browser; nothing else a
// page names is handed out.
void openDynamicWebUrl(const QUrl &url)
{
    if (!CWebPageUrl::isWebPage(url)) {
        LOG_INFO << "FavoriteDynamicDialog refuses to open a link that is no web page: " << url.scheme();
        return;
    }
    CDesktopOpener::openUrl(url);
}

} // namespace

void FavoriteDynamicDialog::setSaveFileAsker(const SaveFileAsker &asker)
{
    // Assigning an empty function brings the standard save dialog back.
    dynamicSaveFileAsker() = asker;
}

FavoriteDynamicDialog::FavoriteDynamicDialog(QWidget *parent)
    : QDialog(parent)
{
    if (!FavoriteDynamicDialog_instance)
        FavoriteDynamicDialog_instance = this;
    // Lets the bridge call back into this viewer.
    m_messageObject.setViewer(this);
    setupForm();
    setWindowTitle(QObject::tr("topic"));
    // Closing deletes the viewer, and the destructor clears the shared pointer, so the next
    // getInstance builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setMouseTracking(true);
    dpiScaleWidget(this);
    // The video window has no parent, so the destructor deletes it explicitly.
    m_pVideoWindow = new CVideoWindow;
    m_pVideoWindow->setWindowTitle(QObject::tr("video"));
    initWebView();
    loadPage();
}

FavoriteDynamicDialog::~FavoriteDynamicDialog()
{
    // The page reports an unfinished load as it goes, and its frame holds
    // the bridge: both must go while the viewer is still whole.
    CChildSignals::disconnectFrom(this);
    delete m_webView;
    delete m_pVideoWindow;
    if (FavoriteDynamicDialog_instance == this)
        FavoriteDynamicDialog_instance = nullptr;
}

FavoriteDynamicDialog *FavoriteDynamicDialog::getInstance()
{
    // The constructor registers itself as the instance, so the returned pointer is read back from
    // the static and not from new.
    if (!FavoriteDynamicDialog_instance)
        new FavoriteDynamicDialog;
    return FavoriteDynamicDialog_instance;
}

void FavoriteDynamicDialog::setupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FavoriteDynamicDialog"));
    resize(939, 655);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_verticalLayout = CDialogParts::vbox(this, "verticalLayout", 0, QMargins());
    m_backWidget = CDialogParts::widget(this, "backWidget");
    m_backWidget->setMouseTracking(true);
    m_backWidget->setFocusPolicy(Qt::ClickFocus);
    m_verticalLayout->addWidget(m_backWidget);
    m_verticalLayout2 = CDialogParts::vbox(m_backWidget, "verticalLayout_2", 0, QMargins());
    m_webView = new QWebView(m_backWidget);
    m_webView->setObjectName(QStringLiteral("webView"));
    // The local page is installed before any URL is set. The blank start page loads asynchronously
    // and may still report to slot_loadFinished.
    m_webView->setPage(new CFavoriteLocalPage(m_webView));
    m_webView->setUrl(QUrl(QStringLiteral("about:blank")));
    m_verticalLayout2->addWidget(m_webView);
}

void FavoriteDynamicDialog::retranslateForm()
{
    setWindowTitle(QObject::tr("topic"));
    m_pVideoWindow->setWindowTitle(QObject::tr("video"));
    // Relies on the actions that initMenus created during construction; every text is reread from
    // the translations.
    m_pLookupAction->setText(QObject::tr("lookupOriginalPic"));
    m_pSaveAsAction->setText(QObject::tr("saveas"));
    m_pCopyAction->setText(QObject::tr("copy"));
    m_pSelectAllAction->setText(QObject::tr("selectAll"));
}

void FavoriteDynamicDialog::initWebView()
{
    // The page's own settings (CFavoriteLocalPage), never the global ones:
    // they would reach every web view of the program.
    m_webView->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    m_webView->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_webView, &QWebView::linkClicked, this, &FavoriteDynamicDialog::slot_openLink);
    connect(m_webView, &QWebView::loadFinished, this, &FavoriteDynamicDialog::slot_loadFinished);
    // Both the web view and the viewer pass through eventFilter, but it acts only on key presses
    // aimed at the viewer itself.
    m_webView->installEventFilter(this);
    initMenus();
    // Each request the page sends through the bridge is routed to a slot of this viewer.
    connect(&m_messageObject, &MessageObjectFavorite::signal_showFriendDynamic, this,
            &FavoriteDynamicDialog::slot_showFriendDynamic);
    connect(&m_messageObject, &MessageObjectFavorite::signal_showVcard, this,
            &FavoriteDynamicDialog::slot_showVcard);
    connect(&m_messageObject, &MessageObjectFavorite::signal_showChatDialog, this,
            &FavoriteDynamicDialog::slot_showChatDialog);
    connect(&m_messageObject, &MessageObjectFavorite::signal_showNoticePage, this,
            &FavoriteDynamicDialog::slot_showNoticePage);
    connect(&m_messageObject, &MessageObjectFavorite::signal_showImageMenu, this,
            &FavoriteDynamicDialog::slot_showImageMenu);
    connect(&m_messageObject, &MessageObjectFavorite::signal_showTextMenu, this,
            &FavoriteDynamicDialog::slot_showTextMenu);
    connect(&m_messageObject, &MessageObjectFavorite::signal_viewImage, this,
            &FavoriteDynamicDialog::slot_viewImage);
    connect(&m_messageObject, &MessageObjectFavorite::signal_showShareTopic, this,
            &FavoriteDynamicDialog::slot_showShareTopic);
    installEventFilter(this);
}

void FavoriteDynamicDialog::initMenus()
{
    // Parented to the viewer so they go with it; they still pop up as
    // windows of their own.
    m_pPicMenu = new CMenuEx(this);
    m_pPicMenu->setObjectName(QStringLiteral("picMenu"));
    m_pPicMenu->setMenuStyle(2);
    m_pLookupAction = new QAction(QObject::tr("lookupOriginalPic"), this);
    m_pSaveAsAction = new QAction(QObject::tr("saveas"), this);
    m_pPicMenu->addAction(m_pLookupAction);
    m_pPicMenu->addAction(m_pSaveAsAction);
    m_pTextMenu = new CMenuEx(this);
    m_pTextMenu->setObjectName(QStringLiteral("textMenu"));
    m_pTextMenu->setMenuStyle(2);
    m_pCopyAction = new QAction(QObject::tr("copy"), this);
    m_pSelectAllAction = new QAction(QObject::tr("selectAll"), this);
    m_pTextMenu->addAction(m_pCopyAction);
    m_pTextMenu->addAction(m_pSelectAllAction);
    // triggered passes the chosen action, and each handler tells actions apart by comparing
    // pointers.
    connect(m_pPicMenu, &QMenu::triggered, this, &FavoriteDynamicDialog::slot_picMenuClick);
    connect(m_pTextMenu, &QMenu::triggered, this, &FavoriteDynamicDialog::slot_textMenuClick);
}

// Starts the one load of the page and returns at once: the viewer is made
// inside the favourites window's construction, which must not run a nested
// event loop. Page calls wait in m_pendingCalls until the load has ended.
void FavoriteDynamicDialog::loadPage()
{
    if (m_bPageLoaded)
        return;
    // The flag is set before loading, so a second call starts no second load.
    m_bPageLoaded = true;
    const QUrl url = CFavoritePageFolder::pageUrl(QLatin1String(kDynamicPageFile));
    if (url.isEmpty()) {
        LOG_ERROR << "FavoriteDynamicDialog::loadPage the page is missing from the data root";
        // With no page to load, the load is marked ended at once and the web view stays blank.
        m_bLoadEnded = true;
        return;
    }
    // The page is told its URL so slot_loadFinished can tell the real page from the blank start
    // page.
    static_cast<CFavoriteLocalPage *>(m_webView->page())->setPageUrl(url);
    m_webView->load(url);
}

void FavoriteDynamicDialog::slot_loadFinished(bool isFinished)
{
    // Once the load has ended, any later report is ignored.
    if (!waitsForPage())
        return;
    // The blank start page may report after the real load has begun.
    const QUrl expected = static_cast<CFavoriteLocalPage *>(m_webView->page())->pageUrl();
    // Only successful reports are checked against the URL; a failure counts whichever URL it comes
    // from.
    if (isFinished && m_webView->page()->mainFrame()->url() != expected)
        return;
    m_bLoadEnded = true;
    m_bLoadFinished = isFinished;
    if (!isFinished) {
        LOG_ERROR << "FavoriteDynamicDialog::slot_loadFinished the page did not load: " << expected.toString();
        // On failure the queued calls are dropped, never run.
        m_pendingCalls.clear();
        return;
    }
    // The bridge is added before the replay, so the queued scripts can already reach it.
    m_webView->page()->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("messageObject"), &m_messageObject);
    // The queue is copied and cleared first, so the replay iterates a list that nothing else
    // changes.
    const QVector<PendingCall> calls = m_pendingCalls;
    m_pendingCalls.clear();
    for (const PendingCall &call : calls) {
        if (call.withHtml)
            runWithNewLine(call.html, call.script);
        else
            runScript(call.script);
    }
}

void FavoriteDynamicDialog::runScript(const QString &script)
{
    if (waitsForPage()) {
        // Appended in call order, so the replay keeps the order in which calls were made.
        m_pendingCalls.append({ false, QString(), script });
        return;
    }
    m_webView->page()->currentFrame()->evaluateJavaScript(script);
}

void FavoriteDynamicDialog::runWithNewLine(const QString &html, const QString &script)
{
    if (waitsForPage()) {
        m_pendingCalls.append({ true, html, script });
        return;
    }
    // The HTML reaches the page through the bridge's new-line field, not inside the script text;
    // it is set right before its own script, so each script gets its own HTML.
    m_messageObject.setStrNewLine(html);
    m_webView->page()->currentFrame()->evaluateJavaScript(script);
}

void FavoriteDynamicDialog::showInfo(const QString &text)
{
    runScript(CFavoritePageText::jsCall(QStringLiteral("showInfo"), { QStringLiteral("1"), text }));
}

void FavoriteDynamicDialog::showDynamic(const QString &html, const QString &statusId, bool bSuccess,
                                        QString errorKind, bool bNoAccess)
{
    // showLoading runs with "0" before any result is shown.
    runScript(CFavoritePageText::jsCall(QStringLiteral("showLoading"), { QStringLiteral("0") }));
    // The cases are: success with HTML appends it; success without HTML or error kind shows the
    // friend-out notice; failure with no access shows the no-access notice. Failure without an
    // error kind shows "deleted" on a detail page and friend-out elsewhere. Any other case, such
    // as an error kind on failure, shows nothing more.
    if (bSuccess && !html.isEmpty())
        runWithNewLine(html, CFavoritePageText::jsCall(QStringLiteral("appendMessage"), { statusId }));
    else if (bSuccess && errorKind.isEmpty())
        showInfo(QObject::tr("yourfriendout"));
    else if (!bSuccess && bNoAccess)
        showInfo(QObject::tr("noAccessOfDynamic"));
    else if (!bSuccess && errorKind.isEmpty())
        showInfo(m_strPageKey.contains(QLatin1String("DYNAMICDETAIL")) ? QObject::tr("newIsDeleted")
                                                                        : QObject::tr("yourfriendout"));
}

void FavoriteDynamicDialog::prependMessage(QString html)
{
    runWithNewLine(html, CFavoritePageText::jsCall(QStringLiteral("prependMessage")));
}

void FavoriteDynamicDialog::appendComment(QString id, QString html, QString elementId, bool bFlag)
{
    // The flag reaches the script as "1" or "0".
    runWithNewLine(html, CFavoritePageText::jsCall(QStringLiteral("appendComment"),
                                               { id, bFlag ? QStringLiteral("1") : QStringLiteral("0"), elementId }));
}

void FavoriteDynamicDialog::refreshPic(QString a, QString b)
{
    runScript(CFavoritePageText::jsCall(QStringLiteral("refreshPic"), { a, b }));
}

void FavoriteDynamicDialog::updatePhoto(QString a, QString b)
{
    runScript(CFavoritePageText::jsCall(QStringLiteral("updatePhoto"), { a, b }));
}

void FavoriteDynamicDialog::updateVedioImg(QString id, QString path)
{
    // The page receives the thumbnail as a file URL, not as a plain path.
    runScript(CFavoritePageText::jsCall(QStringLiteral("updateVedioImg"), { id, CommonFun::toFileUrl(path) }));
}

void FavoriteDynamicDialog::showAuthorityError(QString code)
{
    // A call that arrives while a tip is being shown returns at once and shows nothing.
    if (m_bShowingTip)
        return;
    m_bShowingTip = true;
    // Only code "490" shows a box; any other code does nothing.
    if (code == QLatin1String("490")) {
        auto *box = new ErrorMessage(QString(), QStringLiteral("确定"));
        box->showTip(QObject::tr("tip"), QObject::tr("noauthority"));
        delete box;
    }
    m_bShowingTip = false;
}

void FavoriteDynamicDialog::showVideo(QString id, QString path, QString rotate)
{
    // A missing video offers a fresh download. downloadVideo gets only the base name of the path
    // and places it in the video folder.
    if (!QFileInfo::exists(path)) {
        ErrorMessage box(QString(), QStringLiteral("确定"));
        // The accept button starts the download, so it carries the "OK".
        box.setBtnText(QObject::tr("sure"), QObject::tr("cancel"));
        box.showHistoryTip(QObject::tr("tips"), QObject::tr("fileDownFail") + QObject::tr("videoMsgReDownload"));
        if (box.m_bAccepted)
            downloadVideo(id, QFileInfo(path).fileName());
        return;
    }
    // The existence test comes first, so a missing file anywhere is offered for download; an
    // existing one must also lie in the user's folder before it plays.
    if (!isDynamicUserFile(path)) {
        LOG_INFO << "FavoriteDynamicDialog::showVideo refuses a video outside the user's folder";
        return;
    }
    // Degrees become quarter turns: "270" gives 3, and text that is not a number gives 0.
    const int rotation = rotate.toInt() / 90;
    CMediaPlayer *player = CMediaPlayer::instance();
    // Stops whatever the shared player is playing before the video starts.
    player->slot_PlayFinish();
    player->resetPause();
    m_pVideoWindow->resetPlayState();
    m_pVideoWindow->setVideo(id, path, rotation);
    // When the video cannot start, the window stays hidden and slot_PlayAudioError runs, which
    // does nothing here.
    if (!m_pVideoWindow->startVideo()) {
        slot_PlayAudioError();
        return;
    }
    m_pVideoWindow->raise();
    m_pVideoWindow->show();
}

void FavoriteDynamicDialog::downloadVideo(QString videoId, QString fileName)
{
    const QString folder = dynamicVideoFolder();
    // The folder is created before the target name is built inside it.
    QDir().mkpath(folder);
    // The name comes from the page: only its safe base name, inside the
    // video folder, is written.
    const QString target = CFavoriteFileName::pathInFolder(folder, fileName);
    if (videoId.isEmpty() || target.isEmpty()) {
        LOG_INFO << "FavoriteDynamicDialog::downloadVideo no video or no usable file name";
        return;
    }
    FavoriteDynamicManager::getInstance()->downloadVideo(videoId, target);
}

void FavoriteDynamicDialog::showVoteDetail(QString voteId, QString voteName, QString)
{
    // The third argument is ignored.
    CHostServices::instance().votes->showVoteDetail(voteId, voteName);
}

void FavoriteDynamicDialog::openShareLink(QString link)
{
    // An empty link is ignored before any URL is built.
    if (!link.isEmpty())
        openDynamicWebUrl(QUrl(link));
}

void FavoriteDynamicDialog::openServiceLink(QString link)
{
    // Tolerant parsing corrects common mistakes in the text instead of making the URL invalid.
    openDynamicWebUrl(QUrl(link, QUrl::TolerantMode));
}

void FavoriteDynamicDialog::saveImage(const QString &src)
{
    const QString path = dynamicPictureFile(src);
    if (!isDynamicUserFile(path)) {
        LOG_INFO << "FavoriteDynamicDialog::saveImage refuses a picture outside the user's folder";
        return;
    }
    // The suffix of the file name only: a dot-less name gets none, never a
    // piece of a folder's name.
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // Example: "photo.jpg" gives ".jpg"; a name without a dot gives no suffix.
    const QString suffix = dot >= 0 ? name.mid(dot) : QString();
    // The proposed name is a translated prefix plus a timestamp to the millisecond, so two saves
    // in a row never propose the same name.
    const QString proposed =
        QObject::tr("plimsaPhoto") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")) + suffix;
    const QString filter = CommonFun::getSaveImageFilter(suffix);
    const QString target = dynamicSaveFileAsker()
                               ? dynamicSaveFileAsker()(QObject::tr("saveas"), proposed, filter)
                               : QFileDialog::getSaveFileName(nullptr, QObject::tr("saveas"), proposed, filter);
    if (target.isEmpty())
        return;
    // Copied beside the target first: a failed copy leaves the file that
    // was there, and saving a picture onto itself loses nothing.
    const QString partial = target + QStringLiteral(".part");
    // QFile::copy will not overwrite an existing file, so a leftover ".part" from an earlier
    // attempt is removed first.
    QFile::remove(partial);
    if (!QFile::copy(path, partial) || !CFavoriteFileName::replaceWith(partial, target)) {
        QFile::remove(partial);
        LOG_ERROR << "FavoriteDynamicDialog::saveImage the picture could not be saved";
    }
}

void FavoriteDynamicDialog::slot_openLink(QUrl url)
{
    // The link is read into a kind and numbered fields; field 1 holds the id for topic and friend
    // links.
    const CDynamicPageLink link = CDynamicPageLink::read(url);
    switch (link.kind()) {
    case CDynamicPageLink::Topic:
        // The offline check comes first, so the tip shows even when the topic id is empty.
        if (!checkOffline() && !link.field(1).isEmpty())
            openTopicDynamic(link.field(1));
        break;
    case CDynamicPageLink::Friend:
        // Such ids have no feed of their own: not even the offline tip.
        if (link.field(1).contains(QLatin1String("tx")) || checkOffline())
            return;
        if (!link.field(1).isEmpty())
            openFriendDynamic(link.field(1));
        break;
    case CDynamicPageLink::MoreComment:
        // For "more comments" links, only the offline tip can appear; nothing else happens.
        checkOffline();
        break;
    case CDynamicPageLink::Detail:
        if (!checkOffline())
            m_strPageKey = QStringLiteral("DYNAMICDETAIL") + link.field(2) + QLatin1Char('&') + link.field(3);
        break;
    case CDynamicPageLink::Web:
    case CDynamicPageLink::Other:
        // Web and other links both go to openDynamicWebUrl, which opens only web pages.
        openDynamicWebUrl(link.webPage());
        break;
    }
}

bool FavoriteDynamicDialog::checkOffline()
{
    // Returns true after showing the offline tip, and callers stop on true; while online it shows
    // nothing and returns false.
    if (MainEventProcess::isMyDataRefreshed())
        return false;
    ErrorMessage box(QString(), QStringLiteral("确定"));
    box.showTip(QObject::tr("offline"), QObject::tr("yourImIsOffline"));
    return true;
}

void FavoriteDynamicDialog::openTopicDynamic(const QString &topicId)
{
    CHostServices::instance().mainWindow->showTopicDynamic(topicId);
}

void FavoriteDynamicDialog::openFriendDynamic(const QString &uid)
{
    CHostServices::instance().mainWindow->showDynamicWidget(uid);
}

void FavoriteDynamicDialog::slot_showFriendDynamic(QString, QString)
{
    // Both arguments are ignored; only the offline tip can show.
    checkOffline();
}

// Bridge requests that lead to no action in this viewer.
void FavoriteDynamicDialog::slot_showVcard(QString) {}

void FavoriteDynamicDialog::slot_showChatDialog(QString) {}

void FavoriteDynamicDialog::slot_showNoticePage() {}

void FavoriteDynamicDialog::slot_showImageMenu(QString picPath)
{
    // An empty path opens no menu and keeps the path remembered before.
    if (picPath.isEmpty())
        return;
    m_strPicPath = picPath;
    // The menu is shown first and then moved, so it ends up at the cursor.
    m_pPicMenu->show();
    m_pPicMenu->move(QCursor::pos());
}

void FavoriteDynamicDialog::slot_showTextMenu(QString selectedText, QString id)
{
    m_strSelectId = id;
    // An empty selection disables Copy and leaves the earlier text in place, so Copy cannot act on
    // stale text.
    m_pCopyAction->setEnabled(!selectedText.isEmpty());
    if (!selectedText.isEmpty())
        m_strSelectedText = selectedText;
    m_pTextMenu->show();
    m_pTextMenu->move(QCursor::pos());
}

void FavoriteDynamicDialog::slot_picMenuClick(QAction *action)
{
    if (action == m_pSaveAsAction) {
        // The remembered path is replaced by its decoded local file before saving.
        m_strPicPath = dynamicPictureFile(m_strPicPath);
        saveImage(m_strPicPath);
    } else if (action == m_pLookupAction) {
        slot_viewImage(m_strPicPath);
    }
}

void FavoriteDynamicDialog::slot_textMenuClick(QAction *action)
{
    if (action == m_pCopyAction) {
        QClipboard *clipboard = QApplication::clipboard();
        // The clipboard takes ownership of the new QMimeData; data this program placed earlier is
        // cleared first.
        if (clipboard->ownsClipboard())
            clipboard->clear();
        auto *data = new QMimeData;
        data->setText(m_strSelectedText);
        clipboard->setMimeData(data);
    } else if (action == m_pSelectAllAction) {
        // Select-all acts on the element whose id came with the text menu.
        runScript(CFavoritePageText::jsCall(QStringLiteral("selectAll"), { m_strSelectId }));
    }
}

void FavoriteDynamicDialog::slot_viewImage(QString strPicPath)
{
    // The whole page's HTML is scanned, so the image viewer can page through every picture on the
    // page, not only the one clicked.
    const QStringList pictures = getPicturePaths(m_webView->page()->mainFrame()->toHtml());
    MainEventProcess::showImageInViewer(strPicPath, pictures);
}

QStringList FavoriteDynamicDialog::getPicturePaths(const QString &html)
{
    return CDynamicGallery::picturePaths(html, dynamicUserFolder() + QStringLiteral("/dynamic"),
                                         dynamicUserSetting()->getDataRootPath() + QStringLiteral("/index/images"));
}

void FavoriteDynamicDialog::slot_showShareTopic(QString topicId)
{
    openTopicDynamic(topicId);
}

void FavoriteDynamicDialog::slot_PlayAudioError() {}

bool FavoriteDynamicDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Escape does not close the viewer: it is a page of the favourites
    // window, not a dialog of its own.
    if (watched == this && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        return true;
    return QDialog::eventFilter(watched, event);
}

void FavoriteDynamicDialog::mousePressEvent(QMouseEvent *event)
{
    QDialog::mousePressEvent(event);
}

void FavoriteDynamicDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
}

void FavoriteDynamicDialog::closeEvent(QCloseEvent *event)
{
    // Every close is accepted, and WA_DeleteOnClose then destroys the viewer.
    event->accept();
}

void FavoriteDynamicDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Repaints once the base class has made the viewer visible.
    if (isVisible())
        update();
}

void FavoriteDynamicDialog::changeEvent(QEvent *event)
{
    // Texts are retranslated before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        retranslateForm();
    QDialog::changeEvent(event);
}
