/*
 * A frameless dialog that shows favourite chat messages and file cards in a web page. The
 * constructor builds the form, the context menu and the page bridge, then loads the local index
 * page from the event loop. Until the page has loaded, whenLoaded queues every script, and
 * initJsBridge runs them in order; if loading still fails after the retries, the queue is dropped
 * and a failure label takes the page's place. Messages come in through showChatMessage and
 * showFileMessage, are filled into HTML templates and appended through the bridge. The page calls
 * back through messageObject for file operations, pictures and the menu, and the dialog follows a
 * single download, strFileId, through the file manager's signals.
 */
#include "FavoriteChatMsgDialog.h"

#include "BaseDialogEx.h"
#include "CChildSignals.h"
#include "CConfinedPath.h"
#include "CDiskSpace.h"
#include "CDesktopOpener.h"
#include "CFavoriteFileName.h"
#include "CFavoriteLinkColour.h"
#include "CFavoriteLocalPage.h"
#include "CFavoritePageFolder.h"
#include "CFavoritePageText.h"
#include "CLogManger.h"
#include "CMenuEx.h"
#include "CTextFileReader.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DBFavorite.h"
#include "DpiScale.h"
#include "ErrorMessage.h"
#include "FavoriteChatMsgDialogForm.h"
#include "FavoriteFileManager.h"
#include "MainEventProcess.h"
#include "MessageData.h"
#include "SysUIData.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTimer>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

#include <algorithm>

namespace {

const int kMaxLoadRetries = 3;
const QString kTemplateFolder = QStringLiteral("/Resources/Html/messageTemplate/");
const QString kFileTransferLink = QStringLiteral("filetransfer://urllink//");
const QString kWebLink = QStringLiteral("web://urllink//");
const QString kFolderLink = QStringLiteral("dir://urllink//");
const QString kGreenColour = QStringLiteral("#33af56");
const QString kGreenIcon = QStringLiteral("ic_chat_success.png");
const QString kBlueIcon = QStringLiteral("ic_chat_success_blue.png");

// The save-file prompt shared by every viewer. It is empty until set, and then askSaveFile falls
// back to the system dialog.
FavoriteChatMsgDialog::SaveFileAsker &FavoriteChatMsgDialog_saveFileAsker()
{
    static FavoriteChatMsgDialog::SaveFileAsker asker;
    return asker;
}

QString askSaveFile(const QString &caption, const QString &proposedPath, const QString &filter)
{
    const auto &asker = FavoriteChatMsgDialog_saveFileAsker();
    if (asker)
        return asker(caption, proposedPath, filter);
    return QFileDialog::getSaveFileName(nullptr, caption, proposedPath, filter);
}

// The templates are read once; a template that could not be read is tried
// again the next time it is needed.
QString templateText(const QString &fileName)
{
    // The entry is written in place through the reference, so the first text read is kept for the
    // rest of the program's run.
    static QHash<QString, QString> cache;
    QString &text = cache[fileName];
    if (text.isEmpty())
        text = CTextFileReader(QCoreApplication::applicationDirPath() + kTemplateFolder + fileName).getText();
    return text;
}

QString statusIconUrl(const QString &icon)
{
    // Fully encoded, so spaces or non-ASCII characters in the install path survive inside the
    // page.
    return QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + kTemplateFolder + QStringLiteral("images/")
                               + icon)
        .toString(QUrl::FullyEncoded);
}

// By the skin's id: its name is translated for the built-in skins.
bool isGreenSkin(const SysUIData &skin)
{
    // The grey skin counts as green too: both get the green colour and the green icon.
    return skin.getPackId() == QLatin1String("ThemeGreen") || skin.getPackId() == QLatin1String("ThemeGrey");
}

