/*
 * Implements a label whose copy always goes through copyText(). Ctrl+C reaches it through an event
 * filter the label installs on itself, and the copy and select-all actions reach it from a context
 * menu built on first use. The leave and focus-out handlers record the selection before the base
 * handler runs and may put it back afterwards. This keeps a selection alive while the pointer
 * moves away or the menu takes the focus.
 */
#include "MyLabel.h"

#include "CMenuEx.h"
#include "CommonFun.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>

MyLabel::MyLabel(QWidget *parent)
    : QLabel(parent)
{
    setStyleSheet(QStringLiteral("QLabel{font-family:'Microsoft YaHei';}"));
    setTextFormat(Qt::PlainText);
    // The label filters its own events, so Ctrl+C is handled by slot_myCopy and consumed before
    // QLabel sees the key.
    installEventFilter(this);
}

void MyLabel::setTipText(const QString &text)
{
    setToolTip(CommonFun::escapeLessThan(text));
}

QString MyLabel::wrapText(const QString &text, int n)
{
    // For example, "abcdefg" with n 3 gives "abc\ndef\ng"; a text of at most n characters is
    // returned as it is.
    if (n < 1 || text.size() <= n)
        return text;
    QStringList lines;
    for (int start = 0; start < text.size(); start += n)
        lines << text.mid(start, n);
    return lines.join(QLatin1Char('\n'));
}

QString MyLabel::copyText() const
{
    QString text = selectedText().simplified();
    if (m_copyWithoutSpaces)
        text.remove(QLatin1Char(' '));
    return text;
}

void MyLabel::slot_myCopy()
{
    QClipboard *clipboard = QApplication::clipboard();
    if (clipboard->ownsClipboard())
        clipboard->clear();
    clipboard->setText(copyText());
}

void MyLabel::slot_setSelectAll()
{
    // The length is the text's full character count, so the whole text is selected.
    setSelection(0, text().size());
}

bool MyLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_C && key->modifiers().testFlag(Qt::ControlModifier)) {
            slot_myCopy();
            return true;
        }
    }
    return QLabel::eventFilter(watched, event);
}

void MyLabel::createMenu()
{
    // Created on the first context menu and reused after that; the menu is a child of the label.
    m_menu = new CMenuEx(this);
    m_menu->setMenuStyle(2);
    m_copyAction = m_menu->addAction(QObject::tr("duplicate"), this, &MyLabel::slot_myCopy);
    m_copyAction->setShortcut(QKeySequence::Copy);
    m_selectAllAction = m_menu->addAction(QObject::tr("selectAll"), this, &MyLabel::slot_setSelectAll);
    m_selectAllAction->setShortcut(QKeySequence::SelectAll);
}

void MyLabel::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepted: an ignored context menu event would travel on to the
    // parent, which would then show a menu of its own.
    event->accept();
    if (!m_menu)
        createMenu();
    // Copy is offered only while text is selected; select all is always offered.
    m_copyAction->setEnabled(hasSelectedText());
    m_selectAllAction->setEnabled(true);
    m_menu->exec(event->globalPos());
}

void MyLabel::leaveEvent(QEvent *event)
{
    // Captured before the base handler runs; a length of 0 means there was no selection, so
    // nothing is put back.
    const int start = selectionStart();
    const int length = selectedText().size();
    QLabel::leaveEvent(event);
    event->ignore();
    if (length > 0)
        setSelection(start, length);
}

void MyLabel::focusOutEvent(QFocusEvent *event)
{
    const int start = selectionStart();
    const int length = selectedText().size();
    QLabel::focusOutEvent(event);
    event->ignore();
    // The context menu takes the focus while it is open: keep the selection
    // it is about to copy.
    if (m_menu && m_menu->isActiveWindow() && length > 0)
        setSelection(start, length);
    else
        setSelection(0, 0);
}
