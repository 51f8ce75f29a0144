/*
 * Turns pointer rests on conference heads into contact-card requests: restOn stores the user and a
 * global card position and restarts the timer, showCard passes them to the contact hooks, and
 * withdraw stops the timer and hides the card.
 */
#include "CQuellinCardHover.h"

#include "CQuellinContactHooks.h"

#include <QAbstractItemView>

CQuellinCardHover::CQuellinCardHover(QAbstractItemView *view)
    : QObject(view)
    , m_view(view)
    , m_timer(this)
{
    m_timer.setObjectName(QStringLiteral("cardTimer"));
}

void CQuellinCardHover::restOn(const QString &userId, const QRect &headRect)
{
    // The card opens at the view's left edge, level with the head.
    const QPoint headTopLeft = m_view->viewport()->mapToGlobal(headRect.topLeft());
    // Subtracting the head's viewport x leaves the viewport's global left edge; a head at viewport
    // x 40 mapped to global 340 puts the card at x 302.
    m_cardPos = QPoint(headTopLeft.x() - headRect.x() + 2, headTopLeft.y());
    m_cardUserId = userId;
    m_timer.start(kDelayMs);
}

void CQuellinCardHover::showCard()
{
    CQuellinContactHooks::showCard(m_cardUserId, m_cardPos.x(), m_cardPos.y(), m_view->width(), true, false);
    m_timer.stop();
}

void CQuellinCardHover::withdraw()
{
    m_timer.stop();
    CQuellinContactHooks::hideCard();
}