// The skin's colour goes into styles and scripts of the page: only a plain
// "#rrggbb" does.
QString unitColour()
{
    const SysUIData skin = CommonFun::getSysUIData();
    static const QRegularExpression plainColour(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    // For example, "#1e90ff" is used as it is, while "blue" or "#fff" falls back to green.
    if (isGreenSkin(skin) || !plainColour.match(skin.getThemeColor()).hasMatch())
        return kGreenColour;
    return skin.getThemeColor();
}

QString skinIcon()
{
    return isGreenSkin(CommonFun::getSysUIData()) ? kGreenIcon : kBlueIcon;
}

QString statusText(const QString &status)
{
    // Maps the page's status words to display text; any other status gives an empty text.
    if (status == QLatin1String("unDownloaded"))
        return QObject::tr("undownloaded");
    if (status == QLatin1String("downloaded"))
        return QObject::tr("alreadyDownloaded");
    if (status == QLatin1String("downloading"))
        return QObject::tr("filedowning");
    return QString();
}

// The folders whose files the page may have opened, revealed or copied:
// the user's home and the client's own folders, wherever they were set.
QStringList userFolders()
{
    QStringList folders { QDir::homePath() };
    if (CUserSetting *setting = CommonFun::getUserSetting()) {
        folders << setting->getUserDataPath() << setting->getDataRootPath();
        const QString transfer = setting->getTransFilePath();
        // A transfer path of "0" means none is set; receiveFile reads it the same way.
        if (transfer != QLatin1String("0"))
            folders << transfer;
    }
    // Settings that are empty are dropped, so an empty path never counts as a folder.
    folders.removeAll(QString());
    return folders;
}

bool isInUserFolders(const QString &path)
{
    const QStringList folders = userFolders();
    return std::any_of(folders.cbegin(), folders.cend(),
                       [&path](const QString &folder) { return CConfinedPath::isInside(path, folder); });
}

// A picture the page may have copied, saved or shown: the user's own, or
// one of the program's emoticons.
bool isOwnPicture(const QString &path)
{
    // Must be an existing regular file, either inside the user's folders or under the program's
    // own folder.
    return QFileInfo(path).isFile()
        && (isInUserFolders(path) || CConfinedPath::isInside(path, QCoreApplication::applicationDirPath()));
}

// A link's text after its marker: the id of the file card it belongs to.
QString linkRest(QString text, const QString &marker)
{
    return QUrl::fromPercentEncoding(text.remove(marker).toUtf8());
}

bool isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // Only http or https with a host passes; a file URL, any other scheme or a URL without a host
    // is logged and dropped.
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void openWebLink(const QString &text)
{
    const QUrl url(text, QUrl::TolerantMode);
    if (isWebUrl(url))
        CDesktopOpener::openUrl(url);
    else
        LOG_WARN << "FavoriteChatMsgDialog::slot_openLink(),ERROR: not a web link,url=" << text << "\n";
}

// The next free name for a received file: "name(1).ext", "name(2).ext", …,
// or "name(1)" for a name without a suffix.
QString numberedName(const QString &name, int n)
{
    // dot <= 0 covers both no dot and a leading dot: ("a.txt", 2) gives "a(2).txt", (".profile",
    // 1) gives ".profile(1)", and ("a.tar.gz", 1) gives "a.tar(1).gz".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return name + QStringLiteral("(%1)").arg(n);
    return name.left(dot) + QStringLiteral("(%1)").arg(n) + name.mid(dot);
}

// Copies onto a file beside the target and moves that over the target, so
// a failed copy leaves what was there.
bool copyOver(const QString &source, const QString &target)
{
    // A stale .part file from an earlier try is removed first, since QFile::copy does not
    // overwrite an existing file.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (QFile::copy(source, part) && CFavoriteFileName::replaceWith(part, target))
        return true;
    QFile::remove(part);
    return false;
}

void rememberSaveFolder(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // The chosen file's folder is stored as the receive folder, which later save prompts propose.
    if (!folder.isEmpty())
        CommonFun::setRecevieFilePath(folder);
}

} // namespace

void FavoriteChatMsgDialog::setSaveFileAsker(const SaveFileAsker &asker)
{
    // Replaces the prompt for every viewer; an empty function brings back the system dialog.
    FavoriteChatMsgDialog_saveFileAsker() = asker;
}

FavoriteChatMsgDialog::FavoriteChatMsgDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new FavoriteChatMsgDialogForm)
{
    ui->setupUi(this);
    setWindowTitle(QObject::tr("topic"));
    // The dialog deletes itself when closed, so no pointer to it may outlive the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setMouseTracking(true);
    connect(ui->webView, &QWebView::loadFinished, this, &FavoriteChatMsgDialog::slot_loadFinished);
    initMenu();
    initWebView();
    FavoriteFileManager *files = FavoriteFileManager::getInstance();
    connect(files, &FavoriteFileManager::signal_favoriteFileDownloadFinished, this,
            &FavoriteChatMsgDialog::slot_favoriteFileDownlaodFinished);
    connect(files, &FavoriteFileManager::signal_favoriteFileDownloadProgress, this,
            &FavoriteChatMsgDialog::slot_favoriteFileDownloadProgress);
    // The page loads from the event loop, once whoever made the viewer has
    // set it up; whatever is shown before waits for it.
    QTimer::singleShot(0, this, &FavoriteChatMsgDialog::loadPage);
}

FavoriteChatMsgDialog::~FavoriteChatMsgDialog()
{
    // The web view reports its stopped load as it is deleted.
    CChildSignals::disconnectFrom(this);
    delete ui;
}

void FavoriteChatMsgDialog::loadPage()
{
    // Cleared on each attempt, so a retry is not taken for a page that has loaded.
    bPageLoaded = false;
    const QUrl page = CFavoritePageFolder::pageUrl(QStringLiteral("index.html"));
    if (page.isEmpty()) {
        LOG_ERROR << "FavoriteChatMsgDialog::loadPage(),ERROR: the page index.html is missing\n";
        pageFailed();
        return;
    }
    // The cast relies on initWebView having installed a CFavoriteLocalPage; the page is told its
    // URL before the load starts.
    static_cast<CFavoriteLocalPage *>(ui->webView->page())->setPageUrl(page);
    ui->webView->load(page);
}

void FavoriteChatMsgDialog::slot_loadFinished(bool _isFinished)
{
    // Once the page has loaded or been given up, further reports are ignored.
    if (bPageLoaded || bPageFailed)
        return;
    if (_isFinished) {
        initJsBridge();
        return;
    }
    // Each failed report schedules one more load, until nLoadRetry reaches kMaxLoadRetries.
    if (nLoadRetry < kMaxLoadRetries) {
        ++nLoadRetry;
        // Not from inside the view's own signal.
        QTimer::singleShot(0, this, &FavoriteChatMsgDialog::loadPage);
        return;
    }
    LOG_ERROR << "FavoriteChatMsgDialog::slot_loadFinished(),ERROR: the page did not load\n";
    pageFailed();
}

// Nothing will show; what waits is dropped, and the user is told in place
// of a blank page.
void FavoriteChatMsgDialog::pageFailed()
{
    bPageFailed = true;
    // Queued steps would never run now; clearing them also releases what they captured.
    m_waitingSteps.clear();
    ui->webView->hide();
    ui->failLabel->setText(QObject::tr("favoriteChatLoadFail"));
    ui->failLabel->show();
}

void FavoriteChatMsgDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Only the failure label's text is set in this class, so it is the only text translated again
    // here.
    if (event->type() == QEvent::LanguageChange && bPageFailed)
        ui->failLabel->setText(QObject::tr("favoriteChatLoadFail"));
}

void FavoriteChatMsgDialog::initJsBridge()
{
    // Set before the queued steps run, so whenLoaded calls made from inside those steps run at
    // once instead of queueing again.
    bPageLoaded = true;
    // Exposes messageObject to the page's scripts under that name. This is done after each
    // successful load, with the page that has just loaded.
    ui->webView->page()->currentFrame()->addToJavaScriptWindowObject(QStringLiteral("messageObject"),
                                                                      &messageObject);
    CUserSetting *setting = CommonFun::getUserSetting();
    // Without a user setting, bubbles are off.
    bBubbleEnabled = setting && setting->isBubbleEnabled();
    evaluate(bBubbleEnabled ? QStringLiteral("setBubbleEnabled(true);") : QStringLiteral("setBubbleEnabled(false);"));
    // The queue is copied and cleared before it runs, so a step that queues or clears steps does
    // not change the list being walked.
    const QList<std::function<void()>> steps = m_waitingSteps;
    m_waitingSteps.clear();
    for (const auto &step : steps)
        step();
}

void FavoriteChatMsgDialog::initMenu()
{
    strUnitColor = unitColour();
    pMenu = new CMenuEx(this);
    pMenu->setMenuStyle(2);
    pCopyAction = pMenu->addAction(QObject::tr("copy"));
    pSelectAllAction = pMenu->addAction(QObject::tr("selectAll"));
    pSaveAsAction = pMenu->addAction(QObject::tr("saveas"));
    // One handler serves all three actions and tells them apart by pointer.
    connect(pMenu, &QMenu::triggered, this, &FavoriteChatMsgDialog::WebMenuClick);
}

void FavoriteChatMsgDialog::initWebView()
{
    QWebView *view = ui->webView;
    // The dialog filters the view's key presses; see eventFilter.
    view->installEventFilter(this);
    view->setAcceptDrops(false);
    // The page's own settings, whatever another view set for the program;
    // no link is followed inside the page: each one comes to slot_openLink.
    view->setPage(new CFavoriteLocalPage(view));
    connect(view, &QWebView::linkClicked, this, &FavoriteChatMsgDialog::slot_openLink);
    MessageObjectChatMsgFavorite *bridge = &messageObject;
    connect(bridge, &MessageObjectChatMsgFavorite::signal_showImage, this, &FavoriteChatMsgDialog::slot_showImage);
    connect(bridge, &MessageObjectChatMsgFavorite::signal_htmlContextMenu, this,
            &FavoriteChatMsgDialog::slot_htmlContextMenu);
    connect(bridge, &MessageObjectChatMsgFavorite::signal_selectImage, this, &FavoriteChatMsgDialog::slot_selectImage);
    connect(bridge, &MessageObjectChatMsgFavorite::signal_downloadPic, this, &FavoriteChatMsgDialog::slot_downloadPic);
    connect(bridge, &MessageObjectChatMsgFavorite::signal_onFileOperation, this,
            &FavoriteChatMsgDialog::slot_onFileOperation);
    connect(bridge, &MessageObjectChatMsgFavorite::signal_onFileCanceled, this,
            &FavoriteChatMsgDialog::slot_onFileCanceled);
}

void FavoriteChatMsgDialog::whenLoaded(const std::function<void()> &step)
{
    // Runs the step now once the page has loaded, queues it before then, and drops it once the
    // page has failed.
    if (bPageLoaded)
        step();
    else if (!bPageFailed)
        m_waitingSteps << step;
}

void FavoriteChatMsgDialog::evaluate(const QString &script)
{
    ui->webView->page()->mainFrame()->evaluateJavaScript(script);
}

void FavoriteChatMsgDialog::clearWeb()
{
    // Forgets the followed download and every card, so later progress signals and page file
    // operations find nothing. Before the page has loaded, dropping the queue clears all that
    // would have been shown.
    strFileId.clear();
    strLocalPathFileId.clear();
    strLastSpeed.clear();
    strTargetPath.clear();
    m_shownFiles.clear();
    if (bPageLoaded)
        evaluate(QStringLiteral("clearWeb()"));
    else
        m_waitingSteps.clear();
}

void FavoriteChatMsgDialog::showChatMessage(const MessageData &message)
{
    appendHtml(buildTextHtml(message));
}

void FavoriteChatMsgDialog::showFileMessage(const MessageData &message)
{
    const QString fileId = message.getFileId();
    // The size text is parsed as a whole byte count; text that is not a number gives 0.
    const qint64 size = message.getFileSizeText().toLongLong();
    // A card shown again under the same file id keeps only the latest name and size.
    m_shownFiles.insert(fileId, ShownFile { message.getFileName(), QString::number(size) });
    appendHtml(buildFileHtml(fileId, message.getFileName(), size));
    FavoriteFileManager *files = FavoriteFileManager::getInstance();
    // Only a download the file manager is already running is picked up on the card; it then
    // becomes the followed download.
    if (!files->isDownloading(fileId))
        return;
    const FavoriteFileDownloadInfo info = files->getDownloadInfo(fileId);
    updateFileStatus(QStringLiteral("downloading"), QString());
    updateFileProgress(QString::number(info.percent));
    updateFileSpeed(info.speedText);
    strFileId = fileId;
    // The id under which the local path is saved when this download finishes.
    strLocalPathFileId = info.fileId;
    strTargetPath = info.filePath;
    strLastSpeed = info.speedText;
}

