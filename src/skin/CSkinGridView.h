#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QTableView>

class QStandardItem;
class QStandardItemModel;
class SkinChangeDelegate;

// What the skin window's two grids share: a borderless grid of three
// thumbnail columns under section titles, drawn by SkinChangeDelegate,
// which shows its scroll bar and hover frame while the pointer is inside;
// a click on a thumbnail picks the theme or pack whose id the cell holds.
// The grid is filled once, from the lists as they are when it is built.
class CSkinGridView : public QTableView
{
    Q_OBJECT

public:
    static constexpr int Columns = 3;

    ~CSkinGridView() override;

    QStandardItemModel *gridModel() const { return m_model; }
    SkinChangeDelegate *gridDelegate() const { return m_delegate; }

protected:
    // One thumbnail: the name under it, its picture and the id it picks.
    struct Cell
    {
        QString name;
        QString preview;
        QString packId;
    };

    // The view's own style sheet while the pointer is outside.
    CSkinGridView(QWidget *parent, const QString &restingStyleSheet);

    // Rows in titles hold their title; every other row takes the next three
    // cells, and once the cells are used up, a row gets one empty cell.
    void fillGrid(int rowCount, const QMap<int, QString> &titles, const QList<Cell> &cells);

    // Whether the pointer and clicks act; while not, the grid is inert.
    virtual bool isActive() const { return true; }
    // A click on a thumbnail, with the cell's id (possibly empty).
    virtual void pickCell(const QString &packId) = 0;

    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QStandardItem *itemAt(const QPoint &position) const;
    void setHoverLook(bool hover);

    QStandardItemModel *m_model = nullptr;
    SkinChangeDelegate *m_delegate = nullptr;
};
