#pragma once

#include <QString>
#include <QTextEdit>

class CMenuEx;

// The library's multi-line text field: a QTextEdit in the skin's edit
// colours whose border turns to the skin's hover colour under the pointer,
// with a context menu of the library's own (cut, copy, paste, clear, select
// all). Owners that paste in their own way turn the menu's paste entry into
// signal_paste.
//
// The edit has no skin-change slot: it takes the current skin again each
// time the pointer enters or leaves it, unless told to keep its style.
class CTextEditEx : public QTextEdit
{
    Q_OBJECT

public:
    explicit CTextEditEx(QWidget *parent = nullptr);

    void setPasteBySignal(bool on) { m_bPasteBySignal = on; }
    // True keeps whatever sheet the edit has through pointer crossings.
    void setKeepStyle(bool on) { m_bKeepStyle = on; }
    void updateStyle();

    // The context menu as the edit would show it now, a child of the edit;
    // the caller deletes it.
    CMenuEx *createContextMenu();

signals:
    void signal_paste();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool hasTextSelection() const;
    void slot_menuPaste();

    QString m_strStyleSheet;
    bool m_bPasteBySignal = false;
    bool m_bKeepStyle = false;
};
