#pragma once

#include "EnterpriseAgreementForm.h"

#include <QWidget>

// The service agreement a user accepts when he registers an enterprise: a
// modal, always-on-top window with the agreement as read-only text. Its
// return and close buttons close it (it deletes itself afterwards) and then
// ask the sign-up window, which hid itself meanwhile, to show again.
class EnterpriseAgreement : public QWidget
{
    Q_OBJECT

public:
    explicit EnterpriseAgreement(QWidget *parent = nullptr);
    ~EnterpriseAgreement() override;

    const EnterpriseAgreementForm &form() const { return m_ui; }

signals:
    // After the window's own close, for the same click.
    void signal_return();

protected:
    // The text's scroll bar shows its handle while the pointer is inside.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EnterpriseAgreementForm m_ui;
};
