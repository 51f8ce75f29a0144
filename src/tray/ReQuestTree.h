#pragma once

#include <QModelIndex>
#include <QTreeView>

class QStandardItem;

// A tree view for lists whose rows carry a small delete hot spot drawn by
// the list's item delegate. The view follows the mouse over each row's hot
// spot, tells the delegate through the row's data when the cursor is on it,
// and reports a left click on the hot spot. Rows can be marked so that the
// mouse leaves them alone.
//
// The rows are the items of a QStandardItemModel. Under a model of another
// kind the view is a plain tree view: no row has a hot spot and the view
// writes nothing into the model.
class ReQuestTree : public QTreeView
{
    Q_OBJECT

public:
    enum Role {
        // bool, set by the list's owner: presses, releases and hover leave
        // the row alone.
        IgnoreMouseRole = Qt::UserRole + 7,
        // QRect, set by the delegate: the hot spot in viewport coordinates.
        DeleteRectRole = Qt::UserRole + 10,
        // bool, set by the view: the cursor is on the hot spot.
        DeleteHoverRole = Qt::UserRole + 32,
    };

    explicit ReQuestTree(QWidget *parent = nullptr);

signals:
    // A left click on the hot spot of the row at index, after the view has
    // handled the click itself.
    void signal_delindex(QModelIndex index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The item under pos; null on empty space and under a model of another
    // kind.
    QStandardItem *itemAt(const QPoint &pos) const;
    bool isForeignModel() const;
    // Clicks on empty space or on a row the mouse must leave alone.
    bool ignoresClickAt(const QPoint &pos) const;
};
