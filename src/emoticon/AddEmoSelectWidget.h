#pragma once

#include "SysUIData.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

class CBaseFormEx;
class CIconButtonEx;
class ComboboxEx;
class PushButtonEx;
class QLabel;
class QPushButton;


// The small dialog in which pictures a plug-in offers (a chat's received
// picture kept as an emoticon) are added to one of the user's groups: the
// default group or one of his own, or a group he creates here. The add
// itself is the emoticon manager's job; the dialog closes at once. Made
// once and reused; closing only hides it.
class AddEmoSelectWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AddEmoSelectWidget(QWidget *parent = nullptr);
    ~AddEmoSelectWidget() override;

    // Takes the pictures and offers the groups there are now, the default
    // group chosen.
    void setPictures(const QStringList &pictures);
    void refreshGroups(int index);

    QStringList pictures() const { return m_pictures; }
    QStringList allGroups() const { return m_allGroups; }
    QString currentGroup() const;

signals:
    // The one picture to add is gone.
    void signal_picNotexist();

public slots:
    void slot_Close();
    void slot_cancel();
    void slot_addEmoToGroup();
    void slot_AddGroup();
    void slot_SkinChange(SysUIData data);

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupForm();
    QWidget *setupTitle(QWidget *parent);
    QWidget *setupMiddle(QWidget *parent);
    QWidget *setupButtons(QWidget *parent);
    void retranslateForm();
    // Asks for a new group's name until one passes; empty when cancelled.
    QString askNewGroupName();

    QStringList m_pictures;
    QStringList m_allGroups;
    QStringList m_userGroups;
    QStringList m_fixedGroups;

    CBaseFormEx *m_backWidget = nullptr;
    QLabel *m_titleLbl = nullptr;
    CIconButtonEx *m_btnClose = nullptr;
    QLabel *m_groupLabel = nullptr;
    ComboboxEx *m_comboBox = nullptr;
    QPushButton *m_pbtnIcon = nullptr;
    QPushButton *m_pbtnAddGroup = nullptr;
    PushButtonEx *m_pbtnConfirm = nullptr;
    PushButtonEx *m_pbtnCancel = nullptr;
};
