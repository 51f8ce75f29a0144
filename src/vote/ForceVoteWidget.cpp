/*
 * Builds and runs the modal form that launches a vote: a title, two or more choice rows, single or
 * multiple choice with a most-choices list, an end date and time, who sees the result, anonymity
 * and sharing. The constructor builds the widgets with setupForm and its helpers, then sets
 * defaults (initUi), texts (initText) and signals (initConnect). Edits to the title and the rows
 * run slot_setVoteBtnEnable, which gates the launch button. slot_forceVote gathers a
 * VoteCreateData and sends it through an HttpVote, while m_bSending and m_createRequest hold it to
 * one request at a time until its answer or its destruction. A successful launch is emitted, and
 * the window closes and deletes itself.
 */
#include "ForceVoteWidget.h"

#include "BaseMainFormEx.h"
#include "CChildSignals.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CLineEditEx.h"
#include "CLogManger.h"
#include "CPushButtonIconEx.h"
#include "CVoteFigures.h"
#include "CVoteTips.h"
#include "ComboboxEx.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "HttpVote.h"
#include "MainEventProcess.h"
#include "MyLabel.h"
#include "ProgramConstants.h"
#include "PushButtonEx.h"
#include "VoteImgUpLoad.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QMargins ForceVoteWidget_NoMargins(0, 0, 0, 0);
// A side the form leaves to the style: nested layouts have none.
const int ForceVoteWidget_Default = 0;
// Passed to the title field's limitCharLength.
const int ForceVoteWidget_TitleLimit = 30;
// A row of the most-choices list is 30 pixels; five rows show at once.
const int ForceVoteWidget_ComboRowHeight = 30;
const int ForceVoteWidget_ComboListHeight = 150;

// The format of the end date text; endTimeMSecs parses it back with the same pattern plus the
// time.
const char ForceVoteWidget_DateFormat[] = "yyyy-MM-dd";
// The full-width colon that ends a caption; CVoteFigures::joined turns it into ":" after a Latin
// word.
const QString ForceVoteWidget_Colon = QStringLiteral("：");
// The style of both error texts: the end-time error and the launch failure.
const QString ForceVoteWidget_RedText = QStringLiteral("color:#fa5746;font-family:'Microsoft Yahei';font-size:12px;");
const QString ForceVoteWidget_Separator = QStringLiteral("background:#d6dede;");

// The frame's style: borderless group boxes, caption labels and the calendar popup of the end-date
// picker.
const QString ForceVoteWidget_FrameStyle = QStringLiteral(
    "QGroupBox{border:none;}"
    "MyLabel{font:14px '微软雅黑';color:#333333;}"
    "QCalendarWidget QToolButton{height:50px;font:14px 'Microsoft Yahei';color:white;background-color:#27c341;}"
    "QCalendarWidget QMenu{width:80px;left:10px;}"
    "QCalendarWidget QWidget#qt_calendar_navigationbar{background-color:#27c341;}"
    "QCalendarWidget QAbstractItemView:enabled{color:#333333;background-color:white;"
    "selection-background-color:#a7e5ad;selection-color:white;}"
    "QCalendarWidget QAbstractItemView:disabled{color:#c0c0c0;}");
// Shows the date edit as an 18-pixel calendar icon only. Its own text is transparent, so the date
// shows in the read-only line edit beside it. %1 is the icon's path.
const QString ForceVoteWidget_DateIcon = QStringLiteral(
    "QDateEdit::down-arrow{border-image:url(%1);width:18px;height:18px;}"
    "QDateEdit::drop-down{border:none;width:18px;height:18px;}"
    "QDateEdit{border:none;width:18px;height:18px;background:transparent;color:transparent;}");

// Pads to two digits, so 5 gives "05" and the combo texts fit the hh and mm that endTimeMSecs
// parses.
QString ForceVoteWidget_twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Names a widget, appends it to the layout and returns it with its own type, so callers keep the
// exact widget pointer.
template<typename Widget>
Widget *ForceVoteWidget_add(QBoxLayout *layout, Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    layout->addWidget(widget);
    return widget;
}

// A caption label 30 pixels high.
MyLabel *ForceVoteWidget_caption(QWidget *parent, QBoxLayout *layout, const char *name)
{
    auto *label = ForceVoteWidget_add(layout, new MyLabel(parent), name);
    label->setFixedHeight(30);
    return label;
}

// A grey line one pixel high.
QLabel *ForceVoteWidget_separator(QWidget *parent, QBoxLayout *layout, const char *name)
{
    auto *line = ForceVoteWidget_add(layout, new QLabel(parent), name);
    line->setFixedHeight(1);
    line->setStyleSheet(ForceVoteWidget_Separator);
    return line;
}

// A fixed-size radio with a pointing-hand cursor.
QRadioButton *ForceVoteWidget_radio(QWidget *parent, QBoxLayout *layout, const char *name)
{
    auto *radio = ForceVoteWidget_add(layout, new QRadioButton(parent), name);
    radio->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    radio->setMinimumHeight(25);
    radio->setCursor(Qt::PointingHandCursor);
    return radio;
}

// Holds count zero-padded numbers starting at 00, so an item's index equals its value: 24 gives
// hours 00 to 23, and 60 gives minutes 00 to 59.
ComboboxEx *ForceVoteWidget_timeCombo(QWidget *parent, QBoxLayout *layout, const char *name, int count)
{
    auto *combo = ForceVoteWidget_add(layout, new ComboboxEx(parent), name);
    combo->setFixedSize(45, 30);
    combo->setCursor(Qt::PointingHandCursor);
    combo->clear();
    combo->setListMode(0);
    combo->setScrollBarVisible(true);
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << ForceVoteWidget_twoDigits(i);
    combo->addItems(texts);
    combo->setListHeight(210);
    return combo;
}

} // namespace

