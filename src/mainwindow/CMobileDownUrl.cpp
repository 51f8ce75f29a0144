/*
 * Builds and runs the single mobile-client download dialog. It is a frameless, translucent window
 * whose CBaseFormEx body holds a title row with a close button, a 170-pixel picture set by style
 * sheet, and three text lines. The constructor builds the tree, fills in the texts and colours,
 * scales for DPI, and only then narrows the space before the title to make it fit. s_instance
 * keeps one live dialog. WA_DeleteOnClose destroys the dialog on every close, and the destructor
 * clears the pointer, so the next instance call builds a new one. Skin changes recolour only the
 * title and the address.
 */
#include "CMobileDownUrl.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CUrlInfo.h"
#include "CWindowDragger.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "MainSignalSender.h"
#include "SysUIData.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QUrl>

namespace {

// Used as the starting, minimum and maximum size, so the dialog cannot be resized.
const QSize CMobileDownUrl_size(250, 270);
// %1 takes a colour. The selector names the label's object name, so renaming the label drops its
// style.
const QString CMobileDownUrl_tipStyle =
    QStringLiteral("QLabel#lblTip{font-size: 14px;font-family:'微软雅黑';font-weight:bold;color: %1;}");
const QString CMobileDownUrl_downTipStyle =
    QStringLiteral("QLabel#lblDownTip{font-size: 12px;font-family:'微软雅黑';color: %1;}");
const QString CMobileDownUrl_downUrlStyle =
    QStringLiteral("QLabel#lblDownUrl{font-size: 12px;font-family:'微软雅黑';color: %1;}");
const QString CMobileDownUrl_installStyle =
    QStringLiteral("QLabel#lblInstall{font-size: 12px;font-family:'微软雅黑';color: %1;}");
const QString CMobileDownUrl_pictureStyle =
    QStringLiteral("QLabel#lblPicture{border-image: url(Resources/images/MainWindow/zelk_ic_about_code.png); }");
const QString CMobileDownUrl_plainTextColour = QStringLiteral("#333333");

// Plain text keeps the download host, which is read from configuration, from being read as rich
// text. Every text line is 19 pixels high.
QLabel *CMobileDownUrl_textLine(QWidget *parent, QBoxLayout *row, const char *name)
{
    auto *line = new QLabel(parent);
    line->setObjectName(QLatin1String(name));
    line->setFixedHeight(19);
    line->setTextFormat(Qt::PlainText);
    row->addWidget(line);
    return line;
}

} // namespace

CMobileDownUrl *CMobileDownUrl::s_instance = nullptr;

CMobileDownUrl *CMobileDownUrl::instance()
{
    // The dialog is created without a parent, so it is a top-level window that lives until closed.
    if (!s_instance)
        s_instance = new CMobileDownUrl;
    return s_instance;
}

void CMobileDownUrl::showFromMenu()
{
    CMobileDownUrl *dialog = instance();
    dialog->activateWindow();
    if (dialog->isVisible())
        dialog->showNormal();
    else
        dialog->show();
}

// The deployment names its download page in allurl.ini; a text that is no
// URL with a host is shown as it stands.
QString CMobileDownUrl::downloadHost()
{
    // If the text has a scheme and a host, only the host is shown. A bare name without a scheme
    // parses with an empty host and is shown whole; empty input gives empty output.
    const QString page = CUrlInfo::getOfficialDownloadUrl().trimmed();
    const QString host = QUrl(page).host();
    return host.isEmpty() ? page : host;
}

CMobileDownUrl::CMobileDownUrl(QWidget *parent)
    : QWidget(parent)
{
    // The labels must exist before retranslateForm and initUi touch them.
    setupForm();
    retranslateForm();
    setWindowIcon(QIcon(CDialogParts::windowIconFile()));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setMouseTracking(true);
    setWindowTitle(QObject::tr("mobileplimsa"));
    initUi();
    // The drag area spans the full width and the body's height. The lambda recomputes it on each
    // call, so it follows size changes.
    new CWindowDragger(this, [this] { return QRect(0, 0, width(), m_mainWidget->height()); });
    connect(m_btnClose, &CIconButtonEx::clicked, this, &CMobileDownUrl::slot_close);
    connect(MainSignalSender::instance(), &MainSignalSender::signal_skinChange, this,
            &CMobileDownUrl::slot_SkinChange);
    // fitTitle runs after scaling because it measures scaled widths.
    dpiScaleWidget(this);
    fitTitle();
}

CMobileDownUrl::~CMobileDownUrl()
{
    // Only the dialog that is current clears the pointer.
    if (s_instance == this)
        s_instance = nullptr;
}

void CMobileDownUrl::setupForm()
{
    setObjectName(QStringLiteral("CMobileDownUrl"));
    resize(CMobileDownUrl_size);
    setMinimumSize(CMobileDownUrl_size);
    setMaximumSize(CMobileDownUrl_size);
    auto *outer = CDialogParts::vbox(this, "verticalLayout_3", 0, QMargins());
    m_mainWidget = new CBaseFormEx(this);
    m_mainWidget->setObjectName(QStringLiteral("mainWidget"));
    outer->addWidget(m_mainWidget);
    auto *column = CDialogParts::vbox(m_mainWidget, "verticalLayout_2", 0, QMargins(3, 3, 3, 10));
    column->addWidget(setupTitle());
    setupPicture(column);
    setupTexts(column);
}

