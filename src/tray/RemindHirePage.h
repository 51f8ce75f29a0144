#pragma once

#include <QPixmap>
#include <QWidget>

// The work-anniversary card: the card's picture from the program's
// resources, painted over the whole page.
class RemindHirePage : public QWidget
{
    Q_OBJECT

public:
    explicit RemindHirePage(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
};
