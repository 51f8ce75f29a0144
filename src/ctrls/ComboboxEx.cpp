/*
 * Builds a read-only QLineEdit with an arrow button laid inside its right edge, plus a separate
 * ListV popup window whose QStandardItemModel holds the rows. Presses on the edit and clicks on
 * the arrow toggle the popup below the edit. A row chosen by a click or by a reply row's text area
 * goes through choose(), which stores it in m_keptIndex, closes the list, shows the text elided
 * and emits the QComboBox-style signals. currentText() reads m_keptIndex while currentIndex()
 * reads the view's current index, so the two can differ. The event filter elides the shown text
 * again whenever the edit is resized.
 */
#include "ComboboxEx.h"

#include "CChildSignals.h"
#include "CIconButtonEx.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "ListV.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

const int ComboboxEx_arrowGlyph = 0xE63B;

} // namespace

ComboboxEx::ComboboxEx(QWidget *parent)
    : QWidget(parent)
    , m_role(ListV::TextRole)
{
    buildForm();
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::NoFocus);
    // buildForm comes first because the edit it creates is styled, filtered and given the arrow
    // below. connectList comes last because it needs the edit, the arrow and the list.
    createList();
    updateStyle();
    m_lineEdit->setFrame(false);
    m_lineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_lineEdit->setReadOnly(true);
    // The filter sees the edit's presses, which open or close the list, and its resizes, which
    // trigger a fresh elision.
    m_lineEdit->installEventFilter(this);
    createArrow();
    connectList();
}

ComboboxEx::~ComboboxEx()
{
    // The edit still reports its focus loss while the widget goes, and that
    // must not reach the list once it is gone.
    CChildSignals::disconnectFrom(this);
    // A popup window has no parent to take it along; its model and delegate
    // are its children.
    delete m_list;
}

void ComboboxEx::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ComboboxEx"));
    resize(211, 28);
    m_layout = new QHBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_lineEdit->setMinimumSize(0, 28);
    // The height is pinned at 28 pixels; the width follows the layout.
    m_lineEdit->setMaximumSize(QWIDGETSIZE_MAX, 28);
    m_layout->addWidget(m_lineEdit);
}

