/*
 * Runs the skin window as one self-deleting instance. instance() builds it on demand, and the
 * destructor clears the static pointer, so the next call builds a fresh window. The constructor
 * builds the form, styles the title and tabs, connects the buttons and the global skin-change
 * signal, installs a dragger over the title and tab bars and centres the window. The tab slots
 * keep one tab checked and its page shown, and a skin change only recolours the tabs.
 */
#include "CSkinChangeWidget.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CWindowDragger.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "MainSignalSender.h"
#include "SysUIData.h"

#include <QGuiApplication>
#include <QScreen>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// The window instance() hands out; null before the first build and again after that window is
// deleted.
CSkinChangeWidget *CSkinChangeWidget_instance = nullptr;

const int CSkinChangeWidget_titleBand = 72;
// Not scaled: the frame's shadow edge, left of which no press drags.
const int CSkinChangeWidget_dragLeft = 12;
// These are passed to the title buttons as one-character icon texts, drawn at 8 pixels.
const ushort CSkinChangeWidget_minGlyph = 0xE62A;
const ushort CSkinChangeWidget_closeGlyph = 0xE62C;
const int CSkinChangeWidget_glyphPixels = 8;

// Without a border of their own, checked flat buttons would keep the
// platform style's sunken, dark panel under the transparent background.
const QString CSkinChangeWidget_tabTemplate = QStringLiteral(
    "QPushButton:!checked{text-align: center;color: %1;background:transparent;border:none;}"
    "QPushButton:checked{text-align: center;color: %2;background: transparent;border:none;}");

} // namespace

CSkinChangeWidget *CSkinChangeWidget::instance()
{
    if (!CSkinChangeWidget_instance)
        CSkinChangeWidget_instance = new CSkinChangeWidget;
    return CSkinChangeWidget_instance;
}

CSkinChangeWidget *CSkinChangeWidget::existing()
{
    return CSkinChangeWidget_instance;
}

CSkinChangeWidget::CSkinChangeWidget(QWidget *parent)
    : QWidget(parent)
{
    m_ui.setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    // Closing destroys the window; the destructor then resets the instance pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QObject::tr("changeskin"));
    setWindowIcon(QIcon(CDialogParts::windowIconFile()));
    setMouseTracking(true);
    m_ui.widget->setTitleHeight(CSkinChangeWidget_titleBand);
    m_ui.btnMin->setIconInfo(QString(QChar(CSkinChangeWidget_minGlyph)), CSkinChangeWidget_glyphPixels, 2);
    m_ui.btnClose->setIconInfo(QString(QChar(CSkinChangeWidget_closeGlyph)), CSkinChangeWidget_glyphPixels, 3);

    // The form leaves the bubble page current, so this makes each new window open on the theme
    // page with its tab checked.
    m_ui.stackedWidget->setCurrentWidget(m_ui.themePage);
    m_ui.pbtnTheme->setCheckable(true);
    m_ui.pbtnBubble->setCheckable(true);
    m_ui.pbtnTheme->setChecked(true);

    QFont font(QStringLiteral("Microsoft YaHei"));
    // The label and both tabs share one font whose 14 pixel size goes through dpiScaleInt.
    font.setPixelSize(dpiScaleInt(14));
    for (QWidget *text : {static_cast<QWidget *>(m_ui.label), static_cast<QWidget *>(m_ui.pbtnBubble),
                          static_cast<QWidget *>(m_ui.pbtnTheme)})
        text->setFont(font);
    // The tabs take their colours from the skin current at construction; slot_skinChange redoes
    // this on later changes.
    setTabStyle(CommonFun::getSysUIData());
    m_ui.labelBubbleInfo->setStyleSheet(QStringLiteral(
        "QLabel{background-color:#e5e5e5; color:#777777; font:Microsoft Yahei 14px;padding-left:10px;}"));
    dpiScaleWidget(this);
    setTexts();

    connect(m_ui.btnClose, &CIconButtonEx::clicked, this, &CSkinChangeWidget::slot_close);
    connect(m_ui.btnMin, &CIconButtonEx::clicked, this, &CSkinChangeWidget::slot_MinWidget);
    connect(m_ui.pbtnTheme, &QPushButton::clicked, this, &CSkinChangeWidget::slot_ThemeWidgetShow);
    connect(m_ui.pbtnBubble, &QPushButton::clicked, this, &CSkinChangeWidget::slot_BubbleWidgetShow);
    // The window follows every skin change while it exists, and Qt drops the connection when the
    // window goes.
    connect(MainSignalSender::instance(), &MainSignalSender::signal_skinChange, this,
            &CSkinChangeWidget::slot_skinChange);

    // The title and tab bars drag the window, from the shadow's edge on.
    new CWindowDragger(this, [this] {
        // Computed at each use, so it follows the bars' current sizes: the rectangle starts 12
        // pixels in and is as tall as the title and tab bars together.
        return QRect(CSkinChangeWidget_dragLeft, 0, m_ui.titleWidget->width(),
                     m_ui.titleWidget->height() + m_ui.funWidget->height());
    });
    placeOnScreen();
}

