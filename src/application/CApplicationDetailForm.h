#pragma once

class CBaseFormEx;
class CIconButtonEx;
class MyLabel;
class PushButtonEx;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
class VcardHeadLabel;

// The application detail dialog's widget tree, built in code the way a
// designer form would be: every member carries the object name it is
// called by. The dialog owns the widgets; this object only points at them.
class CApplicationDetailForm
{
public:
    void setupUi(QWidget *dialog);
    // The form's own texts, in the dialog's translation context.
    void retranslateUi(QWidget *dialog);

    CBaseFormEx *backgoundWidget = nullptr;
    QWidget *titleWidget = nullptr;
    QLabel *titleLable = nullptr;
    CIconButtonEx *btnClose = nullptr;
    QWidget *infoWidget = nullptr;
    QWidget *headWidget = nullptr;
    VcardHeadLabel *headLabel = nullptr;
    QLabel *nameLabel = nullptr;
    QWidget *widget = nullptr;
    QLabel *Description_Lab = nullptr;
    MyLabel *Description = nullptr;
    QWidget *subjectWidget = nullptr;
    QLabel *Subject_Lab = nullptr;
    MyLabel *Subject = nullptr;
    QWidget *contactWayWidget = nullptr;
    QLabel *ContactWay_Lab = nullptr;
    MyLabel *ContactWay = nullptr;
    QWidget *bottomWidget = nullptr;
    PushButtonEx *openApp = nullptr;
    PushButtonEx *delApp = nullptr;

private:
    void setupTitle();
    void setupHead();
    void setupRows();
    void setupButtons();
    // One caption and value row of the body, in its own named container
    // unless rowName is null.
    QWidget *addRow(QVBoxLayout *body, const char *rowName, QLabel *&caption, const char *captionName,
                    MyLabel *&value, const char *valueName);
};