void ComboboxEx::createList()
{
    // No parent, since a Qt::Popup is its own top-level window; the destructor deletes it.
    m_list = new ListV;
    m_list->setWindowFlags(Qt::Popup);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setMouseTracking(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both bars start hidden; setScrollBarVisible turns the vertical one on.
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setAutoScroll(false);
    m_list->setWordWrap(false);
    m_list->setAutoScrollMargin(8);
    // The filter closes the popup on the presses it receives.
    m_list->installEventFilter(this);
}

void ComboboxEx::createArrow()
{
    const QSize size = dpiScaleSize(QSize(20, 20));
    m_arrowBtn = new CIconButtonEx(this);
    // Sized for the screen here: without a name, the window's scaling pass
    // leaves it alone.
    m_arrowBtn->setObjectName(QString());
    m_arrowBtn->setFixedSize(size);
    m_arrowBtn->setCursor(Qt::ArrowCursor);
    m_arrowBtn->setIconInfo(QString(QChar(ComboboxEx_arrowGlyph)), 8, 0);
    m_arrowBtn->setEnabled(true);
    // A layout inside the edit itself: the stretch pushes the arrow to the right end, 1 pixel in
    // from the border.
    auto *layout = new QHBoxLayout(m_lineEdit);
    layout->setContentsMargins(0, 0, 1, 0);
    layout->addStretch();
    layout->addWidget(m_arrowBtn);
    // A right text margin as wide as the arrow keeps the text from running under it;
    // visibleTextWidth subtracts the margin again.
    m_lineEdit->setTextMargins(0, 1, size.width(), 1);
}

void ComboboxEx::connectList()
{
    // editingFinished lines the list's current row up with the edit's text, the arrow toggles the
    // popup, and the list's own signals map to the combo's slots.
    connect(m_lineEdit, &QLineEdit::editingFinished, this, &ComboboxEx::slot_editingFinished);
    connect(m_arrowBtn, &CIconButtonEx::clicked, this, &ComboboxEx::slot_listViewShow);
    connect(m_list, &QAbstractItemView::clicked, this, &ComboboxEx::slot_clicked);
    connect(m_list, &QAbstractItemView::activated, this, &ComboboxEx::slot_activated);
    connect(m_list, &QAbstractItemView::entered, this, &ComboboxEx::slot_hovered);
    connect(m_list, &ListV::signal_pressEditArea, this, &ComboboxEx::slot_pressEditArea);
    connect(m_list, &ListV::signal_pressThrowArea, this, &ComboboxEx::slot_pressThrowArea);
    connect(m_list, &ListV::signal_pressTextArea, this, &ComboboxEx::slot_pressTextArea);
}

void ComboboxEx::updateStyle()
{
    // The font and colours are read again on each call, from CommonFun::getSysUIData() as it is at
    // that moment; enterEvent and leaveEvent both call this.
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(dpiScaleInt(12));
    m_lineEdit->setFont(font);
    const SysUIData skin = CommonFun::getSysUIData();
    // The selector #lineEdit matches the object name set in buildForm, so renaming the edit drops
    // this style.
    m_lineEdit->setStyleSheet(
        QStringLiteral("QLineEdit#lineEdit{border-radius:2px;background-color:%1;border:1px solid %2;}")
            .arg(skin.getEditBgColor(), skin.getEditBorderColor())
        + QStringLiteral("QLineEdit#lineEdit::hover{border: 1px solid %1;}").arg(skin.getEditHoverBorderColor()));
}

void ComboboxEx::setTextRole(const QVariant &role)
{
    // Every later read and write of row texts uses this role. A variant that is not a number gives
    // 0.
    m_role = role.toInt();
    m_list->setRole(m_role);
}

void ComboboxEx::addItem(const QString &text, const QVariant &role)
{
    // Each add resets the text role for the whole combo, not just for this row.
    setTextRole(role);
    m_list->addItem(text, m_role);
}

int ComboboxEx::addItems(const QStringList &texts)
{
    for (const QString &text : texts)
        addItem(text, ListV::TextRole);
    // Returns texts.size(), so an empty list adds nothing and returns 0.
    return texts.size();
}

void ComboboxEx::insertItem(int index, const QString &text, const QVariant &role)
{
    setTextRole(role);
    // The index is clamped into 0..count(): in a 4-row list, -3 inserts at the front and 99
    // appends at 4.
    m_list->insertItem(qBound(0, index, count()), text, m_role);
}

void ComboboxEx::removeItem(int index)
{
    // Out-of-range rows are ignored, here and in removeItemsFrom.
    if (index < 0 || index >= count())
        return;
    m_list->standardModel()->removeRow(index);
    // Unlike removeItemsFrom, this fits the list's height to the remaining rows.
    m_list->fitHeightToRows();
}

void ComboboxEx::removeItemsFrom(int index)
{
    if (index < 0 || index >= count())
        return;
    // Removes count() - index rows: from index 2 in a 5-row list, that is rows 2, 3 and 4.
    m_list->standardModel()->removeRows(index, count() - index);
}

int ComboboxEx::count() const
{
    // The rows of the list's model; the combo keeps no copy of them.
    return m_list->standardModel()->rowCount();
}

int ComboboxEx::currentIndex() const
{
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() ? current.row() : 0;
}

QString ComboboxEx::currentText() const
{
    // With m_keptIndex at -1 the model index is invalid, so the text is empty.
    return itemText(m_keptIndex);
}

QString ComboboxEx::itemText(int row) const
{
    return itemData(row, m_role).toString();
}

QVariant ComboboxEx::itemData(int row, int role) const
{
    // Reads from the column the list shows (setModelColumn). A row out of range gives a null
    // QVariant.
    return m_list->standardModel()->index(row, m_list->modelColumn()).data(role);
}

bool ComboboxEx::setItemData(int row, const QVariant &value, int role)
{
    const QModelIndex index = m_list->standardModel()->index(row, m_list->modelColumn());
    // An invalid row returns false without touching the model.
    return index.isValid() && m_list->standardModel()->setData(index, value, role);
}

void ComboboxEx::setItemText(int row, const QString &text)
{
    // Also under the text role: the list paints and the combo reads the
    // row texts from there.
    setItemData(row, text, Qt::EditRole);
    setItemData(row, text, m_role);
}

int ComboboxEx::findData(const QVariant &value, int role, Qt::MatchFlags flags) const
{
    QStandardItemModel *model = m_list->standardModel();
    // Searches from row 0 and stops at the first hit; -1 when no row matches.
    const QModelIndexList found = model->match(model->index(0, m_list->modelColumn()), role, value, 1, flags);
    return found.isEmpty() ? -1 : found.first().row();
}

int ComboboxEx::findText(const QString &text, Qt::MatchFlags flags) const
{
    return findData(text, m_role, flags);
}

void ComboboxEx::setListHeight(int height)
{
    // Heights up to 150 get 2 border pixels, and anything higher is capped at 152, before DPI
    // scaling. 90 gives 92 and 400 gives 152.
    m_list->setFixedHeight(height <= 150 ? dpiScaleInt(height + 2) : dpiScaleInt(152));
}

void ComboboxEx::setScrollBarVisible(bool visible)
{
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (visible)
        m_list->setAutoScroll(true);
    m_list->setVerticalScrollBarPolicy(visible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void ComboboxEx::setListMode(int mode)
{
    m_list->setMode(mode);
}

void ComboboxEx::setEnabled(bool on)
{
    m_arrowBtn->setEnabled(on);
}

void ComboboxEx::setText(const QString &text)
{
    // Clearing m_shownText keeps the resize filter from eliding this text.
    m_shownText.clear();
    m_lineEdit->setText(text);
}

void ComboboxEx::setMaxLength(int length)
{
    m_lineEdit->setMaxLength(length);
}

void ComboboxEx::setFrame(bool on)
{
    m_lineEdit->setFrame(on);
}

void ComboboxEx::setFont(const QFont &font)
{
    m_lineEdit->setFont(font);
    m_list->setFont(font);
}

void ComboboxEx::setFixedWidth(int width)
{
    m_lineEdit->setFixedWidth(width);
    QWidget::setFixedWidth(width);
}

QAbstractItemView *ComboboxEx::view() const
{
    return m_list;
}

QAbstractItemModel *ComboboxEx::model() const
{
    return m_list->model();
}

QAbstractItemDelegate *ComboboxEx::itemDelegate() const
{
    // Only column 0's delegate is returned, which is null when that column has none of its own.
    return m_list->itemDelegateForColumn(0);
}

QModelIndex ComboboxEx::rootIndex() const
{
    return m_list->rootIndex();
}

int ComboboxEx::columnCount() const
{
    return m_list->model()->columnCount();
}

void ComboboxEx::setModelColumn(int column)
{
    m_list->setModelColumn(column);
}

void ComboboxEx::clear()
{
    // m_keptIndex stays, so currentText() gives an empty string, or the text of whatever row later
    // takes that index.
    m_list->standardModel()->removeRows(0, count());
}

void ComboboxEx::clearEditText()
{
    m_shownText.clear();
    m_lineEdit->clear();
    // At -1, currentText() is empty. The list's current row is untouched, so currentIndex() does
    // not change.
    m_keptIndex = -1;
}

void ComboboxEx::setCurrentIndex(int index)
{
    // There is no range check: an index past the last row shows an empty text.
    m_list->setCurrentIndex(m_list->standardModel()->index(index, m_list->modelColumn()));
    m_keptIndex = index;
    showElided(itemText(index));
}

void ComboboxEx::setEditText(const QString &text)
{
    // m_keptIndex does not change, so currentText() still reports the chosen row.
    showElided(text);
}

int ComboboxEx::visibleTextWidth() const
{
    // Builds the edit's contents rect the way its style does, from a frame option for the edit,
    // and then removes the text margins.
    QStyleOptionFrame option;
    option.initFrom(m_lineEdit);
    option.rect = m_lineEdit->rect();
    option.lineWidth =
        m_lineEdit->hasFrame() ? m_lineEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, m_lineEdit)
                               : 0;
    const QRect contents = m_lineEdit->style()->subElementRect(QStyle::SE_LineEditContents, &option, m_lineEdit);
    const QMargins margins = m_lineEdit->textMargins();
    // QLineEdit keeps two pixels free on either side of its text, and
    // scrolls unless the text leaves room for a pixel and the cursor.
    const int cursor = m_lineEdit->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, m_lineEdit);
    // A 211-pixel contents rect with margins 0 and 20 and a 1-pixel cursor gives 211 - 0 - 20 - 4
    // - 1 - 1 = 185.
    return contents.width() - margins.left() - margins.right() - 2 * 2 - 1 - cursor;
}

void ComboboxEx::showElided(const QString &text)
{
    m_shownText = text;
    fitShownText();
}

void ComboboxEx::fitShownText()
{
    // Elides with an ellipsis at the right, and a text that fits is set unchanged. m_elidedText
    // lets the filter tell whether the edit still shows this text.
    m_elidedText = m_lineEdit->fontMetrics().elidedText(m_shownText, Qt::ElideRight, visibleTextWidth());
    m_lineEdit->setText(m_elidedText);
}

void ComboboxEx::choose(int row, const QString &text)
{
    m_keptIndex = row;
    m_list->hide();
    showElided(text);
    // The tool tip holds the full text, which the edit may show elided.
    m_lineEdit->setToolTip(text);
    // Both overloads of currentIndexChanged and activated fire, even when the row is the one
    // already kept.
    emit currentIndexChanged(row);
    emit currentIndexChanged(text);
    emit activated(row);
    emit activated(text);
}

void ComboboxEx::slot_clicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // Read under the combo's text role, the same role itemText uses.
    const QString text = index.data(m_role).toString();
    // The disabled add row of the reply mode cannot be chosen.
    if (text == QObject::tr("notaddnewreply"))
        return;
    choose(index.row(), text);
}

