/*
 * Builds the skin window's widgets in code. setupUi fixes the window size, adds a frame with a 2
 * pixel margin, and then stacks the title bar, the tab bar and a page stack inside it. They are
 * added in call order, which is also their order from top to bottom. Each widget gets a Qt parent
 * that owns it, and the form keeps only pointers and sets object names. The theme page holds the
 * theme grid, and the bubble page holds the bubble grid above a fixed-height info label.
 */
#include "CSkinChangeWidgetForm.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "SkinBubbleTableView.h"
#include "SkinSelectTableView.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QSize CSkinChangeWidgetForm_size(638, 492);
const QSize CSkinChangeWidgetForm_titleButtonSize(22, 22);
const int CSkinChangeWidgetForm_tabWidth = 86;
const int CSkinChangeWidgetForm_barHeight = 35;

// A named widget placed in a layout that is not its parent's own.
template<typename Widget>
Widget *CSkinChangeWidgetForm_child(QWidget *parent, QBoxLayout *layout, const char *name)
{
    // The parent and the placing layout may differ: the title label is parented to titleWidget but
    // sits in a nested vertical layout. A null layout only parents the widget.
    auto *child = new Widget(parent);
    child->setObjectName(QLatin1String(name));
    if (layout)
        layout->addWidget(child);
    return child;
}

CIconButtonEx *CSkinChangeWidgetForm_titleButton(QWidget *parent, QBoxLayout *layout, const char *name)
{
    auto *button = CSkinChangeWidgetForm_child<CIconButtonEx>(parent, layout, name);
    // Both title buttons are fixed at 22 by 22 pixels.
    button->setFixedSize(CSkinChangeWidgetForm_titleButtonSize);
    return button;
}

QPushButton *CSkinChangeWidgetForm_tab(QWidget *parent, QBoxLayout *layout, const char *name)
{
    auto *tab = CSkinChangeWidgetForm_child<QPushButton>(parent, layout, name);
    // Caps each tab at 86 by 35; the callers add minimums that fix its width at 86.
    tab->setMaximumSize(CSkinChangeWidgetForm_tabWidth, CSkinChangeWidgetForm_barHeight);
    tab->setFlat(true);
    return tab;
}

void CSkinChangeWidgetForm_frameless(QAbstractScrollArea *grid)
{
    grid->setFrameShape(QFrame::NoFrame);
    grid->setFrameShadow(QFrame::Plain);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

} // namespace

void CSkinChangeWidgetForm::setupUi(QWidget *window)
{
    // A name already set on the window is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("CSkinChangeWidget"));
    window->resize(CSkinChangeWidgetForm_size);
    // Resizing and then fixing the size at 638 by 492 leaves the window impossible to resize.
    window->setFixedSize(CSkinChangeWidgetForm_size);
    horizontalLayout_7 = CDialogParts::hbox(window, "horizontalLayout_7", 0, QMargins());
    widget = CSkinChangeWidgetForm_child<CBaseFormEx>(window, horizontalLayout_7, "widget");
    widget->setFixedSize(CSkinChangeWidgetForm_size);
    widget->setMouseTracking(true);
    verticalLayout_3 = CDialogParts::vbox(widget, "verticalLayout_3", 0, QMargins(2, 2, 2, 2));

    // Each builder appends to verticalLayout_3, so this order puts the title above the tabs and
    // the tabs above the pages. They need widget and verticalLayout_3 to be set first.
    setupTitle();
    setupTabs();
    setupPages();
    // Sets the texts of labelled widgets, so it must run after all three builders.
    retranslateUi(window);
    // Index 1 is the bubble page, the second page added; the window switches to the theme page
    // after setupUi returns.
    stackedWidget->setCurrentIndex(1);
    // Connects any window slot named on_<objectName>_<signal> to the named children, so every
    // object name has to be set before this call.
    QMetaObject::connectSlotsByName(window);
}

void CSkinChangeWidgetForm::setupTitle()
{
    titleWidget = CSkinChangeWidgetForm_child<QWidget>(widget, verticalLayout_3, "titleWidget");
    titleWidget->setFixedHeight(CSkinChangeWidgetForm_barHeight);
    titleWidget->setMouseTracking(true);
    // Margins of 15 on the left and 5 on the right inset the label and the buttons inside the 35
    // pixel bar.
    horizontalLayout = CDialogParts::hbox(titleWidget, "horizontalLayout", 6, QMargins(15, 0, 5, 0));

    verticalLayout = CDialogParts::nestedVBox(horizontalLayout, "verticalLayout", 0, QMargins());
    // A fixed 5 pixel spacer puts the label below the bar's top edge; the button column gets a 1
    // pixel one.
    verticalLayout->addItem(CDialogParts::spacer(20, 5, QSizePolicy::Minimum, QSizePolicy::Fixed));
    label = CSkinChangeWidgetForm_child<QLabel>(titleWidget, verticalLayout, "label");
    label->setMinimumHeight(25);
    // A spacer of 507 by 17 separates the label column from the button column.
    horizontalLayout->addItem(CDialogParts::hSpacer(507, 17));

    verticalLayout_2 = CDialogParts::nestedVBox(horizontalLayout, "verticalLayout_2", 0, QMargins());
    verticalLayout_2->addItem(CDialogParts::spacer(20, 1, QSizePolicy::Minimum, QSizePolicy::Fixed));
    horizontalLayout_6 = CDialogParts::nestedHBox(verticalLayout_2, "horizontalLayout_6", 0, QMargins());
    btnMin = CSkinChangeWidgetForm_titleButton(titleWidget, horizontalLayout_6, "btnMin");
    btnClose = CSkinChangeWidgetForm_titleButton(titleWidget, horizontalLayout_6, "btnClose");
}

