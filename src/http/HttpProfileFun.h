#pragma once

#include "CHttpCallData.h"
#include "CProfileJsonReader.h"
#include "LabelData.h"
#include "VcardInfo.h"
#include "VcardParam.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class CHttpApiCall;

namespace Json {
class Value;
}

// The profile API: a user's card and its update, the labels users give each
// other (query, add, delete, confirm) and the e-mail addresses of users or
// of a room. One worker serves one request and deletes itself once it has
// answered, with exactly one result or failure signal.
//
// Reads (card, labels, e-mails) are sent up to four times in all when a
// time-out or a failing status ends an attempt; writes go once, because a
// repeated write may land twice. A refusal by the service is final.
class HttpProfileFun : public QObject
{
    Q_OBJECT

public:
    static const int TimeoutMs = 10000;

    explicit HttpProfileFun(QObject *parent = nullptr);

    void getVcard(VcardParam param);
    void updateVcard(QString vCardJson);
    void getUserLabels(QString userId, QString confirm);
    // labelflag "0" labels a friend, "1" labels a user with a confirmed
    // label of friendJid's; any other flag is refused without a request.
    void addUserLabels(QString labelflag, QString label, QString userId, QString friendJid);
    void deleteLabel(QString labelId, QString userId);
    void confirmLabel(QString labelId, QString userId);
    void getEmails(QString ids, bool isRoom);

    // The worker's own time-out of each attempt; TimeoutMs unless set.
    void setTimeout(int ms) { m_timeoutMs = ms; }

signals:
    // The card reply held no card ("data" empty).
    void signal_getVcardInfoSuccess(QString username);
    void signal_getVcardInfo(VcardInfo info);
    void signal_getVcardInfoFail(QString username);
    void signal_updateVcard();
    void signal_updateVcardFail();
    void signal_getConfirmLabels(QString jid, QMap<QString, QString> labelNames);
    void signal_getUnconfirmLabels(QMap<QString, QStringList> labelGroups, QMap<QString, QString> labelNames);
    void signal_getUserLabelsFail();
    void signal_addUserLabels(LabelData labelData);
    void signal_addUserLabelsFail();
    void signal_deleteLabel();
    void signal_deleteLabelFail();
    void signal_confirmLabel();
    void signal_confirmLabelFail();
    // Empty on every failure.
    void signal_getEmailResult(QString strEmail);

private:
    enum FunType { GetVcard = 0, UpdateVcard = 1, GetUserLabels = 2, AddUserLabels = 3, DeleteLabel = 4,
                   ConfirmLabel = 5, GetEmails = 7 };

    CHttpCallData describe(FunType type, const QString &operation, const QString &url) const;
    // The envelope every reader shares: true with code 0; otherwise the
    // failure is emitted (a refusal on record with its code) and false.
    bool acceptCode(const Json::Value &root, const std::function<void()> &failure, bool logRefusal);
    // The reply table of an operation whose answer carries nothing but its code.
    void answerByCode(CHttpCallData &call, const std::function<void()> &success,
                      const std::function<void()> &failure, bool logRefusal);

    void resolveGetVcardJson(const Json::Value &root);
    void resolveGetUserLabelsJson(const Json::Value &root);

    CHttpApiCall *m_call;
    int m_timeoutMs = TimeoutMs;
    VcardParam m_vcardParam;
    QString m_userId;
    QString m_confirm;
};
