#include "LoadingMaskWidget.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QSpacerItem>

namespace {

const char loadingMaskAnimation[] = "Resources/Html/messageTemplate/index/images/loading.gif";

QSpacerItem *loadingMaskSpacer(int width)
{
    return new QSpacerItem(width, 17, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

LoadingMaskWidget::LoadingMaskWidget(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    retranslateForm();
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    m_movie = std::make_unique<QMovie>(QLatin1String(loadingMaskAnimation));
    m_loadingGif->setMovie(m_movie.get());
    // The first frame shows while the animation waits for start().
    m_movie->jumpToFrame(0);
}

LoadingMaskWidget::~LoadingMaskWidget()
{
    m_movie->stop();
}

QWidget *LoadingMaskWidget::addFixedBox(QWidget *parent, const char *name, const QSize &size)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QLatin1String(name));
    box->setFixedSize(size);
    parent->layout()->addWidget(box);
    return box;
}

void LoadingMaskWidget::setupForm()
{
    // Sizes stay as they are at every DPI: the box is a fixed picture.
    setObjectName(QStringLiteral("LoadingMaskWidget"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(525, 415);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(220, 165, 225, 165);

    QWidget *shadow = addFixedBox(this, "shadowWidget", QSize(80, 85));
    shadow->setStyleSheet(
        QStringLiteral("QWidget#shadowWidget{background-color: rgba(0, 0, 0, 125); border-radius: 5px;};"));
    auto *inner = new QVBoxLayout(shadow);
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setSpacing(5);
    inner->setContentsMargins(0, 6, 0, 0);

    QWidget *animationRow = addFixedBox(shadow, "widget_3", QSize(80, 40));
    auto *animationLayout = new QHBoxLayout(animationRow);
    animationLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    animationLayout->setSpacing(0);
    animationLayout->setContentsMargins(20, 0, 20, 0);
    m_loadingGif = new QLabel(animationRow);
    m_loadingGif->setObjectName(QStringLiteral("lblLoadingGif"));
    m_loadingGif->setFixedSize(40, 40);
    animationLayout->addWidget(m_loadingGif);

    QWidget *textRow = addFixedBox(shadow, "widget", QSize(80, 20));
    auto *textLayout = new QHBoxLayout(textRow);
    textLayout->setObjectName(QStringLiteral("horizontalLayout"));
    textLayout->setSpacing(6);
    textLayout->setContentsMargins(10, 0, 0, 0);
    m_text = new QLabel(textRow);
    m_text->setObjectName(QStringLiteral("label"));
    m_text->setFixedHeight(20);
    m_text->setStyleSheet(QStringLiteral("color: #ffffff;"));
    textLayout->addItem(loadingMaskSpacer(1));
    textLayout->addWidget(m_text);
    textLayout->addItem(loadingMaskSpacer(2));
}

void LoadingMaskWidget::retranslateForm()
{
    setWindowTitle(QCoreApplication::translate("LoadingMaskWidget", "LoadingMaskWidget"));
    m_text->setText(QObject::tr("loading"));
}

void LoadingMaskWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateForm();
    QWidget::changeEvent(event);
}

void LoadingMaskWidget::start()
{
    m_movie->start();
}

void LoadingMaskWidget::stop()
{
    m_movie->stop();
}
