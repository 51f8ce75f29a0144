/*
 * A filter object, parented to the list so that it is deleted with it, watches the list's Enter
 * and Leave events and puts the hover or idle scroll-bar sheet on m_styled.
 */
#include "CScrollBarHover.h"

#include "ProgramConstants.h"

#include <QEvent>
#include <QWidget>

CScrollBarHover::CScrollBarHover(QWidget *list, QWidget *styled)
    : QObject(list)
    , m_styled(styled ? styled : list)
{
    list->installEventFilter(this);
}

CScrollBarHover *CScrollBarHover::install(QWidget *list, QWidget *styled)
{
    return new CScrollBarHover(list, styled);
}

bool CScrollBarHover::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter)
        m_styled->setStyleSheet(scrollBarHoverStyleSheet.text());
    else if (event->type() == QEvent::Leave)
        m_styled->setStyleSheet(scrollBarIdleStyleSheet.text());
    // Events are only observed, never consumed.
    return QObject::eventFilter(watched, event);
}