ForceVoteWidget::ForceVoteWidget(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    // Closing the window deletes it, also after a successful launch.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    // Frameless, so the form draws its own title bar and the mouse handlers below drag the window.
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setMouseTracking(true);
    // While the form is open no other window of the application takes input.
    setWindowModality(Qt::ApplicationModal);
    // Scales what setupForm built. The choice rows are scaled afterwards with the scroll contents,
    // once initUi has made them.
    dpiScaleWidget(this);
    const SysUIData skin = CommonFun::getSysUIData();
    // The filter shows the scroll bar only while the cursor is over the area (see eventFilter).
    m_scrollArea->installEventFilter(this);
    m_scrollArea->setStyleSheet(scrollAreaStyle(false));
    initUi();
    initText();
    initConnect();
    // The scroll area's contents lie inside its viewport, which the pass
    // over the window does not enter.
    dpiScaleWidget(m_scrollContents);
    // Check-box and radio styles from the current skin, DPI-scaled and set on the window so every
    // check box and radio inherits them.
    setStyleSheet(dpiScaleStyleSheet(QStringLiteral("QCheckBox,QRadioButton{font: 12px '微软雅黑';color:%1;}")
                                         .arg(defaultTextColor)
                                     + skin.checkBoxStyle + skin.checkBoxHoverStyle + skin.checkBoxCheckedStyle
                                     + skin.checkBoxCheckedHoverStyle + skin.checkBoxDisabledStyle
                                     + skin.radioButtonStyle + skin.radioButtonHoverStyle + skin.radioButtonCheckedStyle
                                     + skin.radioButtonCheckedHoverStyle + skin.radioButtonDisabledStyle));
}

ForceVoteWidget::~ForceVoteWidget()
{
    // Requests still on their way go with the form's other children; their
    // ending must not reach a form half taken down.
    CChildSignals::disconnectFrom(this);
}

// The same frame style for both states; only the scroll bar style differs between hovered and not.
QString ForceVoteWidget::scrollAreaStyle(bool hovered) const
{
    return QStringLiteral("QScrollArea{background:transparent;border:0px;}")
        + QString(hovered ? scrollBarShowStyle : scrollBarHideStyle);
}

// Lays out the frame from top to bottom: title bar, the scrolling form, a separator line and the
// button row. It creates every member widget, so it has to run before anything else in the
// constructor.
void ForceVoteWidget::setupForm()
{
    setObjectName(QStringLiteral("ForceVoteWidget"));
    setFixedSize(580, 572);
    m_frame = new BaseMainFormEx(this);
    m_frame->setObjectName(QStringLiteral("verticalWidget"));
    m_frame->setGeometry(0, 0, 579, 571);
    m_frame->setFixedSize(579, 571);
    m_frame->setStyleSheet(ForceVoteWidget_FrameStyle);
    QVBoxLayout *column = CDialogParts::vbox(m_frame, "verticalLayout", 8, QMargins(3, 3, 3, 0));
    column->addWidget(setupTitleBar(m_frame));

    m_scrollArea = ForceVoteWidget_add(column, new QScrollArea(m_frame), "scrollArea");
    m_scrollArea->setFixedWidth(575);
    m_scrollArea->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // widgetResizable lets the contents follow the viewport's height, while their width stays
    // fixed at 575.
    m_scrollArea->setWidgetResizable(true);
    // Made without a parent; setWidget below puts the contents into the scroll area.
    m_scrollContents = new QWidget;
    m_scrollContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_scrollContents->setFixedWidth(575);
    m_scrollContents->setStyleSheet(
        QStringLiteral("QWidget#scrollAreaWidgetContents{background:transparent;border:none;}"));
    setupScrollContents(m_scrollContents);
    m_scrollArea->setWidget(m_scrollContents);

    QWidget *line = ForceVoteWidget_add(column, new QWidget(m_frame), "widget");
    line->setMinimumWidth(98);
    QBoxLayout *lineLayout = CDialogParts::vbox(line, "verticalLayout_9", 0, QMargins(20, 0, 20, 0));
    ForceVoteWidget_separator(line, lineLayout, "label_10");
    column->addWidget(setupBottom(m_frame));
}

// A 10-pixel gap, the title, and the minimize and close buttons on the right. initUi hides the
// minimize button.
QWidget *ForceVoteWidget::setupTitleBar(QWidget *parent)
{
    auto *title = new QWidget(parent);
    title->setObjectName(QStringLiteral("titleWidget"));
    title->setFixedHeight(36);
    title->setAttribute(Qt::WA_StyledBackground);
    title->setStyleSheet(QStringLiteral("QWidget#titleWidget{font:14px '微软雅黑';background:#f4f4f4;"
                                        "border-bottom:1px solid #e0e0e0;}"));
    QHBoxLayout *outer = CDialogParts::hbox(title, "titleWidgetLayout", 0, ForceVoteWidget_NoMargins);
    QHBoxLayout *main = CDialogParts::nestedHBox(outer, "titleMainLayout", 0,
                                                 QMargins(ForceVoteWidget_Default, 0, 5, ForceVoteWidget_Default));
    ForceVoteWidget_add(main, new QWidget(title), "widget_3")->setFixedWidth(10);
    m_titleLabel = ForceVoteWidget_add(main, new MyLabel(title), "titleLabel");
    m_titleLabel->setStyleSheet(titleTextStyle);
    main->addItem(CDialogParts::hSpacer(40, 20));
    QHBoxLayout *buttons = CDialogParts::nestedHBox(main, "titleBtnLayout", 6, QMargins(ForceVoteWidget_Default, 0, 0, 0));
    m_btnMin = ForceVoteWidget_add(buttons, CDialogParts::titleButton(title, "btnMin", 0xE62A, 2), "btnMin");
    m_btnClose = ForceVoteWidget_add(buttons, CDialogParts::titleButton(title, "btnClose", 0xE62C, 3), "btnClose");
    m_btnClose->setCursor(Qt::PointingHandCursor);
    return title;
}

