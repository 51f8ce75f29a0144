/*
 * Drives the password-change dialog: the constructor builds the form, styles it and wires the
 * three fields, the buttons and an HTTP session. Text changes enable OK only while all fields hold
 * text, and a focus-out runs a per-field check that shows one tip at a time. OK runs the refresh
 * and input checks before posting a form body. The reply is logged to the monitor, read into an
 * outcome by CPasswordAnswerReader, and either notifies MainEventProcess and closes or shows a tip
 * or notice. Hiding clears every field, and a language change retranslates.
 */
#include "CPassWordChang.h"

#include "BaseDialogEx.h"
#include "CBaseFormEx.h"
#include "CChildSignals.h"
#include "CHttpFormBody.h"
#include "CIconButtonEx.h"
#include "CLineEditEx.h"
#include "CLogManger.h"
#include "CMonitorLogApi.h"
#include "CUrlInfo.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "MainEventProcess.h"
#include "PushButtonEx.h"

#include <QDateTime>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextCodec>
#include <QUrl>

namespace {

// Passwords shorter than this are pointed out when a field is left.
constexpr int CPassWordChang_minLength = 6;
// The constructor passes this to each field's limitLength; checkField tests only the lower bound,
// so a 5-character entry gets the format tip and a 6-character one none.
constexpr int CPassWordChang_maxUnits = 20;

// The texts of a field left empty, by tip.
const char *const CPassWordChang_emptyKeys[] = { "", QT_TRANSLATE_NOOP("QObject", "inputPwd"),
                                                 QT_TRANSLATE_NOOP("QObject", "inputNewPwdWithStar"),
                                                 QT_TRANSLATE_NOOP("QObject", "inputConfirmPwdWithStar") };

} // namespace

CPassWordChang *CPassWordChang::s_instance = nullptr;

// Built on the first call and reused; the destructor clears the pointer so a later call builds a
// new dialog.
CPassWordChang *CPassWordChang::instance()
{
    if (!s_instance)
        s_instance = new CPassWordChang;
    return s_instance;
}

CPassWordChang::CPassWordChang(QWidget *parent)
    : QWidget(parent)
    , m_session(this)
{
    m_form.setupUi(this);
    // The template must be set before initUi, which fills it for the tip labels and the hint.
    m_tipStyleTemplate = QStringLiteral("QLabel{font: %1px %2;color: rgba(%3, %4);}");
    initUi();
    connectSignals();
    // clearInput here also leaves OK disabled and the focus in the confirm field.
    clearInput();
    for (CLineEditEx *field : { m_form.LineEditCurPassWord, m_form.LineEditNewPassWord, m_form.LineEditConfigPassWord })
        field->limitLength(CPassWordChang_maxUnits);
    // Only the current-password field is filtered; eventFilter runs its check when it loses the
    // focus.
    m_form.LineEditCurPassWord->installEventFilter(this);
}

CPassWordChang::~CPassWordChang()
{
    // A focused line edit reports losing the focus as it is deleted, after
    // this body.
    CChildSignals::disconnectFrom(this);
    // Without this, instance() would hand back a deleted dialog.
    if (s_instance == this)
        s_instance = nullptr;
}

void CPassWordChang::initUi()
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setWindowIcon(QIcon(QStringLiteral("Resources/Images/SysTrayIcon/MiniToTaskBar.png")));
    const QString family = QObject::tr("microsoftyahei");
    // Worked: size 12, the family, colour "255,0,0" and then 255 give "QLabel{font: 12px
    // <family>;color: rgba(255,0,0, 255);}", red tips; the hint below gets 11px in 88,88,88.
    const QString warning = m_tipStyleTemplate.arg(12).arg(family, QStringLiteral("255,0,0")).arg(255);
    for (QLabel *tip : { m_form.lblCurTips, m_form.lblNewTips, m_form.lblConfigTips })
        tip->setStyleSheet(warning);
    m_form.label_5->setStyleSheet(m_tipStyleTemplate.arg(11).arg(family, QStringLiteral("88,88,88")).arg(255));
    m_form.btnClose->setToolTip(QObject::tr("close"));
    m_form.btnClose->setIconInfo(QString(QChar(0xE62C)), 8, 3);
    m_form.widget->setTitleHeight(200);
}

