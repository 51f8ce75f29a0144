#include "UpdateIsSearching.h"

#include "CBaseFormEx.h"
#include "CIconButtonEx.h"
#include "DpiScale.h"
#include "PushButtonEx.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QTimer>

namespace {

const QSize UpdateIsSearching_size(548, 308);
constexpr int UpdateIsSearching_dotIntervalMs = 500;
constexpr int UpdateIsSearching_maxDots = 6;

template<typename Layout>
Layout *UpdateIsSearching_layout(QWidget *owner, const char *name, const QMargins &margins, int spacing)
{
    auto *layout = new Layout(owner);
    layout->setObjectName(QLatin1String(name));
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

template<typename Layout>
Layout *UpdateIsSearching_innerLayout(QBoxLayout *outer, const char *name, int spacing)
{
    auto *layout = new Layout;
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    outer->addLayout(layout);
    return layout;
}

QSpacerItem *UpdateIsSearching_spacer(int width, QSizePolicy::Policy policy = QSizePolicy::Expanding)
{
    return new QSpacerItem(width, 20, policy, QSizePolicy::Minimum);
}

QWidget *UpdateIsSearching_band(QWidget *parent, const char *name)
{
    auto *band = new QWidget(parent);
    band->setObjectName(QLatin1String(name));
    return band;
}

QFont UpdateIsSearching_font(int pointSize)
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(pointSize);
    return font;
}

} // namespace

UpdateIsSearching::UpdateIsSearching(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    setFormTexts();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QObject::tr("versionupdate"));
    setWindowIcon(QIcon(QStringLiteral("Resources/Images/SysTrayIcon/MiniToTaskBar.png")));
    setWindowModality(Qt::ApplicationModal);
    m_btnClose->setIconInfo(QString(QChar(0xE62C)), 8, 3);
    m_frame->setTitleHeight(252);

    m_dotTimer = new QTimer(this);
    connect(m_dotTimer, &QTimer::timeout, this, &UpdateIsSearching::slot_changeLineWord);
    connect(m_btnClose, &CIconButtonEx::clicked, this, &UpdateIsSearching::slot_clostUi);
    connect(m_cancelBtn, &PushButtonEx::clicked, this, &UpdateIsSearching::slot_clostUi);
    dpiScaleWidget(this);
}

void UpdateIsSearching::setupForm()
{
    setObjectName(QStringLiteral("UpdateIsSearching"));
    resize(UpdateIsSearching_size);
    setMinimumSize(UpdateIsSearching_size);
    setMaximumSize(UpdateIsSearching_size);
    auto *outer = UpdateIsSearching_layout<QVBoxLayout>(this, "verticalLayout_2", QMargins(), 6);
    m_frame = new CBaseFormEx(this);
    m_frame->setObjectName(QStringLiteral("widget"));
    outer->addWidget(m_frame);
    auto *column = UpdateIsSearching_layout<QVBoxLayout>(m_frame, "verticalLayout", QMargins(), 0);
    column->addWidget(setupTitle());
    column->addWidget(setupPicture());
    column->addWidget(setupText());
    column->addWidget(setupButtons());
}

QWidget *UpdateIsSearching::setupTitle()
{
    QWidget *title = UpdateIsSearching_band(m_frame, "title_widget");
    title->setFixedHeight(35);
    auto *outer = UpdateIsSearching_layout<QHBoxLayout>(title, "horizontalLayout_3", QMargins(10, 0, 10, 0), 0);
    auto *row = UpdateIsSearching_innerLayout<QHBoxLayout>(outer, "horizontalLayout", 0);
    m_title = new QLabel(title);
    m_title->setObjectName(QStringLiteral("label_2"));
    m_title->setFixedHeight(27);
    m_title->setFont(UpdateIsSearching_font(11));
    row->addWidget(m_title);
    row->addItem(UpdateIsSearching_spacer(88));
    m_btnClose = new CIconButtonEx(title);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setFixedSize(24, 24);
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    m_btnClose->setFlat(true);
    row->addWidget(m_btnClose);
    return title;
}

