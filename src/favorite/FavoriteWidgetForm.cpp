/*
 * Builds the favourites window's widgets in code. On the left is a fixed-width column holding the
 * search box above a stack of four list pages. A one-pixel separator sits between the columns. On
 * the right is a button bar above a stack of the default page and three viewers. Each stack's
 * indices follow the order of its addWidget calls, and the form's page constants passed to
 * setCurrentIndex depend on that order. Objects get names because the style sheets in
 * FavoriteWidget select widgets by #name.
 */
#include "FavoriteWidgetForm.h"

#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CSearchLineEditEx.h"
#include "FavoriteChatMsgDialog.h"
#include "FavoriteDynamicDialog.h"
#include "FavoriteListView.h"
#include "FavoriteUrlDialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The margins used by nearly every layout of the form.
const QMargins FavoriteWidgetForm_NoMargins(0, 0, 0, 0);

// A named page of a stack with its named layout.
template<class Layout>
Layout *FavoriteWidgetForm_addPage(QStackedWidget *stack, const char *pageName, const char *layoutName, int spacing = 0)
{
    // Made without parent; addWidget then gives the page to the stack.
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(pageName));
    stack->addWidget(page);
    auto *layout = new Layout(page);
    layout->setObjectName(QLatin1String(layoutName));
    // Spacing defaults to 0. A negative value, as the default page passes, makes Qt use the
    // style's spacing.
    layout->setSpacing(spacing);
    layout->setContentsMargins(FavoriteWidgetForm_NoMargins);
    return layout;
}

FavoriteListView *FavoriteWidgetForm_listView(const char *name)
{
    // Made without parent; adding it to a page's layout gives it that page as parent.
    auto *view = new FavoriteListView;
    view->setObjectName(QLatin1String(name));
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

// A page built elsewhere, taken into the stack under its form name.
void FavoriteWidgetForm_addBuiltPage(QStackedWidget *stack, QWidget *page, const char *name)
{
    // The form's name replaces any name the page already had.
    page->setObjectName(QLatin1String(name));
    stack->addWidget(page);
}

CIconButtonEx *FavoriteWidgetForm_barButton(QWidget *parent, QBoxLayout *layout, const char *name)
{
    CIconButtonEx *button = CDialogParts::barButton(parent, name);
    // Fixed size, so the spacer in the bar takes all the extra width.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(button);
    return button;
}

} // namespace

void FavoriteWidgetForm::setupUi(QWidget *window)
{
    // A name the caller already set is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("favoriteWidget"));
    // The size before DPI scaling, which FavoriteWidget applies after setupUi.
    window->resize(917, 544);
    CDialogParts::hbox(window, "horizontalLayout_5", -1, FavoriteWidgetForm_NoMargins);
    backGroundWidget = CDialogParts::widget(window, "backGroundWidget");
    CDialogParts::hbox(backGroundWidget, "horizontalLayout_4", 0, FavoriteWidgetForm_NoMargins);

    setupLeft(backGroundWidget);
    QWidget *separatorColumn = CDialogParts::widget(backGroundWidget, "widget_2");
    CDialogParts::vbox(separatorColumn, "verticalLayout_4", 0, FavoriteWidgetForm_NoMargins);
    favoriteSeparator = CDialogParts::label(separatorColumn, "favoriteSeparator");
    // Grows with the column's height but stays one pixel wide. FavoriteWidget colours it with the
    // separator style.
    favoriteSeparator->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    favoriteSeparator->setFixedWidth(1);
    setupRight(backGroundWidget);

    // Retranslation comes before the first pages are chosen; the starting pages below are the ones
    // shown until FavoriteWidget switches them.
    retranslateUi(window);
    stackedWidget->setCurrentIndex(NoSearchResultPage);
    stackedWidget_2->setCurrentIndex(ServicePage);
}