CSkinChangeWidget::~CSkinChangeWidget()
{
    // Only the registered window clears the pointer, since the public constructor lets other
    // instances exist.
    if (CSkinChangeWidget_instance == this)
        CSkinChangeWidget_instance = nullptr;
}

void CSkinChangeWidget::placeOnScreen()
{
    // Centred by the available size alone, as on the one screen the window
    // was made for.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen the window keeps its position.
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // For example, an available area of 1920 by 1040 and a window of 638 by 492 give the position
    // (641, 274).
    move((available.width() - width()) / 2, (available.height() - height()) / 2);
}

void CSkinChangeWidget::setTabStyle(const SysUIData &skin)
{
    // %1 takes the unchecked text colour and %2 the checked one; the finished sheet is kept in
    // m_strTabStyle and applied to both tabs.
    m_strTabStyle = CSkinChangeWidget_tabTemplate.arg(skin.getUncheckedTextColor(), skin.getCheckedTextColor());
    m_ui.pbtnBubble->setStyleSheet(m_strTabStyle);
    m_ui.pbtnTheme->setStyleSheet(m_strTabStyle);
}

void CSkinChangeWidget::setTexts()
{
    m_ui.label->setText(QObject::tr("changeskin"));
    m_ui.pbtnTheme->setText(QObject::tr("skinSet"));
    m_ui.pbtnBubble->setText(QObject::tr("bubbleSet"));
    m_ui.labelBubbleInfo->setText(QObject::tr("bubbletip"));
    m_ui.btnMin->setToolTip(QObject::tr("min"));
    m_ui.btnClose->setToolTip(QObject::tr("close"));
}

void CSkinChangeWidget::slot_close()
{
    close();
}

void CSkinChangeWidget::slot_MinWidget()
{
    showMinimized();
}

// A click on the checked tab unchecks it first: the slot checks it again.
void CSkinChangeWidget::slot_ThemeWidgetShow()
{
    m_ui.pbtnTheme->setChecked(true);
    m_ui.pbtnBubble->setChecked(false);
    m_ui.stackedWidget->setCurrentWidget(m_ui.themePage);
}

void CSkinChangeWidget::slot_BubbleWidgetShow()
{
    m_ui.pbtnTheme->setChecked(false);
    m_ui.pbtnBubble->setChecked(true);
    m_ui.stackedWidget->setCurrentWidget(m_ui.bubblePage);
}

void CSkinChangeWidget::slot_skinChange(const SysUIData &skin)
{
    setTabStyle(skin);
    update();
}

void CSkinChangeWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Repaints only if the base handling left the window visible.
    if (isVisible())
        update();
}

void CSkinChangeWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi restores the form's own texts first; setTexts must follow, or the window's
        // translated keys would be overwritten.
        m_ui.retranslateUi(this);
        setTexts();
    }
}
