#pragma once

class CBaseFormEx;
class CIconButtonEx;
class PushButtonEx;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

// The tip box's widget tree, built in code the way a designer form would
// be: a painted frame with a title bar, the tip centred in its line and the
// OK button at the right of the button line. The box owns the widgets.
class UserTipWidgetForm
{
public:
    void setupUi(QWidget *box);
    // Every text empty but the window title, in the box's context.
    void retranslateUi(QWidget *box);

    QVBoxLayout *verticalLayout = nullptr;
    CBaseFormEx *backWidget = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QWidget *titleWidget = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *lblTitle = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    CIconButtonEx *btnClose = nullptr;
    QWidget *contentWidget = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QWidget *tipWidget = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QLabel *lblTip = nullptr;
    QWidget *buttonWidget = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    PushButtonEx *btnAffirm = nullptr;
};
