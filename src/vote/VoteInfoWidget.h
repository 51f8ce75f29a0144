#pragma once

#include "SysUIData.h"
#include "VoteInfoData.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class CIconButtonEx;
class CMenuEx;
class QAction;
class QLabel;
class QPushButton;
class QVBoxLayout;
class VoteItemListWidget;

// One vote as a card 540 pixels wide: a title bar (fold glyph, title,
// status picture) over a content part that folds away, with the summary
// (launcher, participants, choice rule, anonymity and the export, share and
// delete buttons), the option grid and the start and end time with the vote
// button. From it the user casts a choice, exports the result, forwards or
// shares the vote, opens the launcher's card and deletes a vote he
// launched. The card tells its holder of deletions and failed casts; it
// never removes itself. A card whose vote turned out deleted shows only
// that notice and takes no other vote.
class VoteInfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VoteInfoWidget(QWidget *parent = nullptr);

    void setVoteInfo(const VoteInfoData &info);
    // Emits signal_showContent, unfolds the card and fills the grid the
    // first time for the vote.
    void showContent();
    void hideContent();
    // Whether a click on the title bar folds and unfolds; an unfoldable
    // card keeps the glyph's room without the glyph.
    void setFoldable(bool foldable);
    // Where the card sits (VoteConstants::HostKind), for the option rows.
    void setHostKind(int kind);
    // Replaces the content by the notice that the vote is deleted; final.
    void showDeletedState(const QString &voteId, const QString &title);
    void showStatus(int status);

    // The vote as the card holds it: as given, with the figures of the
    // latest cast.
    const VoteInfoData &voteInfo() const { return m_voteInfo; }
    bool isExpanded() const { return m_bExpanded; }
    bool isDeleted() const { return m_bDeleted; }
    VoteItemListWidget *optionListWidget() const { return m_optionListWidget; }
    CMenuEx *voteMenu() const { return m_pVoteMenu; }

signals:
    void signal_showContent(const QString &strVoteId);
    void signal_deleteVote(const QString &strVoteId);
    void signal_deleteVoteFailed(const QString &strVoteId);
    void signal_voteFailed(const QString &strVoteId);

public slots:
    void slot_optionSelected(const QStringList &optionList);
    void slot_skinChange(const SysUIData &skin);
    void slot_launchUserBtnClicked();
    void slot_exportBtnClicked();
    void slot_shareBtnClicked();
    void slot_deleteBtnClicked();
    void slot_voteBtnClicked();
    void slot_removeVoteFinished(bool bSucced, const QString &strVoteId);
    void slot_sendVoteResultFinished(bool bSucced, const QString &strVoteId, const VoteInfoData &voteInfo);
    void slot_voteMenuClick(QAction *action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupForm();
    void setupTitle();
    void setupSummary(QWidget *content);
    void setupBottom(QWidget *content);
    void retranslateForm();
    void buildMenu();
    void applySkin();
    void fillTexts();
    void fillOptions();
    void clearContent();
    bool isOwnVote() const;
    // Asks the user for a file and writes the result into it.
    void exportResult();

    VoteInfoData m_voteInfo;
    QStringList m_selectedOptions;
    bool m_bExpanded = false;
    bool m_bOptionsBuilt = false;
    bool m_bFoldable = true;
    bool m_bDeleted = false;
    int m_nHostKind = 0;
    CMenuEx *m_pVoteMenu = nullptr;
    QAction *m_pTransmitAction = nullptr;

    QWidget *m_titleWidget = nullptr;
    QLabel *m_foldIconLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    QWidget *m_contentWidget = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    QPushButton *m_launchUserBtn = nullptr;
    QLabel *m_launchLabel = nullptr;
    QLabel *m_participaterDataLabel = nullptr;
    QLabel *m_peopleLabel = nullptr;
    QLabel *m_participateLabel = nullptr;
    QLabel *m_optionLabel = nullptr;
    QLabel *m_privacyLabel = nullptr;
    CIconButtonEx *m_exportBtn = nullptr;
    CIconButtonEx *m_shareBtn = nullptr;
    CIconButtonEx *m_deleteBtn = nullptr;
    QLabel *m_spacerLabel = nullptr;
    VoteItemListWidget *m_optionListWidget = nullptr;
    QLabel *m_timeDescriptionLabel = nullptr;
    QLabel *m_startTimeLabel = nullptr;
    QLabel *m_rangeLabel = nullptr;
    QLabel *m_endTimeDataLabel = nullptr;
    QPushButton *m_voteBtn = nullptr;
};
