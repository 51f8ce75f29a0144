#pragma once

#include "CQuellinCardHover.h"

#include <QString>
#include <QStringList>
#include <QTableView>

class CConfDetailTableViewDelegate;
class QStandardItemModel;

// The members of a stored conference as a grid, six to a row: each cell a
// round head with the name below it. Resting the pointer on a head for half
// a second asks for the member's card beside the table; moving off it
// withdraws the card.
class CConfDetailMemberTableView : public QTableView
{
    Q_OBJECT

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        HeadRole = Qt::UserRole + 2,
        // Written by the delegate on every paint of the cell.
        HeadRectRole = Qt::UserRole + 10,
        UserIdRole = Qt::UserRole + 90,
    };

    static constexpr int kColumns = 6;
    static constexpr int kCardDelayMs = CQuellinCardHover::kDelayMs;

    explicit CConfDetailMemberTableView(QWidget *parent = nullptr);

    void setMemberList(const QStringList &userIds);
    void clearMemberList();

public slots:
    void slot_ShowSign();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QStandardItemModel *m_model;
    CConfDetailTableViewDelegate *m_delegate;
    CQuellinCardHover *m_cardHover;
};
