/*
 * Builds the workbench panel's widgets in code. The left column has a search row and a stack of
 * four pages: entries, an empty tip, a blank loading page and search results. A one-pixel divider
 * follows. The right column has the window buttons, a title row, a separator and a stack of three
 * pages: tiles, a no-application tip and a default picture. Each page's stack index follows the
 * order it is added, and the page constants passed to setCurrentIndex rely on it, so reordering
 * pages means changing those constants too. setupUi must run before retranslateUi, which writes
 * into the widgets it made.
 */
#include "ApplicationMainWidgetForm.h"

#include "ApplicationItemListView.h"
#include "ApplicationItemListViewEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CSearchLineEditEx.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Zero on all four sides; most layouts here sit flush against their widget.
const QMargins NoMargins(0, 0, 0, 0);

// A page of a stack with its layout.
template<class Layout>
Layout *addPage(QStackedWidget *stack, const char *pageName, const char *layoutName)
{
    // The page is made without a parent; addWidget reparents it to the stack, and its index is the
    // stack's count before the call.
    QWidget *page = new QWidget;
    page->setObjectName(QLatin1String(pageName));
    stack->addWidget(page);
    auto *layout = new Layout(page);
    layout->setObjectName(QLatin1String(layoutName));
    // No spacing and no margins, so the page's contents fill it.
    layout->setSpacing(0);
    layout->setContentsMargins(NoMargins);
    return layout;
}

// A label between two expanding spacers, in a row of its own.
QLabel *centredLabel(QWidget *row, const char *rowLayout, const char *name, int leftWidth, int rightWidth)
{
    // The row has no spacing or margins; the two widths are the spacers' sizes at height 20 on
    // either side of the label.
    QHBoxLayout *layout = CDialogParts::hbox(row, rowLayout, 0, NoMargins);
    layout->addItem(CDialogParts::hSpacer(leftWidth, 20));
    QLabel *label = CDialogParts::label(row, name);
    layout->addItem(CDialogParts::hSpacer(rightWidth, 20));
    return label;
}

CIconButtonEx *squareButton(QWidget *parent, const char *name, bool flat)
{
    auto *button = new CIconButtonEx(parent);
    button->setObjectName(QLatin1String(name));
    // Fixed at 24 by 24, the same square as the add button on the left.
    button->setFixedSize(24, 24);
    button->setFlat(flat);
    // A parent without a layout gets no placement here; the caller places the button itself.
    if (parent->layout())
        parent->layout()->addWidget(button);
    return button;
}

} // namespace

void ApplicationMainWidgetForm::setupUi(QWidget *panel)
{
    // A name the caller already set is kept; only an unnamed panel gets "ApplicationMainWidget".
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("ApplicationMainWidget"));
    // The starting size: the left column's fixed 249 px, the 1 px divider and the right column's
    // minimum 520 px add up to exactly 770.
    panel->resize(770, 443);
    panel->setFocusPolicy(Qt::ClickFocus);
    CDialogParts::hbox(panel, "horizontalLayout_4", 0, NoMargins);
    backGroundWidget = CDialogParts::widget(panel, "backGroundWidget");
    CDialogParts::hbox(backGroundWidget, "horizontalLayout_2", 0, NoMargins);

    // Built left to right: the left column, the divider's holder, then the right column.
    setupLeft(backGroundWidget);
    widget_4 = CDialogParts::widget(backGroundWidget, "widget_4");
    CDialogParts::vbox(widget_4, "verticalLayout_10", 0, NoMargins);
    labelLine = CDialogParts::label(widget_4, "labelLine");
    // One pixel wide; the panel's style sheet colours it.
    labelLine->setFixedWidth(1);
    setupRight(backGroundWidget);

    // The texts come first, then the starting pages; the panel's initUi later switches the right
    // stack to the tiles.
    retranslateUi(panel);
    stackedWidget->setCurrentIndex(EntriesPage);
    rightStackedWidget->setCurrentIndex(DefaultPicturePage);
}

