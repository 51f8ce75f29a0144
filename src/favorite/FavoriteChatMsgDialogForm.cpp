/*
 * Builds the viewer's widget tree inside the given window, which gets a fixed starting size, no
 * size limits and a zero-margin vertical layout. A back widget with its own zero-margin layout
 * stacks the web view above the failure label.
 */
#include "FavoriteChatMsgDialogForm.h"

#include "CDialogParts.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWebView>

void FavoriteChatMsgDialogForm::setupUi(QWidget *window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("FavoriteChatMsgDialog"));
    window->resize(344, 424);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    verticalLayout = CDialogParts::vbox(window, "verticalLayout", 0, QMargins());

    backWidget = CDialogParts::widget(window, "backWidget");
    backWidget->setMouseTracking(true);
    backWidget->setFocusPolicy(Qt::ClickFocus);
    verticalLayout_2 = CDialogParts::vbox(backWidget, "verticalLayout_2", 0, QMargins());

    webView = new QWebView(backWidget);
    webView->setObjectName(QStringLiteral("webView"));
    webView->setContextMenuPolicy(Qt::NoContextMenu);
    verticalLayout_2->addWidget(webView);

    failLabel = new QLabel(backWidget);
    failLabel->setObjectName(QStringLiteral("failLabel"));
    failLabel->setAlignment(Qt::AlignCenter);
    failLabel->setWordWrap(true);
    // The label starts hidden, so only the web view takes room until the viewer shows the label in
    // the page's place.
    failLabel->hide();
    verticalLayout_2->addWidget(failLabel);
}
