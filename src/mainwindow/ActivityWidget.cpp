/*
 * Shows a fixed-size clickable picture that floats over its parent, can be dragged inside it and
 * keeps its place when the parent is resized. A left press inside it records the cursor's offset
 * from the top-left corner, each move then places it under the cursor clamped to m_parentRect, and
 * a left release ends the drag. m_parentRect is the parent's size as last seen, set in the
 * constructor and by updatePosition, so the clamp uses a new parent size only after updatePosition
 * has been called.
 */
#include "ActivityWidget.h"

#include "DpiScale.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

const char activityWidgetPicture[] = "Resources/images/icon/zelk_fudai.png";
const QSize activityWidgetSize(100, 112);

// Where one coordinate goes when the parent's extent changes from before to
// after: the distance to the nearer edge is kept. Returns the new coordinate
// and that distance.
std::pair<int, int> activityWidgetAnchor(int start, int last, int extent, int before, int after)
{
    // Example: before 800, after 1000, widget left 650 and right 749 of extent 100 gives toFarEdge
    // 51 and returns {849, 51}. A left of 30 returns {30, 30}.
    const int toFarEdge = before - last;
    if (start > toFarEdge)
        return {after - toFarEdge - extent, toFarEdge};
    return {start, start};
}

} // namespace

ActivityWidget::ActivityWidget(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    if (parent)
        m_parentRect = parent->rect();
    // The picture is scaled after dpiScaleWidget, so it fits the label at its scaled size.
    dpiScaleWidget(this);
    m_label->setPixmap(QPixmap(QLatin1String(activityWidgetPicture))
                           .scaled(m_label->maximumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ActivityWidget::setupForm()
{
    setObjectName(QStringLiteral("ActivityWidget"));
    resize(activityWidgetSize);
    setMinimumSize(activityWidgetSize);
    setMaximumSize(activityWidgetSize);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setFixedSize(activityWidgetSize);
    m_label->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_label);
    retranslateForm();
}

void ActivityWidget::retranslateForm()
{
    setWindowTitle(QCoreApplication::translate("ActivityWidget", "ActivityWidget"));
}

void ActivityWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateForm();
    QWidget::changeEvent(event);
}

void ActivityWidget::mousePressEvent(QMouseEvent *event)
{
    // Only a left press inside the widget starts a drag; mouseMoveEvent ignores moves while the
    // offset is null.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    emit signal_clickActivityWidget();
}

void ActivityWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragOffset.isNull())
        return;
    const QPoint position = event->globalPos() - m_dragOffset;
    if (position.isNull())
        return;
    move(clampToParent(position));
    // Marks a drag so the release does not count as a click.
    m_moved = true;
}

void ActivityWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_moved)
        emit signal_clickActivityWidget();
    if (event->button() == Qt::LeftButton) {
        // Only a left release ends the drag and clears the moved flag.
        m_dragOffset = QPoint();
        m_moved = false;
    }
}

QPoint ActivityWidget::clampToParent(QPoint position) const
{
    // Example: parent right 799 and width 100 give 699, so the left edge stays within 0 to 699.
    const int rightmost = m_parentRect.right() - width();
    const int lowest = m_parentRect.bottom() - height();
    if (position.x() <= 0)
        position.setX(0);
    if (position.x() >= rightmost)
        position.setX(rightmost);
    if (position.y() <= 0)
        position.setY(0);
    if (position.y() >= lowest)
        position.setY(lowest);
    return position;
}

void ActivityWidget::updatePosition(QWidget *parent)
{
    if (!parent)
        return;
    const QRect after = parent->rect();
    const QRect before = m_parentRect;
    const QRect now = geometry();
    auto [x, dx] = activityWidgetAnchor(now.left(), now.right(), width(), before.width(), after.width());
    auto [y, dy] = activityWidgetAnchor(now.top(), now.bottom(), height(), before.height(), after.height());
    // Far from both edges: keep the place in proportion instead. A parent
    // never seen with a size gives no proportion; the place stays.
    if ((dx > after.width() / 2 || dy > after.height() / 2) && !before.isEmpty()) {
        x = int(now.left() * (float(after.width()) / float(before.width())));
        y = int(now.top() * (float(after.height()) / float(before.height())));
    }
    move(x, y);
    // Stored after the move, so the next resize measures from this size.
    m_parentRect = after;
}