// Fills the scrolling part: the title row, the choice rows with the add band and the count hint,
// then the choice mode, end time, result visibility, privacy and share rows.
void ForceVoteWidget::setupScrollContents(QWidget *contents)
{
    QVBoxLayout *outer = CDialogParts::vbox(contents, "verticalLayout_5", 6, QMargins(20, 0, 0, 0));
    QVBoxLayout *column = CDialogParts::nestedVBox(outer, "verticalLayout_3", 5, QMargins(ForceVoteWidget_Default, 5, 20, 0));

    QHBoxLayout *titleRow = CDialogParts::nestedHBox(column, "horizontalLayout_2", 5,
                                                     QMargins(ForceVoteWidget_Default, ForceVoteWidget_Default, 0, 10));
    QVBoxLayout *titleCaption = CDialogParts::nestedVBox(titleRow, "verticalLayout_6", 0,
                                                         QMargins(0, ForceVoteWidget_Default, 0, ForceVoteWidget_Default));
    m_titleCaption = ForceVoteWidget_caption(contents, titleCaption, "titleLabel_2");
    m_lineEdit = ForceVoteWidget_add(titleRow, new CLineEditEx(contents), "lineEdit");
    m_lineEdit->setFixedSize(465, 30);
    ForceVoteWidget_separator(contents, column, "label_12");

    QHBoxLayout *choices = CDialogParts::nestedHBox(column, "horizontalLayout_7", 5,
                                                    QMargins(ForceVoteWidget_Default, 0, ForceVoteWidget_Default, ForceVoteWidget_Default));
    QVBoxLayout *choicesCaption = CDialogParts::nestedVBox(choices, "verticalLayout_7", 0,
                                                           QMargins(0, ForceVoteWidget_Default, ForceVoteWidget_Default, ForceVoteWidget_Default));
    m_choicesCaption = ForceVoteWidget_caption(contents, choicesCaption, "label");
    choicesCaption->addItem(CDialogParts::vSpacer(20, 40));
    QVBoxLayout *rows = CDialogParts::nestedVBox(choices, "verticalLayout_4", 5,
                                                 QMargins(ForceVoteWidget_Default, ForceVoteWidget_Default, 0, 4));
    // Holds nothing but VoteImgUpLoad rows, filled by initUi and slot_addChoice; choiceRows and
    // initUi's clearing walk all of its items.
    m_choiceLayout = CDialogParts::nestedVBox(rows, "verticalLayout_8", 0, QMargins(ForceVoteWidget_Default, 0, ForceVoteWidget_Default, 0));
    QWidget *addBand = ForceVoteWidget_add(rows, new QWidget(contents), "widget_2");
    addBand->setMinimumHeight(30);
    addBand->setAttribute(Qt::WA_StyledBackground);
    addBand->setStyleSheet(QStringLiteral("QWidget#widget_2{background:#e7eaea;}"));
    QBoxLayout *addLayout = CDialogParts::vbox(addBand, "verticalLayout_10", 0, ForceVoteWidget_NoMargins);
    m_addChoiceBtn = ForceVoteWidget_add(addLayout, new CPushButtonIconEx(addBand), "addChoiceBtn");
    m_addChoiceBtn->setMinimumHeight(30);
    m_addChoiceBtn->setCursor(Qt::PointingHandCursor);
    m_labChoiceCount = ForceVoteWidget_add(rows, new MyLabel(contents), "labChoiceCount");
    m_labChoiceCount->setMinimumHeight(30);
    m_labChoiceCount->setAlignment(Qt::AlignCenter);
    m_labChoiceCount->setStyleSheet(QStringLiteral("color:#7f7f7f;"));

    QWidget *separatorBand = ForceVoteWidget_add(column, new QWidget(contents), "widget_4");
    QBoxLayout *separatorLayout = CDialogParts::vbox(separatorBand, "verticalLayout_11", 6, QMargins(0, 8, 0, 8));
    ForceVoteWidget_separator(separatorBand, separatorLayout, "label_11");

    column->addWidget(setupChoiceMode(contents));
    column->addWidget(setupEndTime(contents));
    column->addWidget(setupRadioRow(contents, "resultRow", "label_6", &m_resultCaption, &m_votePeopleSeeRadio,
                                    "votePeopleSeeRadio", &m_everySeeRadio, "everySeeRadio"));
    column->addWidget(setupRadioRow(contents, "widget_7", "labPrivate", &m_labPrivate, &m_anonymousRadio,
                                    "anonymousRadio", &m_makePublicRadio, "makePublicRadio"));
    column->addItem(CDialogParts::vSpacer(20, 40));
    // Built like the other radio rows but kept as a member: initUi hides it and
    // setShareModeVisible shows it.
    m_shareModeWidget = setupRadioRow(contents, "shareModeWidget", "label_7", &m_shareCaption, &m_permitShareRadio,
                                      "permitShareRadio", &m_denyShareRadio, "denyShareRadio");
    column->addWidget(m_shareModeWidget);
}

// Single or multiple choice. For multiple choice, the "at most N items" texts sit around the
// most-choices combo; these three stay hidden until the multiple radio is clicked
// (slot_radioClicked).
QWidget *ForceVoteWidget::setupChoiceMode(QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("choiceModeRow"));
    QHBoxLayout *layout = CDialogParts::hbox(row, "horizontalLayout_11", 5, QMargins(0, 0, ForceVoteWidget_Default, 10));
    m_voteModelLabel = ForceVoteWidget_caption(row, layout, "voteModelLabel");
    auto *group = ForceVoteWidget_add(layout, new QGroupBox(row), "groupBox");
    group->setFixedHeight(30);
    QBoxLayout *groupLayout = CDialogParts::hbox(group, "horizontalLayout_16", 20, QMargins(0, 3, 20, 0));
    m_singleSelectRadio = ForceVoteWidget_radio(group, groupLayout, "singleSelectRadio");
    m_multiSelectRadio = ForceVoteWidget_radio(group, groupLayout, "multiSelectRadio");
    m_maxNumberDescriptionLabel = ForceVoteWidget_add(layout, new QLabel(row), "maxNumberDescriptionLabel");
    m_maxNumberDescriptionLabel->setFixedHeight(30);
    m_maxNumberWidget = ForceVoteWidget_add(layout, new QWidget(row), "maxNumberWidget");
    m_maxNumberWidget->setFixedSize(45, 30);
    // The combo sits in a fixed 45x30 holder widget, not in the layout itself.
    m_selectNumCombo = new ComboboxEx(m_maxNumberWidget);
    m_selectNumCombo->setObjectName(QStringLiteral("selectNumCombo"));
    m_selectNumCombo->setGeometry(0, 0, 45, 30);
    m_selectNumCombo->setFixedSize(45, 30);
    m_selectNumCombo->setCursor(Qt::PointingHandCursor);
    m_itemDescriptionLabel = ForceVoteWidget_add(layout, new QLabel(row), "itemDescriptionLabel");
    m_itemDescriptionLabel->setFixedHeight(30);
    layout->addItem(CDialogParts::hSpacer(40, 20));
    return row;
}

