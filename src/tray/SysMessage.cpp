#include "SysMessage.h"

#include "CDialogParts.h"
#include "CWindowDragger.h"
#include "DpiScale.h"
#include "PushButtonEx.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTextEdit>

namespace {

const QSize SysMessage_size(280, 178);
// Clear of the desktop's right edge, and of a task bar along its bottom.
const int SysMessage_rightGap = 15;
const int SysMessage_bottomGap = 40;
const QString SysMessage_fontFamily = QStringLiteral("微软雅黑");

} // namespace

SysMessage::SysMessage(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    retranslateForm();
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setAttribute(Qt::WA_TranslucentBackground);
    m_backgroundStyle = QStringLiteral("QWidget#widget{border-image:url(Resources/images/CommonCtrls/zelk_noti_bg.png);}");
    m_titleStyle = QStringLiteral("QWidget#titlewidget{font-family:\"微软雅黑\";font-size:14px;}");
    setStyleSheet(m_backgroundStyle + m_titleStyle);
    connect(m_closeBtn, &PushButtonEx::clicked, this, &SysMessage::slot_close);
    new CWindowDragger(this);
    dpiScaleWidget(this);
}

QPoint SysMessage::cornerPosition(const QSize &desktop, const QSize &size)
{
    return {desktop.width() - size.width() - SysMessage_rightGap,
            desktop.height() - size.height() - SysMessage_bottomGap};
}

void SysMessage::setupForm()
{
    setObjectName(QStringLiteral("SysMessage"));
    resize(SysMessage_size);
    setMinimumSize(SysMessage_size);
    setMaximumSize(SysMessage_size);
    CDialogParts::vbox(this, "verticalLayout_2", 0, QMargins());
    QWidget *background = CDialogParts::widget(this, "widget");
    auto *column = CDialogParts::vbox(background, "verticalLayout", 2, QMargins(9, 9, 9, 9));
    column->addWidget(setupTitle(background));
    column->addWidget(setupText(background));
    column->addWidget(setupButtons(background));
}

QWidget *SysMessage::setupTitle(QWidget *parent)
{
    auto *title = new QWidget(parent);
    title->setObjectName(QStringLiteral("titleWidget"));
    title->setFixedHeight(34);
    auto *row = CDialogParts::hbox(title, "horizontalLayout_2", 8, QMargins());
    CDialogParts::label(title, "title_icon")->setFixedSize(28, 28);
    m_titleLabel = CDialogParts::label(title, "label");
    m_titleLabel->setMaximumHeight(21);
    QFont titleFont(SysMessage_fontFamily, 10, QFont::Normal);
    titleFont.setItalic(false);
    m_titleLabel->setFont(titleFont);
    row->addItem(CDialogParts::hSpacer(40, 20));
    return title;
}

QWidget *SysMessage::setupText(QWidget *parent)
{
    auto *textRow = new QWidget(parent);
    textRow->setObjectName(QStringLiteral("textRow"));
    CDialogParts::hbox(textRow, "horizontalLayout_3", 6, QMargins());
    m_textEdit = new QTextEdit(textRow);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    m_textEdit->setReadOnly(true);
    m_textEdit->setFrameShape(QFrame::NoFrame);
    m_textEdit->setFrameShadow(QFrame::Plain);
    m_textEdit->setFont(QFont(SysMessage_fontFamily));
    m_textEdit->setStyleSheet(QStringLiteral("background-color:transparent;"));
    textRow->layout()->addWidget(m_textEdit);
    return textRow;
}

QWidget *SysMessage::setupButtons(QWidget *parent)
{
    auto *bottom = new QWidget(parent);
    bottom->setObjectName(QStringLiteral("bottomWidget"));
    bottom->setFixedHeight(32);
    auto *row = CDialogParts::hbox(bottom, "horizontalLayout", 0, QMargins(0, 0, 10, 0));
    row->addItem(CDialogParts::hSpacer(40, 20));
    m_closeBtn = CDialogParts::actionButton(bottom, "CloseButton");
    m_closeBtn->setFont(QFont(SysMessage_fontFamily));
    row->addWidget(m_closeBtn);
    return bottom;
}

void SysMessage::retranslateForm()
{
    setWindowTitle(QCoreApplication::translate("SysMessage", "通知"));
    m_titleLabel->setText(QCoreApplication::translate("SysMessage", "通知"));
    m_closeBtn->setText(QCoreApplication::translate("SysMessage", "关闭"));
}

void SysMessage::slot_showMessage(const MessageData &data)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(cornerPosition(screen->virtualSize(), size()));
    m_textEdit->setPlainText(data.getContent());
    show();
}

void SysMessage::slot_close()
{
    close();
}

void SysMessage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateForm();
        m_titleLabel->setText(QObject::tr("notify"));
        m_closeBtn->setText(QObject::tr("close"));
    }
}
