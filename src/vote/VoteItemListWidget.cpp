/*
 * Shows a vote's options inside a card and reports which ones the user picks. setVoteInfo builds
 * text rows or, for a picture vote the user has not cast, a grid of picture tiles, each kept by
 * option id in one of two maps. An item's click comes back through slot_OptionSelect to selectIn,
 * which keeps single or limited multiple choice and emits the chosen ids. After a cast,
 * updateOptionList refreshes the rows in place or replaces all tiles with result rows, and
 * clearOptions empties both maps and the grid before the list is filled for another vote.
 */
#include "VoteItemListWidget.h"

#include "CLogManger.h"
#include "DpiScale.h"
#include "MainEventProcess.h"
#include "VoteConstants.h"
#include "VoteMsgItemWidget.h"
#include "VotePicItemWidget.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>

namespace {

// Picture tiles per grid row: option k goes to row k / 3 and column k % 3, so the fifth option (k
// = 4) sits at row 1, column 1.
const int VoteItemListWidget_TilesPerRow = 3;

} // namespace

VoteItemListWidget::VoteItemListWidget(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("VoteItemListWidget"));
    // The width is pinned to 540 on both sides so the list fits the card; the 40-pixel side
    // margins set below are replaced once options are built.
    resize(540, 300);
    setMinimumWidth(540);
    setMaximumWidth(540);
    setWindowTitle(QCoreApplication::translate("VoteItemListWidget", "VoteItemListWidget"));
    m_horizontalLayout = new QHBoxLayout(this);
    m_horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_horizontalLayout->setSpacing(0);
    m_horizontalLayout->setContentsMargins(40, 9, 40, 9);
    m_gridLayout = new QGridLayout;
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(16);
    m_horizontalLayout->addLayout(m_gridLayout);
    // The expanding spacer to the right of the grid keeps the tiles packed at the left instead of
    // spread across the width.
    m_horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

bool VoteItemListWidget::isLauncher(const VoteInfoData &vote)
{
    const QString own = MainEventProcess::getMyFriendData().getUserId();
    // An empty own id is refused first, so a vote with an empty user id never counts as launched
    // by a user whose own id is missing.
    return !own.isEmpty() && own == vote.userId;
}

void VoteItemListWidget::setVoteInfo(const VoteInfoData &vote, bool canSelect, bool showResult)
{
    // voteType is the most options one cast may hold: 1 means single choice, and anything larger
    // is the limit for multiple choice.
    m_nMaxSelect = vote.voteType;
    m_nVoteSubType = vote.voteSubType;
    m_optionList = vote.sublist;
    m_bCanSelect = canSelect;
    m_bShowResult = showResult;
    m_bAnonymous = vote.anonYmous;
    m_nVoteNum = vote.voteNum;
    m_bVoted = vote.userSubStatus;
    m_strVoteId = vote.voteId;
    m_strVoteTitle = vote.voteTitle;
    // Voter names are never shown for an anonymous vote; otherwise they show once the user has
    // voted, or to the launcher once the vote is over.
    if (m_bAnonymous)
        m_bShowVoters = false;
    else
        m_bShowVoters = m_bVoted || (isLauncher(vote) && vote.voteStatus == VoteConstants::Over);

    const bool pictures = m_nVoteSubType == VoteConstants::PictureOptions;
    // A picture vote the user has already cast is shown as result rows, like a text vote; only an
    // uncast picture vote gets tiles, and any other sub type adds nothing.
    if (m_nVoteSubType == VoteConstants::TextOptions || (pictures && m_bVoted)) {
        useRowSpacing();
        m_msgItemMap.clear();
        for (int i = 0; i < m_optionList.size(); ++i) {
            VoteMsgItemWidget *row = addTextRow(i, m_optionList.at(i), m_bShowResult, canSelect, pictures);
            // Rows are kept by option id so a click's reported id finds its row again; if two
            // options share an id, only the later row stays in the map.
            m_msgItemMap.insert(m_optionList.at(i).optionId, row);
            connect(row, &VoteMsgItemWidget::signal_OptionSelect, this, &VoteItemListWidget::slot_OptionSelect);
        }
    } else if (pictures) {
        m_gridLayout->setSpacing(dpiScaleInt(16));
        m_horizontalLayout->setContentsMargins(dpiScaleInt(40), dpiScaleInt(10), dpiScaleInt(40), dpiScaleInt(10));
        m_picItemMap.clear();
        for (int k = 0; k < m_optionList.size(); ++k) {
            auto *tile = new VotePicItemWidget;
            tile->setOptionInfo(m_optionList.at(k), m_bShowResult, canSelect, m_nVoteNum);
            m_gridLayout->addWidget(tile, k / VoteItemListWidget_TilesPerRow, k % VoteItemListWidget_TilesPerRow);
            m_picItemMap.insert(m_optionList.at(k).optionId, tile);
            connect(tile, &VotePicItemWidget::signal_OptionSelect, this, &VoteItemListWidget::slot_OptionSelect);
        }
    }
}

// Tighter spacing and margins for rows, used both by the first build and by the switch from tiles
// to rows.
void VoteItemListWidget::useRowSpacing()
{
    m_gridLayout->setVerticalSpacing(dpiScaleInt(4));
    m_horizontalLayout->setContentsMargins(dpiScaleInt(10), dpiScaleInt(5), dpiScaleInt(10), dpiScaleInt(5));
}

VoteMsgItemWidget *VoteItemListWidget::addTextRow(int row, const VoteOptionData &option, bool showResult,
                                                  bool canSelect, bool picture)
{
    auto *item = new VoteMsgItemWidget;
    item->setOptionInfo(showResult, canSelect, option, m_nVoteNum, m_bShowVoters, m_strVoteId, m_bVoted, picture);
    item->setHostKind(m_nHostKind);
    item->setVoteTitle(m_strVoteTitle);
    m_gridLayout->addWidget(item, row, 0);
    return item;
}

