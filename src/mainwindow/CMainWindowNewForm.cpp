/*
 * Builds the main window's widget tree in code. setupUi sizes the window, makes a BaseMainFormEx
 * its central widget with a horizontal layout, and then fills that layout from left to right:
 * first the 70-pixel navigation column, then the page area. The column stacks a head (photo,
 * status mark, name) above two groups of ContactBtn buttons that an expanding spacer keeps apart.
 * Each button comes from a table row whose member pointer receives it. The page area is a
 * QStackedWidget. Each page gets an outer layout with margins and an empty inner layout that
 * content fills later. The helpers depend on order: centralWidget and its layout must exist before
 * either column is built, and bgWidget must exist before its head and buttons.
 */
#include "CMainWindowNewForm.h"

#include "BaseMainFormEx.h"
#include "ContactBtn.h"
#include "VcardHeadLabel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Layouts of the form have no spacing unless the form gives one.
template<typename Layout>
Layout *mainFormLayout(const char *name, const QMargins &margins, int spacing = 0)
{
    // The layout has no parent widget. It is owned only once another layout takes it through
    // addLayout.
    auto *layout = new Layout;
    layout->setObjectName(QLatin1String(name));
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

// Passing the owner installs the layout as that widget's layout, so each widget can take this call
// only once.
template<typename Layout>
Layout *mainFormLayoutOn(QWidget *owner, const char *name, const QMargins &margins, int spacing = 0)
{
    auto *layout = new Layout(owner);
    layout->setObjectName(QLatin1String(name));
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

QWidget *mainFormWidget(QWidget *parent, const char *name)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A nested layout's margins stay the default, which is none.
const QMargins kMainFormNoMargins(0, 0, 0, 0);
// The pages keep a pixel free on three sides for the body's border.
const QMargins kMainFormPageMargins(0, 1, 1, 1);

// The navigation buttons, top to bottom, with their heights; the first
// group sits at the top of the column, the second at its bottom.
struct MainFormButtonRow
{
    // The form member that receives the new button, so one loop fills all ten named fields.
    ContactBtn *CMainWindowNewForm::*member;
    const char *name;
    int height;
    // True pins the button to 70 pixels wide as well as tall, the column's width; false fixes only
    // its height.
    bool fixedWidth;
};

// Row order is layout order: each button is appended below the one before.
const MainFormButtonRow kMainFormTopButtons[] = {
    {&CMainWindowNewForm::btnMessage, "btnMessage", 46, true},
    {&CMainWindowNewForm::btnContact, "btnContact", 46, false},
    {&CMainWindowNewForm::btnApplication, "btnApplication", 46, false},
    {&CMainWindowNewForm::btnWorkBench, "btnWorkBench", 46, false},
    {&CMainWindowNewForm::btnDynamic, "btnDynamic", 46, true},
};

// These rows are added after the expanding spacer, so they sit at the foot of the column, and they
// are shorter (36 against 46).
const MainFormButtonRow kMainFormBottomButtons[] = {
    {&CMainWindowNewForm::btnFileManage, "btnFileManage", 36, false},
    {&CMainWindowNewForm::btnCustomerService, "btnCustomerService", 36, false},
    {&CMainWindowNewForm::btnHistoyMessage, "btnHistoyMessage", 36, false},
    {&CMainWindowNewForm::btnCollect, "btnCollect", 36, false},
    {&CMainWindowNewForm::btnSetting, "btnSetting", 36, false},
};

} // namespace

void CMainWindowNewForm::setupUi(QMainWindow *window)
{
    // A name already set by the window's code is kept; only an unnamed window takes the form's
    // name.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("CMainWindowNew"));
    window->resize(880, 613);
    // The minimum width equals the starting width, so the window can only widen. The minimum
    // height is three pixels under the starting height.
    window->setMinimumSize(880, 610);
    window->setToolButtonStyle(Qt::ToolButtonIconOnly);

    // The body is parented to the window at once, so every widget created beneath it is owned
    // through the window.
    centralWidget = new BaseMainFormEx(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    horizontalLayout_2 = mainFormLayoutOn<QHBoxLayout>(centralWidget, "horizontalLayout_2", kMainFormNoMargins);

    // The navigation column is added to horizontalLayout_2 before the pages, which makes it the
    // left column.
    setupNavigationColumn();
    setupPages();
    window->setCentralWidget(centralWidget);

    retranslateUi(window);
    // Index 0 is the message page, the first page setupPages adds.
    mainStackedWidget->setCurrentIndex(0);
}

void CMainWindowNewForm::retranslateUi(QMainWindow *window)
{
    // The translation context matches the default object name given in setupUi.
    window->setWindowTitle(QCoreApplication::translate("CMainWindowNew", "Plimsa"));
}

void CMainWindowNewForm::setupNavigationColumn()
{
    // Equal minimum and maximum widths pin the column at 70 pixels while its height stays free.
    titleWidget = mainFormWidget(centralWidget, "titleWidget");
    titleWidget->setMinimumSize(70, 0);
    titleWidget->setMaximumSize(70, QWIDGETSIZE_MAX);
    verticalLayout_3 = mainFormLayoutOn<QVBoxLayout>(titleWidget, "verticalLayout_3", QMargins(2, 2, 0, 2));

    // Three nested widgets (titleWidget, transWidget, bgWidget) each carry an object name of their
    // own, so each can be styled apart.
    transWidget = mainFormWidget(titleWidget, "transWidget");
    verticalLayout_9 = mainFormLayoutOn<QVBoxLayout>(transWidget, "verticalLayout_9", kMainFormNoMargins);
    bgWidget = mainFormWidget(transWidget, "bgWidget");
    verticalLayout_5 = mainFormLayoutOn<QVBoxLayout>(bgWidget, "verticalLayout_5", QMargins(0, 20, 0, 20));

    // The call order here sets the vertical order in verticalLayout_5: head, then a 20-pixel gap
    // widget, then the buttons.
    setupHead();
    spaceWidget = mainFormWidget(bgWidget, "spaceWidget");
    spaceWidget->setFixedHeight(20);
    verticalLayout_5->addWidget(spaceWidget);
    setupButtons();

    // Each container is added to its parent's layout only after its own content is built.
    verticalLayout_9->addWidget(bgWidget);
    verticalLayout_3->addWidget(transWidget);
    horizontalLayout_2->addWidget(titleWidget);
}

void CMainWindowNewForm::setupHead()
{
    // Spacing 6 separates the photo row from the name under it.
    verticalLayout = mainFormLayout<QVBoxLayout>("verticalLayout", kMainFormNoMargins, 6);
    horizontalLayout_4 = mainFormLayout<QHBoxLayout>("horizontalLayout_4", kMainFormNoMargins);
    // The expanding spacers on both sides of the 40 x 40 photoWidget centre it horizontally.
    horizontalLayout_4->addItem(new QSpacerItem(13, 21, QSizePolicy::Expanding, QSizePolicy::Minimum));

    photoWidget = mainFormWidget(bgWidget, "photoWidget");
    photoWidget->setFixedSize(40, 40);
    // lblPhoto is placed by geometry rather than a layout, so lblStatus can overlap it.
    lblPhoto = new VcardHeadLabel(photoWidget);
    lblPhoto->setObjectName(QStringLiteral("lblPhoto"));
    lblPhoto->setGeometry(0, 0, 40, 40);
    lblPhoto->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lblPhoto->setFixedSize(40, 40);
    lblPhoto->setCursor(Qt::PointingHandCursor);
    lblPhoto->setMouseTracking(true);
    lblPhoto->setFocusPolicy(Qt::ClickFocus);
    lblPhoto->setFrameShape(QFrame::NoFrame);
    lblPhoto->setMargin(0);
    lblStatus = new QLabel(photoWidget);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    // The 12 x 12 mark at (28, 28) ends at 28 + 12 = 40, filling the photo's lower right corner.
    // As the later sibling it paints above lblPhoto.
    lblStatus->setGeometry(28, 28, 12, 12);
    lblStatus->setMinimumSize(12, 12);
    lblStatus->setCursor(Qt::PointingHandCursor);
    horizontalLayout_4->addWidget(photoWidget);

    horizontalLayout_4->addItem(new QSpacerItem(13, 21, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout_4);

    lblName = new QLabel(bgWidget);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(lblName);
    verticalLayout_5->addLayout(verticalLayout);
}

void CMainWindowNewForm::setupButtons()
{
    verticalLayout_2 = mainFormLayout<QVBoxLayout>("verticalLayout_2", kMainFormNoMargins);
    // The form leaves the top and right margins at the nested default.
    verticalLayout_2->setContentsMargins(0, -1, -1, 0);
    // Each button is parented to bgWidget, laid out in verticalLayout_2 and written into the form
    // field that its row names.
    const auto addButton = [this](const MainFormButtonRow &row) {
        auto *button = new ContactBtn(bgWidget);
        button->setObjectName(QLatin1String(row.name));
        if (row.fixedWidth)
            button->setFixedSize(70, row.height);
        else
            button->setFixedHeight(row.height);
        verticalLayout_2->addWidget(button);
        this->*row.member = button;
    };
    for (const MainFormButtonRow &row : kMainFormTopButtons)
        addButton(row);
    // This expanding spacer takes all spare height, pushing the second group to the bottom.
    verticalLayout_2->addItem(new QSpacerItem(24, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    for (const MainFormButtonRow &row : kMainFormBottomButtons)
        addButton(row);

    // Only btnContact gets this font family. Starting from its current font keeps every other font
    // attribute.
    QFont font = btnContact->font();
    font.setFamily(QStringLiteral("微软雅黑"));
    btnContact->setFont(font);
    btnContact->setMouseTracking(true);
    verticalLayout_5->addLayout(verticalLayout_2);
}

// The outer layout's type is a parameter because the application page uses a QHBoxLayout. The
// reference arguments fill the caller's members.
template<typename OuterLayout>
QWidget *CMainWindowNewForm::addPage(const char *pageName, OuterLayout *&outer, const char *outerName,
                                     const QMargins &margins, QVBoxLayout *&inner, const char *innerName)
{
    QWidget *page = mainFormWidget(mainStackedWidget, pageName);
    outer = mainFormLayoutOn<OuterLayout>(page, outerName, margins);
    inner = mainFormLayout<QVBoxLayout>(innerName, kMainFormNoMargins);
    outer->addLayout(inner);
    // A page's stack index is the order of this call: message 0, contact 1, application 2, dynamic
    // 3, collect 4, appNew 5. CNavigationPages' table relies on these numbers.
    mainStackedWidget->addWidget(page);
    return page;
}

void CMainWindowNewForm::setupPages()
{
    // The page area's margins leave 2 pixels above it and 3 to the right and below.
    widget = mainFormWidget(centralWidget, "widget");
    widget->setMouseTracking(true);
    horizontalLayout = mainFormLayoutOn<QHBoxLayout>(widget, "horizontalLayout", QMargins(0, 2, 3, 3));
    mainStackedWidget = new QStackedWidget(widget);
    mainStackedWidget->setObjectName(QStringLiteral("mainStackedWidget"));

    messageWidget = addPage("messageWidget", verticalLayout_6, "verticalLayout_6", kMainFormPageMargins,
                            verticalLayout_message, "verticalLayout_message");
    contactWidget = addPage("contactWidget", verticalLayout_4, "verticalLayout_4", kMainFormPageMargins,
                            verticalLayout_contact, "verticalLayout_contact");
    // The -1 top margin is the nested default, which is none, so this matches the other pages'
    // inner layouts.
    verticalLayout_contact->setContentsMargins(0, -1, 0, 0);
    applicationWidget = addPage("applicationWidget", horizontalLayout_3, "horizontalLayout_3", kMainFormPageMargins,
                                verticalLayout_app, "verticalLayout_app");
    // The application page's inner layout, like appNew's, spaces its content by 6; the other
    // pages' inner layouts use 0.
    verticalLayout_app->setSpacing(6);
    dynamicWidget = addPage("dynamicWidget", verticalLayout_7, "verticalLayout_7", kMainFormPageMargins,
                            verticalLayout_Dynamice, "verticalLayout_Dynamice");
    collectWidget = addPage("collectWidget", verticalLayout_8, "verticalLayout_8", kMainFormPageMargins,
                            verticalLayout_collect, "verticalLayout_collect");
    // appNew is the only page without the one-pixel border margins, and no navigation row selects
    // its index 5.
    appNewWidget = addPage("appNewWidget", verticalLayout_10, "verticalLayout_10", kMainFormNoMargins,
                           verticalLayout_appNew, "verticalLayout_appNew");
    verticalLayout_appNew->setSpacing(6);

    horizontalLayout->addWidget(mainStackedWidget);
    // Added after titleWidget, so the pages fill the right side.
    horizontalLayout_2->addWidget(widget);
}
