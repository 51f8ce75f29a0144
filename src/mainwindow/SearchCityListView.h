#pragma once

#include <QListView>

// The list of city search results: the row under the pointer becomes the
// current one, and a click on a row reports that city as picked.
class SearchCityListView : public QListView
{
    Q_OBJECT

public:
    explicit SearchCityListView(QWidget *parent = nullptr);

signals:
    // bClickItem: the user clicked the row (the only sender here); owners
    // that pick a city otherwise, by key, say false.
    void signal_AddCity(const QModelIndex &index, bool bClickItem = true);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