template<typename Item>
void VoteItemListWidget::selectIn(const QMap<QString, Item *> &items, Item *clicked)
{
    // Single choice: clicking the checked item unchecks it and reports an empty choice; clicking
    // another checks it and unchecks every other item, so at most one stays checked.
    if (m_nMaxSelect == 1) {
        if (clicked->isChecked()) {
            clicked->setChecked(false);
            emit signal_optionSelected(QStringList());
            return;
        }
        clicked->setChecked(true);
        QStringList chosen;
        for (auto it = items.cbegin(); it != items.cend(); ++it) {
            if (it.value() == clicked)
                chosen << it.key();
            else if (it.value())
                it.value()->setChecked(false);
        }
        emit signal_optionSelected(chosen);
        return;
    }
    // Multiple choice: a click unchecks a checked item, or checks an unchecked one only while
    // fewer than m_nMaxSelect are checked. With a limit of 2 and two already checked, a third
    // click changes nothing but still emits the same two ids.
    if (clicked->isChecked()) {
        clicked->setChecked(false);
        m_nSelectedCount = qMax(0, m_nSelectedCount - 1);
    } else if (m_nSelectedCount < m_nMaxSelect) {
        clicked->setChecked(true);
        ++m_nSelectedCount;
    }
    // The reported list is rebuilt from the checked items in map key order, not in click order.
    QStringList chosen;
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        if (it.value() && it.value()->isChecked())
            chosen << it.key();
    }
    emit signal_optionSelected(chosen);
}

void VoteItemListWidget::slot_OptionSelect(const QString &strOptionId)
{
    // A list built without selection ignores every click.
    if (!m_bCanSelect)
        return;
    // Clicks use the tile map only while tiles are shown; an id not in the map is dropped.
    if (m_nVoteSubType == VoteConstants::PictureOptions && !m_bVoted) {
        if (VotePicItemWidget *tile = m_picItemMap.value(strOptionId))
            selectIn(m_picItemMap, tile);
        return;
    }
    if (VoteMsgItemWidget *row = m_msgItemMap.value(strOptionId))
        selectIn(m_msgItemMap, row);
}

void VoteItemListWidget::updateOptionList(const QList<VoteOptionData> &options, int voteNum, bool showVoters,
                                          const QString &voteId, const QString &voteTitle)
{
    m_optionList = options;
    m_nVoteNum = voteNum;
    m_bShowVoters = showVoters;
    m_strVoteId = voteId;
    m_strVoteTitle = voteTitle;
    // The user now counts as voted, so later clicks on a picture vote look in the row map.
    m_bVoted = true;
    LOG_DEBUG << "enter fun VoteItemListWidget::updateOptionList() ";
    if (m_nVoteSubType == VoteConstants::TextOptions) {
        LOG_DEBUG << "fun VoteItemListWidget::updateOptionList() m_nVoteSubType = Word ";
        for (const VoteOptionData &option : options) {
            if (VoteMsgItemWidget *row = m_msgItemMap.value(option.optionId)) {
                // Existing rows switch to results without selection; a reply option with no row in
                // the map is skipped.
                row->setOptionInfo(true, false, option, voteNum, showVoters, voteId, true, false);
                row->setHostKind(m_nHostKind);
                row->setVoteTitle(voteTitle);
            }
        }
    } else if (m_nVoteSubType == VoteConstants::PictureOptions) {
        LOG_DEBUG << "fun VoteItemListWidget::updateOptionList() m_nVoteSubType = Pic ";
        // Every tile goes, whatever the reply lists: rows replace them all.
        for (VotePicItemWidget *tile : m_picItemMap) {
            if (!tile)
                continue;
            // Tiles leave the layout at once and are deleted later from the event loop, so
            // itemCount stops counting them right away.
            m_gridLayout->removeWidget(tile);
            tile->close();
            tile->deleteLater();
        }
        m_picItemMap.clear();
        useRowSpacing();
        for (int k = 0; k < options.size(); ++k)
            addTextRow(k, options.at(k), true, false, true);
    }
    LOG_DEBUG << "exit fun VoteItemListWidget::updateOptionList() ";
}

void VoteItemListWidget::clearOptions()
{
    // The count returns to zero so the next vote's selection limit starts fresh.
    m_nSelectedCount = 0;
    m_msgItemMap.clear();
    m_picItemMap.clear();
    // Takes items from the front until the grid is empty, deleting each widget together with its
    // layout item.
    while (QLayoutItem *item = m_gridLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

int VoteItemListWidget::itemCount() const
{
    return m_gridLayout->count();
}

QList<VoteMsgItemWidget *> VoteItemListWidget::textRows() const
{
    QList<VoteMsgItemWidget *> rows;
    for (int i = 0; i < m_gridLayout->count(); ++i) {
        // qobject_cast leaves out items of the other kind, so a grid holding only tiles gives an
        // empty row list.
        if (auto *row = qobject_cast<VoteMsgItemWidget *>(m_gridLayout->itemAt(i)->widget()))
            rows << row;
    }
    return rows;
}

QList<VotePicItemWidget *> VoteItemListWidget::pictureTiles() const
{
    QList<VotePicItemWidget *> tiles;
    for (int i = 0; i < m_gridLayout->count(); ++i) {
        if (auto *tile = qobject_cast<VotePicItemWidget *>(m_gridLayout->itemAt(i)->widget()))
            tiles << tile;
    }
    return tiles;
}
