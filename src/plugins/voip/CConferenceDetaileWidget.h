#pragma once

#include "ConfInfoData.h"

#include <QWidget>

class CConfDetailMemberTableView;
class QLabel;
class VcardHeadLabel;

// The detail page of the voice-conference window: the creator of one stored
// conference with its duration and creation time, and below them the grid
// of its members.
class CConferenceDetaileWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CConferenceDetaileWidget(QWidget *parent = nullptr);

    // Shows the record in place of whatever the page showed before.
    void setConfInfo(const ConfInfoData &info);
    void clearConfInfo();

private:
    void setupForm();
    void retranslateForm();
    void initStyle();

    ConfInfoData m_record;
    VcardHeadLabel *m_creatUserIcon = nullptr;
    QLabel *m_creatName = nullptr;
    QLabel *m_callTime = nullptr;
    QLabel *m_isCreatorIcon = nullptr;
    QLabel *m_createTime = nullptr;
    QLabel *m_line = nullptr;
    QLabel *m_tableViewTitle = nullptr;
    CConfDetailMemberTableView *m_tableView = nullptr;
};
