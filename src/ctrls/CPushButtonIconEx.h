#pragma once

#include <QString>
#include <QWidget>

class QPushButton;
class QTimer;

// A flat button showing an icon-font glyph as its icon, followed by a
// left-aligned text, coloured from the current skin (the vote window's
// add-choice button, the emoticon manager's buttons).
//
// A press is debounced: it starts a 300 ms timer and clicked() follows when
// the timer fires, whether or not the button has been released meanwhile;
// further presses while the timer runs are swallowed, so clicked() comes at
// most once per 300 ms. Presses never reach the inner push button: it
// shows no pressed state, emits no click of its own and does not toggle.
//
// Looks, each a text colour and a glyph colour from the skin:
//   resting, colour mode 0 or 2   button text colour, icon colour
//   resting, colour mode 1        button background colour for both
//   under the pointer, checked    icon hover colour for both
//   not selected (modes 0, 2)     disabled text colour, disabled icon colour
// Other colour modes leave the resting and unselected looks alone.
class CPushButtonIconEx : public QWidget
{
    Q_OBJECT

public:
    explicit CPushButtonIconEx(QWidget *parent = nullptr);

    // Shows the glyph in a fixed grey and the text. Type 1 puts the text on a
    // white face with a light frame and applies the resting or checked
    // look; other types leave the text's look as it was until the next
    // pointer crossing.
    void setIconAndText(const QString &glyph, const QString &text, int type);
    // The checked look when on, else the resting look of colour mode 0.
    void updateCheckedStyle(bool on);
    // Checks the inner button; a checkable one then shows the look for on.
    void setChecked(bool on);
    // Enables or disables the button and shows its resting or unselected
    // look; while not selected, pointer crossings and presses are ignored.
    void setSelected(bool on);
    bool isEnabled() const { return m_enabled; }
    // Keeps the mode and shows its resting look.
    void setColorMode(int mode);
    int colorMode() const { return m_colourMode; }

    // Forwarded to the inner push button.
    void setText(const QString &text);
    QString text() const;
    void setFlat(bool flat);
    void setCheckable(bool on);
    bool isCheckable() const;
    bool isChecked() const;
    void setAutoDefault(bool on);
    void setDefault(bool on);

    // Emits clicked() at once.
    void emitClicked();

    // The icon's size: 20 by 20, DPI-scaled. Worked out when a button needs
    // it, never while the program's static data is set up, since the screen
    // that the DPI factor comes from only exists with the application.
    static QSize iconSize();

signals:
    void clicked();

public slots:
    // Ends the debounce and emits clicked().
    void slot_click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    // Style sheet with the text colour, icon with the glyph colour.
    void applyLook(const QString &textColour, const QString &glyphColour);
    void applyRestingLook();
    bool handlePress(QEvent *event);

    QPushButton *m_button = nullptr;
    bool m_enabled = true;
    int m_colourMode = 0;
    QString m_glyph;
    QString m_styleTemplate;
    QTimer *m_debounceTimer = nullptr;
};