// A read-only date text with a calendar icon beside it, the hour and minute combos with their unit
// labels, and below them the red error row that isEndTimeInvalid shows.
QWidget *ForceVoteWidget::setupEndTime(QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("endTimeRow"));
    QHBoxLayout *layout = CDialogParts::hbox(row, "horizontalLayout_12", 5, QMargins(0, 0, ForceVoteWidget_Default, 10));
    QWidget *column = ForceVoteWidget_add(layout, new QWidget(row), "widget_8");
    column->setMinimumWidth(5);
    QVBoxLayout *columnLayout = CDialogParts::vbox(column, "verticalLayout_13", 5, ForceVoteWidget_NoMargins);
    QWidget *time = ForceVoteWidget_add(columnLayout, new QWidget(column), "widget_10");
    QHBoxLayout *timeLayout = CDialogParts::hbox(time, "horizontalLayout_6", 6, ForceVoteWidget_NoMargins);
    m_endTimeCaption = ForceVoteWidget_caption(time, timeLayout, "label_5");
    QWidget *date = ForceVoteWidget_add(timeLayout, new QWidget(time), "widget_5");
    // A little wider than 105, so the whole date shows in every font.
    date->setFixedSize(115, 30);
    QHBoxLayout *dateLayout = CDialogParts::hbox(date, "horizontalLayout_8", 0, ForceVoteWidget_NoMargins);
    m_endDateEdit = ForceVoteWidget_add(dateLayout, new CLineEditEx(date), "lineEdit_4");
    m_endDateEdit->setFixedSize(85, 30);
    QWidget *calendar = ForceVoteWidget_add(dateLayout, new QWidget(date), "widget_11");
    calendar->setFixedSize(30, 30);
    QBoxLayout *calendarLayout = CDialogParts::vbox(calendar, "verticalLayout_12", 0, QMargins(5, 0, 0, 0));
    // Serves only as the calendar popup; slot_datechange copies its date into m_endDateEdit.
    m_dateEdit = ForceVoteWidget_add(calendarLayout, new QDateEdit(calendar), "dateEditnext_2");
    m_dateEdit->setFixedSize(18, 18);
    m_dateEdit->setCursor(Qt::PointingHandCursor);
    m_dateEdit->setCalendarPopup(true);
    m_hourCombo = ForceVoteWidget_timeCombo(time, timeLayout, "hourCombo", 24);
    m_labHour = ForceVoteWidget_add(timeLayout, new MyLabel(time), "labHour");
    m_labHour->setMinimumWidth(5);
    m_minuteCombo = ForceVoteWidget_timeCombo(time, timeLayout, "minuteCombo", 60);
    m_labMinute = ForceVoteWidget_add(timeLayout, new MyLabel(time), "labMinute");
    m_labMinute->setMinimumWidth(5);

    // Hidden by initUi until an end time turns out to be in the past.
    m_endTimeErrorRow = ForceVoteWidget_add(columnLayout, new QWidget(column), "widget_9");
    QHBoxLayout *errorLayout = CDialogParts::hbox(m_endTimeErrorRow, "horizontalLayout_9", 0, QMargins(ForceVoteWidget_Default, 0, 0, 0));
    ForceVoteWidget_add(errorLayout, new QLabel(m_endTimeErrorRow), "label_2")->setFixedWidth(50);
    m_endTimeError = ForceVoteWidget_add(errorLayout, new QLabel(m_endTimeErrorRow), "label_14");
    m_endTimeError->setFixedSize(160, 30);
    m_endTimeError->setAlignment(Qt::AlignCenter);
    m_endTimeError->setStyleSheet(ForceVoteWidget_RedText);
    errorLayout->addItem(CDialogParts::hSpacer(40, 20));
    layout->addItem(CDialogParts::hSpacer(40, 20));
    return row;
}

// One caption and two radios in a group box. The new caption and radios are written through the
// pointer arguments, so one helper builds the result, privacy and share rows.
QWidget *ForceVoteWidget::setupRadioRow(QWidget *parent, const char *rowName, const char *caption,
                                        QLabel **captionLabel, QRadioButton **first, const char *firstName,
                                        QRadioButton **second, const char *secondName)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QLatin1String(rowName));
    QHBoxLayout *layout = CDialogParts::hbox(row, "radioRowLayout", 5, QMargins(1, 1, ForceVoteWidget_Default, 10));
    *captionLabel = ForceVoteWidget_caption(row, layout, caption);
    auto *group = ForceVoteWidget_add(layout, new QGroupBox(row), "radioGroup");
    group->setFixedHeight(30);
    QBoxLayout *groupLayout = CDialogParts::hbox(group, "radioGroupLayout", 17, QMargins(0, 3, ForceVoteWidget_Default, ForceVoteWidget_Default));
    *first = ForceVoteWidget_radio(group, groupLayout, firstName);
    *second = ForceVoteWidget_radio(group, groupLayout, secondName);
    layout->addItem(CDialogParts::hSpacer(40, 20));
    return row;
}

