#pragma once

class CIconButtonEx;
class CSearchLineEditEx;
class FavoriteChatMsgDialog;
class FavoriteDynamicDialog;
class FavoriteListView;
class FavoriteUrlDialog;
class QLabel;
class QStackedWidget;
class QWidget;

// The favourites window's widget tree, built in code the way a designer
// form would be: every member carries the object name it is called by. The
// window owns the widgets; this object only points at them.
class FavoriteWidgetForm
{
public:
    // Pages of the left stack.
    enum LeftPage { InitListPage = 0, EmptyPage = 1, SearchListPage = 2, NoSearchResultPage = 3 };
    // Pages of the right stack.
    enum RightPage { DefaultPage = 0, ServicePage = 1, DynamicPage = 2, ChatRecordPage = 3 };

    void setupUi(QWidget *window);
    // The form's own texts, in the window's translation context.
    void retranslateUi(QWidget *window);

    QWidget *backGroundWidget = nullptr;

    QWidget *leftWidget = nullptr;
    CSearchLineEditEx *lineEdit = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    FavoriteListView *initListView = nullptr;
    QLabel *label_2 = nullptr;
    FavoriteListView *searchListView = nullptr;
    QLabel *label_4 = nullptr;

    QLabel *favoriteSeparator = nullptr;

    QWidget *rightWidget = nullptr;
    QWidget *right_top_widget = nullptr;
    CIconButtonEx *btnForward = nullptr;
    CIconButtonEx *btnDelete = nullptr;
    CIconButtonEx *pbtnSkinChange = nullptr;
    CIconButtonEx *btnMin = nullptr;
    CIconButtonEx *btnMax = nullptr;
    CIconButtonEx *btnClose = nullptr;
    QStackedWidget *stackedWidget_2 = nullptr;
    QWidget *page = nullptr;
    QLabel *label = nullptr;
    FavoriteUrlDialog *servicePage = nullptr;
    FavoriteDynamicDialog *dynamicPage = nullptr;
    FavoriteChatMsgDialog *PicMsgPage = nullptr;

private:
    void setupLeft(QWidget *parent);
    void setupLeftPages();
    void setupRight(QWidget *parent);
    void setupButtonBar();
    void setupRightPages();
};
