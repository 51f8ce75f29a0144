#pragma once

#include "ConfInfoData.h"

#include <QMap>
#include <QString>
#include <QWidget>

class CBaseFormEx;
class CConferenceDetaileWidget;
class CConferenceInfoListView;
class CIconButtonEx;
class CWindowDragger;
class QLabel;
class QPushButton;
class QStackedWidget;

// The window of the user's stored voice conferences: the list of them, the
// details of one, and the place to start a new conference or call a stored
// one again. It places no calls itself: both hand a member list to the chat
// window's member picker, and the conference that results runs through the
// engine client, which owns this window and feeds it each conference that
// finishes while it is open.
//
// The window keeps the only copy of the records it shows; deleting one
// removes it here at once and leaves the stored row to the signal's
// receiver.
class CVoiceConferenceWidget : public QWidget
{
    Q_OBJECT

public:
    enum Page { ListPage = 0, DetailPage = 1 };

    explicit CVoiceConferenceWidget(QWidget *parent = nullptr);

    // A finished conference, shown on top of the list. One without an id,
    // or one whose id is shown already, changes nothing.
    void addConfInfo(const ConfInfoData &info);

    // The ids of the records the window knows.
    QStringList confIds() const { return m_records.keys(); }
    bool isDragging() const;

signals:
    void signal_VoiceConfWidgetClose();
    void signal_DeleteConfInfoData(QString strConfID);

public slots:
    void slot_close();
    void slot_ShowConfDetail(QString strConfID);
    void slot_BackToConfListPage();
    void slot_CreatConferencePage();
    void slot_ReCallConf(QString strConfID);
    void slot_DeleteConfInfo(QString strConfID);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupForm();
    void setupButtonBar(QWidget *parent);
    void setupPages(QWidget *parent);
    void retranslateForm();
    void initUI();
    void initData();
    void showPage(Page page);

    CBaseFormEx *m_frame = nullptr;
    QLabel *m_lblVoipTipMsg = nullptr;
    CIconButtonEx *m_btnClose = nullptr;
    QWidget *m_titleWidget = nullptr;
    QPushButton *m_backBtn = nullptr;
    QPushButton *m_creatConferenceBtn = nullptr;
    QStackedWidget *m_contentStackedWidget = nullptr;
    QLabel *m_label = nullptr;
    CConferenceInfoListView *m_listView = nullptr;
    CConferenceDetaileWidget *m_detailWidget = nullptr;
    CWindowDragger *m_dragger = nullptr;

    QMap<QString, ConfInfoData> m_records;
};
