#pragma once

#include "CSkinChangeWidgetForm.h"

#include <QString>
#include <QWidget>

class SysUIData;

// The window in which the user picks a theme or a bubble pack: a frameless
// window with a theme page and a bubble page under two tabs. The window
// changes no skin itself (its pickers do); it switches pages, follows skin
// changes in its tabs' colours and moves when dragged by its title and tab
// bars. At most one exists; closing deletes it, and the next opening builds
// it afresh on the theme page, its grids filled from the lists as they are
// then.
class CSkinChangeWidget : public QWidget
{
    Q_OBJECT

public:
    // The window, built without a parent on first use. GUI thread only.
    static CSkinChangeWidget *instance();
    // The window when one exists, without building one.
    static CSkinChangeWidget *existing();

    explicit CSkinChangeWidget(QWidget *parent = nullptr);
    ~CSkinChangeWidget() override;

    const CSkinChangeWidgetForm &form() const { return m_ui; }

public slots:
    void slot_close();
    void slot_MinWidget();
    void slot_ThemeWidgetShow();
    void slot_BubbleWidgetShow();
    void slot_skinChange(const SysUIData &skin);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setTabStyle(const SysUIData &skin);
    void setTexts();
    void placeOnScreen();

    CSkinChangeWidgetForm m_ui;
    QString m_strTabStyle;
};