void FavoriteChatMsgDialog::changeSkin()
{
    // Skipped before the page has loaded; strUnitColor then keeps the value it got in initMenu.
    if (!bPageLoaded)
        return;
    strUnitColor = unitColour();
    evaluate(CFavoritePageText::jsCall(QStringLiteral("changSkin"), { strUnitColor, statusIconUrl(skinIcon()) }));
}

void FavoriteChatMsgDialog::appendHtml(const QString &html)
{
    // Colours the links first, then replaces every @UNIT_COLOR@ placeholder left by the templates
    // with the skin colour.
    const QString page = CFavoriteLinkColour::apply(html, strUnitColor).replace(QStringLiteral("@UNIT_COLOR@"), strUnitColor);
    whenLoaded([this, page]() {
        // The HTML goes to the page through the bridge's property rather than inside the script
        // text, and is cleared once the call returns.
        messageObject.setNewLine(page);
        evaluate(QStringLiteral("fnAppendMessage()"));
        messageObject.setNewLine(QString());
    });
}

QString FavoriteChatMsgDialog::buildTextHtml(const MessageData &message)
{
    // The message's content, already HTML, fills the Text slot after emoticon codes in it are
    // converted.
    return CFavoritePageText::fill(templateText(QStringLiteral("Message_Favorite.html")),
                                   { { QStringLiteral("Text"),
                                       CommonFun::emoCodeToHtml(message.getContent(), false, 0) } });
}

QString FavoriteChatMsgDialog::buildFileHtml(const QString &fileId, const QString &fileName, qint64 size)
{
    const QString storedPath = DBFavorite::getFavoriteFilePath(fileId);
    // Counts as downloaded only when storedLocalFile finds a regular file inside the user's
    // folders. A stored path whose file no longer exists is removed from the file manager.
    const bool downloaded = !storedLocalFile(fileId).isEmpty();
    if (!storedPath.isEmpty() && !QFileInfo::exists(storedPath))
        FavoriteFileManager::getInstance()->deleteLocalPath(fileId);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    // Elided on the right to 425 DPI-scaled pixels, measured in the fixed 12-pixel font; FILE_NAME
    // keeps the full name.
    const QString shownName = QFontMetrics(font).elidedText(fileName, Qt::ElideRight, dpiScaleInt(425));
    using Text = CFavoritePageText;
    // Every value is escaped text, except the fixed words, the numbers and the unit colour, which
    // unitColour lets through only as "#rrggbb".
    const QHash<QString, QString> values {
        { QStringLiteral("CONTENT1"), Text::html(downloaded ? QObject::tr("open") : QObject::tr("receive")) },
        { QStringLiteral("OPERATE_TYPE1"), downloaded ? QStringLiteral("openFile") : QStringLiteral("receive") },
        { QStringLiteral("CONTENT2"), Text::html(downloaded ? QObject::tr("openFolder") : QObject::tr("saveas")) },
        { QStringLiteral("OPERATE_TYPE2"), downloaded ? QStringLiteral("openFolder") : QStringLiteral("saveAs") },
        { QStringLiteral("DRAGFILE"), downloaded ? QStringLiteral("DRAGFILE") : QString() },
        { QStringLiteral("FILE_STATUS"), Text::html(downloaded ? QObject::tr("alreadyDownloaded") : QObject::tr("undownloaded")) },
        { QStringLiteral("FILE_STATUS_ICON_PATH"), downloaded ? Text::html(statusIconUrl(skinIcon())) : QString() },
        { QStringLiteral("IsDisplay"), downloaded ? QStringLiteral("inline") : QStringLiteral("none") },
        { QStringLiteral("CONTENT3"), Text::html(QObject::tr("transmit")) },
        { QStringLiteral("OPERATE_TYPE3"), QStringLiteral("transmit") },
        { QStringLiteral("FILE_INFO"), Text::html(shownName) },
        { QStringLiteral("FILE_ID"), Text::html(fileId) },
        { QStringLiteral("FILE_NAME"), Text::html(fileName) },
        { QStringLiteral("FILE_SIZE_SHOW"), Text::html(CommonFun::getFileSizeText(size)) },
        { QStringLiteral("FILE_SIZE"), QString::number(size) },
        { QStringLiteral("FILE_ICON_PATH"),
          Text::html(QUrl::fromLocalFile(CommonFun::getFileIconPath(fileName, 48)).toString(QUrl::FullyEncoded)) },
        { QStringLiteral("FILE_LOCALPATH"), Text::html(storedPath) },
        { QStringLiteral("UNIT_COLOR"), strUnitColor },
        // The card changes its buttons itself when its state changes.
        { QStringLiteral("TEXT_OPEN"), Text::html(QObject::tr("open")) },
        { QStringLiteral("TEXT_OPENFOLDER"), Text::html(QObject::tr("openFolder")) },
        { QStringLiteral("TEXT_RECEIVE"), Text::html(QObject::tr("receive")) },
        { QStringLiteral("TEXT_SAVEAS"), Text::html(QObject::tr("saveas")) },
        { QStringLiteral("TEXT_CANCEL"), Text::html(QObject::tr("cancel")) },
    };
    return Text::fill(templateText(QStringLiteral("FavoriteFile.html")), values);
}

