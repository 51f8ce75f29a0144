#pragma once

#include "CHttpSession.h"
#include "CUpgradeDecision.h"
#include "HttpMonitorData.h"
#include "UpgradeServices.h"
#include "VersionAnswerData.h"

#include <QString>
#include <QWidget>

class BaseDialogEx;
class CBaseFormEx;
class CIconButtonEx;
class PushButtonEx;
class QLabel;
class QNetworkReply;
class QProgressBar;
class UpdateIsSearching;

// The online upgrade check. Asks the version service whether a newer client
// exists and acts on the answer: silence, "up to date", the new version with
// its change log (which an automatic check lets the user decline for good),
// a forced upgrade, or a grey release stored for the main window's own grey
// check. An accepted upgrade goes to the updater program, after which the
// client ends.
//
// The main window keeps one for its whole life and never shows it; only the
// search window and the prompts appear. Automatic checks tell the login
// window's plug-in their outcome, once per check.
//
// The declined version lives in the all-accounts ini file
// ("/allusers/usersInfo.ini" below the data root): "/nowayTip/ischeaked"
// and "/noTipVersion/versionNum".
class upGrade : public QWidget, public UpgradeServices
{
    Q_OBJECT

public:
    explicit upGrade(QWidget *parent = nullptr);
    ~upGrade() override;

    void connectToServer(bool silent) override;
    bool isPromptShowing() const override { return m_promptShowing; }
    void setManualCheck(bool manual) override { m_manualCheck = manual; }
    void setShowSearching(bool show) override { m_showSearching = show; }

    // The client's version.
    QString getVersion() const;
    // How long the service may take; CHttpSession's default unless set.
    void setTimeout(int milliseconds);

public slots:
    void slotCancel();
    void slot_close();
    // Hands the download to the updater and, once it runs, ends the client.
    void slot_download();
    void slot_min();
    // Remembers (ifcheck) or forgets the declined version.
    void slot_writeTipVersion(bool ifcheck);
    void slot_finishGetVersion(QNetworkReply *pNetReply);

signals:
    // A check is over: its answer (or failure) handled and its prompt closed.
    void signal_checkFinished();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void slot_userOverdue();

private:
    void setupForm();
    void setupTitle();
    void setupMiddle();
    void setupBottom();
    void setFormTexts();

    void showSearching();
    void stopSearching();
    void recordReply(int status, int replySize, int networkError);
    void showNetworkError(const QString &text);
    void jsonReceive(const QByteArray &text);
    bool readGrayRelease(const VersionAnswerData &answer);
    void storeAnswer(const VersionAnswerData &answer);
    void finishCheck(const CUpgradeDecision::AnswerData &answer);
    void sendLoginNotice(CUpgradeDecision::LoginNotice notice);
    void showPrompt(const CUpgradeDecision::StepsData &steps);
    void showNewestVersion();
    void showVersionQueryFailed();
    void showChangeLog(bool noRemindBox);
    void showUpgradeLog();
    // Runs the prompt modally and deletes it; its result and check box.
    int runPrompt(BaseDialogEx *prompt, bool *checked = nullptr);
    void quitForUpgrade();
    CUpgradeDecision::AnswerData answerFacts(CUpgradeDecision::AnswerKind kind) const;
    static QString usersInfoPath();

    // The form, never shown.
    CBaseFormEx *m_frame = nullptr;
    QLabel *m_title = nullptr;
    CIconButtonEx *m_btnClose = nullptr;
    QLabel *m_icon = nullptr;
    QProgressBar *m_progressBar = nullptr;
    PushButtonEx *m_cancelBtn = nullptr;

    bool m_promptShowing = false;
    QString m_versionNo;
    QString m_isupdate;
    QString m_url;
    QString m_changeLog;
    QString m_classdownurl;
    QString m_districtUrl;
    QString m_imName;
    bool m_manualCheck = false;
    QString m_declinedCandidate;
    UpdateIsSearching *m_searching = nullptr;
    bool m_showSearching = true;
    bool m_errorBoxShowing = false;
    CHttpSession m_session;
    bool m_silent = false;
    HttpMonitorData m_monitor;
    qint64 m_sendTime = 0;
};
