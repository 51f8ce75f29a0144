#pragma once

#include <QObject>
#include <QString>

class CHttpApiCall;

namespace Json {
class Value;
}

// Sends the enterprise sign-up form and reports the service's answer code;
// "1001" means the company was registered, and the form picks its tip by
// any other code. The password arrives encrypted and goes out as it came.
// One worker serves one registration and is gone after its one answer.
class CHttpCompanyRegister : public QObject
{
    Q_OBJECT

public:
    static const char RegisteredCode[];

    explicit CHttpCompanyRegister(QObject *parent = nullptr);

    // Scale, location and industry are sent only when chosen (not empty).
    void registerCompany(const QString &companyName, const QString &companyCode, const QString &encryptPassword,
                         const QString &scale, const QString &location, const QString &industry);

    // The answer code of a reply, empty when it has none. Throws when the
    // code is an array or an object.
    static QString readErrorCode(const Json::Value &root);

signals:
    void signal_RegisterCompanyFinish(bool bSuccess, const QString &strErrorCode);

private:
    void resolveRegisterJson(const Json::Value &root);

    CHttpApiCall *m_call;
    QString m_url;
};