void FavoriteWidgetForm::setupLeft(QWidget *parent)
{
    leftWidget = CDialogParts::widget(parent, "leftWidget");
    // The left column keeps this width while only the right column resizes with the window.
    leftWidget->setFixedWidth(249);
    CDialogParts::vbox(leftWidget, "verticalLayout", 10, QMargins(0, 16, 0, 0));

    // A 24-pixel band holding the search box.
    QWidget *top = CDialogParts::band(leftWidget, "left_top_widget", 24);
    CDialogParts::hbox(top, "horizontalLayout_2", 0, QMargins(12, 0, 11, 0));
    lineEdit = new CSearchLineEditEx(top);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setFixedHeight(24);
    top->layout()->addWidget(lineEdit);

    QWidget *bottom = CDialogParts::widget(leftWidget, "left_bottom_widget");
    CDialogParts::vbox(bottom, "verticalLayout_7", 0, FavoriteWidgetForm_NoMargins);
    QWidget *holder = CDialogParts::widget(bottom, "widget");
    CDialogParts::vbox(holder, "verticalLayout_3", 0, FavoriteWidgetForm_NoMargins);
    stackedWidget = new QStackedWidget(holder);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    holder->layout()->addWidget(stackedWidget);
    setupLeftPages();
}

void FavoriteWidgetForm::setupLeftPages()
{
    // Added in the order main list, empty notice, search list, no result; this order fixes their
    // stack indices.
    auto *all = FavoriteWidgetForm_addPage<QHBoxLayout>(stackedWidget, "favoriteInitPage", "horizontalLayout_11");
    initListView = FavoriteWidgetForm_listView("initListView");
    initListView->setMinimumHeight(10);
    initListView->setFrameShadow(QFrame::Plain);
    all->addWidget(initListView);

    auto *empty = FavoriteWidgetForm_addPage<QHBoxLayout>(stackedWidget, "emptyPage", "horizontalLayout_13");
    QVBoxLayout *column = CDialogParts::nestedVBox(empty, "verticalLayout_5", -1, QMargins());
    // The spacers on every side centre the "no favourites" text on the empty page.
    column->addItem(CDialogParts::vSpacer(20, 48));
    QHBoxLayout *row = CDialogParts::nestedHBox(column, "horizontalLayout_10", -1, QMargins());
    row->addItem(CDialogParts::hSpacer(88, 20));
    label_2 = new QLabel;
    label_2->setObjectName(QStringLiteral("label_2"));
    row->addWidget(label_2);
    row->addItem(CDialogParts::hSpacer(88, 20));
    column->addItem(CDialogParts::vSpacer(226, 278));

    auto *search = FavoriteWidgetForm_addPage<QHBoxLayout>(stackedWidget, "favoriteSearchPage", "horizontalLayout");
    searchListView = FavoriteWidgetForm_listView("searchListView");
    search->addWidget(searchListView);

    auto *nothing = FavoriteWidgetForm_addPage<QHBoxLayout>(stackedWidget, "noSearchPage", "horizontalLayout_14");
    QVBoxLayout *notice = CDialogParts::nestedVBox(nothing, "verticalLayout_8", 0, QMargins());
    label_4 = new QLabel;
    label_4->setObjectName(QStringLiteral("label_4"));
    label_4->setFixedHeight(26);
    notice->addWidget(label_4);
    // The spacer pushes the "no result" notice to the top of its page.
    notice->addItem(CDialogParts::vSpacer(20, 308));
}

void FavoriteWidgetForm::setupRight(QWidget *parent)
{
    rightWidget = CDialogParts::widget(parent, "rightWidget");
    CDialogParts::vbox(rightWidget, "verticalLayout_2", 0, FavoriteWidgetForm_NoMargins);
    setupButtonBar();

    QWidget *bottom = CDialogParts::widget(rightWidget, "right_boottom_widget");
    CDialogParts::hbox(bottom, "horizontalLayout_3", 0, FavoriteWidgetForm_NoMargins);
    stackedWidget_2 = new QStackedWidget(bottom);
    stackedWidget_2->setObjectName(QStringLiteral("stackedWidget_2"));
    stackedWidget_2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    bottom->layout()->addWidget(stackedWidget_2);
    setupRightPages();
}

