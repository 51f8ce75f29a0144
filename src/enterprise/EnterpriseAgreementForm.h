#pragma once

class CBaseFormEx;
class CIconButtonEx;
class PushButtonEx;
class QHBoxLayout;
class QLabel;
class QTextEdit;
class QVBoxLayout;
class QWidget;

// The agreement window's widget tree, built in code the way a designer form
// would be: a painted frame with a title bar, the agreement as read-only
// text and a bottom bar with the return button. Its text routine holds the
// agreement itself, an HTML document translated in the window's context.
class EnterpriseAgreementForm
{
public:
    void setupUi(QWidget *window);
    void retranslateUi(QWidget *window);

    QVBoxLayout *verticalLayout = nullptr;
    CBaseFormEx *backWidget = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QWidget *titleWidget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *lblTitle = nullptr;
    CIconButtonEx *btnClose = nullptr;
    QTextEdit *agreementTextEdit = nullptr;
    QWidget *widget_3 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    PushButtonEx *btnBack = nullptr;
};
