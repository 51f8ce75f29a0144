#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

class CBaseFormEx;
class CIconButtonEx;
class ComboboxEx;
class PushButtonEx;
class QLabel;
class QRadioButton;

// The small dialog in which the user decides what becomes of the emoticons
// of a group he deletes: deleted with it, or moved into another group. It
// changes nothing itself; the picker carries the choice out. Closing only
// hides it, and the picker reuses it, radio buttons as they were left.
class DeleteEmoGroupWidget : public QWidget
{
    Q_OBJECT

public:
    enum DeleteType { DeleteAll = 0, DeleteAndMove = 1 };

    explicit DeleteEmoGroupWidget(QWidget *parent = nullptr);
    ~DeleteEmoGroupWidget() override;

    // Offers the default group and the user groups but the one to delete.
    void showForGroup(const QString &group, const QStringList &groups);
    void setRadioStyle();

    int deleteType() const { return m_deleteType; }
    QStringList targetGroups() const { return m_targetGroups; }

signals:
    // strSaveGroupName is empty for type DeleteAll.
    void signal_delEmoGroup(int deltype, QString strDelGroupName, QString strSaveGroupName);

public slots:
    void slot_close();
    void slot_getDelInfo();
    void slot_getDelType();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupForm();
    QWidget *setupTitle(QWidget *parent);
    QWidget *setupChoice(QWidget *parent);
    QWidget *setupButtons(QWidget *parent);
    void retranslateForm();

    int m_deleteType = DeleteAndMove;
    QString m_groupToDelete;
    QStringList m_targetGroups;

    CBaseFormEx *m_frame = nullptr;
    QWidget *m_titleWidget = nullptr;
    QLabel *m_titleLabel = nullptr;
    CIconButtonEx *m_btnClose = nullptr;
    QRadioButton *m_deleteAllRadioBtn = nullptr;
    QRadioButton *m_deleteSaveRadioBtn = nullptr;
    ComboboxEx *m_comboBox = nullptr;
    PushButtonEx *m_btnSure = nullptr;
    PushButtonEx *m_btnCancel = nullptr;
};
