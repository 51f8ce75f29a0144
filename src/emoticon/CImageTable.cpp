/*
 * Shows one emoticon group as a grid of square cells in an icon-mode list view backed by a
 * standard item model, with a second map from image path to cell used for lookups and hover
 * frames. Hovering a cell shows an enlarged preview beside it, animated through a movie for GIF
 * files; leaving the grid or clicking a cell drops it. A left click emits the group name, shortcut
 * and image path. For groups that are not the picker's packs, a right click opens a menu whose
 * delete, move-to-first and move-to-group requests go to the emoticon manager, and the grid
 * changes only once the manager reports success.
 */
#include "CImageTable.h"

#include "BaseDialogEx.h"
#include "CEmoticonGroupKeys.h"
#include "CEmoticonManager.h"
#include "CLogManger.h"
#include "CMenuEx.h"
#include "CScrollBarHover.h"
#include "DpiScale.h"
#include "ImageTableDelegate.h"
#include "ProgramConstants.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QScrollBar>
#include <QStandardItemModel>

namespace {

// Starting cell edge in unscaled pixels, used until setColumnCount computes one from the width.
constexpr int CImageTable_initialCell = 40;
// Edge of the square preview label, DPI-scaled where it is made.
constexpr int CImageTable_preview = 124;
// Pixels kept back from the width before it is split into columns.
constexpr int CImageTable_widthReserve = 5;

} // namespace

CImageTable::CImageTable(QWidget *parent)
    : QListView(parent)
    , m_delegate(new ImageTableDelegate(this))
    , m_model(new QStandardItemModel(this))
    , m_cellSize(dpiScaleInt(CImageTable_initialCell))
{
    setViewMode(QListView::IconMode);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // Static movement with Adjust resize mode keeps the cells fixed and reflows them into rows
    // whenever the view is resized.
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSelectionRectVisible(false);
    setModel(m_model);
    setItemDelegate(m_delegate);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    // The view filters its own events so double-clicks pass through unhandled and mouse moves over
    // the preview label can hide it.
    installEventFilter(this);
    // The thin idle scroll bar until the mouse comes over the grid.
    setStyleSheet(scrollBarHideStyle.text());
    CScrollBarHover::install(this);
    buildMenu();
    connect(m_menu, &QMenu::triggered, this, &CImageTable::slot_triggerAction);
    connect(m_moveToMenu, &QMenu::triggered, this, &CImageTable::slot_moveToGroup);
    connect(this, &QAbstractItemView::clicked, this, &CImageTable::slot_itemClicked);
    connect(CEmoticonManager::instance(), &CEmoticonManager::signal_moveToOtherSuccess, this,
            &CImageTable::slot_moveToOtherSuccess);
}

CImageTable::~CImageTable()
{
    stopMovie();
}

void CImageTable::buildMenu()
{
    m_menu = new CMenuEx(this);
    m_menu->setMenuStyle(2);
    m_deleteAction = new QAction(QObject::tr("expressDel"), this);
    m_deleteAllAction = new QAction(QObject::tr("expressDelAll"), this);
    m_moveToFirstAction = new QAction(QObject::tr("movefirst"), this);
    m_moveToMenu = new CMenuEx(QObject::tr("moveemoto"), this);
    m_menu->addAction(m_moveToFirstAction);
    m_menu->addMenu(m_moveToMenu);
    m_menu->addAction(m_deleteAction);
    m_menu->addAction(m_deleteAllAction);
}

void CImageTable::setGroupName(const QString &group)
{
    m_groupName = group;
}

// The new size reaches only cells appended afterwards, because appendItem copies m_cellSize into
// each size hint. Example at 100% scale, width 405, 8 columns: (405 - 5) / 8 - 1 = 49, and a group
// other than the default or classic pack gets 48. With 0 columns the previous size is kept, but
// the decrement still applies.
void CImageTable::setColumnCount(int columns)
{
    m_columnCount = columns;
    if (columns != 0)
        m_cellSize = (width() - CImageTable_widthReserve) / columns - dpiScaleInt(1);
    if (m_groupName != CEmoticonGroupKeys::key(CEmoticonGroupKeys::DefaultId)
        && m_groupName != CEmoticonGroupKeys::key(CEmoticonGroupKeys::ClassicId))
        --m_cellSize;
}

