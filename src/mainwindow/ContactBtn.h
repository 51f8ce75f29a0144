#pragma once

#include <QWidget>

class QLabel;
class SysUIData;

// One navigation button of the main window's left bar. Its type says what
// it stands for (0 messages, 1 contacts, 2 applications, 3 feed, 4
// favourites, 5 new workbench, 6 more menu, 7 message history, 8 customer
// service, 9 file manager); it shows the skin's picture or an icon-font
// glyph for that type, in a second form while it is the selected entry.
class ContactBtn : public QWidget
{
    Q_OBJECT

public:
    explicit ContactBtn(QWidget *parent = nullptr);

    // Neither setter repaints; updateIcon does.
    void setIconType(int iconType);
    void setSelected(bool selected);
    int getIconType() const { return m_iconType; }
    bool isSelected() const { return m_selected; }

    // Shows the picture of the current type and selection, from the current
    // skin; a type outside the table leaves the label as it is.
    void updateIcon();

signals:
    // A left release on the icon; carries the button's type.
    void sign_btnClicked(int iconType);

public slots:
    void slot_skinChange(const SysUIData &skin);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setupForm();

    QLabel *m_iconLabel = nullptr;
    bool m_selected = false;
    int m_iconType = 0;
    QString m_styleTemplate;
};
