/*
 * Sets a DPI-scaled 12-pixel font and a skin style sheet, then refreshes that sheet from the
 * current skin through a filter on its own Enter and Leave events. The context menu is rebuilt on
 * each request by createContextMenu, which enables its entries from the selection, the clipboard
 * and the document as they stand at that moment. Its paste entry goes through slot_menuPaste,
 * which either pastes or emits signal_paste.
 */
#include "CTextEditEx.h"

#include "CMenuEx.h"
#include "CommonFun.h"
#include "DpiScale.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QTextDocumentFragment>

CTextEditEx::CTextEditEx(QWidget *parent)
    : QTextEdit(parent)
{
    QFont font = this->font();
    font.setPixelSize(dpiScaleInt(12));
    setFont(font);
    updateStyle();
    installEventFilter(this);
}

void CTextEditEx::updateStyle()
{
    const SysUIData skin = CommonFun::getSysUIData();
    // Only the background and border colours come from the skin; the text colour is a fixed dark
    // grey.
    m_strStyleSheet = QStringLiteral("QTextEdit{border-radius:2px;background-color:%1;border:1px solid %2;color:%3;}")
                          .arg(skin.getEditBgColor(), skin.getEditBorderColor(), QStringLiteral("#333333"))
        + QStringLiteral("QTextEdit::hover{border: 1px solid %1;}").arg(skin.getEditHoverBorderColor());
    setStyleSheet(m_strStyleSheet);
}

bool CTextEditEx::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        if (!m_bKeepStyle)
            updateStyle();
        // Crossings are consumed even while the style is kept.
        return true;
    }
    return QTextEdit::eventFilter(watched, event);
}

bool CTextEditEx::hasTextSelection() const
{
    // A selection of images alone has nothing to cut or copy as text.
    QString selected = textCursor().selection().toPlainText();
    // Images in a selection become object replacement characters in the plain text; removing them
    // leaves only the real text.
    selected.remove(QChar::ObjectReplacementCharacter);
    return !selected.isEmpty();
}

void CTextEditEx::slot_menuPaste()
{
    if (m_bPasteBySignal)
        emit signal_paste();
    else
        paste();
}

CMenuEx *CTextEditEx::createContextMenu()
{
    const bool selection = hasTextSelection();
    const QMimeData *clipboard = QApplication::clipboard()->mimeData();
    // Paste is enabled only when the clipboard offers text or HTML; when it has no content at all,
    // paste is disabled.
    const bool canPaste = clipboard && (clipboard->hasText() || clipboard->hasHtml());
    const bool hasContent = !document()->isEmpty();

    auto *menu = new CMenuEx(this);
    menu->setMenuStyle(2);
    const auto add = [menu](const QString &text, const QKeySequence &shortcut, bool enabled) {
        QAction *action = menu->addAction(text);
        action->setShortcut(shortcut);
        action->setEnabled(enabled);
        return action;
    };
    connect(add(QObject::tr("cut"), QKeySequence::Cut, selection), &QAction::triggered, this,
            &CTextEditEx::cut);
    connect(add(QObject::tr("duplicate"), QKeySequence::Copy, selection), &QAction::triggered, this,
            &CTextEditEx::copy);
    connect(add(QObject::tr("paste"), QKeySequence(), canPaste), &QAction::triggered, this,
            &CTextEditEx::slot_menuPaste);
    connect(add(QObject::tr("clear"), QKeySequence(), hasContent), &QAction::triggered, this,
            &CTextEditEx::clear);
    connect(add(QObject::tr("allSelect"), QKeySequence::SelectAll, hasContent), &QAction::triggered, this,
            &CTextEditEx::selectAll);
    menu->setContentsMargins(2, 2, 2, 2);
    return menu;
}

void CTextEditEx::contextMenuEvent(QContextMenuEvent *event)
{
    CMenuEx *menu = createContextMenu();
    // exec blocks until the menu closes, so the menu can be deleted right after; any triggered
    // entry has already run by then.
    menu->exec(event->globalPos());
    delete menu;
}
