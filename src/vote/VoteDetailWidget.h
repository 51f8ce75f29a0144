#pragma once

#include "VoteInfoData.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>

class CBaseFormEx;
class CIconButtonEx;
class CVoteWindowMask;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class VoteInfoWidget;

// One vote in a window of its own, outside the vote list: its card, open
// and not foldable, through which the user reads, casts, exports, shares or
// deletes the vote; or, once the vote is gone, a page with its title and
// the notice that it was deleted. One window per process, made on first
// use; closing deletes it and the next use builds a new, empty one.
class VoteDetailWidget : public QWidget
{
    Q_OBJECT

public:
    enum Page { InfoPage = 0, DeletePage = 1 };

    static VoteDetailWidget *getInstance();
    // The window when it exists; never makes one.
    static VoteDetailWidget *existingInstance();

    QString getVoteId() const { return m_voteId; }
    void showAndActivate();
    void setVoteInfo(const VoteInfoData &info);
    void showDeletedVote(const QString &voteId, const QString &title);
    // Darkens the window behind a voters window.
    void showMask();

    int currentPage() const;
    VoteInfoWidget *voteCard() const { return m_voteInfoWidget; }
    QWidget *maskWidget() const;
    QString deletedTitle() const;

public slots:
    void slot_closeMask();
    void slot_close();
    void slot_min();
    void slot_deleteVote(const QString &strVoteId);
    void slot_deleteVoteFailed(const QString &strVoteId);
    void slot_voteFailed(const QString &strVoteId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    VoteDetailWidget();
    ~VoteDetailWidget() override;

    void setupForm();
    QWidget *setupInfoPage();
    QWidget *setupDeletePage();
    void retranslateForm();
    // A card of its own for each vote once the card has shown a deleted one.
    void replaceCard();
    void connectCard();

    QPoint m_dragPosition;
    QString m_voteId;
    QString m_voteTitle;
    std::unique_ptr<CVoteWindowMask> m_mask;

    CBaseFormEx *m_backgroundWidget = nullptr;
    QLabel *m_titleLabel = nullptr;
    CIconButtonEx *m_btnMin = nullptr;
    CIconButtonEx *m_btnClose = nullptr;
    QStackedWidget *m_stackedWidget = nullptr;
    QWidget *m_infoPage = nullptr;
    QWidget *m_scrollArea = nullptr;
    QWidget *m_voteInfoWrapWidget = nullptr;
    QHBoxLayout *m_topLayout = nullptr;
    VoteInfoWidget *m_voteInfoWidget = nullptr;
    QLabel *m_foldIconLabel = nullptr;
    QLabel *m_voteTitleLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
};
