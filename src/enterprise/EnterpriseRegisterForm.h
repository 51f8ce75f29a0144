#pragma once

#include <QMargins>

class CBaseFormEx;
class CIconButtonEx;
class CLineEditEx;
class ComboboxEx;
class PushButtonEx;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

// The enterprise sign-up window's widget tree, built in code the way a
// designer form would be: a painted frame with a title bar over a stack of
// four pages (the form, a load failure, a registering notice and the
// success page, in that order). Every member carries the object name it is
// called by; the window owns the widgets, this object only points at them.
// The form holds layout and three literal texts; the window sets the rest.
class EnterpriseRegisterForm
{
public:
    enum Page { SetInfoPage = 0, LoadFailPage = 1, LoadingPage = 2, RegisterSuccessPage = 3 };

    void setupUi(QWidget *window);
    // The form's own texts, in the window's translation context: the three
    // literal ones, every other text empty.
    void retranslateUi(QWidget *window);

    QVBoxLayout *verticalLayout_3 = nullptr;
    CBaseFormEx *backWidget = nullptr;
    QVBoxLayout *verticalLayout_15 = nullptr;
    QWidget *titleWidget = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QLabel *lblTitle = nullptr;
    CIconButtonEx *btnMinimize = nullptr;
    CIconButtonEx *btnClose = nullptr;
    QStackedWidget *stackedWidget = nullptr;

    // Page 0, the form.
    QWidget *setInfopage = nullptr;
    QVBoxLayout *verticalLayout_5 = nullptr;
    QWidget *widget_7 = nullptr;
    QHBoxLayout *horizontalLayout_23 = nullptr;
    QWidget *widget_31 = nullptr;
    QVBoxLayout *verticalLayout_16 = nullptr;

    QWidget *widget_2 = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QWidget *widget_3 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *lblEnterpriseName = nullptr;
    QWidget *widget_5 = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QWidget *widget_6 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    CLineEditEx *enterpriseNameLineEdit = nullptr;
    QPushButton *btnClearEnterpriseName = nullptr;
    QLabel *lblEnterpriseNameState = nullptr;
    QLabel *lblEnterpriseNameErrTip = nullptr;
    QLabel *lblEnterpriseNameTip = nullptr;

    QWidget *widget_8 = nullptr;
    QHBoxLayout *horizontalLayout_8 = nullptr;
    QWidget *widget_9 = nullptr;
    QVBoxLayout *verticalLayout_6 = nullptr;
    QLabel *lblEnterpriseForShort = nullptr;
    QWidget *widget_11 = nullptr;
    QVBoxLayout *verticalLayout_7 = nullptr;
    QWidget *widget_12 = nullptr;
    QHBoxLayout *horizontalLayout_7 = nullptr;
    CLineEditEx *enterpriseForShortLineEdit = nullptr;
    QPushButton *btnClearEnterpriseForShort = nullptr;
    QLabel *lblEnterpriseForShortState = nullptr;
    QLabel *lblEnterpriseForShortErrTip = nullptr;
    QLabel *lblEnterpriseForShortTip = nullptr;

    QWidget *widget_13 = nullptr;
    QHBoxLayout *horizontalLayout_11 = nullptr;
    QLabel *lblEnterpriseScale = nullptr;
    QWidget *widget_15 = nullptr;
    QHBoxLayout *horizontalLayout_10 = nullptr;
    ComboboxEx *enterpriseScaleComboBox = nullptr;

    QWidget *widget_16 = nullptr;
    QHBoxLayout *horizontalLayout_14 = nullptr;
    QLabel *lblEnterpriseLocation = nullptr;
    QWidget *widget_30 = nullptr;
    QHBoxLayout *horizontalLayout_22 = nullptr;
    ComboboxEx *enterpriseProvinceComboBox = nullptr;
    ComboboxEx *enterpriseCityComboBox = nullptr;

    QWidget *widget_19 = nullptr;
    QHBoxLayout *horizontalLayout_17 = nullptr;
    QLabel *lblEnterpriseTrade = nullptr;
    QWidget *widget_21 = nullptr;
    QHBoxLayout *horizontalLayout_16 = nullptr;
    ComboboxEx *enterpriseTradesComboBox = nullptr;

    QWidget *widget_10 = nullptr;
    QHBoxLayout *horizontalLayout_12 = nullptr;
    QWidget *widget_18 = nullptr;
    QVBoxLayout *verticalLayout_11 = nullptr;
    QLabel *lblPassword = nullptr;
    QWidget *widget_20 = nullptr;
    QVBoxLayout *verticalLayout_19 = nullptr;
    QWidget *widget_25 = nullptr;
    QHBoxLayout *horizontalLayout_13 = nullptr;
    CLineEditEx *passwordLineEdit = nullptr;
    QLabel *lblPasswordErrorTip = nullptr;
    QLabel *lblPasswordTip = nullptr;

