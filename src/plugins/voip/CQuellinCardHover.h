#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>

class QAbstractItemView;

// The contact card of a head picture in a conference view. Resting the
// pointer on a head asks for the card beside the view once the delay has
// run out; every move on the head starts the delay again, and a move
// elsewhere or leaving the view withdraws the card.
class CQuellinCardHover : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDelayMs = 500;

    // A child of the view; its timer is named "cardTimer".
    explicit CQuellinCardHover(QAbstractItemView *view);

    // The pointer is on userId's head, drawn at headRect in the view's
    // viewport coordinates.
    void restOn(const QString &userId, const QRect &headRect);
    // Asks for the card of the last head rested on, and stops waiting.
    void showCard();
    void withdraw();

    QTimer &timer() { return m_timer; }

private:
    QAbstractItemView *m_view;
    QTimer m_timer;
    QPoint m_cardPos;
    QString m_cardUserId;
};
