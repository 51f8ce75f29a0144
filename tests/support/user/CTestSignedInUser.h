#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class CGlobalData;
class CUserSetting;

// What a signed-in user's code finds through CommonFun: the global data
// with its configuration writer, and the user's settings loaded for one
// account in the current (temporary) home. Published for the fixture's
// life; the destructor stops the writer, removes the user's folder and
// unpublishes both, so the next test starts from nothing.
class CTestSignedInUser
{
public:
    explicit CTestSignedInUser(const QString &account);
    ~CTestSignedInUser();

    CTestSignedInUser(const CTestSignedInUser &) = delete;
    CTestSignedInUser &operator=(const CTestSignedInUser &) = delete;

    CGlobalData *globalData() const { return m_data.get(); }
    CUserSetting *userSetting() const { return m_setting.get(); }

    // Publishes both again, after a test log published data of its own.
    void publish() const;

    // Writes one value of the user's newConfig.ini ("group/key") and loads
    // the settings again, as the next login would read them.
    void setUserValue(const QString &key, const QVariant &value);

private:
    QString m_account;
    std::unique_ptr<CGlobalData> m_data;
    std::unique_ptr<CUserSetting> m_setting;
};