void FavoriteChatMsgDialog::updateFileStatus(const QString &status, const QString &path)
{
    // The downloaded state always gets the green icon here, whatever the skin.
    const QString icon = status == QLatin1String("downloaded") ? statusIconUrl(kGreenIcon) : QString();
    // An empty path stays empty instead of becoming the current folder's absolute path.
    const QString absolute = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    const QString script = CFavoritePageText::jsCall(QStringLiteral("updateFavoriteFileStatus"),
                                                     { status, statusText(status), icon, absolute });
    whenLoaded([this, script]() { evaluate(script); });
}

void FavoriteChatMsgDialog::updateFileProgress(const QString &progress)
{
    const QString script = CFavoritePageText::jsCall(QStringLiteral("updateFavoriteFileProgress"), { progress });
    whenLoaded([this, script]() { evaluate(script); });
}

void FavoriteChatMsgDialog::updateFileSpeed(const QString &speed)
{
    const QString script = CFavoritePageText::jsCall(QStringLiteral("updateFavoriteFileSpeed"), { speed });
    whenLoaded([this, script]() { evaluate(script); });
}

QString FavoriteChatMsgDialog::storedLocalFile(const QString &fileId) const
{
    // A card's local copy: empty unless the database path is an existing regular file inside the
    // user's folders; otherwise the absolute path.
    const QString path = fileId.isEmpty() ? QString() : DBFavorite::getFavoriteFilePath(fileId);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QString();
    if (!isInUserFolders(path)) {
        LOG_WARN << "FavoriteChatMsgDialog::storedLocalFile(),ERROR: outside the user's folders,fileId=" << fileId
                 << "\n";
        return QString();
    }
    return QFileInfo(path).absoluteFilePath();
}

// The page names the operation and the card; the file's name, size and
// local copy are the viewer's own record of that card.
void FavoriteChatMsgDialog::slot_onFileOperation(const QString &strOperationType, const QString &,
                                                 const QString &strFileId, const QString &, const QString &)
{
    // A file id the dialog never showed, or forgot in clearWeb, is logged and ignored.
    const auto shown = m_shownFiles.constFind(strFileId);
    if (shown == m_shownFiles.constEnd()) {
        LOG_WARN << "FavoriteChatMsgDialog::slot_onFileOperation(),ERROR: no such card,fileId=" << strFileId << "\n";
        return;
    }
    // Any other operation word does nothing.
    if (strOperationType == QLatin1String("receive"))
        receiveFile(strFileId, *shown);
    else if (strOperationType == QLatin1String("saveAs"))
        saveFileAs(strFileId, *shown);
    else if (strOperationType == QLatin1String("openFile"))
        openStoredFile(strFileId);
    else if (strOperationType == QLatin1String("openFolder"))
        openLocalFolder(storedLocalFile(strFileId));
    else if (strOperationType == QLatin1String("transmit"))
        transmitFile(shown->name, strFileId, shown->sizeText);
}

void FavoriteChatMsgDialog::receiveFile(const QString &fileId, const ShownFile &file)
{
    // Downloading needs the user's data refreshed; otherwise only a tip is shown.
    if (!MainEventProcess::isMyDataRefreshed()) {
        showOfflineTip(QObject::tr("cannotDownloadFileForSelfOffLine"));
        return;
    }
    CUserSetting *setting = CommonFun::getUserSetting();
    if (!setting)
        return;
    QString folder = setting->getTransFilePath();
    // Without a transfer folder set, files go into fileRec under the user's data folder.
    if (folder == QLatin1String("0"))
        folder = setting->getUserDataPath() + QStringLiteral("/fileRec");
    QDir().mkpath(folder);
    const QString name = CFavoriteFileName::safeBaseName(file.name);
    // Empty when the name cannot be placed in the folder.
    QString candidate = CFavoriteFileName::pathInFolder(folder, name);
    if (candidate.isEmpty()) {
        LOG_WARN << "FavoriteChatMsgDialog::receiveFile(),ERROR: no place for the file,fileId=" << fileId << "\n";
        return;
    }
    // Space is checked on the first candidate's folder, which every numbered candidate shares.
    if (!checkDiskSpace(candidate, file.sizeText.toLongLong()))
        return;
    // If "a.txt" is taken, "a(1).txt", "a(2).txt" and so on are tried until a name is neither on
    // disk nor reported by query4296. A name that cannot be placed ends the loop with an empty
    // candidate.
    for (int n = 1; !candidate.isEmpty() && (QFileInfo::exists(candidate) || MainEventProcess::query4296(candidate));
         ++n)
        candidate = CFavoriteFileName::pathInFolder(folder, numberedName(name, n));
    if (candidate.isEmpty())
        return;
    updateFileStatus(QStringLiteral("downloading"), QString());
    startFileDownload(file.name, fileId, candidate, file.sizeText);
}

void FavoriteChatMsgDialog::saveFileAs(const QString &fileId, const ShownFile &file)
{
    const QString local = storedLocalFile(fileId);
    // An existing local copy can be saved as while offline; only a download needs the user's data
    // refreshed.
    if (local.isEmpty() && !MainEventProcess::isMyDataRefreshed()) {
        showOfflineTip(QObject::tr("cannotDownloadFileForSelfOffLine"));
        return;
    }
    const QString target = getSaveAsPath(local, file.name, file.sizeText.toLongLong());
    if (target.isEmpty())
        return;
    // A local copy is copied to the target rather than downloaded again.
    if (!local.isEmpty()) {
        copyLocalFile(local, target);
        return;
    }
    updateFileStatus(QStringLiteral("downloading"), QString());
    startFileDownload(file.name, fileId, target, file.sizeText);
}

