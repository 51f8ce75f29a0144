#pragma once

#include "CApplicationData.h"
#include "CClickGuard.h"

#include <QListView>
#include <QMap>

class CApplicationItemMenu;
class QStandardItem;
class QStandardItemModel;

// The workbench's entry list (and its search results): one row per group
// or application of the user's tree, sorted by the tree's sort keys. A
// click on a group asks the panel to open its level; a click on an
// application opens it and reports the use.
class ApplicationItemListView : public QListView
{
    Q_OBJECT

public:
    explicit ApplicationItemListView(QWidget *parent = nullptr);

    // Builds the model, the delegate, the menu and the connections; once.
    void initView();

    void addApplicationList(const QList<CApplicationData> &listAppData);
    void addApplication(const CApplicationData &appData);
    void deleteAppData(const QString &strAppCode);
    void ClearApplicationInfoData();
    // Asks the manager again whether the entry has a lower level.
    void refreshSubFlag(const QString &strAppCode);
    // Clears the entry's news mark, here and in the manager.
    void clearAppTip(const QString &strAppCode);
    void setCurrentApp(const QString &strAppCode);
    QString getFirstAppCode() const;
    void openApplicationLink(const QString &strAppCode, const QString &strUrl);

    QStandardItemModel *itemModel() const { return pModel; }

signals:
    void signals_applicationCount(int nCount);
    void signals_loadSubApp(QString strAppCode);

public slots:
    void menuClick(QAction *action);
    void slot_getMyApplication(QList<CApplicationData> listAppData);
    void slot_notifyDownloadAppIconResult(QString strAppID, QString strIconPath);
    void slot_notifyUpdateApplication(CApplicationData appData);
    // Ends the click guard: the next click acts.
    void slot_timeout();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Files the record without repainting or counting.
    void fileApplication(const CApplicationData &appData);
    void announceCount();
    void openItem(const QStandardItem *item);
    QStandardItem *itemAt(const QPoint &pos) const;

    QStandardItemModel *pModel = nullptr;
    CApplicationItemMenu *pMenu = nullptr;
    QMap<QString, QStandardItem *> mapItem;
    CClickGuard m_clickGuard;
};
