#pragma once

class CBaseFormEx;
class CIconButtonEx;
class CLineEditEx;
class PushButtonEx;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

// The password change dialog's widget tree, built in code the way a
// designer form would be: every member carries the object name it is
// called by. The dialog owns the widgets; this object only points at them.
class CPassWordChangForm
{
public:
    void setupUi(QWidget *dialog);
    // The form's own texts, in the dialog's translation context.
    void retranslateUi(QWidget *dialog);

    QVBoxLayout *verticalLayout_5 = nullptr;
    CBaseFormEx *widget = nullptr;
    QVBoxLayout *verticalLayout_7 = nullptr;

    QWidget *titleWidget = nullptr;
    QVBoxLayout *verticalLayout_9 = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label_4 = nullptr;
    QVBoxLayout *verticalLayout_8 = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    CIconButtonEx *btnClose = nullptr;

    QHBoxLayout *horizontalLayout_11 = nullptr;
    QVBoxLayout *verticalLayout_6 = nullptr;

    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *label = nullptr;
    CLineEditEx *LineEditCurPassWord = nullptr;
    QHBoxLayout *horizontalLayout_9 = nullptr;
    QLabel *lblCurTips = nullptr;

    QVBoxLayout *verticalLayout_3 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *label_2 = nullptr;
    CLineEditEx *LineEditNewPassWord = nullptr;
    QHBoxLayout *horizontalLayout_10 = nullptr;
    QLabel *lblNewTips = nullptr;
    QHBoxLayout *horizontalLayout_7 = nullptr;
    QLabel *label_5 = nullptr;

    QVBoxLayout *verticalLayout_4 = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QLabel *label_3 = nullptr;
    CLineEditEx *LineEditConfigPassWord = nullptr;
    QHBoxLayout *horizontalLayout_8 = nullptr;
    QLabel *lblConfigTips = nullptr;

    QHBoxLayout *horizontalLayout_6 = nullptr;
    PushButtonEx *btnOK = nullptr;
    PushButtonEx *btnCancel = nullptr;

private:
    // The names of one password row: its column, the caption and field
    // row, the tip row, and their widgets.
    struct FieldRow
    {
        QVBoxLayout *CPassWordChangForm::*column;
        const char *columnName;
        QHBoxLayout *CPassWordChangForm::*row;
        const char *rowName;
        QLabel *CPassWordChangForm::*caption;
        const char *captionName;
        CLineEditEx *CPassWordChangForm::*field;
        const char *fieldName;
        QHBoxLayout *CPassWordChangForm::*tipRow;
        const char *tipRowName;
        QLabel *CPassWordChangForm::*tip;
        const char *tipName;
    };
    static const FieldRow s_fieldRows[3];

    void setupTitle();
    void setupBody();
    void setupFieldRow(const FieldRow &names);
    void setupHintRow();
    void setupButtonBar();
};
