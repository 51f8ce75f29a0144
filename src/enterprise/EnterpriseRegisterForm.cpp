/*
 * Builds the widget tree of the enterprise sign-up window: a title bar with minimize and close
 * buttons above a stacked widget holding four pages, which are the form, a load failure page, a
 * loading page and a success page. setupUi is the only entry point and calls the page builders in
 * a fixed order. The three text-field rows come from one builder, setupFieldRow, driven by static
 * FieldRow tables of member pointers and object names, so each table fills its own set of members.
 * The choice rows, the agreement line, the register button and the other pages are written out by
 * hand. Widgets are owned through Qt parenting, and retranslateUi sets only a few texts.
 */
#include "EnterpriseRegisterForm.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CLineEditEx.h"
#include "ComboboxEx.h"
#include "PushButtonEx.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Given to the window as its object name only when it has none; it is the same string that
// retranslateUi passes as the translation context.
const char EnterpriseRegisterForm_context[] = "EnterpriseRegister";
// The window is both resized to this size and pinned at it, so the user cannot resize it, and
// every row width below has to fit inside 550 by 420.
const QSize EnterpriseRegisterForm_size(550, 420);
// The width of each form row: a 70-wide caption, 10 of row spacing, then the field part.
const int EnterpriseRegisterForm_rowWidth = 495;
// Used by every caption label and by the caption column of each field row, so the captions line up
// down the form.
const int EnterpriseRegisterForm_captionWidth = 70;
// The width of the line edits and of the scale and trade combos. The location pair splits it as
// 190 + 10 spacing + 180 = 380.
const int EnterpriseRegisterForm_fieldWidth = 380;
// The height of edits, combos and captions, and of the edit row inside a field row, so a caption
// centres on its field.
const int EnterpriseRegisterForm_lineHeight = 30;
// A margin of -1 is the style's default.
const int EnterpriseRegisterForm_styleDefault = -1;

// Creates a Widget whose parent is parent, which then owns it, names it so connectSlotsByName and
// lookups by name can find it, and appends it to layout. Widget needs a constructor that takes a
// QWidget parent.
template<typename Widget>
Widget *EnterpriseRegisterForm_child(QWidget *parent, QBoxLayout *layout, const char *name)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    layout->addWidget(widget);
    return widget;
}

// Equal minimum and maximum pin the size whatever the layout offers. The size policy is left
// unchanged.
void EnterpriseRegisterForm_fixSize(QWidget *widget, int width, int height)
{
    widget->setMinimumSize(width, height);
    widget->setMaximumSize(width, height);
}

// The height-only variant; the width stays free for the layout to decide.
void EnterpriseRegisterForm_fixHeight(QWidget *widget, int height)
{
    widget->setMinimumHeight(height);
    widget->setMaximumHeight(height);
}

// Builds a new policy but copies the widget's height-for-width flag, which a freshly built
// QSizePolicy would otherwise drop.
void EnterpriseRegisterForm_setPolicy(QWidget *widget, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    QSizePolicy policy(horizontal, vertical);
    policy.setHeightForWidth(widget->sizePolicy().hasHeightForWidth());
    widget->setSizePolicy(policy);
}

