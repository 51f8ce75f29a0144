/*
 * Builds an application-modal, frameless "checking for updates" window. startSearching shows it
 * and starts a loading animation and a timer that adds dots to the text. stopSearching, the cancel
 * button and the title close button all go through slot_clostUi, which stops both and closes the
 * window. The mouse handlers let the user drag the window by the frame.
 */
#include "UpdateIsSearching.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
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
// Each tick rewrites the text with one more dot.
constexpr int UpdateIsSearching_dotIntervalMs = 500;
// The dot count wraps after this many. Starting from 1, it runs 1, 2, ..., 6, 1.
constexpr int UpdateIsSearching_maxDots = 6;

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
    // Frameless, but the system-menu and minimize hints keep the window in the system menu and
    // able to minimize.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QObject::tr("versionupdate"));
    setWindowIcon(QIcon(QStringLiteral("Resources/Images/SysTrayIcon/MiniToTaskBar.png")));
    // While shown, the window blocks input to every other window of the application.
    setWindowModality(Qt::ApplicationModal);
    m_btnClose->setIconInfo(QString(QChar(0xE62C)), 8, 3);
    m_frame->setTitleHeight(252);

    // A repeating timer that stays idle until startSearching and stops again in slot_clostUi.
    m_dotTimer = new QTimer(this);
    connect(m_dotTimer, &QTimer::timeout, this, &UpdateIsSearching::slot_changeLineWord);
    connect(m_btnClose, &CIconButtonEx::clicked, this, &UpdateIsSearching::slot_clostUi);
    connect(m_cancelBtn, &PushButtonEx::clicked, this, &UpdateIsSearching::slot_clostUi);
    // Scaling runs last, after every child widget exists.
    dpiScaleWidget(this);
}

void UpdateIsSearching::setupForm()
{
    setObjectName(QStringLiteral("UpdateIsSearching"));
    resize(UpdateIsSearching_size);
    setMinimumSize(UpdateIsSearching_size);
    setMaximumSize(UpdateIsSearching_size);
    auto *outer = CDialogParts::vbox(this, "verticalLayout_2", 6, QMargins());
    m_frame = new CBaseFormEx(this);
    m_frame->setObjectName(QStringLiteral("widget"));
    outer->addWidget(m_frame);
    // The bands join this column as they are made.
    CDialogParts::vbox(m_frame, "verticalLayout", 0, QMargins());
    setupTitle();
    setupPicture();
    setupText();
    setupButtons();
}

void UpdateIsSearching::setupTitle()
{
    QWidget *title = CDialogParts::band(m_frame, "title_widget", 35);
    auto *outer = CDialogParts::hbox(title, "horizontalLayout_3", 0, QMargins(10, 0, 10, 0));
    auto *row = CDialogParts::nestedHBox(outer, "horizontalLayout", 0, QMargins());
    m_title = new QLabel(title);
    m_title->setObjectName(QStringLiteral("label_2"));
    m_title->setFixedHeight(27);
    m_title->setFont(UpdateIsSearching_font(11));
    row->addWidget(m_title);
    row->addItem(CDialogParts::hSpacer(88, 20));
    m_btnClose = new CIconButtonEx(title);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setFixedSize(24, 24);
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    m_btnClose->setFlat(true);
    row->addWidget(m_btnClose);
}

void UpdateIsSearching::setupPicture()
{
    QWidget *middle = CDialogParts::widget(m_frame, "middlewidget");
    // The picture row is centred between two expanding spacers, so the 100x100 animation stays in
    // the middle.
    middle->setMinimumWidth(9);
    auto *column = CDialogParts::vbox(middle, "verticalLayout_3", 0, QMargins());
    auto *row = CDialogParts::nestedHBox(column, "horizontalLayout_5", 6, QMargins());
    row->addItem(CDialogParts::hSpacer(40, 20));
    m_labelGif = new QLabel(middle);
    m_labelGif->setObjectName(QStringLiteral("labelgif"));
    m_labelGif->setFixedSize(100, 100);
    m_labelGif->setAlignment(Qt::AlignCenter);
    row->addWidget(m_labelGif);
    row->addItem(CDialogParts::hSpacer(40, 20));
}

