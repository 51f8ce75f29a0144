#pragma once

#include <QString>
#include <QWidget>

class QPushButton;
class SysUIData;

// The library's glyph button: one character of the program's icon font
// (CommonFun::getIconFont) shown as the text of a flat push button, inside a
// rounded frame whose background can light up under the pointer. Title bars
// use it for their close (type 3), minimise, maximise, restore and skin
// buttons (type 2), combo boxes for their arrow and many windows for small
// glyph buttons (type 0).
//
// Every colour comes from the current skin, read again whenever the button
// restyles: on the styling calls below and whenever the pointer enters or
// leaves it; the change under the pointer itself comes from hover rules in
// its style sheets. The button reports clicks itself: any press is
// swallowed, and a release of any button but the right one inside the frame
// emits clicked(), so the inner push button never shows a pressed state.
//
// The children are named "widgetBG" (the frame) and "pushButton" (the glyph);
// the window that holds the button scales them with its own tree.
class CIconButtonEx : public QWidget
{
    Q_OBJECT

public:
    explicit CIconButtonEx(QWidget *parent = nullptr);

    // Shows the glyph (one private-use character, built from its code point)
    // in the icon font at pixelSize, DPI-scaled, and styles the button as
    // iconType:
    //   0, 1 and any value outside 0-4: the glyph turns to the skin's icon
    //        hover colour under the pointer; a checked type 0 or 1 keeps it
    //   2    the frame turns to the skin's title-button background under the
    //        pointer (title-bar buttons)
    //   3    the frame turns to the skin's close colour and the glyph white
    //        under the pointer (close buttons)
    //   4    the glyph keeps its colour
    // Until the first call the button styles as type 0.
    void setIconInfo(const QString &glyph, int pixelSize, int iconType);
    int iconType() const { return m_iconType; }
    // A colour that is not empty becomes the glyph's resting colour; then the
    // current type's style is applied again.
    void updateIcon(const QString &colour);
    // Rebuilds the style of a type from the current skin.
    void updateStyle(int type);

    // These hide QWidget's own: they enable or disable the inner button and
    // give it the resting glyph colour with its hover rule, or the skin's
    // disabled colour alone. Only setEnabled records the state that keeps
    // pointer crossings from restyling a disabled button: after
    // setDisabled(true) the next crossing brings the type's colours back.
    void setEnabled(bool on);
    void setDisabled(bool off);
    bool isEnabled() const { return m_enabled; }

    // A button that is not checkable ignores setChecked; buttons start
    // checkable and unchecked.
    void setCheckable(bool on) { m_checkable = on; }
    bool isCheckable() const { return m_checkable; }
    // A checked button shows the glyph in the icon hover colour; with the
    // checked background on it also fills the frame in a light red.
    void setChecked(bool on);
    bool isChecked() const { return m_checkable && m_checked; }
    // Repaints and applies the checked look again.
    void updateCheckState();
    // Takes effect at the next setChecked.
    void setCheckedBackground(bool on) { m_checkedBackground = on; }
    // Types 2 and 3 draw the glyph white in every state; takes effect at the
    // next updateStyle.
    void setWhiteIcon(bool on) { m_whiteIcon = on; }

    // Forwarded to the inner push button.
    void setFlat(bool flat);
    void setIconSize(const QSize &size);
    void setAutoDefault(bool on);
    void setDefault(bool on);
    // A text in place of the glyph, on a flat button.
    void setTextFlat(const QString &text);

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void buildForm();
    void setButtonStyle(const QString &styleSheet);
    void setFrameStyle(const QString &styleSheet);
    void applyEnabledStyle(bool on);
    void applyTitleButtonStyle(int type, const SysUIData &skin);

    QWidget *m_frame = nullptr;
    QPushButton *m_button = nullptr;
    bool m_enabled = true;
    bool m_checkable = true;
    bool m_checked = false;
    QString m_normalColour;
    QString m_hoverColour;
    int m_iconType = 0;
    bool m_checkedBackground = false;
    bool m_whiteIcon = false;
};
