#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

// The library's text button for dialog actions: a push button "btnEx" inside
// a thin rounded frame "widgetBG" (the style sheets select both by these
// names). Two looks, both coloured from the current skin:
//   0  primary: white text on the theme colour
//   1  secondary, the default (any other value looks the same): dark text
//      on white with a grey frame, white on the theme colour under the
//      pointer or when checked
// The skin is read again whenever the pointer enters or leaves the button.
class PushButtonEx : public QWidget
{
    Q_OBJECT

public:
    explicit PushButtonEx(QWidget *parent = nullptr);

    // Puts the type's frame sheet on "widgetBG" and its normal, hover,
    // checked and disabled sheets on "btnEx"; the type is kept as given.
    void setBtnType(int type);
    int btnType() const { return m_btnType; }
    // Rebuilds both looks from the current skin without applying them.
    void initStyleSheets();
    // Rebuilds, applies the current type and repaints.
    void refreshStyle();

    // Hides QWidget's own: enables or disables "btnEx" and narrows its
    // sheet to the normal and hover sheets, or to the disabled one alone,
    // until the next pointer crossing puts all four back. The frame keeps
    // its sheet.
    void setEnabled(bool on);
    bool isEnabled() const;

    void setText(const QString &text);
    QString text() const;
    // The button font's pixel size, DPI-scaled.
    void setFontPixelSize(int pixelSize);

    // Forwarded to "btnEx".
    void setFlat(bool flat);
    void setAutoDefault(bool on);
    void setDefault(bool on);
    void setCheckable(bool on);
    void setChecked(bool on);
    bool isChecked() const;

signals:
    // "btnEx" was clicked.
    void clicked();

public slots:
    void slot_btnClicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // The five sheets of one type.
    struct Look
    {
        QString normal;
        QString hover;
        QString checked;
        QString disabled;
        QString frame;
    };

    void buildForm();
    const Look &currentLook() const;

    QWidget *m_frame = nullptr;
    QPushButton *m_button = nullptr;
    int m_btnType = 1;
    Look m_secondaryLook;
    Look m_primaryLook;
};