void CPassWordChang::connectSignals()
{
    connect(m_form.btnClose, &CIconButtonEx::clicked, this, &CPassWordChang::slot_close);
    connect(m_form.btnOK, &PushButtonEx::clicked, this, &CPassWordChang::slot_OKBtnclicked);
    connect(m_form.btnCancel, &PushButtonEx::clicked, this, &CPassWordChang::slot_CancelBtnclicked);
    connect(m_form.LineEditCurPassWord, &CLineEditEx::textChanged, this, &CPassWordChang::slot_curPassWordChanged);
    connect(m_form.LineEditCurPassWord, &CLineEditEx::signal_foucsout, this, &CPassWordChang::slot_curPassWordFoucsOut);
    connect(m_form.LineEditNewPassWord, &CLineEditEx::textChanged, this, &CPassWordChang::slot_newPassWordChanged);
    connect(m_form.LineEditNewPassWord, &CLineEditEx::signal_foucsout, this, &CPassWordChang::slot_newPassWordFoucsOut);
    connect(m_form.LineEditConfigPassWord, &CLineEditEx::textChanged, this,
            &CPassWordChang::slot_configPassWordChanged);
    connect(m_form.LineEditConfigPassWord, &CLineEditEx::signal_foucsout, this,
            &CPassWordChang::slot_configPassWordFoucsOut);
    connect(&m_session, &CHttpSession::finished, this, &CPassWordChang::slot_httpRequestResult);
    // The program's sign-on holder deals with an ended sign-on; the request
    // is over without an answer.
    connect(&m_session, &CHttpSession::signal_userOverdue, this, [this] { m_pendingNewPassword.clear(); });
}

void CPassWordChang::retranslate()
{
    // These texts replace the ones retranslateUi set, so this runs after it (see changeEvent).
    m_form.label_4->setText(QObject::tr("changePwd"));
    m_form.label->setText(QObject::tr("currPwd"));
    m_form.LineEditCurPassWord->setPlaceholderText(QObject::tr("inputOriginalPwd"));
    m_form.label_2->setText(QObject::tr("newPwd"));
    m_form.LineEditNewPassWord->setPlaceholderText(QObject::tr("inputNewPwd"));
    m_form.label_5->setText(QObject::tr("passWordCharacter"));
    m_form.label_3->setText(QObject::tr("confirmPwd"));
    m_form.LineEditConfigPassWord->setPlaceholderText(QObject::tr("confirmNewPwd"));
    m_form.btnOK->setText(QObject::tr("sure"));
    m_form.btnCancel->setText(QObject::tr("cancel"));
}

void CPassWordChang::clearInput()
{
    m_form.LineEditCurPassWord->clear();
    m_form.LineEditNewPassWord->clear();
    m_form.LineEditConfigPassWord->clear();
    showTip(NoTip);
    m_form.btnOK->setEnabled(false);
    // The focus goes to the confirm field whenever the input is cleared, on hiding as well.
    m_form.LineEditConfigPassWord->setFocus();
}

void CPassWordChang::showTip(int which)
{
    m_form.lblCurTips->setVisible(which == CurrentTip);
    m_form.lblNewTips->setVisible(which == NewTip);
    m_form.lblConfigTips->setVisible(which == ConfirmTip);
}

void CPassWordChang::showTip(int which, const QString &text)
{
    QLabel *const tips[] = { nullptr, m_form.lblCurTips, m_form.lblNewTips, m_form.lblConfigTips };
    // Index 0 holds no label, so NoTip or an out-of-range value only hides all tips and sets no
    // text.
    if (which >= CurrentTip && which <= ConfirmTip)
        tips[which]->setText(text);
    showTip(which);
}

