#pragma once

#include "VoteInfoData.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

class QVBoxLayout;
class VoteInfoWidget;

// The column of vote cards in the vote window, one card per vote id in the
// order the votes came from the service. It makes and deletes the cards,
// finds a card by its vote id and passes the cards' deletions and failures
// on to the window.
class VoteListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VoteListWidget(QWidget *parent = nullptr);

    // One folded card per vote, below the cards there are; a vote already
    // listed gets its new card in the place of the old one.
    void addVotes(const QList<VoteInfoData> &votes);
    // Deletes every card at once.
    void clearVotes();
    // Opens the vote's card; nothing for a vote not listed.
    void showVoteContent(const QString &voteId);

    VoteInfoWidget *card(const QString &voteId) const { return m_voteCardMap.value(voteId); }
    // The cards from the top.
    QList<VoteInfoWidget *> cards() const;

signals:
    void signal_removeVoteSuccess();
    void signal_removeVoteFailed();
    void signal_removedAllVote();
    void signal_voteFailed();

public slots:
    void slot_deleteVote(const QString &strVoteId);
    void slot_deleteVoteFailed(const QString &strVoteId);
    void slot_voteFailed(const QString &strVoteId);

private:
    QVBoxLayout *m_voteListLayout = nullptr;
    QMap<QString, VoteInfoWidget *> m_voteCardMap;
};
