#include "CPassWordChangForm.h"

#include "CBaseFormEx.h"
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

const QSize CPassWordChangForm_size(365, 261);
const QSize CPassWordChangForm_fieldSize(210, 30);
const QSize CPassWordChangForm_buttonSize(70, 30);
// The tips and the hint start this far in, under the fields' captions.
const int CPassWordChangForm_tipIndent = 110;

template<typename Layout>
Layout *CPassWordChangForm_layout(const char *name, int spacing, const QMargins &margins = QMargins())
{
    auto *layout = new Layout;
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

QLabel *CPassWordChangForm_label(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

QFont CPassWordChangForm_yaHei(int pointSize)
{
    QFont font(QStringLiteral("微软雅黑"), pointSize);
    font.setBold(false);
    font.setWeight(QFont::Normal);
    return font;
}

QSpacerItem *CPassWordChangForm_expanding()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QSpacerItem *CPassWordChangForm_fixed(int width, int height = 20)
{
    return new QSpacerItem(width, height, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

PushButtonEx *CPassWordChangForm_button(QWidget *parent, const char *name)
{
    auto *button = new PushButtonEx(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(CPassWordChangForm_buttonSize);
    button->setFocusPolicy(Qt::TabFocus);
    button->setFlat(true);
    return button;
}

} // namespace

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
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("CPassWordChang"));
    dialog->resize(CPassWordChangForm_size);
    verticalLayout_5 = CPassWordChangForm_layout<QVBoxLayout>("verticalLayout_5", 0);
    dialog->setLayout(verticalLayout_5);
    widget = new CBaseFormEx(dialog);
    widget->setObjectName(QStringLiteral("widget"));
    verticalLayout_5->addWidget(widget);
    verticalLayout_7 = CPassWordChangForm_layout<QVBoxLayout>("verticalLayout_7", 0, QMargins(4, 4, 4, 4));
    widget->setLayout(verticalLayout_7);

    setupTitle();
    setupBody();
    setupButtonBar();

    QWidget::setTabOrder(LineEditCurPassWord, LineEditNewPassWord);
    QWidget::setTabOrder(LineEditNewPassWord, LineEditConfigPassWord);
    QWidget::setTabOrder(LineEditConfigPassWord, btnOK);
    QWidget::setTabOrder(btnOK, btnCancel);
    retranslateUi(dialog);
}

void CPassWordChangForm::setupTitle()
{
    titleWidget = new QWidget(widget);
    titleWidget->setObjectName(QStringLiteral("titleWidget"));
    titleWidget->setFixedHeight(32);
    verticalLayout_7->addWidget(titleWidget);
    verticalLayout_9 = CPassWordChangForm_layout<QVBoxLayout>("verticalLayout_9", 0);
    titleWidget->setLayout(verticalLayout_9);
    horizontalLayout_4 = CPassWordChangForm_layout<QHBoxLayout>("horizontalLayout_4", 0, QMargins(0, 2, 0, 0));
    verticalLayout_9->addLayout(horizontalLayout_4);

    verticalLayout = CPassWordChangForm_layout<QVBoxLayout>("verticalLayout", 0, QMargins(10, 0, 0, 0));
    label_4 = CPassWordChangForm_label(titleWidget, "label_4");
    label_4->setMinimumWidth(60);
    label_4->setFixedHeight(27);
    label_4->setFont(CPassWordChangForm_yaHei(11));
    verticalLayout->addWidget(label_4);
    horizontalLayout_4->addLayout(verticalLayout);
    horizontalLayout_4->addItem(CPassWordChangForm_expanding());

    verticalLayout_8 = CPassWordChangForm_layout<QVBoxLayout>("verticalLayout_8", 0);
    horizontalLayout_5 = CPassWordChangForm_layout<QHBoxLayout>("horizontalLayout_5", 0, QMargins(0, 0, 5, 0));
    btnClose = new CIconButtonEx(titleWidget);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setFixedSize(24, 24);
    btnClose->setFocusPolicy(Qt::NoFocus);
    btnClose->setFlat(true);
    horizontalLayout_5->addWidget(btnClose);
    verticalLayout_8->addLayout(horizontalLayout_5);
    verticalLayout_8->addStretch();
    horizontalLayout_4->addLayout(verticalLayout_8);
}

void CPassWordChangForm::setupBody()
{
    horizontalLayout_11 = CPassWordChangForm_layout<QHBoxLayout>("horizontalLayout_11", 0);
    horizontalLayout_11->addItem(CPassWordChangForm_fixed(13));
    verticalLayout_6 = CPassWordChangForm_layout<QVBoxLayout>("verticalLayout_6", 0);
    horizontalLayout_11->addLayout(verticalLayout_6);
    verticalLayout_7->addLayout(horizontalLayout_11);

    for (const FieldRow &names : s_fieldRows) {
        setupFieldRow(names);
        if (names.field == &CPassWordChangForm::LineEditNewPassWord)
            setupHintRow();
    }
}

void CPassWordChangForm::setupFieldRow(const FieldRow &names)
{
    QVBoxLayout *column = CPassWordChangForm_layout<QVBoxLayout>(names.columnName, 0);
    this->*names.column = column;
    verticalLayout_6->addLayout(column);

    QHBoxLayout *row = CPassWordChangForm_layout<QHBoxLayout>(names.rowName, 6);
    this->*names.row = row;
    row->addItem(CPassWordChangForm_expanding());
    QLabel *caption = CPassWordChangForm_label(widget, names.captionName);
    QFont captionFont(QStringLiteral("微软雅黑"));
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
    field->setEchoMode(QLineEdit::Password);
    this->*names.field = field;
    row->addWidget(field);
    column->addLayout(row);

    QHBoxLayout *tipRow = CPassWordChangForm_layout<QHBoxLayout>(names.tipRowName, 6);
    this->*names.tipRow = tipRow;
    tipRow->addItem(CPassWordChangForm_fixed(CPassWordChangForm_tipIndent));
    QLabel *tip = CPassWordChangForm_label(widget, names.tipName);
    // A tip coming and going must not move the rows under it.
    QSizePolicy policy = tip->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    tip->setSizePolicy(policy);
    this->*names.tip = tip;
    tipRow->addWidget(tip);
    column->addLayout(tipRow);
}

void CPassWordChangForm::setupHintRow()
{
    horizontalLayout_7 = CPassWordChangForm_layout<QHBoxLayout>("horizontalLayout_7", 0);
    horizontalLayout_7->addItem(CPassWordChangForm_fixed(CPassWordChangForm_tipIndent, 20));
    label_5 = CPassWordChangForm_label(widget, "label_5");
    label_5->setFont(CPassWordChangForm_yaHei(8));
    horizontalLayout_7->addWidget(label_5);
    verticalLayout_3->addLayout(horizontalLayout_7);
}

void CPassWordChangForm::setupButtonBar()
{
    horizontalLayout_6 = CPassWordChangForm_layout<QHBoxLayout>("horizontalLayout_6", 10, QMargins(0, 0, 10, 10));
    horizontalLayout_6->addItem(CPassWordChangForm_expanding());
    btnOK = CPassWordChangForm_button(widget, "btnOK");
    horizontalLayout_6->addWidget(btnOK);
    btnCancel = CPassWordChangForm_button(widget, "btnCancel");
    horizontalLayout_6->addWidget(btnCancel);
    verticalLayout_7->addLayout(horizontalLayout_6);
}

void CPassWordChangForm::retranslateUi(QWidget *dialog)
{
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
