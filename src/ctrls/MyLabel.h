#pragma once

#include <QLabel>

class CMenuEx;
class QAction;

// A plain-text label whose selected text can be copied with Ctrl+C or from
// its own context menu (copy, select all). The selection survives the
// opening of that menu and the pointer leaving the label; any other focus
// loss clears it. Whether text can be selected by mouse is the owner's
// choice (setTextInteractionFlags).
class MyLabel : public QLabel
{
    Q_OBJECT

public:
    explicit MyLabel(QWidget *parent = nullptr);

    // The tool tip shows the text as it is, "<" included.
    void setTipText(const QString &text);
    // A number kept for the owner; 0 until set.
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    // Copies without any blank, for numbers written in groups.
    void setCopyWithoutSpaces(bool on) { m_copyWithoutSpaces = on; }

    // The text cut into lines of n characters; n must be at least 1 (a
    // smaller n returns the text unchanged).
    static QString wrapText(const QString &text, int n);

    // What a copy puts on the clipboard: the selection with its white space
    // simplified, and without blanks when asked.
    QString copyText() const;

public slots:
    void slot_myCopy();
    void slot_setSelectAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createMenu();

    CMenuEx *m_menu = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_selectAllAction = nullptr;
    int m_tag = 0;
    bool m_copyWithoutSpaces = false;
};
