#pragma once

class ApplicationItemListView;
class ApplicationItemListViewEx;
class CIconButtonEx;
class CSearchLineEditEx;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

// The workbench panel's widget tree, built in code the way a designer form
// would be: every member carries the object name it is called by. The
// panel owns the widgets; this object only points at them.
class ApplicationMainWidgetForm
{
public:
    // Pages of the left stack.
    enum LeftPage { EntriesPage = 0, NothingFoundPage = 1, LoadingPage = 2, SearchPage = 3 };
    // Pages of the right stack.
    enum RightPage { ApplicationsPage = 0, NoApplicationsPage = 1, DefaultPicturePage = 2 };

    void setupUi(QWidget *panel);
    // The form's own texts, in the panel's translation context.
    void retranslateUi(QWidget *panel);

    QWidget *backGroundWidget = nullptr;

    QWidget *leftWidget = nullptr;
    CSearchLineEditEx *lineEdit = nullptr;
    QWidget *widgetBG = nullptr;
    QPushButton *btnAddApp = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    ApplicationItemListView *appListView = nullptr;
    QLabel *lblTipInfo = nullptr;
    ApplicationItemListView *searchListView = nullptr;

    QWidget *widget_4 = nullptr;
    QLabel *labelLine = nullptr;

    QWidget *rightWidget = nullptr;
    QWidget *right_top_widget = nullptr;
    CIconButtonEx *pbtnSkinChange = nullptr;
    CIconButtonEx *btnMin = nullptr;
    CIconButtonEx *btnMax = nullptr;
    CIconButtonEx *btnClose = nullptr;
    QWidget *btnWidget = nullptr;
    QLabel *label = nullptr;
    QHBoxLayout *buttonLayOut = nullptr;
    QLabel *label_seperate = nullptr;
    QStackedWidget *rightStackedWidget = nullptr;
    ApplicationItemListViewEx *listViewEx = nullptr;
    QLabel *labelTipPicture = nullptr;
    QLabel *labelTipInfo = nullptr;
    QLabel *defaultLable = nullptr;

private:
    void setupLeft(QWidget *parent);
    void setupRight(QWidget *parent);
    void setupRightPages();
};
