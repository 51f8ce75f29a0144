#pragma once

#include "CHttpSession.h"
#include "CPassWordChangForm.h"
#include "CPasswordAnswerReader.h"
#include "HttpMonitorData.h"

#include <QPoint>
#include <QString>
#include <QWidget>

class QNetworkReply;

// The frameless dialog in which the signed-in user changes the account
// password: current, new and confirmed password with a tip line under each,
// checked while typing and on OK, then posted to the password service.
// Only the service's confirmation closes the dialog by itself; it then tells
// the account plug-in the new password. Closing the dialog hides it and
// empties every field, so no password stays behind in a hidden window.
// One dialog per process; whoever offers the change calls show() on it.
class CPassWordChang : public QWidget
{
    Q_OBJECT

public:
    // Created on first use, without a parent; closing only hides it.
    static CPassWordChang *instance();
    ~CPassWordChang() override;

    // The monitor record of the last request: its body names the fields,
    // never their passwords.
    const HttpMonitorData &monitorRecord() const { return m_monitor; }

public slots:
    void slot_OKBtnclicked();
    void slot_CancelBtnclicked();
    void slot_close();
    void slot_curPassWordChanged(const QString &text);
    void slot_curPassWordFoucsOut();
    void slot_newPassWordChanged(const QString &text);
    void slot_newPassWordFoucsOut();
    void slot_configPassWordChanged(const QString &text);
    void slot_configPassWordFoucsOut();
    void slot_httpRequestResult(QNetworkReply *reply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The tips by field; the fields' numbers in checkField as well.
    enum Tip { NoTip = 0, CurrentTip = 1, NewTip = 2, ConfirmTip = 3 };

    explicit CPassWordChang(QWidget *parent = nullptr);

    void initUi();
    void connectSignals();
    void retranslate();
    void clearInput();
    // 1, 2 or 3 shows that field's tip (with the text set before) and hides
    // the others; any other value hides all three.
    void showTip(int which);
    void showTip(int which, const QString &text);
    // The focus-out check of one field (1 current, 2 new, 3 confirm).
    void checkField(int which);
    void updateOkButton();
    bool checkInput();
    void sendModifyRequest();
    void recordReply(QNetworkReply &reply, int bodyLength);
    void handleOutcome(CPasswordAnswerReader::Outcome outcome);
    // A modal notice with the text of the key.
    void showMessage(const char *key);

    static CPassWordChang *s_instance;

    CPassWordChangForm m_form;
    QPoint m_dragOffset;
    // Also a child of the dialog, so the dialog's tree lists it.
    CHttpSession m_session;
    QString m_tipStyleTemplate;
    HttpMonitorData m_monitor;
    qint64 m_requestStart = 0;
    // The new password of the request under way, for the account plug-in
    // once the service confirms it, even when the dialog was closed since.
    QString m_pendingNewPassword;
};
