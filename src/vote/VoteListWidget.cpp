/*
 * Keeps the vote window's column of cards, one VoteInfoWidget per vote id, and passes their
 * reports upward. addVotes creates and connects the cards; the map finds a card by id, and the
 * layout gives the on-screen order. slot_deleteVote and the two failure slots turn a card's
 * reports into the list's own signals.
 */
#include "VoteListWidget.h"

#include "CDialogParts.h"
#include "VoteConstants.h"
#include "VoteInfoWidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

VoteListWidget::VoteListWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VoteListWidget"));
    resize(494, 240);
    QVBoxLayout *outer = CDialogParts::vbox(this, "voteListWidgetLayout", 0, QMargins(0, 0, 0, 0));
    QHBoxLayout *top = CDialogParts::nestedHBox(outer, "topLayout", 0, QMargins(0, 0, 0, 0));
    // Cards stack here with 12 pixels between them; the spacers to the right and below keep them
    // at the top left.
    m_voteListLayout = CDialogParts::nestedVBox(top, "voteListLayout", 12, QMargins(20, 20, 0, 20));
    top->addItem(CDialogParts::hSpacer(40, 20));
    outer->addItem(CDialogParts::vSpacer(20, 197));
}

void VoteListWidget::addVotes(const QList<VoteInfoData> &votes)
{
    for (const VoteInfoData &vote : votes) {
        auto *card = new VoteInfoWidget;
        card->setVoteInfo(vote);
        card->setHostKind(VoteConstants::VoteWindowHost);
        VoteInfoWidget *old = m_voteCardMap.value(vote.voteId);
        // An id that is in the map but whose card is not in the layout gives -1, so the new card
        // is appended.
        const int oldIndex = old ? m_voteListLayout->indexOf(old) : -1;
        if (oldIndex >= 0) {
            // The newer card takes the older one's place; none is left
            // behind that no deletion could reach.
            m_voteListLayout->insertWidget(oldIndex, card);
            m_voteListLayout->removeWidget(old);
            old->hide();
            old->deleteLater();
        } else {
            m_voteListLayout->addWidget(card);
        }
        // Inserting replaces any entry for the id, so the map points at the newest card.
        m_voteCardMap.insert(vote.voteId, card);
        connect(card, &VoteInfoWidget::signal_deleteVote, this, &VoteListWidget::slot_deleteVote);
        connect(card, &VoteInfoWidget::signal_deleteVoteFailed, this, &VoteListWidget::slot_deleteVoteFailed);
        connect(card, &VoteInfoWidget::signal_voteFailed, this, &VoteListWidget::slot_voteFailed);
    }
}

void VoteListWidget::clearVotes()
{
    m_voteCardMap.clear();
    while (QLayoutItem *item = m_voteListLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void VoteListWidget::showVoteContent(const QString &voteId)
{
    if (VoteInfoWidget *card = m_voteCardMap.value(voteId))
        card->showContent();
}

QList<VoteInfoWidget *> VoteListWidget::cards() const
{
    QList<VoteInfoWidget *> shown;
    for (int i = 0; i < m_voteListLayout->count(); ++i) {
        if (auto *card = qobject_cast<VoteInfoWidget *>(m_voteListLayout->itemAt(i)->widget()))
            shown << card;
    }
    return shown;
}

void VoteListWidget::slot_deleteVote(const QString &strVoteId)
{
    // take removes the entry, so a second report for the same id finds nothing to delete.
    if (VoteInfoWidget *card = m_voteCardMap.take(strVoteId)) {
        m_voteListLayout->removeWidget(card);
        card->hide();
        // The card is still inside its own slot.
        card->deleteLater();
        emit signal_removeVoteSuccess();
    }
    // This is emitted whenever the map is empty afterwards, even when the id was not listed.
    if (m_voteCardMap.isEmpty())
        emit signal_removedAllVote();
}

void VoteListWidget::slot_deleteVoteFailed(const QString &strVoteId)
{
    // Failures from cards that are no longer listed are not passed on.
    if (m_voteCardMap.contains(strVoteId))
        emit signal_removeVoteFailed();
}

void VoteListWidget::slot_voteFailed(const QString &strVoteId)
{
    if (m_voteCardMap.contains(strVoteId))
        emit signal_voteFailed();
}
