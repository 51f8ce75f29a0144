#pragma once

#include <QRubberBand>

// The hatched outline the main window shows while the user drags its border:
// a dotted frame five pixels wide around a transparent inside.
class MyRubberBand : public QRubberBand
{
    Q_OBJECT

public:
    // Always a rectangle band: the outline is drawn by hand, whatever shape
    // is asked for.
    MyRubberBand(QRubberBand::Shape shape, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
