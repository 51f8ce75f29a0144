#pragma once

#include "UserTipWidgetForm.h"

#include <QWidget>

// The small modal box with one OK button by which the sign-up window
// explains a failed registration. Each failure makes a new box without a
// parent, which deletes itself when closed by OK or its close button.
class UserTipWidget : public QWidget
{
    Q_OBJECT

public:
    enum TipType { NetworkUnusable = 0, NameRegistered = 1, ShortNameRegistered = 2 };

    explicit UserTipWidget(QWidget *parent = nullptr);

    // The tip's and the button's texts for 0, 1 or 2; any other type
    // changes nothing.
    void setTipType(int type);

    const UserTipWidgetForm &form() const { return m_ui; }

public slots:
    void slot_btnAffirmClicked();
    // The close button closes the box through the form's own connection.
    void slot_btnCloseClicked();

private:
    UserTipWidgetForm m_ui;
};
