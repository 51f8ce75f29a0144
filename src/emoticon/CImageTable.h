#pragma once

#include "EmoticonItem.h"

#include <QList>
#include <QListView>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

class CMenuEx;
class ImageTableDelegate;
class QAction;
#include <QLabel>
class QMovie;
class QStandardItem;
class QStandardItemModel;

// The grid of one emoticon group inside the picker: a square cell per
// emoticon, an enlarged preview beside the cell under the mouse (animated
// for GIF files), a click reported as the chosen emoticon and, for the
// user's own groups, a context menu that moves an emoticon to the front or
// into another group, deletes it or deletes all of the group's. The changes
// on disk are the emoticon manager's jobs; the grid changes its cells once
// the manager has taken a request.
class CImageTable : public QListView
{
    Q_OBJECT

public:
    enum Role {
        ImagePathRole = Qt::UserRole + 1,
        ShortcutRole = Qt::UserRole + 9,
        CellRectRole = Qt::UserRole + 10,
        DisplayImageRole = Qt::UserRole + 17,
        HoverFrameRole = Qt::UserRole + 110,
    };

    explicit CImageTable(QWidget *parent = nullptr);
    ~CImageTable() override;

    void setGroupName(const QString &group);
    QString groupName() const { return m_groupName; }
    // Derives the cell size from the grid's width; cells made afterwards
    // take it.
    void setColumnCount(int columns);
    int cellSize() const { return m_cellSize; }

    void setEmoticonList(const QList<EmoticonItem> &items);
    void addEmoticon(const EmoticonItem &item);
    void addEmoticonByPath(const QString &path);
    void clearTable();
    bool isTableEmpty() const;
    // The cells' picture paths in display order.
    QStringList imagePaths() const;
    // Ends the hover preview and the hover frames until the grid shows again.
    void stopPreview();

    // The context menu as it stands after the last right click (for tests
    // and the picker's look).
    CMenuEx *contextMenu() const { return m_menu; }
    QAction *moveToFirstAction() const { return m_moveToFirstAction; }
    CMenuEx *moveToMenu() const { return m_moveToMenu; }
    QLabel *previewLabel() const { return m_previewLabel; }
    // Prepares the context menu for the cell at the row as a right click
    // does; false when the grid has no menu or no such cell.
    bool prepareMenuFor(int row);

signals:
    void signal_selectEmoticon(QString strGroup, QString strShortCut, QString strImageName);
    void signal_deleteAllEmotion();

public slots:
    void slot_triggerAction(QAction *pAction);
    void slot_frameChanged(int nFrame);
    void slot_itemClicked(const QModelIndex &index);
    void slot_moveToGroup(QAction *pAction);
    void slot_moveToOtherSuccess(bool bSuccess, QString strGroup, QString strImagePath);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildMenu();
    void appendItem(const EmoticonItem &item);
    void removeCell(const QString &imagePath);
    void endPreview();
    void stopMovie();
    void showPreviewAt(const QModelIndex &index);
    void placePreview(const QRect &cell);
    void setHoverFrames(bool on);
    bool hasMenu() const;
    QStandardItem *itemForPath(const QString &imagePath) const;

    ImageTableDelegate *m_delegate = nullptr;
    QStandardItemModel *m_model = nullptr;
    QMap<QString, QStandardItem *> m_keyMap;
    QPointer<QMovie> m_movie;
    QString m_currentKey;
    int m_currentRow = 0;
    CMenuEx *m_menu = nullptr;
    QAction *m_deleteAction = nullptr;
    QAction *m_deleteAllAction = nullptr;
    QAction *m_moveToFirstAction = nullptr;
    CMenuEx *m_moveToMenu = nullptr;
    QString m_groupName;
    int m_columnCount = 0;
    int m_cellSize = 0;
    QStringList m_moveTargets;
    QPointer<QLabel> m_previewLabel;
};