void ApplicationMainWidgetForm::setupLeft(QWidget *parent)
{
    leftWidget = CDialogParts::widget(parent, "leftWidget");
    // A fixed width; the panel's double-click test starts the title band at this width.
    leftWidget->setFixedWidth(249);
    CDialogParts::vbox(leftWidget, "verticalLayout", 0, NoMargins);

    // A 52 px band for the search box and the add button, 10 px apart.
    QWidget *top = CDialogParts::band(leftWidget, "left_top_widget", 52);
    CDialogParts::hbox(top, "horizontalLayout_7", 10, QMargins(12, 15, 11, 10));
    lineEdit = new CSearchLineEditEx(top);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setFixedHeight(24);
    lineEdit->setFocusPolicy(Qt::ClickFocus);
    top->layout()->addWidget(lineEdit);
    widgetBG = CDialogParts::widget(top, "widgetBG");
    widgetBG->setFixedSize(24, 24);
    // One pixel of bottom margin inside the add button's 24 px square.
    CDialogParts::vbox(widgetBG, "verticalLayout_9", 0, QMargins(0, 0, 0, 1));
    btnAddApp = new QPushButton(widgetBG);
    btnAddApp->setObjectName(QStringLiteral("btnAddApp"));
    btnAddApp->setFixedSize(24, 24);
    btnAddApp->setFlat(true);
    widgetBG->layout()->addWidget(btnAddApp);

    QWidget *bottom = CDialogParts::widget(leftWidget, "left_bottom_widget");
    CDialogParts::vbox(bottom, "verticalLayout_7", 0, NoMargins);
    QWidget *holder = CDialogParts::widget(bottom, "widget");
    CDialogParts::vbox(holder, "verticalLayout_3", 0, NoMargins);
    stackedWidget = new QStackedWidget(holder);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    // Expands vertically, so the stack takes the rest of the column's height.
    stackedWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    holder->layout()->addWidget(stackedWidget);

    // The pages below take their stack indexes in this order: entries, empty tip, loading, search.
    auto *entries = addPage<QVBoxLayout>(stackedWidget, "appGroupPage", "verticalLayout_5");
    appListView = new ApplicationItemListView;
    appListView->setObjectName(QStringLiteral("appListView"));
    // Lets the entry list shrink to 10 px.
    appListView->setMinimumHeight(10);
    appListView->setFrameShape(QFrame::NoFrame);
    appListView->setFrameShadow(QFrame::Plain);
    entries->addWidget(appListView);

    auto *empty = addPage<QVBoxLayout>(stackedWidget, "emptyPage", "verticalLayout_6");
    empty->addItem(CDialogParts::vSpacer(20, 70));
    empty->addItem(CDialogParts::spacer(20, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
    QWidget *tipRow = new QWidget;
    tipRow->setObjectName(QStringLiteral("bottom"));
    empty->addWidget(tipRow);
    lblTipInfo = centredLabel(tipRow, "horizontalLayout_6", "lblTipInfo", 40, 40);
    lblTipInfo->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\";"));
    lblTipInfo->setAlignment(Qt::AlignCenter);
    empty->addItem(CDialogParts::vSpacer(20, 40));
    empty->addItem(CDialogParts::vSpacer(20, 40));

    // The loading page is a blank widget with no layout.
    QWidget *loading = new QWidget;
    loading->setObjectName(QStringLiteral("loadingPage"));
    stackedWidget->addWidget(loading);

    auto *search = addPage<QHBoxLayout>(stackedWidget, "searchPage", "horizontalLayout");
    searchListView = new ApplicationItemListView;
    searchListView->setObjectName(QStringLiteral("searchListView"));
    searchListView->setFrameShape(QFrame::NoFrame);
    search->addWidget(searchListView);
}

void ApplicationMainWidgetForm::setupRight(QWidget *parent)
{
    rightWidget = CDialogParts::widget(parent, "rightWidget");
    // Only a minimum, so the right column takes any width the panel gains.
    rightWidget->setMinimumWidth(520);
    CDialogParts::vbox(rightWidget, "verticalLayout_2", 0, QMargins(0, 3, 0, 0));

    // A 24 px band for the window buttons, which sit after a 20 px spacer.
    right_top_widget = CDialogParts::band(rightWidget, "right_top_widget", 24);
    right_top_widget->setCursor(Qt::ArrowCursor);
    QHBoxLayout *topRow = CDialogParts::hbox(right_top_widget, "horizontalLayout_9", 0, NoMargins);
    topRow->addItem(CDialogParts::hSpacer(20, 20));
    // -1 is passed for three sides of the nested row; only its right margin is set, to 5.
    const int defaultMargin = -1;
    QHBoxLayout *buttons = CDialogParts::nestedHBox(
        topRow, "horizontalLayout_8", 5, QMargins(defaultMargin, defaultMargin, 5, defaultMargin));
    auto addButton = [&](const char *name, bool flat) {
        CIconButtonEx *button = squareButton(right_top_widget, name, flat);
        buttons->addWidget(button);
        return button;
    };
    // Added in this order: skin, minimise, maximise, close; only the skin button is not flat.
    pbtnSkinChange = addButton("pbtnSkinChange", false);
    btnMin = addButton("btnMin", true);
    btnMax = addButton("btnMax", true);
    btnClose = addButton("btnClose", true);

    // A 45 px title band: the title label sits between spacers of 149 and 148 px, and an empty
    // nested row, buttonLayOut, follows it.
    btnWidget = CDialogParts::band(rightWidget, "btnWidget", 45);
    btnWidget->setCursor(Qt::ArrowCursor);
    QHBoxLayout *titleRow = CDialogParts::hbox(btnWidget, "horizontalLayout_14", 0, QMargins(0, 0, 0, 10));
    titleRow->addItem(CDialogParts::hSpacer(149, 10));
    label = CDialogParts::label(btnWidget, "label");
    label->setStyleSheet(QStringLiteral("font: 16px \"微软雅黑\";"));
    buttonLayOut = CDialogParts::nestedHBox(titleRow, "buttonLayOut", -1, QMargins());
    titleRow->addItem(CDialogParts::hSpacer(148, 10));

    QWidget *separator = CDialogParts::widget(rightWidget, "seperateWidget");
    CDialogParts::hbox(separator, "horizontalLayout_13", 0, NoMargins);
    label_seperate = CDialogParts::label(separator, "label_seperate");
    // One pixel high, in a fixed grey.
    label_seperate->setFixedHeight(1);
    label_seperate->setStyleSheet(QStringLiteral("background-color: rgb(224,224,224);"));

    rightStackedWidget = new QStackedWidget(rightWidget);
    rightStackedWidget->setObjectName(QStringLiteral("rightStackedWidget"));
    rightWidget->layout()->addWidget(rightStackedWidget);
    setupRightPages();
}

