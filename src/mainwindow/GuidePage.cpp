/*
 * Builds a frameless, always-on-top guide window, 880 by 610 before scaling. Its background is one
 * PNG at a time from the guide folder, taken in name order, with one mark per picture below.
 * Construction loads the pictures, makes the marks and shows page 0. The arrows call turnPage,
 * which clamps the index and hides an arrow at its end. The window deletes itself when closed, and
 * the destructor clears the single instance pointer, so the next instance() call makes a fresh
 * guide. With no pictures at all, the first showCurrentPage closes the window and schedules its
 * deletion.
 */
#include "GuidePage.h"

#include "CDialogParts.h"
#include "CWindowDragger.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "MainSignalSender.h"
#include "SysUIData.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

namespace {

const QSize guidePageSize(880, 610);

// A function-local static, so a test's folder set before any guide exists is kept for every later
// guide. Empty means the application folder.
QString &guidePageProgramFolder()
{
    static QString folder;
    return folder;
}

QString guidePageThemeColor()
{
    // Read anew on each repaint of the marks, so a skin change picks up the new accent colour.
    return CommonFun::getSysUIData().getThemeAccentColor();
}

} // namespace

GuidePage *GuidePage::s_instance = nullptr;

GuidePage *GuidePage::instance()
{
    if (!s_instance)
        s_instance = new GuidePage;
    return s_instance;
}

void GuidePage::setProgramFolder(const QString &folder)
{
    guidePageProgramFolder() = folder;
}

GuidePage::GuidePage(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    retranslateForm();
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    // Centres with the size as dpiScaleInt scales it, to match the window after the DPI pass
    // below. For example, an available 1920 by 1040 at scale 1 gives (520, 215).
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move((available.width() - dpiScaleInt(guidePageSize.width())) / 2,
             (available.height() - dpiScaleInt(guidePageSize.height())) / 2);
    }
    // Parented to the window, so it lives and dies with it; no pointer is kept.
    new CWindowDragger(this);

    // Page 0 has nothing to its left.
    m_prepageBtn->hide();
    loadPictures();
    createPageDots();
    // With one picture or none there is no page to turn to, so both arrows go.
    if (m_pageCount <= 1) {
        m_prepageBtn->hide();
        m_closeContineBtn->hide();
    }
    dpiScaleWidget(this);
    // With no pictures this closes the window and schedules its deletion before the caller shows
    // it.
    showCurrentPage();
    connect(m_btnClose, &QPushButton::clicked, this, &GuidePage::slot_closeButtonClick);
    connect(m_closeContineBtn, &QPushButton::clicked, this, &GuidePage::slot_closeContinueButtonClick);
    connect(m_prepageBtn, &QPushButton::clicked, this, &GuidePage::slot_prePageClick);
    connect(MainSignalSender::instance(), &MainSignalSender::signal_skinChange, this, &GuidePage::slot_SkinChange);
}

GuidePage::~GuidePage()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void GuidePage::setupForm()
{
    setObjectName(QStringLiteral("GuidePage"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(guidePageSize);
    setMinimumSize(guidePageSize);
    setMaximumSize(guidePageSize);
    auto *windowLayout = new QHBoxLayout(this);
    windowLayout->setSpacing(0);
    windowLayout->setContentsMargins(0, 0, 0, 0);

    // The picture is the background of this area, so it covers the window.
    m_pictureArea = new QWidget(this);
    // The border-image rule in showCurrentPage selects exactly this object name.
    m_pictureArea->setObjectName(QStringLiteral("widget"));
    windowLayout->addWidget(m_pictureArea);
    auto *pictureLayout = new QVBoxLayout(m_pictureArea);
    pictureLayout->setSpacing(6);
    pictureLayout->setContentsMargins(0, 0, 0, 11);

    QWidget *title = CDialogParts::band(m_pictureArea, "titlewidget", 36);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setSpacing(6);
    titleLayout->setContentsMargins(0, 5, 5, 0);
    titleLayout->addItem(CDialogParts::hSpacer(40, 20));
    m_btnClose = CDialogParts::pictureButton(title, "btnClose", 26, "guide_close");
    m_btnClose->setFlat(true);
    titleLayout->addWidget(m_btnClose);

    auto *pageRow = new QHBoxLayout;
    pageRow->setSpacing(6);
    pictureLayout->addLayout(pageRow);
    // Made without a parent; setupArrowColumn moves it into its column.
    m_prepageBtn = CDialogParts::pictureButton(nullptr, "prepageBtn", 52, "guide_left");
    pageRow->addWidget(setupArrowColumn("leftWidget", m_prepageBtn, 241, 240, 11));

    auto *middle = new QWidget(m_pictureArea);
    middle->setObjectName(QStringLiteral("widget_2"));
    auto *middleLayout = new QVBoxLayout(middle);
    middleLayout->setSpacing(6);
    middleLayout->setContentsMargins(11, 11, 11, 11);
    // The tall spacer pushes the row of marks down to the bottom of the picture.
    middleLayout->addItem(CDialogParts::vSpacer(20, 492));
    QWidget *dots = CDialogParts::widget(middle, "widget_3");
    auto *dotsLayout = new QHBoxLayout(dots);
    dotsLayout->setSpacing(6);
    dotsLayout->setContentsMargins(11, 11, 11, 11);
    dotsLayout->addItem(CDialogParts::hSpacer(40, 20));
    // createPageDots fills this row with one mark per picture.
    m_labelLayout = new QHBoxLayout;
    m_labelLayout->setSpacing(4);
    dotsLayout->addLayout(m_labelLayout);
    dotsLayout->addItem(CDialogParts::hSpacer(40, 20));
    pageRow->addWidget(middle);

    m_closeContineBtn = CDialogParts::pictureButton(nullptr, "closeContineBtn", 52, "guide_right");
    m_closeContineBtn->setCursor(Qt::PointingHandCursor);
    pageRow->addWidget(setupArrowColumn("rightWidget", m_closeContineBtn, 40, 40, 9));
}

QWidget *GuidePage::setupArrowColumn(const char *name, QPushButton *arrow, int above, int below, int bottomMargin)
{
    auto *column = new QWidget(m_pictureArea);
    column->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(column);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, bottomMargin);
    layout->addItem(CDialogParts::vSpacer(20, above));
    // Gives the arrow its parent only now, inside the column it belongs to.
    arrow->setParent(column);
    layout->addWidget(arrow);
    layout->addItem(CDialogParts::vSpacer(20, below));
    return column;
}

void GuidePage::retranslateForm()
{
    // The arrows are pictures only, so their texts stay empty in every language.
    m_btnClose->setText(QString());
    m_closeContineBtn->setText(QString());
    setWindowTitle(QObject::tr("linkpage"));
}

void GuidePage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateForm();
    QWidget::changeEvent(event);
}

