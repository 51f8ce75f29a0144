/*
 * Builds the call window's widget tree in code and exposes each part as a public pointer that
 * CVoipWidget reads. setupUi stacks a title bar, a display pane of three pages (voice, video,
 * conference) and a control pane of two pages (request, in-call) inside one frame. It then turns
 * on mouse tracking on every child and sets the visible texts. The order of the setup calls fixes
 * both the vertical order and each page's index in its stacked widget.
 */
#include "CVoipWidgetForm.h"

#include "CBaseFormEx.h"
#include "CConferenceListView.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CQuellinTitleBar.h"
#include "PushButtonEx.h"
#include "VcardHeadLabel.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// Creates, names and, if the parent already has a layout, appends the child to it. Call order
// therefore sets the order within that layout.
template <typename Widget>
Widget *CVoipWidgetForm_child(QWidget *parent, const char *name)
{
    auto *child = new Widget(parent);
    child->setObjectName(QLatin1String(name));
    if (parent->layout())
        parent->layout()->addWidget(child);
    return child;
}

// A row of the voice page: its content centred between two stretches.
QWidget *CVoipWidgetForm_centredRow(QWidget *page, const char *name, int height, const char *layoutName)
{
    // The row's box layout starts with a stretch spacer; its content is added after it, and
    // CVoipWidgetForm_closeRow then adds the matching spacer on the other side.
    QWidget *row = CDialogParts::band(page, name, height);
    CDialogParts::hbox(row, layoutName, 0, QMargins())->addItem(CDialogParts::hSpacer(40, 20));
    return row;
}

void CVoipWidgetForm_closeRow(QWidget *row)
{
    // The cast relies on the row's layout being the box layout that CVoipWidgetForm_centredRow
    // created; it must be called only after the row's content has been added.
    static_cast<QBoxLayout *>(row->layout())->addItem(CDialogParts::hSpacer(40, 20));
}

// A toggle of the in-call bar; the window draws its glyph.
CIconButtonEx *CVoipWidgetForm_toggle(QWidget *parent, const char *name)
{
    auto *button = CVoipWidgetForm_child<CIconButtonEx>(parent, name);
    // The button is flat, fixed at 26 by 26 and given empty text, so only the glyph drawn later by
    // the window shows.
    button->setFixedSize(26, 26);
    button->setFlat(true);
    button->setTextFlat(QString());
    return button;
}


} // namespace

void CVoipWidgetForm::setupUi(QWidget *window)
{
    // A name the window already has is kept; the default applies only to an unnamed window.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("CVoipWidget"));
    window->resize(523, 405);
    window->setMinimumSize(523, 405);
    CDialogParts::vbox(window, "verticalLayout", 0, QMargins());

    widget4 = CVoipWidgetForm_child<CBaseFormEx>(window, "widget4");
    CDialogParts::vbox(widget4, "verticalLayout_3", 0, QMargins(3, 3, 3, 3));
    // These three calls add their parts to widget4's layout in order: title bar on top, display
    // pane, then control pane at the bottom.
    setupTitleBar(widget4);
    setupDisplayPane(widget4);
    setupControlPane(widget4);

    // The window picks its edge cursors from mouse moves that its children
    // pass on, so every part of the form reports moves without a button.
    for (QWidget *child : window->findChildren<QWidget *>())
        child->setMouseTracking(true);

    // retranslateUi runs after every widget it writes to has been created.
    retranslateUi(window);
    displayPane->setCurrentIndex(ConferenceDisplayPage);
    controlPane->setCurrentIndex(CallingControlPage);
}

void CVoipWidgetForm::setupTitleBar(QWidget *parent)
{
    const CQuellinTitleBar bar = CQuellinTitleBar::build(parent, 40);
    titleWidget = bar.titleWidget;
    lblVoipTipMsg = bar.lblVoipTipMsg;
    btnClose = bar.btnClose;
}

void CVoipWidgetForm::setupDisplayPane(QWidget *parent)
{
    displayPaneWidget = CDialogParts::widget(parent, "displayPaneWidget");
    CDialogParts::vbox(displayPaneWidget, "verticalLayout_5", 0, QMargins());
    displayPane = CVoipWidgetForm_child<QStackedWidget>(displayPaneWidget, "displayPane");
    setupVoicePage();
    setupVideoPage();
    setupConferencePage();
}

