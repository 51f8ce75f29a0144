#pragma once

class BaseMainFormEx;
class ContactBtn;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QMainWindow;
class QMargins;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class VcardHeadLabel;

// The main window's widget tree, built in code the way a designer form would
// be: every member carries the object name it is called by, which the style
// sheets and the window's code select on. The window owns the widgets; this
// object only keeps pointers to them.
class CMainWindowNewForm
{
public:
    // Builds the tree on the window and makes centralWidget its central widget.
    void setupUi(QMainWindow *window);
    // The form's own texts: the window title in the form's context.
    void retranslateUi(QMainWindow *window);

    // The painted body and its two columns.
    BaseMainFormEx *centralWidget = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;

    // The navigation column.
    QWidget *titleWidget = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QWidget *transWidget = nullptr;
    QVBoxLayout *verticalLayout_9 = nullptr;
    QWidget *bgWidget = nullptr;
    QVBoxLayout *verticalLayout_5 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QWidget *photoWidget = nullptr;
    VcardHeadLabel *lblPhoto = nullptr;
    QLabel *lblStatus = nullptr;
    QLabel *lblName = nullptr;
    QWidget *spaceWidget = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    ContactBtn *btnMessage = nullptr;
    ContactBtn *btnContact = nullptr;
    ContactBtn *btnApplication = nullptr;
    ContactBtn *btnWorkBench = nullptr;
    ContactBtn *btnDynamic = nullptr;
    ContactBtn *btnFileManage = nullptr;
    ContactBtn *btnCustomerService = nullptr;
    ContactBtn *btnHistoyMessage = nullptr;
    ContactBtn *btnCollect = nullptr;
    ContactBtn *btnSetting = nullptr;

    // The page area: one page per navigation entry that has one.
    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QStackedWidget *mainStackedWidget = nullptr;
    QWidget *messageWidget = nullptr;
    QVBoxLayout *verticalLayout_6 = nullptr;
    QVBoxLayout *verticalLayout_message = nullptr;
    QWidget *contactWidget = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QVBoxLayout *verticalLayout_contact = nullptr;
    QWidget *applicationWidget = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QVBoxLayout *verticalLayout_app = nullptr;
    QWidget *dynamicWidget = nullptr;
    QVBoxLayout *verticalLayout_7 = nullptr;
    QVBoxLayout *verticalLayout_Dynamice = nullptr;
    QWidget *collectWidget = nullptr;
    QVBoxLayout *verticalLayout_8 = nullptr;
    QVBoxLayout *verticalLayout_collect = nullptr;
    QWidget *appNewWidget = nullptr;
    QVBoxLayout *verticalLayout_10 = nullptr;
    QVBoxLayout *verticalLayout_appNew = nullptr;

private:
    void setupNavigationColumn();
    void setupHead();
    void setupButtons();
    void setupPages();
    // One page of the stack: a widget, its outer layout with the margins
    // and, inside that, the inner layout the page's content goes to.
    template<typename OuterLayout>
    QWidget *addPage(const char *pageName, OuterLayout *&outer, const char *outerName, const QMargins &margins,
                     QVBoxLayout *&inner, const char *innerName);
};
