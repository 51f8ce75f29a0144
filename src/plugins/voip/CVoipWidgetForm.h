#pragma once

class CBaseFormEx;
class CConferenceListView;
class CIconButtonEx;
class PushButtonEx;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class VcardHeadLabel;

// The widget tree of the call window: a title bar, the stacked call pages
// (voice, video, conference) and the stacked control bars (the request bar
// with its cancel button, the in-call bar with the clock, the toggles and
// the hang-up button). The window owns the widgets as its children; the
// form only names them. Its texts are translated in the window's context.
class CVoipWidgetForm
{
public:
    enum DisplayPage { VoiceDisplayPage = 0, VideoDisplayPage = 1, ConferenceDisplayPage = 2 };
    enum ControlPage { RequestControlPage = 0, CallingControlPage = 1 };

    void setupUi(QWidget *window);
    void retranslateUi(QWidget *window);

    CBaseFormEx *widget4 = nullptr;
    QWidget *titleWidget = nullptr;
    QLabel *lblVoipTipMsg = nullptr;
    CIconButtonEx *btnClose = nullptr;

    QWidget *displayPaneWidget = nullptr;
    QStackedWidget *displayPane = nullptr;
    QWidget *voiceDisplayPage = nullptr;
    VcardHeadLabel *lblPhotoIcon = nullptr;
    QLabel *lblUserName = nullptr;
    QLabel *lblStatus = nullptr;
    QWidget *videoDisplayPage = nullptr;
    QWidget *playFramWidget = nullptr;
    QVBoxLayout *WebViewLayout = nullptr;
    QWidget *conferenceDisplayPage = nullptr;
    QWidget *conferenceTitle = nullptr;
    QLabel *lblListCount = nullptr;
    QPushButton *btnAddMember = nullptr;
    QLabel *lblLine = nullptr;
    CConferenceListView *listView = nullptr;

    QWidget *controlPaneWidget = nullptr;
    QStackedWidget *controlPane = nullptr;
    QWidget *requestControlPage = nullptr;
    PushButtonEx *btnCancelCall = nullptr;
    QWidget *callingControlPage = nullptr;
    QWidget *controlWidget = nullptr;
    QLabel *currentPlayTimeLabel = nullptr;
    CIconButtonEx *btnMic = nullptr;
    CIconButtonEx *btnSpeaker = nullptr;
    CIconButtonEx *btnCamera = nullptr;
    CIconButtonEx *btnChangeWindow = nullptr;
    CIconButtonEx *btnMuteAll = nullptr;
    PushButtonEx *HangUp = nullptr;

private:
    void setupTitleBar(QWidget *parent);
    void setupDisplayPane(QWidget *parent);
    void setupVoicePage();
    void setupVideoPage();
    void setupConferencePage();
    void setupControlPane(QWidget *parent);
    void setupRequestPage();
    void setupCallingPage();
    QWidget *addPage(QStackedWidget *pane, const char *name);
};
