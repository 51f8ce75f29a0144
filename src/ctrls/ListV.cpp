/*
 * A list view whose height follows its row count. In mode 0, m_mode has it report clicks with the
 * row's text; in mode 1, presses and tool tips over a reply row are mapped to that row's text,
 * edit and delete areas. Rows are QStandardItems that hold their text under a role chosen by the
 * caller. The delegate draws them, and its static area functions give the rectangles that
 * pressReplyRow and replyToolTip test.
 */
#include "ListV.h"

#include "DpiScale.h"
#include "ListvDelegate.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QToolTip>

namespace {

const int ListV_rowHeight = 30;

} // namespace

ListV::ListV(QWidget *parent)
    : QListView(parent)
    , m_model(new QStandardItemModel(this))
{
    setItemDelegateForColumn(0, new ListvDelegate(this));
    setStyleSheet(dpiScaleStyleSheet(
        QStringLiteral("QListView{border-radius:2px;border: 1px solid %1;font-size:12px;font-family:Microsoft YaHei; }"
                       "QListView::item{height:30px;}")
            .arg(QStringLiteral("#e0e0e0"))));
    setModel(m_model);
    // Starts collapsed; each insertion makes it taller through fitHeightToRows.
    setFixedHeight(0);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
}

void ListV::addItem(const QString &text, int role)
{
    insertItem(m_model->rowCount(), text, role);
}

void ListV::insertItem(int row, const QString &text, int role)
{
    auto *item = new QStandardItem;
    item->setData(text, role);
    m_model->insertRow(row, item);
    fitHeightToRows();
}

void ListV::fitHeightToRows()
{
    // For example, three rows give 90 pixels before dpiScaleInt, matching the 30px item height in
    // the style sheet.
    setFixedHeight(dpiScaleInt(m_model->rowCount() * ListV_rowHeight));
}

void ListV::mousePressEvent(QMouseEvent *event)
{
    // The base handler runs first, so currentIndex() already points at the pressed row when the
    // signals carry it.
    QListView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    if (m_mode == 0) {
        m_clickedText = index.data(m_role).toString();
        emit clicked(currentIndex());
    } else if (m_mode == 1) {
        pressReplyRow(index, event->pos());
    }
}

void ListV::pressReplyRow(const QModelIndex &index, const QPoint &pos)
{
    const QString text = index.data(m_role).toString();
    // The add and cannot-add placeholder rows skip the area tests: the add row reports an edit
    // press anywhere on it, and the cannot-add row reports nothing.
    if (text == QObject::tr("addnewreply")) {
        emit signal_pressEditArea(currentIndex());
        return;
    }
    if (text == QObject::tr("notaddnewreply"))
        return;
    const QRect row = visualRect(index);
    if (ListvDelegate::replyTextArea(row).contains(pos))
        emit signal_pressTextArea(currentIndex());
    if (ListvDelegate::replyEditArea(row).contains(pos))
        emit signal_pressEditArea(currentIndex());
    // A row that has any DeleteMarkerRole data offers no delete.
    if (ListvDelegate::replyDeleteArea(row).contains(pos) && index.data(DeleteMarkerRole).toString().isEmpty())
        emit signal_pressThrowArea(currentIndex());
}

void ListV::mouseMoveEvent(QMouseEvent *event)
{
    QListView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    // Mode 0 shows the row's own text as the tip; any mode other than 0 or 1 shows nothing.
    const QString tip = m_mode == 0 ? index.data(m_role).toString()
        : m_mode == 1               ? replyToolTip(index, event->pos())
                                    : QString();
    if (!tip.isEmpty())
        QToolTip::showText(event->globalPos(), tip, this);
}

QString ListV::replyToolTip(const QModelIndex &index, const QPoint &pos) const
{
    const QString text = index.data(m_role).toString();
    if (text == QObject::tr("addnewreply"))
        return text;
    if (text == QObject::tr("notaddnewreply"))
        return QObject::tr("cannotadd");
    const QRect row = visualRect(index);
    if (ListvDelegate::replyTextArea(row).contains(pos))
        return index.data(ReplyRole).toString();
    if (ListvDelegate::replyEditArea(row).contains(pos))
        return QObject::tr("edit");
    if (ListvDelegate::replyDeleteArea(row).contains(pos) && index.data(DeleteMarkerRole).toString().isEmpty())
        return QObject::tr("discard");
    return QString();
}