void FavoriteChatMsgDialog::openStoredFile(const QString &fileId)
{
    // Read before openLocalFile, to tell a copy that has gone from one that would not open.
    const QString stored = DBFavorite::getFavoriteFilePath(fileId);
    if (openLocalFile(storedLocalFile(fileId)))
        return;
    // Only a copy that has gone is forgotten; one the desktop would not
    // open stays where it is.
    if (!QFileInfo(stored).isFile()) {
        updateFileStatus(QStringLiteral("unDownloaded"), QString());
        FavoriteFileManager::getInstance()->deleteLocalPath(fileId);
    }
}

bool FavoriteChatMsgDialog::checkDiskSpace(const QString &path, qint64 size)
{
    // A disk whose free space cannot be read does not stop the download.
    const std::optional<qint64> free = CDiskSpace::freeBytes(QFileInfo(path).absolutePath());
    // Goes ahead only when the size is strictly below the free bytes: 100 free and 100 needed
    // shows the dialog.
    if (!free || size < *free)
        return true;
    // The dialog deletes itself on close; its OK button opens the clean-up window.
    auto *dialog = new BaseDialogEx(nullptr, QObject::tr("tip"), QObject::tr("notsavefilewithnospace"), 180, 14, 0);
    dialog->setBtnInfo(BaseDialogEx::OkButton, QObject::tr("cleanAtOnce"), QSize(70, 30));
    dialog->setBtnInfo(BaseDialogEx::CancelButton, QObject::tr("cancel"), QSize(70, 30));
    dialog->setDeleteOnClose(true);
    connect(dialog, &BaseDialogEx::signal_OkBtnClicked, this, &FavoriteChatMsgDialog::slot_openClearFileUI);
    dialog->show();
    dialog->activateWindow();
    return false;
}

QString FavoriteChatMsgDialog::getSaveAsPath(const QString &local, const QString &name, qint64 size)
{
    const QString baseName = CFavoriteFileName::safeBaseName(name);
    const QString suffix = QFileInfo(baseName).suffix();
    // For example, "report.pdf" gives the filter "(*.pdf)", and a name without a suffix gives
    // "(*)".
    const QString filter = suffix.isEmpty() ? QStringLiteral("(*)") : QStringLiteral("(*.") + suffix + QLatin1Char(')');
    const QString chosen = askSaveFile(QObject::tr("saveas"), CommonFun::getRecevieFilePath() + QLatin1Char('/') + baseName, filter);
    // A cancelled prompt or too little space ends the save with no target.
    if (chosen.isEmpty() || !checkDiskSpace(chosen, size))
        return QString();
    rememberSaveFolder(chosen);
    // A file is never saved onto itself. One that is there already is
    // replaced only once the new copy is complete.
    if (!local.isEmpty() && QFileInfo(chosen).absoluteFilePath() == QFileInfo(local).absoluteFilePath())
        return QString();
    return chosen;
}

bool FavoriteChatMsgDialog::copyLocalFile(const QString &source, const QString &target)
{
    rememberSaveFolder(target);
    // Copies through a .part file, so a failed copy leaves any file already at the target as it
    // was.
    if (copyOver(source, target))
        return true;
    LOG_ERROR << "FavoriteChatMsgDialog::copyLocalFile(),ERROR: copy failed,target=" << target << "\n";
    return false;
}

void FavoriteChatMsgDialog::startFileDownload(const QString &name, const QString &id, const QString &target,
                                              const QString &size)
{
    strFileId = id;
    // The local path is saved under the card's own id when the download finishes.
    strLocalPathFileId = id;
    strTargetPath = target;
    FavoriteFileManager::getInstance()->downloadFile(id, name, id, target, size);
}

void FavoriteChatMsgDialog::transmitFile(const QString &name, const QString &id, const QString &size)
{
    // Forwarding needs the user's data refreshed; otherwise only a tip is shown.
    if (MainEventProcess::isMyDataRefreshed())
        MainEventProcess::sendFileToChat(QString(), id, name, size, QStringLiteral("favoriteFile"));
    else
        showOfflineTip(QObject::tr("cannotTransmitFileForSelfOffLine"));
}

bool FavoriteChatMsgDialog::openLocalFile(const QString &path)
{
    // An empty path and an open that fails both show the same missing-file box.
    if (!path.isEmpty() && CommonFun::openFile(path))
        return true;
    showMissingBox(QObject::tr("fileNotExist"), QObject::tr("fileDeletedOrMigrated"));
    return false;
}

bool FavoriteChatMsgDialog::openLocalFolder(const QString &path)
{
    // An empty path and a folder that cannot be shown both show the same missing-folder box.
    if (!path.isEmpty() && CommonFun::showInFolder(path))
        return true;
    showMissingBox(QObject::tr("folderNotExist"), QObject::tr("folderDeletedOrMigrated"));
    return false;
}

void FavoriteChatMsgDialog::showOfflineTip(const QString &text)
{
    auto *tip = new BaseDialogEx(nullptr, QObject::tr("tip"), text, 180, 6, 0);
    tip->setDeleteOnClose(true);
    tip->show();
    tip->activateWindow();
}

void FavoriteChatMsgDialog::showMissingBox(const QString &title, const QString &text)
{
    ErrorMessage box(QString(), QStringLiteral("确定"));
    box.showTip(title, text);
}