void ComboboxEx::slot_pressTextArea(const QModelIndex &index)
{
    if (index.isValid())
        choose(index.row(), index.data(ListV::ReplyRole).toString());
}

void ComboboxEx::slot_activated(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // Unlike choose(), this does not touch m_keptIndex or the shown text; it only closes the list
    // and reports the row.
    m_list->hide();
    emit activated(index.row());
    emit activated(itemText(index.row()));
}

void ComboboxEx::slot_hovered(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // Fires for each row the mouse enters, since createList turned on the list's mouse tracking.
    emit highlighted(index.row());
    emit highlighted(itemText(index.row()));
}

void ComboboxEx::slot_pressEditArea(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    QString reply = index.data(ListV::ReplyRole).toString();
    if (reply == QObject::tr("addnewreply"))
        reply.clear();
    emit signal_pressEditArea(index.row(), reply);
}

void ComboboxEx::slot_pressThrowArea(const QModelIndex &index)
{
    if (index.isValid())
        emit signal_pressThrowArea(index.data(ListV::ReplyRole).toString(), index.row());
}

void ComboboxEx::slot_editingFinished()
{
    const QString text = m_lineEdit->text();
    if (text.isEmpty())
        return;
    const int row = findText(text, Qt::MatchExactly);
    // Moves the list's current row only when the text names a row other than the current one;
    // m_keptIndex stays and no signal fires.
    if (row >= 0 && itemText(currentIndex()) != text)
        m_list->setCurrentIndex(m_list->standardModel()->index(row, m_list->modelColumn()));
}