// A fixed 200x55 gap on the left, then the launch and cancel buttons with the launch-failure text
// under them.
QWidget *ForceVoteWidget::setupBottom(QWidget *parent)
{
    auto *bottom = new QWidget(parent);
    bottom->setObjectName(QStringLiteral("bottomRow"));
    QHBoxLayout *layout = CDialogParts::hbox(bottom, "horizontalLayout_15", 10, QMargins(ForceVoteWidget_Default, 0, ForceVoteWidget_Default, 10));
    QLabel *gap = ForceVoteWidget_add(layout, new QLabel(bottom), "label_9");
    gap->setFixedSize(200, 55);
    QWidget *right = ForceVoteWidget_add(layout, new QWidget(bottom), "widget_13");
    right->setMinimumWidth(160);
    QVBoxLayout *rightLayout = CDialogParts::vbox(right, "verticalLayout_14", 6, ForceVoteWidget_NoMargins);
    QWidget *buttons = ForceVoteWidget_add(rightLayout, new QWidget(right), "widget_12");
    buttons->setMinimumWidth(160);
    QHBoxLayout *buttonLayout = CDialogParts::hbox(buttons, "horizontalLayout_3", 10, QMargins(0, 0, 0, 5));
    m_forceVoteBtn = ForceVoteWidget_add(buttonLayout, CDialogParts::pushButton(buttons, "forceVoteBtn", QSize(70, 28)),
                                         "forceVoteBtn");
    // At least 70 wide, wider where a language's text needs it.
    m_forceVoteBtn->setMinimumWidth(70);
    m_forceVoteBtn->setMaximumWidth(QWIDGETSIZE_MAX);
    m_forceVoteBtn->setCursor(Qt::PointingHandCursor);
    m_forceVoteBtn->setCheckable(false);
    m_btnCancel = ForceVoteWidget_add(buttonLayout, CDialogParts::pushButton(buttons, "btnCancel", QSize(70, 28)),
                                      "btnCancel");
    m_btnCancel->setCursor(Qt::PointingHandCursor);
    m_launchFailure = ForceVoteWidget_add(rightLayout, new QLabel(right), "label_13");
    m_launchFailure->setFixedWidth(160);
    m_launchFailure->setAlignment(Qt::AlignCenter);
    m_launchFailure->setStyleSheet(ForceVoteWidget_RedText);
    layout->addItem(CDialogParts::hSpacer(40, 20));
    return bottom;
}

