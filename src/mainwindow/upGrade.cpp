/*
 * Asks the version service whether a newer client exists and carries out what the answer calls
 * for. connectToServer posts the client version through m_session; the reply arrives in
 * slot_finishGetVersion, which logs it. It either turns a failure into facts or passes the body to
 * jsonReceive to be parsed and stored. finishCheck hands those facts to CUpgradeDecision::decide
 * and performs the steps it returns: a notice to the login window, one modal prompt, the
 * grey-release state, then signal_checkFinished. setManualCheck and setShowSearching are read when
 * a check runs, and m_promptShowing and m_errorBoxShowing keep prompts from stacking.
 */
#include "upGrade.h"

#include "BaseDialogEx.h"
#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CGlobalData.h"
#include "CHostServices.h"
#include "CHttpFormBody.h"
#include "CIconButtonEx.h"
#include "CLogManger.h"
#include "CMonitorLogApi.h"
#include "CPassportLoginServer.h"
#include "CProgramHandOver.h"
#include "CPromptNotice.h"
#include "CShellServices.h"
#include "CUrlInfo.h"
#include "CUserSetting.h"
#include "CUpdaterArguments.h"
#include "CVersionAnswerReader.h"
#include "CommonFun.h"
#include "MainLoginEvents.h"
#include "MainPresenceEvents.h"
#include "MainSignalSender.h"
#include "PushButtonEx.h"
#include "UpdateIsSearching.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTextCodec>
#include <QUrl>

namespace {

// Used as minimum, maximum and start size in setupForm, so the hidden form can never be resized.
const QSize upGrade_size(548, 308);
// Width and height given to the close or confirm button of the boxes; the one-key upgrade button
// gets the wider size below.
const QSize upGrade_closeSize(70, 30);
const QSize upGrade_upgradeSize(80, 30);
// The error boxes: the dialog's own close, OK and cancel buttons.
constexpr int upGrade_errorBoxButtons = BaseDialogEx::CloseButton | BaseDialogEx::OkButton | BaseDialogEx::CancelButton;
// The up-to-date and failure boxes have no OK button; their cancel button is relabelled as the
// only way to answer.
constexpr int upGrade_boxButtons = BaseDialogEx::CloseButton | BaseDialogEx::CancelButton;
constexpr int upGrade_informationIcon = 2;
constexpr int upGrade_warningIcon = 5;
// The first pair records a declined normal release and is written by slot_writeTipVersion; the
// grey pair is only read here, in readGrayRelease.
const char upGrade_noRemindKey[] = "/nowayTip/ischeaked";
const char upGrade_noRemindVersionKey[] = "/noTipVersion/versionNum";
const char upGrade_grayNoRemindKey[] = "/grayNowayTip/ischeaked";
const char upGrade_grayNoRemindVersionKey[] = "/grayNoTipVersion/versionNum";

// With no data root the path is empty and the result is empty, so a test against "1" fails and
// nothing counts as declined.
QString upGrade_configText(const QString &path, const char *key)
{
    return path.isEmpty() ? QString() : CommonFun::getConfigValue(path, QLatin1String(key)).toString();
}

// For example, head "New: ", version "3.2" and log "fixes" give "New: 3.2\nfixes".
QString upGrade_changeLogText(const QString &head, const QString &version, const QString &changeLog)
{
    return head + version + QLatin1Char('\n') + changeLog;
}

} // namespace

