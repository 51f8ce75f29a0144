/*
 * Builds the video window's widget tree in code: a frame that fills the window, holding a play
 * area that grows with the window above a control row. The control row is a fixed 50 pixels high
 * and holds a pause/play button, a time label, a gap and a flat close button. setupUi must run
 * before retranslateUi, because retranslateUi writes into the close button that setupUi creates.
 * setupUi ends by calling retranslateUi, so the button has its text from the start.
 */
#include "CVideoWindowForm.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "PushButtonEx.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kFontFamily = QStringLiteral("微软雅黑");

// Changes only the family; the size and every other attribute of the widget's current font stay as
// they were.
void setFamily(QWidget *widget)
{
    QFont font = widget->font();
    font.setFamily(kFontFamily);
    widget->setFont(font);
}

} // namespace

void CVideoWindowForm::setupUi(QWidget *window)
{
    // A name the caller already gave the window is kept; only an unnamed window gets the form's
    // name.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("CVideoWindow"));
    window->resize(411, 396);
    window->setMouseTracking(true);
    window->setStyleSheet(QString());
    // Zero spacing and no margins, so the frame below fills the whole window.
    CDialogParts::vbox(window, "verticalLayout", 0, QMargins());

    widget4 = new CBaseFormEx(window);
    widget4->setObjectName(QStringLiteral("widget4"));
    widget4->setMouseTracking(true);
    window->layout()->addWidget(widget4);
    CDialogParts::vbox(widget4, "verticalLayout_3", 0, QMargins());

    playWidget = CDialogParts::label(widget4, "playWidget");
    playWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // With zero margins around it, 340 pixels plus the 50-pixel control row fit inside the
    // window's starting height of 396.
    playWidget->setMinimumSize(405, 340);
    playWidget->setAlignment(Qt::AlignCenter);
    playWidget->setWordWrap(true);
    playWidget->setTextFormat(Qt::PlainText);

    controlWidget = CDialogParts::widget(widget4, "controlWidget");
    controlWidget->setMinimumSize(0, 50);
    // Equal minimum and maximum pin the row at 50 pixels high while its width follows the window.
    controlWidget->setMaximumSize(QWIDGETSIZE_MAX, 50);
    controlWidget->setMouseTracking(true);
    // Ten pixels on the left and six between items; there is no right margin, and the fixed
    // 10-pixel spacer added last takes its place.
    QHBoxLayout *row = CDialogParts::hbox(controlWidget, "horizontalLayout", 6, QMargins(10, 0, 0, 0));

    pausePlayBtn = new QPushButton(controlWidget);
    pausePlayBtn->setObjectName(QStringLiteral("pausePlayBtn"));
    pausePlayBtn->setFixedSize(26, 26);
    pausePlayBtn->setFocusPolicy(Qt::NoFocus);
    row->addWidget(pausePlayBtn);
    currentPlayTimeLabel = CDialogParts::label(controlWidget, "currentPlayTimeLabel");
    setFamily(currentPlayTimeLabel);
    row->addItem(CDialogParts::hSpacer(40, 20));
    closeVideoBtn = CDialogParts::pushButton(controlWidget, "closeVideoBtn", QSize(75, 30));
    setFamily(closeVideoBtn);
    // Not an auto-default button, so Enter pressed in the window does not click it.
    closeVideoBtn->setAutoDefault(false);
    closeVideoBtn->setFlat(true);
    row->addWidget(closeVideoBtn);
    row->addItem(CDialogParts::spacer(10, 20, QSizePolicy::Fixed));

    retranslateUi(window);
}

void CVideoWindowForm::retranslateUi(QWidget *)
{
    closeVideoBtn->setText(QCoreApplication::translate("CVideoWindow", "关闭"));
}