QWidget *CMobileDownUrl::setupTitle()
{
    QWidget *title = new QWidget(m_mainWidget);
    title->setObjectName(QStringLiteral("titlewidget"));
    title->setFixedHeight(30);
    auto *row = CDialogParts::hbox(title, "horizontalLayout", 0, QMargins());
    m_titleSpace = CDialogParts::widget(title, "widget");
    // This width is also the space's maximum, which fitTitle can shrink but never exceed.
    m_titleSpace->setFixedWidth(39);
    m_lblTip = CDialogParts::label(title, "lblTip");
    m_lblTip->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // The spacer under the close button pushes it to the top of the title row.
    auto *closeColumn = CDialogParts::nestedVBox(row, "verticalLayout_4", 0, QMargins());
    m_btnClose = new CIconButtonEx(title);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setFixedSize(24, 24);
    closeColumn->addWidget(m_btnClose);
    closeColumn->addItem(CDialogParts::vSpacer(20, 40));
    return title;
}

void CMobileDownUrl::setupPicture(QBoxLayout *column)
{
    // Two spacers centre the 170 x 170 picture. The row's margins add 5 pixels above and below.
    auto *row = CDialogParts::nestedHBox(column, "horizontalLayout_4", 0, QMargins(0, 5, 0, 5));
    row->addItem(CDialogParts::hSpacer(40, 20));
    m_lblPicture = new QLabel(m_mainWidget);
    m_lblPicture->setObjectName(QStringLiteral("lblPicture"));
    m_lblPicture->setFixedSize(170, 170);
    row->addWidget(m_lblPicture);
    row->addItem(CDialogParts::hSpacer(40, 20));
}

void CMobileDownUrl::setupTexts(QBoxLayout *column)
{
    auto *block = CDialogParts::nestedVBox(column, "verticalLayout", 0, QMargins());
    auto *firstRow = CDialogParts::nestedHBox(block, "horizontalLayout_2", 0, QMargins());
    firstRow->addItem(CDialogParts::hSpacer(40, 10));
    m_lblDownTip = CMobileDownUrl_textLine(m_mainWidget, firstRow, "lblDownTip");
    firstRow->addItem(CDialogParts::hSpacer(40, 10));

    auto *secondRow = CDialogParts::nestedHBox(block, "horizontalLayout_5", 0, QMargins());
    secondRow->addItem(CDialogParts::hSpacer(40, 10));
    // The address and the note sit side by side in their own row, centred as a pair by the spacers
    // around it.
    auto *addressRow = CDialogParts::nestedHBox(secondRow, "horizontalLayout_3", 0, QMargins());
    m_lblDownUrl = CMobileDownUrl_textLine(m_mainWidget, addressRow, "lblDownUrl");
    m_lblDownUrl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblInstall = CMobileDownUrl_textLine(m_mainWidget, addressRow, "lblInstall");
    m_lblInstall->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    secondRow->addItem(CDialogParts::hSpacer(40, 10));
}

void CMobileDownUrl::retranslateForm()
{
    m_lblTip->setText(QCoreApplication::translate("CMobileDownUrl", "扫一扫下载Plimsa手机客户端"));
    m_lblDownTip->setText(QCoreApplication::translate("CMobileDownUrl", "也可通过手机浏览器访问"));
    // The address is not translated: it is the configured host.
    m_lblDownUrl->setText(downloadHost());
    m_lblInstall->setText(QCoreApplication::translate("CMobileDownUrl", "下载安装"));
}

void CMobileDownUrl::initUi()
{
    m_btnClose->setIconInfo(QString(QChar(0xE62C)), 8, 3);
    m_btnClose->setToolTip(QObject::tr("close"));
    // The title and the address take the skin's main colour; the other two lines keep a fixed
    // colour.
    const QString mainColour = CommonFun::getSysUIData().getMainColor();
    m_lblTip->setStyleSheet(CMobileDownUrl_tipStyle.arg(mainColour));
    m_lblDownTip->setStyleSheet(CMobileDownUrl_downTipStyle.arg(CMobileDownUrl_plainTextColour));
    m_lblDownUrl->setStyleSheet(CMobileDownUrl_downUrlStyle.arg(mainColour));
    m_lblInstall->setStyleSheet(CMobileDownUrl_installStyle.arg(CMobileDownUrl_plainTextColour));
    m_lblPicture->setStyleSheet(CMobileDownUrl_pictureStyle);
}

// The form leaves the title a tight fit; where the fonts at hand set it
// wider, the space before it gives way rather than the title's end.
void CMobileDownUrl::fitTitle()
{
    // Polishing applies the style sheet's font before sizeHint is measured.
    m_lblTip->ensurePolished();
    const QMargins margins = m_mainWidget->layout()->contentsMargins();
    // Unscaled example: 250 minus margins 3 + 3 minus the 24-pixel close button leaves 220. A
    // 190-pixel title leaves 30, which becomes the space. A 170-pixel title gives 50, capped at
    // 39. A title wider than 220 gives a negative value, clamped to 0.
    const int room = width() - margins.left() - margins.right() - m_btnClose->width();
    const int space = room - m_lblTip->sizeHint().width();
    m_titleSpace->setFixedWidth(qBound(0, space, m_titleSpace->maximumWidth()));
}

void CMobileDownUrl::slot_SkinChange(const SysUIData &skin)
{
    // These sheets are scaled explicitly because they replace the ones present when the
    // constructor's dpiScaleWidget ran.
    m_lblTip->setStyleSheet(dpiScaleStyleSheet(CMobileDownUrl_tipStyle.arg(skin.getMainColor())));
    m_lblDownUrl->setStyleSheet(dpiScaleStyleSheet(CMobileDownUrl_downUrlStyle.arg(skin.getMainColor())));
    // repaint redraws at once instead of queueing an update.
    repaint();
}

void CMobileDownUrl::slot_close()
{
    close();
}

void CMobileDownUrl::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the dialog, which under WA_DeleteOnClose also deletes it.
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}
