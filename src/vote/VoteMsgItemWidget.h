#pragma once

#include "SysUIData.h"
#include "VoteOptionData.h"
#include "VoteOptionSelectInfo.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class CVoteOptionPicture;
class ProWidget;
class QLabel;
class VoteOptionDetail;

// One option of a vote as a row: a check mark, the option's picture once
// the user has voted on a picture vote, the share bar carrying the option's
// text, and the count "votes/voters(percent%)". While options can be chosen
// a press on the bar reports the option to the grid, which sets the marks;
// afterwards, where the grid allows it, a click on the bar asks the service
// who chose the option and shows them in the row's voters window over the
// window that holds the vote.
class VoteMsgItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VoteMsgItemWidget(QWidget *parent = nullptr);

    void setOptionInfo(bool showResult, bool canSelect, const VoteOptionData &option, int voteNum, bool showVoters,
                       const QString &voteId, bool voted, bool isPicture);
    // Where the vote is shown (VoteConstants::HostKind).
    void setHostKind(int kind) { m_nHostKind = kind; }
    void setVoteTitle(const QString &title) { m_strVoteTitle = title; }
    void setChecked(bool checked);
    bool isChecked() const { return m_bChecked; }
    void setVoteItemPic(const QString &strObjectId);

    float ratio() const { return m_fRatio; }
    QString countText() const;
    QString picturePath() const;
    ProWidget *bar() const { return m_bar; }
    VoteOptionDetail *optionDetail() const;

signals:
    void signal_OptionSelect(const QString &strOptionId);

public slots:
    void slot_skinChange(const SysUIData &skin);
    void slot_getVoteUserFinished(bool bSucced, const QList<VoteOptionSelectInfo> &list, int nCode = 0);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupForm();
    void initStyle();
    void updateView();
    void updateCheckMark(bool checked);
    void requestVoters();
    void showVoters(bool bSucced, const QList<VoteOptionSelectInfo> &list);

    bool m_bCanSelect = false;
    bool m_bShowResult = false;
    bool m_bChecked = false;
    QString m_strTitle;
    int m_nSelectNum = 0;
    float m_fRatio = 0;
    QString m_strPercentage;
    QString m_strOptionId;
    QString m_strVoteId;
    int m_nVoteNum = 0;
    bool m_bShowVoters = false;
    VoteOptionData m_option;
    bool m_bVoted = false;
    int m_nHostKind = 0;
    bool m_bPicture = false;
    QPointer<VoteOptionDetail> m_pOptionDetail;
    QString m_strVoteTitle;
    QString m_strLabelStyle;

    QLabel *m_piclbl = nullptr;
    ProWidget *m_bar = nullptr;
    QLabel *m_lblbtn = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_countLabel = nullptr;
    CVoteOptionPicture *m_picture = nullptr;
};
