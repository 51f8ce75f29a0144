#include "UserTipWidgetForm.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "PushButtonEx.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QSize UserTipWidgetForm_size(290, 160);
// A margin of -1 is the style's default.
const int UserTipWidgetForm_styleDefault = -1;

// Widget needs a constructor taking a QWidget parent. addWidget appends, so siblings appear in the
// order they are made.
template<typename Widget>
Widget *UserTipWidgetForm_child(QWidget *parent, QBoxLayout *layout, const char *name)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    layout->addWidget(widget);
    return widget;
}

// Equal minimum and maximum pin the height while the layout still decides the width.
void UserTipWidgetForm_fixHeight(QWidget *widget, int height)
{
    widget->setMinimumHeight(height);
    widget->setMaximumHeight(height);
}

} // namespace

void UserTipWidgetForm::setupUi(QWidget *box)
{
    // A name the owner has already set is kept; only an unnamed box gets the default.
    if (box->objectName().isEmpty())
        box->setObjectName(QStringLiteral("UserTipWidget"));
    box->resize(UserTipWidgetForm_size);
    // setFixedSize pins the minimum and maximum, and the policy tells enclosing layouts the same.
    box->setFixedSize(UserTipWidgetForm_size);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    verticalLayout = CDialogParts::vbox(box, "verticalLayout", 0, QMargins(1, 1, 1, 1));
    backWidget = UserTipWidgetForm_child<CBaseFormEx>(box, verticalLayout, "backWidget");
    verticalLayout_3 = CDialogParts::vbox(backWidget, "verticalLayout_3", 0, QMargins(2, 2, 2, 2));

    titleWidget = UserTipWidgetForm_child<QWidget>(backWidget, verticalLayout_3, "titleWidget");
    UserTipWidgetForm_fixHeight(titleWidget, 40);
    horizontalLayout_3 = CDialogParts::hbox(titleWidget, "horizontalLayout_3", 6, QMargins(20, 0, UserTipWidgetForm_styleDefault, 5));
    horizontalLayout = CDialogParts::nestedHBox(horizontalLayout_3, "horizontalLayout", 6,
                                                QMargins(UserTipWidgetForm_styleDefault, UserTipWidgetForm_styleDefault, UserTipWidgetForm_styleDefault, 0));
    lblTitle = UserTipWidgetForm_child<QLabel>(titleWidget, horizontalLayout, "lblTitle");
    lblTitle->setFixedSize(80, 24);
    lblTitle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The expanding gap between the title and the close button pushes the button to the right
    // edge.
    horizontalLayout_3->addItem(CDialogParts::hSpacer(319, 20));
    horizontalLayout_2 = CDialogParts::nestedHBox(horizontalLayout_3, "horizontalLayout_2", 6,
                                                  QMargins(UserTipWidgetForm_styleDefault, 0, UserTipWidgetForm_styleDefault, UserTipWidgetForm_styleDefault));
    btnClose = UserTipWidgetForm_child<CIconButtonEx>(titleWidget, horizontalLayout_2, "btnClose");
    btnClose->setFixedSize(24, 24);

    contentWidget = UserTipWidgetForm_child<QWidget>(backWidget, verticalLayout_3, "contentWidget");
    verticalLayout_2 = CDialogParts::vbox(contentWidget, "verticalLayout_2", 0, QMargins());
    tipWidget = UserTipWidgetForm_child<QWidget>(contentWidget, verticalLayout_2, "tipWidget");
    UserTipWidgetForm_fixHeight(tipWidget, 65);
    horizontalLayout_4 = CDialogParts::hbox(tipWidget, "horizontalLayout_4", 6, QMargins(11, 11, 11, 11));
    // Spacers of equal size on both sides keep the tip centred however long its text is.
    horizontalLayout_4->addItem(CDialogParts::hSpacer(187, 20));
    lblTip = UserTipWidgetForm_child<QLabel>(tipWidget, horizontalLayout_4, "lblTip");
    horizontalLayout_4->addItem(CDialogParts::hSpacer(187, 20));

    buttonWidget = UserTipWidgetForm_child<QWidget>(contentWidget, verticalLayout_2, "buttonWidget");
    UserTipWidgetForm_fixHeight(buttonWidget, 50);
    horizontalLayout_5 =
        CDialogParts::hbox(buttonWidget, "horizontalLayout_5", 6, QMargins(UserTipWidgetForm_styleDefault, 10, UserTipWidgetForm_styleDefault, 10));
    // With a spacer only before it, the OK button sits at the right end of its line.
    horizontalLayout_5->addItem(CDialogParts::hSpacer(147, 20));
    btnAffirm = UserTipWidgetForm_child<PushButtonEx>(buttonWidget, horizontalLayout_5, "btnAffirm");
    btnAffirm->setFixedSize(70, 30);

    // Must run after every labelled widget exists, since retranslateUi uses all four.
    retranslateUi(box);
    QObject::connect(btnClose, &CIconButtonEx::clicked, box, &QWidget::close);
    // Connects any box slot named on_<object name>_<signal>, which is why every child gets its
    // object name above.
    QMetaObject::connectSlotsByName(box);
}

void UserTipWidgetForm::retranslateUi(QWidget *box)
{
    box->setWindowTitle(QCoreApplication::translate("UserTipWidget", "UserTipWidget"));
    lblTitle->clear();
    btnClose->setTextFlat(QString());
    lblTip->clear();
    btnAffirm->setText(QString());
}
