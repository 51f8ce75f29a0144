#include "RemindHirePage.h"

#include "DpiScale.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

// Scaled once: the card never changes size while the program runs.
QSize RemindHirePage_size()
{
    static const QSize size(dpiScaleInt(880), dpiScaleInt(610));
    return size;
}

} // namespace

RemindHirePage::RemindHirePage(QWidget *parent)
    : QWidget(parent)
    , m_pixmap(QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/images/Reminder/hirePage.png"))
{
    setFixedSize(RemindHirePage_size());
}

void RemindHirePage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(QRect(QPoint(0, 0), RemindHirePage_size()), m_pixmap);
}
