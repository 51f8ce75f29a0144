/*
 * Runs the application centre, a frameless window that fetches the available applications from the
 * server, filtered by the search text, and lets the user add or remove each one. One instance is
 * kept in s_centreInstance, as with the detail dialog. RefreshPage shows the loading page and
 * sends a request tagged with a generation number. Only the answer to the newest request is filed
 * into m_applications and the view. Add and remove clicks go to CApplicationManager, whose result
 * and icon download signals update the cached application and redraw its cell. A single-shot timer
 * holds back searches until typing pauses.
 */
#include "CApplicationDialog.h"

#include "CApplicationManager.h"
#include "CApplicationView.h"
#include "CBaseFormEx.h"
#include "CHttpApplicationRefresh.h"
#include "CIconButtonEx.h"
#include "CLogManger.h"
#include "CScrollBarHover.h"
#include "CSearchLineEditEx.h"
#include "CWindowDragger.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "ErrorMessage.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"
#include "ProgramConstants.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QScrollBar>
#include <QStackedWidget>

namespace {

// The open centre window, or null once it has been closed and destroyed.
CApplicationDialog *s_centreInstance = nullptr;

const QString kNoApplicationPicture = QStringLiteral("Resources/images/FriendDetail/noapplication.png");
const QString kFailedPicture = QStringLiteral("Resources/images/FriendDetail/failed.png");
const QString kLoadingAnimation = QStringLiteral("Resources/images/FileTransfer/Loading.gif");

// Keyed by object name, so the style reaches only that label.
QString labelStyle(const QString &name, const QString &color)
{
    return QStringLiteral("QLabel#%1{font-family:'微软雅黑';font-size: 12px;color: %2;}").arg(name, color);
}

} // namespace

CApplicationDialog *CApplicationDialog::instance()
{
    if (!s_centreInstance)
        s_centreInstance = new CApplicationDialog;
    return s_centreInstance;
}

CApplicationDialog::CApplicationDialog(QWidget *parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    setMouseTracking(true);
    m_searchTimer.setSingleShot(true);
    // Single shot, so each restart in slot_SearchEditChanged pushes the search back by the full
    // delay.
    m_searchTimer.setInterval(SearchDelayMs);

    connect(ui.btnClose, &CIconButtonEx::clicked, this, &CApplicationDialog::slot_Close);
    connect(ui.btnMin, &CIconButtonEx::clicked, this, &CApplicationDialog::slot_Min);
    connect(ui.SearchLineEdit, &CSearchLineEditEx::textChanged, this, &CApplicationDialog::slot_SearchEditChanged);
    connect(&m_searchTimer, &QTimer::timeout, this, &CApplicationDialog::slot_SearchApp);
    connect(ui.ApplicationView, &CApplicationView::signal_OperationClicked, this,
            &CApplicationDialog::slot_OperationAppButtonClicked);
    connect(ui.ApplicationView, &CApplicationView::signal_OpenApplication, this,
            &CApplicationDialog::slot_OpenApplication);
    connect(CApplicationManager::instance(), &CApplicationManager::signal_NotifyApplicationOperationResult, this,
            &CApplicationDialog::slot_NotifyApplicationOperationResult);
    connect(MainSignalSender::instance(), &MainSignalSender::signal_notifyDownloadAppIconResult, this,
            &CApplicationDialog::slot_notifyDownloadAppIconResult);
    connect(MainSignalSender::instance(), &MainSignalSender::signal_skinChange, this,
            &CApplicationDialog::slot_SkinChanged);

    // initUi's style sheets must be set before fitLabelWidths measures texts in their fonts.
    initUi();
    ui.backgroud->setTitleHeight(36);
    dpiScaleWidget(this);
    fitLabelWidths();
    // Starts the first load as soon as the window is built.
    RefreshPage();
}

CApplicationDialog::~CApplicationDialog()
{
    if (s_centreInstance == this)
        s_centreInstance = nullptr;
}

