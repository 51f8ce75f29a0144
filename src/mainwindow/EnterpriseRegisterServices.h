#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The enterprise registration window. Until its subsystem registers with
// CShellServices, asking for it opens nothing and no relogin is ever asked.
class EnterpriseRegisterServices : public QObject
{
    Q_OBJECT

public:
    ~EnterpriseRegisterServices() override = default;

    // Opens a new registration window over the parent, normal and active.
    virtual void showEnterpriseRegister(QWidget *) {}

signals:
    // A registration succeeded: the program restarts into the new account.
    void signal_loginAgain(const QString &password);
};