void CImageTable::setEmoticonList(const QList<EmoticonItem> &items)
{
    // Both the model and the path map are emptied, so cells from an earlier list never mix with
    // the new one.
    clearTable();
    for (const EmoticonItem &item : items)
        appendItem(item);
}

void CImageTable::addEmoticon(const EmoticonItem &item)
{
    appendItem(item);
}

void CImageTable::addEmoticonByPath(const QString &path)
{
    EmoticonItem item;
    item.imagePath = path;
    item.showImagePath = path;
    appendItem(item);
}

void CImageTable::clearTable()
{
    m_model->clear();
    m_keyMap.clear();
}

bool CImageTable::isTableEmpty() const
{
    return m_model->rowCount() == 0;
}

QStringList CImageTable::imagePaths() const
{
    QStringList paths;
    for (int row = 0; row < m_model->rowCount(); ++row)
        paths << m_model->item(row)->data(ImagePathRole).toString();
    return paths;
}

void CImageTable::appendItem(const EmoticonItem &emoticon)
{
    auto *item = new QStandardItem;
    // The shown picture falls back to imagePath when no separate display path is given; the path
    // kept for clicks and menus is always imagePath.
    item->setData(emoticon.showImagePath.isEmpty() ? emoticon.imagePath : emoticon.showImagePath, DisplayImageRole);
    item->setData(emoticon.imagePath, ImagePathRole);
    item->setData(emoticon.shortcut, ShortcutRole);
    item->setData(int(Qt::AlignVCenter), Qt::TextAlignmentRole);
    item->setSizeHint(QSize(m_cellSize, m_cellSize));
    item->setData(true, HoverFrameRole);
    // A tooltip appears only for emoticons that have a shortcut; it reads the explanation, a
    // space, then the shortcut.
    if (!emoticon.shortcut.isEmpty()) {
        item->setToolTip(QStringLiteral("<b style=\"background:white;\">%1</b>")
                             .arg(emoticon.explain + QLatin1Char(' ') + emoticon.shortcut));
    }
    m_model->appendRow(item);
    // For a repeated path, the newest cell takes over the key.
    m_keyMap.insert(emoticon.imagePath, item);
}

// Linear scan that returns the first cell in row order with this path, or null.
QStandardItem *CImageTable::itemForPath(const QString &imagePath) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->item(row)->data(ImagePathRole).toString() == imagePath)
            return m_model->item(row);
    }
    return nullptr;
}

void CImageTable::removeCell(const QString &imagePath)
{
    QStandardItem *item = itemForPath(imagePath);
    if (!item)
        return;
    // The key is dropped before the row goes, so it never points at a deleted item.
    m_keyMap.remove(imagePath);
    m_model->removeRow(item->row());
    // Another cell of the same picture keeps the key.
    if (QStandardItem *other = itemForPath(imagePath))
        m_keyMap.insert(imagePath, other);
}

// ---- Preview ---------------------------------------------------------------

void CImageTable::stopMovie()
{
    // Stops the animated preview and frees it; the label itself is left alone.
    if (m_movie) {
        m_movie->stop();
        delete m_movie;
    }
}

// The label is deleted later rather than at once because this can run inside its own event
// handling; clearing the pointer makes the next hover build a fresh one.
void CImageTable::endPreview()
{
    stopMovie();
    if (m_previewLabel) {
        m_previewLabel->hide();
        m_previewLabel->deleteLater();
        m_previewLabel = nullptr;
    }
}

// Turns the hover frames off and repaints at once instead of waiting for the next paint.
void CImageTable::stopPreview()
{
    endPreview();
    setHoverFrames(false);
    repaint();
}

void CImageTable::setHoverFrames(bool on)
{
    // Only cells held in the path map are updated.
    for (QStandardItem *item : qAsConst(m_keyMap))
        item->setData(on, HoverFrameRole);
}

void CImageTable::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    // Off any cell the label is just hidden and kept, so moving back onto a cell reuses it.
    if (!index.isValid()) {
        stopMovie();
        if (m_previewLabel)
            m_previewLabel->hide();
        return;
    }
    showPreviewAt(index);
}