    QWidget *widget_22 = nullptr;
    QHBoxLayout *horizontalLayout_18 = nullptr;
    QLabel *lblAgreement = nullptr;
    QPushButton *btnAgreement = nullptr;
    QWidget *widget_23 = nullptr;
    QHBoxLayout *horizontalLayout_19 = nullptr;
    PushButtonEx *btnRegister = nullptr;

    // Page 1, never shown by the window.
    QWidget *loadFailPage = nullptr;
    QVBoxLayout *verticalLayout_10 = nullptr;
    QWidget *widget_24 = nullptr;
    QVBoxLayout *verticalLayout_9 = nullptr;
    QWidget *widget_32 = nullptr;
    QHBoxLayout *horizontalLayout_24 = nullptr;
    QWidget *widget_33 = nullptr;
    QVBoxLayout *verticalLayout_8 = nullptr;
    QLabel *lblImg = nullptr;
    QWidget *widget_35 = nullptr;
    QHBoxLayout *horizontalLayout_26 = nullptr;
    QLabel *label_13 = nullptr;
    QWidget *widget_34 = nullptr;
    QHBoxLayout *horizontalLayout_25 = nullptr;
    QPushButton *btnFresh = nullptr;

    // Page 2, never shown by the window either.
    QWidget *loadingPage = nullptr;
    QVBoxLayout *verticalLayout_18 = nullptr;
    QWidget *widget = nullptr;
    QVBoxLayout *verticalLayout_17 = nullptr;
    QWidget *widget_36 = nullptr;
    QHBoxLayout *horizontalLayout_27 = nullptr;
    QLabel *label_3 = nullptr;
    QWidget *widget_37 = nullptr;
    QHBoxLayout *horizontalLayout_28 = nullptr;
    QLabel *lblRegisterLoadingImg = nullptr;

    // Page 3, after a successful registration.
    QWidget *registerSuccessPage = nullptr;
    QVBoxLayout *verticalLayout_14 = nullptr;
    QWidget *widget_29 = nullptr;
    QVBoxLayout *verticalLayout_13 = nullptr;
    QWidget *widget_14 = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QLabel *lblRegisterSuccessIcon = nullptr;
    QWidget *widget_17 = nullptr;
    QHBoxLayout *horizontalLayout_9 = nullptr;
    QLabel *lblSuccess = nullptr;
    QWidget *widget_27 = nullptr;
    QVBoxLayout *verticalLayout_12 = nullptr;
    QWidget *widget_28 = nullptr;
    QHBoxLayout *horizontalLayout_20 = nullptr;
    QLabel *lblTip_1 = nullptr;
    QWidget *widget_4 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *lblTip_3 = nullptr;
    QPushButton *btnEnterpriseBackground = nullptr;
    QLabel *lblTip_2 = nullptr;

private:
    // The names of one text field's row: its caption column, its field
    // column with the edit line, the error and the hint under it.
    struct FieldRow
    {
        QWidget *EnterpriseRegisterForm::*row;
        const char *rowName;
        QHBoxLayout *EnterpriseRegisterForm::*rowLayout;
        const char *rowLayoutName;
        QWidget *EnterpriseRegisterForm::*captionColumn;
        const char *captionColumnName;
        QVBoxLayout *EnterpriseRegisterForm::*captionLayout;
        const char *captionLayoutName;
        QMargins captionMargins;
        QLabel *EnterpriseRegisterForm::*caption;
        const char *captionName;
        int captionGap;
        QWidget *EnterpriseRegisterForm::*fieldColumn;
        const char *fieldColumnName;
        QVBoxLayout *EnterpriseRegisterForm::*fieldLayout;
        const char *fieldLayoutName;
        int fieldMinimumWidth;
        QWidget *EnterpriseRegisterForm::*editRow;
        const char *editRowName;
        QHBoxLayout *EnterpriseRegisterForm::*editLayout;
        const char *editLayoutName;
        CLineEditEx *EnterpriseRegisterForm::*edit;
        const char *editName;
        // Null for the password, which has neither.
        QPushButton *EnterpriseRegisterForm::*clear;
        const char *clearName;
        QLabel *EnterpriseRegisterForm::*state;
        const char *stateName;
        QLabel *EnterpriseRegisterForm::*error;
        const char *errorName;
        QLabel *EnterpriseRegisterForm::*hint;
        const char *hintName;
        int hintWidth;
    };
    static const FieldRow s_nameRow;
    static const FieldRow s_shortNameRow;
    static const FieldRow s_passwordRow;

    void setupTitle(QWidget *window);
    void setupFormPage();
    void setupFieldRow(const FieldRow &names);
    void setupChoiceRows();
    void setupAgreementAndButton();
    void setupLoadFailPage();
    void setupLoadingPage();
    void setupSuccessPage();
};
