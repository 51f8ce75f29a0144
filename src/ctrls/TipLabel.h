#pragma once

#include <QLabel>
#include <QSize>
#include <QString>

// A dark speech bubble with white text, its pointer on the top edge 23
// pixels from the left, for hints next to a window's controls. The owner
// creates it hidden, sets the bubble's size and text, places it with its
// top-left corner (the pointer's tip lies at (23, 0) from there) and shows
// and hides it. The label's own QLabel text is not used.
class TipLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TipLabel(QWidget *parent = nullptr);

    // The size of the bubble's box below the pointer, before DPI scaling.
    // The label grows by the pointer's 8 pixels and the outline's last row
    // and column, so the whole bubble shows.
    void setTipSize(const QSize &size);
    QSize tipSize() const { return m_tipSize; }
    // Takes effect at the next paint; no repaint is requested.
    void setTipText(const QString &text);
    QString tipText() const { return m_tipText; }
    // The text as painted: broken into lines that fit the bubble, at most
    // three, the last one ending "..." when the text was cut.
    QString displayText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont tipFont() const;

    QString m_tipText;
    QSize m_tipSize;
};
