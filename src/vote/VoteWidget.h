#pragma once

#include "SysUIData.h"
#include "VoteCreateData.h"
#include "VoteInfoData.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>

class CBaseFormEx;
class CIconButtonEx;
class CVoteWindowMask;
class QLabel;
class QMovie;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class VoteListWidget;

// The user's vote window: on the left the launch button and two tabs, the
// votes the user took part in (type 1) and those the user launched (type
// 2); on the right the list of the chosen tab, read from the service 20
// votes a page as the user scrolls, or a page that says the list is
// loading, failed to load or has no votes. It reports deletions and failed
// casts, asks for the one vote that moves up after a deletion, and opens
// the card of a vote the user has just launched from it.
//
// One window per process, made on first use; closing deletes it and the
// next use builds a fresh one, which starts on the first tab.
class VoteWidget : public QWidget
{
    Q_OBJECT

public:
    enum VoteType { ParticipatedVotes = 1, LaunchedVotes = 2 };
    enum Page { ListPage = 0, ResultPage = 1 };
    static constexpr int PageSize = 20;

    static VoteWidget *getInstance();
    // The window when it exists; never makes one.
    static VoteWidget *existingInstance();

    void showAndActivate();
    // The tab of the type, from its first page.
    void showParticipatedVotes();
    void showLaunchedVotes();
    // Opens the vote's card now, or once the first page that is loading
    // has arrived.
    void openVoteCard(const QString &voteId);
    // Darkens the window behind a voters window.
    void showMask();
    void requestVoteList(int pageNumber, int pageSize, int type);
    // Asks for the vote; its answer reloads the launched tab.
    void getVoteInfo(const QString &voteId);

    int voteType() const { return m_nVoteType; }
    int pageNumber() const { return m_nPageNumber; }
    int loadedCount() const { return m_nLoadedCount; }
    bool isLoading() const { return m_bLoading; }
    bool isAllLoaded() const { return m_bAllLoaded; }
    VoteListWidget *voteListWidget() const { return m_voteListWidget; }
    QWidget *maskWidget() const;

public slots:
    void slot_closeMask();
    void slot_skinChange(const SysUIData &skin);
    void slot_close();
    void slot_min();
    void slot_launchVote();
    void slot_myParticipatedVoteClicked();
    void slot_myLaunchedVoteClicked();
    void slot_scrollBarValueChanged(int nValue);
    void slot_retryBtnClicked();
    void slot_launchVoteFinished(bool bSuccess, const QString &strVoteId, const VoteCreateData &voteData);
    void slot_getVoteListFinished(bool bSuccess, int nType, int nPageNumber, int nPageSize, int nTotalCount,
                                  const QList<VoteInfoData> &voteList);
    void slot_getVoteInfoFinished(bool bSuccess, const QString &strVoteId, const VoteInfoData &voteInfoData);
    void slot_removeVoteSuccess();
    void slot_removeVoteFailed();
    void slot_removedAllVote();
    void slot_voteFailed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    VoteWidget();
    ~VoteWidget() override;

    void setupForm();
    QWidget *setupTitle(QWidget *parent);
    QWidget *setupLeft(QWidget *parent);
    QWidget *setupRight(QWidget *parent);
    void retranslateForm();
    void initConnections();
    void initStyle();
    void updateToolTips();
    QString launchButtonStyle() const;

    void showTab(int type);
    void clickTab(int type);
    void checkTab(int type);
    void showLoadingPage();
    void showLoadFailedPage();
    void showNoVotePage();
    void showResultPicture(const QString &file);
    void stopLoadingMovie();
    void showFirstPage(const QList<VoteInfoData> &votes);
    void appendVotes(const QList<VoteInfoData> &votes);

    QPoint m_dragPosition;
    int m_nVoteType = 0;
    int m_nPageNumber = 0;
    bool m_bAllLoaded = false;
    bool m_bLoading = false;
    QString m_strPendingVoteId;
    int m_nLoadedCount = 0;
    // Counts tab switches and retries; an answer to a request sent before
    // the last of them is for a list no longer shown.
    int m_nListGeneration = 0;
    std::unique_ptr<CVoteWindowMask> m_mask;

    CBaseFormEx *m_backgroundWidget = nullptr;
    QLabel *m_titleLabel = nullptr;
    CIconButtonEx *m_btnMin = nullptr;
    CIconButtonEx *m_btnClose = nullptr;
    QWidget *m_leftWidget = nullptr;
    QPushButton *m_voteButton = nullptr;
    QPushButton *m_myParticipatedVote = nullptr;
    QPushButton *m_myLaunchedVote = nullptr;
    QStackedWidget *m_stackedWidget = nullptr;
    QWidget *m_voteListPage = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    VoteListWidget *m_voteListWidget = nullptr;
    QLabel *m_resultIconLabel = nullptr;
    QLabel *m_resultTextLabel = nullptr;
    QPushButton *m_retryBtn = nullptr;
    QMovie *m_loadingMovie = nullptr;
};