// Puts every field in its starting state, including the choice rows, which it rebuilds from
// scratch. The end time starts at the same hour and minute seven days from now.
void ForceVoteWidget::initUi()
{
    m_choiceCount = 1;
    m_lineEdit->clear();
    m_lineEdit->limitCharLength(ForceVoteWidget_TitleLimit);
    m_shareModeWidget->hide();
    m_btnMin->hide();
    m_launchFailure->hide();
    m_frame->setTitleHeight(35);
    m_btnClose->setToolTip(QObject::tr("close"));
    m_dateEdit->setStyleSheet(ForceVoteWidget_DateIcon.arg(QCoreApplication::applicationDirPath()
                                                           + QStringLiteral("/Resources/images/icon/ic_btn_votecalendar.png")));
    m_singleSelectRadio->setChecked(true);
    // The most-choices combo starts disabled, holding only "2", until multiple choice is picked
    // and rows are added.
    m_selectNumCombo->setEnabled(false);
    m_votePeopleSeeRadio->setChecked(true);
    m_permitShareRadio->setChecked(true);
    // Stays disabled until a title is typed and every row is ready.
    setLaunchEnabled(false);
    m_maxNumberDescriptionLabel->hide();
    m_maxNumberWidget->hide();
    m_itemDescriptionLabel->hide();
    m_selectNumCombo->clear();
    m_selectNumCombo->setListMode(0);
    m_selectNumCombo->addItems({ QStringLiteral("2") });
    m_selectNumCombo->setCurrentIndex(0);

    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime end = now.addDays(7);
    m_endDateEdit->setText(end.date().toString(QLatin1String(ForceVoteWidget_DateFormat)));
    m_endDateEdit->setReadOnly(true);
    // The calendar cannot go back before now.
    m_dateEdit->setMinimumDateTime(now);
    m_dateEdit->setDateTime(end);
    // A combo's index equals the hour or minute, so these select the current hour and minute.
    m_hourCombo->setCurrentIndex(now.time().hour());
    m_minuteCombo->setCurrentIndex(now.time().minute());

    // Deletes any existing rows and their layout items, so a repeated call starts with fresh rows.
    while (QLayoutItem *item = m_choiceLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The rows are numbered 1, 2 and on up to MinChoices, and m_choiceCount ends at the number of
    // the last row.
    for (int i = 0; i < MinChoices; ++i) {
        if (i > 0)
            ++m_choiceCount;
        VoteImgUpLoad *row = createChoiceRow();
        row->setIndex(m_choiceCount);
        m_choiceLayout->addWidget(row);
    }
    m_anonymousRadio->setChecked(true);
    m_endTimeErrorRow->hide();
    m_forceVoteBtn->setBtnType(0);
}

// Each row reports deletion, text edits and the start of a picture upload. An upload start
// disables launching at once, while slot_setVoteBtnEnable decides again from isReady on text
// changes, additions and deletions.
VoteImgUpLoad *ForceVoteWidget::createChoiceRow()
{
    auto *row = new VoteImgUpLoad;
    connect(row, &VoteImgUpLoad::signal_delete, this, &ForceVoteWidget::slot_deleteVoteChoice);
    connect(row, &VoteImgUpLoad::signal_textChange, this, &ForceVoteWidget::slot_setVoteBtnEnable);
    connect(row, &VoteImgUpLoad::signal_imgBeginUpLoad, this, &ForceVoteWidget::slot_setVoteBtnDisable);
    return row;
}

// Sets every visible text from the translations; changeEvent calls it again on each language
// change. Captions pass ForceVoteWidget_Colon to joined, so a Latin caption ends in ":".
void ForceVoteWidget::initText()
{
    setWindowTitle(CVoteFigures::joined({ QObject::tr("launch"), QObject::tr("vote") }));
    m_titleLabel->setText(CVoteFigures::joined({ QObject::tr("launch"), QObject::tr("vote") }));
    m_titleCaption->setText(CVoteFigures::joined({ QObject::tr("vote"), QObject::tr("forceVoteTitle"), ForceVoteWidget_Colon }));
    m_choicesCaption->setText(CVoteFigures::joined({ QObject::tr("vote"), QObject::tr("forceVoteChoice"), ForceVoteWidget_Colon }));
    m_addChoiceBtn->setIconAndText(QString(QChar(0xE609)), CVoteFigures::joined({ QObject::tr("add"), QObject::tr("forceVoteChoice") }), 0);
    m_voteModelLabel->setText(CVoteFigures::joined({ QObject::tr("vote"), QObject::tr("forceVoteModel"), ForceVoteWidget_Colon }));
    m_singleSelectRadio->setText(QObject::tr("singleChoice"));
    m_multiSelectRadio->setText(QObject::tr("multiChoice"));
    m_maxNumberDescriptionLabel->setText(QObject::tr("forceVoteMax"));
    m_itemDescriptionLabel->setText(QObject::tr("forceVoteItem"));
    m_endTimeCaption->setText(QObject::tr("endTime"));
    m_resultCaption->setText(CVoteFigures::joined({ QObject::tr("vote"), QObject::tr("forceVoteResult"), ForceVoteWidget_Colon }));
    m_votePeopleSeeRadio->setText(QObject::tr("forceVotePeopleSee"));
    m_everySeeRadio->setText(QObject::tr("forceVoteEveryOneSee"));
    m_shareCaption->setText(CVoteFigures::joined({ QObject::tr("shareTopic"), QObject::tr("forceVoteModel"), ForceVoteWidget_Colon }));
    m_permitShareRadio->setText(CVoteFigures::joined({ QObject::tr("forceVotePermit"), QObject::tr("shareTopic") }));
    m_denyShareRadio->setText(CVoteFigures::joined({ QObject::tr("forceVotedeny"), QObject::tr("shareTopic") }));
    m_forceVoteBtn->setText(CVoteFigures::joined({ QObject::tr("launch"), QObject::tr("vote") }));
    // The launch button grows to fit its text plus 16 scaled pixels, never below 70 scaled. A text
    // 80 pixels wide at 100 % scale gives 96.
    m_forceVoteBtn->setMinimumWidth(qMax(dpiScaleInt(70), m_forceVoteBtn->fontMetrics().horizontalAdvance(
                                                              m_forceVoteBtn->text()) + dpiScaleInt(16)));
    m_btnCancel->setText(QObject::tr("cancel"));
    m_lineEdit->setPlaceholderText(QObject::tr("forceVoteResTitle"));
    m_launchFailure->setText(CVoteFigures::joined({ QObject::tr("vote"), QObject::tr("postfail") }));
    m_labHour->setText(QObject::tr("voteHour"));
    m_labMinute->setText(QObject::tr("minute"));
    m_labPrivate->setText(CVoteFigures::joined({ QObject::tr("vote"), QObject::tr("votePrivace"), ForceVoteWidget_Colon }));
    m_makePublicRadio->setText(QObject::tr("votePublic"));
    m_anonymousRadio->setText(QObject::tr("voteAnoynmous"));
    m_labChoiceCount->setText(QObject::tr("voteChoiceRes"));
    m_btnClose->setToolTip(QObject::tr("close"));
}

// Title edits recheck the launch button. All eight radios share slot_radioClicked, which finds the
// pair from the sender. Hour and minute changes recheck the end time.
void ForceVoteWidget::initConnect()
{
    connect(m_lineEdit, &CLineEditEx::textChanged, this, &ForceVoteWidget::slot_setVoteBtnEnable);
    connect(m_btnClose, &CIconButtonEx::clicked, this, &ForceVoteWidget::slot_close);
    connect(m_btnCancel, &PushButtonEx::clicked, this, &ForceVoteWidget::slot_close);
    connect(m_addChoiceBtn, &CPushButtonIconEx::clicked, this, &ForceVoteWidget::slot_addChoice);
    for (QRadioButton *radio : { m_singleSelectRadio, m_multiSelectRadio, m_everySeeRadio, m_votePeopleSeeRadio,
                                 m_permitShareRadio, m_denyShareRadio, m_makePublicRadio, m_anonymousRadio })
        connect(radio, &QRadioButton::clicked, this, &ForceVoteWidget::slot_radioClicked);
    connect(m_endDateEdit, &CLineEditEx::signal_click, this, &ForceVoteWidget::slot_showDateChoice);
    connect(m_forceVoteBtn, &PushButtonEx::clicked, this, &ForceVoteWidget::slot_forceVote);
    connect(m_dateEdit, &QDateEdit::dateChanged, this, &ForceVoteWidget::slot_datechange);
    connect(m_hourCombo, QOverload<int>::of(&ComboboxEx::currentIndexChanged), this, &ForceVoteWidget::slot_timeChange);
    connect(m_minuteCombo, QOverload<int>::of(&ComboboxEx::currentIndexChanged), this,
            &ForceVoteWidget::slot_timeChange);
}

// Whether the share choice is offered. When it is, slot_forceVote takes sharing from the radios,
// otherwise from m_defaultShare. Showing it resets the choice to permit.
void ForceVoteWidget::setShareModeVisible(bool visible)
{
    m_shareSelectable = visible;
    m_shareModeWidget->setVisible(visible);
    if (visible) {
        m_permitShareRadio->setChecked(true);
        m_denyShareRadio->setChecked(false);
    }
}

// The choice rows in layout order; any item that is not a VoteImgUpLoad is skipped.
QList<VoteImgUpLoad *> ForceVoteWidget::choiceRows() const
{
    QList<VoteImgUpLoad *> rows;
    for (int i = 0; i < m_choiceLayout->count(); ++i) {
        if (auto *row = qobject_cast<VoteImgUpLoad *>(m_choiceLayout->itemAt(i)->widget()))
            rows << row;
    }
    return rows;
}

void ForceVoteWidget::setLaunchEnabled(bool enabled)
{
    m_forceVoteBtn->setEnabled(enabled);
}

bool ForceVoteWidget::isLaunchEnabled() const
{
    return m_forceVoteBtn->isEnabled();
}

bool ForceVoteWidget::isLaunchFailureShown() const
{
    return !m_launchFailure->isHidden();
}

// True only when both the row and the label in it are shown.
bool ForceVoteWidget::isEndTimeErrorShown() const
{
    return !m_endTimeErrorRow->isHidden() && !m_endTimeError->isHidden();
}

bool ForceVoteWidget::isShareRowShown() const
{
    return !m_shareModeWidget->isHidden();
}

// The most-choices combo's texts, "2" up to the current number of rows.
QStringList ForceVoteWidget::maxChoiceItems() const
{
    QStringList items;
    for (int i = 0; i < m_selectNumCombo->count(); ++i)
        items << m_selectNumCombo->itemText(i);
    return items;
}

QString ForceVoteWidget::endDateText() const
{
    return m_endDateEdit->getText();
}

// Adds a numbered row, up to MaxChoices. The new row is scaled here because it comes after the
// constructor's scaling pass. Once there are more than MinChoices rows, every row shows its delete
// button. Then the most-choices list and the launch button are worked out again.
void ForceVoteWidget::slot_addChoice()
{
    if (m_choiceCount >= MaxChoices)
        return;
    ++m_choiceCount;
    VoteImgUpLoad *row = createChoiceRow();
    dpiScaleWidget(row);
    row->setIndex(m_choiceCount);
    m_choiceLayout->addWidget(row);
    // At MaxChoices the add button is set unselected; a deletion below MaxChoices sets it back.
    if (m_choiceCount >= MaxChoices)
        m_addChoiceBtn->setSelected(false);
    if (m_choiceCount > MinChoices) {
        for (VoteImgUpLoad *each : choiceRows())
            each->setDeleteVisible(true);
    }
    refreshMaxChoiceList();
    slot_setVoteBtnEnable();
}

// Runs from the row's own signal. The row is taken out of the layout at once, so choiceRows no
// longer finds it, but it is deleted later. With four rows and no text in any of them, deleting
// the second renumbers the last two as 2 and 3.
void ForceVoteWidget::slot_deleteVoteChoice()
{
    auto *sender = qobject_cast<VoteImgUpLoad *>(QObject::sender());
    // Never goes below MinChoices, and acts only on a signal from a row.
    if (!sender || m_choiceCount <= MinChoices)
        return;
    // Rows without a text take their new position as their number; rows
    // with a text keep the number they were given.
    int i = 0;
    for (VoteImgUpLoad *row : choiceRows()) {
        if (row == sender) {
            m_choiceLayout->removeWidget(row);
            row->hide();
            row->deleteLater();
            continue;
        }
        if (row->isTextEmpty())
            row->setIndex(i + 1);
        ++i;
    }
    --m_choiceCount;
    // Back at MinChoices, every delete button is hidden.
    if (m_choiceCount <= MinChoices) {
        for (VoteImgUpLoad *row : choiceRows())
            row->setDeleteVisible(false);
    }
    if (m_choiceCount < MaxChoices)
        m_addChoiceBtn->setSelected(true);
    refreshMaxChoiceList();
    // After the list is rebuilt, the selection returns to its first item, "2".
    m_selectNumCombo->setCurrentIndex(0);
    slot_setVoteBtnEnable();
}

// Rebuilds the combo with 2 up to m_choiceCount and keeps the old index where it still fits: index
// 3 ("5") with four rows becomes index 2 ("4"). The list gets one 30-pixel row per item, capped at
// five rows, so four choices give three items and 90 pixels, and six or more give 150.
void ForceVoteWidget::refreshMaxChoiceList()
{
    // Read before clear, which resets the index.
    const int current = m_selectNumCombo->currentIndex();
    m_selectNumCombo->clear();
    m_selectNumCombo->setListMode(0);
    QStringList items;
    for (int n = 2; n <= m_choiceCount; ++n)
        items << QString::number(n);
    m_selectNumCombo->addItems(items);
    m_selectNumCombo->setListHeight(m_choiceCount >= 6 ? ForceVoteWidget_ComboListHeight
                                                       : (m_choiceCount - 1) * ForceVoteWidget_ComboRowHeight);
    m_selectNumCombo->setCurrentIndex(qMin(current, items.size() - 1));
}

void ForceVoteWidget::slot_setVoteBtnEnable()
{
    // One click makes one vote: the button waits for the answer to the
    // request on its way.
    if (m_bSending || m_lineEdit->getText().isEmpty()) {
        setLaunchEnabled(false);
        return;
    }
    // Every row must be ready, as VoteImgUpLoad::isReady judges it.
    for (VoteImgUpLoad *row : choiceRows()) {
        if (!row->isReady()) {
            setLaunchEnabled(false);
            return;
        }
    }
    setLaunchEnabled(true);
}

void ForceVoteWidget::slot_setVoteBtnDisable()
{
    setLaunchEnabled(false);
}

// Local time in milliseconds since the epoch, from the date text and the two combos, with the
// seconds at zero. Hour "09" and minute "05" end the text in " 09:05:00". Text that does not parse
// gives -1, which isEndTimeInvalid counts as past.
qint64 ForceVoteWidget::endTimeMSecs() const
{
    const QString text = m_endDateEdit->getText() + QLatin1Char(' ') + m_hourCombo->currentText() + QLatin1Char(':')
        + m_minuteCombo->currentText() + QStringLiteral(":00");
    QDateTime end = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!end.isValid())
        return -1;
    // Read as local time before the conversion.
    end.setTimeSpec(Qt::LocalTime);
    return end.toMSecsSinceEpoch();
}

