#pragma once

class CApplicationView;
class CBaseFormEx;
class CIconButtonEx;
class CSearchLineEditEx;
class QLabel;
class QStackedWidget;
class QWidget;

// The application centre's widget tree, built in code the way a designer
// form would be: every member carries the object name it is called by. The
// dialog owns the widgets; this object only points at them.
class CApplicationDialogForm
{
public:
    // The pages of the stacked body, in their order.
    enum Page { ListPage = 0, EmptyPage = 1, FailedPage = 2, LoadingPage = 3 };

    void setupUi(QWidget *dialog);
    // The form's own texts, in the dialog's translation context.
    void retranslateUi(QWidget *dialog);

    CBaseFormEx *backgroud = nullptr;
    QWidget *titleWidget = nullptr;
    QLabel *titleLabel = nullptr;
    CIconButtonEx *btnMin = nullptr;
    CIconButtonEx *btnClose = nullptr;
    QWidget *searchWidget = nullptr;
    CSearchLineEditEx *SearchLineEdit = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    CApplicationView *ApplicationView = nullptr;
    QWidget *widget_2 = nullptr;
    QLabel *lblNoAppIcon = nullptr;
    QLabel *lblTip = nullptr;
    QLabel *lblFailed = nullptr;
    QLabel *lblAddFail = nullptr;
    QLabel *lblRetry = nullptr;
    QLabel *labelmovie = nullptr;
    QLabel *labelUpdate = nullptr;

private:
    void setupTitle();
    void setupSearch();
    void setupPages();
    // A page that centres a picture of 180 x 180 above its texts; answers
    // the layout the texts go into.
    QWidget *addPicturePage(const char *pageName, const char *boxName, QLabel *&picture, const char *pictureName);
};