void FavoriteChatMsgDialog::slot_favoriteFileDownloadProgress(const QString &strId, int nProgress,
                                                              const QString &strSpeed)
{
    // Only the followed download moves the card; progress of any other id is ignored.
    if (strId != strFileId)
        return;
    updateFileProgress(QString::number(nProgress));
    // Speed is sent only when its text changes, which saves a script call on each report.
    if (strSpeed != strLastSpeed) {
        updateFileSpeed(strSpeed);
        strLastSpeed = strSpeed;
    }
}

void FavoriteChatMsgDialog::slot_favoriteFileDownlaodFinished(const QString &strId, bool bSuccess, const QString &)
{
    // The end of a download that is not the followed one is ignored.
    if (strId != strFileId)
        return;
    if (!bSuccess) {
        updateFileStatus(QStringLiteral("unDownloaded"), QString());
        return;
    }
    updateFileStatus(QStringLiteral("downloaded"), strTargetPath);
    // The local path is recorded only on success, under strLocalPathFileId.
    FavoriteFileManager::getInstance()->saveLocalPath(strLocalPathFileId, strTargetPath);
}

void FavoriteChatMsgDialog::slot_onFileCanceled(const QString &strFileId)
{
    // The card is reset before the manager cancels. Progress and speed are blanked and the last
    // speed forgotten, so the next speed report is sent.
    updateFileStatus(QStringLiteral("unDownloaded"), QString());
    FavoriteFileManager::getInstance()->cancelDownload(strFileId);
    strLastSpeed.clear();
    updateFileProgress(QString());
    updateFileSpeed(QString());
}

void FavoriteChatMsgDialog::slot_openClearFileUI()
{
    MainEventProcess::openClearFileWindow();
}

