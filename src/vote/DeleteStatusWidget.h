#pragma once

#include <QWidget>

class QLabel;

// The notice that a vote has been deleted: a picture over a centred text.
// The details window's deleted page holds one, and a vote card puts one in
// place of its content when its vote turns out deleted.
class DeleteStatusWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DeleteStatusWidget(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    QLabel *m_deleteIconLabel = nullptr;
    QLabel *m_deleteTextLabel = nullptr;
};
