#pragma once

#include <QLabel>

// The label on the hot-key conflict notice that leads to the hot-key
// settings: plain text at rest, a link while the pointer is over it. A
// left click reports the label's text and, over the link, also activates
// it (linkActivated with "#").
class HotLabel : public QLabel
{
    Q_OBJECT

public:
    explicit HotLabel(QWidget *parent = nullptr);

signals:
    // The text at the time of the click: the link markup while hovered.
    void signal_clickNameLabel(QString name);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