// The form is built before setFormTexts because that sets texts on m_title and m_cancelBtn. The
// session signals are wired here once, so every later check reports through the same slots.
upGrade::upGrade(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    setFormTexts();
    // A frameless top-level window; since it is never shown, these flags matter only for what is
    // placed relative to it.
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(QIcon(QStringLiteral("Resources/Images/SysTrayIcon/MiniToTaskBar.png")));
    m_icon->setStyleSheet(QStringLiteral("QLabel{border-image:url(Resources/images/icon/g_ic_logo_graphic.png);}"));
    m_btnClose->setIconInfo(QString(QChar(0xE62C)), 8, 3);
    m_frame->setTitleHeight(252);
    m_frame->setOpaqueMode(true);
    connect(m_cancelBtn, &PushButtonEx::clicked, this, &upGrade::slotCancel);
    connect(m_btnClose, &CIconButtonEx::clicked, this, &upGrade::slot_close);
    connect(&m_session, &CHttpSession::finished, this, &upGrade::slot_finishGetVersion);
    connect(&m_session, &CHttpSession::signal_userOverdue, this, &upGrade::slot_userOverdue);
    // Never shown, the object still places its prompts, which centre on it,
    // and the search window: in the middle of the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The widgets are Qt children of this object and m_session is a plain member, so nothing needs to
// be freed by hand.
upGrade::~upGrade() = default;

// Fixed size first, then the frame in an outer column. The three bands are made in order (title,
// middle, bottom) because each one joins the frame's column as it is created.
void upGrade::setupForm()
{
    setObjectName(QStringLiteral("upGrade"));
    resize(upGrade_size);
    setMinimumSize(upGrade_size);
    setMaximumSize(upGrade_size);
    auto *outer = CDialogParts::vbox(this, "verticalLayout_2", 0, QMargins());
    m_frame = new CBaseFormEx(this);
    m_frame->setObjectName(QStringLiteral("widget"));
    outer->addWidget(m_frame);
    // The bands join this column as they are made.
    CDialogParts::vbox(m_frame, "verticalLayout", 0, QMargins());
    setupTitle();
    setupMiddle();
    setupBottom();
}

void upGrade::setupTitle()
{
    QWidget *title = CDialogParts::band(m_frame, "title_widget", 35);
    auto *row = CDialogParts::hbox(title, "horizontalLayout", 0, QMargins(10, 0, 10, 0));
    m_title = CDialogParts::label(title, "label_2");
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(11);
    m_title->setFont(font);
    row->addStretch();
    m_btnClose = new CIconButtonEx(title);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setFixedSize(24, 24);
    row->addWidget(m_btnClose);
}

void upGrade::setupMiddle()
{
    QWidget *middle = CDialogParts::widget(m_frame, "widget_2");
    auto *column = CDialogParts::vbox(middle, "verticalLayout_3", 6, QMargins());
    m_icon = new QLabel(middle);
    m_icon->setObjectName(QStringLiteral("icon_label"));
    m_icon->setFixedSize(90, 90);
    column->addWidget(m_icon, 0, Qt::AlignCenter);
    m_progressBar = new QProgressBar(middle);
    m_progressBar->setObjectName(QStringLiteral("progressBar_2"));
    m_progressBar->setFixedHeight(8);
    m_progressBar->setValue(24);
    m_progressBar->setTextVisible(false);
    column->addWidget(m_progressBar);
}

void upGrade::setupBottom()
{
    QWidget *bottom = CDialogParts::band(m_frame, "bottom_widget", 50);
    auto *row = CDialogParts::hbox(bottom, "horizontalLayout_2", 0, QMargins(0, 0, 10, 0));
    row->addStretch();
    m_cancelBtn = CDialogParts::pushButton(bottom, "CancelBtn", QSize(75, 30));
    row->addWidget(m_cancelBtn);
}

// Needs the widgets from setupForm; the constructor calls it right after.
void upGrade::setFormTexts()
{
    setWindowTitle(QCoreApplication::translate("upGrade", "在线升级"));
    m_title->setText(QCoreApplication::translate("upGrade", "软件升级"));
    m_cancelBtn->setText(QCoreApplication::translate("upGrade", "取消"));
}

// After setFormTexts runs, the title and the cancel button end up with the tr() texts set below,
// which replace the ones just set.
void upGrade::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    setFormTexts();
    m_title->setText(QObject::tr("update"));
    m_cancelBtn->setText(QObject::tr("cancel"));
}

// Closing only hides the never-shown form; a request under way in m_session keeps going.
void upGrade::slotCancel()
{
    close();
}

void upGrade::slot_close()
{
    close();
}

void upGrade::slot_min()
{
    showMinimized();
}

// Read fresh from CommonFun on every call and logged each time; used when sending, when parsing
// the answer and when judging the grey release.
QString upGrade::getVersion() const
{
    const QString version = CommonFun::getClientVersion();
    LOG_INFO << "upGrade::getVersion() 读取到的版本号为：" << version;
    return version;
}

// Only forwarded to the session.
void upGrade::setTimeout(int milliseconds)
{
    m_session.setTimeout(milliseconds);
}

// Static; it returns empty when there are no user settings, and each caller treats an empty path
// as nothing stored.
QString upGrade::usersInfoPath()
{
    const CUserSetting *setting = CommonFun::getUserSetting();
    return setting ? setting->getDataRootPath() + QLatin1String("/allusers/usersInfo.ini") : QString();
}

// ---- The request -------------------------------------------------------------