void CPassWordChang::checkField(int which)
{
    // Focus also leaves the fields while the dialog hides; a hidden dialog
    // shows no tips.
    if (!isVisible())
        return;
    // Indexed by which, so only 1 to 3 are valid here; both arrays follow the Tip numbers.
    CLineEditEx *const fields[] = { nullptr, m_form.LineEditCurPassWord, m_form.LineEditNewPassWord,
                                    m_form.LineEditConfigPassWord };
    QLabel *const tips[] = { nullptr, m_form.lblCurTips, m_form.lblNewTips, m_form.lblConfigTips };
    const QString value = fields[which]->getText();
    // An empty field shows its own prompt from CPassWordChang_emptyKeys; otherwise the tip hides
    // first and returns only for a too-short value.
    if (value.isEmpty()) {
        showTip(which, QObject::tr(CPassWordChang_emptyKeys[which]));
        return;
    }
    tips[which]->hide();
    if (value.length() < CPassWordChang_minLength)
        showTip(which, QObject::tr("pwdFormatErrorAndInputAgain"));
}

void CPassWordChang::updateOkButton()
{
    // OK needs text in all three; whether they agree is left to checkInput.
    const bool complete = !m_form.LineEditCurPassWord->getText().isEmpty()
                          && !m_form.LineEditNewPassWord->getText().isEmpty()
                          && !m_form.LineEditConfigPassWord->getText().isEmpty();
    m_form.btnOK->setEnabled(complete);
    // Any edit hides all tips, so a tip from a focus-out or a rejected OK lasts until the next
    // keystroke.
    showTip(NoTip);
}

void CPassWordChang::slot_curPassWordChanged(const QString &)
{
    updateOkButton();
}

void CPassWordChang::slot_newPassWordChanged(const QString &)
{
    updateOkButton();
}

void CPassWordChang::slot_configPassWordChanged(const QString &)
{
    updateOkButton();
}

void CPassWordChang::slot_curPassWordFoucsOut()
{
    checkField(CurrentTip);
}

void CPassWordChang::slot_newPassWordFoucsOut()
{
    checkField(NewTip);
}

void CPassWordChang::slot_configPassWordFoucsOut()
{
    checkField(ConfirmTip);
}

bool CPassWordChang::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form.LineEditCurPassWord && event->type() == QEvent::FocusOut)
        checkField(CurrentTip);
    return QWidget::eventFilter(watched, event);
}

void CPassWordChang::slot_OKBtnclicked()
{
    // Until the user's own data has been refreshed nothing is checked or sent; a modal notice
    // explains instead.
    if (!MainEventProcess::isMyDataRefreshed()) {
        showMessage(QT_TRANSLATE_NOOP("QObject", "feedbackwithlaunch"));
        return;
    }
    if (!checkInput())
        return;
    sendModifyRequest();
}

void CPassWordChang::slot_CancelBtnclicked()
{
    close();
}

void CPassWordChang::slot_close()
{
    close();
}

bool CPassWordChang::checkInput()
{
    const QString newPassword = m_form.LineEditNewPassWord->getText();
    // Same-as-current is tested before the confirmation, so current "abc123", new "abc123" and
    // confirm "abc124" show only the new-password tip.
    if (newPassword == m_form.LineEditCurPassWord->getText()) {
        showTip(NewTip, QObject::tr("newPwdIsSameToOriginalAndInputAgain"));
        return false;
    }
    if (m_form.LineEditConfigPassWord->getText() != newPassword) {
        showTip(ConfirmTip, QObject::tr("twoInputPwdAndInputAgain"));
        return false;
    }
    return true;
}