// Links of the page: a file card's file or folder by its file id, web
// links in the desktop's browser; nothing else leaves the page.
void FavoriteChatMsgDialog::slot_openLink(const QUrl &url)
{
    const QString text = url.toString();
    if (text.contains(kFileTransferLink)) {
        // File and folder links carry a card's file id, never a path; storedLocalFile finds the
        // path, so only a stored copy inside the user's folders opens.
        openLocalFile(storedLocalFile(linkRest(text, kFileTransferLink)));
    } else if (text.contains(kWebLink)) {
        QString address = QString(text).remove(kWebLink).trimmed();
        if (!address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
            && !address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
            address.prepend(QStringLiteral("http://"));
        openWebLink(address);
    } else if (text.contains(kFolderLink)) {
        openLocalFolder(storedLocalFile(linkRest(text, kFolderLink)));
    } else {
        // Any other link opens only if it is itself an http or https URL with a host.
        openWebLink(text);
    }
}

QString FavoriteChatMsgDialog::imagePathOf(const QString &source) const
{
    QString path = source;
    if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        path = QUrl(path).toLocalFile();
    const int thumbnail = path.indexOf(QLatin1String(".256x256_100"));
    if (thumbnail >= 0)
        path.truncate(thumbnail);
    if (!QFileInfo::exists(path))
        path = QUrl::fromPercentEncoding(path.toLatin1());
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

void FavoriteChatMsgDialog::slot_htmlContextMenu(const QString &, const QString &strImageUrl,
                                                 const QString &strSelectHtml)
{
    // Every action starts disabled and is enabled by what was under the cursor; select-all is
    // enabled in every case.
    pCopyAction->setEnabled(false);
    pSelectAllAction->setEnabled(false);
    pSaveAsAction->setEnabled(false);
    strImagePath = strImageUrl;
    this->strSelectHtml = strSelectHtml;
    if (!strImageUrl.isEmpty()) {
        QDomDocument document;
        // The page sends the picture element's markup; its src attribute is parsed out rather than
        // taken as it is.
        document.setContent(strImageUrl);
        const QDomElement img = document.elementsByTagName(QStringLiteral("img")).item(0).toElement();
        strImagePath = imagePathOf(img.attribute(QStringLiteral("src")));
        // Burn-after-reading pictures are not copied out.
        if (isOwnPicture(strImagePath) && !QFileInfo(strImagePath).fileName().startsWith(QLatin1String("burn_"))) {
            pCopyAction->setEnabled(true);
            pSaveAsAction->setEnabled(true);
        }
    } else if (!strSelectHtml.isEmpty()) {
        // Copying text needs a selection and no picture under the cursor.
        pCopyAction->setEnabled(true);
    }
    pSelectAllAction->setEnabled(true);
    pMenu->popup(QCursor::pos());
}

void FavoriteChatMsgDialog::slot_selectImage(const QString &strImageUrl)
{
    strImagePath = strImageUrl.isEmpty() ? QString() : imagePathOf(strImageUrl);
}

void FavoriteChatMsgDialog::WebMenuClick(QAction *action)
{
    if (action == pCopyAction)
        copyFromWebView();
    else if (action == pSelectAllAction)
        ui->webView->triggerPageAction(QWebPage::SelectAll);
    else if (action == pSaveAsAction)
        savePicture();
}

void FavoriteChatMsgDialog::savePicture()
{
    if (!isOwnPicture(strImagePath))
        return;
    const QString suffix = QFileInfo(strImagePath).suffix();
    const QString proposed = CommonFun::getRecevieFilePath() + QLatin1Char('/') + QObject::tr("plimsaPhoto")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"))
        + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    const QString chosen = askSaveFile(QObject::tr("saveas"), proposed, CommonFun::getSaveImageFilter(suffix));
    if (chosen.isEmpty())
        return;
    rememberSaveFolder(chosen);
    if (!copyOver(strImagePath, chosen))
        LOG_ERROR << "FavoriteChatMsgDialog::savePicture(),ERROR: copy failed,target=" << chosen << "\n";
}

void FavoriteChatMsgDialog::copyFromWebView()
{
    LOG_DEBUG << "entry fun CChatView::copyFromWebView()\n";
    // A selection, or no picture, is copied by the page itself, and the clipboard is reworked 50
    // ms later, once that copy has landed. A picture on its own goes onto the clipboard as an img
    // tag with its escaped path.
    if (!strSelectHtml.isEmpty() || strImagePath.isEmpty()) {
        ui->webView->triggerPageAction(QWebPage::Copy);
        QTimer::singleShot(50, this, &FavoriteChatMsgDialog::slot_processClipboard);
    } else {
        QClipboard *clipboard = QApplication::clipboard();
        if (clipboard->ownsClipboard())
            clipboard->clear();
        auto *data = new QMimeData;
        data->setHtml(QStringLiteral("<img src=\"") + CFavoritePageText::html(strImagePath)
                      + QStringLiteral("\">"));
        clipboard->setMimeData(data);
    }
    // Both are cleared, so the next copy needs a new context menu or selection.
    strImagePath.clear();
    strSelectHtml.clear();
    LOG_DEBUG << "exit fun CChatView::copyFromWebView()\n";
}

void FavoriteChatMsgDialog::slot_processClipboard()
{
    QClipboard *clipboard = QApplication::clipboard();
    const QString html = clipboard->mimeData() ? clipboard->mimeData()->html() : QString();
    QTextDocument document;
    // QTextDocument turns the copied HTML into plain text, so the clipboard carries both forms.
    document.setHtml(html);
    const QString plain = document.toPlainText();
    if (clipboard->ownsClipboard())
        clipboard->clear();
    auto *data = new QMimeData;
    data->setHtml(html);
    data->setText(plain);
    clipboard->setMimeData(data);
    // Logs when HTML was set but the clipboard does not give it back.
    if (!html.isEmpty() && (!clipboard->mimeData() || clipboard->mimeData()->html().isEmpty()))
        LOG_ERROR << "CChatView::slot_processClipboard(),copy error! 复制失败！copyHtml=" << html << "\n";
}

bool FavoriteChatMsgDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->webView && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Backspace and Escape are swallowed; returning true keeps them from the view and, through
        // it, from the dialog.
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Escape)
            return true;
        // Ctrl+C takes the dialog's own copy path instead of the view's.
        if (key->key() == Qt::Key_C && key->modifiers().testFlag(Qt::ControlModifier)) {
            copyFromWebView();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FavoriteChatMsgDialog::slot_showImage(const QString &imagePath, const QString &)
{
    const QString path = imagePathOf(imagePath);
    // Only a picture inside the user's folders or the program's folder is passed to the viewer.
    if (!isOwnPicture(path)) {
        LOG_WARN << "FavoriteChatMsgDialog::slot_showImage(),ERROR: not a picture of the user\n";
        return;
    }
    // The viewer gets every picture of the page along with the one clicked.
    const QStringList pictures = CommonFun::getImagePathsFromHtml(ui->webView->page()->mainFrame()->toHtml(),
                                                                  QString(), QString(), true);
    MainEventProcess::showImageInViewer(path, pictures);
}

void FavoriteChatMsgDialog::slot_downloadPic(const QString &, const QString &, const QString &picName,
                                             const QString &fileId)
{
    // Only the picture name and the file id are passed on; the page's other two arguments are
    // ignored.
    emit signal_downloadPicture(fileId, picName);
}

void FavoriteChatMsgDialog::ReplacePic(const QString &strPicName, const QString &strFileId, bool bSuccess)
{
    LOG_DEBUG << "entry fun CChatView::ReplacePic(),strFileId=" << strFileId << ",bSuccess=" << int(bSuccess) << "\n";
    // The picture name is resolved as a child of the favourite picture folder; a name that would
    // lead out of it gives an empty path and the failure branch.
    const QString path = CConfinedPath::childPath(QFileInfo(CommonFun::getPicFavoritePath()).absoluteFilePath(),
                                                  strPicName);
    QString script;
    // The page is told to refresh the picture only when the download succeeded and the file is on
    // disk; any other case reports a failure for that name and id.
    if (bSuccess && !path.isEmpty() && QFileInfo(path).isFile()) {
        LOG_DEBUG << "entry fun FavoriteChatMsgDialog::ReplacePic():::fnFreshPicture\n";
        script = CFavoritePageText::jsCall(
            QStringLiteral("fnFreshPicture"),
            { strFileId, strPicName, QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) });
        LOG_DEBUG << "exit fun CChatView::ReplacePic():::fnFreshPicture\n";
    } else {
        LOG_DEBUG << "entry fun FavoriteChatMsgDialog::ReplacePic():::downPicFailed\n";
        script = CFavoritePageText::jsCall(QStringLiteral("downPicFailed"), { strPicName, strFileId });
        LOG_DEBUG << "exit fun CChatView::ReplacePic():::downPicFailed\n";
    }
    whenLoaded([this, script]() { evaluate(script); });
    LOG_DEBUG << "exit fun CChatView::ReplacePic()\n";
}

// Both scroll slots do nothing in this viewer.
void FavoriteChatMsgDialog::slot_scroll(bool) {}

void FavoriteChatMsgDialog::slot_scrollOnTop() {}
