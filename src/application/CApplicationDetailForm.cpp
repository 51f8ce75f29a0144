/*
 * Builds the detail dialog's widget tree in code. A fixed 360 by 420 dialog holds a background
 * form with a title band, a head band with icon and name, a body of caption and value rows, and a
 * column of two buttons. setupUi runs the section builders in that order and translates the texts
 * last. Every pointer member is therefore set before CApplicationDetail styles and connects them.
 */
#include "CApplicationDetailForm.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "MyLabel.h"
#include "PushButtonEx.h"
#include "VcardHeadLabel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QSize kDialogSize(360, 420);
const QSize kButtonSize(280, 34);
// Caption width, value width and the 10 pixel row spacing make 310, the dialog's 360 less the
// body's 25 pixel margins on both sides.
const int kCaptionWidth = 50;
const int kValueWidth = 250;
const int kCloseGlyph = 0xE62C;

void alignTopLeft(QLabel *label)
{
    // Labels never take keyboard focus, not even the selectable values.
    label->setFocusPolicy(Qt::NoFocus);
    // Top alignment keeps a caption level with the first line of a multi-line value.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

} // namespace

void CApplicationDetailForm::setupUi(QWidget *dialog)
{
    // A name set by the caller is kept; otherwise the dialog gets the same name retranslateUi uses
    // as its translation context.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("ApplicationDetail"));
    dialog->setFixedSize(kDialogSize);
    QHBoxLayout *outer = CDialogParts::hbox(dialog, "horizontalLayout_7", 0, QMargins());
    backgoundWidget = new CBaseFormEx(dialog);
    backgoundWidget->setObjectName(QStringLiteral("backgoundWidget"));
    outer->addWidget(backgoundWidget);
    // Leaves 20 pixels below the button column.
    CDialogParts::vbox(backgoundWidget, "verticalLayout_4", 0, QMargins(0, 0, 0, 20));

    setupTitle();
    setupHead();
    setupRows();
    setupButtons();
    // Run here so every label and button has its text before the dialog is first shown.
    retranslateUi(dialog);
}

void CApplicationDetailForm::setupTitle()
{
    // Band height 35 is also the title height CApplicationDetail sets on the background.
    titleWidget = CDialogParts::band(backgoundWidget, "titleWidget", 35);
    QHBoxLayout *row = CDialogParts::hbox(titleWidget, "horizontalLayout_2", 0, QMargins(25, 0, 5, 0));
    titleLable = CDialogParts::label(titleWidget, "titleLable");
    row->addItem(CDialogParts::hSpacer(40, 20));
    btnClose = CDialogParts::titleButton(titleWidget, "btnClose", kCloseGlyph, 3);
    row->addWidget(btnClose);
}

void CApplicationDetailForm::setupHead()
{
    infoWidget = CDialogParts::band(backgoundWidget, "infoWidget", 100);
    CDialogParts::hbox(infoWidget, "horizontalLayout_4", 0, QMargins(25, 0, 25, 0));
    headWidget = CDialogParts::band(infoWidget, "headWidget", 100);
    // Twenty pixels above and ten below the 62 pixel icon fit within the 100 pixel band.
    QHBoxLayout *row = CDialogParts::hbox(headWidget, "horizontalLayout_5", 10, QMargins(0, 20, 0, 10));
    QWidget *headLabelWidget = CDialogParts::widget(headWidget, "headLabelWidget");
    headLabelWidget->setFixedSize(62, 62);
    CDialogParts::hbox(headLabelWidget, "horizontalLayout_10", 0, QMargins());
    headLabel = new VcardHeadLabel(headLabelWidget);
    headLabel->setObjectName(QStringLiteral("headLabel"));
    headLabel->setFixedSize(62, 62);
    headLabelWidget->layout()->addWidget(headLabel);
    nameLabel = CDialogParts::label(headWidget, "nameLabel");
    // Plain text, so an application name from the server is never read as markup.
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setMinimumWidth(200);
    nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addItem(CDialogParts::hSpacer(40, 20));
}

