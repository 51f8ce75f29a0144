/*
 * Shows the hot-key settings text as a link only while the pointer is inside the label, and
 * reports left-button releases together with the current text.
 */
#include "HotLabel.h"

#include <QMouseEvent>

HotLabel::HotLabel(QWidget *parent)
    : QLabel(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HotLabel"));
    resize(400, 300);
}

void HotLabel::enterEvent(QEvent *event)
{
    setText(QStringLiteral("<a href=\"#\">") + QObject::tr("modifyhotkey") + QStringLiteral("</a>"));
    QWidget::enterEvent(event);
}

void HotLabel::leaveEvent(QEvent *event)
{
    setText(QObject::tr("modifyhotkey"));
    QWidget::leaveEvent(event);
}

void HotLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Right and middle releases pass on without the signal.
    if (event->button() == Qt::LeftButton)
        emit signal_clickNameLabel(text());
    QLabel::mouseReleaseEvent(event);
}