void GuidePage::loadPictures()
{
    const QString programFolder = guidePageProgramFolder().isEmpty() ? QCoreApplication::applicationDirPath()
                                                                     : guidePageProgramFolder();
    const QDir folder(programFolder + QLatin1String("/Resources/images/GuideWidget"));
    // Only regular .png files, links skipped, sorted by name, so 01.png comes before 02.png. A
    // missing folder gives an empty list and zero pages.
    m_pictures = folder.entryInfoList({QStringLiteral("*.png")}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    m_pageCount = m_pictures.size();
}

void GuidePage::createPageDots()
{
    m_pageDots.clear();
    for (int i = 0; i < m_pageCount; ++i) {
        auto *dot = new QLabel(this);
        // Named, so the DPI pass scales the marks with the rest of the form.
        dot->setObjectName(QStringLiteral("pageDot%1").arg(i));
        // 16 by 4 before the DPI pass scales the mark.
        dot->setFixedSize(16, 4);
        m_labelLayout->addWidget(dot);
        m_pageDots.append(dot);
    }
    paintPageDots();
}

void GuidePage::showCurrentPage()
{
    // Without pictures there is nothing to index, so the guide closes and schedules its own
    // deletion.
    if (m_pictures.isEmpty()) {
        close();
        deleteLater();
        return;
    }
    // Quoted, so a program folder with spaces or brackets still names the file.
    m_pictureArea->setStyleSheet(QStringLiteral("QWidget#widget{border-image:url(\"%1\")}")
                                     .arg(m_pictures.at(m_currentPage).absoluteFilePath()));
    paintPageDots();
}

void GuidePage::paintPageDots()
{
    const QString color = guidePageThemeColor();
    for (int i = 0; i < m_pageDots.size(); ++i) {
        // The current page gets an outlined mark and the others a filled one, both in the theme
        // colour.
        const QString style = i == m_currentPage ? QStringLiteral("border:1px solid %1;")
                                                 : QStringLiteral("background-color: %1;");
        m_pageDots.at(i)->setStyleSheet(style.arg(color));
    }
}

void GuidePage::turnPage(int step)
{
    // Clamped to 0 through count minus 1. On page 2 of 3, a step of +1 stays at 2. qMax keeps the
    // upper bound at 0 when there are no pages.
    m_currentPage = qBound(0, m_currentPage + step, qMax(0, m_pageCount - 1));
    showCurrentPage();
    // An arrow shows only where a page lies in its direction: on page 0 of 3 only the right arrow,
    // on page 2 only the left.
    m_prepageBtn->setVisible(m_currentPage > 0);
    m_closeContineBtn->setVisible(m_currentPage < m_pageCount - 1);
}

void GuidePage::slot_SkinChange(const SysUIData &)
{
    paintPageDots();
    // Repaints the whole window once the marks have taken the new colour.
    update();
}

void GuidePage::slot_closeButtonClick()
{
    close();
    // Deletion is only scheduled, so the destructor, which clears the instance pointer, runs after
    // this slot returns.
    deleteLater();
}

void GuidePage::slot_closeContinueButtonClick()
{
    turnPage(1);
}

void GuidePage::slot_prePageClick()
{
    turnPage(-1);
}
