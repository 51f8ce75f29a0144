/*
 * Builds and drives the export progress window: a frameless, always-on-top dialog that deletes
 * itself on close and starts its timer at once. Each tick moves the bar on by itself, with no
 * input from the export. The finish slot stops the timer and ends the dialog. A language change
 * re-runs retranslate, which also resizes the tip label to its new text.
 */
#include "ImageExportDialog.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CWindowDragger.h"
#include "DpiScale.h"
#include "SysUIData.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

// The width is fixed; the height is only a starting size, since resize sets it and nothing fixes
// it.
constexpr int ImageExportDialog_width = 340;
constexpr int ImageExportDialog_height = 135;
// Bar step per tick, and the value shown once the count passes 90, so the bar stays short of full
// until the dialog goes.
constexpr int ImageExportDialog_step = 10;
constexpr int ImageExportDialog_last = 99;

} // namespace

ImageExportDialog::ImageExportDialog(QWidget *parent)
    : QDialog(parent)
    , m_timer(new QTimer(this))
{
    setupForm();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    m_timer->setInterval(m_tickInterval);
    m_timer->start();
    retranslate();
    dpiScaleWidget(this);
    connect(m_timer, &QTimer::timeout, this, &ImageExportDialog::slot_timeOut);
    connect(m_btnClose, &CIconButtonEx::clicked, this, &QDialog::close);
    // The lambda is evaluated on each call, so the rectangle spans the full width and the back
    // widget's current height even after a resize.
    new CWindowDragger(this, [this] { return QRect(0, 0, width(), m_backWidget->height()); });
}

ImageExportDialog::~ImageExportDialog()
{
    m_timer->stop();
}

void ImageExportDialog::setTickInterval(int milliseconds)
{
    m_tickInterval = milliseconds;
    // Only a running timer takes the new interval at once; once the bar has reached its last
    // value, the timer stays stopped and the value only lands in the field.
    if (m_timer->isActive())
        m_timer->start(milliseconds);
}

int ImageExportDialog::progressValue() const
{
    return m_progressBar->value();
}

void ImageExportDialog::setupForm()
{
    setObjectName(QStringLiteral("ImageExportDialog"));
    resize(ImageExportDialog_width, ImageExportDialog_height);
    setFixedWidth(ImageExportDialog_width);
    auto *outer = CDialogParts::vbox(this, "verticalLayout_4", 0, QMargins());
    m_backWidget = new CBaseFormEx(this);
    m_backWidget->setObjectName(QStringLiteral("backWidget"));
    m_backWidget->setNoBgImage(true);
    m_backWidget->setTitleHeight(130);
    outer->addWidget(m_backWidget);
    auto *column = CDialogParts::vbox(m_backWidget, "verticalLayout_3", 10, QMargins(3, 3, 3, 11));
    column->addWidget(setupTitle(m_backWidget));
    column->addWidget(setupProgress(m_backWidget));
}

QWidget *ImageExportDialog::setupTitle(QWidget *parent)
{
    QWidget *title = CDialogParts::band(parent, "titleWidget", 40);
    auto *row = CDialogParts::hbox(title, "horizontalLayout", 0, QMargins());
    row->addItem(CDialogParts::spacer(18, 20, QSizePolicy::Fixed));
    m_titleLabel = new QLabel(title);
    m_titleLabel->setObjectName(QStringLiteral("label"));
    m_titleLabel->setMinimumSize(85, 45);
    m_titleLabel->setMaximumSize(200, 45);
    row->addWidget(m_titleLabel);
    row->addItem(CDialogParts::hSpacer(138, 20));
    auto *closeColumn = CDialogParts::nestedVBox(row, "verticalLayout", 0, QMargins(11, 5, 5, 11));
    m_btnClose = CDialogParts::titleButton(title, "btnClose", 0xE62C, 3);
    closeColumn->addWidget(m_btnClose);
    closeColumn->addItem(CDialogParts::vSpacer(20, 13));
    return title;
}

QWidget *ImageExportDialog::setupProgress(QWidget *parent)
{
    auto *progress = new QWidget(parent);
    progress->setObjectName(QStringLiteral("progessWidget"));
    auto *column = CDialogParts::vbox(progress, "verticalLayout_2", 10, QMargins(10, 0, 10, 25));
    m_tipLabel = new QLabel(progress);
    m_tipLabel->setObjectName(QStringLiteral("label_2"));
    m_tipLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(m_tipLabel, 0, Qt::AlignHCenter);
    m_progressBar = new QProgressBar(progress);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_progressBar->setFixedHeight(5);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    column->addWidget(m_progressBar);
    return progress;
}

void ImageExportDialog::retranslate()
{
    setWindowTitle(QObject::tr("exportExpressPacket"));
    m_titleLabel->setText(QObject::tr("exportExpressPacket"));
    m_tipLabel->setText(QObject::tr("deriveMsgRecordTip"));
    // The label is sized to its text plus 10 scaled pixels, so the centred tip fits each
    // translation; it is recomputed whenever the language changes the text.
    m_tipLabel->setFixedWidth(m_tipLabel->fontMetrics().horizontalAdvance(m_tipLabel->text()) + dpiScaleInt(10));
    m_btnClose->setToolTip(QObject::tr("close"));
}

void ImageExportDialog::slot_timeOut()
{
    // The timer is stopped and restarted on each step rather than left repeating, so the last
    // branch can leave it stopped. Traced from 0: the ticks show 0, 10, … 90 while m_progress
    // climbs to 100, then the next tick shows 99 and nothing restarts.
    m_timer->stop();
    if (m_progress < 100) {
        m_progressBar->setValue(m_progress);
        m_progress += ImageExportDialog_step;
        m_timer->start(m_tickInterval);
    } else {
        m_progressBar->setValue(ImageExportDialog_last);
    }
}

void ImageExportDialog::slot_imageExportFinished()
{
    // With WA_DeleteOnClose set, done also deletes the dialog, so nothing may touch it after this
    // slot.
    if (m_timer->isActive())
        m_timer->stop();
    done(0);
}

void ImageExportDialog::slot_SkinChange(SysUIData)
{
    update();
}

void ImageExportDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}
