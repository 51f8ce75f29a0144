#pragma once

#include "SysUIData.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

class QValidator;

// What the library's two single-line fields (CLineEditEx, CSearchLineEditEx)
// have in common: an inner QLineEdit named "lineEdit" that their style
// sheets select, the operations they forward to it, and a budget on the
// text. The budget counts display units (an ideograph of U+4E00..U+9FA5
// counts 2, any other UTF-16 unit 1) or, in character mode, characters.
// Typing or pasting past the budget drops the end of what was inserted; a
// budget set on a field that already holds more cuts its text down.
class CLineEditBase : public QWidget
{
    Q_OBJECT

public:
    // The budget of a field that was never limited.
    static constexpr int NoLimit = 0xFFFFFF;

    // Cut down to the budget, from the end.
    void setText(const QString &text);
    // Without white space at either end, line feeds turned into blanks.
    QString getText() const;
    void clear();
    void selectAll();
    int cursorPosition() const;
    void setCursorPosition(int position);
    QLineEdit *lineEdit() const { return m_lineEdit; }

    // These act on the inner edit, not on the field.
    void setReadOnly(bool on);
    void setFrame(bool on);
    void setEnabled(bool on);
    void setValidator(const QValidator *validator);
    void setPlaceholderText(const QString &text);
    void setEchoMode(QLineEdit::EchoMode mode);
    void setContextMenuPolicy(Qt::ContextMenuPolicy policy);
    void clearFocus();
    // Password echo with the "enter your password" placeholder.
    void setShopPasswordMode();

    // Sets the budget in display units, cutting the text down first.
    void limitLength(int units);
    // Sets the budget in characters and keeps counting in characters for
    // the life of the field.
    void limitCharLength(int characters);
    int limit() const { return m_limit; }
    bool isCharMode() const { return m_charMode; }

    // The inner edit's sheet: skin colours, "#333333" text, a border that
    // turns to the skin's hover colour under the pointer.
    static QString innerEditStyleSheet(const SysUIData &skin);

signals:
    void textChanged(const QString &text);
    void cursorPositionChanged(int oldps, int newpos);
    void signal_click();

public slots:
    // Enforces the budget after each cursor move of the inner edit: when
    // the text grew past it, the end of the stretch just inserted goes.
    void slot_cursorchanged(int oldPos, int newPos);

protected:
    explicit CLineEditBase(QWidget *parent);

    // Makes the inner edit, named "lineEdit", with the library's font.
    QLineEdit *createLineEdit(QWidget *parent);
    // Takes the current skin and puts the inner edit's sheet on it.
    void applyInnerStyle();
    const SysUIData &skin() const { return m_skin; }

private:
    int unitsOf(QChar character) const;
    int unitsOf(const QString &text) const;
    void cutDownTo(int budget);

    QLineEdit *m_lineEdit = nullptr;
    int m_limit = NoLimit;
    bool m_charMode = false;
    SysUIData m_skin;
};
