/*
 * One process-wide QObject, reached through instance(), whose functions emit its signals for the
 * rest of the program. Almost every function forwards its arguments unchanged to the matching
 * signal. emitLoginState turns a bool into one of two argument-less signals, and emitDisConnectNet
 * emits two signals in a row. For direct connections the slots run inside the emit, so each
 * function returns after they are done.
 */
#include "MainSignalSender.h"

#include "RecordMetaType.h"

// Spies and queued receivers look argument types up by the signature text.
REGISTER_RECORD_METATYPE("QMap<QString,QStringList>", QMap<QString, QStringList>)
REGISTER_RECORD_METATYPE("QMap<QString,QString>", QMap<QString, QString>)

MainSignalSender *MainSignalSender::instance()
{
    // Deliberately leaked: receivers disconnect in their own destructors,
    // which may run after static destruction would have removed the hub.
    static MainSignalSender *const s_instance = new MainSignalSender;
    // Created on the first call. C++ guarantees a function-local static is initialised once even
    // under concurrent first calls, and every later call returns the same pointer.
    return s_instance;
}

void MainSignalSender::emitAppInfoChange(const QString &appCode, int value)
{
    emit signal_appInfoChange(appCode, value);
}

void MainSignalSender::emitUpdateRootTip() { emit signal_updateRootTip(); }

void MainSignalSender::emitIsConnected(bool connected) { emit signal_isConnected(connected); }

void MainSignalSender::emitLoginState(const bool &loggedIn)
{
    // Neither signal carries the flag: true emits signal_login, false emits signal_logout.
    if (loggedIn)
        emit signal_login();
    else
        emit signal_logout();
}

void MainSignalSender::emitNotifyMissingCallCount(int count)
{
    emit signal_notifyMissingCallCount(count);
}

void MainSignalSender::emitPassword_error() { emit signal_password_error(); }

void MainSignalSender::emitApplication_reopen() { emit signal_application_reopen(); }

void MainSignalSender::emitNoHide() { emit signal_noHide(); }

void MainSignalSender::emitMyProfileReceived() { emit signal_myProfileReceived(); }

// The argument is a QPixmap, which Qt expects to be used on the GUI thread.
void MainSignalSender::emitSetphoto(const QPixmap &pix) { emit signal_setphoto(pix); }

void MainSignalSender::emitInitmsg() { emit signal_initmsg(); }

void MainSignalSender::emitLoggerChanged(const QString &strDeviceId)
{
    emit signal_loggerChanged(strDeviceId);
}

void MainSignalSender::emitDisConnectNet(bool flag)
{
    // The tray reacts to every disconnect notice, whatever the flag.
    emit signal_disConnectNet(flag);
    // Emitted second and without the flag, so direct receivers of signal_disConnectNet have
    // already run.
    emit signal_disConnectNetForSys();
}

void MainSignalSender::emitChangeSocketError() { emit signal_changeSocketError(); }

void MainSignalSender::emitLoginTip(const QString &tip) { emit signal_LoginTip(tip); }

void MainSignalSender::emitDelFriend(const QString &jid) { emit signal_delFriend(jid); }

void MainSignalSender::emitFriendInfo(const QString &jid, const VcardInfo &vcard)
{
    // Carries the same pair of arguments as signal_friendFullVcardInfo below. Receivers tell the
    // two apart only by which one they connect to.
    emit signal_friendInfo(jid, vcard);
}

void MainSignalSender::emitMyConfirmedResultReceived(const QMap<QString, QString> &result)
{
    emit signal_MyConfirmedResultReceived(result);
}

void MainSignalSender::emitReqlist(const QList<RequestData> &reqlist)
{
    emit signal_reqlist(reqlist);
}

void MainSignalSender::emitStrToBlock(const QString &jid) { emit signal_StrToBlock(jid); }

void MainSignalSender::emitUpdateFrdHead(const QString &jid, const QString &filePath)
{
    emit signal_UpdateFrdHead(jid, filePath);
}

void MainSignalSender::emitClearMsgBox() { emit signal_clearMsgBox(); }

void MainSignalSender::emitSkinChange(const SysUIData &skindata)
{
    emit signal_skinChange(skindata);
}

void MainSignalSender::emitReceiveNewVersion() { emit signal_receiveNewVersion(); }

void MainSignalSender::emitNotifyRegisterState(int nState)
{
    emit signal_notifyRegisterState(nState);
}

void MainSignalSender::emitNotifyRegisterUserIDAvailable(bool bIsAvailable)
{
    emit signal_notifyRegisterUserIDAvailable(bIsAvailable);
}

void MainSignalSender::emitFriendFullVcardInfo(const QString &jid, const VcardInfo &vcard)
{
    emit signal_friendFullVcardInfo(jid, vcard);
}

void MainSignalSender::emitNotifyDownloadServiceIconResult(const QString &strAppCode,
                                                           const QString &strIconPath)
{
    emit signal_notifyDownloadServiceIconResult(strAppCode, strIconPath);
}

void MainSignalSender::emitFavoriteFileDownloadFinished(const QString &strId, bool bSuccess,
                                                        const QString &strErrorCode)
{
    emit signal_favoriteFileDownloadFinished(strId, bSuccess, strErrorCode);
}

void MainSignalSender::emitFavoriteFileDownloadProgress(const QString &strId, qint64 done,
                                                        qint64 total)
{
    // done and total pass through unchanged. Nothing here checks that done stays within total or
    // that total is non-zero.
    emit signal_favoriteFileDownloadProgress(strId, done, total);
}

void MainSignalSender::emitForceLogoutByMobile(const QString &strPlatForm)
{
    emit signal_forceLogoutByMobile(strPlatForm);
}

void MainSignalSender::emitNotifyDownloadAppIconResult(const QString &strAppCode,
                                                       const QString &strIconPath)
{
    // Same two-string shape as the service icon result above, but on a separate signal.
    emit signal_notifyDownloadAppIconResult(strAppCode, strIconPath);
}

void MainSignalSender::emitAccountHasLocked() { emit signal_accountHasLocked(); }
