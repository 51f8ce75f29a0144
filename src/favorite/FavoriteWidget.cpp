/*
 * Drives the favourites window built by FavoriteWidgetForm. m_nListType records whether the main
 * list or the search list is showing, and activeList routes the forward and delete buttons to that
 * list. The two lists report through signals, and those signals open a favourite or switch the
 * left stack's page. Opening a favourite dispatches on its type to the web page viewer, the chat
 * record page or the feed post page. Chat pictures are fetched through FavoriteTransfer and
 * tracked in m_mapDownloadPicture by favourite code plus file id; each answer settles the file,
 * then reaches the record page and both lists. The title buttons act on the main window only when
 * it exists.
 */
#include "FavoriteWidget.h"

#include "CFavoriteFileName.h"
#include "CIconButtonEx.h"
#include "CLogManger.h"
#include "CMainWindowNew.h"
#include "CSearchLineEditEx.h"
#include "CTitleGlyphs.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "FavoriteChatDataMgr.h"
#include "FavoriteChatMsgDialog.h"
#include "FavoriteDynamicDialog.h"
#include "FavoriteDynamicManager.h"
#include "FavoriteListView.h"
#include "FavoriteTransfer.h"
#include "FavoriteUrlDialog.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"
#include "MessageData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>

#include <algorithm>

namespace {

// The window handed out by getInstance. The destructor resets it, and the window deletes itself on
// close, so a later getInstance builds a fresh one.
FavoriteWidget *FavoriteWidget_instance = nullptr;

// The transfer kind that fetches a chat message's picture by its file id.
const int FavoriteWidget_ChatPictureDownload = 6;

// A relative path, so QPixmap looks for it from the process's working directory.
const QString FavoriteWidget_DefaultPicture = QStringLiteral("Resources/image/default.png");

// The two list backgrounds are joined in initStyle into one style sheet on the whole window.
const QString FavoriteWidget_ListView1Style =
    QStringLiteral("QWidget#initListView{background-color: transparent;}");
const QString FavoriteWidget_ListView2Style =
    QStringLiteral("QWidget#searchListView{background-color: transparent;}");
// %1 takes a colour triple and %2 the alpha. With FavoriteWidget_NoticeGrey this becomes "color:
// rgba(130,130,130, 255)" once greyStyle fills in 255.
const QString FavoriteWidget_Label4Style =
    QStringLiteral("QLabel#label_4{font: 12px '微软雅黑'; color: rgba(%1, %2);}");
const QString FavoriteWidget_Label2Style =
    QStringLiteral("QLabel#label_2{font: 14px '微软雅黑'; color: rgba(%1, %2)}");
const QString FavoriteWidget_LabelStyle = QStringLiteral("QLabel#label{font: 20px '微软雅黑';}");
const QString FavoriteWidget_SeparatorStyle =
    QStringLiteral("QLabel#favoriteSeparator{background-color: rgba(%1, %2);}");
const QString FavoriteWidget_NoticeGrey = QStringLiteral("130,130,130");
const QString FavoriteWidget_SeparatorGrey = QStringLiteral("224,224,224");

// A pointer to a member of the form, so one loop over the table can set the tooltips of all five
// buttons.
struct FavoriteWidget_ButtonTip
{
    CIconButtonEx *FavoriteWidgetForm::*button;
    const char *tip;
};

// Each tip is a translation key, looked up again by retranslateSearchTexts after every language
// change.
const FavoriteWidget_ButtonTip FavoriteWidget_ButtonTips[] = {
    { &FavoriteWidgetForm::btnMin, "min" },
    { &FavoriteWidgetForm::btnClose, "close" },
    { &FavoriteWidgetForm::btnForward, "transmit" },
    { &FavoriteWidgetForm::btnDelete, "delete" },
    { &FavoriteWidgetForm::pbtnSkinChange, "changeskin" },
};

// The forward and delete buttons of the list's selection bar.
const int FavoriteWidget_ActionGlyphSize = 16;
const int FavoriteWidget_ActionIconType = 0;

// Records of these kinds go to showChatMessage; see showChatRecord.
bool FavoriteWidget_isShownChatKind(int subType)
{
    return subType >= 1 && subType <= 4;
}

// Records of these kinds go to showFileMessage. Any kind outside both sets leaves the detail page
// where it was.
bool FavoriteWidget_isFileChatKind(int subType)
{
    return subType == 21 || subType == 22 || subType == 23 || subType == 25;
}

// The address of a saved service-account article: its link, else the PC
// link, else the mobile one.
QString FavoriteWidget_serviceAddress(const FavoriteServiceContent &service)
{
    // If both the link and the PC link are empty, the mobile link is returned, and it may be empty
    // too.
    if (!service.getHlink().isEmpty())
        return service.getHlink();
    return service.getPlink().isEmpty() ? service.getMlink() : service.getPlink();
}

// The worker moves a finished download into place itself; a part file left
// beside the target still becomes the picture, and its resume note goes.
void FavoriteWidget_settleDownloadedFile(const QString &path)
{
    // For a target "a.png", the part file is "a.png.tmp". The note "a.png.tmp.cfg" is removed
    // whether or not a part file was found.
    const QString partial = path + QLatin1String(".tmp");
    if (QFileInfo::exists(partial))
        CFavoriteFileName::replaceWith(partial, path);
    QFile::remove(partial + QLatin1String(".cfg"));
}

} // namespace

