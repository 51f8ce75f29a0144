#pragma once

#include <QString>
#include <QWidget>

class CBaseFormEx;
class CIconButtonEx;
class QLabel;
class QTimer;

// The notice in the screen's corner telling the user that the account has
// just signed in on, or out of, the mobile client: the user's own picture,
// name and employee code, and the advice to change the password if that
// was not the user. It closes by itself after 15 seconds and can be dragged.
//
// One notice at a time; a further sign-in or sign-out refreshes it. Closing
// deletes it, and the next event builds a new one.
class AndroidMsg : public QWidget
{
    Q_OBJECT

public:
    static const int autoCloseMs = 15000;
    // The mobile client; the only kind the tray reports.
    static const int androidClient = 1;

    static AndroidMsg *instance();
    // The notice when one exists; null otherwise.
    static AndroidMsg *existing();

    // Back into the corner, shown, the profile read again and 15 seconds
    // from now.
    void showBox();
    void setLoginInfo(int clientType, bool islogin);
    void setMyprofile();
    void setHeadImage(const QString &path);

    bool isCountingDown() const;

public slots:
    void slot_close();
    // The longest start of the text that fits six Chinese characters or
    // twelve others, marked with "…" when something was cut.
    QString getElidedText(const QString &strtext) const;

protected:
    void changeEvent(QEvent *event) override;

private:
    explicit AndroidMsg(QWidget *parent = nullptr);
    ~AndroidMsg() override;

    void setupForm();
    QWidget *setupTitle(QWidget *parent);
    QWidget *setupMiddle(QWidget *parent);
    QWidget *setupBottom(QWidget *parent);
    void retranslateForm();
    void retranslateTexts();

    CBaseFormEx *m_frame = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_titleInfoLabel = nullptr;
    CIconButtonEx *m_closeBtn = nullptr;
    QLabel *m_headLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_mobileLabel = nullptr;
    QLabel *m_loginInfoLabel = nullptr;
    QLabel *m_adviceLabel = nullptr;
    QLabel *m_changePwdLabel = nullptr;
    QTimer *m_timer = nullptr;
};