void CApplicationDialog::initUi()
{
    setWindowTitle(QObject::tr("appcenter"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Closing destroys the window; the destructor then clears s_centreInstance.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setAcceptDrops(true);
    new CWindowDragger(this);
    ui.btnMin->setToolTip(QObject::tr("min"));
    ui.btnClose->setToolTip(QObject::tr("close"));
    ui.SearchLineEdit->setToolTip(QObject::tr("inputkeyword"));
    ui.SearchLineEdit->initUi();
    ui.titleLabel->setStyleSheet(
        QStringLiteral("font-family:'微软雅黑';font-size: 14px;color:%1;").arg(COLOR_333333));
    ui.ApplicationView->setStyleSheet(QStringLiteral("background:transparent;"));
    ui.ApplicationView->setFrameShape(QFrame::NoFrame);
    ui.ApplicationView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui.ApplicationView->setAutoScrollMargin(10);
    ui.lblTip->setStyleSheet(labelStyle(QStringLiteral("lblTip"), COLOR_666666));
    ui.lblAddFail->setStyleSheet(labelStyle(QStringLiteral("lblAddFail"), COLOR_666666));
    ui.labelUpdate->setStyleSheet(labelStyle(QStringLiteral("labelUpdate"), COLOR_666666));
    // The retry label is drawn in the theme colour and made clickable by the event filter
    // installed below.
    ui.lblRetry->setStyleSheet(
        labelStyle(QStringLiteral("lblRetry"), CommonFun::getSysUIData().getThemeColor()));
    ui.lblNoAppIcon->setPixmap(QPixmap(kNoApplicationPicture));
    ui.lblFailed->setPixmap(QPixmap(kFailedPicture));
    ui.lblRetry->installEventFilter(this);
    CScrollBarHover::install(ui.ApplicationView, ui.ApplicationView->verticalScrollBar());
}

void CApplicationDialog::fitLabelWidths()
{
    const auto textWidth = [](QLabel *label, const QString &text) {
        // Measured in the font its style sheet gives it.
        label->ensurePolished();
        return label->fontMetrics().horizontalAdvance(text);
    };
    // widget_2 is sized from the tip label's text as the form left it, before that text is
    // replaced below, and never drops under its minimum width. Each label gets its text width plus
    // a scaled margin, 20 pixels here and 5 for the failure label; a 100 pixel text at unit
    // scaling gives 120.
    ui.widget_2->setFixedWidth(qMax(ui.widget_2->minimumWidth(), textWidth(ui.lblTip, ui.lblTip->text()) + dpiScaleInt(20)));
    ui.lblTip->setText(QObject::tr("develop"));
    ui.lblTip->setFixedWidth(textWidth(ui.lblTip, ui.lblTip->text()) + dpiScaleInt(20));
    ui.labelUpdate->setFixedWidth(textWidth(ui.labelUpdate, ui.labelUpdate->text()) + dpiScaleInt(20));
    ui.lblAddFail->setFixedWidth(textWidth(ui.lblAddFail, ui.lblAddFail->text()) + dpiScaleInt(5));
}

void CApplicationDialog::RefreshPage()
{
    LOG_DEBUG << "entry RefreshPage";
    SwitchPage(LoadingPageCode);
    // Worked example: typing a, then ab, starts requests 5 and 6. If request 5 answers after 6 was
    // sent, its generation no longer matches and the answer is dropped.
    const int generation = ++m_requestGeneration;
    // Owned by the dialog, so a request still under way ends with it.
    auto *request = new CHttpApplicationRefresh(this);
    // The lambda carries the generation the request was started with.
    connect(request, &CHttpApplicationRefresh::signal_ApplicationRefreshFinish, this,
            [this, generation](bool bSuccess, const QList<CApplicationData> &listData) {
                slot_RefreshApplicationCenterResult(generation, bSuccess, listData);
            });
    // The current search key is the filter sent to the server.
    request->RefreshRequest(m_searchKey);
    LOG_DEBUG << "exit RefreshPage";
}

void CApplicationDialog::slot_RefreshApplicationCenterResult(int generation, bool bSuccess,
                                                             QList<CApplicationData> listData)
{
    LOG_DEBUG << "entry slot_RefreshApplicationCenterResult";
    if (generation != m_requestGeneration) {
        LOG_DEBUG << "slot_RefreshApplicationCenterResult dropped the answer of an earlier request";
        return;
    }
    // A failed request shows the failure page with its retry label, whatever was shown before.
    if (!bSuccess) {
        SwitchPage(FailedPageCode);
    } else if (!listData.isEmpty()) {
        AnalyzeResult(listData);
        ui.ApplicationView->SetApplicationInfoDataList(listData);
        SwitchPage(ListPageCode);
    } else {
        // An empty answer keeps the list page while applications from an earlier answer are still
        // cached, as after a retry without a new search. slot_SearchApp empties the cache, so a
        // new search with no hits shows the empty page.
        SwitchPage(m_applications.isEmpty() ? EmptyPageCode : ListPageCode);
    }
    LOG_DEBUG << "exit slot_RefreshApplicationCenterResult";
}

void CApplicationDialog::AnalyzeResult(QList<CApplicationData> &list)
{
    LOG_DEBUG << "AnalyzeResult size=" << list.size();
    for (CApplicationData &app : list) {
        // Each icon path is replaced by the local path MainEventProcess resolves for the code,
        // before the copy is cached and handed to the view.
        app.setIconPath(MainEventProcess::getHeadImagePath(app.getAppCode(), app.getIconPath(), 3, QString()));
        // Cached by code so operation results and icon downloads can find their entry.
        m_applications.insert(app.getAppCode(), app);
    }
}

void CApplicationDialog::SwitchPage(int page)
{
    static const QMap<int, int> pages{{EmptyPageCode, CApplicationDialogForm::EmptyPage},
                               {LoadingPageCode, CApplicationDialogForm::LoadingPage},
                               {FailedPageCode, CApplicationDialogForm::FailedPage}};
    // Codes missing from the map, ListPageCode included, all show the list page.
    const int index = pages.value(page, CApplicationDialogForm::ListPage);
    if (index == CApplicationDialogForm::LoadingPage) {
        // The animation is created on the first loading page and kept, owned by the dialog.
        if (!m_movie) {
            m_movie = new QMovie(kLoadingAnimation, QByteArray(), this);
            ui.labelmovie->setMovie(m_movie);
        }
        m_movie->start();
    } else if (m_movie) {
        // Stopped on every other page, so it does not keep running unseen.
        m_movie->stop();
    }
    ui.stackedWidget->setCurrentIndex(index);
}

void CApplicationDialog::slot_SearchEditChanged(const QString &strSearchString)
{
    // Setting the same text again does not restart the timer.
    if (strSearchString == m_searchKey)
        return;
    m_searchKey = strSearchString;
    m_searchTimer.start();
}

void CApplicationDialog::slot_SearchApp()
{
    LOG_DEBUG << "Search App key=" << m_searchKey;
    m_searchTimer.stop();
    // The old results are cleared before asking, so answers to the new key are not mixed with the
    // old list.
    ui.ApplicationView->ClearApplicationInfoData();
    m_applications.clear();
    RefreshPage();
}

void CApplicationDialog::slot_Close()
{
    close();
}

void CApplicationDialog::slot_Min()
{
    showMinimized();
}

void CApplicationDialog::slot_OperationAppButtonClicked(bool bAdd, const QString &strAppCode)
{
    LOG_DEBUG << "slot_OperationAppButtonClicked bAdd=" << bAdd << ", AppCode=" << strAppCode;
    // 1 asks to add the application to the user's list, 0 to remove it.
    CApplicationManager::instance()->applicationOperation(strAppCode, bAdd ? 1 : 0);
}

void CApplicationDialog::slot_OpenApplication(const QString &strAppCode)
{
    LOG_DEBUG << "slot_OpenApplication appcode=" << strAppCode;
}

void CApplicationDialog::slot_NotifyApplicationOperationResult(const QString &strAppCode, int nType, bool bSuccess)
{
    LOG_DEBUG << "slot_NotifyApplicationOperationResult appcode=" << strAppCode << ", nType=" << nType
              << ",bSuccess=" << bSuccess;
    if (!bSuccess) {
        // A non-zero nType means an add and zero a removal, matching the codes sent in
        // slot_OperationAppButtonClicked.
        showTip(nType != 0 ? QObject::tr("addappfailed") : QObject::tr("deleteappfailed"));
        return;
    }
    // The manager itself files or drops the application and reloads the
    // user's list, once for every view; here only the cell changes.
    auto it = m_applications.find(strAppCode);
    // Results for codes not in the current list change nothing here.
    if (it == m_applications.end())
        return;
    // The cell's add or remove state follows the successful operation.
    it->setIsSub(nType != 0);
    ui.ApplicationView->UpdateApplicationInfoData(*it);
}

void CApplicationDialog::slot_notifyDownloadAppIconResult(const QString &strAppCode, const QString &strIconPath)
{
    LOG_DEBUG << "slot_notifyDownloadAppIconResult appcode=" << strAppCode << ", iconpath=" << strIconPath;
    auto it = m_applications.find(strAppCode);
    // Icons for applications not in the current list are ignored.
    if (it == m_applications.end())
        return;
    it->setIconPath(strIconPath);
    ui.ApplicationView->UpdateApplicationInfoData(*it);
}

void CApplicationDialog::slot_SkinChanged(const SysUIData &sSkinData)
{
    // The skin data is not read; the whole window is only repainted at once.
    Q_UNUSED(sSkinData)
    repaint();
}

void CApplicationDialog::showTip(const QString &text)
{
    ErrorMessage box(QString(), QStringLiteral("确定"));
    box.showTip(QObject::tr("tip"), text);
}

bool CApplicationDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Both a press and a double click count, so the second click of a fast double click asks
    // again.
    if (watched == ui.lblRetry
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Without refreshed user data the click is consumed and only a tip shows.
        if (!MainEventProcess::isMyDataRefreshed()) {
            showTip(QObject::tr("notrefresh"));
            return true;
        }
        RefreshPage();
    }
    // After a refresh the click still goes on to the base filter.
    return QDialog::eventFilter(watched, event);
}

void CApplicationDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Only the form's texts are redone here.
    if (event->type() == QEvent::LanguageChange)
        ui.retranslateUi(this);
}
