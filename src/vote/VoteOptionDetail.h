#pragma once

#include "VoteOptionData.h"
#include "VoteOptionSelectInfo.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QWidget>

class CIconButtonEx;
class CVoteOptionPicture;
class QLabel;
class QPushButton;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QTimer;
class TableViewDelegate;

// The small panel over a vote window that lists who chose one option: the
// option's picture and text, its count, and the voters three to a row with
// their round head pictures, names and the time of their vote. The first 15
// voters are written at once and 15 more each time the list is scrolled to
// its end. Missing head pictures of people who are not friends are asked
// for, one card request a second. A failed load shows a page with a retry.
// The panel is a child of the window it covers; closing only hides it.
class VoteOptionDetail : public QWidget
{
    Q_OBJECT

public:
    enum Page { DetailPage = 0, FailPage = 1 };
    static constexpr int PageSize = 15;
    static constexpr int CardRequestIntervalMs = 1000;

    explicit VoteOptionDetail(QWidget *parent = nullptr);
    ~VoteOptionDetail() override;

    void setOptionData(const QString &strVoteId, const VoteOptionData &optionData, bool bHasPic);
    // A reply of the voters: the first page of a new list, or the fail page.
    void setVoteUsers(bool bSucced, const QList<VoteOptionSelectInfo> &listUser);
    // The head picture of a voter; queues a card request when it is missing.
    QString getHeadPath(const QString &strUserId);

    // How a vote's time reads in a cell: month, day, hour and minute in the
    // current year, with the year in front otherwise.
    static QString timeText(qint64 subTime, const QDate &today = QDate::currentDate());

    void setCardRequestInterval(int ms) { m_cardRequestIntervalMs = ms; }
    QStandardItemModel *model() const { return pModel; }
    QTableView *tableView() const { return m_tableView; }
    int currentPage() const { return nCurPage; }
    bool isAllLoaded() const { return bAllLoaded; }
    QStringList waitingCards() const { return listWaitVcard; }
    QStringList requestedCards() const { return listRequestedVcard; }
    bool isCardTimerActive() const;
    int cardTimerInterval() const;
    int shownPage() const;
    QString picturePath() const;

signals:
    void signal_close();

public slots:
    void slot_ScrollBarValueChang(int value);
    void slot_getVcard();
    void slot_showVcard(const QModelIndex &nIndex);
    void slot_close();
    void slot_retry();
    void slot_UpdateFrdHead(const QString &strJid, const QString &strFilePath);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupForm();
    void retranslateForm();
    void applyStyles();
    void writeVoters(int first, int last);
    void clearVoters();
    QString tableStyle(bool hovered) const;

    QString strVoteId;
    QString strOptionId;
    VoteOptionData optionData;
    QStandardItemModel *pModel = nullptr;
    TableViewDelegate *pDelegate = nullptr;
    QList<VoteOptionSelectInfo> listVoteUser;
    int nCurPage = 1;
    bool bAllLoaded = false;
    QStringList listWaitVcard;
    QStringList listRequestedVcard;
    QTimer *pVcardTimer = nullptr;
    int m_cardRequestIntervalMs = CardRequestIntervalMs;
    QMap<QString, QStandardItem *> mapUserItem;

    QWidget *m_backWidget = nullptr;
    QWidget *m_titleWidget = nullptr;
    QLabel *m_titleLabel = nullptr;
    CIconButtonEx *m_btnClose = nullptr;
    QWidget *m_optionWidget = nullptr;
    QLabel *m_optionCaption = nullptr;
    QLabel *m_piclbl = nullptr;
    QLabel *m_optionlbl = nullptr;
    QWidget *m_detailWidget = nullptr;
    QStackedWidget *m_stackedWidget = nullptr;
    QLabel *m_numlbl = nullptr;
    QTableView *m_tableView = nullptr;
    QLabel *m_faillbl = nullptr;
    QPushButton *m_retryBtn = nullptr;
    CVoteOptionPicture *m_picture = nullptr;
};
