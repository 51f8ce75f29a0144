#pragma once

#include "CApplicationData.h"
#include "CClickGuard.h"

#include <QListView>
#include <QMap>
#include <QPersistentModelIndex>

class ApplicationItemListDelegateEx;
class CApplicationItemMenu;
class QStandardItem;
class QStandardItemModel;

// The workbench's tiles: the applications of the group the user opened,
// with the application centre's tile among them. A click opens the
// application by its code: a plug-in, the vote window or its link.
class ApplicationItemListViewEx : public QListView
{
    Q_OBJECT

public:
    explicit ApplicationItemListViewEx(QWidget *parent = nullptr);

    void addApplication(const CApplicationData &appData);
    void deleteAppData(const QString &strAppCode);
    void ClearApplicationInfoData();
    int applicationCount() const;
    void openApplicationLink(const QString &strAppCode, const QString &strUrl);

    QStandardItemModel *itemModel() const { return pModel; }

signals:
    // A tile came or is about to go, with its group's code.
    void signal_ItemCountChanged(QString strAppCode);
    void signal_OpenApplicationCenter();

public slots:
    void menuClick(QAction *action);
    void slot_notifyUpdateApplication(const CApplicationData &data);
    void slot_notifyDownloadAppIconResult(QString strAppCode, QString strIconPath);
    // Ends the click guard: the next click acts.
    void slot_timeout();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void initView();
    void openItem(const QStandardItem *item);
    QStandardItem *itemAt(const QPoint &pos) const;

    QStandardItemModel *pModel = nullptr;
    CApplicationItemMenu *pMenu = nullptr;
    QMap<QString, QStandardItem *> mapItem;
    CClickGuard m_clickGuard;
    // The tile the last context menu opened on; its action arrives while
    // the menu is open.
    QPersistentModelIndex menuIndex;
    ApplicationItemListDelegateEx *pDelegate = nullptr;
};