QWidget *CApplicationDetailForm::addRow(QVBoxLayout *body, const char *rowName, QLabel *&caption,
                                        const char *captionName, MyLabel *&value, const char *valueName)
{
    // Without a row name the widgets belong to the body widget, and their row layout is nested
    // straight into body.
    QWidget *owner = widget;
    QHBoxLayout *row = nullptr;
    if (rowName) {
        // A named 20 pixel band lets the dialog hide caption and value together.
        owner = CDialogParts::band(widget, rowName, 20);
        row = CDialogParts::hbox(owner, nullptr, 10, QMargins());
    } else {
        row = CDialogParts::nestedHBox(body, nullptr, 10, QMargins());
    }
    caption = new QLabel(owner);
    caption->setObjectName(QLatin1String(captionName));
    caption->setFixedWidth(kCaptionWidth);
    alignTopLeft(caption);
    value = new MyLabel(owner);
    value->setObjectName(QLatin1String(valueName));
    value->setFixedWidth(kValueWidth);
    // Server texts: shown as they are, never as markup.
    value->setTextFormat(Qt::PlainText);
    value->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::TextSelectableByMouse);
    alignTopLeft(value);
    row->addWidget(caption);
    row->addWidget(value);
    // For the unnamed row this is the body widget itself, which the caller ignores.
    return owner;
}

void CApplicationDetailForm::setupRows()
{
    widget = CDialogParts::band(backgoundWidget, "widget", 175);
    QVBoxLayout *body = CDialogParts::vbox(widget, "verticalLayout", 10, QMargins(25, 15, 25, 0));
    addRow(body, nullptr, Description_Lab, "Description_Lab", Description, "Description");
    // The description caption and value may grow between 20 and 90 pixels with the text.
    for (QLabel *label : {static_cast<QLabel *>(Description_Lab), static_cast<QLabel *>(Description)}) {
        label->setMinimumHeight(20);
        label->setMaximumHeight(90);
    }
    // Kept so fillOptionalRow can hide the whole row when its text is empty.
    subjectWidget = addRow(body, "subjectWidget", Subject_Lab, "Subject_Lab", Subject, "Subject");
    contactWayWidget = addRow(body, "contactWayWidget", ContactWay_Lab, "ContactWay_Lab", ContactWay, "ContactWay");
    // Pushes the rows to the top of the 175 pixel band.
    body->addItem(CDialogParts::vSpacer(20, 40));
}

void CApplicationDetailForm::setupButtons()
{
    bottomWidget = CDialogParts::widget(backgoundWidget, "bottomWidget");
    QHBoxLayout *row = CDialogParts::hbox(bottomWidget, "horizontalLayout_6", 0, QMargins());
    // Equal spacers on both sides centre the 280 pixel button column.
    row->addItem(CDialogParts::hSpacer(40, 20));
    QVBoxLayout *buttons = CDialogParts::nestedVBox(row, "verticalLayout_5", 10, QMargins(0, 5, 0, 0));
    openApp = CDialogParts::pushButton(bottomWidget, "openApp", kButtonSize);
    delApp = CDialogParts::pushButton(bottomWidget, "delApp", kButtonSize);
    buttons->addWidget(openApp);
    buttons->addWidget(delApp);
    row->addItem(CDialogParts::hSpacer(40, 20));
}

void CApplicationDetailForm::retranslateUi(QWidget *dialog)
{
    // QCoreApplication::translate returns the source text when no translation is loaded, so these
    // texts then show as written.
    const auto text = [](const char *source) { return QCoreApplication::translate("ApplicationDetail", source); };
    dialog->setWindowTitle(text("ApplicationDetail"));
    titleLable->setText(text("应用号详情"));
    Description_Lab->setText(text("简介"));
    Subject_Lab->setText(text("账号主体"));
    ContactWay_Lab->setText(text("联系方式"));
    openApp->setText(text("打开应用"));
    delApp->setText(text("删除应用"));
}
