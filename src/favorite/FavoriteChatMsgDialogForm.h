#pragma once

class QLabel;
class QVBoxLayout;
class QWebView;
class QWidget;

// The chat-record viewer's widget tree, built in code the way a designer
// form would be: every member carries the object name it is called by. The
// viewer owns the widgets; this object only points at them. The form has no
// texts of its own: the viewer sets the failure label's.
class FavoriteChatMsgDialogForm
{
public:
    void setupUi(QWidget *window);

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *backWidget = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QWebView *webView = nullptr;
    // Shown in place of the page when it cannot be loaded.
    QLabel *failLabel = nullptr;
};
