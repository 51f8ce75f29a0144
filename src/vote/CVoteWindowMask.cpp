/*
 * Shows and hides a translucent child widget over the whole frame, made on first show.
 */
#include "CVoteWindowMask.h"

#include <QWidget>

CVoteWindowMask::CVoteWindowMask(QWidget *frame)
    : m_frame(frame)
{
}

void CVoteWindowMask::show()
{
    if (!m_mask) {
        m_mask = new QWidget(m_frame);
        m_mask->setObjectName(QStringLiteral("voteWindowMask"));
        m_mask->setAttribute(Qt::WA_StyledBackground);
    }
    // Alpha 102 of 255 is 40 % opacity. The geometry is reset on each show to fit the frame's
    // current size.
    m_mask->setStyleSheet(QStringLiteral("QWidget{background-color: rgba(%1, %2);}").arg(QStringLiteral("0,0,0")).arg(102));
    m_mask->setGeometry(0, 0, m_frame->width(), m_frame->height());
    m_mask->raise();
    m_mask->show();
}

void CVoteWindowMask::hide()
{
    if (m_mask)
        m_mask->hide();
}
