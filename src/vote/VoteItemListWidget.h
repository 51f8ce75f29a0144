#pragma once

#include "VoteInfoData.h"
#include "VoteOptionData.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class VoteMsgItemWidget;
class VotePicItemWidget;

// The option part of a vote card: a vote's options as text rows, or as
// picture tiles three to a row while the user has not voted on a picture
// vote. It keeps single choice or multiple choice up to the vote's most,
// tells the card which options are chosen, and after a cast shows every
// option as a row with its result.
class VoteItemListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VoteItemListWidget(QWidget *parent = nullptr);

    void setVoteInfo(const VoteInfoData &vote, bool canSelect, bool showResult);
    // The results of a cast, with the vote as the service returned it.
    void updateOptionList(const QList<VoteOptionData> &options, int voteNum, bool showVoters, const QString &voteId,
                          const QString &voteTitle);
    void clearOptions();
    void setHostKind(int kind) { m_nHostKind = kind; }

    // Whether the signed-in user launched the vote: the own card's user id
    // equals the vote's, and is not empty.
    static bool isLauncher(const VoteInfoData &vote);

    int itemCount() const;
    QList<VoteMsgItemWidget *> textRows() const;
    QList<VotePicItemWidget *> pictureTiles() const;
    QGridLayout *gridLayout() const { return m_gridLayout; }

signals:
    void signal_optionSelected(const QStringList &optionList);

public slots:
    void slot_OptionSelect(const QString &strOptionId);

private:
    VoteMsgItemWidget *addTextRow(int row, const VoteOptionData &option, bool showResult, bool canSelect,
                                  bool picture);
    void useRowSpacing();
    template<typename Item>
    void selectIn(const QMap<QString, Item *> &items, Item *clicked);

    int m_nMaxSelect = 0;
    int m_nSelectedCount = 0;
    int m_nVoteSubType = 0;
    QList<VoteOptionData> m_optionList;
    QMap<QString, VotePicItemWidget *> m_picItemMap;
    QMap<QString, VoteMsgItemWidget *> m_msgItemMap;
    bool m_bCanSelect = false;
    bool m_bShowResult = false;
    bool m_bAnonymous = false;
    int m_nHostKind = 0;
    int m_nVoteNum = 0;
    bool m_bVoted = false;
    bool m_bShowVoters = false;
    QString m_strVoteId;
    QString m_strVoteTitle;

    QHBoxLayout *m_horizontalLayout = nullptr;
    QGridLayout *m_gridLayout = nullptr;
};