void CImageTable::showPreviewAt(const QModelIndex &index)
{
    QStandardItem *item = m_model->itemFromIndex(index);
    if (!item)
        return;
    stopMovie();
    // The cell rectangle is read from the item's CellRectRole data, not from the view's geometry.
    const QRect cell = item->data(CellRectRole).toRect();
    const QString path = item->data(ImagePathRole).toString();
    if (!m_previewLabel) {
        m_previewLabel = new QLabel(this);
        m_previewLabel->setFixedSize(dpiScaleSize(QSize(CImageTable_preview, CImageTable_preview)));
        m_previewLabel->setAlignment(Qt::AlignCenter);
        m_previewLabel->setFrameShape(QFrame::Box);
        m_previewLabel->setStyleSheet(
            QStringLiteral("QLabel{background-color: %1;border-width: 1px;border-style: solid;border-color:#eaeaea;}")
                .arg(QStringLiteral("#ffffff")));
        m_previewLabel->installEventFilter(this);
        m_previewLabel->setMouseTracking(true);
    }
    placePreview(cell);
    if (QFileInfo(path).suffix() == QLatin1String("gif")) {
        if (!m_movie) {
            m_movie = new QMovie(this);
            connect(m_movie, &QMovie::frameChanged, this, &CImageTable::slot_frameChanged);
        }
        m_movie->setFileName(path);
        // CacheNone keeps no decoded frames in memory; each frame is sent through
        // slot_frameChanged, which scales it to fit.
        m_movie->setCacheMode(QMovie::CacheNone);
        m_movie->start();
    } else {
        QPixmap pixmap(path);
        // Pictures are only shrunk to fit the label, keeping their aspect ratio; smaller ones keep
        // their own size.
        if (pixmap.width() > m_previewLabel->width() || pixmap.height() > m_previewLabel->height())
            pixmap = pixmap.scaled(m_previewLabel->size(), Qt::KeepAspectRatio, Qt::FastTransformation);
        // An unreadable file yields a null pixmap, so the method returns before show() and nothing
        // new is displayed.
        if (pixmap.width() == 0 && pixmap.height() == 0)
            return;
        m_previewLabel->setPixmap(pixmap);
    }
    m_previewLabel->show();
}

// The preferred spot puts the label's top-left at the cell's right edge and vertical middle.
// Otherwise each axis flips on its own. Example with a 400x300 view, a 124-pixel label and cell
// (300,200,48,48): right 348, middle 224; 348 + 124 > 400 gives x = 300 - 124 = 176, and 224 + 124
// > 300 gives y = 224 - 124 = 100.
void CImageTable::placePreview(const QRect &cell)
{
    const QSize label = m_previewLabel->size();
    const int right = cell.x() + cell.width();
    const int middle = cell.y() + cell.height() / 2;
    if (middle + label.height() < height() && right + label.width() < width()) {
        m_previewLabel->move(right, middle);
        return;
    }
    const int x = right + label.width() <= width() ? right : cell.x() - label.width();
    const int y = middle + label.height() <= height() ? middle : middle - label.height();
    m_previewLabel->move(x, y);
}

void CImageTable::slot_frameChanged(int)
{
    // The movie can report a frame after a failed load; an invalid movie leaves the label
    // unchanged.
    if (!m_movie || !m_movie->isValid())
        return;
    QPixmap pixmap = m_movie->currentPixmap();
    if (!m_previewLabel)
        return;
    if (pixmap.width() > m_previewLabel->width() || pixmap.height() > m_previewLabel->height())
        pixmap = pixmap.scaled(m_previewLabel->size(), Qt::KeepAspectRatio, Qt::FastTransformation);
    m_previewLabel->setPixmap(pixmap);
}

void CImageTable::leaveEvent(QEvent *event)
{
    // Leaving the grid destroys the preview outright, unlike a move onto empty space, which only
    // hides it.
    endPreview();
    QListView::leaveEvent(event);
}

void CImageTable::enterEvent(QEvent *event)
{
    QListView::enterEvent(event);
}

void CImageTable::showEvent(QShowEvent *event)
{
    // Each time the grid is shown, hover frames are switched back on after stopPreview turned them
    // off.
    setHoverFrames(true);
    repaint();
    QListView::showEvent(event);
}

bool CImageTable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::MouseButtonDblClick)
        return false;
    // Hiding the label when the mouse moves onto it lets the move reach the cells underneath, so
    // the preview cannot block the grid.
    if (m_previewLabel && watched == m_previewLabel && event->type() == QEvent::MouseMove) {
        // The preview never keeps the mouse over itself.
        m_previewLabel->hide();
        return false;
    }
    return QListView::eventFilter(watched, event);
}

// ---- Clicks and menu -------------------------------------------------------

