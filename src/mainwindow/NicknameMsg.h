#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class PushButtonEx;
class QLabel;

// The notice in the bottom-right corner of the screen telling the user that
// no nickname has been set yet. Its one button asks the contacts window
// plug-in to open the user's own profile settings and closes the notice; the
// profile page opens later, when the plug-in handles the posted request.
//
// One notice per process, never deleted: closing only hides it, and a
// notice shown again comes back where it was left. Whoever decides that the
// reminder is due takes the instance and calls show().
class NicknameMsg : public QWidget
{
    Q_OBJECT

public:
    static NicknameMsg *instance();

public slots:
    void slot_showProfileSetting();

protected:
    void changeEvent(QEvent *event) override;

private:
    explicit NicknameMsg(QWidget *parent = nullptr);

    void setupForm();
    QWidget *setupTitle(QWidget *parent);
    QWidget *setupMessage(QWidget *parent);
    QWidget *setupButtonBar(QWidget *parent);
    void retranslateForm();
    void retranslate();
    void placeInCorner();

    QLabel *m_titleLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_helpLabel = nullptr;
    PushButtonEx *m_setBtn = nullptr;
    QString m_backgroundStyle;
    QString m_titleStyle;
};
