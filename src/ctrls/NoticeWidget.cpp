/*
 * Builds a fixed-height label inside a frameless, translucent, always-on-top tool window. The
 * window closes itself when the timer started by setNotice fires. The timeout slot stops that
 * timer, so the notice closes once per setNotice. Until setNotice supplies a text, the form's
 * default text is translated again on each language change.
 */
#include "NoticeWidget.h"

#include "DpiScale.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {

QString NoticeWidget_formText()
{
    return QCoreApplication::translate("NoticeWidget", "该投票已删除");
}

} // namespace

NoticeWidget::NoticeWidget(QWidget *parent)
    : QWidget(nullptr)
{
    Q_UNUSED(parent)
    buildForm();
    setAttribute(Qt::WA_TranslucentBackground);
    // Shown without activating, so the keyboard focus stays in the window that raised the notice.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint);
    m_hideTimer = new QTimer(this);
    connect(m_hideTimer, &QTimer::timeout, this, &NoticeWidget::slot_showTimeout);
    setStyleSheet(QStringLiteral("QWidget{background: transparent;}"));
    // The padding keeps a longer text off the rounded ends.
    m_noticeLabel->setStyleSheet(QStringLiteral("QLabel{background-color:#e0e0e0;border-radius:12px;color:#000000;"
                                                "font:12px 'Microsoft YaHei';padding:0px 10px;}"));
    dpiScaleWidget(this);
}

void NoticeWidget::buildForm()
{
    setObjectName(QStringLiteral("NoticeWidget"));
    resize(92, 24);
    setFixedHeight(24);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_noticeLabel = new QLabel(this);
    m_noticeLabel->setObjectName(QStringLiteral("noticeLabel"));
    m_noticeLabel->setAlignment(Qt::AlignCenter);
    m_noticeLabel->setText(NoticeWidget_formText());
    layout->addWidget(m_noticeLabel);
}

NoticeWidget *NoticeWidget::setNotice(const QString &text, int seconds)
{
    m_ownText = true;
    m_noticeLabel->setText(text);
    // Calling this again restarts the countdown; for example, seconds 3 starts a 3000 ms timer.
    m_hideTimer->start(seconds * 1000);
    return this;
}

void NoticeWidget::showNotice()
{
    show();
}

QString NoticeWidget::noticeText() const
{
    return m_noticeLabel->text();
}

void NoticeWidget::slot_showTimeout()
{
    // Stopped here so that it does not fire again while the notice is hidden.
    m_hideTimer->stop();
    close();
}

void NoticeWidget::changeEvent(QEvent *event)
{
    // Once setNotice has set m_ownText, a language change keeps the caller's text.
    if (event->type() == QEvent::LanguageChange && !m_ownText)
        m_noticeLabel->setText(NoticeWidget_formText());
    QWidget::changeEvent(event);
}
