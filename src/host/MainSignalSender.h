/*
 * Declares a single QObject whose public emit operations stand beside a larger set of Qt signals.
 * Callers go through the operations, and receivers connect to the signals of the one instance. Of
 * the 40 signals, 32 have an emit operation of matching name and parameters. Eight have none, and
 * login and logout have only emitLoginState, which takes a bool. Argument types Qt does not know
 * by itself (VcardInfo, SysUIData, QList<RequestData>, the QMap types) must be registered
 * meta-types before a queued connection can carry them.
 */
#pragma once

#include "RequestData.h"
#include "SysUIData.h"
#include "VcardInfo.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The main program's signal hub: the bus event handler calls an emit
// operation and whichever windows care connect to the signal. Plug-ins and
// windows connect by signature text, so the signals keep their order, names
// and argument types.
class MainSignalSender : public QObject
{
    Q_OBJECT

public:
    // Created without a parent on the first call and never deleted, so
    // receivers may connect and disconnect until the process ends.
    static MainSignalSender *instance();

    void emitAppInfoChange(const QString &appCode, int value);
    void emitUpdateRootTip();
    void emitIsConnected(bool connected);
    // The only bool parameter taken by const reference; it is the one emit operation tied to
    // login, since no operation matches signal_login or signal_logout.
    void emitLoginState(const bool &loggedIn);
    void emitNotifyMissingCallCount(int count);
    void emitPassword_error();
    void emitApplication_reopen();
    void emitNoHide();
    void emitMyProfileReceived();
    void emitSetphoto(const QPixmap &pix);
    void emitInitmsg();
    void emitLoggerChanged(const QString &strDeviceId);
    void emitDisConnectNet(bool flag);
    void emitChangeSocketError();
    void emitLoginTip(const QString &tip);
    void emitDelFriend(const QString &jid);
    void emitFriendInfo(const QString &jid, const VcardInfo &vcard);
    void emitMyConfirmedResultReceived(const QMap<QString, QString> &result);
    void emitReqlist(const QList<RequestData> &reqlist);
    void emitStrToBlock(const QString &jid);
    void emitUpdateFrdHead(const QString &jid, const QString &filePath);
    void emitClearMsgBox();
    void emitSkinChange(const SysUIData &skindata);
    void emitReceiveNewVersion();
    void emitNotifyRegisterState(int nState);
    void emitNotifyRegisterUserIDAvailable(bool bIsAvailable);
    void emitFriendFullVcardInfo(const QString &jid, const VcardInfo &vcard);
    void emitNotifyDownloadServiceIconResult(const QString &strAppCode, const QString &strIconPath);
    void emitFavoriteFileDownloadFinished(const QString &strId, bool bSuccess,
                                          const QString &strErrorCode);
    // qint64 and qlonglong are the same type in Qt, so this matches the progress signal's
    // arguments even though the spelling differs.
    void emitFavoriteFileDownloadProgress(const QString &strId, qint64 done, qint64 total);
    void emitForceLogoutByMobile(const QString &strPlatForm);
    void emitNotifyDownloadAppIconResult(const QString &strAppCode, const QString &strIconPath);
    void emitAccountHasLocked();

signals:
    void signal_appInfoChange(const QString &appCode, int value);
    void signal_updateRootTip();
    void signal_isConnected(bool connected);
    // Neither this signal nor signal_logout has an emit operation of the same name here.
    void signal_login();
    void signal_logout();
    // No emit operation here takes this parameter list; the same holds for signal_labelrequest,
    // which adds a trailing text.
    void signal_labelrequestWithNoName(const QString &jid, const QString &name,
                                       const QString &message, bool flag);
    void signal_notifyMissingCallCount(int count);
    void signal_password_error();
    void signal_application_reopen();
    void signal_noHide();
    void signal_myProfileReceived();
    void signal_setphoto(const QPixmap &pix);
    void signal_opendlgofjid(const QString &jid);
    void signal_initmsg();
    void signal_loggerChanged(const QString &strDeviceId);
    void signal_disConnectNet(bool flag);
    void signal_disConnectNetForSys();
    void signal_changeSocketError();
    void signal_LoginTip(const QString &tip);
    void signal_delFriend(const QString &jid);
    // signal_friendFullVcardInfo has the same parameter list, so a connection by signature text
    // tells the two apart only by name.
    void signal_friendInfo(const QString &jid, const VcardInfo &vcard);
    void signal_MyConfirmedResultReceived(const QMap<QString, QString> &result);
    // No emit operation here carries this pair of maps.
    void signal_MyUnconfirmedResultReceived(const QMap<QString, QStringList> &lists,
                                            const QMap<QString, QString> &result);
    void signal_labelrequest(const QString &jid, const QString &name, const QString &message,
                             bool flag, const QString &extra);
    void signal_reqlist(const QList<RequestData> &reqlist);
    // Carries the same list type as signal_reqlist, but no emit operation here raises it.
    void signal_disHandleReqlist(const QList<RequestData> &reqlist);
    void signal_StrToBlock(const QString &jid);
    void signal_UpdateFrdHead(const QString &frdjid, const QString &filepath);
    void signal_clearMsgBox();
    void signal_skinChange(const SysUIData &skindata);
    void signal_receiveNewVersion();
    void signal_notifyRegisterState(int nState);
    void signal_notifyRegisterUserIDAvailable(bool bIsAvailable);
    void signal_friendFullVcardInfo(const QString &jid, const VcardInfo &vcard);
    void signal_notifyDownloadServiceIconResult(const QString &strAppCode,
                                                const QString &strIconPath);
    void signal_favoriteFileDownloadFinished(const QString &strId, bool bSuccess,
                                             const QString &strErrorCode);
    // A connection by signature text must spell these arguments as qlonglong, the name written
    // here.
    void signal_favoriteFileDownloadProgress(const QString &strId, qlonglong done,
                                             qlonglong total);
    void signal_forceLogoutByMobile(const QString &strPlatForm);
    void signal_notifyDownloadAppIconResult(const QString &strAppCode,
                                            const QString &strIconPath);
    void signal_accountHasLocked();

private:
    // Private, so only the class's own members, instance() among them, can create an object.
    MainSignalSender() = default;
};
