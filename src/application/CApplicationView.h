#pragma once

#include "CApplicationData.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QTableView>

class CApplicationViewDelegate;
class QStandardItem;
class QStandardItemModel;

// The application centre's table: the applications the service offers,
// three to a row, each with its icon, name, description and an add or
// remove button drawn by CApplicationViewDelegate. Lists are appended after
// the cells already shown; a click on a cell's button asks, by signal, to
// add or remove that application. Cells are never selected or edited.
class CApplicationView : public QTableView
{
    Q_OBJECT

public:
    // The data of one cell's item. The delegate writes the last two while it
    // paints, so the view's mouse handling can hit-test what it drew.
    enum Role {
        IconFileRole = 258,
        CodeRole = 354,
        NameRole = 355,
        DescriptionRole = 356,
        LinkRole = 357,
        SubTypeRole = 358,
        BindServiceRole = 359,
        AddedRole = 360,
        ActionRectRole = 361,
        NameRectRole = 362,
    };
    // An application the user can neither add nor remove here.
    static const int FixedSubType = 2;

    explicit CApplicationView(QWidget *parent = nullptr);

    // Appends the applications whose codes are not shown yet, in list order.
    void SetApplicationInfoDataList(const QList<CApplicationData> &list);
    void ClearApplicationInfoData();
    // Rewrites the shown cell of the record's code; other codes are ignored.
    void UpdateApplicationInfoData(const CApplicationData &data);

    // Where the application of that code is shown; an invalid index when it is not.
    QModelIndex indexOfCode(const QString &appCode) const;

signals:
    void signal_OperationClicked(bool isAdd, QString strAppCode);
    // Declared for the dialog's connection; the centre opens nothing.
    void signal_OpenApplication(QString strAppCode);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void initView();
    QStandardItem *itemAt(const QPoint &position) const;
    static void fillItem(QStandardItem *item, const CApplicationData &data);

    QStandardItemModel *pModel;
    CApplicationViewDelegate *pDelegate;
    QMap<QString, CApplicationData> mapApplication;
    QMap<QString, QStandardItem *> mapItem;
};