void FavoriteWidgetForm::setupButtonBar()
{
    // A 29-pixel band holding both button groups.
    right_top_widget = CDialogParts::band(rightWidget, "right_top_widget", 29);
    QHBoxLayout *bar = CDialogParts::hbox(right_top_widget, "horizontalLayout_12", 0, FavoriteWidgetForm_NoMargins);

    QWidget *leftButtons = CDialogParts::widget(right_top_widget, "rightTopLeftBtnWidget");
    leftButtons->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QHBoxLayout *actions = CDialogParts::hbox(leftButtons, "horizontalLayout_8", 0, FavoriteWidgetForm_NoMargins);
    btnForward = FavoriteWidgetForm_barButton(leftButtons, actions, "btnForward");
    btnDelete = FavoriteWidgetForm_barButton(leftButtons, actions, "btnDelete");
    btnForward->setStyleSheet(QStringLiteral("font-size:14px;"));
    btnDelete->setStyleSheet(QStringLiteral("font-size:14px;"));
    // Pushes the window buttons to the right end of the bar, away from forward and delete.
    bar->addItem(CDialogParts::hSpacer(162, 20));

    QWidget *rightButtons = CDialogParts::widget(right_top_widget, "rightTopRightBtnWidget");
    // The window buttons are spaced 6 pixels apart; the action buttons touch.
    QHBoxLayout *window = CDialogParts::hbox(rightButtons, "horizontalLayout_9", 6, FavoriteWidgetForm_NoMargins);
    pbtnSkinChange = FavoriteWidgetForm_barButton(rightButtons, window, "pbtnSkinChange");
    btnMin = FavoriteWidgetForm_barButton(rightButtons, window, "btnMin");
    btnMax = FavoriteWidgetForm_barButton(rightButtons, window, "btnMax");
    btnClose = FavoriteWidgetForm_barButton(rightButtons, window, "btnClose");
}

void FavoriteWidgetForm::setupRightPages()
{
    // The helper returns the layout, not the page.
    auto *defaultPage = FavoriteWidgetForm_addPage<QHBoxLayout>(stackedWidget_2, "page", "horizontalLayout_7", -1);
    // The page is fetched back from the stack, which works only while the default page is the
    // first one added, at DefaultPage.
    page = stackedWidget_2->widget(DefaultPage);
    QVBoxLayout *column = CDialogParts::nestedVBox(defaultPage, "verticalLayout_6", 0, QMargins());
    column->addItem(CDialogParts::vSpacer(20, 148));
    QHBoxLayout *row = CDialogParts::nestedHBox(column, "horizontalLayout_6", -1, QMargins());
    row->addItem(CDialogParts::hSpacer(78, 20));
    label = new QLabel;
    label->setObjectName(QStringLiteral("label"));
    label->setFixedSize(240, 189);
    row->addWidget(label);
    row->addItem(CDialogParts::hSpacer(78, 20));
    column->addItem(CDialogParts::vSpacer(20, 168));

    // The viewers are built without parent and handed to the stack.
    servicePage = new FavoriteUrlDialog;
    // Stack order after the default page: web page, feed post, chat record.
    FavoriteWidgetForm_addBuiltPage(stackedWidget_2, servicePage, "servicePage");
    dynamicPage = new FavoriteDynamicDialog;
    FavoriteWidgetForm_addBuiltPage(stackedWidget_2, dynamicPage, "dynamicPage");
    PicMsgPage = new FavoriteChatMsgDialog;
    FavoriteWidgetForm_addBuiltPage(stackedWidget_2, PicMsgPage, "PicMsgPage");
}

void FavoriteWidgetForm::retranslateUi(QWidget *window)
{
    // The texts are source strings looked up in the "favoriteWidget" context.
    Q_UNUSED(window)
    lineEdit->setPlaceholderText(QCoreApplication::translate("favoriteWidget", "搜索收藏"));
    label_2->setText(QCoreApplication::translate("favoriteWidget", "暂无收藏内容"));
    // Emptied so that only the default picture shows in this label.
    label->setText(QString());
}
