#pragma once

class CBaseFormEx;
class CIconButtonEx;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class SkinBubbleTableView;
class SkinSelectTableView;

// The skin window's widget tree, built in code the way a designer form
// would be: a painted frame, a title bar with minimise and close, a tab bar
// of two flat buttons and a stack of the theme page and the bubble page.
// Every member carries the object name it is called by; the window owns the
// widgets, this object only points at them.
class CSkinChangeWidgetForm
{
public:
    void setupUi(QWidget *window);
    // The form's own texts, in the window's translation context.
    void retranslateUi(QWidget *window);

    QHBoxLayout *horizontalLayout_7 = nullptr;
    CBaseFormEx *widget = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;

    QWidget *titleWidget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout_6 = nullptr;
    CIconButtonEx *btnMin = nullptr;
    CIconButtonEx *btnClose = nullptr;

    QWidget *funWidget = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QPushButton *pbtnTheme = nullptr;
    QPushButton *pbtnBubble = nullptr;

    QStackedWidget *stackedWidget = nullptr;
    QWidget *themePage = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QWidget *selectWidget = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    SkinSelectTableView *tableView = nullptr;
    QWidget *bubblePage = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QWidget *widget_2 = nullptr;
    QVBoxLayout *verticalLayout_5 = nullptr;
    SkinBubbleTableView *bubbleTableView = nullptr;
    QLabel *labelBubbleInfo = nullptr;

private:
    void setupTitle();
    void setupTabs();
    void setupPages();
};