// The page is created without a parent; adding it to the stack reparents it and gives it the next
// index.
QWidget *CVoipWidgetForm::addPage(QStackedWidget *pane, const char *name)
{
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(name));
    pane->addWidget(page);
    return page;
}

void CVoipWidgetForm::setupVoicePage()
{
    voiceDisplayPage = addPage(displayPane, "voiceDisplayPage");
    // The top margin of 64 pushes the photo, name and status rows down from the title bar.
    CDialogParts::vbox(voiceDisplayPage, "verticalLayout_6", 20, QMargins(0, 64, 0, 20));

    QWidget *photoRow = CVoipWidgetForm_centredRow(voiceDisplayPage, "widget_3", 100, "horizontalLayout_4");
    lblPhotoIcon = CVoipWidgetForm_child<VcardHeadLabel>(photoRow, "lblPhotoIcon");
    lblPhotoIcon->setFixedSize(100, 100);
    CVoipWidgetForm_closeRow(photoRow);

    QWidget *nameRow = CVoipWidgetForm_centredRow(voiceDisplayPage, "widget_4", 40, "horizontalLayout_5");
    lblUserName = CDialogParts::label(nameRow, "lblUserName");
    CVoipWidgetForm_closeRow(nameRow);

    QWidget *statusRow = CVoipWidgetForm_centredRow(voiceDisplayPage, "widget_5", 30, "horizontalLayout_6");
    lblStatus = CDialogParts::label(statusRow, "lblStatus");
    CVoipWidgetForm_closeRow(statusRow);
}

void CVoipWidgetForm::setupVideoPage()
{
    videoDisplayPage = addPage(displayPane, "videoDisplayPage");
    CDialogParts::vbox(videoDisplayPage, "verticalLayout_7", 0, QMargins());
    playFramWidget = CDialogParts::widget(videoDisplayPage, "playFramWidget");
    // An explicit cursor keeps the arrow inside the video frame instead of inheriting the window's
    // edge cursor.
    playFramWidget->setCursor(Qt::ArrowCursor);
    playFramWidget->setMinimumSize(0, 0);
    QVBoxLayout *frame = CDialogParts::vbox(playFramWidget, "verticalLayout_2", 0, QMargins());
    // The nested layout stays empty here, as the place where video content can be added.
    WebViewLayout = CDialogParts::nestedVBox(frame, "WebViewLayout", 0, QMargins());
}

void CVoipWidgetForm::setupConferencePage()
{
    conferenceDisplayPage = addPage(displayPane, "conferenceDisplayPage");
    CDialogParts::vbox(conferenceDisplayPage, "verticalLayout_8", 0, QMargins());

    QWidget *top = CDialogParts::widget(conferenceDisplayPage, "widget_6");
    CDialogParts::vbox(top, "verticalLayout_9", 0, QMargins());
    conferenceTitle = CDialogParts::band(top, "conferenceTitle", 38);
    QHBoxLayout *title = CDialogParts::hbox(conferenceTitle, "horizontalLayout_8", 0, QMargins(20, 0, 0, 0));
    lblListCount = CDialogParts::label(conferenceTitle, "lblListCount");
    title->addItem(CDialogParts::hSpacer(40, 20));
    btnAddMember = CVoipWidgetForm_child<QPushButton>(conferenceTitle, "btnAddMember");
    btnAddMember->setFixedWidth(75);
    btnAddMember->setCursor(Qt::PointingHandCursor);
    btnAddMember->setFlat(true);
    QWidget *lineRow = CDialogParts::widget(top, "widget_8");
    CDialogParts::hbox(lineRow, "horizontalLayout_9", 0, QMargins(20, 0, 20, 0));
    lblLine = CDialogParts::label(lineRow, "lblLine");
    lblLine->setFixedHeight(1);

    QWidget *bottom = CDialogParts::widget(conferenceDisplayPage, "widget_7");
    CDialogParts::vbox(bottom, "verticalLayout_10", 0, QMargins());
    listView = CVoipWidgetForm_child<CConferenceListView>(bottom, "listView");
    listView->setFrameShape(QFrame::NoFrame);
    // The member list is read-only and shows no selection; its rows offer actions through the list
    // view's own signals.
    listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView->setSelectionMode(QAbstractItemView::NoSelection);
    listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView->setTextElideMode(Qt::ElideNone);
    // The batch size sets how many rows the list view lays out in each pass when it lays them out
    // in batches.
    listView->setBatchSize(50);
}