void UpdateIsSearching::setupText()
{
    QWidget *text = CDialogParts::band(m_frame, "widget_2", 31);
    auto *outer = CDialogParts::hbox(text, "horizontalLayout_7", 0, QMargins());
    auto *row = CDialogParts::nestedHBox(outer, "horizontalLayout_6", 6, QMargins());
    // The text starts at a fixed place, so the growing dots do not move it.
    row->addItem(CDialogParts::spacer(220, 20, QSizePolicy::Fixed));
    m_labelWord = new QLabel(text);
    m_labelWord->setObjectName(QStringLiteral("label_word"));
    m_labelWord->setFixedHeight(31);
    QFont font = UpdateIsSearching_font(12);
    font.setWeight(QFont::Normal);
    font.setBold(false);
    m_labelWord->setFont(font);
    m_labelWord->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(m_labelWord);
    row->addItem(CDialogParts::hSpacer(40, 20));
}

void UpdateIsSearching::setupButtons()
{
    QWidget *bottom = CDialogParts::band(m_frame, "bottom_widget", 50);
    auto *outer = CDialogParts::hbox(bottom, "horizontalLayout_4", 0, QMargins());
    auto *row = CDialogParts::nestedHBox(outer, "horizontalLayout_2", 0, QMargins(0, 0, 10, 0));
    row->addItem(CDialogParts::hSpacer(40, 20));
    m_cancelBtn = CDialogParts::pushButton(bottom, "CancelBtn", QSize(75, 30));
    row->addWidget(m_cancelBtn);
}

void UpdateIsSearching::setFormTexts()
{
    m_title->setText(QCoreApplication::translate("UpdateIsSearching", "软件升级"));
    m_labelWord->setText(QCoreApplication::translate("UpdateIsSearching", "正在查询中......"));
    m_cancelBtn->setText(QCoreApplication::translate("UpdateIsSearching", "取消"));
}

// The tr-keyed texts set after setFormTexts are the ones left showing.
void UpdateIsSearching::retranslate()
{
    setFormTexts();
    m_title->setText(QObject::tr("update"));
    m_labelWord->setText(QObject::tr("updateChecking"));
    m_cancelBtn->setText(QObject::tr("cancel"));
}

void UpdateIsSearching::startSearching()
{
    // The movie is created once and reused on later searches. The window owns it as its parent.
    if (!m_movie)
        m_movie = new QMovie(QStringLiteral("Resources/images/FileTransfer/Loading.gif"), QByteArray(), this);
    m_labelGif->setMovie(m_movie);
    m_dotTimer->start(UpdateIsSearching_dotIntervalMs);
    // The timer and the movie start before the window is shown, so the first frame is already
    // animating.
    m_movie->start();
    show();
    // showNormal also restores the window if it was minimized during an earlier search.
    showNormal();
}

void UpdateIsSearching::stopSearching()
{
    slot_clostUi();
}

void UpdateIsSearching::slot_clostUi()
{
    // Both stop here, so a closed window keeps no timer or animation running until startSearching
    // is called again.
    m_dotTimer->stop();
    if (m_movie)
        m_movie->stop();
    close();
}

void UpdateIsSearching::slot_changeLineWord()
{
    // Uses the count before it advances. For example, a count of 6 shows six dots, and then the
    // count becomes 1.
    m_labelWord->setText(QObject::tr("querying") + QString(m_dotCount, QLatin1Char('.')));
    // The modulo keeps the count between 1 and the maximum.
    m_dotCount = m_dotCount % UpdateIsSearching_maxDots + 1;
}

void UpdateIsSearching::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // Only a left press within the frame's height from the top starts a drag.
    if (event->button() == Qt::LeftButton && QRect(0, 0, width(), m_frame->height()).contains(event->pos()))
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
}

void UpdateIsSearching::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (m_dragOffset.isNull())
        return;
    // Keeps the grabbed point under the pointer. Continuing the example, moving the pointer to
    // (600,320) puts the window at (500,270).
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
    // The base class handles the event first. Only a language change rewrites the texts.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}
