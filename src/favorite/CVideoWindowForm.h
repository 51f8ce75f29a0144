#pragma once

class CBaseFormEx;
class PushButtonEx;
class QLabel;
class QPushButton;
class QWidget;

// The video window's widget tree, built in code the way a designer form
// would be: every member carries the object name it is called by. The
// window owns the widgets; this object only points at them.
class CVideoWindowForm
{
public:
    void setupUi(QWidget *window);
    // The form's own texts, in the window's translation context.
    void retranslateUi(QWidget *window);

    CBaseFormEx *widget4 = nullptr;
    QLabel *playWidget = nullptr;
    QWidget *controlWidget = nullptr;
    QPushButton *pausePlayBtn = nullptr;
    QLabel *currentPlayTimeLabel = nullptr;
    PushButtonEx *closeVideoBtn = nullptr;
};