// Built lazily and without parent, on the first call.
FavoriteWidget *FavoriteWidget::getInstance()
{
    if (!FavoriteWidget_instance)
        FavoriteWidget_instance = new FavoriteWidget;
    return FavoriteWidget_instance;
}

FavoriteWidget::FavoriteWidget(QWidget *parent)
    : QWidget(parent)
{
    // The form has to exist before anything below, because every step after this touches its
    // widgets.
    ui.setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    ui.lineEdit->initUi();
    initStyle();
    initButtons();
    initConnect();
    // Runs last, so it scales the fully built and styled children.
    dpiScaleWidget(this);
    connect(ui.PicMsgPage, &FavoriteChatMsgDialog::signal_downloadPicture, this,
            &FavoriteWidget::slot_downloadChatPicture);
}

FavoriteWidget::~FavoriteWidget()
{
    // Only the shared window clears the pointer; windows made directly leave it alone.
    if (FavoriteWidget_instance == this)
        FavoriteWidget_instance = nullptr;
}

FavoriteDynamicDialog *FavoriteWidget::getDynamicPage() const
{
    return ui.dynamicPage;
}

void FavoriteWidget::initStyle()
{
    setStyleSheet(FavoriteWidget_ListView1Style + FavoriteWidget_ListView2Style);
    // The same two colours are set again by slot_skinChange when the skin changes.
    const SysUIData skin = CommonFun::getSysUIData();
    ui.leftWidget->setStyleSheet(
        QStringLiteral("QWidget#leftWidget{background-color:%1;}").arg(skin.getNormalWidgetLeftColor()));
    ui.rightWidget->setStyleSheet(
        QStringLiteral("QWidget#rightWidget{background-color: %1;}").arg(skin.getNormalWidgetRightColor()));
    // Scaled to the label's 240x189 fixed size from the form, with aspect ratio ignored, before
    // dpiScaleWidget resizes anything.
    ui.label->setPixmap(QPixmap(FavoriteWidget_DefaultPicture)
                            .scaled(ui.label->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    ui.label->setAlignment(Qt::AlignCenter);
    ui.label_2->setText(QObject::tr("favorieteNoContent"));
    const auto greyStyle = [](const QString &style, const QString &grey) {
        return dpiScaleStyleSheet(style.arg(grey).arg(255));
    };
    ui.label_4->setStyleSheet(greyStyle(FavoriteWidget_Label4Style, FavoriteWidget_NoticeGrey));
    ui.label_2->setStyleSheet(greyStyle(FavoriteWidget_Label2Style, FavoriteWidget_NoticeGrey));
    ui.label->setStyleSheet(dpiScaleStyleSheet(FavoriteWidget_LabelStyle));
    ui.favoriteSeparator->setStyleSheet(greyStyle(FavoriteWidget_SeparatorStyle, FavoriteWidget_SeparatorGrey));
}

void FavoriteWidget::initButtons()
{
    ui.btnForward->setIconInfo(QString(QChar(0xE6C4)), FavoriteWidget_ActionGlyphSize, FavoriteWidget_ActionIconType);
    ui.btnDelete->setIconInfo(QString(QChar(0xE622)), FavoriteWidget_ActionGlyphSize, FavoriteWidget_ActionIconType);
    CTitleGlyphs::setSkin(ui.pbtnSkinChange);
    CTitleGlyphs::setMinimise(ui.btnMin);
    CTitleGlyphs::setClose(ui.btnClose);
    // Also sets the maximise glyph, through updateMaxButton.
    retranslateSearchTexts();
}

// The texts set from code, again after a change of language.
void FavoriteWidget::retranslateSearchTexts()
{
    ui.lineEdit->setToolTip(QObject::tr("searchFavorite"));
    ui.lineEdit->setPlaceholderText(QObject::tr("searchFavorite"));
    ui.label_4->setText(QObject::tr("nosearchresult"));
    // Applies each table entry's member pointer to ui to reach the button.
    for (const FavoriteWidget_ButtonTip &entry : FavoriteWidget_ButtonTips)
        (ui.*entry.button)->setToolTip(QObject::tr(entry.tip));
    updateMaxButton();
}

void FavoriteWidget::updateMaxButton()
{
    // The main window's own state decides: notices that change nothing, or
    // come before the window exists, leave the glyph right.
    const CMainWindowNew *window = CMainWindowNew::existingInstance();
    // Without a main window this counts as not maximised.
    m_bMaxState = window && window->isMaxWindow();
    CTitleGlyphs::setMaximise(ui.btnMax, m_bMaxState);
}

void FavoriteWidget::initConnect()
{
    // Both lists are wired the same way, so rows of either list can open favourites, switch pages
    // and ask for pictures.
    for (FavoriteListView *list : { ui.initListView, ui.searchListView }) {
        connect(list, &FavoriteListView::signal_openFavoriteDiag, this, &FavoriteWidget::slot_openFavoriteDiag);
        connect(list, &FavoriteListView::signal_switchStackPage, this, &FavoriteWidget::slot_switchStackPage);
        connect(list, &FavoriteListView::signal_downMessageDataPic, this, &FavoriteWidget::slot_downMessageDataPic);
    }
    connect(ui.lineEdit, &CLineEditBase::textChanged, this, &FavoriteWidget::slot_searchFavorite);
    connect(ui.btnMin, &CIconButtonEx::clicked, this, &FavoriteWidget::slot_min);
    connect(ui.btnMax, &CIconButtonEx::clicked, this, &FavoriteWidget::slot_max);
    connect(ui.btnClose, &CIconButtonEx::clicked, this, &FavoriteWidget::slot_close);
    connect(ui.btnDelete, &CIconButtonEx::clicked, this, &FavoriteWidget::slot_deleteFavorite);
    connect(ui.btnForward, &CIconButtonEx::clicked, this, &FavoriteWidget::slot_forwardFavorite);
    connect(ui.pbtnSkinChange, &CIconButtonEx::clicked, this, &FavoriteWidget::slot_skinChangeWidgetShow);
    // The size notices are connected only if the main window already exists when this window is
    // built.
    if (CMainWindowNew *window = CMainWindowNew::existingInstance())
        connect(window, &CMainWindowNew::signal_notifyWindowsSize, this, &FavoriteWidget::slot_notifyWindowsSize);
    connect(MainSignalSender::instance(), &MainSignalSender::signal_skinChange, this,
            &FavoriteWidget::slot_skinChange);
}

FavoriteListView *FavoriteWidget::activeList() const
{
    switch (m_nListType) {
    case MainList:
        return ui.initListView;
    case SearchList:
        return ui.searchListView;
    // Any other value gives null, and the forward and delete slots then do nothing.
    default:
        return nullptr;
    }
}

void FavoriteWidget::showListPage(int page)
{
    ui.stackedWidget->setCurrentIndex(page);
}

void FavoriteWidget::showDetailPage(int page)
{
    ui.stackedWidget_2->setCurrentIndex(page);
}

void FavoriteWidget::clearDetail()
{
    // Hides both action buttons, so they cannot act while nothing is shown.
    showDetailPage(FavoriteWidgetForm::DefaultPage);
    ui.btnForward->hide();
    ui.btnDelete->hide();
}

void FavoriteWidget::refreshFavorite()
{
    clearDetail();
    // A set search text reruns that search in the search list instead of reloading all favourites.
    if (!m_strSearchText.isEmpty()) {
        m_nListType = SearchList;
        ui.searchListView->setListMode(FavoriteListView::SearchList);
        ui.searchListView->slot_searchFavorite(m_strSearchText);
    } else {
        m_nListType = MainList;
        showListPage(FavoriteWidgetForm::InitListPage);
        ui.initListView->setListMode(FavoriteListView::MainList);
        ui.initListView->initFavoriteList();
    }
}

void FavoriteWidget::slot_searchFavorite(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Another search, or none, shows another list: the favourite shown came
    // from the list before, and the buttons would act on the new one.
    if (trimmed.toLower() != m_strSearchText.toLower())
        clearDetail();
    m_strSearchText = trimmed;
    if (!trimmed.isEmpty()) {
        m_nListType = SearchList;
        // The list starts nothing for the text it searched last; its
        // results then come back as they were.
        showListPage(m_nSearchPage);
        ui.searchListView->setListMode(FavoriteListView::SearchList);
        // The list receives the text as typed, while the stored text is trimmed.
        ui.searchListView->slot_searchFavorite(text);
    } else {
        // Ending a search only switches back to the main list and does not reload it;
        // refreshFavorite is the one that reloads.
        m_nListType = MainList;
        showListPage(FavoriteWidgetForm::InitListPage);
        ui.initListView->setListMode(FavoriteListView::MainList);
    }
}

void FavoriteWidget::slot_switchStackPage(int page)
{
    // The page codes the lists send: 0 means no favourites, 1 the main list, 2 search results, 3
    // no search result, and 4 only clears the detail. Other codes are ignored.
    switch (page) {
    case 0:
        showListPage(FavoriteWidgetForm::EmptyPage);
        clearDetail();
        break;
    case 1:
        showListPage(FavoriteWidgetForm::InitListPage);
        break;
    case 2:
    case 3:
        // Remembered so that the next search shows the page the search list last chose.
        m_nSearchPage = page == 2 ? FavoriteWidgetForm::SearchListPage : FavoriteWidgetForm::NoSearchResultPage;
        showListPage(m_nSearchPage);
        break;
    case 4:
        clearDetail();
        break;
    default:
        break;
    }
}

void FavoriteWidget::slot_deleteFavorite()
{
    if (FavoriteListView *list = activeList())
        list->slot_deleteFavorite();
}

void FavoriteWidget::slot_forwardFavorite()
{
    if (FavoriteListView *list = activeList())
        list->slot_forwardFavorite();
}

void FavoriteWidget::slot_openFavoriteDiag(FavoriteData &favoriteData)
{
    // Stored before dispatch, because the chat and feed paths and the picture answers match
    // against it.
    m_strFavoriteCode = QString::number(favoriteData.getFavoriteCode());
    ui.btnDelete->show();
    // Delete applies to every kind. Forward stays hidden unless the kind's handler shows it, which
    // the feed handler never does.
    ui.btnForward->hide();
    const QString kind = favoriteData.getFavoriteType();
    // For an unknown kind, delete is shown and the detail page stays unchanged.
    if (kind == FavoriteData::kServiceMessage)
        openServiceFavorite(favoriteData);
    else if (kind == FavoriteData::kChatMessage)
        openChatFavorite(favoriteData);
    else if (kind == FavoriteData::kDynamicMessage)
        openDynamicFavorite(favoriteData);
    else if (kind == FavoriteData::kWebMessage)
        openWebFavorite(favoriteData);
}

void FavoriteWidget::openServiceFavorite(const FavoriteData &favoriteData)
{
    // Shown before the content check, so a favourite without content leaves forward visible on the
    // previous detail page.
    ui.btnForward->show();
    const FavoriteServiceContent *service = favoriteData.getServiceMessage();
    if (!service)
        return;
    // getSe() being true takes forward away again for this article.
    if (service->getSe())
        ui.btnForward->hide();
    ui.servicePage->loadUrl(FavoriteWidget_serviceAddress(*service));
    showDetailPage(FavoriteWidgetForm::ServicePage);
}

void FavoriteWidget::openWebFavorite(const FavoriteData &favoriteData)
{
    ui.btnForward->show();
    const FavoriteWebContent *web = favoriteData.getWebMessage();
    if (!web)
        return;
    ui.servicePage->loadUrl(web->getHlk());
    showDetailPage(FavoriteWidgetForm::ServicePage);
}

void FavoriteWidget::openChatFavorite(const FavoriteData &favoriteData)
{
    ui.btnForward->show();
    const FavoriteChatContent *chat = favoriteData.getChatMessage();
    if (!chat)
        return;
    // Rebuilds a message from the saved record so that the chat data manager can process it like a
    // live one.
    MessageData message;
    message.setSubType(chat->getSubType());
    message.setContent(chat->getBody());
    message.setFromJid(chat->getCreater());
    FavoriteChatDataMgr::getInstance()->handleChatMsg(message);
    // The picture map handleChatMsg leaves on the message: each key is used as a file id and each
    // value as a file name, fetched for the shown favourite.
    const MessagePictureMap missing = message.getPictureMap();
    for (auto it = missing.cbegin(); it != missing.cend(); ++it)
        downloadChatPicture(m_strFavoriteCode, it.key(), it.value());
    showChatRecord(message);
}

void FavoriteWidget::showChatRecord(const MessageData &message)
{
    // Cleared first. For a kind neither set accepts, the page stays cleared, but the stack does
    // not switch to it.
    ui.PicMsgPage->clearWeb();
    const int subType = message.getSubType();
    if (FavoriteWidget_isShownChatKind(subType))
        ui.PicMsgPage->showChatMessage(message);
    else if (FavoriteWidget_isFileChatKind(subType))
        ui.PicMsgPage->showFileMessage(message);
    else
        return;
    showDetailPage(FavoriteWidgetForm::ChatRecordPage);
}

void FavoriteWidget::replaceChatPicture(const PictureDownload &download, bool success)
{
    // The page finds the picture by the name it was stored under.
    const QString stored =
        download.filePath.isEmpty() ? download.fileName : QFileInfo(download.filePath).fileName();
    ui.PicMsgPage->ReplacePic(stored, download.fileId, success);
}

void FavoriteWidget::openDynamicFavorite(const FavoriteData &favoriteData)
{
    const DynamicResponseData *saved = favoriteData.getDynamicResponse();
    if (!saved)
        return;
    // A copy, so the saved favourite keeps its own ids.
    DynamicResponseData post = *saved;
    // The page knows the post by the favourite's code.
    post.setId(m_strFavoriteCode);
    post.setStatusId(m_strFavoriteCode);
    FavoriteDynamicManager::getInstance()->displayDynamic(post, false, false);
    showDetailPage(FavoriteWidgetForm::DynamicPage);
}

int FavoriteWidget::pendingPictureCount() const
{
    // Answered downloads stay in the map with inFlight false, so they are not counted.
    return int(std::count_if(m_mapDownloadPicture.cbegin(), m_mapDownloadPicture.cend(),
                             [](const PictureDownload &download) { return download.inFlight; }));
}

void FavoriteWidget::slot_downloadChatPicture(const QString &strFileId, const QString &strFileName)
{
    // Pictures asked for by the record page belong to the favourite shown.
    downloadChatPicture(m_strFavoriteCode, strFileId, strFileName);
}

void FavoriteWidget::slot_downMessageDataPic(qlonglong nFavoriteCode, QString &strFileId, QString &strFileName)
{
    // Pictures asked for by a list row carry that row's own favourite code.
    downloadChatPicture(QString::number(nFavoriteCode), strFileId, strFileName);
}

void FavoriteWidget::downloadChatPicture(const QString &favoriteCode, const QString &fileId, const QString &fileName)
{
    // For favourite code "12" and file id "ab", the key is "12ab". It is also the request id, so
    // the answer can find its entry.
    const QString key = favoriteCode + fileId;
    // One transfer per picture at a time: a second one would write the
    // same file while the first still does. Its one result serves both.
    if (m_mapDownloadPicture.value(key).inFlight)
        return;
    // Made absolute and created up front, so the target path is valid before the transfer writes
    // to it.
    const QString folder = QDir(CommonFun::getPicFavoritePath()).absolutePath();
    QDir().mkpath(folder);
    const PictureDownload download{ favoriteCode, fileId, fileName,
                                    CFavoriteFileName::pathInFolder(folder, fileName), true };
    m_mapDownloadPicture.insert(key, download);

    HttpRequestData request;
    request.setFileId(fileId);
    request.setFileName(fileName);
    request.setFilePath(download.filePath);
    request.setId(key);
    request.setFileType(FavoriteWidget_ChatPictureDownload);
    const auto handler = [this](const HttpResponseData &result) { slot_downloadChatPictureFinished(result); };
    // With no local path, the request is reported as failed through the same handler, so the entry
    // is released and the failure is shown like any other.
    if (download.filePath.isEmpty())
        FavoriteTransfer::fail(this, request, QStringLiteral("no local path"), handler);
    else
        FavoriteTransfer::start(this, request, handler);
}

void FavoriteWidget::slot_downloadChatPictureFinished(const HttpResponseData &responseData)
{
    // An answer whose id matches no entry is dropped.
    const auto found = m_mapDownloadPicture.find(responseData.getId());
    if (found == m_mapDownloadPicture.end())
        return;
    // Cleared before anything else, so a later request for the same picture can start even after a
    // failure.
    found->inFlight = false;
    const PictureDownload download = *found;
    if (!responseData.getErrorMsg().isEmpty()) {
        LOG_ERROR << "FavoriteWidget::slot_downloadChatPictureFinished,error,msg=" << responseData.getErrorMsg()
                  << ",fileId=" << download.fileId;
        notifyChatPictureResult(false, download);
        return;
    }
    // The picture is where this window put it, whatever path the answer
    // names.
    FavoriteWidget_settleDownloadedFile(download.filePath);
    // Success means the file is at the expected path after settling, not just that the answer
    // carried no error.
    notifyChatPictureResult(QFileInfo(download.filePath).isFile(), download);
}

void FavoriteWidget::notifyChatPictureResult(bool success, const PictureDownload &download)
{
    // The record page is updated only while it still shows the favourite the picture belongs to.
    if (download.favoriteCode == m_strFavoriteCode)
        replaceChatPicture(download, success);
    // A failed picture leaves the rows on their placeholder; their wait
    // stays, so a later fetch of the same picture still reaches them.
    if (!success)
        return;
    // Each list takes only a picture one of its rows waits for, so a list
    // that asked before a search started still gets its picture.
    for (FavoriteListView *list : { ui.initListView, ui.searchListView })
        list->updateMessagePicture(download.favoriteCode, download.fileId, download.filePath);
}

void FavoriteWidget::slot_min()
{
    if (CMainWindowNew *window = CMainWindowNew::existingInstance())
        window->minMainWindow();
}

void FavoriteWidget::slot_max()
{
    if (CMainWindowNew *window = CMainWindowNew::existingInstance())
        window->maxMainWindow();
    // Sent even when the main window does not exist.
    MainEventProcess::notifyWindowMaximized();
}

void FavoriteWidget::slot_close()
{
    if (CMainWindowNew *window = CMainWindowNew::existingInstance())
        window->closeMainWindow();
}

void FavoriteWidget::slot_notifyWindowsSize()
{
    updateMaxButton();
}

void FavoriteWidget::slot_skinChangeWidgetShow()
{
    if (CMainWindowNew *window = CMainWindowNew::existingInstance())
        window->slot_skinChangeWidgetShow();
}

void FavoriteWidget::slot_skinChange(const SysUIData &skindata)
{
    // Unlike initStyle, the skin change also rounds the left column's corners.
    ui.leftWidget->setStyleSheet(QStringLiteral("QWidget#leftWidget{border-radius:2px;background-color: %1;}")
                                     .arg(skindata.getNormalWidgetLeftColor()));
    ui.rightWidget->setStyleSheet(
        QStringLiteral("QWidget#rightWidget{background-color: %1;}").arg(skindata.getNormalWidgetRightColor()));
}

void FavoriteWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The rectangle starts at the left column's width and takes the right column's width and
    // height, in this window's coordinates.
    const QRect rightColumn(ui.leftWidget->width(), 0, ui.rightWidget->width(), ui.rightWidget->height());
    // Only a double click with the left button alone held, inside that area, toggles maximise. The
    // event is accepted in every case.
    if (event->buttons() == Qt::LeftButton && rightColumn.contains(event->pos()))
        slot_max();
    event->accept();
}

void FavoriteWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // The form's texts go first, then the texts set from code. This order lets the search box
    // placeholder from tr("searchFavorite") replace the one retranslateUi sets.
    ui.retranslateUi(this);
    retranslateSearchTexts();
}
