/*
 * Shows one workbench application in a frameless window near the cursor and lets the user open it
 * or remove it. A single instance lives in s_detailInstance. instance() creates it on demand.
 * Because the dialog deletes itself on close, the destructor clears the pointer so the next call
 * builds a fresh one. Callers place and fill it with showAtCursor, which hands the data to
 * setApplicationData. That copy in m_app is what the open, remove and icon-update slots later act
 * on.
 */
#include "CApplicationDetail.h"

#include "ApplicationCodes.h"
#include "CApplicationManager.h"
#include "CApplicationOpener.h"
#include "CBaseFormEx.h"
#include "CIconButtonEx.h"
#include "CLogManger.h"
#include "CWindowDragger.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"
#include "MyLabel.h"
#include "ProgramConstants.h"
#include "PushButtonEx.h"
#include "VcardHeadLabel.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace {

// The one open dialog, or null after it has been closed and destroyed.
CApplicationDetail *s_detailInstance = nullptr;

// Tool tips break long texts every this many display columns.
const int kTipLineLength = 40;
// Line limit for the elided description; the whole text stays in the tool tip.
const int kDescriptionLines = 5;
// Applications of this sub type cannot be removed, so their remove button is hidden.
const int kSubTypeFixed = 2;
const QString kNoDescription = QStringLiteral("---");

} // namespace

CApplicationDetail *CApplicationDetail::instance()
{
    // Created without a parent, so it is a top-level window of its own.
    if (!s_detailInstance)
        s_detailInstance = new CApplicationDetail;
    return s_detailInstance;
}

CApplicationDetail::CApplicationDetail(QWidget *parent)
    : QDialog(parent)
{
    // The widget tree must exist before initUi styles and connects it.
    ui.setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setMouseTracking(true);
    new CWindowDragger(this);
    // 35 matches the height the form gives its title band.
    ui.backgoundWidget->setTitleHeight(35);
    initUi();
    // Run last, once the widget tree and its style sheets are in place.
    dpiScaleWidget(this);
}

CApplicationDetail::~CApplicationDetail()
{
    if (s_detailInstance == this)
        s_detailInstance = nullptr;
}

void CApplicationDetail::initUi()
{
    // Each style sheet names its label's object name, so it styles that label alone and not its
    // children.
    ui.titleLable->setStyleSheet(QStringLiteral("QLabel#titleLable{font: 12px '微软雅黑';color:%1;}").arg(COLOR_333333));
    ui.headWidget->setStyleSheet(
        QStringLiteral("QWidget#headWidget{border-width: 0px 0px 1px 0px;border-style:solid;border-color:%1}")
            .arg(QStringLiteral("#eeeff1")));
    ui.nameLabel->setStyleSheet(QStringLiteral("QLabel#nameLabel{font: 16px '微软雅黑';color:%1;}").arg(COLOR_333333));
    for (QLabel *caption : {ui.Description_Lab, ui.Subject_Lab, ui.ContactWay_Lab})
        caption->setStyleSheet(
            QStringLiteral("QLabel#%1{font: 12px '微软雅黑';color:%2;background-color: transparent;}")
                .arg(caption->objectName(), COLOR_666666));
    for (QLabel *value : {static_cast<QLabel *>(ui.Description), static_cast<QLabel *>(ui.Subject),
                          static_cast<QLabel *>(ui.ContactWay)})
        value->setStyleSheet(
            QStringLiteral("QLabel#%1{font: 12px '微软雅黑';color:%2;}").arg(value->objectName(), COLOR_333333));
    // Sets the texts the form does not own; changeEvent calls it again after the form's own
    // retranslation.
    retranslateTexts();

    connect(ui.btnClose, &CIconButtonEx::clicked, this, &CApplicationDetail::slot_close);
    connect(ui.openApp, &PushButtonEx::clicked, this, &CApplicationDetail::slot_openApp);
    connect(ui.delApp, &PushButtonEx::clicked, this, &CApplicationDetail::slot_deleteApp);
    // Icons may finish downloading after the dialog is filled; the slot swaps in the local file,
    // but only for the application shown.
    connect(MainSignalSender::instance(), &MainSignalSender::signal_notifyDownloadAppIconResult, this,
            &CApplicationDetail::slot_notifyDownloadAppIconResult);
}

void CApplicationDetail::retranslateTexts()
{
    setWindowTitle(QObject::tr("serviceDetail"));
    ui.btnClose->setToolTip(QObject::tr("close"));
    ui.openApp->setText(QObject::tr("openapp"));
    ui.delApp->setText(QObject::tr("deleteapp"));
}

QPoint CApplicationDetail::placeAt(const QPoint &cursor, const QSize &size, const QRect &available)
{
    const int right = available.x() + available.width();
    const int bottom = available.y() + available.height();
    // Worked example: available area 0,0 1920x1040, window 360x420, cursor at 1700,800. The right
    // edge 1920 minus 360 is 1560, and 1700 is beyond it, so left becomes 1340. The bottom 1040
    // minus 420 is 620, and 800 reaches it, so top becomes 620 and the window ends at the area's
    // bottom.
    const int left = cursor.x() > right - size.width() ? cursor.x() - size.width() : cursor.x();
    const int top = cursor.y() >= bottom - size.height() ? bottom - size.height() : cursor.y();
    return QPoint(left, top);
}

