/*
 * Builds the waiting window's form in code, then makes it a frameless top window, starts its
 * animation and wires Cancel, the close button and Escape to slot_close. A CWindowDragger lets the
 * window be dragged from any point of m_mainWidget. The visible texts come from retranslateForm,
 * which prefers whatever the owner set through the setters over the translated defaults, so a
 * language change keeps the owner's texts. The QMovie is owned by a unique_ptr, and both
 * slot_close and the destructor stop it.
 */
#include "CWaitLoading.h"

#include "CBaseFormEx.h"
#include "CIconButtonEx.h"
#include "CWindowDragger.h"
#include "DpiScale.h"
#include "PushButtonEx.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QSpacerItem>

namespace {

// Read from the program folder, the current folder of the running client.
const char CWaitLoading_animation[] = "Resources/images/CommonCtrls/zelk_repair_loading.gif";
const char CWaitLoading_windowIcon[] = "Resources/Images/SysTrayIcon/MiniToTaskBar.png";
const char CWaitLoading_fontFamily[] = "微软雅黑";
// The same close glyph code point that CTitleGlyphs::setClose uses.
const ushort CWaitLoading_closeGlyph = 0xE62C;

QSpacerItem *CWaitLoading_stretch()
{
    // An expanding horizontal stretch with a 40x20 hint; one on each side of a widget centres it.
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// A row that keeps the widget in the middle.
QHBoxLayout *CWaitLoading_centredRow(const char *name, int spacing, QWidget *widget)
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QLatin1String(name));
    row->setSpacing(spacing);
    row->addItem(CWaitLoading_stretch());
    row->addWidget(widget);
    row->addItem(CWaitLoading_stretch());
    return row;
}

} // namespace

CWaitLoading::CWaitLoading(QWidget *parent)
    : QWidget(parent)
{
    // The labels and buttons must exist before retranslateForm sets their texts and before the
    // connections below use the button pointers.
    buildForm();
    retranslateForm();
    setWindowIcon(QIcon(QLatin1String(CWaitLoading_windowIcon)));
    // Qt::Dialog makes it a top-level window even with a parent; it has no frame and stays on top.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The window paints no background of its own, so only its children show.
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);

    // Size 8 and type 3, the same values as CTitleGlyphs' close button.
    m_btnClose->setIconInfo(QString(QChar(CWaitLoading_closeGlyph)), 8, 3);
    connect(m_btnClose, &CIconButtonEx::clicked, this, &CWaitLoading::slot_close);
    connect(m_btnCancel, &PushButtonEx::clicked, this, &CWaitLoading::slot_close);

    m_animation = std::make_unique<QMovie>(QLatin1String(CWaitLoading_animation));
    // QLabel::setMovie does not take ownership; m_animation keeps the movie alive.
    m_lblLoading->setMovie(m_animation.get());
    m_animation->start();

    m_mainWidget->setTitleHeight(80);
    // The area is computed at each press, the full width by m_mainWidget's current height, so it
    // follows resizes. The dragger is a child QObject of this window and goes with it.
    new CWindowDragger(this, [this] { return QRect(0, 0, width(), m_mainWidget->height()); });
    dpiScaleWidget(this);
    // The width is not fixed, so the scaling above leaves it alone.
    resize(dpiScaleSize(QSize(285, 130)));
}

CWaitLoading::~CWaitLoading()
{
    // Stops the movie before the unique_ptr member deletes it.
    m_animation->stop();
}

