/*
 * Builds a fixed 525 by 415 translucent, application-modal window. At its centre sits an 80 by 85
 * dark, rounded box with an animated GIF above a loading text. The widget owns the movie through a
 * unique_ptr and sets it on the label once. start and stop only run or halt it, and the destructor
 * stops it before it is freed.
 */
#include "LoadingMaskWidget.h"

#include "CDialogParts.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QSpacerItem>

namespace {

// A relative path, so QMovie resolves it against the process's current directory.
const char loadingMaskAnimation[] = "Resources/Html/messageTemplate/index/images/loading.gif";

} // namespace

LoadingMaskWidget::LoadingMaskWidget(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    retranslateForm();
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    // Made after setupForm, because the label it is set on comes from there.
    m_movie = std::make_unique<QMovie>(QLatin1String(loadingMaskAnimation));
    m_loadingGif->setMovie(m_movie.get());
    // The first frame shows while the animation waits for start().
    m_movie->jumpToFrame(0);
}

LoadingMaskWidget::~LoadingMaskWidget()
{
    // Stops the movie before the unique_ptr member deletes it.
    m_movie->stop();
}

void LoadingMaskWidget::setupForm()
{
    // Sizes stay as they are at every DPI: the box is a fixed picture.
    setObjectName(QStringLiteral("LoadingMaskWidget"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(525, 415);
    // 525 minus 220 minus 225 leaves 80 wide, and 415 minus 165 twice leaves 85 high, exactly the
    // shadow box's size, which centres it.
    CDialogParts::vbox(this, "verticalLayout_2", 0, QMargins(220, 165, 225, 165));

    QWidget *shadow = CDialogParts::widget(this, "shadowWidget");
    shadow->setFixedSize(80, 85);
    shadow->setStyleSheet(
        QStringLiteral("QWidget#shadowWidget{background-color: rgba(0, 0, 0, 125); border-radius: 5px;};"));
    CDialogParts::vbox(shadow, "verticalLayout", 5, QMargins(0, 6, 0, 0));

    QWidget *animationRow = CDialogParts::widget(shadow, "widget_3");
    animationRow->setFixedSize(80, 40);
    // 20 plus the 40-pixel animation plus 20 fills the row's 80 pixels.
    CDialogParts::hbox(animationRow, "horizontalLayout_3", 0, QMargins(20, 0, 20, 0));
    m_loadingGif = CDialogParts::label(animationRow, "lblLoadingGif");
    m_loadingGif->setFixedSize(40, 40);

    QWidget *textRow = CDialogParts::widget(shadow, "widget");
    textRow->setFixedSize(80, 20);
    auto *textLayout = CDialogParts::hbox(textRow, "horizontalLayout", 6, QMargins(10, 0, 0, 0));
    textLayout->addItem(CDialogParts::hSpacer(1, 17));
    m_text = CDialogParts::label(textRow, "label");
    m_text->setFixedHeight(20);
    m_text->setStyleSheet(QStringLiteral("color: #ffffff;"));
    textLayout->addItem(CDialogParts::hSpacer(2, 17));
}

void LoadingMaskWidget::retranslateForm()
{
    // Translated under the class's own context, while the loading text uses the global one.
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