QWidget *UpdateIsSearching::setupPicture()
{
    QWidget *middle = UpdateIsSearching_band(m_frame, "middlewidget");
    middle->setMinimumWidth(9);
    auto *column = UpdateIsSearching_layout<QVBoxLayout>(middle, "verticalLayout_3", QMargins(), 0);
    auto *row = UpdateIsSearching_innerLayout<QHBoxLayout>(column, "horizontalLayout_5", 6);
    row->addItem(UpdateIsSearching_spacer(40));
    m_labelGif = new QLabel(middle);
    m_labelGif->setObjectName(QStringLiteral("labelgif"));
    m_labelGif->setFixedSize(100, 100);
    m_labelGif->setAlignment(Qt::AlignCenter);
    row->addWidget(m_labelGif);
    row->addItem(UpdateIsSearching_spacer(40));
    return middle;
}

QWidget *UpdateIsSearching::setupText()
{
    QWidget *text = UpdateIsSearching_band(m_frame, "widget_2");
    text->setFixedHeight(31);
    auto *outer = UpdateIsSearching_layout<QHBoxLayout>(text, "horizontalLayout_7", QMargins(), 0);
    auto *row = UpdateIsSearching_innerLayout<QHBoxLayout>(outer, "horizontalLayout_6", 6);
    // The text starts at a fixed place, so the growing dots do not move it.
    row->addItem(UpdateIsSearching_spacer(220, QSizePolicy::Fixed));
    m_labelWord = new QLabel(text);
    m_labelWord->setObjectName(QStringLiteral("label_word"));
    m_labelWord->setFixedHeight(31);
    QFont font = UpdateIsSearching_font(12);
    font.setWeight(QFont::Normal);
    font.setBold(false);
    m_labelWord->setFont(font);
    m_labelWord->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(m_labelWord);
    row->addItem(UpdateIsSearching_spacer(40));
    return text;
}

QWidget *UpdateIsSearching::setupButtons()
{
    QWidget *bottom = UpdateIsSearching_band(m_frame, "bottom_widget");
    bottom->setFixedHeight(50);
    auto *outer = UpdateIsSearching_layout<QHBoxLayout>(bottom, "horizontalLayout_4", QMargins(), 0);
    auto *row = UpdateIsSearching_innerLayout<QHBoxLayout>(outer, "horizontalLayout_2", 0);
    row->setContentsMargins(0, 0, 10, 0);
    row->addItem(UpdateIsSearching_spacer(40));
    m_cancelBtn = new PushButtonEx(bottom);
    m_cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    m_cancelBtn->setFixedSize(75, 30);
    row->addWidget(m_cancelBtn);
    return bottom;
}

void UpdateIsSearching::setFormTexts()
{
    m_title->setText(QCoreApplication::translate("UpdateIsSearching", "软件升级"));
    m_labelWord->setText(QCoreApplication::translate("UpdateIsSearching", "正在查询中......"));
    m_cancelBtn->setText(QCoreApplication::translate("UpdateIsSearching", "取消"));
}

void UpdateIsSearching::retranslate()
{
    setFormTexts();
    m_title->setText(QObject::tr("update"));
    m_labelWord->setText(QObject::tr("updateChecking"));
    m_cancelBtn->setText(QObject::tr("cancel"));
}

void UpdateIsSearching::startSearching()
{
    if (!m_movie)
        m_movie = new QMovie(QStringLiteral("Resources/images/FileTransfer/Loading.gif"), QByteArray(), this);
    m_labelGif->setMovie(m_movie);
    m_dotTimer->start(UpdateIsSearching_dotIntervalMs);
    m_movie->start();
    show();
    showNormal();
}

void UpdateIsSearching::stopSearching()
{
    slot_clostUi();
}

void UpdateIsSearching::slot_clostUi()
{
    m_dotTimer->stop();
    if (m_movie)
        m_movie->stop();
    close();
}

void UpdateIsSearching::slot_changeLineWord()
{
    m_labelWord->setText(QObject::tr("querying") + QString(m_dotCount, QLatin1Char('.')));
    m_dotCount = m_dotCount % UpdateIsSearching_maxDots + 1;
}

void UpdateIsSearching::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && QRect(0, 0, width(), m_frame->height()).contains(event->pos()))
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
}

void UpdateIsSearching::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (m_dragOffset.isNull())
        return;
    const QPoint target = event->globalPos() - m_dragOffset;
    if (!target.isNull())
        move(target);
}

void UpdateIsSearching::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragOffset = QPoint();
    QWidget::mouseReleaseEvent(event);
}

void UpdateIsSearching::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}