// True for an end time before now, including the -1 of an unreadable one, and the error row is
// then shown. Otherwise the error text is cleared and the row hidden. Each date or time change
// calls it.
bool ForceVoteWidget::isEndTimeInvalid()
{
    if (endTimeMSecs() < QDateTime::currentMSecsSinceEpoch()) {
        m_endTimeErrorRow->show();
        m_endTimeError->setText(QObject::tr("voteEndTimeInvalid"));
        m_endTimeError->show();
        return true;
    }
    m_endTimeErrorRow->hide();
    m_endTimeError->clear();
    m_endTimeError->hide();
    return false;
}

void ForceVoteWidget::slot_datechange(const QDate &date)
{
    // The calendar's pick becomes the date text before the end time is checked.
    m_endDateEdit->setText(date.toString(QLatin1String(ForceVoteWidget_DateFormat)));
    isEndTimeInvalid();
}

void ForceVoteWidget::slot_timeChange()
{
    isEndTimeInvalid();
}

// Refused when the chat is set as disabled and the user is neither its manager nor in its admin
// list. A form without a chat id is never refused.
bool ForceVoteWidget::isGroupRuleRefused() const
{
    if (m_chatId.isEmpty())
        return false;
    const MucData group = MainEventProcess::getMucData(m_chatId);
    const QString own = CommonFun::getMyJid();
    return group.isChatDisable && own != group.getManagerJid() && !group.getAdminList().contains(own);
}

