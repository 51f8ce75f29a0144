/*
 * Builds the password dialog's widget tree by hand: an outer vertical layout holding a
 * CBaseFormEx, and inside it a title band with a caption and close button, a body of three
 * caption-field-tip rows plus a hint, and a right-aligned OK and Cancel bar. setupUi calls the
 * three section builders in top-to-bottom order, then sets the tab order and the texts. The body
 * rows come from s_fieldRows, whose member pointers let one builder store each row's layouts and
 * widgets in their named members. retranslateUi sets the source-language texts, which the dialog
 * later replaces with its own keys.
 */
#include "CPassWordChangForm.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CLineEditEx.h"
#include "PushButtonEx.h"

#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The dialog's starting size; the fields are fixed at 210 by 30 and the two buttons at 70 by 30.
const QSize CPassWordChangForm_size(365, 261);
const QSize CPassWordChangForm_fieldSize(210, 30);
const QSize CPassWordChangForm_buttonSize(70, 30);
// The tips and the hint start this far in, under the fields' captions.
const int CPassWordChangForm_tipIndent = 110;

// Labels show plain text only, so a translated string is never read as rich text.
QLabel *CPassWordChangForm_label(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The given family with bold off and normal weight at the given point size, used for the title
// (11) and the hint (8).
QFont CPassWordChangForm_yaHei(int pointSize)
{
    QFont font(QStringLiteral("微软雅黑"), pointSize);
    font.setBold(false);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

// One entry per field row, in display order; each pairs a member pointer with the object name its
// layout or widget gets, and setupFieldRow writes the created objects through the pointers.
const CPassWordChangForm::FieldRow CPassWordChangForm::s_fieldRows[3] = {
    { &CPassWordChangForm::verticalLayout_2, "verticalLayout_2", &CPassWordChangForm::horizontalLayout,
      "horizontalLayout", &CPassWordChangForm::label, "label", &CPassWordChangForm::LineEditCurPassWord,
      "LineEditCurPassWord", &CPassWordChangForm::horizontalLayout_9, "horizontalLayout_9",
      &CPassWordChangForm::lblCurTips, "lblCurTips" },
    { &CPassWordChangForm::verticalLayout_3, "verticalLayout_3", &CPassWordChangForm::horizontalLayout_2,
      "horizontalLayout_2", &CPassWordChangForm::label_2, "label_2", &CPassWordChangForm::LineEditNewPassWord,
      "LineEditNewPassWord", &CPassWordChangForm::horizontalLayout_10, "horizontalLayout_10",
      &CPassWordChangForm::lblNewTips, "lblNewTips" },
    { &CPassWordChangForm::verticalLayout_4, "verticalLayout_4", &CPassWordChangForm::horizontalLayout_3,
      "horizontalLayout_3", &CPassWordChangForm::label_3, "label_3", &CPassWordChangForm::LineEditConfigPassWord,
      "LineEditConfigPassWord", &CPassWordChangForm::horizontalLayout_8, "horizontalLayout_8",
      &CPassWordChangForm::lblConfigTips, "lblConfigTips" },
};

void CPassWordChangForm::setupUi(QWidget *dialog)
{
    // A name the caller already gave is kept; only an unnamed dialog gets "CPassWordChang".
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("CPassWordChang"));
    dialog->resize(CPassWordChangForm_size);
    verticalLayout_5 = CDialogParts::vbox(dialog, "verticalLayout_5", 0, QMargins());
    widget = new CBaseFormEx(dialog);
    widget->setObjectName(QStringLiteral("widget"));
    verticalLayout_5->addWidget(widget);
    // Sections append into this layout, so title, body and buttons stack in the order setupUi
    // calls them.
    verticalLayout_7 = CDialogParts::vbox(widget, "verticalLayout_7", 0, QMargins(4, 4, 4, 4));

    setupTitle();
    setupBody();
    setupButtonBar();

    QWidget::setTabOrder(LineEditCurPassWord, LineEditNewPassWord);
    QWidget::setTabOrder(LineEditNewPassWord, LineEditConfigPassWord);
    QWidget::setTabOrder(LineEditConfigPassWord, btnOK);
    QWidget::setTabOrder(btnOK, btnCancel);
    // Texts are set last, after every labelled widget exists.
    retranslateUi(dialog);
}

void CPassWordChangForm::setupTitle()
{
    titleWidget = CDialogParts::band(widget, "titleWidget", 32);
    verticalLayout_9 = CDialogParts::vbox(titleWidget, "verticalLayout_9", 0, QMargins());
    horizontalLayout_4 = CDialogParts::nestedHBox(verticalLayout_9, "horizontalLayout_4", 0, QMargins(0, 2, 0, 0));

    verticalLayout = CDialogParts::nestedVBox(horizontalLayout_4, "verticalLayout", 0, QMargins(10, 0, 0, 0));
    label_4 = CPassWordChangForm_label(titleWidget, "label_4");
    label_4->setMinimumWidth(60);
    label_4->setFixedHeight(27);
    label_4->setFont(CPassWordChangForm_yaHei(11));
    verticalLayout->addWidget(label_4);
    horizontalLayout_4->addItem(CDialogParts::hSpacer(40, 20));

    verticalLayout_8 = CDialogParts::nestedVBox(horizontalLayout_4, "verticalLayout_8", 0, QMargins());
    horizontalLayout_5 = CDialogParts::nestedHBox(verticalLayout_8, "horizontalLayout_5", 0, QMargins(0, 0, 5, 0));
    // The close button takes no focus, so the tab order runs only through the fields and the two
    // buttons.
    btnClose = new CIconButtonEx(titleWidget);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setFixedSize(24, 24);
    btnClose->setFocusPolicy(Qt::NoFocus);
    btnClose->setFlat(true);
    horizontalLayout_5->addWidget(btnClose);
    // The stretch under the close button's row keeps it at the top of the band.
    verticalLayout_8->addStretch();
}

void CPassWordChangForm::setupBody()
{
    horizontalLayout_11 = CDialogParts::nestedHBox(verticalLayout_7, "horizontalLayout_11", 0, QMargins());
    horizontalLayout_11->addItem(CDialogParts::spacer(13, 20, QSizePolicy::Fixed));
    verticalLayout_6 = CDialogParts::nestedVBox(horizontalLayout_11, "verticalLayout_6", 0, QMargins());

    // The hint row follows the new-password row only, because setupHintRow adds to
    // verticalLayout_3, which that row's pass has just created.
    for (const FieldRow &names : s_fieldRows) {
        setupFieldRow(names);
        if (names.field == &CPassWordChangForm::LineEditNewPassWord)
            setupHintRow();
    }
}

void CPassWordChangForm::setupFieldRow(const FieldRow &names)
{
    // Each row is a column of two lines: a spacer, the right-aligned caption and the fixed-size
    // field, then the tip line indented by CPassWordChangForm_tipIndent.
    QVBoxLayout *column = CDialogParts::nestedVBox(verticalLayout_6, names.columnName, 0, QMargins());
    this->*names.column = column;

    QHBoxLayout *row = CDialogParts::nestedHBox(column, names.rowName, 6, QMargins());
    this->*names.row = row;
    row->addItem(CDialogParts::hSpacer(40, 20));
    QLabel *caption = CPassWordChangForm_label(widget, names.captionName);
    QFont captionFont(QStringLiteral("微软雅黑"));
    // Captions use a 12-pixel size, unlike the point sizes of the title and the hint.
    captionFont.setPixelSize(12);
    caption->setFont(captionFont);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    this->*names.caption = caption;
    row->addWidget(caption);
    auto *field = new CLineEditEx(widget);
    field->setObjectName(QLatin1String(names.fieldName));
    field->setFixedSize(CPassWordChangForm_fieldSize);
    field->setFocusPolicy(Qt::StrongFocus);
    field->setFrame(false);
    // Password echo mode hides the typed characters in all three fields.
    field->setEchoMode(QLineEdit::Password);
    this->*names.field = field;
    row->addWidget(field);

    QHBoxLayout *tipRow = CDialogParts::nestedHBox(column, names.tipRowName, 6, QMargins());
    this->*names.tipRow = tipRow;
    tipRow->addItem(CDialogParts::spacer(CPassWordChangForm_tipIndent, 20, QSizePolicy::Fixed));
    QLabel *tip = CPassWordChangForm_label(widget, names.tipName);
    // A tip coming and going must not move the rows under it.
    QSizePolicy policy = tip->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    tip->setSizePolicy(policy);
    this->*names.tip = tip;
    tipRow->addWidget(tip);
}

void CPassWordChangForm::setupHintRow()
{
    horizontalLayout_7 = CDialogParts::nestedHBox(verticalLayout_3, "horizontalLayout_7", 0, QMargins());
    // Same indent as the tip lines, so the hint lines up with them.
    horizontalLayout_7->addItem(CDialogParts::spacer(CPassWordChangForm_tipIndent, 20, QSizePolicy::Fixed));
    label_5 = CPassWordChangForm_label(widget, "label_5");
    label_5->setFont(CPassWordChangForm_yaHei(8));
    horizontalLayout_7->addWidget(label_5);
}

void CPassWordChangForm::setupButtonBar()
{
    horizontalLayout_6 = CDialogParts::nestedHBox(verticalLayout_7, "horizontalLayout_6", 10, QMargins(0, 0, 10, 10));
    horizontalLayout_6->addItem(CDialogParts::hSpacer(40, 20));
    btnOK = CDialogParts::pushButton(widget, "btnOK", CPassWordChangForm_buttonSize);
    btnCancel = CDialogParts::pushButton(widget, "btnCancel", CPassWordChangForm_buttonSize);
    for (PushButtonEx *button : {btnOK, btnCancel}) {
        // Tab focus only: a click on OK or Cancel does not take the focus, so the field being
        // edited keeps it and runs no focus-out check on that click.
        button->setFocusPolicy(Qt::TabFocus);
        button->setFlat(true);
        horizontalLayout_6->addWidget(button);
    }
}

void CPassWordChangForm::retranslateUi(QWidget *dialog)
{
    // Source texts under the "CPassWordChang" context; on a language change
    // CPassWordChang::retranslate overwrites all of them but the window title.
    dialog->setWindowTitle(QCoreApplication::translate("CPassWordChang", "密码修改"));
    label_4->setText(QCoreApplication::translate("CPassWordChang", "密码修改"));
    label->setText(QCoreApplication::translate("CPassWordChang", "当前密码："));
    LineEditCurPassWord->setPlaceholderText(QCoreApplication::translate("CPassWordChang", "请输入原密码"));
    label_2->setText(QCoreApplication::translate("CPassWordChang", "新密码："));
    LineEditNewPassWord->setPlaceholderText(QCoreApplication::translate("CPassWordChang", "请输入新密码"));
    label_5->setText(QCoreApplication::translate("CPassWordChang", "6-20个字符，可由数字、字母和符号组合。"));
    label_3->setText(QCoreApplication::translate("CPassWordChang", "确认密码："));
    LineEditConfigPassWord->setPlaceholderText(QCoreApplication::translate("CPassWordChang", "请确认新密码"));
    btnOK->setText(QCoreApplication::translate("CPassWordChang", "确定"));
    btnCancel->setText(QCoreApplication::translate("CPassWordChang", "取消"));
}
