#pragma once

#include <QListView>
#include <QPersistentModelIndex>

// The list of the cities the user has chosen, painted by CityDelegate with a
// close icon at the right end of each row. The view only reports what the
// user did; adding and removing rows is its owner's:
//   signal_remove(index, true)   the close icon of a row was clicked while
//                                the list holds more than one city
//   signal_remove(index, false)  any other click on a row
// A press on a close icon does not select the row. While the pointer is over
// a close icon, that row's CityCloseHoverRole reads true.
class CityListView : public QListView
{
    Q_OBJECT

public:
    explicit CityListView(QWidget *parent = nullptr);

signals:
    void signal_remove(const QModelIndex &index, bool bRemove);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // Where a press or the pointer counts as on the row's close icon.
    QRect closeHitRect(const QModelIndex &index) const;
    void setHoverFlag(const QModelIndex &index, bool on);
    // Clears the flag of the row marked last and forgets that row.
    void clearHover();

    // Persistent: the owner may remove the row while it is marked.
    QPersistentModelIndex m_hoverIndex;
};