void CPassWordChang::sendModifyRequest()
{
    const CUserSetting *setting = CommonFun::getUserSetting();
    // Kept before posting: handleOutcome hands it on after the reply, when hiding may already have
    // cleared the fields.
    m_pendingNewPassword = m_form.LineEditNewPassWord->getText();
    // Each value percent-encoded: a password holding "&", "+" or "=" must
    // reach the service as typed, not cut into other fields.
    CHttpFormBody body;
    // userId is empty when no user setting exists.
    body.add(QStringLiteral("userId"), setting ? setting->getUserName() : QString())
        .add(QStringLiteral("passwd"), m_form.LineEditCurPassWord->getText())
        .add(QStringLiteral("newpass"), m_pendingNewPassword);

    QNetworkRequest request(QUrl(CUrlInfo::getModifyPwdUrl(), QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));

    // Start time in milliseconds; recordReply subtracts it for the elapsed time.
    m_requestStart = QDateTime::currentMSecsSinceEpoch();
    m_monitor.setBeginTime(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    m_monitor.setUrl(CHttpSession::loggableUrl(request.url()));
    // Monitor records are uploaded: the passwords stay out.
    m_monitor.setRequestBody(body.toMonitorText());
    m_session.post(request, body.toString());
}

void CPassWordChang::slot_httpRequestResult(QNetworkReply *reply)
{
    LOG_DEBUG << "entry fun CPassWordChang::slot_httpRequestResult()";
    if (!reply)
        return;
    // deleteLater only schedules the deletion, so reading the body later in this call is still
    // valid.
    reply->deleteLater();
    const QByteArray body = reply->readAll();
    // The size logged is in decoded characters, not bytes: a UTF-8 body of three three-byte
    // characters records 3.
    recordReply(*reply, QTextCodec::codecForName("UTF8")->toUnicode(body).length());
    const CPasswordAnswerReader::Outcome outcome = CPasswordAnswerReader::read(*reply, body);
    LOG_INFO << "CPassWordChang::slot_httpRequestResult network error " << int(reply->error()) << ", outcome "
             << int(outcome);
    handleOutcome(outcome);
    LOG_DEBUG << "exit fun CPassWordChang::slot_httpRequestResult()";
}

void CPassWordChang::recordReply(QNetworkReply &reply, int bodyLength)
{
    // Example: a request started at 1000 ms and answered at 1350 ms gives "350", stored as both
    // end time and length.
    const QString elapsed = QString::number(QDateTime::currentMSecsSinceEpoch() - m_requestStart);
    m_monitor.setEndTime(elapsed);
    m_monitor.setLength(elapsed);
    m_monitor.setReplySize(bodyLength);
    m_monitor.setStatusCode(reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    CMonitorLogApi::instance()->addHttpLog(m_monitor);
    // The error is cleared once the entry is added, so the next request starts without it.
    m_monitor.clearError();
}

void CPassWordChang::handleOutcome(CPasswordAnswerReader::Outcome outcome)
{
    // The pending password is taken and cleared first, so each reply consumes it once, whatever
    // the outcome.
    const QString newPassword = m_pendingNewPassword;
    m_pendingNewPassword.clear();
    if (outcome == CPasswordAnswerReader::Changed) {
        MainEventProcess::notifyPasswordChanged(MainEventProcess::getMyFriendData().card.getEmployeeCode(),
                                                newPassword);
        // close hides the dialog, which empties the fields through hideEvent.
        close();
        return;
    }
    const char *key = CPasswordAnswerReader::messageKey(outcome);
    // Outcomes that belong to a field show under the current-password field; any other failure
    // opens a modal notice.
    if (CPasswordAnswerReader::isFieldTip(outcome))
        showTip(CurrentTip, QObject::tr(key));
    else
        showMessage(key);
}

void CPassWordChang::showMessage(const char *key)
{
    // The box lives on this stack frame, so it is gone once execDialog returns.
    BaseDialogEx box(nullptr, QObject::tr("tip"), QObject::tr(key), BaseDialogEx::PromptKind,
                     BaseDialogEx::CloseButton | BaseDialogEx::OkButton, 0);
    box.execDialog();
}

void CPassWordChang::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // A left press inside a rectangle as wide as the dialog and as tall as m_form.widget records
    // the cursor's offset from the frame's corner; mouseMoveEvent moves the dialog while that
    // offset is set, and release clears it.
    if (event->button() == Qt::LeftButton && QRect(0, 0, width(), m_form.widget->height()).contains(event->pos()))
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
}

void CPassWordChang::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (!m_dragOffset.isNull())
        move(event->globalPos() - m_dragOffset);
}

void CPassWordChang::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragOffset = QPoint();
    QWidget::mouseReleaseEvent(event);
}

void CPassWordChang::hideEvent(QHideEvent *event)
{
    // No password stays in a window nobody sees.
    clearInput();
    QWidget::hideEvent(event);
}

void CPassWordChang::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The form's source texts are set first and retranslate then overwrites them, so the keyed
        // texts win.
        m_form.retranslateUi(this);
        retranslate();
    }
}