void CWaitLoading::buildForm()
{
    setObjectName(QStringLiteral("CWaitLoading"));
    resize(285, 130);
    // Only the height is fixed, which leaves the width free for the constructor's scaled resize.
    setFixedHeight(130);
    // No margins, so mainWidget fills the whole window.
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    m_mainWidget = new CBaseFormEx(this);
    m_mainWidget->setObjectName(QStringLiteral("mainWidget"));
    outer->addWidget(m_mainWidget);
    auto *frame = new QVBoxLayout(m_mainWidget);
    frame->setObjectName(QStringLiteral("verticalLayout_2"));
    frame->setSpacing(0);
    // Only a 10-pixel bottom margin, beneath the Cancel row.
    frame->setContentsMargins(0, 0, 0, 10);

    auto *rows = new QVBoxLayout;
    rows->setObjectName(QStringLiteral("verticalLayout"));
    rows->setSpacing(5);
    rows->addLayout(buildTitleRow());
    m_lblText = new QLabel(m_mainWidget);
    m_lblText->setObjectName(QStringLiteral("lblText"));
    m_lblText->setFixedHeight(20);
    m_lblText->setFont(QFont(QString::fromUtf8(CWaitLoading_fontFamily)));
    rows->addLayout(CWaitLoading_centredRow("horizontalLayout", 6, m_lblText));
    m_lblLoading = new QLabel(m_mainWidget);
    m_lblLoading->setObjectName(QStringLiteral("lblLoading"));
    rows->addLayout(CWaitLoading_centredRow("horizontalLayout_2", 0, m_lblLoading));
    frame->addLayout(rows);
    // This vertical stretch pushes the Cancel row to the bottom of the fixed-height window.
    frame->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    frame->addLayout(buildCancelRow());
}

QLayout *CWaitLoading::buildTitleRow()
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    row->setSpacing(0);
    row->setContentsMargins(10, 5, 5, 0);
    m_lblTitle = new QLabel(m_mainWidget);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont font(QString::fromUtf8(CWaitLoading_fontFamily), 10);
    font.setBold(false);
    m_lblTitle->setFont(font);
    row->addWidget(m_lblTitle);
    row->addItem(new QSpacerItem(40, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnClose = new CIconButtonEx(m_mainWidget);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setFixedSize(24, 24);
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_btnClose);
    return row;
}

QLayout *CWaitLoading::buildCancelRow()
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_4"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 10, 0);
    row->addItem(CWaitLoading_stretch());
    m_btnCancel = new PushButtonEx(m_mainWidget);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setFixedSize(68, 25);
    m_btnCancel->setFlat(true);
    row->addWidget(m_btnCancel);
    return row;
}

void CWaitLoading::retranslateForm()
{
    // A null m_own* means the owner never set that text, so the translated default is used. An
    // empty but non-null text set by the owner stays empty.
    m_lblTitle->setText(m_ownTitle.isNull() ? QCoreApplication::translate("CWaitLoading", "提示") : m_ownTitle);
    m_lblText->setText(m_ownText.isNull() ? QCoreApplication::translate("CWaitLoading", "正在修复，请耐心等待...")
                                          : m_ownText);
    m_btnCancel->setText(QCoreApplication::translate("CWaitLoading", "取消"));
    m_btnClose->setToolTip(QCoreApplication::translate("CWaitLoading", "关闭"));
    setWindowTitle(m_ownWindowTitle.isNull() ? QObject::tr("waitWindow") : m_ownWindowTitle);
    m_btnClose->setToolTip(QObject::tr("close"));
}

void CWaitLoading::setWindowTitleText(const QString &text)
{
    // Stored so that a later language change does not overwrite it.
    m_ownWindowTitle = text;
    setWindowTitle(text);
}

void CWaitLoading::setTitle(const QString &text)
{
    m_ownTitle = text;
    m_lblTitle->setText(text);
}

void CWaitLoading::setText(const QString &text)
{
    m_ownText = text;
    m_lblText->setText(text);
}

void CWaitLoading::setCloseEnabled(bool on)
{
    // Only the close button is affected; Cancel and Escape still reach slot_close.
    m_btnClose->setEnabled(on);
}

void CWaitLoading::slot_close()
{
    m_animation->stop();
    hide();
    emit signal_cancel();
}

void CWaitLoading::keyPressEvent(QKeyEvent *event)
{
    // Every key ends here: the window behind must not see keys typed into
    // the waiting window.
    if (event->key() == Qt::Key_Escape)
        slot_close();
}

void CWaitLoading::changeEvent(QEvent *event)
{
    // The texts are refreshed before the base class sees the event.
    if (event->type() == QEvent::LanguageChange)
        retranslateForm();
    QWidget::changeEvent(event);
}