// Clicks are ignored while a request is out. The group rule and the end time are checked before
// anything is sent. voteType is 1 for single choice and otherwise the most-choices number, so
// multiple choice with "3" gives 3. voteResType is 1 when everyone sees the result and 0 for
// voters only. voteSubType becomes 1 when any row has a picture.
void ForceVoteWidget::slot_forceVote()
{
    if (m_bSending)
        return;
    if (isGroupRuleRefused()) {
        CVoteTips::showTip(QObject::tr("disableChatNoVote"));
        return;
    }
    VoteCreateData vote;
    vote.voteTitle = m_lineEdit->getText();
    vote.voteType = m_singleSelectRadio->isChecked() ? 1 : m_selectNumCombo->currentText().toInt();
    vote.endTime = endTimeMSecs();
    // Checked after endTime is read. A past or unreadable time stops the launch here, with the
    // error shown.
    if (isEndTimeInvalid())
        return;
    vote.voteResType = m_everySeeRadio->isChecked() ? 1 : 0;
    vote.sharingMode = m_shareSelectable ? m_permitShareRadio->isChecked() : m_defaultShare;
    for (VoteImgUpLoad *row : choiceRows()) {
        if (!row->isPictureEmpty())
            vote.voteSubType = 1;
        VoteOptionData option;
        option.title = row->getText();
        option.objectId = row->getObjectId();
        vote.options << option;
    }
    vote.anonYmous = m_anonymousRadio->isChecked();
    // Kept so it can be emitted with the new vote's id on success.
    m_voteData = vote;
    // Owned by the window: closing it drops an answer still to come.
    auto *request = new HttpVote(this);
    connect(request, &HttpVote::signal_createVoteFinished, this, &ForceVoteWidget::slot_createVoteFinished);
    // The worker goes on every path, also after a 480 or an ended sign-on,
    // which bring no answer at all.
    connect(request, &QObject::destroyed, this, &ForceVoteWidget::createRequestEnded);
    m_createRequest = request;
    // From here no second request starts, and the button stays disabled until the answer comes or
    // the worker is destroyed.
    m_bSending = true;
    setLaunchEnabled(false);
    request->createVote(vote);
}

// Runs when an HttpVote is destroyed. For the current request it frees the form for a new launch,
// even when no answer came.
void ForceVoteWidget::createRequestEnded(QObject *request)
{
    // A worker that answered before a newer request was sent holds nothing back.
    if (request != m_createRequest)
        return;
    m_createRequest = nullptr;
    m_bSending = false;
    slot_setVoteBtnEnable();
}

// A success emits the vote and closes the window, which deletes it. A failure clears the sending
// state, rechecks the button and shows the failure text.
void ForceVoteWidget::slot_createVoteFinished(bool isSuccessed, const QString &strVoteId)
{
    m_createRequest = nullptr;
    m_bSending = false;
    if (isSuccessed) {
        emit signal_launchVoteFinished(true, strVoteId, m_voteData);
        close();
        return;
    }
    LOG_WARN << "ForceVoteWidget::slot_createVoteFinished() the service did not create the vote";
    slot_setVoteBtnEnable();
    m_launchFailure->show();
}

// Checks the clicked radio and unchecks its partner. The pairs are tried in turn, and || stops at
// the first one that holds the sender. Only the choice-mode pair changes other widgets: multiple
// choice enables the most-choices combo and shows it with its texts.
void ForceVoteWidget::slot_radioClicked()
{
    QObject *clicked = sender();
    const auto pair = [clicked](QRadioButton *first, QRadioButton *second) {
        if (clicked != first && clicked != second)
            return false;
        first->setChecked(clicked == first);
        second->setChecked(clicked == second);
        return true;
    };
    if (pair(m_singleSelectRadio, m_multiSelectRadio)) {
        const bool multiple = m_multiSelectRadio->isChecked();
        m_selectNumCombo->setEnabled(multiple);
        m_maxNumberDescriptionLabel->setVisible(multiple);
        m_maxNumberWidget->setVisible(multiple);
        m_itemDescriptionLabel->setVisible(multiple);
        return;
    }
    pair(m_everySeeRadio, m_votePeopleSeeRadio) || pair(m_permitShareRadio, m_denyShareRadio)
        || pair(m_makePublicRadio, m_anonymousRadio);
}

void ForceVoteWidget::slot_close()
{
    close();
}

// Switches to the visible scroll bar style when the cursor enters the scroll area and back when it
// leaves; events pass on unchanged.
bool ForceVoteWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scrollArea) {
        if (event->type() == QEvent::Enter)
            m_scrollArea->setStyleSheet(scrollAreaStyle(true));
        else if (event->type() == QEvent::Leave)
            m_scrollArea->setStyleSheet(scrollAreaStyle(false));
    }
    return QWidget::eventFilter(watched, event);
}

// Lets any point of the window drag it: the press stores the cursor's offset from the window's
// top-left, moves keep that offset, and the release ends the drag.
void ForceVoteWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        m_dragPosition = event->globalPos() - frameGeometry().topLeft();
}

void ForceVoteWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // A null offset means no drag is under way.
    if (m_dragPosition.isNull())
        return;
    const QPoint target = event->globalPos() - m_dragPosition;
    if (!target.isNull())
        move(target);
}

void ForceVoteWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragPosition = QPoint();
    QWidget::mouseReleaseEvent(event);
}

void ForceVoteWidget::showEvent(QShowEvent *event)
{
    if (isVisible())
        repaint();
    QWidget::showEvent(event);
}

void ForceVoteWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Puts every text in the new language.
    if (event->type() == QEvent::LanguageChange)
        initText();
}