void CImageTable::slot_itemClicked(const QModelIndex &index)
{
    // The preview goes before the choice is announced, so nothing stays over the grid when the
    // picker reacts.
    endPreview();
    emit signal_selectEmoticon(m_groupName, index.data(ShortcutRole).toString(), index.data(ImagePathRole).toString());
}

// Left empty so a double-click neither edits nor emits doubleClicked; the first click of the pair
// has already selected.
void CImageTable::mouseDoubleClickEvent(QMouseEvent *)
{
}

bool CImageTable::hasMenu() const
{
    return !CEmoticonGroupKeys::isPickerPack(m_groupName);
}

void CImageTable::mouseReleaseEvent(QMouseEvent *event)
{
    // Only right-button releases open the menu; every other release goes to the base class, which
    // emits clicked.
    if (event->button() != Qt::RightButton) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    if (!hasMenu())
        return;
    const QModelIndex index = indexAt(event->pos());
    if (!m_model->itemFromIndex(index)) {
        CLogManger::instance()->setLevel(4).setSource(QStringLiteral("Emoticon\\ImageTable"))
            << "CImageTable::mouseReleaseEvent : item is null!" << "\n";
        return;
    }
    // The menu opens only for a cell with a non-empty image path, since every action works on
    // m_currentKey.
    if (prepareMenuFor(index.row()) && !m_currentKey.isEmpty())
        m_menu->exec(QCursor::pos());
    QListView::mouseReleaseEvent(event);
}

bool CImageTable::prepareMenuFor(int row)
{
    QStandardItem *item = m_model->item(row);
    if (!hasMenu() || !item)
        return false;
    m_currentRow = row;
    m_moveToFirstAction->setEnabled(row != 0);
    // Targets are the self-defined group followed by the manager's groups. Example: with no user
    // groups the list holds one name and the submenu is disabled; otherwise it is rebuilt on every
    // right click without the current group.
    m_moveTargets = QStringList{CEmoticonGroupKeys::selfDefineKey()} + CEmoticonManager::instance()->getGroupList();
    if (m_moveTargets.size() == 1) {
        m_moveToMenu->setEnabled(false);
    } else {
        m_moveToMenu->setEnabled(true);
        m_moveToMenu->clear();
        for (const QString &target : qAsConst(m_moveTargets)) {
            if (target != m_groupName)
                m_moveToMenu->addAction(new QAction(target, m_moveToMenu));
        }
    }
    m_currentKey = item->data(ImagePathRole).toString();
    return true;
}

void CImageTable::slot_triggerAction(QAction *pAction)
{
    stopMovie();
    CEmoticonManager *manager = CEmoticonManager::instance();
    if (pAction == m_deleteAction) {
        // The cell goes only once the manager has taken the request.
        if (manager->deleteEmoticon(m_groupName, m_currentKey))
            removeCell(m_currentKey);
        m_currentKey.clear();
        m_currentRow = 0;
    } else if (pAction == m_deleteAllAction) {
        BaseDialogEx dialog(this, QObject::tr("tip"), QObject::tr("delSelfDefineExpression"), 180, 14, 0);
        // The table is cleared only on OK and a successful delete, but signal_deleteAllEmotion is
        // emitted whatever the answer.
        if (dialog.execDialog() == BaseDialogEx::OkResult && manager->deleteAllEmoticon(m_groupName))
            clearTable();
        emit signal_deleteAllEmotion();
    } else if (pAction == m_moveToFirstAction) {
        QStandardItem *item = itemForPath(m_currentKey);
        if (item && manager->moveEmoticonToFirst(m_groupName, m_currentKey))
            m_model->insertRow(0, m_model->takeRow(item->row()));
    }
}

void CImageTable::slot_moveToGroup(QAction *pAction)
{
    // The action is matched to a target by its text; the cell is not removed here but in
    // slot_moveToOtherSuccess once the manager reports the move.
    for (const QString &target : qAsConst(m_moveTargets)) {
        if (target == pAction->text())
            CEmoticonManager::instance()->moveEmoticonToGroup(m_groupName, target, m_currentKey);
    }
}

void CImageTable::slot_moveToOtherSuccess(bool bSuccess, QString strGroup, QString strImagePath)
{
    // Every table hears the manager's signal; only the one showing the source group removes the
    // cell.
    if (bSuccess && strGroup == m_groupName)
        removeCell(strImagePath);
}
