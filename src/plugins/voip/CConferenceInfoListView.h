#pragma once

#include "ConfInfoData.h"

#include <QList>
#include <QListView>
#include <QMap>
#include <QString>

class CConferenceInfoListViewDelegate;
class CMenuEx;
class CQuellinCardHover;
class QAction;
class QStandardItem;
class QStandardItemModel;

// The stored voice conferences on the first page of the conference window,
// newest first: one row per record with the creator, the duration and the
// creation time. The list never changes the store itself; opening a
// record's detail, calling again and deleting leave it as signals.
class CConferenceInfoListView : public QListView
{
    Q_OBJECT

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        HeadRole = Qt::UserRole + 2,
        ConfIdRole = Qt::UserRole + 8,
        // Written by the delegate on every paint of the row.
        HeadRectRole = Qt::UserRole + 10,
        CreatorIdRole = Qt::UserRole + 90,
        ConnectedRole = Qt::UserRole + 143,
        // Written by the delegate; empty unless the detail glyph is shown,
        // which only a hovered row of a connected record has.
        DetailRectRole = Qt::UserRole + 144,
        CreatTimeRole = Qt::UserRole + 150,
        DurationRole = Qt::UserRole + 151,
        OwnConferenceRole = Qt::UserRole + 152,
    };

    static constexpr int kCardDelayMs = 500;

    explicit CConferenceInfoListView(QWidget *parent = nullptr);

    // Appends the records' rows in the given order.
    void setConfInfoList(const QList<ConfInfoData> &list);
    // Shows one more record on top; a record without id or one already
    // shown changes nothing.
    void addConfInfo(const ConfInfoData &info);
    void deleteConfInfo(const QString &strConfID);

    // Where a menu of the given size opens for the cursor: above and to the
    // left of it where it would otherwise run past the available area.
    static QPoint menuPosition(const QPoint &cursor, const QSize &menuSize, const QRect &available);

signals:
    void signal_ShowConfDetail(QString strConfID);
    void signal_ReCallConf(QString strConfID);
    void signal_DeleteConfInfo(QString strConfID);

public slots:
    void slot_selectAction(QAction *pAction);
    void slot_ShowSign();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QStandardItem *createConfItem(const ConfInfoData &info) const;
    void showMenuFor(const QStandardItem *item);

    CConferenceInfoListViewDelegate *m_delegate;
    QStandardItemModel *m_model;
    QMap<QString, QStandardItem *> m_rowsByConfId;
    QString m_selectedConfId;
    CMenuEx *m_menu;
    QAction *m_callAgainAction;
    QAction *m_deleteAction;
    CQuellinCardHover *m_cardHover;
};