void ApplicationMainWidgetForm::setupRightPages()
{
    // The pages below take their stack indexes in this order: tiles, no-application tip, default
    // picture.
    auto *applications = addPage<QHBoxLayout>(rightStackedWidget, "appItemWidget", "horizontalLayout_10");
    QWidget *tiles = new QWidget;
    tiles->setObjectName(QStringLiteral("right_boottom_widget"));
    applications->addWidget(tiles);
    // Margins of 28, 9, 10 and 5 px around the tile view.
    CDialogParts::hbox(tiles, "horizontalLayout_3", 0, QMargins(28, 9, 10, 5));
    listViewEx = new ApplicationItemListViewEx(tiles);
    listViewEx->setObjectName(QStringLiteral("listViewEx"));
    listViewEx->setFrameShape(QFrame::NoFrame);
    tiles->layout()->addWidget(listViewEx);

    auto *none = addPage<QVBoxLayout>(rightStackedWidget, "noAppItemWidget", "verticalLayout_8");
    none->addItem(CDialogParts::vSpacer(20, 102));
    QWidget *pictureRow = new QWidget;
    pictureRow->setObjectName(QStringLiteral("widget_2"));
    none->addWidget(pictureRow);
    labelTipPicture = centredLabel(pictureRow, "horizontalLayout_11", "labelTipPicture", 78, 77);
    // 180 by 180 for the no-application picture, which the panel loads in initStyle.
    labelTipPicture->setFixedSize(180, 180);
    QWidget *infoRow = new QWidget;
    infoRow->setObjectName(QStringLiteral("widget_3"));
    none->addWidget(infoRow);
    labelTipInfo = centredLabel(infoRow, "horizontalLayout_12", "labelTipInfo", 99, 98);
    none->addItem(CDialogParts::vSpacer(20, 102));

    auto *picture = addPage<QHBoxLayout>(rightStackedWidget, "emptyWidget", "horizontalLayout_5");
    picture->addItem(CDialogParts::hSpacer(40, 20));
    defaultLable = new QLabel;
    defaultLable->setObjectName(QStringLiteral("defaultLable"));
    // 240 by 189; the panel's initUi scales the default picture to this size.
    defaultLable->setFixedSize(240, 189);
    picture->addWidget(defaultLable);
    picture->addItem(CDialogParts::hSpacer(40, 20));
}

void ApplicationMainWidgetForm::retranslateUi(QWidget *panel)
{
    // Every text is looked up under the "ApplicationMainWidget" context, so translations must use
    // that context.
    panel->setWindowTitle(QCoreApplication::translate("ApplicationMainWidget", "ApplicationMainWidget"));
    lineEdit->setPlaceholderText(QCoreApplication::translate("ApplicationMainWidget", "搜索应用"));
    lblTipInfo->setText(QCoreApplication::translate("ApplicationMainWidget", "没有找到相关的结果"));
    labelTipInfo->setText(QCoreApplication::translate("ApplicationMainWidget", "还没有应用，快来添加吧~"));
    // These four labels are emptied; QLabel::clear also drops a pixmap, so a picture set in them
    // before this call is gone after it.
    for (QLabel *empty : { label, label_seperate, labelTipPicture, defaultLable })
        empty->clear();
}