// Pins the size and also declares a Fixed policy in both directions, so the layout neither grows
// nor shrinks the widget.
void EnterpriseRegisterForm_fixed(QWidget *widget, int width, int height)
{
    EnterpriseRegisterForm_fixSize(widget, width, height);
    EnterpriseRegisterForm_setPolicy(widget, QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Asks for the family by name. If it isn't installed, Qt's font matching substitutes another
// family, so only the point size is certain.
QFont EnterpriseRegisterForm_agencyFont(int pointSize)
{
    QFont font(QStringLiteral("Agency FB"));
    font.setPointSize(pointSize);
    return font;
}

// A field row's caption: right-aligned beside its field.
QLabel *EnterpriseRegisterForm_caption(QWidget *parent, QBoxLayout *layout, const char *name)
{
    QLabel *label = EnterpriseRegisterForm_child<QLabel>(parent, layout, name);
    // A caption is 70 by 30, the same height as the field beside it, and its text is vertically
    // centred on that line.
    EnterpriseRegisterForm_fixed(label, EnterpriseRegisterForm_captionWidth, EnterpriseRegisterForm_lineHeight);
    label->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    return label;
}

template<typename Field>
Field *EnterpriseRegisterForm_field(QWidget *parent, QBoxLayout *layout, const char *name, int width)
{
    // Each field is pinned to the given width and the 30 line height and takes focus only by
    // click, so Tab never moves into it.
    auto *widget = EnterpriseRegisterForm_child<Field>(parent, layout, name);
    EnterpriseRegisterForm_fixed(widget, width, EnterpriseRegisterForm_lineHeight);
    widget->setFocusPolicy(Qt::ClickFocus);
    return widget;
}

QLabel *EnterpriseRegisterForm_tipLabel(QWidget *parent, QBoxLayout *layout, const char *name, int width, bool error)
{
    // Error and hint labels are all 25 high. Only error labels get the 8-point font; hints keep
    // the font they inherit.
    QLabel *label = EnterpriseRegisterForm_child<QLabel>(parent, layout, name);
    EnterpriseRegisterForm_fixed(label, width, 25);
    if (error)
        label->setFont(EnterpriseRegisterForm_agencyFont(8));
    return label;
}

// A row that centres what lies between two stretches.
void EnterpriseRegisterForm_centreBetween(QBoxLayout *layout, int spacerWidth, const std::initializer_list<QWidget *> &widgets,
                   int spacerHeight = 20)
{
    layout->addItem(CDialogParts::hSpacer(spacerWidth, spacerHeight));
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    layout->addItem(CDialogParts::hSpacer(spacerWidth, spacerHeight));
}

} // namespace

using F = EnterpriseRegisterForm;

// The name row differs from the other two: its caption column's bottom margin is left to the
// style, the gap under the caption is 21 rather than 32, its field column is at least 450 wide and
// its hint is 450 wide. It has both a clear button and a state icon.
const F::FieldRow F::s_nameRow = {
    &F::widget_2, "widget_2", &F::horizontalLayout_3, "horizontalLayout_3",
    &F::widget_3, "widget_3", &F::verticalLayout, "verticalLayout", QMargins(0, 1, 0, EnterpriseRegisterForm_styleDefault),
    &F::lblEnterpriseName, "lblEnterpriseName", 21,
    &F::widget_5, "widget_5", &F::verticalLayout_2, "verticalLayout_2", 450,
    &F::widget_6, "widget_6", &F::horizontalLayout_2, "horizontalLayout_2",
    &F::enterpriseNameLineEdit, "enterpriseNameLineEdit",
    &F::btnClearEnterpriseName, "btnClearEnterpriseName", &F::lblEnterpriseNameState, "lblEnterpriseNameState",
    &F::lblEnterpriseNameErrTip, "lblEnterpriseNameErrTip", &F::lblEnterpriseNameTip, "lblEnterpriseNameTip", 450,
};

// The short name row: the same layout as the password row, except that it has a clear button and a
// state icon.
const F::FieldRow F::s_shortNameRow = {
    &F::widget_8, "widget_8", &F::horizontalLayout_8, "horizontalLayout_8",
    &F::widget_9, "widget_9", &F::verticalLayout_6, "verticalLayout_6", QMargins(0, 1, 0, 1),
    &F::lblEnterpriseForShort, "lblEnterpriseForShort", 32,
    &F::widget_11, "widget_11", &F::verticalLayout_7, "verticalLayout_7", 0,
    &F::widget_12, "widget_12", &F::horizontalLayout_7, "horizontalLayout_7",
    &F::enterpriseForShortLineEdit, "enterpriseForShortLineEdit",
    &F::btnClearEnterpriseForShort, "btnClearEnterpriseForShort",
    &F::lblEnterpriseForShortState, "lblEnterpriseForShortState",
    &F::lblEnterpriseForShortErrTip, "lblEnterpriseForShortErrTip",
    &F::lblEnterpriseForShortTip, "lblEnterpriseForShortTip", 420,
};

// The null clear and state members make setupFieldRow create neither, so this row has no clear
// button or state label. retranslateUi's lists likewise name only the other two rows' clear
// buttons and state labels.
const F::FieldRow F::s_passwordRow = {
    &F::widget_10, "widget_10", &F::horizontalLayout_12, "horizontalLayout_12",
    &F::widget_18, "widget_18", &F::verticalLayout_11, "verticalLayout_11", QMargins(0, 1, 0, 1),
    &F::lblPassword, "lblPassword", 32,
    &F::widget_20, "widget_20", &F::verticalLayout_19, "verticalLayout_19", 0,
    &F::widget_25, "widget_25", &F::horizontalLayout_13, "horizontalLayout_13",
    &F::passwordLineEdit, "passwordLineEdit",
    nullptr, nullptr, nullptr, nullptr,
    &F::lblPasswordErrorTip, "lblPasswordErrorTip", &F::lblPasswordTip, "lblPasswordTip", 420,
};

void EnterpriseRegisterForm::setupUi(QWidget *window)
{
    // An object name the window already has is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QLatin1String(EnterpriseRegisterForm_context));
    window->resize(EnterpriseRegisterForm_size);
    // Fixing the size after the resize keeps layouts from later growing or shrinking the window.
    EnterpriseRegisterForm_fixed(window, EnterpriseRegisterForm_size.width(), EnterpriseRegisterForm_size.height());
    // The title comes first because it creates backWidget, verticalLayout_15 and the stacked
    // widget that the pages are added to.
    setupTitle(window);

    // Each page is built whole and then added, so their indexes are 0 to 3.
    setupFormPage();
    // Pages are created without a parent; addWidget reparents each one to the stacked widget,
    // which then owns it.
    stackedWidget->addWidget(setInfopage);
    setupLoadFailPage();
    stackedWidget->addWidget(loadFailPage);
    setupLoadingPage();
    stackedWidget->addWidget(loadingPage);
    setupSuccessPage();
    stackedWidget->addWidget(registerSuccessPage);

    // Added after the title widget, so the stacked pages sit below the title bar in
    // verticalLayout_15.
    verticalLayout_15->addWidget(stackedWidget);
    verticalLayout_3->addWidget(backWidget);
    // retranslateUi dereferences every label, button and edit it lists, so it can only run after
    // all four pages are built.
    retranslateUi(window);
    // Only minimize is wired here; the close button gets no connection in this file.
    QObject::connect(btnMinimize, &CIconButtonEx::clicked, window, &QWidget::showMinimized);
    // The form page is shown first, whatever page was added last.
    stackedWidget->setCurrentIndex(SetInfoPage);
    // Connects window slots named by the on_objectName_signal pattern to the children named above,
    // so it runs last, once every child exists.
    QMetaObject::connectSlotsByName(window);
}

void EnterpriseRegisterForm::setupTitle(QWidget *window)
{
    // Zero spacing and zero margins make backWidget fill the whole window.
    verticalLayout_3 = CDialogParts::vbox(window, "verticalLayout_3", 0, QMargins());
    backWidget = new CBaseFormEx(window);
    backWidget->setObjectName(QStringLiteral("backWidget"));
    // These margins leave an inner width of 550 - 20 - 10 = 520 for the title bar and the pages.
    verticalLayout_15 = CDialogParts::vbox(backWidget, "verticalLayout_15", 0, QMargins(20, 5, 10, 5));
    titleWidget = EnterpriseRegisterForm_child<QWidget>(backWidget, verticalLayout_15, "titleWidget");
    EnterpriseRegisterForm_fixHeight(titleWidget, 36);
    horizontalLayout_4 = CDialogParts::hbox(titleWidget, "horizontalLayout_4", 6, QMargins(0, 5, 0, 9));
    lblTitle = EnterpriseRegisterForm_child<QLabel>(titleWidget, horizontalLayout_4, "lblTitle");
    EnterpriseRegisterForm_fixed(lblTitle, 80, 24);
    // The title row adds up to 80 + 365 + 24 + 24 plus three gaps of 6, which is 511 and fits the
    // 520 inner width.
    horizontalLayout_4->addItem(CDialogParts::hSpacer(365, 19));
    btnMinimize = EnterpriseRegisterForm_child<CIconButtonEx>(titleWidget, horizontalLayout_4, "btnMinimize");
    EnterpriseRegisterForm_fixed(btnMinimize, 24, 24);
    btnClose = EnterpriseRegisterForm_child<CIconButtonEx>(titleWidget, horizontalLayout_4, "btnClose");
    EnterpriseRegisterForm_fixed(btnClose, 24, 24);
    // The stacked widget isn't put in a layout here; setupUi adds it once the pages are in it.
    stackedWidget = new QStackedWidget(backWidget);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
}

void EnterpriseRegisterForm::setupFormPage()
{
    setInfopage = new QWidget;
    setInfopage->setObjectName(QStringLiteral("setInfopage"));
    verticalLayout_5 = CDialogParts::vbox(setInfopage, "verticalLayout_5", 0, QMargins(0, 5, 0, 0));
    widget_7 = EnterpriseRegisterForm_child<QWidget>(setInfopage, verticalLayout_5, "widget_7");
    horizontalLayout_23 = CDialogParts::hbox(widget_7, "horizontalLayout_23", 0, QMargins());
    widget_31 = EnterpriseRegisterForm_child<QWidget>(widget_7, horizontalLayout_23, "widget_31");
    verticalLayout_16 = CDialogParts::vbox(widget_31, "verticalLayout_16", 6, QMargins(0, 1, 0, 1));

    // The call order is the top-to-bottom order in verticalLayout_16: name, short name, the three
    // choice rows, password, then the agreement line and the register button.
    setupFieldRow(s_nameRow);
    setupFieldRow(s_shortNameRow);
    setupChoiceRows();
    setupFieldRow(s_passwordRow);
    // Set here because the password edit exists only after its row is built; it makes the typed
    // text show masked.
    passwordLineEdit->setEchoMode(QLineEdit::Password);
    setupAgreementAndButton();
}

// Builds one field row from a table. Each widget and layout it creates is stored through the
// table's member pointer, so the form's named members get filled, and is named with the table's
// string. A row is 495 by 57, with a 70 by 55 caption column on the left and a field column 55
// high on the right, which holds the edit row above the error and hint labels.
void EnterpriseRegisterForm::setupFieldRow(const FieldRow &n)
{
    QWidget *row = EnterpriseRegisterForm_child<QWidget>(widget_31, verticalLayout_16, n.rowName);
    EnterpriseRegisterForm_fixSize(row, EnterpriseRegisterForm_rowWidth, 57);
    this->*n.row = row;
    QHBoxLayout *rowLayout = CDialogParts::hbox(row, n.rowLayoutName, 10, QMargins(0, 1, 0, 1));
    this->*n.rowLayout = rowLayout;

    QWidget *captionColumn = EnterpriseRegisterForm_child<QWidget>(row, rowLayout, n.captionColumnName);
    EnterpriseRegisterForm_fixed(captionColumn, EnterpriseRegisterForm_captionWidth, 55);
    this->*n.captionColumn = captionColumn;
    QVBoxLayout *captionLayout = CDialogParts::vbox(captionColumn, n.captionLayoutName, 6, n.captionMargins);
    this->*n.captionLayout = captionLayout;
    this->*n.caption = EnterpriseRegisterForm_caption(captionColumn, captionLayout, n.captionName);
    // The spacer under the caption keeps it at the top of its column, level with the edit rather
    // than with the message labels below.
    captionLayout->addItem(CDialogParts::vSpacer(20, n.captionGap));

    QWidget *fieldColumn = EnterpriseRegisterForm_child<QWidget>(row, rowLayout, n.fieldColumnName);
    EnterpriseRegisterForm_fixHeight(fieldColumn, 55);
    // A zero minimum, as in the short name and password rows, leaves the width to the layout.
    fieldColumn->setMinimumWidth(n.fieldMinimumWidth);
    this->*n.fieldColumn = fieldColumn;
    QVBoxLayout *fieldLayout = CDialogParts::vbox(fieldColumn, n.fieldLayoutName, 6, QMargins(1, 1, 1, 1));
    this->*n.fieldLayout = fieldLayout;

    QWidget *editRow = EnterpriseRegisterForm_child<QWidget>(fieldColumn, fieldLayout, n.editRowName);
    EnterpriseRegisterForm_fixHeight(editRow, EnterpriseRegisterForm_lineHeight);
    this->*n.editRow = editRow;
    QHBoxLayout *editLayout = CDialogParts::hbox(editRow, n.editLayoutName, 6, QMargins());
    this->*n.editLayout = editLayout;
    this->*n.edit = EnterpriseRegisterForm_field<CLineEditEx>(editRow, editLayout, n.editName, EnterpriseRegisterForm_fieldWidth);
    // Tests whether the member pointer is null. The clear button and the state icon are created
    // together or not at all, so a table cannot have one without the other.
    if (n.clear) {
        this->*n.clear = EnterpriseRegisterForm_child<QPushButton>(editRow, editLayout, n.clearName);
        EnterpriseRegisterForm_fixed(this->*n.clear, 16, 16);
        this->*n.state = EnterpriseRegisterForm_child<QLabel>(editRow, editLayout, n.stateName);
        EnterpriseRegisterForm_fixed(this->*n.state, 16, 16);
    }
    // The trailing spacer holds the edit, and any clear button and state icon, at the left of the
    // row.
    editLayout->addItem(CDialogParts::hSpacer(40, 20));

    // The error label is always 420 wide, while the hint's width comes from the table; both stack
    // under the edit row.
    this->*n.error = EnterpriseRegisterForm_tipLabel(fieldColumn, fieldLayout, n.errorName, 420, true);
    this->*n.hint = EnterpriseRegisterForm_tipLabel(fieldColumn, fieldLayout, n.hintName, n.hintWidth, false);
    // A zero-height spacer closes the column below the two message labels.
    fieldLayout->addItem(CDialogParts::vSpacer(20, 0));
}

// Three rows, each 32 high. Scale and trade each put a single 380-wide combo after their caption.
// Location puts the province and city combos inside a 380-wide container.
void EnterpriseRegisterForm::setupChoiceRows()
{
    widget_13 = EnterpriseRegisterForm_child<QWidget>(widget_31, verticalLayout_16, "widget_13");
    EnterpriseRegisterForm_fixed(widget_13, EnterpriseRegisterForm_rowWidth, 32);
    horizontalLayout_11 = CDialogParts::hbox(widget_13, "horizontalLayout_11", 10, QMargins(0, 1, 0, 1));
    lblEnterpriseScale = EnterpriseRegisterForm_caption(widget_13, horizontalLayout_11, "lblEnterpriseScale");
    widget_15 = EnterpriseRegisterForm_child<QWidget>(widget_13, horizontalLayout_11, "widget_15");
    EnterpriseRegisterForm_fixHeight(widget_15, EnterpriseRegisterForm_lineHeight);
    horizontalLayout_10 = CDialogParts::hbox(widget_15, "horizontalLayout_10", 6, QMargins());
    enterpriseScaleComboBox =
        EnterpriseRegisterForm_field<ComboboxEx>(widget_15, horizontalLayout_10, "enterpriseScaleComboBox", EnterpriseRegisterForm_fieldWidth);
    horizontalLayout_10->addItem(CDialogParts::hSpacer(145, 20));

    widget_16 = EnterpriseRegisterForm_child<QWidget>(widget_31, verticalLayout_16, "widget_16");
    EnterpriseRegisterForm_fixed(widget_16, EnterpriseRegisterForm_rowWidth, 32);
    horizontalLayout_14 = CDialogParts::hbox(widget_16, "horizontalLayout_14", 10, QMargins(0, 1, 0, 1));
    lblEnterpriseLocation = EnterpriseRegisterForm_caption(widget_16, horizontalLayout_14, "lblEnterpriseLocation");
    widget_30 = EnterpriseRegisterForm_child<QWidget>(widget_16, horizontalLayout_14, "widget_30");
    EnterpriseRegisterForm_fixed(widget_30, EnterpriseRegisterForm_fieldWidth, 32);
    horizontalLayout_22 = CDialogParts::hbox(widget_30, "horizontalLayout_22", 10, QMargins(0, 1, 0, 1));
    enterpriseProvinceComboBox = EnterpriseRegisterForm_field<ComboboxEx>(widget_30, horizontalLayout_22, "enterpriseProvinceComboBox", 190);
    enterpriseCityComboBox = EnterpriseRegisterForm_field<ComboboxEx>(widget_30, horizontalLayout_22, "enterpriseCityComboBox", 180);
    horizontalLayout_14->addItem(CDialogParts::hSpacer(40, 20));

    widget_19 = EnterpriseRegisterForm_child<QWidget>(widget_31, verticalLayout_16, "widget_19");
    EnterpriseRegisterForm_fixSize(widget_19, EnterpriseRegisterForm_rowWidth, 32);
    // The horizontal policy is Preferred, but the pinned 495 width still fixes the row's width.
    EnterpriseRegisterForm_setPolicy(widget_19, QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLayout_17 = CDialogParts::hbox(widget_19, "horizontalLayout_17", 10, QMargins(0, 1, 0, 1));
    lblEnterpriseTrade = EnterpriseRegisterForm_caption(widget_19, horizontalLayout_17, "lblEnterpriseTrade");
    widget_21 = EnterpriseRegisterForm_child<QWidget>(widget_19, horizontalLayout_17, "widget_21");
    EnterpriseRegisterForm_fixHeight(widget_21, EnterpriseRegisterForm_lineHeight);
    horizontalLayout_16 = CDialogParts::hbox(widget_21, "horizontalLayout_16", 6, QMargins(1, 0, 1, 0));
    enterpriseTradesComboBox = EnterpriseRegisterForm_field<ComboboxEx>(widget_21, horizontalLayout_16, "enterpriseTradesComboBox",
                                                 EnterpriseRegisterForm_fieldWidth);
    horizontalLayout_16->addItem(CDialogParts::hSpacer(145, 20));
}

void EnterpriseRegisterForm::setupAgreementAndButton()
{
    widget_22 = EnterpriseRegisterForm_child<QWidget>(widget_31, verticalLayout_16, "widget_22");
    EnterpriseRegisterForm_fixHeight(widget_22, 25);
    EnterpriseRegisterForm_setPolicy(widget_22, QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The left and right margins are the style's defaults; the 5 on top separates the line from
    // the password row.
    horizontalLayout_18 = CDialogParts::hbox(widget_22, "horizontalLayout_18", 2, QMargins(EnterpriseRegisterForm_styleDefault, 5, EnterpriseRegisterForm_styleDefault, 0));
    lblAgreement = new QLabel(widget_22);
    lblAgreement->setObjectName(QStringLiteral("lblAgreement"));
    // The label is at least 60 wide with no maximum width, so it can widen to its text; its height
    // is capped at 20.
    lblAgreement->setMinimumSize(60, 20);
    lblAgreement->setMaximumHeight(20);
    btnAgreement = new QPushButton(widget_22);
    btnAgreement->setObjectName(QStringLiteral("btnAgreement"));
    btnAgreement->setMinimumSize(80, 20);
    btnAgreement->setMaximumHeight(20);
    EnterpriseRegisterForm_setPolicy(btnAgreement, QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A flat button draws no raised frame, so it sits in the line much like the label next to it.
    btnAgreement->setFlat(true);
    EnterpriseRegisterForm_centreBetween(horizontalLayout_18, 40, {lblAgreement, btnAgreement});

    widget_23 = EnterpriseRegisterForm_child<QWidget>(widget_31, verticalLayout_16, "widget_23");
    EnterpriseRegisterForm_fixHeight(widget_23, 32);
    horizontalLayout_19 = CDialogParts::hbox(widget_23, "horizontalLayout_19", 6, QMargins(EnterpriseRegisterForm_styleDefault, 1, EnterpriseRegisterForm_styleDefault, 1));
    btnRegister = new PushButtonEx(widget_23);
    btnRegister->setObjectName(QStringLiteral("btnRegister"));
    EnterpriseRegisterForm_fixed(btnRegister, 70, 30);
    // The register button is pinned at 70 by 30 and centred between two 198-wide spacers.
    EnterpriseRegisterForm_centreBetween(horizontalLayout_19, 198, {btnRegister});
}

// The image, the message and the refresh button sit between 40-high spacers above and below, which
// centre the group vertically on the page.
void EnterpriseRegisterForm::setupLoadFailPage()
{
    loadFailPage = new QWidget;
    loadFailPage->setObjectName(QStringLiteral("loadFailPage"));
    verticalLayout_10 = CDialogParts::vbox(loadFailPage, "verticalLayout_10", 6, QMargins(11, 11, 11, 11));
    widget_24 = EnterpriseRegisterForm_child<QWidget>(loadFailPage, verticalLayout_10, "widget_24");
    verticalLayout_9 = CDialogParts::vbox(widget_24, "verticalLayout_9", 0, QMargins(10, 0, 10, 20));
    verticalLayout_9->addItem(CDialogParts::vSpacer(20, 40));

    widget_32 = EnterpriseRegisterForm_child<QWidget>(widget_24, verticalLayout_9, "widget_32");
    horizontalLayout_24 = CDialogParts::hbox(widget_32, "horizontalLayout_24", 6, QMargins(0, 5, 5, 5));
    horizontalLayout_24->addItem(CDialogParts::hSpacer(40, 20));
    widget_33 = EnterpriseRegisterForm_child<QWidget>(widget_32, horizontalLayout_24, "widget_33");
    verticalLayout_8 = CDialogParts::vbox(widget_33, "verticalLayout_8", 6, QMargins(EnterpriseRegisterForm_styleDefault, 0, EnterpriseRegisterForm_styleDefault, 0));
    lblImg = EnterpriseRegisterForm_child<QLabel>(widget_33, verticalLayout_8, "lblImg");
    // The image may range from 180 to 200 square, whatever picture it is later given.
    lblImg->setMinimumSize(180, 180);
    lblImg->setMaximumSize(200, 200);
    horizontalLayout_24->addItem(CDialogParts::hSpacer(40, 20));

    widget_35 = EnterpriseRegisterForm_child<QWidget>(widget_24, verticalLayout_9, "widget_35");
    horizontalLayout_26 = CDialogParts::hbox(widget_35, "horizontalLayout_26", 6, QMargins(9, 0, 0, 10));
    label_13 = new QLabel(widget_35);
    label_13->setObjectName(QStringLiteral("label_13"));
    EnterpriseRegisterForm_fixHeight(label_13, 35);
    label_13->setAlignment(Qt::AlignCenter);
    // Spacers of 96 and 95 on either side centre the message label in its row.
    horizontalLayout_26->addItem(CDialogParts::hSpacer(96, 20));
    horizontalLayout_26->addWidget(label_13);
    horizontalLayout_26->addItem(CDialogParts::hSpacer(95, 20));

    widget_34 = EnterpriseRegisterForm_child<QWidget>(widget_24, verticalLayout_9, "widget_34");
    horizontalLayout_25 = CDialogParts::hbox(widget_34, "horizontalLayout_25", 6, QMargins(EnterpriseRegisterForm_styleDefault, 10, EnterpriseRegisterForm_styleDefault, 5));
    btnFresh = new QPushButton(widget_34);
    btnFresh->setObjectName(QStringLiteral("btnFresh"));
    horizontalLayout_25->addItem(CDialogParts::hSpacer(81, 20));
    horizontalLayout_25->addWidget(btnFresh);
    horizontalLayout_25->addItem(CDialogParts::hSpacer(80, 20));
    verticalLayout_9->addItem(CDialogParts::vSpacer(20, 40));
}

// A 40-high message row above a 42 by 42 image label, both centred horizontally.
void EnterpriseRegisterForm::setupLoadingPage()
{
    loadingPage = new QWidget;
    loadingPage->setObjectName(QStringLiteral("loadingPage"));
    verticalLayout_18 = CDialogParts::vbox(loadingPage, "verticalLayout_18", 6, QMargins(11, 11, 11, 11));
    widget = EnterpriseRegisterForm_child<QWidget>(loadingPage, verticalLayout_18, "widget");
    verticalLayout_17 = CDialogParts::vbox(widget, "verticalLayout_17", 6, QMargins(11, 11, 11, 11));

    widget_36 = EnterpriseRegisterForm_child<QWidget>(widget, verticalLayout_17, "widget_36");
    EnterpriseRegisterForm_fixHeight(widget_36, 40);
    horizontalLayout_27 = CDialogParts::hbox(widget_36, "horizontalLayout_27", 6, QMargins(11, 11, 11, 11));
    label_3 = new QLabel(widget_36);
    label_3->setObjectName(QStringLiteral("label_3"));
    EnterpriseRegisterForm_centreBetween(horizontalLayout_27, 131, {label_3}, 19);

    widget_37 = EnterpriseRegisterForm_child<QWidget>(widget, verticalLayout_17, "widget_37");
    horizontalLayout_28 = CDialogParts::hbox(widget_37, "horizontalLayout_28", 6, QMargins(11, 11, 11, 11));
    lblRegisterLoadingImg = new QLabel(widget_37);
    lblRegisterLoadingImg->setObjectName(QStringLiteral("lblRegisterLoadingImg"));
    EnterpriseRegisterForm_fixSize(lblRegisterLoadingImg, 42, 42);
    EnterpriseRegisterForm_centreBetween(horizontalLayout_28, 158, {lblRegisterLoadingImg});
}

void EnterpriseRegisterForm::setupSuccessPage()
{
    registerSuccessPage = new QWidget;
    registerSuccessPage->setObjectName(QStringLiteral("registerSuccessPage"));
    verticalLayout_14 = CDialogParts::vbox(registerSuccessPage, "verticalLayout_14", 6, QMargins(5, 0, 5, 0));
    widget_29 = EnterpriseRegisterForm_child<QWidget>(registerSuccessPage, verticalLayout_14, "widget_29");
    verticalLayout_13 = CDialogParts::vbox(widget_29, "verticalLayout_13", 0, QMargins());

    widget_14 = EnterpriseRegisterForm_child<QWidget>(widget_29, verticalLayout_13, "widget_14");
    EnterpriseRegisterForm_fixHeight(widget_14, 190);
    // The top margin of 105 plus the 80-high icon plus the bottom margin of 5 equals the row's 190
    // height, which pushes the icon down toward the success text.
    horizontalLayout_5 = CDialogParts::hbox(widget_14, "horizontalLayout_5", 6, QMargins(EnterpriseRegisterForm_styleDefault, 105, EnterpriseRegisterForm_styleDefault, 5));
    lblRegisterSuccessIcon = new QLabel(widget_14);
    lblRegisterSuccessIcon->setObjectName(QStringLiteral("lblRegisterSuccessIcon"));
    EnterpriseRegisterForm_fixSize(lblRegisterSuccessIcon, 80, 80);
    horizontalLayout_5->addItem(CDialogParts::hSpacer(185, 20));
    horizontalLayout_5->addWidget(lblRegisterSuccessIcon);
    horizontalLayout_5->addItem(CDialogParts::hSpacer(184, 20));

    widget_17 = EnterpriseRegisterForm_child<QWidget>(widget_29, verticalLayout_13, "widget_17");
    EnterpriseRegisterForm_fixHeight(widget_17, 30);
    horizontalLayout_9 = CDialogParts::hbox(widget_17, "horizontalLayout_9", 6, QMargins(EnterpriseRegisterForm_styleDefault, 0, EnterpriseRegisterForm_styleDefault, 0));
    lblSuccess = new QLabel(widget_17);
    lblSuccess->setObjectName(QStringLiteral("lblSuccess"));
    EnterpriseRegisterForm_fixed(lblSuccess, 180, 30);
    lblSuccess->setFont(EnterpriseRegisterForm_agencyFont(11));
    // Bottom alignment keeps the text close to the icon row above it.
    lblSuccess->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    EnterpriseRegisterForm_centreBetween(horizontalLayout_9, 157, {lblSuccess});

    widget_27 = EnterpriseRegisterForm_child<QWidget>(widget_29, verticalLayout_13, "widget_27");
    verticalLayout_12 = CDialogParts::vbox(widget_27, "verticalLayout_12", 0, QMargins(1, 0, 1, EnterpriseRegisterForm_styleDefault));
    widget_28 = EnterpriseRegisterForm_child<QWidget>(widget_27, verticalLayout_12, "widget_28");
    EnterpriseRegisterForm_fixHeight(widget_28, 31);
    EnterpriseRegisterForm_setPolicy(widget_28, QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLayout_20 = CDialogParts::hbox(widget_28, "horizontalLayout_20", 0, QMargins(5, 3, 5, 3));
    lblTip_1 = new QLabel(widget_28);
    lblTip_1->setObjectName(QStringLiteral("lblTip_1"));
    EnterpriseRegisterForm_fixSize(lblTip_1, 230, 25);
    EnterpriseRegisterForm_setPolicy(lblTip_1, QSizePolicy::Preferred, QSizePolicy::Fixed);
    lblTip_1->setFont(EnterpriseRegisterForm_agencyFont(9));
    lblTip_1->setAlignment(Qt::AlignCenter);
    EnterpriseRegisterForm_centreBetween(horizontalLayout_20, 40, {lblTip_1});

    widget_4 = EnterpriseRegisterForm_child<QWidget>(widget_27, verticalLayout_12, "widget_4");
    EnterpriseRegisterForm_fixHeight(widget_4, 31);
    EnterpriseRegisterForm_setPolicy(widget_4, QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLayout = CDialogParts::hbox(widget_4, "horizontalLayout", 0, QMargins(EnterpriseRegisterForm_styleDefault, 3, EnterpriseRegisterForm_styleDefault, 3));
    // The 65-wide label, the 80-wide button and the 80-wide label read as one line, centred
    // between spacers of 130 and 129.
    horizontalLayout->addItem(CDialogParts::hSpacer(130, 20));
    lblTip_3 = EnterpriseRegisterForm_child<QLabel>(widget_4, horizontalLayout, "lblTip_3");
    EnterpriseRegisterForm_fixSize(lblTip_3, 65, 25);
    btnEnterpriseBackground = EnterpriseRegisterForm_child<QPushButton>(widget_4, horizontalLayout, "btnEnterpriseBackground");
    EnterpriseRegisterForm_fixed(btnEnterpriseBackground, 80, 25);
    btnEnterpriseBackground->setFont(EnterpriseRegisterForm_agencyFont(9));
    lblTip_2 = EnterpriseRegisterForm_child<QLabel>(widget_4, horizontalLayout, "lblTip_2");
    EnterpriseRegisterForm_fixSize(lblTip_2, 80, 25);
    EnterpriseRegisterForm_setPolicy(lblTip_2, QSizePolicy::Preferred, QSizePolicy::Fixed);
    lblTip_2->setFont(EnterpriseRegisterForm_agencyFont(9));
    horizontalLayout->addItem(CDialogParts::hSpacer(129, 20));
    // A 49-high spacer keeps the two tip rows toward the top of the page.
    verticalLayout_12->addItem(CDialogParts::vSpacer(20, 49));
}

// Sets the window title and three fixed texts under the EnterpriseRegister context, and empties
// every other listed label, button text and edit placeholder. Any other visible text therefore has
// to be set after setupUi, and a second call would clear that text again.
void EnterpriseRegisterForm::retranslateUi(QWidget *window)
{
    window->setWindowTitle(QCoreApplication::translate("EnterpriseRegister", "EnterpriseRegister"));
    label_13->setText(QCoreApplication::translate("EnterpriseRegister", "加载失败~"));
    btnFresh->setText(QCoreApplication::translate("EnterpriseRegister", "刷新"));
    label_3->setText(QCoreApplication::translate("EnterpriseRegister", "正在注册，请稍后"));
    for (QLabel *label : {lblTitle, lblEnterpriseName, lblEnterpriseNameErrTip, lblEnterpriseNameTip,
                          lblEnterpriseForShort, lblEnterpriseForShortErrTip, lblEnterpriseForShortTip,
                          lblEnterpriseScale, lblEnterpriseLocation, lblEnterpriseTrade, lblPassword,
                          lblPasswordErrorTip, lblPasswordTip, lblAgreement, lblImg, lblRegisterLoadingImg,
                          lblRegisterSuccessIcon, lblSuccess, lblTip_1, lblTip_3, lblTip_2,
                          lblEnterpriseNameState, lblEnterpriseForShortState})
        label->clear();
    for (QPushButton *button : {btnClearEnterpriseName, btnClearEnterpriseForShort, btnAgreement,
                                btnEnterpriseBackground})
        button->setText(QString());
    // The title buttons are cleared through their own setTextFlat rather than setText.
    btnMinimize->setTextFlat(QString());
    btnClose->setTextFlat(QString());
    btnRegister->setText(QString());
    for (CLineEditEx *edit : {enterpriseNameLineEdit, enterpriseForShortLineEdit, passwordLineEdit})
        edit->setPlaceholderText(QString());
}
