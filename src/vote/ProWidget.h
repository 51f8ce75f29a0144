#pragma once

#include <QString>
#include <QWidget>

// The thin bar of a vote option's share of the votes: the filled part from
// the left, the rest in a lighter colour, optionally inside a one-pixel
// outline in the skin's main colour. It draws no text and has no size of
// its own; the option row places it.
class ProWidget : public QWidget
{
    Q_OBJECT

public:
    // States the rows use: 1 and 4 draw green, every other value grey.
    explicit ProWidget(QWidget *parent = nullptr);

    // Keeps the fraction, takes the state's colours and repaints at once.
    void setValue(int state, float fraction);
    // Draws the outline or not, and repaints at once.
    void setChecked(bool outlined);
    // Keeps the fraction; the next repaint shows it.
    void setFraction(float fraction) { m_fraction = fraction; }

    float fraction() const { return m_fraction; }
    bool isChecked() const { return m_outlined; }
    QString fillColour() const { return m_fillColour; }
    QString restColour() const { return m_restColour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    float m_fraction = 0;
    QString m_restColour;
    QString m_fillColour;
    bool m_outlined = false;
};