void ComboboxEx::slot_listViewShow()
{
    // A second press while the list is open closes it, so the arrow and the edit act as a toggle.
    if (!m_list->isHidden()) {
        m_list->hide();
        return;
    }
    // Placed at the edit's bottom-left in global coordinates, and made as wide as the whole combo.
    m_list->move(m_lineEdit->mapToGlobal(QPoint(0, m_lineEdit->height())));
    m_list->setFixedWidth(width());
    m_list->adjustSize();
    // Stays hidden when there are no rows or the popup is disabled; adjustSize runs either way.
    m_list->setVisible(count() > 0 && m_popupEnabled);
}

bool ComboboxEx::eventFilter(QObject *watched, QEvent *event)
{
    // A text chosen before the form was laid out was elided to the edit's
    // width at that time; fit it again to the width it has now, unless the
    // edit shows something else meanwhile.
    if (watched == m_lineEdit && event->type() == QEvent::Resize && !m_shownText.isEmpty()
        && m_lineEdit->text() == m_elidedText)
        fitShownText();
    if (event->type() == QEvent::MouseButtonPress) {
        // A press on the edit toggles the list while the arrow is enabled; with the arrow disabled
        // it only closes the list.
        if (watched == m_lineEdit && m_arrowBtn->isEnabled())
            slot_listViewShow();
        // A popup also receives the presses outside it.
        else if (watched == m_lineEdit || watched == m_list)
            m_list->hide();
    }
    return QWidget::eventFilter(watched, event);
}

void ComboboxEx::enterEvent(QEvent *event)
{
    // Reapplies the style on hover so that its current colours take effect.
    updateStyle();
    QWidget::enterEvent(event);
}

void ComboboxEx::leaveEvent(QEvent *event)
{
    updateStyle();
    QWidget::leaveEvent(event);
}