void CApplicationDetail::showAtCursor(const CApplicationData &app)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen the area is an empty rectangle at the origin.
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // Moved before the data is filled, using the dialog's current fixed size.
    move(placeAt(QCursor::pos(), size(), available));
    setApplicationData(app);
}

void CApplicationDetail::setApplicationData(const CApplicationData &app)
{
    // Returns before m_app is touched, so the dialog keeps whatever it showed before.
    if (!MainEventProcess::isMyDataRefreshed())
        return;
    m_app = app;
    ui.headLabel->setHeadImage(
        MainEventProcess::getHeadImagePath(app.getAppCode(), app.getIconPath(), 3, QString()));
    ui.nameLabel->setText(app.getName());
    ui.nameLabel->adjustSize();
    fillOptionalRow(ui.contactWayWidget, ui.ContactWay, app.getContactWay());
    fillOptionalRow(ui.subjectWidget, ui.Subject, app.getSubject());
    fillDescription(app.getDescription());
    // Remove is offered unless the application is of the fixed sub type or its code is a built-in
    // one.
    ui.delApp->setVisible(app.getSubType() != kSubTypeFixed && !isBuiltInApplicationCode(app.getAppCode()));
}

void CApplicationDetail::fillOptionalRow(QWidget *row, MyLabel *value, const QString &text)
{
    // Hides the whole row container, caption included, not just the value.
    row->setVisible(!text.isEmpty());
    if (text.isEmpty())
        return;
    QString elided;
    // Cut to what fits on one line of the value label.
    CommonFun::elideRichText(text, value, elided, 1);
    value->setText(elided);
    value->setTipText(CommonFun::wrapTextByLength(text, kTipLineLength));
}

void CApplicationDetail::fillDescription(const QString &text)
{
    if (text.isEmpty()) {
        // A placeholder instead of an empty label; the tool tip is cleared so a previous
        // application's text does not linger.
        ui.Description->setText(kNoDescription);
        ui.Description->setToolTip(QString());
        return;
    }
    QString elided;
    CommonFun::elideRichText(text, ui.Description, elided, kDescriptionLines);
    ui.Description->setText(elided);
    ui.Description->setTipText(CommonFun::wrapTextByLength(text, kTipLineLength));
    // Sizes the label to the elided text, then pins that height plus 2 pixels.
    ui.Description->adjustSize();
    ui.Description->setFixedHeight(ui.Description->height() + 2);
}

void CApplicationDetail::slot_close()
{
    close();
}

void CApplicationDetail::slot_min()
{
    showMinimized();
}

void CApplicationDetail::slot_openApp()
{
    LOG_DEBUG << "entry fun CApplicationDetail::slot_openApp().";
    const QString code = m_app.getAppCode();
    // A built-in application is opened by its code; only otherwise is its PC address used.
    if (!CApplicationOpener::openBuiltIn(code)) {
        if (m_app.getPcUrl().isEmpty())
            LOG_ERROR << "CApplicationDetail::slot_openApp(),url is empty.";
        else
            CApplicationOpener::openLink(m_app.getPcUrl());
    }
    // A group is not used by opening it; only its applications are.
    if (m_app.getChildren().isEmpty())
        CApplicationOpener::reportUsage(code);
    LOG_DEBUG << "exit fun CApplicationDetail::slot_openApp().";
}

void CApplicationDetail::slot_deleteApp()
{
    // The manager reports the outcome to the workbench's views.
    CApplicationManager::instance()->applicationOperation(m_app.getAppCode(), 0);
    // Closing right after the request destroys the dialog; it does not wait for the manager's
    // answer.
    close();
}

void CApplicationDetail::slot_notifyDownloadAppIconResult(const QString &strServiceCode, const QString &strIconPath)
{
    // An empty code means no application has been filled yet, so no download result can match it.
    if (strServiceCode != m_app.getAppCode() || m_app.getAppCode().isEmpty())
        return;
    m_app.setIconPath(strIconPath);
    ui.headLabel->setHeadImage(strIconPath);
}

void CApplicationDetail::slot_notifyUpdateApplication(const CApplicationData &data)
{
    // Same guard as for icons: only data for the application shown refills the dialog, and
    // setApplicationData still waits for refreshed user data.
    if (data.getAppCode() == m_app.getAppCode() && !m_app.getAppCode().isEmpty())
        setApplicationData(data);
}

void CApplicationDetail::keyPressEvent(QKeyEvent *event)
{
    // The plain widget handling: Enter and Return neither accept nor reject.
    if (event->key() == Qt::Key_Escape) {
        // Close destroys the dialog because of WA_DeleteOnClose.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CApplicationDetail::closeEvent(QCloseEvent *event)
{
    // Every close is accepted; the dialog reports no result.
    Q_UNUSED(event)
}

void CApplicationDetail::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // Form first, then own texts: the form sets the window title and retranslateTexts replaces
        // it.
        ui.retranslateUi(this);
        retranslateTexts();
    }
}
