#pragma once

#include <QObject>

class QWidget;

// Shows a list's scroll bar in its hover style while the mouse is over the
// list and in its thin idle style otherwise. The style sheet goes to the
// list itself, or to another widget (its scroll bar) where the list's own
// style sheet must stay as it is.
class CScrollBarHover : public QObject
{
    Q_OBJECT

public:
    // Owned by the list.
    static CScrollBarHover *install(QWidget *list, QWidget *styled = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CScrollBarHover(QWidget *list, QWidget *styled);

    QWidget *m_styled;
};