void upGrade::connectToServer(bool silent)
{
    // m_silent is stored for the whole check and later read by showNetworkError. The search window
    // appears only for a manual check with searching enabled.
    LOG_DEBUG << "entry fun upGrade::connectToServer()";
    m_silent = silent;
    if (m_manualCheck && m_showSearching)
        showSearching();
    // The version sent is also written to the user settings before the request goes out.
    const QString version = getVersion();
    if (CUserSetting *setting = CommonFun::getUserSetting())
        setting->setClientVersion(version);

    QNetworkRequest request(QUrl(CUrlInfo::getUpgradeUrl()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    CHttpFormBody form;
    form.add(QStringLiteral("platformId"), QStringLiteral("PC"))
        .add(QStringLiteral("usId"), QStringLiteral("orvane"))
        .add(QStringLiteral("versionNo"), version)
        .add(QStringLiteral("ip"), CommonFun::getLocalIpAddress());

    // m_sendTime feeds the elapsed time in recordReply. m_monitor is reset so that fields from the
    // previous check do not leak into this log entry.
    m_sendTime = QDateTime::currentMSecsSinceEpoch();
    m_monitor = HttpMonitorData();
    m_monitor.setBeginTime(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    m_monitor.setUrl(CHttpSession::loggableUrl(request.url()));
    m_monitor.setRequestBody(form.toMonitorText());

    // A check started while another waits replaces it: the session lets the
    // earlier reply go unreported.
    const CGlobalData *data = CommonFun::getGlobalData();
    // The auth cookie is added only when global data exists; otherwise the bare request is posted.
    m_session.post(data ? data->addAuthCookie(request) : request, form.toString());
}

// Made once, on first need, at this object's position (screen-centred by the constructor), then
// reused by later checks.
void upGrade::showSearching()
{
    if (!m_searching) {
        m_searching = new UpdateIsSearching(this);
        m_searching->move(pos());
    }
    m_searching->startSearching();
}

void upGrade::stopSearching()
{
    if (m_searching)
        m_searching->stopSearching();
}

// ---- The reply ---------------------------------------------------------------

void upGrade::slot_finishGetVersion(QNetworkReply *pNetReply)
{
    // Stopped before anything else, so even a null reply hides the search window.
    stopSearching();
    // A null reply ends here without finishCheck, so no signal_checkFinished is emitted for it.
    if (!pNetReply)
        return;
    // Qt gives an invalid attribute when there was no HTTP answer, and toInt turns that into 0.
    const int status = pNetReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply the session's time-out aborted is closed and has nothing to read.
    const QByteArray body = pNetReply->isOpen() ? pNetReply->readAll() : QByteArray();
    const QNetworkReply::NetworkError error = pNetReply->error();
    // Every non-null reply is logged before any branch. deleteLater keeps the reply valid until
    // control returns to the event loop.
    recordReply(status, body.size(), error);
    pNetReply->deleteLater();
    LOG_DEBUG << "finishGetVersion httpcode=" << status << ",result=" << QTextCodec::codecForName("UTF8")->toUnicode(body);

    if (status == 480) {
        // The service ended the sign-on; the sign-on holder takes it from here.
        if (CGlobalData *data = CommonFun::getGlobalData(); data && data->getPassportLoginServer())
            data->getPassportLoginServer()->UserOverdue();
        finishCheck(answerFacts(CUpgradeDecision::NoAnswer));
        return;
    }
    // Checked before the general error test so that a time-out gets the "cannot connect" text
    // rather than "detection failed".
    if (error == QNetworkReply::OperationCanceledError || (error == QNetworkReply::NoError && body.isEmpty())) {
        // The session's time-out aborts the reply; like an empty answer, the
        // service could not be reached in time.
        showNetworkError(QObject::tr("connectupdateservererror"));
        finishCheck(answerFacts(CUpgradeDecision::NoAnswer));
        return;
    }
    if (error != QNetworkReply::NoError) {
        showNetworkError(QObject::tr("versiondetectedfailed") + QStringLiteral("！"));
        finishCheck(answerFacts(CUpgradeDecision::NoAnswer));
        return;
    }
    // Only replies that are not 480, not cancelled, error-free and non-empty reach parsing.
    jsonReceive(body);
}

void upGrade::slot_userOverdue()
{
    LOG_INFO << "upGrade::slot_userOverdue the sign-on has ended, no version answer";
    stopSearching();
    finishCheck(answerFacts(CUpgradeDecision::NoAnswer));
}

// Elapsed milliseconds go into both end time and length; for example, sent at 1000 and logged at
// 1350 gives "350". The error code is set only on failure and cleared after logging, so the next
// entry does not inherit it.
void upGrade::recordReply(int status, int replySize, int networkError)
{
    const QString elapsed = QString::number(QDateTime::currentMSecsSinceEpoch() - m_sendTime);
    m_monitor.setEndTime(elapsed);
    m_monitor.setLength(elapsed);
    m_monitor.setReplySize(replySize);
    m_monitor.setStatusCode(status);
    if (networkError != QNetworkReply::NoError)
        m_monitor.setErrorCode(networkError);
    CMonitorLogApi::instance()->addHttpLog(m_monitor);
    m_monitor.clearError();
}

// At most one error box at a time, and none for silent checks. The QPointer becomes null if the
// dialog is destroyed while it runs, and delete on null does nothing.
void upGrade::showNetworkError(const QString &text)
{
    if (m_errorBoxShowing) {
        LOG_INFO << "ErrorMessage is showing";
        return;
    }
    if (m_silent)
        return;
    m_errorBoxShowing = true;
    QPointer<BaseDialogEx> box =
        new BaseDialogEx(this, QObject::tr("tip"), text, BaseDialogEx::PromptKind, upGrade_errorBoxButtons, 0);
    box->execDialog();
    delete box;
    m_errorBoxShowing = false;
}

// An unreadable body stores nothing and ends the check as Unreadable. A readable one first
// overwrites the stored answer and the server version, and announces the new version, before any
// decision.
void upGrade::jsonReceive(const QByteArray &text)
{
    LOG_DEBUG << "entry fun upGrade::jsonReceive()";
    LOG_INFO << "upGrade::jsonReceive() jsondata" << QString::fromUtf8(text);
    VersionAnswerData answer;
    if (!CVersionAnswerReader::read(text, &answer)) {
        LOG_INFO << "upGrade::jsonReceive() the answer cannot be read";
        finishCheck(answerFacts(CUpgradeDecision::Unreadable));
        return;
    }
    storeAnswer(answer);
    const bool gray = readGrayRelease(answer);
    if (CUserSetting *setting = CommonFun::getUserSetting())
        setting->setServerVersion(m_versionNo);
    MainSignalSender::instance()->emitReceiveNewVersion();

    CUpgradeDecision::AnswerData facts = answerFacts(CUpgradeDecision::Answered);
    facts.code = answer.code;
    facts.answerVersion = m_versionNo;
    facts.clientVersion = getVersion();
    facts.forced = m_isupdate == QLatin1String("Y");
    const QString path = usersInfoPath();
    // Declined only when the flag is "1" and the stored version equals this answer's. For example,
    // stored "3.2" against answer "3.3" is not declined, so the prompt returns.
    facts.declined = upGrade_configText(path, upGrade_noRemindKey) == QLatin1String("1")
        && upGrade_configText(path, upGrade_noRemindVersionKey) == m_versionNo;
    facts.gray = gray;
    // Kept so that slot_writeTipVersion records the version the prompt actually showed, not
    // whatever a later check stores.
    m_declinedCandidate = m_versionNo;
    // Only a version answer re-enables the cancel button and resets the bar; other codes leave the
    // form as it was.
    if (answer.code == CUpgradeDecision::VersionAnswerCode) {
        m_progressBar->reset();
        m_cancelBtn->setEnabled(true);
    }
    finishCheck(facts);
}

// Overwritten on every readable answer; texts missing from the answer become empty here.
void upGrade::storeAnswer(const VersionAnswerData &answer)
{
    m_versionNo = answer.versionNo;
    m_isupdate = answer.isupdate;
    m_url = answer.url;
    m_changeLog = answer.changeLog;
    m_classdownurl = answer.classdownurl;
    m_districtUrl = answer.districtUrl;
    m_imName = answer.imName;
}

// Stores a grey release that has a download address for the main window's
// grey check; true when it is worth offering.
bool upGrade::readGrayRelease(const VersionAnswerData &answer)
{
    // Without a grey release or its address, the global grey values are left exactly as an earlier
    // check set them.
    if (!answer.hasGrayRelease || answer.grayUrl.isEmpty())
        return false;
    if (CGlobalData *data = CommonFun::getGlobalData()) {
        data->setGrayVersion(answer.grayVersionNo);
        data->setGrayImName(answer.grayImName);
        data->setGrayDownloadUrl(CVersionAnswerReader::grayDownloadAddress(answer));
        data->setGrayUrl(answer.grayUrl);
        data->setGrayChangeLog(answer.grayChangeLog);
    }
    const QString path = usersInfoPath();
    const bool declined = upGrade_configText(path, upGrade_grayNoRemindKey) == QLatin1String("1")
        && upGrade_configText(path, upGrade_grayNoRemindVersionKey) == answer.grayVersionNo;
    // Whether it is offered is up to CUpgradeDecision; the declined test mirrors the normal one
    // but uses the grey keys.
    return CUpgradeDecision::grayQualifies(answer.grayUrl, answer.grayVersionNo, getVersion(), declined);
}

// The manual flag is read when the check finishes, not when it was sent, so a setManualCheck in
// between changes how the outcome is treated.
CUpgradeDecision::AnswerData upGrade::answerFacts(CUpgradeDecision::AnswerKind kind) const
{
    CUpgradeDecision::AnswerData facts;
    facts.manual = m_manualCheck;
    facts.kind = kind;
    return facts;
}

// The prompt runs modally inside showPrompt, so the grey state and signal_checkFinished follow
// only after the user has closed it.
void upGrade::finishCheck(const CUpgradeDecision::AnswerData &answer)
{
    const CUpgradeDecision::StepsData steps = CUpgradeDecision::decide(answer);
    sendLoginNotice(steps.notice);
    showPrompt(steps);
    if (steps.grayCheck)
        MainLoginEvents::sendUpgradeState();
    emit signal_checkFinished();
}

// NoNotice sends nothing; otherwise the login window learns whether an upgrade is starting.
void upGrade::sendLoginNotice(CUpgradeDecision::LoginNotice notice)
{
    if (notice != CUpgradeDecision::NoNotice)
        MainLoginEvents::sendUpgradeStateToLogin(notice == CUpgradeDecision::NoticeUpgrading);
}

// ---- The prompts -------------------------------------------------------------

void upGrade::showPrompt(const CUpgradeDecision::StepsData &steps)
{
    // Exactly one prompt at most per check, chosen by the decision.
    switch (steps.prompt) {
    case CUpgradeDecision::NoPrompt: break;
    case CUpgradeDecision::UpToDateBox: showNewestVersion(); break;
    case CUpgradeDecision::QueryFailedBox: showVersionQueryFailed(); break;
    case CUpgradeDecision::NewVersionPrompt: showChangeLog(steps.noRemindBox); break;
    case CUpgradeDecision::ForcedUpgradePrompt: showUpgradeLog(); break;
    }
}

// m_promptShowing is true for the whole modal run, so isPromptShowing blocks new checks and the
// show functions skip. If the prompt is destroyed during exec, the guard is null, checked reads
// false and the delete does nothing.
int upGrade::runPrompt(BaseDialogEx *prompt, bool *checked)
{
    QPointer<BaseDialogEx> guard(prompt);
    m_promptShowing = true;
    const int result = prompt->execDialog();
    m_promptShowing = false;
    if (checked)
        *checked = guard && guard->isCheckBoxChecked();
    delete guard;
    return result;
}

void upGrade::showNewestVersion()
{
    // The up-to-date box is suppressed whenever the search window is switched off.
    if (!m_showSearching)
        return;
    const QString text = QString(9, QLatin1Char(' ')) + QObject::tr("versionupdated") + QString(12, QLatin1Char(' '));
    auto *box = new BaseDialogEx(this, QObject::tr("update"), text, BaseDialogEx::PromptKind, upGrade_boxButtons,
                                 upGrade_informationIcon);
    box->setBtnInfo(BaseDialogEx::CancelButton, QObject::tr("sure"), upGrade_closeSize);
    box->setDefaultBtn(BaseDialogEx::CancelButton);
    runPrompt(box);
}

void upGrade::showVersionQueryFailed()
{
    // Unlike the up-to-date box, this one also yields to a prompt that is already open.
    if (m_promptShowing || !m_showSearching)
        return;
    auto *box = new BaseDialogEx(this, QObject::tr("update"), QObject::tr("versionqueryfailed") + QStringLiteral("！"),
                                 BaseDialogEx::PromptKind, upGrade_boxButtons, upGrade_warningIcon);
    box->setBtnInfo(BaseDialogEx::CancelButton, QObject::tr("close"), upGrade_closeSize);
    box->setDefaultBtn(BaseDialogEx::CancelButton);
    runPrompt(box);
}

// The check box is added only when noRemindBox is set. Both OK results write the flag, ticked or
// not, and start the download; a plain close writes it only on an automatic check, and a manual
// close writes nothing.
void upGrade::showChangeLog(bool noRemindBox)
{
    if (m_promptShowing)
        return;
    int buttons = BaseDialogEx::CloseButton | BaseDialogEx::OkButton | BaseDialogEx::CancelButton;
    if (noRemindBox)
        buttons |= BaseDialogEx::CheckBox;
    auto *prompt = new BaseDialogEx(this, QObject::tr("update"),
                                    upGrade_changeLogText(QObject::tr("checkedNewVersion"), m_versionNo, m_changeLog),
                                    BaseDialogEx::UpdateNotesKind, buttons, upGrade_warningIcon);
    prompt->setBtnInfo(BaseDialogEx::CancelButton, QObject::tr("close"), upGrade_closeSize);
    prompt->setBtnInfo(BaseDialogEx::OkButton, QObject::tr("onekeyUpgrade"), upGrade_upgradeSize);
    if (noRemindBox)
        prompt->setCheckBoxText(QObject::tr("noRemindCurrentVersion"));
    prompt->setDefaultBtn(BaseDialogEx::OkButton);
    bool checked = false;
    const int result = runPrompt(prompt, &checked);
    if (result == BaseDialogEx::OkResult || result == BaseDialogEx::OkTickedResult) {
        slot_writeTipVersion(checked);
        slot_download();
    } else if (result == BaseDialogEx::ClosedResult && !m_manualCheck) {
        slot_writeTipVersion(checked);
    }
}

// There is only an OK button and no check box, so checked stays false and accepting writes "0",
// clearing any earlier decline before the download.
void upGrade::showUpgradeLog()
{
    if (m_promptShowing)
        return;
    const QString notes = QObject::tr("verLowForceUpgrade") + QLatin1Char('\n') + m_changeLog;
    auto *prompt = new BaseDialogEx(this, QObject::tr("update"),
                                    upGrade_changeLogText(QObject::tr("checkedNewVersion"), m_versionNo, notes),
                                    BaseDialogEx::UpdateNotesKind, BaseDialogEx::OkButton, upGrade_warningIcon);
    prompt->setBtnInfo(BaseDialogEx::OkButton, QObject::tr("onekeyUpgrade"), upGrade_upgradeSize);
    prompt->setDefaultBtn(BaseDialogEx::OkButton);
    bool checked = false;
    if (runPrompt(prompt, &checked) != BaseDialogEx::OkResult)
        return;
    slot_writeTipVersion(checked);
    slot_download();
}

// ---- Declined versions and the hand-over -------------------------------------------

void upGrade::slot_writeTipVersion(bool ifcheck)
{
    LOG_DEBUG << "entry fun upGrade::slot_writeTipVersion()";
    const QString path = usersInfoPath();
    if (path.isEmpty()) {
        LOG_WARN << "upGrade::slot_writeTipVersion no data root, nothing written";
        return;
    }
    if (ifcheck) {
        CommonFun::setConfigValues(path, QVariantMap{{QLatin1String(upGrade_noRemindKey), QStringLiteral("1")},
                                                     {QLatin1String(upGrade_noRemindVersionKey), m_declinedCandidate}});
    } else {
        CommonFun::setConfigValue(path, QLatin1String(upGrade_noRemindKey), QStringLiteral("0"));
    }
    LOG_DEBUG << "exit fun upGrade::slot_writeTipVersion()";
}

// The address is picked from the three stored ones in their order of choice. An empty argument
// list means the address was refused: the user is told and the client keeps running.
void upGrade::slot_download()
{
    const QString address = CVersionAnswerReader::downloadAddress(m_classdownurl, m_districtUrl, m_url);
    const QStringList arguments = CUpdaterArguments::build(address, m_url, m_imName);
    if (arguments.isEmpty()) {
        LOG_ERROR << "upGrade::slot_download ERROR, the download address is not secure: "
                  << CHttpSession::loggableUrl(QUrl(address));
        CPromptNotice::run(QObject::tr("updateAddressNotSecure"));
        return;
    }
    LOG_INFO << "upGrade::slot_download hands version " << m_versionNo << " to the updater";
    // If the updater cannot be started the client stays up, and no message is shown.
    if (!CProgramHandOver::start(CProgramHandOver::Updater, arguments))
        return;
    quitForUpgrade();
}

// Presence is told first and the tray icon hidden before the launcher quits the application.
void upGrade::quitForUpgrade()
{
    MainPresenceEvents::notifyLoggerChanged();
    CHostServices::instance().tray->hideTrayIcon();
    CShellServices::instance().launcher->quit();
}
