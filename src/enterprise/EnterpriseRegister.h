#pragma once

#include "EnterpriseRegisterForm.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

class LoadingMaskWidget;
class QLabel;

// The sign-up window by which a signed-in user without an enterprise
// creates one: its full name, its short name (the enterprise's code), the
// user's own login password as proof, and optionally its scale, location
// and industry. The fields are checked while typed and again on register;
// the password travels encrypted with the registration key. A refusal is
// explained in a tip box and the form keeps what was typed. After success
// the window shows its success page and, when closed, hands the password to
// the main window, which restarts the client into the new enterprise.
//
// The main window makes a new one each time; it deletes itself when closed.
class EnterpriseRegister : public QWidget
{
    Q_OBJECT

public:
    explicit EnterpriseRegister(QWidget *parent = nullptr);
    ~EnterpriseRegister() override;

    const EnterpriseRegisterForm &form() const { return m_ui; }

    // What encrypts the password for the request: the registration key's
    // RSA unless a test puts a double in its place; null restores it.
    using PasswordEncryption = QString (*)(const QString &password);
    static void setPasswordEncryption(PasswordEncryption encryption);
    LoadingMaskWidget *loadingMask() const { return m_loadingMask; }

signals:
    // Once, when the window is closed on its success page; the typed
    // password, trimmed.
    void signal_loginAgain(const QString &strpassword);

public slots:
    void slot_closeEnterpriseRegisterWidget();
    void slot_enterpriseRegister();
    void slot_gotoEnterpriseBackground();
    void slot_enterpriseCityIndexChanged(int index);
    void slot_enterpriseNameTextChanged(const QString &text);
    void slot_enterpriseForShortTextChanged(const QString &text);
    void slot_passwordTextChanged(const QString &text);
    void slot_registerEnterpriseFinish(bool bSuccess, const QString &strErrorCode);
    void slot_showEnterpriseAgreement();
    void slot_showEnterpriseRegister();
    void slot_showPasswordContent();

private:
    void setupControls();
    void fillScales();
    void fillProvinces();
    void fillTrades();
    void setTexts();
    void setStyleSheets();
    void connectControls();

    // A field's message under it: the error in place of the hint, or the
    // hint alone; and its state icon, hidden or with a picture.
    void showFieldError(QLabel *error, QLabel *hint, QLabel *state, const QString &text);
    void showFieldHint(QLabel *error, QLabel *hint, QLabel *state);
    void showFieldValid(QLabel *error, QLabel *hint, QLabel *state);
    // The submit checks; false when any field shows an error.
    bool checkFieldsForSubmit();
    void showTip(int type);
    void setCityListEnabled(bool enabled);

    // The optional values, empty when not chosen.
    QString chosenScale() const;
    QString chosenLocation() const;
    QString chosenIndustry() const;

    EnterpriseRegisterForm m_ui;
    QMap<QString, QStringList> m_provinceCities;
    LoadingMaskWidget *m_loadingMask = nullptr;
    bool m_passwordShown = false;
};