void CSkinChangeWidgetForm::setupTabs()
{
    funWidget = CSkinChangeWidgetForm_child<QWidget>(widget, verticalLayout_3, "funWidget");
    funWidget->setFixedHeight(CSkinChangeWidgetForm_barHeight);
    funWidget->setMouseTracking(true);
    horizontalLayout_2 = CDialogParts::hbox(funWidget, "horizontalLayout_2", 0, QMargins(10, 0, 0, 0));
    pbtnTheme = CSkinChangeWidgetForm_tab(funWidget, horizontalLayout_2, "pbtnTheme");
    // A minimum width of 86 plus the maximum of 86 fixes the theme tab's width, with its height
    // free up to 35. The bubble tab is fixed at 86 by 35.
    pbtnTheme->setMinimumSize(CSkinChangeWidgetForm_tabWidth, 0);
    pbtnBubble = CSkinChangeWidgetForm_tab(funWidget, horizontalLayout_2, "pbtnBubble");
    pbtnBubble->setMinimumSize(CSkinChangeWidgetForm_tabWidth, CSkinChangeWidgetForm_barHeight);
    horizontalLayout_2->addItem(CDialogParts::hSpacer(40, 20));
}

void CSkinChangeWidgetForm::setupPages()
{
    stackedWidget = CSkinChangeWidgetForm_child<QStackedWidget>(widget, verticalLayout_3, "stackedWidget");
    stackedWidget->setMouseTracking(true);

    // Both pages are created without a parent; QStackedWidget::addWidget reparents each into the
    // stack.
    themePage = new QWidget;
    themePage->setObjectName(QStringLiteral("themePage"));
    horizontalLayout_5 = CDialogParts::hbox(themePage, "horizontalLayout_5", 0, QMargins(30, 10, 2, 12));
    selectWidget = CSkinChangeWidgetForm_child<QWidget>(themePage, horizontalLayout_5, "selectWidget");
    selectWidget->setMouseTracking(true);
    horizontalLayout_3 = CDialogParts::hbox(selectWidget, "horizontalLayout_3", 6, QMargins());
    tableView = CSkinChangeWidgetForm_child<SkinSelectTableView>(selectWidget, horizontalLayout_3, "tableView");
    tableView->setMouseTracking(true);
    CSkinChangeWidgetForm_frameless(tableView);
    // The theme page becomes index 0.
    stackedWidget->addWidget(themePage);

    bubblePage = new QWidget;
    bubblePage->setObjectName(QStringLiteral("bubblePage"));
    verticalLayout_4 = CDialogParts::vbox(bubblePage, "verticalLayout_4", 0, QMargins());
    widget_2 = CSkinChangeWidgetForm_child<QWidget>(bubblePage, verticalLayout_4, "widget_2");
    verticalLayout_5 = CDialogParts::vbox(widget_2, "verticalLayout_5", 6, QMargins(30, 10, 2, 0));
    bubbleTableView =
        CSkinChangeWidgetForm_child<SkinBubbleTableView>(widget_2, verticalLayout_5, "bubbleTableView");
    CSkinChangeWidgetForm_frameless(bubbleTableView);
    labelBubbleInfo = CSkinChangeWidgetForm_child<QLabel>(bubblePage, verticalLayout_4, "labelBubbleInfo");
    labelBubbleInfo->setFixedHeight(30);
    // The bubble page becomes index 1.
    stackedWidget->addWidget(bubblePage);
}

void CSkinChangeWidgetForm::retranslateUi(QWidget *window)
{
    Q_UNUSED(window)
    label->setText(QCoreApplication::translate("CSkinChangeWidget", "外观"));
    pbtnTheme->setText(QCoreApplication::translate("CSkinChangeWidget", "主题"));
    pbtnBubble->setText(QCoreApplication::translate("CSkinChangeWidget", "气泡"));
    labelBubbleInfo->setText(QCoreApplication::translate("CSkinChangeWidget", "气泡模式下，聊天窗口才会显示当前设置的气泡"));
}
