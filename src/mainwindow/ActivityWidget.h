#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class QLabel;

// The lucky-bag activity button over the main window's lower right corner.
// The user drags it anywhere inside the main window; a click opens the
// activity page. A press always counts as a click, and a release that ends
// no drag counts once more, so whoever listens must bear repeated signals.
class ActivityWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ActivityWidget(QWidget *parent);

    // Keeps the button at the same distance from the nearer edges after the
    // parent changed size; a distance beyond half the new size is scaled.
    void updatePosition(QWidget *parent);

signals:
    void signal_clickActivityWidget();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupForm();
    void retranslateForm();
    // The position clamped inside the parent rectangle last seen.
    QPoint clampToParent(QPoint position) const;

    QLabel *m_label = nullptr;
    // The press position relative to the top-left corner; null when no drag is under way.
    QPoint m_dragOffset;
    QRect m_parentRect;
    bool m_moved = false;
};