void CVoipWidgetForm::setupControlPane(QWidget *parent)
{
    controlPaneWidget = CDialogParts::band(parent, "controlPaneWidget", 40);
    CDialogParts::vbox(controlPaneWidget, "verticalLayout_11", 0, QMargins());
    controlPane = CVoipWidgetForm_child<QStackedWidget>(controlPaneWidget, "controlPane");
    // The stack may grow to 45 pixels, above the 40 that the band that holds it was built with.
    controlPane->setMaximumHeight(45);
    setupRequestPage();
    setupCallingPage();
}

void CVoipWidgetForm::setupRequestPage()
{
    requestControlPage = addPage(controlPane, "requestControlPage");
    // The cancel button sits between two stretch spacers, so it stays centred in the request bar.
    QHBoxLayout *row = CDialogParts::hbox(requestControlPage, "horizontalLayout_10", 0, QMargins());
    row->addItem(CDialogParts::hSpacer(40, 20));
    btnCancelCall = CDialogParts::pushButton(requestControlPage, "btnCancelCall", QSize(72, 32));
    // Taking no focus keeps Space or Enter from reaching the cancel button through the keyboard.
    btnCancelCall->setFocusPolicy(Qt::NoFocus);
    row->addWidget(btnCancelCall);
    row->addItem(CDialogParts::hSpacer(40, 20));
}

void CVoipWidgetForm::setupCallingPage()
{
    callingControlPage = addPage(controlPane, "callingControlPage");
    CDialogParts::vbox(callingControlPage, "verticalLayout_12", 0, QMargins());
    controlWidget = CDialogParts::widget(callingControlPage, "controlWidget");
    controlWidget->setCursor(Qt::ArrowCursor);
    CDialogParts::vbox(controlWidget, "verticalLayout_4", 0, QMargins(10, 0, 0, 0));
    QWidget *row = CDialogParts::widget(controlWidget, "widget_2");
    QHBoxLayout *bar = CDialogParts::hbox(row, "horizontalLayout_3", 0, QMargins());

    currentPlayTimeLabel = CDialogParts::label(row, "currentPlayTimeLabel");
    currentPlayTimeLabel->setFont(QFont(QStringLiteral("微软雅黑")));
    QWidget *toggles = CDialogParts::widget(row, "widget");
    QHBoxLayout *toggleRow = CDialogParts::hbox(toggles, "horizontalLayout_2", 10, QMargins(10, 0, 0, 0));
    btnMic = CVoipWidgetForm_toggle(toggles, "btnMic");
    btnSpeaker = CVoipWidgetForm_toggle(toggles, "btnSpeaker");
    btnCamera = CVoipWidgetForm_toggle(toggles, "btnCamera");
    btnChangeWindow = CVoipWidgetForm_toggle(toggles, "btnChangeWindow");
    // Creation order fixes the left-to-right order of the toggles; the window later hides the
    // camera and change-window buttons.
    btnMuteAll = CVoipWidgetForm_toggle(toggles, "btnMuteAll");
    btnMuteAll->setFocusPolicy(Qt::NoFocus);
    toggleRow->addItem(CDialogParts::hSpacer(40, 20));

    HangUp = CDialogParts::pushButton(row, "HangUp", QSize(75, 30));
    HangUp->setFont(QFont(QStringLiteral("微软雅黑")));
    HangUp->setFlat(true);
    bar->addWidget(HangUp);
    // A fixed 10-pixel spacer keeps the hang-up button off the right-hand side.
    bar->addItem(CDialogParts::spacer(10, 20, QSizePolicy::Fixed));
}

void CVoipWidgetForm::retranslateUi(QWidget *window)
{
    // All the texts use the "CVoipWidget" translation context, so a loaded translation replaces
    // them whenever this runs.
    window->setWindowTitle(QCoreApplication::translate("CVoipWidget", "CVoipWidget"));
    btnAddMember->setText(QCoreApplication::translate("CVoipWidget", "邀请成员"));
    // The time label starts with a zeroed placeholder; the window hides it and clears it right
    // after setupUi.
    currentPlayTimeLabel->setText(QCoreApplication::translate("CVoipWidget", "00:00"));
    btnCancelCall->setText(QCoreApplication::translate("CVoipWidget", "取消"));
    HangUp->setText(QCoreApplication::translate("CVoipWidget", "挂断"));
}
